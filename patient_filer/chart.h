#pragma once
// The patient filer: keeps the 24 patient items in "pfdata." and the attributes picked for the
// diagnosis in "pf.", then hands over to the diagnostic workstation by starting it anew.
#include <string>
#include <vector>

#include "foundation/console.h"

namespace zel::chart {

struct PatientFiler {
  explicit PatientFiler(foundation::Console& console) : console(console) {}
  foundation::Console& console;
  std::vector<std::string> items;    // the 24 patient items, index 0 = item 1
  std::vector<std::string> entered;  // attributes in their text form
  int attributeCount = 0;
};

// The label of patient item n (1-24).
const std::string& ItemLabel(int n);

// Start-up (configuration, the two hand-over files, the attribute count) and the main menu
// until the user quits (the hand-over files are then reset) or starts the workstation (which
// does not return). Returns the exit status.
int RunChart(PatientFiler& filer);

// The loading part of the start, after the configuration is read.
void LoadPatientFiles(PatientFiler& filer);

// Adds attribute `number` as present ('+') or absent ('-'), replacing an entry of the same
// number; false when the number has no wording or the list is full (100).
bool EnterAttribute(PatientFiler& filer, int number, char marker);

}  // namespace zel::chart

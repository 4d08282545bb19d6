#include "patient_filer/profile.h"

namespace zel::chart {

const foundation::ProgramProfile& Profile() {
  static const foundation::ProgramProfile profile = [] {
    foundation::ProgramProfile p{};
    p.id = foundation::ProgramId::kChart;
    p.name = "chart";
    p.titlePrefix = "ZEL/P";
    p.helpLetter = 'p';  // a help file of its own
    // The patient filer speaks as the workstation it serves.
    p.failureTexts = {
        "Disk not ready; please correct and", "Disk write-protected; please correct and",
        "File not found; insert correct diskette and",
        "Not a ZEL diskette; please insert correct diskette, and", "Please turn on printer, and",
        "Printer not ready (press select button?); please correct and",
        // The name is followed by "; please correct and" without the comma the other
        // programs put before their suffix: ",;" would read as a typing error.
        " not found; please correct and", " not found; please correct and", " is invalid",
        ", please"};
    return p;
  }();
  return profile;
}

}  // namespace zel::chart

#pragma once
// The start of the workstation: the common configuration start, then the loading of its
// texts and the memory-resident parts of the data base, and the patient filer's hand-over.
#include "workstation/navigation/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

// The configuration start and the loading steps; the main menu comes next.
void StartWorkstation(Workstation& ws);
// The loading steps alone (the configuration must be set): texts, prevalences, name index,
// printer settings, counts, list codes, standard amount, classes, the list files kept open,
// "pf." and "pfdata.". Esc at a failure leaves the remaining steps for the main menu.
void LoadWorkstationData(Workstation& ws);

// The start, then the main menu and the screens until the program ends; returns the exit
// status. The patient hand-over files are reset on every way out of this call.
int RunWorkstation(Workstation& ws);
// The screens from `first` on, until the program ends (returns 0).
int RunScreens(Workstation& ws, Next first);

}  // namespace zel::workstation

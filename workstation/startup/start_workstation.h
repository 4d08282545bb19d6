#pragma once
// The start of the workstation: the common configuration start, then the loading of its
// texts and the memory-resident parts of the data base, and the patient filer's hand-over.
#include "knowledge_base/data_base_lock.h"
#include "workstation/navigation/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

// The configuration start and the loading steps; the main menu comes next.
void StartWorkstation(Workstation& ws);
// The loading steps alone (the configuration must be set): texts, prevalences, name index,
// printer settings, counts, list codes, standard amount, classes, the list files kept open,
// "pf." and "pfdata.". Esc at a failure leaves the remaining steps for the main menu.
void LoadWorkstationData(Workstation& ws);
// Called under the commit lock `reading` before an analysis or a research screen reads: when
// the data base changed since it was loaded (an editor committed, or it was built anew),
// reopens the files the analyses keep open and reads again what the loading steps took from
// it. The printer settings and the hand-over are the workstation's own and stay. Raises the
// files' failures (SystemError) for the caller's error handler.
void ReloadWhenChanged(Workstation& ws, const knowledge_base::CommitReadLock& reading);
// The same before a chooser counts the diseases, under its own commit lock; a failure is left
// for the research read that follows the choice to report.
void ReloadBeforeChoosing(Workstation& ws);

// The start, then the main menu and the screens until the program ends; returns the exit
// status. The patient hand-over files are reset on every way out of this call.
int RunWorkstation(Workstation& ws);
// The screens from `first` on, until the program ends (returns 0).
int RunScreens(Workstation& ws, Next first);

}  // namespace zel::workstation

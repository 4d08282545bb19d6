#pragma once
// The research screens. Each shows its list about ws.CurrentDisease (and ws.SecondDisease
// for a pair), serves the function grid below it, pages with cell 0 or the space bar, and
// hands every other cell to the grid's dispatch.
#include "knowledge_base/disease_records.h"
#include "workstation/navigation/next.h"
#include "workstation/navigation/screen_ids.h"
#include "workstation/research/research_session.h"
#include "workstation/workstation.h"

namespace zel::workstation::research {

// A research context over the workstation, about ws.CurrentDisease / ws.SecondDisease.
ResearchContext ContextOf(Workstation& ws, ResearchSession& session);

Next ShowReference(Workstation& ws, ResearchSession& session);
Next ShowComments(Workstation& ws, ResearchSession& session);
// kSupporting, kUnsupporting or kOtherSupporting.
Next ShowAttributeScreen(Workstation& ws, ResearchSession& session, ScreenId screen);
Next ShowAssociations(Workstation& ws, ResearchSession& session, knowledge_base::Chain chain);
// Chooses 2-10 diagnoses (from the current list, or with the disease chooser when no
// analysis has results) and shows the unique attributes of every pair.
Next DifferentialDiagnosis(Workstation& ws, ResearchSession& session);
// Shows the pairs of the diagnoses already chosen (backing up to the screen).
Next ShowDifferentialPairs(Workstation& ws, ResearchSession& session);
// The age group question; sets session.state.Group and ReportDRG for ws.CurrentDisease.
void AskAgeGroup(Workstation& ws, ResearchSession& session);
// The current General, Weighted or Bayesian list with the DRG (kDrg) or ICD-9-CM (kIcd)
// columns, one column of 14 a page.
Next ShowCodeList(Workstation& ws, ResearchSession& session, ScreenId screen);
// Main-menu V and W (and cells 17 and 18 without a list of single diagnoses): the age group
// for the DRG (kDrg), the chooser with its single lines, then the main menu.
Next ShowCodeLookUp(Workstation& ws, ResearchSession& session, ScreenId screen);
// One disease's DRG (code 43, LOS 54, reimbursement 67) or ICD-9-CM (`icdColumn`) columns at
// `row`; nothing for the entry of all other diseases.
void WriteCodeColumns(Workstation& ws, ResearchSession& session, ScreenId screen, int disease,
                      int row, int icdColumn = 64);

// The shared message for a function that needs a single disease (1201 has no records).
bool RefuseOtherDiseasesEntry(Workstation& ws);

}  // namespace zel::workstation::research

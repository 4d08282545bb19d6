/*
 * Lists the current results with their ICD-9-CM codes, or with DRG, length of stay and
 * reimbursement. For the DRG list the age group is asked first and kept in the session, where the
 * column writer finds it. The page function moves through the results by the workstation's list
 * position, which it shares with other screens.
 */
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/engine/result_lists.h"
#include "workstation/reports/picture_format.h"
#include "workstation/research/research_lists.h"
#include "workstation/research/research_screens.h"
#include "workstation/research/screen_helpers.h"
#include "workstation/results/show_results.h"

namespace zel::workstation::research {

namespace kb = knowledge_base;
using reports::Picture;

// Asks until A, B or C is pressed, beeping at other keys, then works out the DRG digits of the
// current disease for that group and keeps both in the session.
void AskAgeGroup(Workstation& ws, ResearchSession& session) {
  foundation::Console& console = ws.console;
  DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
  Write(ws, "Concerning the patient's ", 7, 16);
  WriteBright(ws, "age", 7, 41);
  Write(ws, " and the presence or", 7, 44);
  Write(ws, "absence of any ", 8, 16);
  WriteBright(ws, "complications", 8, 31);
  Write(ws, " or ", 8, 44);
  WriteBright(ws, "comorbidities", 8, 48);
  Write(ws, ":", 8, 61);
  Write(ws, "A)  Age >69 and/or C.C.", 12, 30);
  Write(ws, "B)  Age 18-69 w/o C.C", 14, 30);
  Write(ws, "C)  Age 0-17", 16, 30);
  foundation::DisplayPromptCentered(console, ws.Text(line::kMenuPrompt));
  for (;;) {
    console.screen.HelpRecord = 134;
    foundation::ReadKey(console);
    // An extended key counts as 0, so that its code cannot pass for a letter.
    const int key = console.key.ExtendedKey ? 0 : console.key.KeyCode;
    if (key >= 'A' && key <= 'C') {
      // A gives 0, B 1 and C 2, which relies on the order of AgeGroup.
      session.state.Group = static_cast<AgeGroup>(key - 'A');
      break;
    }
    console.machine.Beep();
  }
  const ResearchContext context = ContextOf(ws, session);
  std::string drg;
  Read(ws, [&] { drg = DrgTextOf(context, ws.CurrentDisease); });
  session.state.ReportDRG = DrgDigits(drg, session.state.Group);
}

// Fills in the code columns for one row. The DRG figures depend on the group in the session, so
// the age group must be settled before this is called; icdColumn matters only for the ICD-9-CM
// screen.
void WriteCodeColumns(Workstation& ws, ResearchSession& session, ScreenId screen, int disease,
                      int row, int icdColumn) {
  const ResearchContext context = ContextOf(ws, session);
  if (!IsResearchDisease(context, disease)) return;  // the entry for all other diseases
  if (screen == ScreenId::kIcd) {
    std::string code;
    Read(ws, [&] { code = IcdCodeOf(context, disease); });
    Write(ws, code, row, icdColumn);
    return;
  }
  DrgFigures figures;
  Read(ws, [&] { figures = LookUpDrg(context, DrgTextOf(context, disease), session.state.Group); });
  Write(ws, figures.code, row, 43);
  Write(ws, figures.lengthOfStay, row, 54);
  Write(ws, figures.reimbursement, row, 67);
}

Next ShowCodeList(Workstation& ws, ResearchSession& session, ScreenId screen) {
  EnterScreen(ws, screen);
  if (screen == ScreenId::kDrg) AskAgeGroup(ws, session);
  const ResearchContext context = ContextOf(ws, session);
  const int count = ResultListCount(ws);
  // The position is that of the last entry shown, so 0 makes the first page begin with entry 1.
  ws.ListPosition = 0;
  ws.FromResultList = true;
  const auto page = [&] {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
    if (screen == ScreenId::kDrg) {
      WriteReverse(ws, "Possible diagnosis", 4, 7);
      WriteReverse(ws, "DRG", 4, 43);
      WriteReverse(ws, "LOS", 4, 55);
      WriteReverse(ws, "REIMBURSEMENT", 4, 64);
    } else {
      WriteReverse(ws, "Possible diagnosis", 4, 7);
      WriteReverse(ws, "ICD-9-CM", 4, 63);
    }
    // With 20 results the pages show 1-14, then 15-20, then 1-14 again.
    if (ws.ListPosition >= count) ws.ListPosition = 0;
    for (int row = 6; row <= 19 && ws.ListPosition < count; ++row) {
      const int k = ++ws.ListPosition;
      const int disease = engine::DiseaseAtResultPosition(ws.analysis, k);
      std::string name;
      Read(ws, [&] {
        // DiseaseName gives an empty text for this entry, as it is no research disease, so its
        // name is read directly.
        name = disease == kOtherDiseases ? kb::ReadDiseaseName(ws.Kb(), kOtherDiseases)
                                         : DiseaseName(context, disease);
      });
      Write(ws, Picture("#### ", k), row, 2);
      WriteBright(ws, name, row, 7);
      WriteCodeColumns(ws, session, screen, disease, row);
    }
  };
  page();
  return ServeGrid(ws, page);
}

}  // namespace zel::workstation::research

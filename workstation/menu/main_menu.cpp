/*
 * Draws the menu, turns one key into a `Next` for the caller, and takes the user out of the
 * workstation. Keys for analyses and attribute entry only name the next screen, while printer and
 * color settings run right here and then ask for the menu again. Research keys first store screen,
 * title and, where needed, the chosen disease in `ws`, because the routine that carries them out
 * reads that shared state. The four keys that leave go through `LeaveWorkstation`, which clears
 * the patient files before it starts another program or quits.
 */
#include "workstation/menu/main_menu.h"

#include <algorithm>

#include "foundation/configuration_menus.h"
#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/menu_texts.h"
#include "foundation/patient_files.h"
#include "foundation/program_switch.h"
#include "foundation/prompt_guard.h"
#include "foundation/screen.h"
#include "platform/program_start.h"
#include "workstation/display/fields.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/research/research_routes.h"
#include "workstation/selection/disease_selection.h"
#include "workstation/startup/start_workstation.h"

namespace zel::workstation {

namespace {

// Numbers handed to `OrdinaryOperation` when a start fails: 200 covers kbmgr and comms, 201 covers
// chart.
constexpr int kLeaveStatement = 200, kPatientFilerStatement = 201;

// Row, column, text and whether it is a heading. The letters here are display text only: moving a
// command to another letter also means changing the switch in `MainMenu` or `ResearchScreenOfKey`,
// and the list of keys that need attributes.
constexpr foundation::MenuText kMenuTexts[] = {
    {4, 6, "ATTRIBUTES", true},
    {6, 8, "A)  Enter     B)  Edit", false},
    {8, 6, "ANALYSES", true},
    {10, 8, "C)  General   D)  Paired", false},
    {11, 8, "E)  Weighted  F)  Bayesian", false},
    {13, 6, "RECONFIGURATION & EXIT", true},
    {15, 8, "G)  Printer", false},
    {16, 8, "H)  Colors", false},
    {18, 8, "I)  Data Base Management", false},
    {19, 8, "J)  Telecommunications", false},
    {20, 8, "K)  Patient Filer  L)  Quit", false},
    {4, 41, "RESEARCH", true},
    {6, 43, "M)  Reference        N)  Comments", false},
    {8, 43, "O)  Unsupporting attributes", false},
    {9, 43, "P)  Other supporting attributes", false},
    {10, 43, "Q)  Supporting attributes", false},
    {12, 43, "R)  Differential Diagnosis", false},
    {14, 43, "S)  Predisposing conditions", false},
    {15, 43, "T)  Similarly presenting diseases", false},
    {16, 43, "U)  Complications", false},
    {18, 43, "V)  DRG Code    W)  ICD-9-CM Code", false},
    {20, 43, "X)  Document Data Base", false},
};

// Also called again when a start of kbmgr or comms fails, so it sets the current screen and title
// anew instead of relying on what was there.
void DrawMainMenu(Workstation& ws) {
  foundation::Console& console = ws.console;
  ws.CurrentScreen = ScreenId::kMainMenu;
  ws.ScreenTitle = ": Main Menu";
  DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
  foundation::WriteMenuTexts(console, kMenuTexts);
  foundation::DisplayPromptCentered(console, ws.Text(line::kMenuPrompt));
}

// Expects a letter from M to X, which `MainMenu` checks before the call. X has no case of its own,
// so a letter outside the range would be taken for the document print too.
ScreenId ResearchScreenOfKey(char key) {
  switch (key) {
    case 'M':
      return ScreenId::kReference;
    case 'N':
      return ScreenId::kComments;
    case 'O':
      return ScreenId::kUnsupporting;
    case 'P':
      return ScreenId::kOtherSupporting;
    case 'Q':
      return ScreenId::kSupporting;
    case 'R':
      return ScreenId::kDifferential;
    case 'S':
      return ScreenId::kPredisposing;
    case 'T':
      return ScreenId::kSimilar;
    case 'U':
      return ScreenId::kComplications;
    case 'V':
      return ScreenId::kDrg;
    case 'W':
      return ScreenId::kIcd;
    default:
      return ScreenId::kDocument;
  }
}

Next ResearchKey(Workstation& ws, char key) {
  const ScreenId screen = ResearchScreenOfKey(key);
  // Screen and title are set before the chooser runs, so they already name the new screen if the
  // user leaves the chooser without a choice; the menu sets them back when it is drawn again.
  ws.CurrentScreen = screen;
  ws.ScreenTitle = ws.Text(TitleLine(screen));
  // The chooser comes first for the queries about one disease; V and W ask the age group
  // first and run their chooser themselves.
  if (key != 'R' && key != 'X' && key != 'V' && key != 'W') {
    ReloadBeforeChoosing(ws);  // a disease an editor added meanwhile can be chosen
    const auto chosen = ChooseDisease(ws, screen);
    if (!chosen) return Next::kMainMenu;
    ws.CurrentDisease = *chosen;
    // These queries concern one disease, so a second one left from an earlier pair must not stay
    // in the state.
    ws.SecondDisease = 0;
  }
  return RunResearchKey(ws, key);
}

}  // namespace

Next MainMenu(Workstation& ws) {
  foundation::Console& console = ws.console;
  // Coming back to the menu ends the trail: with the history empty, the next `BackUp` leads here
  // and not to a screen from before. The view flags are reset with it, so the next screen starts
  // without them.
  ws.ScreenHistory.clear();
  ws.PrevalenceView = false;
  ws.FromResultList = false;
  ws.ListColumns = ScreenId::kNone;
  DrawMainMenu(ws);
  for (;;) {
    console.screen.HelpRecord = 1;
    foundation::ReadKey(console);
    const int code = console.key.KeyCode;
    // An extended key carries a code that can equal a letter's: one with code 68 would act as D.
    // Mapping it to '\0' sends it to the beep instead.
    const char key = console.key.ExtendedKey ? '\0' : static_cast<char>(code);
    // These keys work on the entered attributes, either to run an analysis or to compare them with
    // a disease. The check comes before the switch, so O, P and Q stop here before a disease is
    // chosen.
    const bool needsAttributes = key == 'C' || key == 'D' || key == 'E' || key == 'F' ||
                                 key == 'O' || key == 'P' || key == 'Q';
    if (needsAttributes && ws.analysis.EnteredCount() == 0) {
      Beep(ws);
      foundation::ShowMessageBox(console, kNoAttributesToAnalyze);
      return Next::kMainMenu;
    }
    switch (key) {
      case 'A':
        return Next::To(Next::Step::kEnterAttributes);
      case 'B':
        return Next::To(Next::Step::kEditAttributes);
      case 'C':
        return Next::Analysis(ScreenId::kGeneral, true);
      case 'D':
        return Next::Analysis(ScreenId::kPaired, true);
      case 'E':
        return Next::Analysis(ScreenId::kWeighted, true);
      case 'F':
        return Next::Analysis(ScreenId::kBayesian, true);
      case 'G':
        PrinterConfigurationMenu(ws);
        return Next::kMainMenu;
      case 'H':
        foundation::ColorReconfigurationMenu(console, "<Esc>=BU");
        return Next::kMainMenu;
      case 'I': {
        const Next next = LeaveWorkstation(ws, foundation::ProgramId::kKbmgr);
        // Any answer but `kQuit` means the program did not start. The screen may hold a message by
        // then, so the menu is drawn again and the loop waits for another key.
        if (next == Next::kQuit) return next;
        DrawMainMenu(ws);
        continue;
      }
      case 'J': {
        const Next next = LeaveWorkstation(ws, foundation::ProgramId::kComms);
        if (next == Next::kQuit) return next;
        DrawMainMenu(ws);
        continue;
      }
      case 'K':
        return LeaveWorkstation(ws, foundation::ProgramId::kChart);
      case 'L':
        return LeaveWorkstation(ws, std::nullopt);
      default:
        // A to L are used up by the cases above, so this range leaves exactly the research
        // letters; '\0' falls outside it.
        if (key >= 'M' && key <= 'X') return ResearchKey(ws, key);
        Beep(ws);  // the screen stays as it is
    }
  }
}

namespace {

// Joins names for a message: {"a", "b"} gives "a and b", one name stays as it is, and an empty
// list gives an empty text.
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : " and ") + names[i];
  return text;
}

// Clears the patient files before the workstation is left; while the disk refuses one, the
// message names the files: Enter tries again, Esc leaves without them cleared.
void ClearPatientFilesBeforeLeaving(Workstation& ws) {
  foundation::Console& console = ws.console;
  for (;;) {
    // Each pass tries the clearing again and gets a fresh list, so the message names only what
    // still fails after the user pressed Enter.
    const std::vector<std::string> failed =
        foundation::ClearPatientFiles(console.machine.drives(), console.config);
    if (failed.empty()) return;
    console.machine.Beep();
    const foundation::PromptGuard prompt(console);
    const foundation::ScreenCopy before = foundation::CopyScreen(console);
    foundation::ClearScreen(console);
    const std::string message = Listed(failed) + " could not be cleared; please correct and";
    // Centers the message around column 39. A 3-character name gives 44 characters, and 39 - 45 /
    // 2 = 17; the lower bound of 1 keeps a very long message from starting left of the screen.
    foundation::WriteScreenText(console, message, 11,
                                std::max(1, 39 - static_cast<int>(message.size() + 1) / 2));
    foundation::WriteScreenText(console, console.config.PromptContinue, 13, 26);
    foundation::WriteScreenText(console, "Or, press <Esc> to quit without clearing them.", 15, 17);
    foundation::WaitEnterOrEsc(console);
    // The screen is put back before the key is looked at, so both Enter and Esc leave the earlier
    // picture in place.
    foundation::PutScreen(console, before);
    if (console.key.KeyCode == foundation::kKeyEscape) {
      std::vector<std::string> paths;
      for (const std::string& name : failed) {
        try {
          // Full paths tell the user where the data still lies. A drive that cannot be resolved
          // must not hide the warning, so the bare name is used then.
          paths.push_back(console.machine.drives().Resolve(name).string());
        } catch (const platform::SystemError&) {
          paths.push_back(name);
        }
      }
      throw PatientFilesNotCleared{"the patient files " + Listed(paths) +
                                   " were not cleared and may still hold the patient's data."};
    }
  }
}

}  // namespace

Next LeaveWorkstation(Workstation& ws, std::optional<foundation::ProgramId> program) {
  foundation::Console& console = ws.console;
  // Comes before any decision about the program, so the files are already cleared even if the user
  // then backs out at the diskette check or the start fails. `PatientFilesNotCleared` passes
  // through from here, since the call stands outside the try below.
  ClearPatientFilesBeforeLeaving(ws);
  if (!program) {
    foundation::ClearScreen(console);
    return Next::kQuit;
  }
  if (*program == foundation::ProgramId::kChart) {
    // Only drive numbers 1 and 2, or lower, get the diskette check; from 3 on the start is tried
    // at once.
    if (console.config.ProgramDriveNumber < 3) {
      // Esc at the check bypasses it: back to the main menu, nothing started.
      foundation::CheckDiskette(console, "Patient Filer", console.config.ProgramDriveNumber);
      if (console.key.KeyCode == foundation::kKeyEscape) return Next::kMainMenu;
    }
    foundation::Guarded(console, foundation::OrdinaryOperation(kPatientFilerStatement),
                        [&] { foundation::StartAnew(console, *program); });
    return Next::kQuit;
  }
  try {
    foundation::StartAnew(console, *program);
  } catch (const platform::SystemError& failure) {
    // A missing program file: the message, then back to the menu's key wait.
    try {
      // `HandleFailure` can end by throwing `ReturnToMainMenu`. It is swallowed because both ways
      // out lead to the same answer, and a throw would carry control past the key loop in
      // `MainMenu`.
      foundation::HandleFailure(console, foundation::OrdinaryOperation(kLeaveStatement),
                                failure.number());
    } catch (const foundation::ReturnToMainMenu&) {
    }
    return Next::kMainMenu;
  }
  return Next::kQuit;
}

}  // namespace zel::workstation

/*
 * Runs a print from the user's request to the closed printer device. The screen that was left
 * decides which report is built; the report is a callback, so one common path can check the
 * printer, ask any question due beforehand, open the device, run the report and repeat it all
 * after a failure. The print state in the session carries the line count and the started flag from
 * one report to the next. The document print uses the same path but first asks for its diseases,
 * and it treats Esc differently at the new-sheet prompt.
 */
#include "workstation/reports/print_screen.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/prompt_guard.h"
#include "foundation/screen.h"
#include "platform/printer_backend.h"
#include "platform/system_error.h"
#include "workstation/analyses/analysis_screens.h"
#include "workstation/display/fields.h"
#include "workstation/display/frame.h"
#include "workstation/engine/codes.h"
#include "workstation/navigation/history.h"
#include "workstation/reports/print_job.h"
#include "workstation/reports/reports.h"
#include "workstation/research/research_screens.h"
#include "workstation/selection/disease_selection.h"
#include "workstation/selection/name_index.h"

namespace zel::workstation::reports {

namespace kb = knowledge_base;

namespace {

// The operation number handed to the central failure handler when something other than the printer
// fails during a print.
constexpr int kPrintStatement = 500;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which
// characters above 127 have where char is signed.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Copies as many settings as both sides hold. If the workstation has fewer, the remaining ones
// keep the value a new PrintSettings gives them.
PrintSettings SettingsOf(const Workstation& ws) {
  PrintSettings settings;
  for (int i = 0; i < kPrinterSettingCount && i < static_cast<int>(ws.data.PrinterSettings.size());
       ++i) {
    settings.values[i] = ws.data.PrinterSettings[i];
  }
  return settings;
}

// The printer check screen; false on Esc.
bool ConfirmPrinter(Workstation& ws) {
  foundation::Console& console = ws.console;
  DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
  foundation::WriteScreenText(console, "Make sure the printer is turned on, and that", 11, 18);
  foundation::WriteScreenText(console, "the top of form is properly aligned.", 13, 22);
  foundation::DisplayPromptCentered(console, ws.Text(line::kHelpLegend) + std::string(18, ' ') +
                                                 ws.Text(line::kEnterLegend) + "=Continue");
  // Keys other than plain Enter and Esc beep and the wait goes on. Extended keys are excluded
  // first, since their KeyCode could equal that of a plain key.
  for (;;) {
    console.screen.HelpRecord = 206;
    foundation::ReadKey(console);
    if (!console.key.ExtendedKey && console.key.KeyCode == foundation::kKeyEnter) return true;
    if (!console.key.ExtendedKey && console.key.KeyCode == foundation::kKeyEscape) return false;
    console.machine.Beep();
  }
}

// The new-sheet prompt of single sheets; false on Esc.
bool NewSheet(Workstation& ws) {
  foundation::Console& console = ws.console;
  const foundation::PromptGuard prompt(console);
  // The copy must be taken before the screen is cleared; it is put back after the answer, so the
  // prompt leaves no trace on the display.
  const foundation::ScreenCopy before = foundation::CopyScreen(console);
  foundation::ClearScreen(console);
  foundation::WriteScreenText(
      console, "Please insert new sheet, and " + console.config.PromptContinue, 11, 12);
  foundation::WriteScreenText(console, "Or, press <Esc> to quit printing.", 13, 20);
  foundation::WaitEnterOrEsc(console);
  foundation::PutScreen(console, before);
  return console.key.KeyCode == foundation::kKeyEnter;
}

// What a print does once the device is open.
using Report = std::function<void(PrintJob&)>;

enum class Outcome { kDone, kRetry, kGiveUp };

// Opens the device, sends the start strings, runs the report and ends the print. Printer
// failures show the handler's printer messages: Enter retries, Esc gives up (the device is
// closed without sending what was collected). Other failures go to the central handler.
Outcome RunPrint(Workstation& ws, research::ResearchSession& session, const PrintSettings& settings,
                 const Report& report, bool quitAtOnce) {
  foundation::Console& console = ws.console;
  const std::string device = settings[kDeviceName];
  // Tested before the device is opened, so a refused name never reaches Open. Giving up rather
  // than retrying avoids a loop, as the same name would be refused again.
  if (IsProtectedPrintTarget(device, console.config.DataBaseName)) {
    console.machine.Beep();
    foundation::ShowMessageBox(console, device + " is a data base file; please correct and");
    return Outcome::kGiveUp;
  }
  // Declared outside the try block so that the failure branch can still destroy the device.
  std::unique_ptr<platform::PrinterDevice> printer;
  try {
    printer = console.machine.printer().Open(console.machine.drives(), device);
    // The job keeps references to the device, the settings and the session's LineCount. Lines
    // counted here therefore stay counted after the job is gone, and the next report can go on
    // from there.
    PrintJob job(
        *printer, settings, session.print.LineCount, [&] { return NewSheet(ws); }, quitAtOnce);
    job.SendCodes(kResetString);
    job.SendCodes(kInitString);
    job.SendCodes(kSkipPerforationString);
    // PrintQuit is caught in this inner block so that control still reaches Close. A SystemError
    // from the report or from Close itself goes to the outer handler instead.
    try {
      report(job);
    } catch (const PrintQuit&) {
      // Esc at the new-sheet prompt: what was printed so far goes out.
    }
    printer->Close();
    return Outcome::kDone;
  } catch (const platform::SystemError& failure) {
    printer.reset();  // closed; nothing collected for a refused print is sent
    const int number = failure.number();
    if (foundation::IsPrinterFailure(number)) {
      session.print.PrintStarted = false;  // the check screen comes first next time
      console.machine.Beep();
      const foundation::FailureTexts& texts = console.profile->failureTexts;
      foundation::ShowMessageBox(
          console, number == platform::kDeviceFault ? texts.printerOff : texts.printerNotReady,
          failure.what());
      return console.key.KeyCode == foundation::kKeyEnter ? Outcome::kRetry : Outcome::kGiveUp;
    }
    // A knowledge-base file: Enter repeats the print, Esc leaves for the main menu.
    foundation::HandleFailure(console, foundation::OrdinaryOperation(kPrintStatement), number);
    // Reached only when the handler returns. The retry opens the device anew and runs the report
    // from its beginning.
    return Outcome::kRetry;
  }
}

// The printer check (when due) and the print; false when the user gave it up.
bool Print(Workstation& ws, research::ResearchSession& session,
           const std::function<bool()>& beforeReport, const Report& report, bool quitAtOnce) {
  // Each round reads the settings again, so a retry uses their current values. The report and the
  // question before it may run several times and must be repeatable.
  for (;;) {
    const PrintSettings settings = SettingsOf(ws);
    // The check is due before the first print, after a printer failure, and before every print
    // when a feed follows each report. Otherwise LineCount carries on from the previous report.
    // The 6 is the count at the top of a page: with pin-feed paper and a PageLength of 66, 54
    // lines bring it to 60, where CheckPageEnd adds 72 - 60 = 12 empty lines.
    if (!session.print.PrintStarted || FeedsAfterReport(settings)) {
      if (!ConfirmPrinter(ws)) return false;
      session.print.PrintStarted = true;
      session.print.LineCount = 6;
    }
    // Asked after the printer check and outside RunPrint, so an exception thrown by the question
    // passes straight to the caller of Print.
    if (beforeReport && !beforeReport()) return false;
    switch (RunPrint(ws, session, settings, report, quitAtOnce)) {
      case Outcome::kDone:
        return true;
      case Outcome::kGiveUp:
        return false;
      case Outcome::kRetry:
        break;
    }
  }
}

// The DRG and ICD lists have columns of their own; the other analysis screens share one layout.
ReportColumns ColumnsOf(ScreenId screen) {
  return screen == ScreenId::kDrg   ? ReportColumns::kDrg
         : screen == ScreenId::kIcd ? ReportColumns::kIcd
                                    : ReportColumns::kAnalysis;
}

// Asks the first and the last disease number (or "E" for every disease in alphabetical
// order); nothing on Esc.
std::optional<std::vector<int>> AskDocumentRange(Workstation& ws) {
  foundation::Console& console = ws.console;
  const int count = ws.data.DiseaseCount;
  for (;;) {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
    foundation::DisplayPromptAtColumn(
        console, ws.Text(line::kHelpLegend) + ws.Text(line::kFirstDiseasePrompt), 3);
    const foundation::FieldResult field = AskField(ws, 23, 74, 4, count, 214);
    if (field.FieldEscaped) return std::nullopt;
    // The letter is looked for before the number is checked, because it would not pass as a
    // disease number. This choice yields the alphabetical order, while a range yields ascending
    // numbers.
    if (Lower(field.FieldText) == "e") {
      std::vector<int> all = AlphabeticalDiseases(ws);
      RestoreNameCodes(ws);
      return all;
    }
    const auto first = PositionInRange(field.FieldValue, count);
    if (field.FieldEmpty || field.LeadingSpace() || !first) {
      Beep(ws);
      continue;
    }
    for (;;) {
      foundation::DisplayPromptAtColumn(
          console, ws.Text(line::kHelpLegend) + ws.Text(line::kLastDiseasePrompt), 10);
      const foundation::FieldResult lastField = AskField(ws, 23, 66, 4, count, 217);
      // Esc here leaves only the inner loop, so the first number is asked again; Esc at that
      // question ends the whole dialogue.
      if (lastField.FieldEscaped) break;
      const auto last = PositionInRange(lastField.FieldValue, count);
      // Equal numbers are accepted: 12 and 12 print one disease, 12 and 15 print four. A wrong
      // last number repeats this question only and keeps the first.
      if (lastField.FieldEmpty || lastField.LeadingSpace() || !last || *first > *last) {
        Beep(ws);
        continue;
      }
      std::vector<int> range;
      for (int d = *first; d <= *last; ++d) range.push_back(d);
      return range;
    }
  }
}

Next DocumentPrint(Workstation& ws, research::ResearchSession& session) {
  foundation::Console& console = ws.console;
  ws.CurrentScreen = ScreenId::kDocument;
  ws.ScreenTitle = ws.Text(line::kDocumentTitle);
  const auto& config = console.config;
  // Refused when the data base drive number is below 3 and differs from the program's: data base 2
  // with program 1 is refused, while 2 with 2, or 3 with 1, goes on.
  if (config.DataBaseDriveNumber < 3 && config.DataBaseDriveNumber != config.ProgramDriveNumber) {
    foundation::ShowMessageBox(console, ws.Text(line::kDocumentRefused));
    return Next::kMainMenu;
  }
  const auto diseases = AskDocumentRange(ws);
  if (!diseases) return Next::kMainMenu;
  const research::ResearchContext context = research::ContextOf(ws, session);
  // Empties the keyboard queue without waiting for a key. An Esc anywhere among the waiting keys
  // counts, even when other keys were pressed after it.
  const auto escPressed = [&] {
    bool esc = false;
    while (console.machine.KeyAvailable()) {
      foundation::WaitForKey(console);
      esc = esc || (!console.key.ExtendedKey && console.key.KeyCode == foundation::kKeyEscape);
    }
    return esc;
  };
  // The result is not needed, since a finished print and an abandoned one both restore the name
  // codes and return to the main menu. With quitAtOnce false, Esc at the new-sheet prompt is only
  // recorded, and PrintDocument stops before the next disease.
  Print(
      ws, session,
      [&] {
        foundation::ClearScreen(console);
        foundation::WriteScreenText(console, "Press <Esc> to quit.", 12, 30);
        return true;
      },
      [&](PrintJob& job) {
        PrintDocument(job, context, ws.data.DataBaseSerial, *diseases, escPressed);
      },
      /*quitAtOnce=*/false);
  RestoreNameCodes(ws);
  return Next::kMainMenu;
}

}  // namespace

// Tells whether a print target names a file of the data base. Spooler names are let through first;
// otherwise drive and directories are cut off and case is ignored, so "C:\KB\SPEC" is compared as
// "spec".
bool IsProtectedPrintTarget(const std::string& deviceName, const std::string& dataBaseName) {
  if (platform::IsSpoolerDeviceName(deviceName)) return false;
  std::string name = Lower(deviceName);
  if (const size_t colon = name.find(':'); colon != std::string::npos) name.erase(0, colon + 1);
  if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) {
    name.erase(0, slash + 1);
  }
  const std::string base = Lower(dataBaseName);
  if (name == "spec" || name == "pfdata.sav") return true;
  // Without this test an empty data base name would make the extension a bare "." and the help
  // prefix just "help", refusing unrelated names.
  if (!base.empty()) {
    const std::string extension = "." + base;
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
      return true;
    }
    // A prefix test: with data base name "abc", "helpabc" is refused whatever follows it. The
    // program names below must match in full, as "abcinfer" does.
    if (name.rfind("help" + base, 0) == 0) return true;
    for (const char* program : {"infer", "kbmgr", "kbaux", "comms", "editr", "chart"}) {
      if (name == base + program) return true;
    }
  }
  return false;
}

// Prints the report that belongs to the screen just left, then goes back through the history. The
// switch only chooses the callbacks; nothing is printed before the call of Print at the end.
Next PrintScreen(Workstation& ws, research::ResearchSession& session, PrintOrigin origin) {
  if (origin == PrintOrigin::kDocument) return DocumentPrint(ws, session);
  if (ws.ScreenHistory.empty()) return Next::kMainMenu;
  // A copy, so the title, screen and diseases stay valid even if the history changes during the
  // print.
  const HistoryEntry left = ws.ScreenHistory.back();
  const std::string reportTitle = left.title;
  ws.CurrentScreen = ScreenId::kPrint;
  ws.ScreenTitle = ws.Text(line::kPrintTitle);
  ws.CurrentDisease = left.currentDisease;
  ws.SecondDisease = left.secondDisease;
  const research::ResearchContext context = research::ContextOf(ws, session);
  const std::string printTitle = ws.ScreenTitle;

  // Stays empty for reports that have no question to ask; Print tests for that before calling it.
  std::function<bool()> before;
  Report report;
  switch (left.screen) {
    case ScreenId::kGeneral:
    case ScreenId::kPaired:
    case ScreenId::kWeighted:
    case ScreenId::kBayesian:
    case ScreenId::kDrg:
    case ScreenId::kIcd: {
      const ReportColumns columns = ColumnsOf(left.screen);
      if (ws.analysis.ResultMode == engine::Analysis::kGeneral) {
        // Leaving for the main menu needs the exception: returning false would only end Print, and
        // BackUp would follow.
        before = [&] {
          // The summary again, and the halt level asked anew (Esc: the main menu); also for
          // the DRG and ICD-9-CM lists of General results, which print down to that level.
          if (GeneralSummaryScreen(ws, reportTitle) == Next::kMainMenu)
            throw foundation::ReturnToMainMenu{};
          ws.CurrentScreen = ScreenId::kPrint;
          ws.ScreenTitle = printTitle;
          return true;
        };
      }
      // The columns are captured by value because the local variable ends with this case block,
      // before Print runs the callback. The names captured by reference live until the function
      // returns.
      report = [&, columns](PrintJob& job) { PrintAnalysis(job, context, reportTitle, columns); };
      break;
    }
    case ScreenId::kReference:
      report = [&](PrintJob& job) { PrintReference(job, context, reportTitle); };
      break;
    case ScreenId::kSupporting:
      // The age group is asked again on every retry, and its answer cannot stop the print, as the
      // callback returns true in any case.
      before = [&] {
        research::AskAgeGroup(ws, session);
        return true;
      };
      report = [&](PrintJob& job) {
        PrintPatientHeader(job, ws.data.PatientData, ws.data.DataBaseSerial);
        PrintSupportingReport(job, context);
      };
      break;
    case ScreenId::kUnsupporting:
    case ScreenId::kOtherSupporting: {
      const AttributeReport kind = left.screen == ScreenId::kUnsupporting
                                       ? AttributeReport::kUnsupporting
                                       : AttributeReport::kOtherSupporting;
      report = [&, kind](PrintJob& job) { PrintAttributeReport(job, context, reportTitle, kind); };
      break;
    }
    case ScreenId::kDifferential:
      report = [&](PrintJob& job) {
        PrintUniqueAttributes(job, context, reportTitle, session.differential);
      };
      break;
    case ScreenId::kPredisposing:
    case ScreenId::kSimilar:
    case ScreenId::kComplications: {
      const kb::Chain chain = left.screen == ScreenId::kPredisposing ? kb::Chain::kPredisposing
                              : left.screen == ScreenId::kSimilar    ? kb::Chain::kSimilar
                                                                     : kb::Chain::kComplication;
      report = [&, chain](PrintJob& job) { PrintAssociations(job, context, reportTitle, chain); };
      break;
    }
    case ScreenId::kComments:
      report = [&](PrintJob& job) { PrintComments(job, context, reportTitle); };
      break;
    // A screen with no report of its own leads to the document print, which returns its own next
    // step and bypasses BackUp.
    default:
      return DocumentPrint(ws, session);
  }
  // With quitAtOnce true, Esc at the new-sheet prompt throws PrintQuit out of the report, and
  // RunPrint closes the device normally. Whether printed or given up, the user returns by way of
  // the history.
  Print(ws, session, before, report, /*quitAtOnce=*/true);
  return BackUp(ws);
}

}  // namespace zel::workstation::reports

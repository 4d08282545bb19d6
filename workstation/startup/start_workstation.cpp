#include "workstation/startup/start_workstation.h"

#include <algorithm>

#include "foundation/configuration.h"
#include "foundation/errors.h"
#include "foundation/patient_files.h"
#include "foundation/printer_settings.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/data_base_lock.h"
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/drg_tables.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/message_files.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "workstation/navigation/show_screen.h"
#include "workstation/reports/print_settings.h"
#include "workstation/selection/name_index.h"

namespace zel::workstation {

namespace kbf = knowledge_base::files;

namespace {

// Statement numbers of the loading steps, for the error handler's general message.
enum LoadStatement {
  kTextsStatement = 100,
  kPrevalenceStatement,
  kNameIndexStatement,
  kPrintStatement,
  kCountsStatement,
  kLargeCodesStatement,
  kStandardStatement,
  kMediumCodesStatement,
  kClassesStatement,
  kListFilesStatement,
  kHandOverStatement,
  kPatientDataStatement,
};

std::string WithName(const Workstation& ws, const knowledge_base::FileKind& kind) {
  return std::string(kind.baseName) + ws.console.config.DataBaseName;
}

void ReadPrinterSettings(Workstation& ws) {
  const auto& config = ws.console.config;
  ws.data.PrinterSettings = foundation::ReadPrinterSettingsAtStart(
      ws.console.machine.drives(),
      foundation::PrintSettingsFileName(config.ProgramDrive, config.DataBaseName));
}

void LoadSteps(Workstation& ws) {
  foundation::Console& console = ws.console;
  const auto& kb = ws.Kb();
  foundation::Guarded(
      console,
      foundation::ListFileOperation(kTextsStatement, WithName(ws, kbf::kWorkstationStrings)), [&] {
        ws.data.WorkstationText = knowledge_base::ReadWorkstationTexts(kb);
        if (!ws.Text(3).empty()) console.config.PromptContinue = ws.Text(3);
        // The help viewer shows its hint line from the workstation's own texts.
        console.messages.set2[knowledge_base::kMsgHelpLine] = ws.Text(45);
      });
  foundation::Guarded(console, foundation::OrdinaryOperation(kPrevalenceStatement), [&] {
    const auto prevalence = knowledge_base::ReadArrayImage(kb, kbf::kPrevalence);
    std::copy(prevalence.begin(), prevalence.end(), ws.analysis.PrevalenceTable.begin());
  });
  foundation::Guarded(console, foundation::OrdinaryOperation(kNameIndexStatement),
                      [&] { LoadNameCodes(ws); });
  foundation::ComputeDriveNumbers(console.config);
  console.failure.ExpectedLabel = "Data Base";
  foundation::Guarded(console, foundation::OrdinaryOperation(kPrintStatement),
                      [&] { ReadPrinterSettings(ws); });
  foundation::Guarded(console, foundation::OrdinaryOperation(kCountsStatement), [&] {
    const knowledge_base::Counts counts = knowledge_base::ReadCounts(kb);
    ws.data.DiseaseCount = counts.DiseaseCount;
    ws.data.AttributeCount = counts.AttributeCount;
    ws.analysis.OtherDiseaseLimit = static_cast<float>(counts.InferenceLimit);
    ws.Files().SetCounts(counts);
  });
  foundation::Guarded(
      console, foundation::ListFileOperation(kLargeCodesStatement, WithName(ws, kbf::kLongCodes)),
      [&] {
        ws.data.LargeListCodes =
            knowledge_base::ReadCodesFile(kb, kbf::kLongCodes, ws.data.AttributeCount);
      });
  foundation::Guarded(
      console,
      foundation::ListFileOperation(kStandardStatement, WithName(ws, kbf::kStandardAmount)), [&] {
        ws.data.StandardAmount = platform::NumericValue(knowledge_base::ReadStandardAmount(kb));
      });
  foundation::Guarded(
      console,
      foundation::ListFileOperation(kMediumCodesStatement, WithName(ws, kbf::kMediumCodes)), [&] {
        ws.data.MediumListCodes =
            knowledge_base::ReadCodesFile(kb, kbf::kMediumCodes, ws.data.AttributeCount);
      });
  ws.Files().SetListCodes(ws.data.MediumListCodes, ws.data.LargeListCodes);
  foundation::Guarded(console,
                      foundation::ListFileOperation(kClassesStatement, WithName(ws, kbf::kClass)),
                      [&] { ws.data.ClassNames = knowledge_base::ReadClassifications(kb); });
  foundation::Guarded(console, foundation::OrdinaryOperation(kListFilesStatement),
                      [&] { ws.data.DataBaseSerial = ws.Files().OpenListFiles(); });

  // The patient filer's hand-over; a failure here only means that nothing is taken over.
  const foundation::PatientFileNames patient = foundation::PatientFilesOf(console.config);
  try {
    ws.analysis.TakeOverEnteredAttributes(
        foundation::ReadPatientLines(console.machine.drives(), patient.attributes),
        ws.data.AttributeCount);
  } catch (const platform::SystemError& failure) {
    foundation::HandleFailure(
        console,
        foundation::ListFileOperation(kHandOverStatement, "pf." + console.config.DataBaseName),
        failure.number());
  }
  foundation::Guarded(console, foundation::OrdinaryOperation(kPatientDataStatement), [&] {
    // Exactly the 24 items: missing ones empty, extra lines ignored.
    auto lines = foundation::ReadPatientLines(console.machine.drives(), patient.data);
    lines.resize(foundation::kPatientItemCount);
    ws.data.PatientData = std::move(lines);
  });
}

}  // namespace

void LoadWorkstationData(Workstation& ws) {
  ws.BindKnowledgeBase();
  // The workstation never writes: what an interrupted edit left is for a writer to roll back.
  if (knowledge_base::JournalLeftBehind(ws.Kb())) {
    const std::string message = knowledge_base::JournalLeftBehindMessage(ws.Kb());
    foundation::ShowMessageBox(ws.console, message);
    throw foundation::FatalStartup{message};
  }
  try {
    LoadSteps(ws);
  } catch (const foundation::ReturnToMainMenu&) {
    // The user gave up a failed step: the main menu shows with what was loaded.
  }
}

void StartWorkstation(Workstation& ws) {
  foundation::ReadStartupConfiguration(ws.console);
  foundation::ArmPatientResetOnSignals(ws.console.machine.drives(), ws.console.config);
  // From here a failure that is given up leads to the main menu.
  ws.console.failure.MainMenuReached = true;
  LoadWorkstationData(ws);
}

int RunWorkstation(Workstation& ws) {
  struct ResetOnExit {
    Workstation& ws;
    ~ResetOnExit() {
      foundation::ResetPatientFilesQuietly(ws.console.machine.drives(), ws.console.config);
    }
  };
  StartWorkstation(ws);
  ResetOnExit reset{ws};
  return RunScreens(ws, Next::kMainMenu);
}

int RunScreens(Workstation& ws, Next first) {
  Next next = first;
  for (;;) {
    if (next == Next::kQuit) return 0;
    try {
      next = ShowScreen(ws, next);
    } catch (const foundation::ReturnToMainMenu&) {
      try {
        RestoreNameCodes(ws);
      } catch (const foundation::ReturnToMainMenu&) {
        // Given up again: the menu needs no index; the next chooser loads it.
      }
      next = Next::kMainMenu;
    }
  }
}

}  // namespace zel::workstation

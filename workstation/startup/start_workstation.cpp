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
#include "workstation/startup/entered_after_reload.h"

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

// One loading step of what the workstation keeps of the data base: run under the error
// handler at start, and again, as a whole, when an editor committed meanwhile.
struct KnowledgeStep {
  int statement;
  const knowledge_base::FileKind* listFile;  // named by the handler's message; null: none
  void (*run)(Workstation& ws);
};

void LoadTexts(Workstation& ws) {
  ws.data.WorkstationText = knowledge_base::ReadWorkstationTexts(ws.Kb());
  if (!ws.Text(3).empty()) ws.console.config.PromptContinue = ws.Text(3);
  // The help viewer shows its hint line from the workstation's own texts.
  ws.console.messages.set2[knowledge_base::kMsgHelpLine] = ws.Text(45);
}

void LoadPrevalences(Workstation& ws) {
  const auto prevalence = knowledge_base::ReadArrayImage(ws.Kb(), kbf::kPrevalence);
  std::copy(prevalence.begin(), prevalence.end(), ws.analysis.PrevalenceTable.begin());
}

void LoadCounts(Workstation& ws) {
  const knowledge_base::Counts counts = knowledge_base::ReadCounts(ws.Kb());
  ws.data.DiseaseCount = counts.DiseaseCount;
  ws.data.AttributeCount = counts.AttributeCount;
  ws.analysis.OtherDiseaseLimit = static_cast<float>(counts.InferenceLimit);
  ws.Files().SetCounts(counts);
}

void LoadLargeCodes(Workstation& ws) {
  ws.data.LargeListCodes =
      knowledge_base::ReadCodesFile(ws.Kb(), kbf::kLongCodes, ws.data.AttributeCount);
}

void LoadStandardAmount(Workstation& ws) {
  ws.data.StandardAmount = platform::NumericValue(knowledge_base::ReadStandardAmount(ws.Kb()));
}

void LoadMediumCodes(Workstation& ws) {
  ws.data.MediumListCodes =
      knowledge_base::ReadCodesFile(ws.Kb(), kbf::kMediumCodes, ws.data.AttributeCount);
  ws.Files().SetListCodes(ws.data.MediumListCodes, ws.data.LargeListCodes);
}

void LoadClasses(Workstation& ws) {
  ws.data.ClassNames = knowledge_base::ReadClassifications(ws.Kb());
}

void OpenListFiles(Workstation& ws) {
  ws.data.DataBaseSerial = ws.Files().OpenListFiles();
}

// Before the printer settings.
constexpr KnowledgeStep kFirstSteps[] = {
    {kTextsStatement, &kbf::kWorkstationStrings, LoadTexts},
    {kPrevalenceStatement, nullptr, LoadPrevalences},
    {kNameIndexStatement, nullptr, LoadNameCodes},
};
// After them, in this order: the codes need the counts, the list files the codes.
constexpr KnowledgeStep kLaterSteps[] = {
    {kCountsStatement, nullptr, LoadCounts},
    {kLargeCodesStatement, &kbf::kLongCodes, LoadLargeCodes},
    {kStandardStatement, &kbf::kStandardAmount, LoadStandardAmount},
    {kMediumCodesStatement, &kbf::kMediumCodes, LoadMediumCodes},
    {kClassesStatement, &kbf::kClass, LoadClasses},
    {kListFilesStatement, nullptr, OpenListFiles},
};

void RunGuarded(Workstation& ws, const KnowledgeStep& step) {
  const foundation::Operation operation =
      step.listFile != nullptr
          ? foundation::ListFileOperation(step.statement, WithName(ws, *step.listFile))
          : foundation::OrdinaryOperation(step.statement);
  foundation::Guarded(ws.console, operation, [&] { step.run(ws); });
}

void LoadSteps(Workstation& ws) {
  foundation::Console& console = ws.console;
  for (const KnowledgeStep& step : kFirstSteps) RunGuarded(ws, step);
  foundation::ComputeDriveNumbers(console.config);
  console.failure.ExpectedLabel = "Data Base";
  foundation::Guarded(console, foundation::OrdinaryOperation(kPrintStatement),
                      [&] { ReadPrinterSettings(ws); });
  for (const KnowledgeStep& step : kLaterSteps) RunGuarded(ws, step);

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
  bool journalLeft = false;
  {
    // Taken before the steps read: a commit during them makes the first analysis load anew.
    const knowledge_base::CommitReadLock reading(ws.Kb());
    journalLeft = reading.JournalLeft();
    ws.LoadedStamp = reading.Stamp();
  }
  // The workstation never writes: what an interrupted edit left is for a writer to roll back.
  if (journalLeft) {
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

void ReloadWhenChanged(Workstation& ws, const knowledge_base::CommitReadLock& reading) {
  if (!ws.LoadedStamp) return;
  const knowledge_base::DataBaseStamp stamp = reading.Stamp();
  if (stamp == *ws.LoadedStamp) return;
  const IndexKind index = ws.IndexLoaded;  // the name codes step replaces it
  const int attributesBefore = ws.data.AttributeCount;
  // Files replaced by a commit are reached only through new descriptors.
  ws.ReopenKnowledgeFiles();
  for (const KnowledgeStep& step : kFirstSteps) step.run(ws);
  for (const KnowledgeStep& step : kLaterSteps) step.run(ws);
  if (index == IndexKind::kAlphabeticalOrder) {
    ws.NameIndex =
        knowledge_base::ReadOrderArray(ws.Kb(), kbf::kDiseaseOrder, ws.data.DiseaseCount);
    ws.IndexLoaded = IndexKind::kAlphabeticalOrder;
  }
  ws.AttributesRemovedOnReload += FollowEnteredAttributes(ws, attributesBefore);
  // Only a complete load counts: after a failure the next read tries again.
  ws.LoadedStamp = stamp;
}

void ReloadBeforeChoosing(Workstation& ws) {
  if (!ws.LoadedStamp) return;
  try {
    const knowledge_base::CommitReadLock reading(ws.Kb());
    ReloadWhenChanged(ws, reading);
  } catch (const platform::SystemError&) {
    // Reported by the read that follows the choice, under its error handler.
  }
  TellRemovedAttributes(ws);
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
    bool needed = true;
    ~ResetOnExit() {
      if (needed) {
        foundation::ResetPatientFilesQuietly(ws.console.machine.drives(), ws.console.config);
      }
    }
  };
  StartWorkstation(ws);
  ResetOnExit reset{ws};
  const int status = RunScreens(ws, Next::kMainMenu);
  // The screens end only by leaving from the main menu, which has just cleared the files
  // (each reset syncs two files: once is enough).
  reset.needed = false;
  return status;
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

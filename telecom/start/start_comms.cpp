/*
 * Brings the program from launch to its first screen, then runs screens one after another until
 * one of them answers quit. RunComms chooses between a fresh start, which loads everything and
 * opens the port, and a return from the editor, which takes over the received state and rereads
 * only some settings. Both paths bind the knowledge base before reading through comms.Kb(), and
 * both end in RunScreens, where each screen returns the one to show next. A step or screen that
 * cannot go on throws, and the handlers here turn the exception into a screen.
 */
#include "telecom/start/start_comms.h"

#include "foundation/configuration.h"
#include "foundation/errors.h"
#include "foundation/printer_settings.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"
#include "foundation/shared_state.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/message_files.h"
#include "knowledge_base/telecom_files.h"
#include "telecom/command_mode/command_mode.h"
#include "telecom/directory/telephone_directory.h"
#include "telecom/failures.h"
#include "telecom/file_management/file_management.h"
#include "telecom/logon/logon_directory.h"
#include "telecom/menu/main_menu.h"
#include "telecom/parameters/parameters_menu.h"
#include "telecom/start/modem_port.h"

namespace zel::telecom {

namespace kbf = knowledge_base::files;

namespace {

// Statement numbers of the start-up steps, for the error handler's general message.
enum StartStatement {
  // The rest count up from here, so kCountsStatement is 103 and kLogonNamesStatement 105; a step
  // inserted in the middle renumbers those after it.
  kTextsStatement = 100,
  kPrintStatement,
  kNameOrderStatement,
  kCountsStatement,
  kComStatement,
  kLogonNamesStatement,
};

// The file name is built from the program drive and data base name, so the console's configuration
// must be filled in before this runs.
void ReadPrinterSettings(Comms& comms) {
  foundation::Console& console = comms.console;
  foundation::Guarded(console, foundation::OrdinaryOperation(kPrintStatement), [&] {
    comms.PrinterSettings = foundation::ReadPrinterSettingsAtStart(
        console.machine.drives(), foundation::PrintSettingsFileName(console.config.ProgramDrive,
                                                                    console.config.DataBaseName));
  });
}

// Two separate guards, so a failure carries the number of its own read: 104 for the port settings,
// 105 for the log-on names.
void ReadPortSettings(Comms& comms) {
  const knowledge_base::KnowledgeBase& kb = comms.Kb();
  CommsGuarded(comms, {.StatementNumber = kComStatement},
               [&] { comms.CommSettings = knowledge_base::ReadCommSettings(kb); });
  CommsGuarded(comms, {.StatementNumber = kLogonNamesStatement},
               [&] { comms.LogonNames = knowledge_base::ReadLogonNames(kb); });
}

void LoadSteps(Comms& comms) {
  foundation::Console& console = comms.console;
  const knowledge_base::KnowledgeBase& kb = comms.Kb();
  foundation::Guarded(console, foundation::OrdinaryOperation(kTextsStatement), [&] {
    // Read into a local first: if the read throws, both message sets keep what they had.
    const knowledge_base::MessageTexts texts = knowledge_base::ReadMessageTexts(kb);
    console.messages.set1 = texts.set1;
    console.messages.set2 = texts.set2;
    // An empty text leaves the prompt that the configuration already holds.
    if (!texts.set1[knowledge_base::kMsgPressEnter].empty())
      console.config.PromptContinue = texts.set1[knowledge_base::kMsgPressEnter];
  });
  ReadPrinterSettings(comms);
  comms.PrintLine = 6;
  foundation::Guarded(console, foundation::OrdinaryOperation(kNameOrderStatement), [&] {
    comms.DiseaseOrder = knowledge_base::ReadArrayImage(kb, kbf::kDiseaseOrder);
    comms.DiseaseKeys = knowledge_base::ReadArrayImage(kb, kbf::kDiseaseKeys);
  });
  foundation::Guarded(console, foundation::OrdinaryOperation(kCountsStatement),
                      [&] { comms.counts = knowledge_base::ReadCounts(kb); });
  foundation::ComputeDriveNumbers(console.config);
}

}  // namespace

CommsScreen StartComms(Comms& comms) {
  foundation::Console& console = comms.console;
  comms.XonChar = 17;
  comms.XoffChar = 19;
  foundation::ConfigureAtStart(console);
  // True before any menu has been shown, because a step given up from here on ends in the main
  // menu through the catch below.
  console.failure.MainMenuReached = true;
  comms.BindKnowledgeBase();
  try {
    // A ReturnToMainMenu raised anywhere in this list skips all the steps after it, so the main
    // menu can come up with the port still unopened. OpenModemPort works from comms.CommSettings
    // and therefore has to follow ReadPortSettings.
    LoadSteps(comms);
    foundation::CheckTelecomDiskette(console);
    foundation::CheckFreeSpace(console);
    ReadPortSettings(comms);
    OpenModemPort(comms);
  } catch (const foundation::ReturnToMainMenu&) {
    // The user gave up a failed step: the main menu shows with what was loaded.
  } catch (const ReenterParameters&) {
    return CommsScreen::kParameters;
  }
  return CommsScreen::kMainMenu;
}

int RunComms(Comms& comms, std::optional<platform::Handover> handover) {
  foundation::Console& console = comms.console;
  const std::string name = foundation::ReadDataBaseNameAtStart(console);
  std::optional<foundation::SharedState> received = foundation::ReceivedState(handover);
  // A null pointer stands for a start without a received state. The branch dereferences
  // `received`, so it relies on kReturnFromEditor being chosen only when there is one.
  if (foundation::DecideCommsEntry(received ? &*received : nullptr, name) ==
      foundation::CommsEntry::kReturnFromEditor) {
    comms.shared = std::move(*received);
    foundation::ApplyToConsole(comms.shared, console);
    console.failure.MainMenuReached = true;
    comms.BindKnowledgeBase();
    // The port came back with the call; the settings are read again so that the menus show
    // and write what the files hold (a parameters menu left with empty values would empty
    // "com.").
    try {
      ReadPrinterSettings(comms);
      ReadPortSettings(comms);
      // OpenModemPort, which otherwise sets this, is not called on this path. A port named "COM1"
      // gives 0x3FB, "COM2" gives 0x2FB.
      comms.LineControlPort = LineControlPortOf(comms.CommSettings.port);
    } catch (const foundation::ReturnToMainMenu&) {
      return RunScreens(comms, CommsScreen::kCheckedMainMenu);
    }
    return RunScreens(comms, CommsScreen::kReturnFromEditor);
  }
  return RunScreens(comms, StartComms(comms));
}

namespace {

CommsScreen Show(Comms& comms, CommsScreen screen) {
  switch (screen) {
    case CommsScreen::kMainMenu:
      return CommsMainMenu(comms, MenuEntry::kPlain);
    case CommsScreen::kCheckedMainMenu:
      return CommsMainMenu(comms, MenuEntry::kChecked);
    case CommsScreen::kCommandMode:
      return CommandMode(comms);
    case CommsScreen::kTelephoneDirectory:
      return TelephoneDirectory(comms);
    case CommsScreen::kLogonDirectory:
      return LogonDirectory(comms);
    case CommsScreen::kFileManagement:
      return FileManagement(comms);
    case CommsScreen::kParameters:
      return CommParametersMenu(comms);
    case CommsScreen::kReturnFromEditor:
      return ReturnFromEditor(comms);
    case CommsScreen::kQuit:
      break;
  }
  return CommsScreen::kQuit;
}

}  // namespace

// If `first` is already kQuit, no screen is shown and the result is 0.
int RunScreens(Comms& comms, CommsScreen first) {
  CommsScreen next = first;
  while (next != CommsScreen::kQuit) {
    try {
      next = Show(comms, next);
    } catch (const foundation::ReturnToMainMenu&) {
      // Each handler has to set `next`: the assignment in the try block did not happen, so it
      // still names the screen that threw, and the loop would run that one again.
      next = CommsScreen::kCheckedMainMenu;
    } catch (const ReenterParameters&) {
      next = CommsScreen::kParameters;
    } catch (const BackToCommandLoop&) {
      next = CommsScreen::kCheckedMainMenu;  // a failure outside the loop that was to catch it
    }
  }
  return 0;
}

}  // namespace zel::telecom

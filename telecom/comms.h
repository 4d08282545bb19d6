#pragma once
// The state of one run of comms: the console, the serial port's settings, what start-up
// loads, the captured or retrieved text, the flags the main menu clears, and what command
// mode, the directories and file management hand one another. Every screen routine takes
// it, so any screen runs on a headless machine.
#include <optional>
#include <string>
#include <vector>

#include "foundation/console.h"
#include "foundation/shared_state.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/location.h"
#include "knowledge_base/telecom_files.h"

namespace zel::telecom {

// Where a screen goes next.
enum class CommsScreen {
  kMainMenu,         // the plain entry: start-up, Esc from the menus that touch no diskette
  kCheckedMainMenu,  // after failures, Esc from most screens, Alt-M: diskette and space checked
  kCommandMode,
  kTelephoneDirectory,
  kLogonDirectory,
  kFileManagement,
  kParameters,
  kReturnFromEditor,  // entered by the document editor with the shared state
  kQuit,
};

// A log-on sequence that command mode is to replay or record, chosen in the log-on directory.
struct LogonRequest {
  enum class Kind { kNone, kReplay, kRecord } kind = Kind::kNone;
  int sequence = 0;  // 1-15: the file "logon" + n + "."
  std::string name;  // the name asked for a recording (the old one as its default)
  std::string text;  // a replay's recorded text, ended by character 26
};

class Comms {
 public:
  explicit Comms(platform::Machine& machine);

  // The data base's file locations (valid once the configuration is read).
  const knowledge_base::KnowledgeBase& Kb() const { return *kb_; }
  void BindKnowledgeBase();

  foundation::Console console;
  // The record handed to editr and received back from it.
  foundation::SharedState shared;

  // Serial port and modem.
  knowledge_base::CommSettings CommSettings;
  int LineControlPort = 0x3FB;
  int XonChar = 17;
  int XoffChar = 19;

  // Printer settings ("print.") and the page line counter.
  std::vector<std::string> PrinterSettings = std::vector<std::string>(13);
  int PrintLine = 6;

  // Loaded at start.
  knowledge_base::Counts counts;
  knowledge_base::IndexArray DiseaseOrder{};
  knowledge_base::IndexArray DiseaseKeys{};
  std::vector<std::string> LogonNames;  // LogonCount = size(), at most 15

  // Read each time the telephone directory is entered (positions 1-45 at index 0-44).
  std::vector<std::string> DirectoryNames;
  std::vector<std::string> DirectoryNumbers;

  // The received or retrieved text.
  std::vector<std::string> DocumentLines;
  int CapturedLineCount = 0;

  // Flags and names the main menu clears.
  bool SavingToDisk = false;
  bool PrintingReceived = false;
  bool LimitAsked = false;
  bool DialPending = false;
  bool AskEditFirst = false;
  std::string WorkingFileName;
  std::string DocumentFileName;
  std::string TypedLine;

  // The dial command of the telephone directory, sent by command mode when DialPending.
  std::string DialCommand;
  // A replay or recording asked for in the log-on directory, carried out by command mode.
  LogonRequest logon;

  // DrawCommsFrame: the open layout (command-mode screens) or the closed one (menus).
  bool OpenLayout = false;
  // The still-online tone sounds once per call: set when it sounded, cleared when the
  // carrier is seen down.
  bool OnlineToneSounded = false;

 private:
  std::optional<knowledge_base::KnowledgeBase> kb_;
};

}  // namespace zel::telecom

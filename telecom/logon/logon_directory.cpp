/*
 * Shows the recorded log-on sequences with a masked beginning of each, and turns the user's choice
 * into a request in comms.logon. LogonDirectory draws the list once and then asks on the prompt
 * line: a number prepares a replay, R leads through AskRevision to a new recording. Either way
 * control passes to command mode, so the request must be complete before kCommandMode is returned.
 * Esc at the main question goes back to the menu and sets no request.
 */
#include "telecom/logon/logon_directory.h"

#include <cstdio>

#include "foundation/input_field.h"
#include "foundation/screen.h"
#include "knowledge_base/message_files.h"
#include "knowledge_base/telecom_files.h"
#include "telecom/logon/logon_store.h"
#include "telecom/menu/frame.h"
#include "telecom/prompt_field.h"

namespace zel::telecom {

namespace {

constexpr int kDirectoryHelp = 65, kNameHelp = 242;
constexpr int kPreviewColumn = 44, kPreviewLength = 30;

const std::string& BackUpHint(const Comms& comms) {
  return comms.console.messages.set1[knowledge_base::kMsgBackUpHint];
}

// The cast is needed because char may be signed, and character 255 would then compare as -1.
bool IsControl(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127 || code == 255;
}

// The first 30 characters, typed ones as "*", control characters as reverse blanks.
void ShowPreview(foundation::Console& console, const std::string& recorded, int row) {
  // Only the masked copy is used from here on, so what was typed in a recording does not appear on
  // the screen.
  const std::string masked = MaskedLogon(recorded).substr(0, kPreviewLength);
  const int normal = console.screen.TextAttribute;
  for (size_t i = 0; i < masked.size(); ++i) {
    const bool control = IsControl(masked[i]);
    if (control) foundation::SetReverseColors(console);
    foundation::WriteScreenText(console, control ? " " : std::string(1, masked[i]), row,
                                kPreviewColumn + static_cast<int>(i));
    // Restored after each character, or one control character would leave the rest of the preview
    // in reverse colors.
    console.screen.TextAttribute = normal;
  }
}

void DrawDirectory(Comms& comms) {
  foundation::Console& console = comms.console;
  console.screen.ScreenTitle = ": Log-on directory";
  comms.OpenLayout = false;
  DrawCommsFrame(comms);
  const int normal = console.screen.TextAttribute;
  foundation::SetBrightColors(console);
  foundation::WriteScreenText(console, "Log-on sequence", 4, 10);
  foundation::WriteScreenText(console, "Beginning of the sequence", 4, kPreviewColumn);
  console.screen.TextAttribute = normal;
  const knowledge_base::KnowledgeBase& kb = comms.Kb();
  // Index, number and row run together: index 0 is shown as 1 on row 6. The same number is used to
  // read the sequence and is what the user types.
  for (size_t i = 0; i < comms.LogonNames.size(); ++i) {
    const int row = 6 + static_cast<int>(i);
    char number[16];
    std::snprintf(number, sizeof number, "%2d. ", static_cast<int>(i) + 1);
    foundation::WriteScreenText(console, number + comms.LogonNames[i], row, 6);
    // A sequence that cannot be read shows no beginning; choosing it reports why.
    try {
      ShowPreview(console, knowledge_base::ReadLogonSequence(kb, static_cast<int>(i) + 1), row);
    } catch (const platform::SystemError&) {
    }
  }
}

// A number 1 ... LogonCount typed in `answer`, or nothing.
std::optional<int> Chosen(const Comms& comms, const foundation::FieldResult& answer) {
  // With 5 sequences, 1 to 5 are accepted, while 0, 6, an empty field or text that is no number
  // give nothing, and the caller beeps and asks again. Callers can therefore subtract 1 and index
  // LogonNames without a further check.
  const auto number = answer.Integer();
  if (answer.FieldEmpty || answer.LeadingSpace() || !number || *number < 1 ||
      *number > static_cast<int>(comms.LogonNames.size())) {
    return std::nullopt;
  }
  return number;
}

// R: which sequence, then its name with the old one as default. False after Esc.
bool AskRevision(Comms& comms) {
  foundation::Console& console = comms.console;
  const int count = static_cast<int>(comms.LogonNames.size());
  if (count == 0) {
    console.machine.Beep();
    return false;
  }
  for (;;) {
    const foundation::FieldResult answer = AskOnPromptLine(
        comms, BackUpHint(comms) + "     Enter number of log-on sequence to revise:", 4, 64, 2,
        count, kDirectoryHelp);
    if (answer.FieldEscaped) return false;
    const std::optional<int> sequence = Chosen(comms, answer);
    if (!sequence) {
      console.machine.Beep();
      continue;
    }
    // A reference into LogonNames, valid while that list is unchanged; the name is copied before
    // this function returns.
    const std::string& oldName = comms.LogonNames[static_cast<size_t>(*sequence - 1)];
    for (;;) {
      const foundation::FieldResult name =
          AskOnPromptLine(comms, kLogonNamePrompt, 4, 38, 30, 0, kNameHelp, oldName);
      // Esc at the name goes back to the question for the number; Esc there ends the revision.
      if (name.FieldEscaped) break;
      // Enter on an empty field keeps the old name, which still has to pass the same test as a
      // typed one.
      const std::string chosen = name.FieldEmpty ? oldName : name.FieldText;
      if (name.LeadingSpace() || !IsAcceptableLogonName(chosen)) {
        console.machine.Beep();
        continue;
      }
      // The old sequence stays on disk until the new recording is stored.
      comms.logon = {
          .kind = LogonRequest::Kind::kRecord, .sequence = *sequence, .name = chosen, .text = {}};
      return true;
    }
  }
}

}  // namespace

CommsScreen LogonDirectory(Comms& comms) {
  foundation::Console& console = comms.console;
  DrawDirectory(comms);
  for (;;) {
    const foundation::FieldResult answer = AskOnPromptLine(
        comms, BackUpHint(comms) + "  R)evise   Enter number of log-on sequence:", 4, 64, 2,
        kLogonLimit, kDirectoryHelp);
    if (answer.FieldEscaped) return CommsScreen::kCheckedMainMenu;
    // Tested before Chosen, which would refuse the letter as not being a number. If the revision
    // is given up, the main question is asked again.
    if (answer.FieldText == "R" || answer.FieldText == "r") {
      if (AskRevision(comms)) return CommsScreen::kCommandMode;
      continue;
    }
    const std::optional<int> sequence = Chosen(comms, answer);
    if (!sequence) {
      console.machine.Beep();
      continue;
    }
    const std::optional<std::string> recorded = ReadLogonSequence(comms, *sequence);
    // Nothing could be read, so no request is made and the user can choose another sequence.
    if (!recorded) continue;
    // The text read goes into the request with its number and name, so the replay starts from what
    // was read here.
    comms.logon = {.kind = LogonRequest::Kind::kReplay,
                   .sequence = *sequence,
                   .name = comms.LogonNames[static_cast<size_t>(*sequence - 1)],
                   .text = *recorded};
    return CommsScreen::kCommandMode;
  }
}

}  // namespace zel::telecom

/*
 * Shows the stored services page by page above one prompt that scrolls, adds, revises or dials.
 * TelephoneDirectory reads the file into the two lists in comms; from then on the pages, the
 * defaults and the number dialled come from these lists, which EntryDialogue updates after a
 * successful write. The usable entries run from 1 to the one before FirstFreeEntry: adding takes
 * the first free position, revising and dialling accept the numbers below it. Nothing is sent from
 * here: the command is left in comms with DialPending set, and command mode is returned as the
 * next screen.
 */
#include "telecom/directory/telephone_directory.h"

#include <cstdio>

#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "knowledge_base/message_files.h"
#include "knowledge_base/telecom_files.h"
#include "telecom/failures.h"
#include "telecom/menu/frame.h"
#include "telecom/prompt_field.h"

namespace zel::telecom {

namespace {

namespace kb = knowledge_base;

constexpr int kReadStatement = 600, kWriteStatement = 601;
constexpr int kPromptHelp = 48, kNameHelp = 57, kNumberHelp = 60, kReviseHelp = 63;
constexpr int kFirstRow = 6, kLastRow = 20;

const std::string& Text(const Comms& comms, int index) {
  return comms.console.messages.set1[static_cast<size_t>(index)];
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void ReadDirectory(Comms& comms) {
  CommsGuarded(comms,
               {.StatementNumber = kReadStatement,
                .FileName = comms.Kb().FileName(kb::files::kTelephoneDirectory)},
               [&] {
                 // Clearing is part of the guarded body, so a repeated read does not append to
                 // what an earlier try left.
                 comms.DirectoryNames.clear();
                 comms.DirectoryNumbers.clear();
                 for (const kb::TelephoneRecord& record : kb::ReadTelephoneDirectory(comms.Kb())) {
                   comms.DirectoryNames.push_back(record.name);
                   comms.DirectoryNumbers.push_back(record.number);
                 }
               });
  // Both lists get their full length even when the read was given up or gave fewer records;
  // DrawPage and EntryDialogue index them without a check.
  comms.DirectoryNames.resize(kb::kTelephoneRecords);
  comms.DirectoryNumbers.resize(kb::kTelephoneRecords);
}

// Draws the page that begins at entry `first`; returns the first entry of the next page.
int DrawPage(Comms& comms, int first) {
  foundation::Console& console = comms.console;
  console.screen.ScreenTitle = ": Telephone directory";
  comms.OpenLayout = false;
  DrawCommsFrame(comms);
  const int normal = console.screen.TextAttribute;
  foundation::SetBrightColors(console);
  foundation::WriteScreenText(console, "Data Base Service", 4, 10);
  foundation::WriteScreenText(console, "Telephone number", 4, 60);
  console.screen.TextAttribute = normal;
  int n = first;
  // Rows 6 to 20 hold 15 entries, so 45 make three pages starting at 1, 16 and 31. The third ends
  // with `n` at 46, and 1 is returned to go round to the first page.
  for (int row = kFirstRow; row <= kLastRow && n <= kb::kTelephoneRecords; ++row, ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "%2d. ", n);
    const size_t i = static_cast<size_t>(n - 1);
    foundation::WriteScreenText(
        console, number + comms.DirectoryNames[i] + "    " + comms.DirectoryNumbers[i], row, 6);
  }
  return n > kb::kTelephoneRecords ? 1 : n;
}

// The entry dialogue on `position`: its current values are the defaults. False after Esc.
bool EntryDialogue(Comms& comms, int position) {
  const size_t i = static_cast<size_t>(position - 1);
  const bool used =
      !kb::IsFreeTelephoneRecord({comms.DirectoryNames[i], comms.DirectoryNumbers[i]});
  // A free record offers empty defaults, so its marker does not appear as a name to keep.
  const std::string oldName = used ? Trimmed(comms.DirectoryNames[i]) : std::string();
  const std::string oldNumber = used ? Trimmed(comms.DirectoryNumbers[i]) : std::string();
  const std::string& backUp = Text(comms, kb::kMsgBackUpHint);
  for (;;) {
    const foundation::FieldResult name =
        AskOnPromptLine(comms, backUp + "       Enter data base name:", 4, 46,
                        kb::kTelephoneNameWidth, 0, kNameHelp, oldName);
    if (name.FieldEscaped) return false;
    if (name.LeadingSpace()) {
      comms.console.machine.Beep();
      continue;
    }
    const std::string service = name.FieldEmpty ? oldName : name.FieldText;
    // A name beginning with "-" would mark the record free and end the directory there.
    if (!service.empty() && service[0] == '-') {
      comms.console.machine.Beep();
      continue;
    }
    foundation::FieldResult number;
    for (;;) {
      number = AskOnPromptLine(comms, backUp + "     Enter telephone number:", 3, 45,
                               kb::kTelephoneNumberWidth, 0, kNumberHelp, oldNumber);
      if (!number.LeadingSpace()) break;
      comms.console.machine.Beep();
    }
    // Esc goes back one question, to the name; Esc at the name leaves the dialogue.
    if (number.FieldEscaped) continue;
    const std::string telephone = number.FieldEmpty ? oldNumber : number.FieldText;
    const std::string fileName = comms.Kb().FileName(kb::files::kTelephoneDirectory);
    const bool written =
        CommsGuarded(comms, {.StatementNumber = kWriteStatement, .FileName = fileName},
                     [&] { kb::WriteTelephoneRecord(comms.Kb(), position, service, telephone); });
    // The lists change only after a successful write, and take the encoded record cut at the name
    // width, so they hold the fields in stored form. A write given up leaves them as they were,
    // yet the dialogue still ends with true.
    if (written) {
      const std::string record = kb::EncodeTelephoneRecord(service, telephone);
      comms.DirectoryNames[i] = record.substr(0, kb::kTelephoneNameWidth);
      comms.DirectoryNumbers[i] = record.substr(kb::kTelephoneNameWidth);
    }
    return true;
  }
}

// R: the number of the entry to revise, then its dialogue; Esc in the dialogue asks again.
void Revise(Comms& comms) {
  // The entries before the first free position are all in use, so this is the highest number that
  // can be revised; 0 means the directory is empty.
  const int last = FirstFreeEntry(comms) - 1;
  if (last < 1) {
    comms.console.machine.Beep();
    return;
  }
  for (;;) {
    const foundation::FieldResult chosen =
        AskOnPromptLine(comms,
                        Text(comms, kb::kMsgBackUpHint) + "             " +
                            Text(comms, kb::kMsgNumberToHint) + "revise:",
                        14, 64, 2, last, kReviseHelp);
    if (chosen.FieldEscaped) return;
    const auto number = chosen.Integer();
    if (chosen.FieldEmpty || chosen.LeadingSpace() || !number || *number < 1 || *number > last) {
      comms.console.machine.Beep();
      continue;
    }
    if (EntryDialogue(comms, *number)) return;
  }
}

}  // namespace

std::string DialCommandFor(const std::string& storedNumber, const std::string& phoneType) {
  // Control characters go before the trimming, so blanks beside them are trimmed too; a carriage
  // return left in would end the modem command early. With phone type "1", " 9 555-0100" and a
  // trailing return give "ATDT 9 555-0100": the inner blank stays.
  std::string number;
  for (char c : storedNumber) {
    // Where char is signed, bytes above 127 would compare as negative and be dropped; as unsigned
    // they are kept.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code != 127) number.push_back(c);
  }
  return (phoneType == "1" ? "ATDT " : "ATDP ") + Trimmed(number);
}

int FirstFreeEntry(const Comms& comms) {
  for (size_t i = 0; i < comms.DirectoryNames.size(); ++i) {
    if (kb::IsFreeTelephoneRecord({comms.DirectoryNames[i], comms.DirectoryNumbers[i]}))
      return static_cast<int>(i) + 1;
  }
  return static_cast<int>(comms.DirectoryNames.size()) + 1;
}

CommsScreen TelephoneDirectory(Comms& comms) {
  foundation::Console& console = comms.console;
  ReadDirectory(comms);
  int page = 1;
  int next = DrawPage(comms, page);
  for (;;) {
    const foundation::FieldResult answer =
        AskOnPromptLine(comms,
                        Text(comms, kb::kMsgBackUpHint) + " " + Text(comms, kb::kMsgScrollHint) +
                            "  A)dd  R)evise  Enter service to dial:",
                        4, 75, 2, kb::kTelephoneRecords, kPromptHelp);
    if (answer.FieldEscaped) return CommsScreen::kCheckedMainMenu;
    if (answer.LeadingSpace()) {
      page = next;
      next = DrawPage(comms, page);
      continue;
    }
    if (answer.FieldEmpty) {
      console.machine.Beep();
      continue;
    }
    const std::string& typed = answer.FieldText;
    if (typed == "A" || typed == "a") {
      const int free = FirstFreeEntry(comms);
      if (free > kb::kTelephoneRecords) {
        console.machine.Beep();
        continue;
      }
      // The same page is drawn again to show the new entry if it falls there. After Esc the lists
      // are unchanged and no redraw is needed.
      if (EntryDialogue(comms, free)) next = DrawPage(comms, page);
      continue;
    }
    if (typed == "R" || typed == "r") {
      Revise(comms);
      next = DrawPage(comms, page);
      continue;
    }
    const auto number = answer.Integer();
    // With 12 entries in use FirstFreeEntry gives 13, so 1 to 12 can be dialled; 0, 13 and text
    // that is no number beep.
    if (!number || *number < 1 || *number >= FirstFreeEntry(comms)) {
      console.machine.Beep();
      continue;
    }
    comms.DialCommand = DialCommandFor(comms.DirectoryNumbers[static_cast<size_t>(*number - 1)],
                                       comms.CommSettings.phoneType);
    comms.DialPending = true;
    return CommsScreen::kCommandMode;
  }
}

}  // namespace zel::telecom

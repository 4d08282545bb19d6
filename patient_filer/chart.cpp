/*
 * Runs the patient filer's menus: the user edits 24 patient items and a list of diagnosis
 * attributes, and both go into the hand-over files for the workstation. RunChart reads the
 * configuration, has LoadPatientFiles fill the PatientFiler, then loops over the main menu; that
 * one object holds the state which the two editing screens and the saves share. A change accepted
 * in a screen is written out at once by rewriting the whole file. Loading and saving run inside
 * Guarded, and a ReturnToMainMenu raised below the menu ends in RunChart's loop.
 */
#include "patient_filer/chart.h"

#include <algorithm>
#include <array>

#include "foundation/configuration.h"
#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/patient_files.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"
#include "knowledge_base/message_files.h"
#include "patient_filer/attribute_choice.h"
#include "platform/files.h"
#include "platform/system_error.h"

namespace zel::chart {

using foundation::Console;
using foundation::kPatientItemCount;

namespace {

// Limit on the attribute list, applied both when the file is loaded and when an attribute is
// added.
constexpr int kMaxEntered = 100;
// These numbers go with an operation into the error handling, so that a failure can be told apart
// as loading, saving or starting.
constexpr int kStatementLoad = 20;
constexpr int kStatementSave = 30;
constexpr int kStatementStart = 40;
// Help records of the patient filer's own help file.
constexpr int kHelpMainMenu = 1;
constexpr int kHelpPatientData = 11;
constexpr int kHelpAttributes = 21;
constexpr int kHelpPresentOrAbsent = 61;

// The position in this array is the item number less one and also the line in the data file, so
// reordering the labels would mislabel stored data. The three address lines share one label on
// purpose of layout: they are items 3 to 5.
const std::array<std::string, kPatientItemCount> kLabels = {"Date",
                                                            "Patient name",
                                                            "Address",
                                                            "Address",
                                                            "Address",
                                                            "Date of birth",
                                                            "Age",
                                                            "Sex",
                                                            "Race",
                                                            "Social security number",
                                                            "Telephone",
                                                            "Employer",
                                                            "Insurance carrier",
                                                            "Policy number",
                                                            "Group number",
                                                            "Attending physician",
                                                            "Attending physician ID",
                                                            "Referring physician",
                                                            "Exam date",
                                                            "Exam time",
                                                            "Site of exam",
                                                            "Hospital",
                                                            "Hospital ID",
                                                            "Patient number"};

foundation::Operation Op(int statement, foundation::OperationKind kind, const std::string& file) {
  return {statement, kind, "", file, {}, "PRN"};
}

// Cuts text that is too long but does not pad short text; EnteredLine pads for itself.
std::string Fit(const std::string& text, size_t width) {
  return text.size() > width ? text.substr(0, width) : text;
}

// Reads record `number` of the wordings file, whose records are 30 bytes long. Trailing blanks and
// NULs are padding and are stripped, so a record holding nothing else comes back as "", which
// EnterAttribute takes as no such attribute.
std::string AttributeWording(Console& console, int number) {
  const auto& config = console.config;
  auto file = platform::OpenExistingRandomFile(
      console.machine.drives(),
      foundation::DataFileName(config.ProgramDrive, "attriran.", config.DataBaseName), 30);
  std::string wording = file.Read(number);
  while (!wording.empty() && (wording.back() == ' ' || wording.back() == '\0')) wording.pop_back();
  return wording;
}

// Rewrites the whole data file from memory, so the items must have been loaded before this is
// called.
void SaveItems(PatientFiler& filer) {
  const auto names = foundation::PatientFilesOf(filer.console.config);
  foundation::Guarded(
      filer.console, Op(kStatementSave, foundation::OperationKind::kDiskWrite, names.data), [&] {
        foundation::WritePatientLines(filer.console.machine.drives(), names.data, filer.items);
      });
}

void SaveEntered(PatientFiler& filer) {
  const auto names = foundation::PatientFilesOf(filer.console.config);
  foundation::Guarded(filer.console,
                      Op(kStatementSave, foundation::OperationKind::kDiskWrite, names.attributes),
                      [&] {
                        foundation::WritePatientLines(filer.console.machine.drives(),
                                                      names.attributes, filer.entered);
                      });
}

void DrawMenu(Console& console) {
  foundation::DrawScreenFrame(console, ": Main Menu");
  foundation::SetBrightColors(console);
  foundation::WriteScreenText(console, "PATIENT FILER", 5, 8);
  foundation::SetNormalColors(console);
  foundation::WriteScreenText(console, "A)  Patient data", 7, 10);
  foundation::WriteScreenText(console, "B)  Attributes for the diagnosis", 8, 10);
  foundation::WriteScreenText(console, "C)  Diagnostics", 10, 10);
  foundation::WriteScreenText(console, "D)  Quit", 11, 10);
  foundation::DisplayPromptCentered(console, "Press letter of desired selection.");
}

// Lays the items out in two columns of twelve rows: item 12 is at row 15, column 3, and item 13 at
// row 4, column 41. A text is cut to 37 characters, so the left column ends at 39 and cannot run
// into the right one.
void DrawItems(PatientFiler& filer) {
  Console& console = filer.console;
  foundation::DrawScreenFrame(console, ": Patient data");
  for (int n = 1; n <= kPatientItemCount; ++n) {
    const int row = 4 + (n - 1) % 12;
    const int column = n <= 12 ? 3 : 41;
    std::string text =
        (n < 10 ? " " : "") + std::to_string(n) + ") " + ItemLabel(n) + ": " + filer.items[n - 1];
    foundation::WriteScreenText(console, Fit(text, 37), row, column);
  }
}

// Redraws and asks for an item until Esc, so each round shows the value just stored.
void EditItems(PatientFiler& filer) {
  Console& console = filer.console;
  for (;;) {
    DrawItems(filer);
    foundation::DisplayPromptAtColumn(console,
                                      "<Esc>=Main menu     Enter number of item to change:", 4);
    console.screen.HelpRecord = kHelpPatientData;
    const foundation::FieldResult choice =
        foundation::InputField(console, 23, 75, 2, kPatientItemCount);
    if (choice.FieldEscaped) return;
    // Integer() may hold no value, so the test below checks for that before it reads the number;
    // the range check in turn keeps the index into items valid.
    auto number = choice.Integer();
    if (choice.KeyCode == foundation::kKeySpace || choice.FieldEmpty || !number || *number < 1 ||
        *number > kPatientItemCount) {
      console.machine.Beep();
      continue;
    }
    // A reference into the list, so the assignment further down changes the stored item itself.
    std::string& item = filer.items[*number - 1];
    const std::string prompt = "New " + ItemLabel(*number) + ":";
    foundation::DisplayPromptAtColumn(console, prompt, 3);
    // The field begins one blank after the prompt, never over it.
    const int column = 3 + static_cast<int>(prompt.size()) + 1;
    // The field takes what is left up to column 76. For "New Date:", nine characters, it starts at
    // column 13 and is 63 wide; the longest labels have 22 characters and still leave 45. The old
    // text is offered cut to that width.
    const foundation::FieldResult typed =
        foundation::InputField(console, 23, column, 76 - column, 0, Fit(item, 76 - column));
    // An empty field counts like Esc: the old text stays and nothing is written.
    if (typed.FieldEscaped || typed.FieldEmpty) continue;
    item = typed.FieldText;
    SaveItems(filer);
  }
}

// One entry as the screen shows it: its wording and whether it is present or absent.
std::string EnteredLine(int position, const std::string& entry) {
  // Builds a line of exactly 37 characters: five for the number, the wording cut or padded, then
  // the state. The wording gets 24 characters before " present" and 25 before " absent", so the
  // lines end in the same column.
  std::string number = std::to_string(position);
  // Right-aligns the number in three places, 7 giving "  7) ". The min keeps the unsigned
  // subtraction from wrapping round should the number have more than three digits.
  number = std::string(3 - std::min<size_t>(number.size(), 3), ' ') + number + ") ";
  const bool absent = entry.starts_with('-');
  // An entry starts with the marker and a five-character number field, so its wording begins at
  // index 6. A shorter entry is shown whole.
  const std::string wording = entry.size() > 6 ? entry.substr(6) : entry;
  const std::string state = absent ? " absent" : " present";
  std::string shown = Fit(wording, 37 - number.size() - state.size());
  shown.resize(37 - number.size() - state.size(), ' ');  // the states in one column
  return number + shown + state;
}

void DrawEntered(PatientFiler& filer) {
  Console& console = filer.console;
  foundation::DrawScreenFrame(console, ": Attributes for the diagnosis");
  // Two columns of 18 rows hold 36 entries, though the list may have up to 100. Entry 19 (i = 18)
  // is at row 4, column 41.
  const int shown = std::min<int>(static_cast<int>(filer.entered.size()), 36);
  for (int i = 0; i < shown; ++i) {
    foundation::WriteScreenText(console, EnteredLine(i + 1, filer.entered[i]), 4 + i % 18,
                                i < 18 ? 3 : 41);
  }
}

// "P)resent or A)bsent?": '+', '-', or 0 on Esc.
char AskPresentOrAbsent(Console& console) {
  foundation::DisplayPromptCentered(console, "P)resent or A)bsent?  <Esc>=Back");
  console.screen.HelpRecord = kHelpPresentOrAbsent;
  // Other keys beep and the question stays, so the caller gets just one of the three results.
  for (;;) {
    foundation::ReadKey(console);
    switch (console.key.KeyCode) {
      case foundation::kKeyEscape:
        return 0;
      case 'P':
        return '+';
      case 'A':
        return '-';
      default:
        console.machine.Beep();
    }
  }
}

// Asks until a valid number or Esc. After one removal it returns, since the later entries move up
// by one and the numbers on the screen no longer fit; EditEntered then redraws the list.
void RemoveEntry(PatientFiler& filer) {
  Console& console = filer.console;
  if (filer.entered.empty()) {
    console.machine.Beep();
    return;
  }
  for (;;) {
    foundation::DisplayPromptAtColumn(console,
                                      "<Esc>=Back     Enter number of entry to remove:", 4);
    const foundation::FieldResult field =
        foundation::InputField(console, 23, 74, 3, static_cast<double>(filer.entered.size()));
    if (field.FieldEscaped) return;
    const auto entry = field.Integer();
    // The missing value is tested before the number is read, and the upper bound comes from the
    // current list, so the erase below stays within it.
    if (field.FieldEmpty || !entry || *entry < 1 ||
        *entry > static_cast<int>(filer.entered.size())) {
      console.machine.Beep();
      continue;
    }
    filer.entered.erase(filer.entered.begin() + (*entry - 1));
    SaveEntered(filer);
    return;
  }
}

// Lets the user add and remove attributes until Esc. An addition passes through three steps, each
// of which can end it: choosing a number, choosing present or absent, and EnterAttribute's own
// checks.
void EditEntered(PatientFiler& filer) {
  Console& console = filer.console;
  AttributeCatalogue catalogue;
  // The catalogue is read once per visit and used for all choices in it. If it cannot be read
  // there is nothing to choose from, so the screen is not opened.
  if (!foundation::Guarded(console, Op(kStatementLoad, foundation::OperationKind::kOrdinary, ""),
                           [&] { catalogue = ReadCatalogue(console, filer.attributeCount); })) {
    return;
  }
  for (;;) {
    DrawEntered(filer);
    foundation::DisplayPromptCentered(
        console, "A)dd by number or letters   C)lassifications   R)emove   <Esc>=Main menu");
    console.screen.HelpRecord = kHelpAttributes;
    foundation::ReadKey(console);
    std::optional<int> number;
    // A break leads on to the present-or-absent question with a number perhaps chosen; a continue
    // goes back to redrawing the list.
    switch (console.key.KeyCode) {
      case foundation::kKeyEscape:
        return;
      case 'A':
        number = ChooseByNumberOrLetters(console, catalogue);
        break;
      case 'C':
        number = ChooseFromClassification(console, catalogue);
        break;
      case 'R':
        RemoveEntry(filer);
        continue;
      default:
        console.machine.Beep();
        continue;
    }
    if (!number) continue;
    // Brings the list back to the screen after the choice, before the question is put below it.
    DrawEntered(filer);
    const char marker = AskPresentOrAbsent(console);
    if (marker == 0) continue;
    // Stays false both when EnterAttribute refuses and when it is cut short by a failure, so the
    // file is rewritten only after the list has really changed.
    bool entered = false;
    foundation::Guarded(console, Op(kStatementLoad, foundation::OperationKind::kOrdinary, ""),
                        [&] { entered = EnterAttribute(filer, *number, marker); });
    if (!entered) {
      console.machine.Beep();
      continue;
    }
    SaveEntered(filer);
  }
}

// Starts the workstation anew; a missing program file is reported and the menu comes back.
void StartWorkstation(Console& console) {
  try {
    foundation::StartAnew(console, foundation::ProgramId::kInfer);
  } catch (const platform::SystemError& failure) {
    console.machine.Beep();
    const std::string name = foundation::StartName(console, foundation::ProgramId::kInfer);
    // A missing file is reported by the name of the program to start; other failures get the
    // general text, which carries the error and statement numbers.
    foundation::ShowMessageBox(
        console,
        failure.number() == platform::kFileNotFound
            ? name + " not found; please correct and"
            : foundation::GeneralErrorMessage(*console.profile, failure.number(), kStatementStart));
  }
}

}  // namespace

// Items count from 1. The at() makes a number outside 1 to 24 raise out_of_range; 0 turns into a
// huge index and is caught too.
const std::string& ItemLabel(int n) {
  return kLabels.at(static_cast<size_t>(n - 1));
}

// Fills the items, the entered attributes, the message texts and the attribute count. The
// configuration must have been read, as it supplies the drives and file names. A missing message
// file or key file is tolerated; other errors there are passed on to Guarded.
void LoadPatientFiles(PatientFiler& filer) {
  Console& console = filer.console;
  const auto names = foundation::PatientFilesOf(console.config);
  const platform::Drives& drives = console.machine.drives();
  foundation::Guarded(console, Op(kStatementLoad, foundation::OperationKind::kOrdinary, ""), [&] {
    filer.items = foundation::ReadPatientLines(drives, names.data);
    // With no stored patient data, the items start from the template file.
    if (filer.items.empty()) filer.items = foundation::ReadPatientLines(drives, names.templ);
    // Pads a short file with empty items and cuts a long one, which the screens rely on when they
    // index items 1 to 24 without a further check.
    filer.items.resize(kPatientItemCount);
    filer.entered = foundation::ReadPatientLines(drives, names.attributes);
    if (filer.entered.size() > static_cast<size_t>(kMaxEntered)) filer.entered.resize(kMaxEntered);
    // Set before the key file is tried: if that file is missing the count stays 0 and
    // EnterAttribute refuses every number.
    filer.attributeCount = 0;
    try {
      // The message texts: the help viewer's hint line among them.
      const knowledge_base::MessageTexts texts = knowledge_base::ReadMessageTexts(
          {drives, console.config.ProgramDrive, console.config.DataBaseDrive,
           console.config.DataBaseName});
      console.messages.set1 = texts.set1;
      console.messages.set2 = texts.set2;
    } catch (const platform::SystemError& failure) {
      if (failure.number() != platform::kFileNotFound) throw;
    }
    try {
      platform::TextInput key(drives, foundation::DataFileName(console.config.ProgramDrive, "key.",
                                                               console.config.DataBaseName));
      // The count is the second number in the file, so the first is read and dropped.
      key.ReadNumber();
      const double attributes = key.ReadNumber();
      // The range is tested while the value is still a double, before the conversion to int. A
      // count of 350 is kept; 1500 or -1 becomes 0.
      filer.attributeCount =
          attributes >= 0 && attributes <= 1200 ? static_cast<int>(attributes) : 0;
    } catch (const platform::SystemError& failure) {
      if (failure.number() != platform::kFileNotFound) throw;
    }
  });
}

// Does not write the file; the caller saves after a true result. The cheap range check comes
// first, so no record outside the known attributes is read.
bool EnterAttribute(PatientFiler& filer, int number, char marker) {
  if (number < 1 || number > filer.attributeCount) return false;
  const std::string wording = AttributeWording(filer.console, number);
  if (wording.empty()) return false;
  const std::string text = foundation::AttributeEntryText(marker, number, wording);
  for (std::string& entry : filer.entered) {
    // Compares the five characters after the marker, so an entry matches whether it was present or
    // absent. Entering a listed attribute again thus overwrites it in place and keeps its
    // position.
    if (entry.compare(1, 5, text, 1, 5) == 0) {
      entry = text;
      return true;
    }
  }
  // Checked after the search, so an attribute already listed can still be changed when the list is
  // full.
  if (filer.entered.size() >= static_cast<size_t>(kMaxEntered)) return false;
  filer.entered.push_back(text);
  return true;
}

// The steps before the loop depend on their order: loading needs the configuration, and the reset
// on signals is armed with the same drives and configuration.
int RunChart(PatientFiler& filer) {
  Console& console = filer.console;
  foundation::ReadStartupConfiguration(console);
  LoadPatientFiles(filer);
  foundation::ArmPatientResetOnSignals(console.machine.drives(), console.config);
  console.failure.MainMenuReached = true;
  for (;;) {
    // The try is inside the loop, so ReturnToMainMenu abandons the current screen but keeps the
    // loaded data, and the menu is drawn again.
    try {
      DrawMenu(console);
      console.screen.HelpRecord = kHelpMainMenu;
      foundation::ReadKey(console);
      switch (console.key.KeyCode) {
        case 'A':
          EditItems(filer);
          break;
        case 'B':
          EditEntered(filer);
          break;
        case 'C':
          // Both files are written before the start because the workstation gets its data through
          // them; an exception from either save skips the start.
          SaveItems(filer);
          SaveEntered(filer);
          StartWorkstation(console);
          break;
        case 'D':
          foundation::Guarded(
              console, Op(kStatementSave, foundation::OperationKind::kOrdinary, ""),
              [&] { foundation::ResetPatientFiles(console.machine.drives(), console.config); });
          // Disarmed after the reset has been tried, so that the signal handling still covers the
          // patient files up to then.
          foundation::DisarmPatientResetOnSignals();
          foundation::ClearScreen(console);
          return 0;
        default:
          console.machine.Beep();
      }
    } catch (const foundation::ReturnToMainMenu&) {
    }
  }
}

}  // namespace zel::chart

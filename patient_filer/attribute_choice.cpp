/*
 * Lets the user pick one attribute, either by number or first letters or by way of a
 * classification. ReadCatalogue loads wordings, classification names and alphabet once, and both
 * choosers then work on that catalogue; class files are read when a classification is picked. An
 * attribute is known by its 1-based record number throughout, and an empty wording marks a number
 * that cannot be chosen. Both choosers return the number, or nothing when the user backs out.
 */
#include "patient_filer/attribute_choice.h"

#include <algorithm>
#include <cctype>

#include "foundation/chooser.h"
#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/location.h"
#include "knowledge_base/message_files.h"
#include "platform/files.h"

namespace zel::chart {

namespace {

// Help records of the patient filer's help file.
constexpr int kHelpChooseAttribute = 31;
constexpr int kHelpClassificationMenu = 41;
constexpr int kHelpClassList = 51;
constexpr int kStatementClassFile = 50;

knowledge_base::KnowledgeBase KbOf(const foundation::Console& console) {
  return {console.machine.drives(), console.config.ProgramDrive, console.config.DataBaseDrive,
          console.config.DataBaseName};
}

// The cast to unsigned char is required: toupper is undefined for negative values, which bytes
// from 0x80 up become where char is signed.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void DrawFrame(foundation::Console& console, const std::string& title) {
  foundation::DrawScreenFrame(console, title);
}

}  // namespace

// Numbers outside the catalogue give an empty wording, the same answer as for a deleted attribute,
// so callers can test a number from a file without checking its range first.
const std::string& AttributeCatalogue::Wording(int number) const {
  // Static because a reference is returned, which must outlive the call.
  static const std::string kNone;
  if (number < 1 || number > static_cast<int>(wordings.size())) return kNone;
  return wordings[static_cast<size_t>(number - 1)];
}

AttributeCatalogue ReadCatalogue(const foundation::Console& console, int attributeCount) {
  const knowledge_base::KnowledgeBase kb = KbOf(console);
  AttributeCatalogue catalogue;
  const platform::RandomFile file =
      platform::OpenExistingRandomFile(kb.drives(), kb.FileName(knowledge_base::files::kWording),
                                       knowledge_base::files::kWording.recordLength);
  catalogue.wordings.reserve(static_cast<size_t>(attributeCount));
  // Every record adds exactly one entry, deleted ones an empty string. Skipping a record would
  // shift all later wordings, as Wording finds number n at index n - 1.
  for (int number = 1; number <= attributeCount; ++number) {
    std::string wording = file.Read(number);
    // Removes the padding, blanks or zero bytes, from the end. A record of nothing but padding
    // becomes empty and so cannot be chosen either.
    while (!wording.empty() && (wording.back() == ' ' || wording.back() == '\0')) {
      wording.pop_back();
    }
    // A deleted attribute's record is marked with "$": nobody can choose it.
    if (wording.starts_with('$')) wording.clear();
    catalogue.wordings.push_back(std::move(wording));
  }
  catalogue.classifications = knowledge_base::ReadClassifications(kb);
  catalogue.alphabet = knowledge_base::ReadMessageSet(
      kb, knowledge_base::files::kStrings2)[knowledge_base::kNameKeyAlphabet];
  return catalogue;
}

std::optional<int> ChooseByNumberOrLetters(foundation::Console& console,
                                           const AttributeCatalogue& catalogue) {
  const int count = static_cast<int>(catalogue.wordings.size());
  foundation::ChooserSource source;
  source.noun = "attribute";
  source.prompt = "<Esc>=Back  <Enter>=List   Attribute NUMBER or up to 3 LETTERS:";
  source.promptColumn = 3;
  source.fieldColumn = 74;
  // The count includes deleted attributes, because it is the highest number and not the number of
  // choices; the exists callback sorts out the gaps.
  source.count = count;
  source.helpRecord = kHelpChooseAttribute;
  source.alphabet = catalogue.alphabet;
  source.exists = [&](int number) { return !catalogue.Wording(number).empty(); };
  source.name = [&](int number) { return catalogue.Wording(number); };
  source.inNameOrder = [&] {
    std::vector<int> numbers;
    for (int n = 1; n <= count; ++n) {
      if (!catalogue.Wording(n).empty()) numbers.push_back(n);
    }
    // Upper case on both sides makes the order ignore case; the stable sort leaves equal wordings
    // in ascending number order.
    std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) {
      return Upper(catalogue.Wording(a)) < Upper(catalogue.Wording(b));
    });
    return numbers;
  };
  // Holds its own copy of inNameOrder, so the matches come out in name order as well. Only the
  // first three characters count: "fever" is cut to "FEV" and finds each wording that starts so in
  // either case.
  source.withLetters = [&, inNameOrder = source.inNameOrder](const std::string& typed) {
    const std::string letters = Upper(typed.substr(0, 3));
    std::vector<int> found;
    for (int number : inNameOrder()) {
      if (Upper(catalogue.Wording(number)).starts_with(letters)) found.push_back(number);
    }
    return found;
  };
  source.drawFrame = [&] { DrawFrame(console, ": Choose an attribute"); };
  return foundation::ChooseByNumberOrLetters(console, source);
}

std::optional<int> ChooseFromClassification(foundation::Console& console,
                                            const AttributeCatalogue& catalogue) {
  const std::vector<std::string>& names = catalogue.classifications;
  if (names.empty()) {
    console.machine.Beep();
    return std::nullopt;
  }
  for (;;) {
    // The classifications in three columns, as the workstation's menu shows them.
    DrawFrame(console, ": Classifications Menu");
    const int n = static_cast<int>(names.size());
    // Rows are rounded up and the columns filled downwards. With 7 names there are 3 rows, so name
    // 4 has column 1 and row 0 and appears at screen row 5, column 29.
    const int rows = (n + 2) / 3;
    for (int k = 1; k <= n; ++k) {
      const int column = (k - 1) / rows, row = (k - 1) % rows;
      std::string number = std::to_string(k);
      if (number.size() < 2) number = " " + number;
      foundation::WriteScreenText(console, number + "  " + names[static_cast<size_t>(k - 1)],
                                  row + 5, 25 * column + 4);
    }
    foundation::DisplayPromptAtColumn(console, "<Esc>=Back     Enter number of classification:", 4);
    // Set on every round, since the class list below puts its own help record in the same place.
    console.screen.HelpRecord = kHelpClassificationMenu;
    const foundation::FieldResult field = foundation::InputField(console, 23, 52, 2, n);
    if (field.FieldEscaped) return std::nullopt;
    const std::optional<int> chosen = field.Integer();
    if (field.FieldEmpty || !chosen || *chosen < 1 || *chosen > n) {
      console.machine.Beep();
      continue;
    }
    const std::string& name = names[static_cast<size_t>(*chosen - 1)];
    std::vector<knowledge_base::ClassEntry> entries;
    const knowledge_base::KnowledgeBase kb = KbOf(console);
    // When the class file cannot be read, Guarded returns false and the user is back at the
    // classifications menu, not out of the chooser.
    const bool read = foundation::Guarded(
        console,
        foundation::ListFileOperation(kStatementClassFile,
                                      name.substr(0, 8) + "." + console.config.DataBaseName),
        [&] {
          entries =
              knowledge_base::ReadClassFile(kb, name, static_cast<int>(catalogue.wordings.size()));
        });
    if (!read) continue;
    std::vector<int> numbers;
    for (const knowledge_base::ClassEntry& entry : entries) {
      // Drops entries whose attribute is deleted, so the list below offers only numbers that can
      // be chosen. If none is left, the menu returns after a beep.
      if (!catalogue.Wording(entry.attribute).empty()) numbers.push_back(entry.attribute);
    }
    if (numbers.empty()) {
      console.machine.Beep();
      continue;
    }
    // The class list: the attribute numbers with their wordings; Space pages.
    size_t first = 0;
    for (;;) {
      DrawFrame(console, ": " + name);
      foundation::ClearListArea(console);
      // ShowNumberedList returns the index at which the following page starts. With 30 numbers and
      // a page ending at 20, Space sets first to 20; once next reaches 30 it goes back to 0.
      const size_t next = foundation::ShowNumberedList(
          console, numbers, [&](int number) { return catalogue.Wording(number); }, first);
      foundation::DisplayPromptAtColumn(
          console, "<Esc>=Classifications  <Space>=More   Enter attribute NUMBER to add:", 3);
      console.screen.HelpRecord = kHelpClassList;
      const foundation::FieldResult field = foundation::InputField(
          console, 23, 74, 4, static_cast<double>(catalogue.wordings.size()));
      // Leaves the list alone; the outer loop then draws the classifications menu again, where
      // another Esc ends the choice.
      if (field.FieldEscaped) break;
      if (field.KeyCode == foundation::kKeySpace) {
        first = next < numbers.size() ? next : 0;
        continue;
      }
      const std::optional<int> number = field.Integer();
      // The number must belong to this class but need not be on the page shown. Anything else
      // beeps, and the same page is drawn again because first is unchanged.
      if (number && std::find(numbers.begin(), numbers.end(), *number) != numbers.end()) {
        return number;
      }
      console.machine.Beep();
    }
  }
}

}  // namespace zel::chart

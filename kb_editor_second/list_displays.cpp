// K and L: the diseases or attributes whose names begin with up to three letters, or all of
// them in name order, page by page. The arrays are read for the display alone: the index
// regions of the shared state go back to kbmgr exactly as they came.
#include "foundation/chooser.h"
#include "foundation/errors.h"
#include "foundation/help.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "kb_editor_second/class_choice.h"
#include "kb_editor_second/items.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/disease_records.h"

namespace zel::kb_editor_second {
namespace kb = knowledge_base;
namespace {

constexpr int kReadStatement = 670;

// What sets the two displays apart; Find, ShowPages and Display run the same steps for both. The
// flag diseases picks the record count, the arrays searched and the reader of the names.
struct DisplayKind {
  const char* noun;
  // Chosen so that both prompts end at the same column, ahead of the input field at 75:
  // "attribute" is two letters longer than "disease", so its prompt starts at 3 instead of 5.
  int promptColumn;
  int helpRecord;
  int pageHelpRecord;
  bool diseases;
};
constexpr DisplayKind kDiseases{"disease", 5, 106, 343, true};
constexpr DisplayKind kAttributes{"attribute", 3, 319, 345, false};

using Entries = std::vector<std::pair<int, std::string>>;

// The matches of the typed letters, or every record in name order for an empty text.
Entries Find(Kbaux& aux, const DisplayKind& kind, const std::string& typed) {
  Entries entries;
  // A failed read goes to the error handler, which can run the whole block again; numbers is
  // therefore local to it.
  foundation::Guarded(aux.console, foundation::OrdinaryOperation(kReadStatement), [&] {
    const kb::KnowledgeBase& base = aux.Kb();
    const int count = kind.diseases ? aux.DiseaseCount() : aux.AttributeCount();
    std::vector<int> numbers;
    if (typed.empty()) {
      const kb::IndexArray order = kb::ReadOrderArray(
          base, kind.diseases ? kb::files::kDiseaseOrder : kb::files::kAttributeOrder, count);
      // Element 0 holds the number of entries and the record numbers follow from element 1, so {3,
      // 2, 1, 3} gives records 2, 1 and 3.
      numbers.assign(order.begin() + 1, order.begin() + 1 + order[0]);
    } else if (kind.diseases) {
      numbers = kb::MatchByLetters(kb::ReadArrayImage(base, kb::files::kDiseaseKeys), typed, count,
                                   aux.Alphabet());
    } else {
      // An attribute matches by its first word or by a later one. The hits come in record-number
      // order, those by the first word ahead of the others, not in name order.
      numbers = kb::MatchAttributesByLetters(kb::ReadArrayImage(base, kb::files::kFirstWordKeys),
                                             kb::ReadArrayImage(base, kb::files::kSecondWordKeys),
                                             typed, count, aux.Alphabet());
    }
    // A second try must not add to entries left by one that failed halfway through the names.
    entries.clear();
    for (const int number : numbers) {
      entries.emplace_back(number, kind.diseases ? kb::ReadDiseaseName(base, number)
                                                 : kb::ReadWording(base, number));
    }
  });
  return entries;
}

// Pages through the entries until Esc or Enter; after the last page the first comes again.
void ShowPages(Kbaux& aux, const DisplayKind& kind, const Entries& entries) {
  foundation::Console& console = aux.console;
  size_t first = 0;
  for (;;) {
    const size_t next = ShowListPage(aux, entries, first, 4);
    console.screen.HelpRecord = kind.pageHelpRecord;
    foundation::DisplayPromptCentered(
        console, aux.Msg1(kb::kMsgScrollHint) + "  " + aux.Msg1(kb::kMsgAcceptKey) + "=End");
    // Help and a wrong key stay in this inner loop, so the page is not drawn again for them.
    for (;;) {
      foundation::WaitForKey(console);
      const foundation::KeyResult& key = console.key;
      if (key.ExtendedKey && key.ScanCode == platform::scan::kF1) {
        foundation::ShowHelpOverlay(console);
        continue;
      }
      if (!key.ExtendedKey &&
          (key.KeyCode == foundation::kKeySpace || key.KeyCode == foundation::kKeyCtrlD)) {
        // next is where the following page starts. With 30 entries, the last page gives next = 30,
        // so first returns to 0; a list of one page is simply shown again.
        first = next < entries.size() ? next : 0;
        break;
      }
      if (!key.ExtendedKey &&
          (key.KeyCode == foundation::kKeyEscape || key.KeyCode == foundation::kKeyEnter)) {
        return;
      }
      console.machine.Beep();
    }
  }
}

void Display(Kbaux& aux, const DisplayKind& kind) {
  foundation::Console& console = aux.console;
  const std::string noun = kind.noun;
  const std::string title = ": Displaying ZEL " + noun + "s";
  // Each round draws the frame afresh, since the list pages have taken its place. Esc in the input
  // field is the normal way out.
  for (;;) {
    DrawFrame(aux, title);
    foundation::DisplayPromptAtColumn(console,
                                      "<Esc>=BU     " + aux.Msg1(kb::kMsgAcceptKey) +
                                          "=List      Enter up to 3 LETTERS of the " + noun + ":",
                                      kind.promptColumn);
    console.screen.HelpRecord = kind.helpRecord;
    // The count only sets the field's upper bound, raised to at least 1 for an empty data base.
    const int count = kind.diseases ? aux.DiseaseCount() : aux.AttributeCount();
    const foundation::FieldResult field =
        foundation::InputField(console, {.FieldRow = 23,
                                         .FieldColumn = 75,
                                         .FieldLength = 3,
                                         .FieldUpperBound = static_cast<double>(std::max(count, 1)),
                                         .DirectoryKeyReturns = true});
    if (field.FieldEscaped) return;
    // DirectoryKeyReturns lets Ctrl-D end the input; nothing is looked up and the prompt is drawn
    // again.
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    if (field.LeadingSpace()) {
      console.machine.Beep();
      continue;
    }
    const std::string typed = field.FieldEmpty ? "" : field.FieldText;
    // The empty text skips this test because it asks for the whole list.
    if (!typed.empty() && !foundation::TypedLetters(typed, aux.Alphabet())) {
      console.machine.Beep();
      continue;
    }
    const Entries entries = Find(aux, kind, typed);
    if (entries.empty()) {
      foundation::ShowMessageBox(console, "No " + noun + " found which starts with " + typed + ";");
      continue;
    }
    ShowPages(aux, kind, entries);
  }
}

}  // namespace

void DisplayDiseases(Kbaux& aux) {
  Display(aux, kDiseases);
}

void DisplayAttributes(Kbaux& aux) {
  Display(aux, kAttributes);
}

}  // namespace zel::kb_editor_second

/*
 * Lets the user pick a disease or an attribute and returns its number, or no value if none was
 * chosen. Each public function completes a common ChooserSource with callbacks for existence,
 * letter matches, name order and names. The chooser calls these while it runs inside Choose, so a
 * file fault in a callback comes under the same failure handling.
 */
#include "kb_editor/selection/selection.h"

#include "foundation/chooser.h"
#include "foundation/errors.h"
#include "foundation/screen.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/disease_records.h"

namespace zel::kb_editor {

namespace kb = knowledge_base;
namespace kbf = knowledge_base::files;

namespace {

constexpr int kSelectStatement = 300;

// Element 0 holds the number of entries, which start at index 1: an array beginning 3, 7, 2, 5
// gives 7, 2, 5, and one beginning with 0 gives an empty list.
std::vector<int> InOrder(const kb::IndexArray& order) {
  std::vector<int> numbers;
  for (int i = 1; i <= order[0]; ++i) numbers.push_back(order[static_cast<size_t>(i)]);
  return numbers;
}

// The chooser's common part; `noun` is "disease" or "attribute".
foundation::ChooserSource Source(KbEditor& ed, const std::string& noun, int promptColumn, int count,
                                 int helpRecord, int listHelpRecord) {
  foundation::ChooserSource source;
  source.noun = noun;
  source.prompt = "<Esc>=BU   " + ed.Msg1(kb::kMsgAcceptKey) +
                  "=List    NUMBER or up to 3 LETTERS of the " + noun + ":";
  source.promptColumn = promptColumn;
  source.listPrompt = "     Enter number next to " + noun + ":";
  source.listHelpRecord = listHelpRecord;
  source.nameGap = 2;
  source.fieldColumn = 74;
  source.count = count;
  source.helpRecord = helpRecord;
  source.alphabet = ed.Alphabet();
  // The noun is captured by value because the callback runs after this function has returned; ed
  // is held by reference and must outlive the source.
  source.drawFrame = [&ed, noun] {
    foundation::DrawScreenFrame(ed.console, ": Selecting a " + noun);
  };
  return source;
}

std::optional<int> Choose(KbEditor& ed, const foundation::ChooserSource& source) {
  // Stays without a value if the guarded part does not finish, which callers treat like a choice
  // not made.
  std::optional<int> chosen;
  foundation::Guarded(ed.console, foundation::OrdinaryOperation(kSelectStatement),
                      [&] { chosen = foundation::ChooseByNumberOrLetters(ed.console, source); });
  return chosen;
}

}  // namespace

std::optional<int> SelectDisease(KbEditor& ed) {
  const kb::KnowledgeBase& base = ed.Kb();
  // The callbacks take a copy of this count, so letter matches and name order cover the same range
  // throughout one choice.
  const int count = ed.counts.DiseaseCount;
  foundation::ChooserSource source = Source(ed, "disease", 4, count, 102, 114);
  source.exists = [&base](int d) { return !kb::IsRemovedDisease(base, d); };
  source.withLetters = [&ed, &base, count](const std::string& typed) {
    // Read from the file for each typed text and not taken from ed.DiseaseKeys.
    const kb::IndexArray keys = kb::ReadArrayImage(base, kbf::kDiseaseKeys);
    return kb::MatchByLetters(keys, typed, count, ed.Alphabet());
  };
  source.inNameOrder = [&base, count] {
    return InOrder(kb::ReadOrderArray(base, kbf::kDiseaseOrder, count));
  };
  source.name = [&base](int d) { return kb::ReadDiseaseName(base, d); };
  return Choose(ed, source);
}

std::optional<int> SelectAttribute(KbEditor& ed) {
  const kb::KnowledgeBase& base = ed.Kb();
  const int count = ed.counts.AttributeCount;
  // Column 2 against 4 for diseases: "attribute" is two letters longer than "disease", so both
  // prompts end in the same column.
  foundation::ChooserSource source = Source(ed, "attribute", 2, count, 315, 327);
  source.exists = [&base](int a) {
    const std::string wording = kb::ReadWording(base, a);
    // A number has no attribute behind it in two cases: the wording is empty, or it is the removed
    // mark.
    return !wording.empty() && wording != kb::kRemovedMark;
  };
  source.withLetters = [&ed, &base, count](const std::string& typed) {
    // Attributes have two key arrays where diseases have one, and the match needs both.
    const kb::IndexArray first = kb::ReadArrayImage(base, kbf::kFirstWordKeys);
    const kb::IndexArray second = kb::ReadArrayImage(base, kbf::kSecondWordKeys);
    return kb::MatchAttributesByLetters(first, second, typed, count, ed.Alphabet());
  };
  source.inNameOrder = [&base, count] {
    return InOrder(kb::ReadOrderArray(base, kbf::kAttributeOrder, count));
  };
  source.name = [&base](int a) { return kb::ReadWording(base, a); };
  return Choose(ed, source);
}

}  // namespace zel::kb_editor

/*
 * Keeps the classifications and attributes still to be written as text in the shared disease
 * state, and turns them back into structures on demand. NextAttributeNumber and WritePendingItems
 * both read through PendingAttributes, so numbering and writing see the same entries in the same
 * order. That order is all that carries the numbering into the write, since the numbers themselves
 * are not passed on.
 */
#include "kb_editor/attributes/pending_items.h"

#include <cstdio>
#include <sstream>

#include "knowledge_base/attribute_creation.h"
#include "platform/numeric_text.h"

namespace zel::kb_editor {

std::string EncodePending(const PendingAttribute& attribute) {
  char number[8];
  std::snprintf(number, sizeof number, "%05d", attribute.number);
  return std::string(number) + '\t' + attribute.wording + '\t' + attribute.classification + '\t' +
         attribute.costText;
}

std::optional<PendingAttribute> DecodePending(const std::string& text) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  // Exactly four fields and a five-digit number, as EncodePending writes them. getline yields no
  // field after a final tab, so an entry whose cost text is empty has only three and gives
  // nothing.
  if (fields.size() != 4 || fields[0].size() != 5) return std::nullopt;
  for (const char c : fields[0])
    if (c < '0' || c > '9') return std::nullopt;
  return PendingAttribute{std::stoi(fields[0]), fields[1], fields[2], fields[3]};
}

std::vector<PendingAttribute> PendingAttributes(const KbEditor& ed) {
  std::vector<PendingAttribute> pending;
  for (const std::string& text : ed.shared.disease.PendingAttributes)
    if (auto attribute = DecodePending(text)) pending.push_back(*attribute);
  return pending;
}

void AddPending(KbEditor& ed, const PendingAttribute& attribute) {
  ed.shared.disease.PendingAttributes.push_back(EncodePending(attribute));
}

std::vector<std::string> AllClassifications(const KbEditor& ed) {
  std::vector<std::string> all = ed.ClassNames;
  all.insert(all.end(), ed.shared.disease.PendingClasses.begin(),
             ed.shared.disease.PendingClasses.end());
  return all;
}

int NextAttributeNumber(const KbEditor& ed) {
  // With 1100 attributes on file and two pending, the next is 1103. An entry that does not decode
  // is not counted.
  return ed.counts.AttributeCount + static_cast<int>(PendingAttributes(ed).size()) + 1;
}

void WritePendingItems(KbEditor& ed, knowledge_base::Counts& counts) {
  std::vector<knowledge_base::NewAttribute> attributes;
  for (const PendingAttribute& p : PendingAttributes(ed)) {
    attributes.push_back(
        {p.wording, p.classification, static_cast<float>(platform::NumericValue(p.costText))});
  }
  knowledge_base::AddAttributes(ed.Kb(), counts, ed.shared.disease.PendingClasses, attributes,
                                ed.Alphabet());
}

}  // namespace zel::kb_editor

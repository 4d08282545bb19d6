/*
 * Creates a batch of attributes after checking the whole batch. New classifications are written
 * first, then each attribute's class line and records. The arrays are loaded once, grown in memory
 * across the loop and written after it, and the new count comes last.
 */
#include "knowledge_base/attribute_creation.h"

#include <algorithm>
#include <stdexcept>

#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"

namespace zel::knowledge_base {

void AddAttributes(const KnowledgeBase& kb, Counts& counts,
                   const std::vector<std::string>& classifications,
                   const std::vector<NewAttribute>& attributes, std::string_view alphabet) {
  std::vector<std::string> names = ReadClassifications(kb);
  for (const NewAttribute& attribute : attributes) {
    if (std::find(names.begin(), names.end(), attribute.classification) == names.end() &&
        std::find(classifications.begin(), classifications.end(), attribute.classification) ==
            classifications.end())
      throw std::invalid_argument("no classification " + attribute.classification);
  }
  // An order array has 1201 elements and element 0 holds its length, which leaves room for 1200
  // attributes.
  if (counts.AttributeCount + static_cast<int>(attributes.size()) > kMaxAttributes)
    throw std::invalid_argument("more than 1200 attributes");
  if (!classifications.empty()) AddClassifications(kb, classifications);

  AttributeArrays arrays = ReadAttributeArrays(kb, counts.AttributeCount);
  const NameReader wordingOf = [&kb](int a) { return ReadWording(kb, a); };
  int number = counts.AttributeCount;
  for (const NewAttribute& attribute : attributes) {
    ++number;
    AddToClassFile(kb, attribute.classification, {ClassEntry{number, attribute.wording}});
    // The wording is written before the array step, because placing a later attribute of the batch
    // may compare it with this one through `wordingOf`.
    WriteWording(kb, number, attribute.wording);
    WriteCost(kb, number, attribute.cost);
    AddAttributeToArrays(arrays, number, attribute.wording, alphabet, wordingOf);
  }
  WriteAttributeArrays(kb, arrays);

  // The caller's `counts` changes only once WriteCounts has returned, so an exception leaves it at
  // the old value.
  Counts changed = counts;
  changed.AttributeCount = number;
  WriteCounts(kb, changed);
  counts = changed;
}

}  // namespace zel::knowledge_base

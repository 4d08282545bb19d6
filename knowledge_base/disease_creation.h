#pragma once
// The writing of a new disease and of the classifications and attributes created on the way
// ("pending" until the disease or attribute that introduced them is saved). Run them inside
// one Edit (edit.h): the whole save is then one change of the data base, all or nothing.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge_base/disease_lists.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/key_file.h"

namespace zel::knowledge_base {

// An attribute created in the editor and not yet written. Its number is AttributeCount + its
// position among the pending ones; its classification is held by name, since "class." is
// re-sorted when pending classifications are written before it.
struct PendingAttribute {
  int number = 0;
  std::string wording;
  std::string classification;
  float cost = 0;
  bool operator==(const PendingAttribute&) const = default;
};

struct PendingItems {
  std::vector<std::string> classes;  // names as stored
  std::vector<PendingAttribute> attributes;
  bool empty() const { return classes.empty() && attributes.empty(); }
  bool operator==(const PendingItems&) const = default;
};

// Adds the pending classifications to "class." (sorted), then each pending attribute in order
// to its class file (sorted), to "attriran.", "attrcost.", the wording order and both key
// arrays; AttributeCount grows by their number and "key." is written (`counts` updated).
// Nothing is written when nothing is pending.
void WritePendingItems(const KnowledgeBase& kb, Counts& counts, const PendingItems& pending,
                       std::string_view alphabet);

// The references of `entries` for `disease` added to their attributes' lists. An entry whose
// reference is refused by a list limit is left out of the result as well, so that the two
// directions never disagree; its limit message is appended to `refusals`.
std::vector<AttributeEntry> AddDiseaseReferences(DiseaseLists& lists, int disease,
                                                 const std::vector<AttributeEntry>& entries,
                                                 std::vector<std::string>& refusals);

// Everything entered for a new disease.
struct NewDisease {
  std::string name;
  int prevalenceCode = 0;
  std::string icd = kDefaultIcdCode;
  std::string drg = kDefaultDrgText;
  std::vector<AttributeEntry> entries;             // pending attributes by their numbers
  std::array<std::vector<std::string>, 4> chains;  // indexed by Chain
};

// Writes disease DiseaseCount + 1: the references, its records, the disease arrays, its chains,
// "key.", then the pending items. Returns the limit messages of the refused references (those
// entries are not in the list written). `lists` holds the counts before the save; `counts` is
// updated.
std::vector<std::string> SaveNewDisease(const KnowledgeBase& kb, DiseaseLists& lists,
                                        Counts& counts, const NewDisease& disease,
                                        const PendingItems& pending, std::string_view alphabet);

}  // namespace zel::knowledge_base

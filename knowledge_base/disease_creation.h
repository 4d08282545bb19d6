#pragma once
// The writing of a new disease. Run it inside one Edit (edit.h), followed by the writing of the
// attributes created with it (attribute_creation.h): the whole save is then one change of the
// data base, all or nothing.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge_base/disease_lists.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/key_file.h"

namespace zel::knowledge_base {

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
  std::vector<AttributeEntry> entries;  // attributes not written yet by their future numbers
  std::array<std::vector<std::string>, 4> chains;  // indexed by Chain
};

// Writes disease DiseaseCount + 1: the references, its records, the disease arrays, its chains
// and "key.". `newAttributes` attributes beyond AttributeCount are being created with it (the
// caller writes them next). Returns the limit messages of the refused references (those entries
// are not in the list written). `lists` holds the counts before the save; `counts` is updated.
std::vector<std::string> SaveNewDisease(const KnowledgeBase& kb, DiseaseLists& lists,
                                        Counts& counts, const NewDisease& disease,
                                        int newAttributes, std::string_view alphabet);

}  // namespace zel::knowledge_base

#pragma once
// The writing of new classifications and attributes, as the editor collects them while a
// disease or an attribute is created. Run it inside one transaction (edit.h).
#include <string>
#include <string_view>
#include <vector>

#include "knowledge_base/key_file.h"
#include "knowledge_base/location.h"

namespace zel::knowledge_base {

struct NewAttribute {
  std::string wording;         // as stored (no trailing blanks)
  std::string classification;  // its classification by name: "class." is sorted in between
  float cost = 0;
};

// Adds `classifications` to "class." (sorted), then each attribute in turn with the numbers
// counts.AttributeCount + 1, + 2 ...: its class-file line (the file sorted), wording and cost
// records, its place in the wording order and its two keys; then "key." with the count grown
// (`counts` updated). An attribute whose classification is not in "class." afterwards is an
// error (std::invalid_argument) and nothing is written.
void AddAttributes(const KnowledgeBase& kb, Counts& counts,
                   const std::vector<std::string>& classifications,
                   const std::vector<NewAttribute>& attributes, std::string_view alphabet);

}  // namespace zel::knowledge_base

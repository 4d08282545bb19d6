#pragma once
// Choosing an attribute for the patient the way the workstation's attribute entry offers it:
// by its number, by up to three letters of its wording, from the whole list in wording order,
// or from the list of one classification.
#include <optional>
#include <string>
#include <vector>

#include "foundation/console.h"

namespace zel::chart {

// What the choice shows, read once when the attributes screen opens.
struct AttributeCatalogue {
  std::vector<std::string> wordings;  // index 0 = attribute 1; "" where there is none
  std::vector<std::string> classifications;
  std::string alphabet;  // the name-key alphabet: ten digits, then the letters
  const std::string& Wording(int number) const;
};

// Reads the wordings, the classifications and the alphabet; raises what the files raise.
AttributeCatalogue ReadCatalogue(const foundation::Console& console, int attributeCount);

// Number, letters or the whole list; nothing on Esc.
std::optional<int> ChooseByNumberOrLetters(foundation::Console& console,
                                           const AttributeCatalogue& catalogue);

// A classification from the menu, then an attribute of its list; nothing on Esc.
std::optional<int> ChooseFromClassification(foundation::Console& console,
                                            const AttributeCatalogue& catalogue);

}  // namespace zel::chart

/*
 * Copies a typed line in one pass that skips leading and repeated blanks, then trims the end: "  a
 * b " becomes "a b".
 */
#include "knowledge_base/association_lines.h"

namespace zel::knowledge_base {

std::string AssociationLineAsStored(std::string_view typed) {
  std::string line;
  line.reserve(typed.size());
  for (const char c : typed) {
    if (c == ' ' && (line.empty() || line.back() == ' ')) continue;
    line.push_back(c);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace zel::knowledge_base

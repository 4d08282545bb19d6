#pragma once
// Test notation for lines of a comment: '#' stands for the paragraph mark.
#include <string>
#include <vector>

#include "document_editor/line_model.h"

namespace zel::document_editor::testing {

inline std::string M(std::string line) {
  for (char& c : line)
    if (c == '#') c = kParagraphMark;
  return line;
}
inline std::vector<std::string> Ms(std::vector<std::string> lines) {
  for (auto& line : lines) line = M(line);
  return lines;
}

}  // namespace zel::document_editor::testing

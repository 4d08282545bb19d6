#include "kb_editor/attribute_entry/typed_names.h"

#include <algorithm>

#include "knowledge_base/value_checks.h"

namespace zel::kb_editor {

namespace {
bool Ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

std::string WithoutTrailingBlanks(std::string_view typed) {
  std::string text(typed);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool NameAcceptable(std::string_view name) {
  return Ascii(name) && knowledge_base::NameProblem(name).empty();
}

bool ClassificationAcceptable(std::string_view name) {
  return Ascii(name) && knowledge_base::ClassificationNameProblem(name).empty();
}

}  // namespace zel::kb_editor

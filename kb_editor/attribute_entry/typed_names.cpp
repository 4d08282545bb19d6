/*
 * Trims typed text and leaves the judgement of a name to TypedNameProblem, whose empty answer
 * means acceptable.
 */
#include "kb_editor/attribute_entry/typed_names.h"

#include "knowledge_base/value_checks.h"

namespace zel::kb_editor {

std::string WithoutTrailingBlanks(std::string_view typed) {
  std::string text(typed);
  // Blanks only: npos + 1 wraps to 0, erasing everything.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool NameAcceptable(std::string_view name) {
  return knowledge_base::TypedNameProblem(name).empty();
}

}  // namespace zel::kb_editor

#pragma once
// The message texts of "string1." and "string2." by name.
#include <string>

#include "foundation/console.h"
#include "knowledge_base/message_files.h"

namespace zel::kb_editor {

inline const std::string& Msg(const foundation::Console& console,
                              knowledge_base::FirstSetText text) {
  return console.messages.set1[static_cast<size_t>(text)];
}
inline const std::string& Msg(const foundation::Console& console,
                              knowledge_base::SecondSetText text) {
  return console.messages.set2[static_cast<size_t>(text)];
}

}  // namespace zel::kb_editor

#pragma once
// Names and wordings as typed: trailing blanks dropped before they are looked up or stored, and
// refused when they hold what the files cannot keep.
#include <string>
#include <string_view>

namespace zel::kb_editor {

std::string WithoutTrailingBlanks(std::string_view typed);
// True when a disease name (or an ICD-9-CM code) may be stored as typed.
bool NameAcceptable(std::string_view name);

}  // namespace zel::kb_editor

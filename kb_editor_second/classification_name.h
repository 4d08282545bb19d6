#pragma once
// The entry of a classification's name (a rename, or a new classification of item G).
#include <optional>
#include <string>
#include <vector>

#include "kb_editor_second/kbaux.h"

namespace zel::kb_editor_second {

// Asks for the name until one may be taken besides `others`, and returns it as stored (the
// naming rule applied); nothing after Esc.
std::optional<std::string> EnterClassificationName(Kbaux& aux, int helpRecord,
                                                   const std::vector<std::string>& others);

}  // namespace zel::kb_editor_second

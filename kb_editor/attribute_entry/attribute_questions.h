#pragma once
// The two questions asked for every attribute placed in a disease's list.
#include <optional>

#include "foundation/console.h"

namespace zel::kb_editor {

// "essential for diagnosis (y/n) ?": true for Y, false for N or an empty Enter; nothing
// after Esc. Other keys beep and ask again.
std::optional<bool> AskEssential(foundation::Console& console);

// The sensitivity 1-10 (an empty Enter or a value below 1 gives 1); nothing after Esc.
std::optional<int> AskSensitivity(foundation::Console& console);

}  // namespace zel::kb_editor

// I and J: renaming and deleting a classification.
#include "foundation/errors.h"
#include "foundation/screen.h"
#include "kb_editor_second/change.h"
#include "kb_editor_second/class_choice.h"
#include "kb_editor_second/classification_name.h"
#include "kb_editor_second/items.h"
#include "knowledge_base/classification_changes.h"

namespace zel::kb_editor_second {
namespace kb = knowledge_base;
namespace {
constexpr int kRenameStatement = 650, kDeleteStatement = 651;
}

// Esc at the new name goes back to the class list, Esc at the number leaves. One successful rename
// ends the function.
void RenameAClassification(Kbaux& aux) {
  foundation::Console& console = aux.console;
  const std::string title = ": " + aux.Msg1(kb::kMsgChanging) + "a " + aux.ClassWord() + "'s name";
  for (;;) {
    console.screen.ScreenTitle = title;
    console.screen.ScreenSubtitle.clear();
    ShowClassList(aux);
    const auto number = AskClassNumber(aux, 251);
    if (!number) return;
    const auto index = static_cast<size_t>(*number - 1);
    DrawFrame(aux, title);
    foundation::WriteScreenText(console, "The current " + aux.ClassWord() + " is:", 10, 4);
    foundation::SetBrightColors(console);
    foundation::WriteScreenText(console, aux.ClassNames()[index], 11, 4);
    foundation::SetNormalColors(console);
    // The classification's own name is taken out of the copy, so that it does not count as a clash
    // with itself. The full list stays untouched for the change below.
    std::vector<std::string> others = aux.ClassNames();
    others.erase(others.begin() + static_cast<long>(index));
    const auto name = EnterClassificationName(aux, 254, others);
    if (!name) continue;
    // RenameClassification returns the new list, which replaces the one in memory only after the
    // commit. If the user repeats a failed change, it therefore starts from the same names and the
    // same index.
    RunChange(
        aux, kRenameStatement,
        [&] { return kb::RenameClassification(aux.Kb(), aux.ClassNames(), index, *name); },
        [&](std::vector<std::string> names) { aux.ClassNames() = std::move(names); });
    return;
  }
}

void DeleteAClassification(Kbaux& aux) {
  foundation::Console& console = aux.console;
  const std::string title = ": Deleting a " + aux.ClassWord();
  for (;;) {
    console.screen.ScreenTitle = title;
    console.screen.ScreenSubtitle.clear();
    ShowClassList(aux);
    const auto number = AskClassNumber(aux, 347);
    if (!number) return;
    const auto index = static_cast<size_t>(*number - 1);
    // The class file is read at this moment, so the decision rests on what is stored. Only a
    // classification without lines gets past; the others bring the message and the class list
    // again.
    if (!ReadClassLines(aux, aux.ClassNames()[index]).empty()) {
      console.machine.Beep();
      foundation::ShowMessageBox(console, "This classification still has attributes in it,");
      continue;
    }
    // As with the rename, the shortened list is taken over only once the deletion is committed.
    // Until then the index fits the names in memory.
    RunChange(
        aux, kDeleteStatement,
        [&] { return kb::DeleteClassification(aux.Kb(), aux.ClassNames(), index); },
        [&](std::vector<std::string> names) { aux.ClassNames() = std::move(names); });
    return;
  }
}

}  // namespace zel::kb_editor_second

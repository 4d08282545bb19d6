#pragma once
// Where a function of the editor hands control when it ends. A function never calls the main
// menu: it returns, and the run loop shows the menu again.
namespace zel::kb_editor {

enum class Next {
  kMainMenu,  // back to the main menu, nothing changed
  kChanged,   // a change was completed: the tables are read again, then the main menu
  kQuit,      // the program ends (P, or another program was started)
};

}  // namespace zel::kb_editor

#pragma once
// Where a screen hands control when it ends: the run loop shows that next, so moving between
// screens never nests calls.
namespace zel::workstation {

enum class Next {
  kMainMenu,  // the main menu (history cleared)
  kResults,   // the result list of ResultMode with the grid
  kQuit,      // the program ends
};

}  // namespace zel::workstation

#pragma once
// Where a screen hands control when it ends. A screen never calls the next one: it names it,
// with what that screen needs to know, and returns; the run loop shows it. However long a
// session goes on, moving between screens keeps the call stack as deep as one screen.
#include <cstdint>

#include "workstation/navigation/screen_ids.h"

namespace zel::workstation {

struct Next {
  enum class Step : uint8_t {
    kMainMenu,         // the main menu (history cleared)
    kResults,          // the result list of the current analysis with the grid
    kQuit,             // the program ends
    kEnterAttributes,  // main-menu A
    kEditAttributes,   // main-menu B
    kAnalysis,         // screen: the result screen of the analysis to run or show again
    kDeleteDiagnoses,  // grid cell 12 on General and Weighted results
    kResearch,         // screen: a research screen about ws.CurrentDisease (and SecondDisease)
    kDifferential,     // the choice of diagnoses, then the unique attributes of every pair
    kCodeList,         // screen kDrg or kIcd: the current list with its codes
    kCodeLookUp,       // screen kDrg or kIcd: the disease chooser with single lines
    kPrint,            // the report of the screen left (the history's last title)
    kDocumentPrint,    // main-menu X
  };

  Step step = Step::kMainMenu;
  ScreenId screen = ScreenId::kNone;
  bool fromMainMenu = false;  // kAnalysis: chosen in the main menu, not in the grid

  static constexpr Next To(Step step, ScreenId screen = ScreenId::kNone) {
    return Next{step, screen, false};
  }
  static constexpr Next Analysis(ScreenId screen, bool fromMainMenu) {
    return Next{Step::kAnalysis, screen, fromMainMenu};
  }

  static const Next kMainMenu;
  static const Next kResults;
  static const Next kQuit;

  friend constexpr bool operator==(const Next&, const Next&) = default;
};

inline constexpr Next Next::kMainMenu{Next::Step::kMainMenu};
inline constexpr Next Next::kResults{Next::Step::kResults};
inline constexpr Next Next::kQuit{Next::Step::kQuit};

}  // namespace zel::workstation

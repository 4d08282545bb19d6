#pragma once
// Follows a screen's answer as the run loop does, until the trip comes to rest at the main
// menu, a result list or the end: what a test of one screen and the screens it leads to
// compares.
#include "workstation/navigation/show_screen.h"

namespace zel::workstation::testing {

inline Next FollowScreens(Workstation& ws, Next next) {
  while (next.step != Next::Step::kMainMenu && next.step != Next::Step::kResults &&
         next.step != Next::Step::kQuit) {
    next = ShowScreen(ws, next);
  }
  return next;
}

}  // namespace zel::workstation::testing

/*
 * Maps each screen to the number of its title line through one switch that keeps no state; the
 * main menu and kNone share 0, a number no other screen gets.
 */
#include "workstation/screen/screen_ids.h"

namespace zel::workstation {

int TitleLine(ScreenId screen) {
  switch (screen) {
    case ScreenId::kGeneral:
      return 27;
    case ScreenId::kPaired:
      return 28;
    case ScreenId::kReference:
      return 29;
    case ScreenId::kComments:
      return 30;
    case ScreenId::kUnsupporting:
      return 31;
    case ScreenId::kOtherSupporting:
      return 32;
    case ScreenId::kSupporting:
      return 33;
    case ScreenId::kBayesian:
      return 35;
    case ScreenId::kDifferential:
      return 36;
    case ScreenId::kPredisposing:
      return 37;
    case ScreenId::kSimilar:
      return 38;
    case ScreenId::kComplications:
      return 39;
    case ScreenId::kDrg:
      return 40;
    case ScreenId::kIcd:
      return 41;
    case ScreenId::kPrint:
      return 42;
    case ScreenId::kWeighted:
      return 43;
    case ScreenId::kDocument:
      return 49;
    case ScreenId::kMainMenu:
    case ScreenId::kNone:
      return 0;
  }
  // Reached only by a value that matches none of the cases; as there is no default label, a
  // compiler can warn when a new screen is left out.
  return 0;
}

}  // namespace zel::workstation

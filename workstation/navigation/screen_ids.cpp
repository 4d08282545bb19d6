/*
 * Maps a screen to the number of the message line holding its title; callers pass that number to
 * `ws.Text`, as the main menu does for research screens.
 */
#include "workstation/navigation/screen_ids.h"

#include "workstation/display/message_lines.h"

namespace zel::workstation {

int TitleLine(ScreenId screen) {
  // Without a default label, a compiler can warn when a new screen has no case here. The return
  // after the switch only serves values that are not enumerators, and gives the same 0 as the
  // screens without a title line.
  switch (screen) {
    case ScreenId::kGeneral:
      return line::kGeneralTitle;
    case ScreenId::kPaired:
      return line::kPairedTitle;
    case ScreenId::kReference:
      return line::kReferenceTitle;
    case ScreenId::kComments:
      return line::kCommentsTitle;
    case ScreenId::kUnsupporting:
      return line::kUnsupportingTitle;
    case ScreenId::kOtherSupporting:
      return line::kOtherSupportingTitle;
    case ScreenId::kSupporting:
      return line::kSupportingTitle;
    case ScreenId::kBayesian:
      return line::kBayesianTitle;
    case ScreenId::kDifferential:
      return line::kDifferentialTitle;
    case ScreenId::kPredisposing:
      return line::kPredisposingTitle;
    case ScreenId::kSimilar:
      return line::kSimilarTitle;
    case ScreenId::kComplications:
      return line::kComplicationsTitle;
    case ScreenId::kDrg:
      return line::kDrgTitle;
    case ScreenId::kIcd:
      return line::kIcdTitle;
    case ScreenId::kPrint:
      return line::kPrintTitle;
    case ScreenId::kWeighted:
      return line::kWeightedTitle;
    case ScreenId::kDocument:
      return line::kDocumentTitle;
    case ScreenId::kMainMenu:
    case ScreenId::kNone:
      return 0;
  }
  return 0;
}

}  // namespace zel::workstation

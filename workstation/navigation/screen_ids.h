#pragma once
// The screens of the workstation that the history can return to, with the message line
// that titles each.
namespace zel::workstation {

enum class ScreenId {
  kNone,
  kMainMenu,
  kGeneral,
  kPaired,
  kWeighted,
  kBayesian,
  kReference,
  kComments,
  kUnsupporting,
  kOtherSupporting,
  kSupporting,
  kDifferential,
  kPredisposing,
  kSimilar,
  kComplications,
  kDrg,
  kIcd,
  kPrint,
  kDocument,
};

// Message line of the screen's title; 0 for the main menu and kNone.
int TitleLine(ScreenId screen);

}  // namespace zel::workstation

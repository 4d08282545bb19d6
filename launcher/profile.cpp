#include "launcher/profile.h"

namespace zel::launcher {

const foundation::ProgramProfile& Profile() {
  static const foundation::ProgramProfile profile = [] {
    foundation::ProgramProfile p{};
    p.id = foundation::ProgramId::kLauncher;
    // A failure ends the launcher with its fatal line; it has no messages of its own.
    p.failureStyle = foundation::FailureStyle::kFatalLine;
    p.startsFromWorkingDirectory = true;
    p.failureTexts = {"", "", "", "", "", "", "", "", " is invalid", ", please"};
    return p;
  }();
  return profile;
}

}  // namespace zel::launcher

#include "workstation/profile.h"

namespace zel::workstation {

const foundation::ProgramProfile& Profile() {
  static const foundation::ProgramProfile profile = [] {
    foundation::ProgramProfile p{};
    p.id = foundation::ProgramId::kInfer;
    p.name = "infer";
    p.titlePrefix = "ZEL/D";
    p.helpLetter = 'd';
    p.driveMenuHelpRecord = 100;
    p.failureTexts = {
        "Disk not ready; please correct and", "Disk write-protected; please correct and",
        "File not found; insert correct diskette and",
        "Not a ZEL diskette; please insert correct diskette, and", "Please turn on printer, and",
        "Printer not ready (press select button?); please correct and",
        // The name is followed by "; please correct and" without the comma the other
        // programs put before their suffix: ",;" would read as a typing error.
        " not found; please correct and", " not found; please correct and", " is invalid",
        ", please"};
    return p;
  }();
  return profile;
}

}  // namespace zel::workstation

/*
 * Supplies the one constant record that tells the shared foundation code how kbaux differs: its
 * identity, title, texts and key behaviour. The record is built at the first call, and later calls
 * hand out the same one.
 */
#include "kb_editor_second/profile.h"

namespace zel::kb_editor_second {

const foundation::ProgramProfile& Profile() {
  static const foundation::ProgramProfile profile = [] {
    foundation::ProgramProfile p{};
    p.id = foundation::ProgramId::kKbaux;
    p.name = "kbaux";
    p.titlePrefix = "ZEL/M";
    p.colorMenuHelpRecord = 312;
    // Filled by position, so the equal seventh and eighth texts both have to stay.
    p.failureTexts = {"Disk not ready; please correct, and",
                      "Disk write-protected; please correct, and",
                      "File not found; insert correct diskette and",
                      "Not a ZEL diskette; please insert correct diskette, and",
                      "Please turn on printer, and",
                      "Printer not ready; please correct, and",
                      " not found, please correct, and",
                      " not found, please correct, and",
                      " is invalid",
                      ", please "};
    p.namesInvalidDocument = true;
    p.ctrlDOpensDirectory = true;
    p.ctrlDInertInColorMenu = true;
    p.enteredFrom = "kbmgr";
    return p;
  }();
  return profile;
}

}  // namespace zel::kb_editor_second

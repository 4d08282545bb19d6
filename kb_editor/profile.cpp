/*
 * Supplies the profile the console is constructed with: names, failure texts and a few switches of
 * behavior.
 */
#include "kb_editor/profile.h"

namespace zel::kb_editor {

const foundation::ProgramProfile& Profile() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const foundation::ProgramProfile profile = [] {
    foundation::ProgramProfile p{};
    p.id = foundation::ProgramId::kKbmgr;
    p.name = "kbmgr";
    p.titlePrefix = "ZEL/M";
    // The order counts: two neighboring entries have the same wording, and leaving one out would
    // shift those after it.
    p.failureTexts = {"Disk not ready; please correct and",
                      "Disk write-protected; please correct and",
                      "File not found; insert correct diskette, and",
                      "Not a ZEL diskette; insert correct diskette, and",
                      "Please turn on printer, and ",
                      "Printer not ready; please correct and",
                      " not found, please correct and",
                      " not found, please correct and",
                      " is invalid",
                      ", please "};
    p.namesInvalidDocument = true;
    p.diskFull = foundation::ProgramProfile::DiskFull::kPrintOrAbort;
    p.ctrlDOpensDirectory = true;
    return p;
  }();
  return profile;
}

}  // namespace zel::kb_editor

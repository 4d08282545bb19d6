#include "document_editor/profile.h"

namespace zel::document_editor {

const foundation::ProgramProfile& Profile() {
  static const foundation::ProgramProfile profile = [] {
    foundation::ProgramProfile p{};
    p.id = foundation::ProgramId::kEditr;
    p.name = "editr";  // its screens keep the title prefix of the program that called it
    p.failureStyle = foundation::FailureStyle::kGeneralOnly;
    p.failureTexts = {"", "", "", "", "", "", "", "", " is invalid", ", please"};
    p.enteredFrom = "kbmgr or comms";
    return p;
  }();
  return profile;
}

}  // namespace zel::document_editor

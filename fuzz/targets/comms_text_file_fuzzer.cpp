// A text file retrieved by file management (a capture, a saved text, any file the user names),
// portion by portion, and each portion's lines cut for the document editor and joined back as
// an unedited text returns: at most 990 lines a portion, every piece within the editor's
// window, and the join gives the lines back unchanged.
#include <cstdlib>

#include "foundation/document_mode.h"
#include "foundation/shared_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/system_error.h"
#include "telecom/file_management/editor_lines.h"

namespace telecom = zel::telecom;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = zel::fuzz::EmptyDirectory("text");
  static const zel::platform::Drives drives(dir);
  zel::fuzz::PutFile(dir / "CAPTURE.TXT", zel::fuzz::Bytes(data, size));
  zel::foundation::DocumentState document;
  document.DocumentFileName = "C:CAPTURE.TXT";
  for (int portion = 0; portion <= static_cast<int>(size) + 1; ++portion) {
    const int64_t before = document.ReadPosition;
    try {
      zel::foundation::RetrieveDocumentPortion(drives, document);
    } catch (const zel::platform::SystemError&) {
      return 0;
    }
    if (document.DocumentLines.size() > 990) std::abort();
    const auto pieces = telecom::CutForEditor(document.DocumentLines);
    if (pieces) {
      for (const std::string& piece : *pieces)
        if (piece.size() > telecom::kEditorWindowWidth) std::abort();
      // 35 characters 255 in a row are the one text the pieces cannot carry (the last becomes
      // a blank); every other comes back byte for byte.
      bool representable = true;
      for (const std::string& line : document.DocumentLines)
        if (line.find(std::string(35, telecom::kParagraphMark)) != std::string::npos)
          representable = false;
      if (representable && telecom::JoinFromEditor(*pieces) != document.DocumentLines) std::abort();
    }
    if (!document.MoreAvailable) return 0;
    if (document.ReadPosition <= before) std::abort();  // a portion that reads nothing
  }
  std::abort();  // more portions than bytes
}

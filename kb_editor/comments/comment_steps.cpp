#include "kb_editor/comments/comment_steps.h"

#include <filesystem>
#include <system_error>

#include "foundation/comment_document.h"
#include "foundation/directory_display.h"
#include "foundation/errors.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"
#include "knowledge_base/location.h"
#include "platform/dos_call.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;
namespace kbf = zel::knowledge_base::files;

namespace {
constexpr int kHandOverStatement = 600;
constexpr double kJournalFrame = 512;  // the journal's headers, lengths and checksum

double FileBytes(const KbEditor& ed, const kb::FileKind& kind) {
  std::error_code ec;
  const auto size =
      std::filesystem::file_size(ed.console.machine.drives().Resolve(ed.Kb().FileName(kind)), ec);
  return ec ? 0.0 : static_cast<double>(size);
}

// What the journal of the store holds besides the new records: the before-image of every
// record overwritten and of every file rewritten whole.
double JournalRoom(const KbEditor& ed, const CommentsToEdit& comments) {
  double room = kJournalFrame + kbf::kComment.recordLength * comments.storedLines +
                kbf::kChainStarts.recordLength + FileBytes(ed, kbf::kKey);
  if (comments.editMode == kCreatingComments) {
    // The save of a new disease rewrites the disease arrays with the comments.
    for (const kb::FileKind* kind : {&kbf::kDiseaseOrder, &kbf::kDiseaseKeys, &kbf::kPrevalence})
      room += FileBytes(ed, *kind);
  }
  return room;
}

// MsgDocumentQuestion and the taking of the document; false after Esc.
bool OfferDocument(KbEditor& ed, CommentsToEdit& comments) {
  foundation::Console& console = ed.console;
  if (!console.DocumentMode()) return true;
  switch (foundation::AskDocumentQuestion(console)) {
    case foundation::DocumentAnswer::kEscape:
      return false;
    case foundation::DocumentAnswer::kNo:
      return true;
    case foundation::DocumentAnswer::kYes:
      break;
  }
  foundation::EditingState taken;
  taken.WindowWidth = kCommentWidth;
  taken.CommentLines = comments.lines;
  taken.OpenLine = comments.openLine;
  const int associationLines =
      comments.predisposingCount + comments.similarCount + comments.complicationCount;
  if (foundation::TakeDocumentIntoComments(taken, ed.shared.document.DocumentLines,
                                           associationLines, console.failure.FreeBytes)) {
    foundation::ShowMessageBox(console, "Comments space limitation reached, please");
  }
  comments.lines = std::move(taken.CommentLines);
  comments.openLine = std::move(taken.OpenLine);
  return true;
}

// The free space the editor may fill with comments, into the failure state that travels with
// the record; unknown space leaves the figure measured last.
void MeasureCommentSpace(KbEditor& ed, const CommentsToEdit& comments) {
  foundation::Console& console = ed.console;
  platform::DosRegisters registers;
  registers.ah = 0x36;
  registers.dl = static_cast<uint16_t>(console.config.DataBaseDriveNumber);
  int result = 255;
  platform::CallDosInterrupt(console.machine.drives(), console.dosSearch, result, 0x21, registers);
  if (result != 255 || (registers.ah == 0xFF && registers.al == 0xFF)) return;
  const double free = foundation::FreeBytesFromRegisters(registers) - JournalRoom(ed, comments);
  console.failure.FreeBytes = free < 0 ? 0 : free;
}

}  // namespace

bool HandCommentsToEditor(KbEditor& ed, const CommentsToEdit& start) {
  foundation::Console& console = ed.console;
  CommentsToEdit comments = start;
  MeasureCommentSpace(ed, comments);
  if (!OfferDocument(ed, comments)) return false;
  PrepareCommentEditing(console, ed.shared, comments);
  try {
    foundation::ContinueIn(
        console, ed.shared, foundation::ProgramId::kEditr,
        ed.lock ? std::optional<int>(ed.lock->DescriptorToPassOn()) : std::nullopt);
  } catch (const platform::SystemError& failure) {
    ed.shared.handover.ReturnFromEditor = false;
    ed.shared.handover.EditMode.clear();
    try {
      foundation::HandleFailure(console, foundation::OrdinaryOperation(kHandOverStatement),
                                failure.number(), failure.what());
    } catch (const foundation::ReturnToMainMenu&) {
    }
    return false;
  }
  return true;
}

void ShowDirectoryBesideComments(KbEditor& ed) {
  ed.shared.key = {};  // the Ctrl-D request has been answered
  foundation::DiskDirectoryDisplay(ed.console);
}

}  // namespace zel::kb_editor

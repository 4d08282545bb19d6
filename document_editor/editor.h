#pragma once
// The document editor's run: the state handed over by the caller, the line model over its
// editing items, the window as it was last drawn, the block and the last search. One loop
// reads keys until an exit continues in the caller.
#include <array>
#include <optional>
#include <string>

#include "document_editor/line_model.h"
#include "foundation/console.h"
#include "foundation/document_mode.h"
#include "foundation/shared_state.h"
#include "platform/program_start.h"

namespace zel::document_editor {

inline constexpr int kFirstWindowRow = 5;
inline constexpr int kStatusRow = 25;
inline constexpr int kEditorHelpRecord = 53;
inline constexpr char kSpaceMessage[] = "Comments space limitation reached, please";

// Statement numbers of the editor's operations, shown in its failure message.
namespace statement {
constexpr int kKey = 100, kLeave = 300;
}

class Editor {
 public:
  // Takes the state a caller handed over (the caller is known: see EditrCaller).
  Editor(platform::Machine& machine, foundation::SharedState handed, foundation::ProgramId caller);

  foundation::Console console;
  foundation::SharedState state;
  foundation::DocumentMode document;
  foundation::ProgramId caller;
  // The caller's data-base lock, inherited with the record: handed back with it, so that the
  // caller takes it over again instead of finding its own data base locked.
  std::optional<int> writerLock;
  EditorText text;

  int markLine = 0;  // the committed line where the block starts; 0 while none is marked
  std::string lastSearch;
  // The window rows as last written (text and whether in reverse), so that a redraw writes
  // only the rows that changed.
  std::array<std::string, kWindowRows> shownRows{};
  bool rowsShown = false;
  long rowsWritten = 0;  // rows written into the video memory so far
};

// The caller named by the record handed over. Without a record, or with one that names no
// caller of its data base (a stale one), the editor refuses to start (FatalStartup) and no
// program is started.
foundation::ProgramId RequireCaller(const std::optional<platform::Handover>& handover);

// The key loop. Ends only by continuing in the caller (the headless starter throws
// platform::ProgramStarted); the editing items are written back into `state` first.
void RunEditor(Editor& editor);

// The pieces of the loop, for the tests and the benchmark.
void DrawStatusLine(Editor& editor);
void DrawWindow(Editor& editor);
void PlaceEditorCursor(Editor& editor);
bool SpaceLimitReached(const Editor& editor);
// Lines 1 to n of the block, or nothing (first > last) when no line is marked.
LineRange BlockOf(const Editor& editor);

}  // namespace zel::document_editor

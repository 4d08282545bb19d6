#pragma once
// Document mode: a text file read in portions and shown in a panel beside the work, scrolled
// with Ctrl-cursor keys, continued with F9, closed with Ctrl-D. Its state is part of the
// shared state, so it survives the passing of control between the editor programs.
#include <cstddef>
#include <string>
#include <vector>

#include "foundation/console.h"
#include "foundation/shared_state.h"

namespace zel::foundation {

constexpr int kDocumentShown = 20;  // DocumentMode while a document is shown
constexpr int kDocumentPiece = 75;  // a longer line is cut into pieces of this length

// How much of a document one portion may hold: at most 990 pieces, and a bound on the
// characters so that a huge file never exhausts memory.
struct DocumentBudget {
  size_t maxLines = 990;
  size_t maxCharacters = 1 << 20;
};

// Reads the next portion from DocumentFileName at ReadPosition into DocumentLines (the lines
// held before are dropped), sets MoreAvailable and the new ReadPosition. A portion that ends
// inside a cut line leaves the rest of that line for the next portion. Failures raise
// SystemError (53 for a missing file).
void RetrieveDocumentPortion(const platform::Drives& drives, DocumentState& document,
                             const DocumentBudget& budget = {});

// The rows a document line takes in a panel of `width` columns: each row ends after the last
// break character (blank , - / . or CR) that fits, or is cut at `width` when none does.
std::vector<std::string> WrapDocumentLine(const std::string& line, int width);

// The panel: its heading on row 4, the lines from FirstShownLine on rows 5-21.
void DrawDocumentPanel(Console& console, DocumentState& document);

// Offers an extended key (scan code) while a document is shown; true when it was a document
// key, which has then been carried out and the panel redrawn with the cursor put back.
bool HandleDocumentKey(Console& console, DocumentState& document, int scanCode,
                       const DocumentBudget& budget = {});

// Opens `pcName` (a name with its drive) as the document: the first portion, FirstShownLine 1,
// DocumentMode 20; the full-width layout when comms opens it. The state is left unchanged when
// the file cannot be read (the failure is raised to the caller).
void OpenDocument(Console& console, DocumentState& document, const std::string& pcName,
                  const DocumentBudget& budget = {});
// Leaves document mode and redraws the frame without the panel.
void CloseDocument(Console& console, DocumentState& document);

// Columns that kbaux writes at 25 move left by this much while a document is shown.
inline int DocumentColumnShift(const DocumentState& document) {
  return document.DocumentMode;
}

// The Console's seam to document mode, over the program's DocumentState.
class DocumentMode : public DocumentHooks {
 public:
  explicit DocumentMode(DocumentState& document, DocumentBudget budget = {})
      : document_(document), budget_(budget) {}
  bool DocumentOpen() const override { return document_.DocumentMode == kDocumentShown; }
  void DrawPanel(Console& console) override { DrawDocumentPanel(console, document_); }
  bool HandleKey(Console& console, int scanCode) override {
    return HandleDocumentKey(console, document_, scanCode, budget_);
  }
  void Open(Console& console, const std::string& pcName) override {
    OpenDocument(console, document_, pcName, budget_);
  }
  void Close(Console& console) override { CloseDocument(console, document_); }

 private:
  DocumentState& document_;
  DocumentBudget budget_;
};

}  // namespace zel::foundation

#pragma once
// Creating an attribute: its classification (perhaps a new one), its wording (refused when it
// exists, and compared with the similar ones), its cost. The result is a pending attribute, or
// an existing one the user took instead, or nothing after Esc.
#include <functional>
#include <optional>
#include <string>

#include "kb_editor/kb_editor.h"

namespace zel::kb_editor {

struct CreateAttributeOptions {
  // A classification chosen already (a pending one in the classification list): the question
  // for a new classification and the choice of one are skipped.
  std::optional<std::string> classification;
  // During a substitution: the wording being replaced, shown above the new one.
  std::string currentWording;
  // Asked after the cost inside a disease's list (the essential question); false for Esc
  // there, which asks for the cost again.
  std::function<bool()> afterCost;
  // Draws the caller's screen again (after a list of similar attributes or the directory).
  std::function<void()> redraw;
};

struct AttributeChoice {
  enum class Kind { kEscaped, kCreated, kExisting };
  Kind kind = Kind::kEscaped;
  int attribute = 0;  // the future number of the pending attribute, or the existing one
};

// Runs the steps; a created attribute (and its new classification) is added to the pending
// items of the shared state. The limit of 1200 attributes shows its message and gives kEscaped.
AttributeChoice CreateAttribute(KbEditor& ed, const CreateAttributeOptions& options);

// The classifications, existing then pending, in three columns from row 5, column 4.
void ShowClassificationList(KbEditor& ed);

}  // namespace zel::kb_editor

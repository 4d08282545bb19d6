#include "kb_editor/attributes/attributes.h"

#include <algorithm>
#include <cctype>

#include "foundation/errors.h"
#include "foundation/screen.h"
#include "kb_editor/attributes/create_attribute.h"
#include "kb_editor/attributes/pending_items.h"
#include "kb_editor/delete_disease/delete_disease.h"
#include "kb_editor/one_edit.h"
#include "knowledge_base/attribute_deletion.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"

namespace zel::kb_editor {

namespace kb = knowledge_base;

namespace {

constexpr int kCreateStatement = 510, kWordingStatement = 511, kDeleteStatement = 512;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The classification whose class file kbaux named: the file name with or without its drive,
// or the classification itself (compared as a PC compares file names, ignoring case).
std::optional<std::string> ClassOfFile(const KbEditor& ed, const std::string& fileName) {
  const std::string wanted = Upper(fileName);
  for (const std::string& name : ed.ClassNames) {
    const std::string file = Upper(ed.Kb().ClassFileName(name));
    const std::string plain = file.substr(file.find(':') + 1);
    if (wanted == file || wanted == plain || wanted == Upper(name)) return name;
  }
  return std::nullopt;
}

// Step 8's first half: the handed line of the handed class file, when it is a's line.
void RemoveHandedLine(KbEditor& ed, int a, int attributeCount) {
  const auto& handover = ed.shared.handover;
  const std::optional<std::string> classification = ClassOfFile(ed, handover.HandedClassFile);
  if (!classification) return;
  std::vector<kb::ClassEntry> entries = kb::ReadClassFile(ed.Kb(), *classification, attributeCount);
  const auto line = static_cast<long>(handover.HandedClassLine + 0.1);
  if (line < 1 || line > static_cast<long>(entries.size())) return;
  const auto at = entries.begin() + (line - 1);
  if (at->attribute != a) return;  // not a's line: the search below finds it
  entries.erase(at);
  kb::WriteClassFile(ed.Kb(), *classification, entries);
}

}  // namespace

Next CreateAttributeItem(KbEditor& ed) {
  foundation::Console& console = ed.console;
  const auto draw = [&ed] {
    foundation::DrawScreenFrame(ed.console, ": " + ed.Msg1(kb::kMsgCreating) + "a new attribute");
    ShowClassificationList(ed);
  };
  draw();
  CreateAttributeOptions options;
  options.redraw = draw;
  const AttributeChoice choice = CreateAttribute(ed, options);
  if (choice.kind != AttributeChoice::Kind::kCreated) return Next::kMainMenu;
  foundation::DisplayPleaseWait(console, 13, 5);
  RunEdit(ed, kCreateStatement, [&](kb::Counts& counts) { WritePendingItems(ed, counts); });
  return Next::kChanged;
}

Next DeleteHandedAttribute(KbEditor& ed) {
  // kbaux hands the attribute over in its own item, or as the current disease number.
  const int a = ed.shared.handover.HandedAttribute != 0 ? ed.shared.handover.HandedAttribute
                                                        : ed.shared.disease.CurrentDisease;
  if (a < 1 || a > ed.counts.AttributeCount) {
    ed.console.machine.Beep();  // nothing sound was handed over
    return Next::kMainMenu;
  }
  std::string wording;
  if (!foundation::Guarded(ed.console, foundation::OrdinaryOperation(kWordingStatement),
                           [&] { wording = kb::ReadWording(ed.Kb(), a); }))
    return Next::kMainMenu;
  ed.shared.handover.EditMode = "DA";
  if (!ConfirmDelete(ed, wording)) return Next::kMainMenu;
  RunEdit(ed, kDeleteStatement, [&](kb::Counts& counts) {
    RemoveHandedLine(ed, a, counts.AttributeCount);
    kb::DeleteAttribute(ed.Kb(), *ed.lists, counts, a);
  });
  return Next::kChanged;
}

}  // namespace zel::kb_editor

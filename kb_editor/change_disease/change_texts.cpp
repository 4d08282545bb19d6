// Items I, J and K of the change menu: the three association lists of the disease.
#include "foundation/errors.h"
#include "foundation/screen.h"
#include "kb_editor/change_disease/association_editor.h"
#include "kb_editor/change_disease/change_items.h"
#include "kb_editor/one_edit.h"
#include "knowledge_base/text_chains.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;

namespace {
constexpr int kTextsStatement = 730;
}

ItemEnd ChangeAssociationItem(KbEditor& ed, int d, int list) {
  foundation::Console& console = ed.console;
  // The caller's 0, 1 or 2 serves both as the chain and as the index of the label, so the labels
  // must stand in the order of the chain values and `list` must stay within 0 to 2.
  const kb::Chain chain = static_cast<kb::Chain>(list);
  const kb::SecondSetText labels[] = {kb::kMsgPredisposing, kb::kMsgSimilar, kb::kMsgComplication};
  const std::string label = ed.Msg2(labels[list]);
  foundation::CheckTelecomDiskette(console);
  foundation::CheckFreeSpace(console);
  std::vector<std::string> lines;
  foundation::Guarded(console, foundation::OrdinaryOperation(kTextsStatement),
                      [&] { lines = kb::ReadDiseaseChain(ed.Kb(), ed.counts, d, chain); });
  foundation::SetNormalColors(console);
  foundation::DrawScreenFrame(console, ": " + label + "s of ",
                              ed.shared.disease.CurrentDiseaseName);
  // A chain that gives no lines is shown as a list still to be begun.
  if (lines.empty()) foundation::WriteScreenText(console, "New file:", 20, 2);
  // The number passed rises by four per list: 195, 199 and 203. A false result skips the store,
  // and the chain on disk stays as it was read.
  const bool write = EditAssociationLines(console, label, 195 + 4 * list, lines);
  if (write) {
    // The store works on the counts RunEdit passes in, while the read above used ed.counts.
    RunEdit(ed, kTextsStatement,
            [&](kb::Counts& counts) { kb::StoreChain(ed.Kb(), counts, d, chain, lines); });
  }
  foundation::CheckDataBaseDiskette(console);
  return ItemEnd::kChangeMenu;
}

}  // namespace zel::kb_editor

/*
 * Swaps the one array ws.NameIndex between two contents, with ws.IndexLoaded telling which it
 * holds; readers must check or restore the kind before using it.
 */
#include "workstation/selection/name_index.h"

#include "foundation/errors.h"

namespace zel::workstation {

namespace kbf = knowledge_base::files;

namespace {
constexpr int kNameCodesStatement = 400, kOrderStatement = 401;
}

void LoadNameCodes(Workstation& ws) {
  ws.NameIndex = knowledge_base::ReadArrayImage(ws.Kb(), kbf::kDiseaseKeys);
  // Set after the read, so a failure that throws leaves the mark matching the old contents.
  ws.IndexLoaded = IndexKind::kNameCodes;
}

void LoadAlphabeticalOrder(Workstation& ws) {
  foundation::Guarded(ws.console, foundation::OrdinaryOperation(kOrderStatement), [&] {
    ws.NameIndex =
        knowledge_base::ReadOrderArray(ws.Kb(), kbf::kDiseaseOrder, ws.data.DiseaseCount);
    ws.IndexLoaded = IndexKind::kAlphabeticalOrder;
  });
}

void RestoreNameCodes(Workstation& ws) {
  // Saves reading the file when nothing displaced the codes.
  if (ws.IndexLoaded == IndexKind::kNameCodes) return;
  foundation::Guarded(ws.console, foundation::OrdinaryOperation(kNameCodesStatement),
                      [&] { LoadNameCodes(ws); });
}

}  // namespace zel::workstation

/*
 * Tells whether a disease name is in use by searching the name-order array, with the names read
 * from the data base during the search.
 */
#include "kb_editor/selection/disease_names.h"

#include "foundation/errors.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_records.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;
namespace kbf = zel::knowledge_base::files;

bool DiseaseNameTaken(KbEditor& ed, const std::string& name, int statement) {
  bool found = false;
  foundation::Guarded(ed.console, foundation::OrdinaryOperation(statement), [&] {
    const kb::KnowledgeBase& base = ed.Kb();
    // Read inside the guarded part, so a retry after a file fault reads the order again as well.
    const kb::IndexArray order =
        kb::ReadOrderArray(base, kbf::kDiseaseOrder, ed.counts.DiseaseCount);
    found = kb::LookUpName(
                order, [&base](int d) { return kb::ReadDiseaseName(base, d); }, name)
                .found;
  });
  return found;
}

}  // namespace zel::kb_editor

/*
 * Answers questions about single disease records, reading the data base on each call and keeping
 * no copy.
 */
#include "workstation/selection/disease_names.h"

#include "foundation/errors.h"
#include "knowledge_base/disease_records.h"

namespace zel::workstation {

namespace {
constexpr int kNameStatement = 410;
}

std::string DiseaseName(Workstation& ws, int disease) {
  std::string name;
  foundation::Guarded(ws.console, foundation::OrdinaryOperation(kNameStatement),
                      [&] { name = knowledge_base::ReadDiseaseName(ws.Kb(), disease); });
  return name;
}

bool DiseaseExists(Workstation& ws, int disease) {
  // Checked before the read, so no record outside the range is asked for.
  if (disease < 1 || disease > ws.data.DiseaseCount) return false;
  // Starts as true so that a read giving no answer counts as no disease.
  bool removed = true;
  foundation::Guarded(ws.console, foundation::OrdinaryOperation(kNameStatement),
                      [&] { removed = knowledge_base::IsRemovedDisease(ws.Kb(), disease); });
  return !removed;
}

}  // namespace zel::workstation

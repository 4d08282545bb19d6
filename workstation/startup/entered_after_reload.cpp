#include "workstation/startup/entered_after_reload.h"

#include <map>

#include "foundation/errors.h"
#include "knowledge_base/attribute_records.h"
#include "workstation/engine/entered_attributes.h"

namespace zel::workstation {

namespace {

constexpr size_t kNameStart = 6;  // marker and five digits

std::string WordingOf(const std::string& text) {
  std::string wording = text.size() > kNameStart ? text.substr(kNameStart) : std::string();
  while (!wording.empty() && wording.back() == ' ') wording.pop_back();
  return wording;
}

}  // namespace

int FollowEnteredAttributes(Workstation& ws, int countBefore) {
  const int count = ws.data.AttributeCount;
  // Creating an attribute appends it and changing a wording keeps every number: only a
  // deletion renumbers.
  if (count >= countBefore) return 0;
  const std::vector<std::string> entered = ws.analysis.EnteredAttributes();
  std::map<std::string, int> numberOfWording;  // read only once some number moved
  std::vector<std::string> followed;
  bool changed = false;
  int removed = 0;
  for (const std::string& text : entered) {
    const int number = engine::AttributeNumberOf(text);
    const std::string wording = WordingOf(text);
    if (wording.empty() || (number >= 1 && number <= count &&
                            knowledge_base::ReadWording(ws.Kb(), number) == wording)) {
      followed.push_back(text);
      continue;
    }
    changed = true;
    if (numberOfWording.empty()) {
      for (int a = count; a >= 1; --a) numberOfWording[knowledge_base::ReadWording(ws.Kb(), a)] = a;
    }
    const auto found = numberOfWording.find(wording);
    if (found == numberOfWording.end()) {
      ++removed;
      continue;
    }
    followed.push_back(
        engine::FormatEnteredAttribute(text[0], found->second, text.substr(kNameStart)));
  }
  if (!changed) return 0;
  ws.analysis.ClearEnteredAttributes();  // and with them the result lists
  for (std::string& text : followed) {
    // Two wordings now at one number (a data base holding a wording twice): kept once.
    if (ws.analysis.AddEnteredAttribute(std::move(text)) != engine::AddOutcome::kAdded) ++removed;
  }
  return removed;
}

void TellRemovedAttributes(Workstation& ws) {
  if (ws.AttributesRemovedOnReload == 0) return;
  const int removed = ws.AttributesRemovedOnReload;
  ws.AttributesRemovedOnReload = 0;
  foundation::ShowMessageBox(ws.console, RemovedAttributesMessage(removed));
}

std::string RemovedAttributesMessage(int removed) {
  return removed == 1 ? "An entered attribute was deleted from the data base and is removed."
                      : std::to_string(removed) +
                            " entered attributes were deleted from the data base and are removed.";
}

}  // namespace zel::workstation

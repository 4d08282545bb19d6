/*
 * Inverts the findings of the diseases into one reference list per attribute, then picks a size
 * class and slot from each list's length. Walking diseases and attributes in ascending order makes
 * the layout depend on the model alone.
 */
#include "knowledge_base/file_set/list_layout.h"

#include "platform/files.h"

namespace zel::zelkb {
namespace kb = zel::knowledge_base;

ListLayout LayOutLists(const KbModel& m) {
  ListLayout l;
  int n = static_cast<int>(m.attributes.size());
  l.references.resize(kb::kMaxAttributes + 1);
  l.place.resize(kb::kMaxAttributes + 1);
  for (size_t d = 1; d <= m.diseases.size(); ++d)
    for (auto& f : m.diseases[d - 1].findings)
      l.references[f.attribute].push_back(kb::DiseaseReference(static_cast<int>(d), f.sensitivity));
  for (int a = 1; a <= kb::kMaxAttributes; ++a) {
    size_t count = a <= n ? l.references[a].size() : 0;
    if (count > kb::kMediumSlots) {
      l.longOwners.push_back(a);
      l.place[a] = {kb::SizeClass::kLong, static_cast<int>(l.longOwners.size())};
    } else if (count > kb::kShortSlots) {
      l.mediumOwners.push_back(a);
      l.place[a] = {kb::SizeClass::kMedium, static_cast<int>(l.mediumOwners.size())};
    } else {
      // A short list's slot is the attribute number itself, so attributes beyond the model's last
      // also get a place here.
      l.place[a] = {kb::SizeClass::kShort, a};
    }
  }
  return l;
}

}  // namespace zel::zelkb

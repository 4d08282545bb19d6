#pragma once
// Where each attribute's disease list goes when a data base is written whole: lists of up to
// 20 references in "ds.", 21-80 in "dm." and more in "dl.", slots given out in attribute order,
// references in disease order.
#include <cstdint>
#include <string>
#include <vector>

#include "knowledge_base/disease_lists.h"
#include "knowledge_base/file_set/source_model.h"

namespace zel::zelkb {

struct ListLayout {
  std::vector<std::vector<int16_t>> references;  // index = attribute (0 unused)
  std::vector<knowledge_base::ListPlace> place;  // index = attribute
  std::vector<int> mediumOwners;                 // slot k at index k - 1
  std::vector<int> longOwners;
};

ListLayout LayOutLists(const KbModel& model);

}  // namespace zel::zelkb

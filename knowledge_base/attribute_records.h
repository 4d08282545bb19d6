#pragma once
// Per-attribute records: wording ("attriran.") and cost ("attrcost.").
#include <string>

#include "knowledge_base/location.h"

namespace zel::knowledge_base {

std::string ReadWording(const KnowledgeBase& kb, int attribute);  // trailing blanks dropped
void WriteWording(const KnowledgeBase& kb, int attribute, const std::string& wording);
// 0 past the end; a cost outside 0-9999.99 or not finite is damage.
float ReadCost(const KnowledgeBase& kb, int attribute);
void WriteCost(const KnowledgeBase& kb, int attribute, float cost);

}  // namespace zel::knowledge_base

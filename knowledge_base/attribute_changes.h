#pragma once
// The changes of one attribute that keep its wording, its place in the wording order, its name
// keys and its class-file line in agreement: a new wording, a move to another classification.
// Run each inside one transaction (edit.h).
#include <string>
#include <string_view>

#include "knowledge_base/location.h"

namespace zel::knowledge_base {

// True when an attribute 1 … attributeCount has exactly this wording (its own included), by
// the binary search over the wording order.
bool WordingTaken(const KnowledgeBase& kb, int attributeCount, std::string_view wording);

// Attribute `attribute` of `classification` takes `wording`: it moves in "attorder.", its
// keys in "atindex1." and "atindex2." are recomputed, its class-file line is replaced and the
// class file sorted again, and "attriran." holds the new wording. Raises a damaged-file error
// when the class file does not list the attribute.
void ChangeWording(const KnowledgeBase& kb, std::string_view classification, int attribute,
                   const std::string& wording, int attributeCount, std::string_view alphabet);

// Moves the attribute's line from the class file of `from` to that of `to` (created when
// missing), which is sorted again. The line is found by the attribute's number, wherever the
// file was re-sorted since it was shown.
void MoveToClassification(const KnowledgeBase& kb, std::string_view from, std::string_view to,
                          int attribute, int attributeCount);

}  // namespace zel::knowledge_base

#pragma once
// The deletion of a disease, in the editor's order: its references leave the attributes'
// lists, the disease with the highest number takes its number in every file and array, and
// the vacated records get the removed mark.
// Run it inside one transaction (edit.h): each step's writes are collected and applied
// together, "key." last.
#include <string>
#include <vector>

#include "knowledge_base/disease_lists.h"
#include "knowledge_base/key_file.h"

namespace zel::knowledge_base {

// The disease that takes number `disease`: with FixedDiseaseCount equal to DiseaseCount the
// last one in the name order's count (`orderCount`, before the deletion), otherwise the last
// one counted.
int MovingDisease(const Counts& counts, int orderCount);

// Deletes disease `d` (1 … counts.DiseaseCount, not removed): its references, its place in the
// name order, its keys and prevalence, its records; the moving disease m takes number d (its
// references renumbered in their slots) and record m is marked. The count drops by one unless
// it equals FixedDiseaseCount; "key." is written last (`counts` updated). The chains of d stay
// where they are. Returns the limit messages of lists that could not move down a size.
std::vector<std::string> DeleteDisease(const KnowledgeBase& kb, DiseaseLists& lists, Counts& counts,
                                       int d);

}  // namespace zel::knowledge_base

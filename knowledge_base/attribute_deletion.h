#pragma once
// The deletion of an attribute, in the editor's order: the attribute leaves its class file,
// every disease's list, its disease-list slot and every file and array, and the attribute with
// the highest number takes its number so that the numbering stays dense.
// Run it inside one transaction (edit.h): each step's writes are collected and applied
// together, "key." last.
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/key_file.h"

namespace zel::knowledge_base {

// Attribute z (the highest) takes number a: z's disease list takes a's place (codes line or
// "ds." record), each of z's diseases has its entry re-encoded for a (sensitivity and essential
// mark kept), wording and cost move from z to a and z's become "$" and 0, the order and key
// arrays drop a and renumber z, and z's class-file line gets a's number. With a = z only the
// vacated records are marked. Call it with a's entries and a's medium or long slot already
// gone (z's list may have moved into that slot). `lists` holds the counts before the deletion.
void RenumberAttribute(const KnowledgeBase& kb, DiseaseLists& lists, int z, int a);

// Deletes attribute `a` of counts.AttributeCount: its class-file line, its entries in the
// diseases' lists, its slot, then RenumberAttribute, then "key." with the count one lower
// (`counts` updated). A line of a missing from the class files is skipped silently.
void DeleteAttribute(const KnowledgeBase& kb, DiseaseLists& lists, Counts& counts, int a);

}  // namespace zel::knowledge_base

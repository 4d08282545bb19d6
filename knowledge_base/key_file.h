#pragma once
// The counts file "key.": one line of eight numbers in the numeric print form.
#include "knowledge_base/location.h"

namespace zel::knowledge_base {

struct Counts {
  int DiseaseCount = 0;
  int AttributeCount = 0;
  long NextPredisposingRecord = 1;  // next free record numbers of the chain files
  long NextSimilarRecord = 1;
  long NextComplicationRecord = 1;
  long NextCommentRecord = 1;
  int FixedDiseaseCount = 0;
  double InferenceLimit = 0;  // carried unchanged by the editors
};

// Reads "key."; counts outside 0-1200 or next-free numbers below 1 are a damaged file.
Counts ReadCounts(const KnowledgeBase& kb);
// Replaces "key." with one line (through a temporary file and a rename).
void WriteCounts(const KnowledgeBase& kb, const Counts& counts);
// The line as written, CR LF included.
std::string CountsLine(const Counts& counts);

}  // namespace zel::knowledge_base

#pragma once
// A synthetic data base at the limits of the formats, for tests and benchmarks.
#include "knowledge_base/file_set/source_model.h"

namespace zel::zelkb {

// 1200 diseases and 1200 attributes; diseases 1-1160 with 50 attributes; 50 attributes listed
// by 400 diseases (all "dl." slots), 250 by 80 (all "dm." slots), 900 by 20.
KbModel SynthesizeKnowledgeBase();

}  // namespace zel::zelkb

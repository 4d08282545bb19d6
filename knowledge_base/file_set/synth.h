#pragma once
// A synthetic data base at the limits of the formats, for tests and benchmarks.
#include "knowledge_base/file_set/source_model.h"

namespace zel::zelkb {

enum class SynthShape {
  // 1200 diseases and 1200 attributes; diseases 1-1160 with 50 attributes; 50 attributes
  // listed by 400 diseases (all "dl." slots), 250 by 80 (all "dm." slots), 900 by 20.
  kAtLimits,
  // 1199 diseases and 1199 attributes, every list one reference below its size's limit (399,
  // 79, 19) but the highest attribute's, which holds 400; 49 "dl." and 249 "dm." slots in use,
  // so that one disease, attribute and slot of each size can still be created.
  kBelowLimits,
};

KbModel SynthesizeKnowledgeBase(SynthShape shape = SynthShape::kAtLimits);

// The message texts, the workstation's lines and DRG values 1-470 of a made-up data base, as
// the synthetic one has them (tests build small data bases on them).
void SetPlainTexts(KbModel& m);

}  // namespace zel::zelkb

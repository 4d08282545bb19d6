#pragma once
// What the research screens and the reports read: the console, the knowledge base, the
// analysis state and the texts loaded at start. The workstation owns every part; this only
// refers to them, so the screens can run headless over any fixture.
#include <string>
#include <vector>

#include "foundation/console.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/location.h"
#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::research {

enum class AgeGroup { kA, kB, kC };

// The diagnosis (or pair) the research screens are about, and the DRG age group asked last.
struct ResearchState {
  int CurrentDisease = 0;
  int SecondDisease = 0;
  AgeGroup Group = AgeGroup::kA;
  std::string ReportDRG;  // the DRG digits of CurrentDisease for Group
  int CommentTop = 1;
};

struct ResearchContext {
  foundation::Console& console;
  const knowledge_base::KnowledgeBase& kb;
  knowledge_base::Counts counts;  // DiseaseCount bounds the diseases a query may name
  engine::AnalysisState& analysis;
  engine::KnowledgeSource& source;
  const std::vector<std::string>& texts;  // WorkstationText, line 1 at index 0
  std::string standardAmount;             // the text of "standard."
  ResearchState& research;

  // Message line n of "stringd." ("" when the file has fewer lines).
  std::string Text(int line) const {
    return line >= 1 && line <= static_cast<int>(texts.size()) ? texts[line - 1] : "";
  }
};

// Message lines of "stringd." used here.
namespace line {
constexpr int kEnterLegend = 1, kMenuPrompt = 4, kHelpLegend = 25, kNextPageLegend = 26;
constexpr int kGeneralTitle = 27, kPairedTitle = 28, kReferenceTitle = 29, kCommentsTitle = 30;
constexpr int kUnsupportingTitle = 31, kOtherSupportingTitle = 32, kSupportingTitle = 33;
constexpr int kBayesianTitle = 35, kDifferentialTitle = 36, kPredisposingTitle = 37;
constexpr int kSimilarTitle = 38, kComplicationsTitle = 39, kDrgTitle = 40, kIcdTitle = 41;
constexpr int kPrintTitle = 42, kWeightedTitle = 43, kCommentsPrompt = 48;
constexpr int kDocumentTitle = 49, kDocumentRefused = 50, kFirstDiseasePrompt = 51;
constexpr int kLastDiseasePrompt = 52, kEmptyChain = 53, kNoUnsupporting = 54;
constexpr int kNoUniqueAttributes = 55, kNoOtherSupporting1 = 56, kNoOtherSupporting2 = 57;
constexpr int kNoOtherSupportingPrint1 = 58, kNoOtherSupportingPrint2 = 59;
constexpr int kNotForPairs = 61;
}  // namespace line

}  // namespace zel::workstation::research

#pragma once
// What the research screens and the reports read: the console, the knowledge base, the
// analysis state and the texts loaded at start. The workstation owns every part; this only
// refers to them, so the screens can run headless over any fixture.
#include <string>
#include <vector>

#include "foundation/console.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/location.h"
#include "workstation/display/message_lines.h"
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

}  // namespace zel::workstation::research

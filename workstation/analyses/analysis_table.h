#pragma once
// What the screens, the history and the reports know of each of the four analyses, in one
// row an analysis: the result screen and its help, how the list is headed and its values
// written, how the analysis runs and how its printed report heads and prints its values.
#include <string>

#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_source.h"
#include "workstation/navigation/screen_ids.h"

namespace zel::workstation {

struct AnalysisDescriptor {
  engine::Analysis analysis;
  ScreenId screen;  // the result screen, titled by message line TitleLine(screen)
  int helpRecord;   // of the result screen

  // Running it from its grid cell or main-menu key: the error handler's statement number and
  // the engine's computation (nullptr for the Bayesian analysis, which asks for its diseases).
  int statement;
  void (*run)(engine::AnalysisState&, engine::KnowledgeSource&);

  // The result list: one column of pairs, or two columns of single diagnoses side by side
  // (the second 40 columns right). A line is the position, `numberWidth` wide at column 1,
  // the name after it and the value at `valueColumn`, under the heads of row 4.
  bool pairs;
  int numberWidth;
  const char* nameHead;
  int nameHeadColumn;
  const char* valueHead;
  int valueColumn;
  std::string (*valueText)(const engine::AnalysisState&, int position);

  // The printed report: the heads at their tabs, each value by its picture at `reportTab`.
  const char* reportNameHead;
  int reportNameTab;
  const char* reportValueHead;
  int reportValueTab;
  const char* reportPicture;
  int reportTab;
  double (*reportValue)(const engine::AnalysisState&, int position);
};

// The row of an analysis; with no results the screens show the General one's.
const AnalysisDescriptor& Describe(engine::Analysis analysis);
// The row whose result screen this is; nullptr for every other screen.
const AnalysisDescriptor* DescribeScreen(ScreenId screen);

}  // namespace zel::workstation

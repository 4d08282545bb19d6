#pragma once
// The state of one run of the workstation: the console, the data loaded at start, the
// analysis state, the screen history and the per-screen values. Every screen routine takes
// it, so any screen can run on a headless machine.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/console.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/data_base_lock.h"
#include "knowledge_base/location.h"
#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_files.h"
#include "workstation/navigation/screen_ids.h"
#include "workstation/research/research_session.h"

namespace zel::workstation {

// What the loading steps read once at start.
struct LoadedData {
  std::vector<std::string> WorkstationText;  // lines of "stringd.", line 1 first
  int DiseaseCount = 0;
  int AttributeCount = 0;
  std::vector<int> LargeListCodes;
  std::vector<int> MediumListCodes;
  std::vector<std::string> ClassNames;
  double StandardAmount = 0;
  std::string DataBaseSerial;
  std::vector<std::string> PrinterSettings = std::vector<std::string>(13);
  std::vector<std::string> PatientData = std::vector<std::string>(24);
};

enum class IndexKind { kNameCodes, kAlphabeticalOrder };

// One title left through the grid, with the diagnosis (or pair) its screen was about.
struct HistoryEntry {
  ScreenId screen = ScreenId::kNone;
  std::string title;
  int currentDisease = 0;
  int secondDisease = 0;
};
inline constexpr int kHistoryLimit = 20;

class Workstation {
 public:
  explicit Workstation(platform::Machine& machine);

  // Message line n of "stringd." (1-based); empty when the file has fewer lines.
  const std::string& Text(int line) const;
  // The data base's file locations (valid once the configuration is read).
  const knowledge_base::KnowledgeBase& Kb() const { return *kb_; }
  void BindKnowledgeBase();
  // Closes the files the analyses keep open, for a load of the data base anew.
  void ReopenKnowledgeFiles();
  // The analyses' records; the start-up runs its loading steps (valid once bound).
  engine::KnowledgeFiles& Files() { return *files_; }
  // The state of the data base the loaded data and the open files came from; none until the
  // loading steps ran (data set otherwise is not loaded anew).
  std::optional<knowledge_base::DataBaseStamp> LoadedStamp;
  // Entered attributes the last load anew removed (an editor deleted them); not yet told.
  int AttributesRemovedOnReload = 0;

  foundation::Console console;
  LoadedData data;
  engine::AnalysisState analysis;
  // Research and print values kept across visits: age group, chosen diagnoses, print state.
  research::ResearchSession Research;

  // The disease name index: name codes ("disindex.") or the alphabetical order ("disorder.").
  knowledge_base::IndexArray NameIndex{};
  IndexKind IndexLoaded = IndexKind::kNameCodes;

  // Screen state.
  ScreenId CurrentScreen = ScreenId::kMainMenu;
  std::string ScreenTitle;
  std::vector<HistoryEntry> ScreenHistory;
  int CurrentDisease = 0;
  int SecondDisease = 0;
  int GridRow = 0;
  int GridColumn = 0;
  int ListPosition = 0;
  // The result page shown holds positions PageStart + 1 ... ListPosition.
  int PageStart = 0;
  bool FromResultList = false;
  bool PrevalenceView = false;
  bool NumberMode = false;
  std::vector<std::string> ShownList;
  // Which columns the result list shows besides the standard ones (DRG, ICD-9-CM screens).
  ScreenId ListColumns = ScreenId::kNone;

 private:
  std::optional<knowledge_base::KnowledgeBase> kb_;
  std::unique_ptr<engine::KnowledgeFiles> files_;
};

}  // namespace zel::workstation

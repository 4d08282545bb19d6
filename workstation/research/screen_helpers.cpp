#include "workstation/research/screen_helpers.h"

#include "platform/numeric_text.h"
#include "workstation/display/message_lines.h"
#include "workstation/navigation/history.h"
#include "workstation/research/research_screens.h"

namespace zel::workstation::research {

namespace kb = knowledge_base;

void EnterScreen(Workstation& ws, ScreenId screen) {
  ws.CurrentScreen = screen;
  ws.ScreenTitle = ws.Text(TitleLine(screen));
}

void Write(Workstation& ws, const std::string& text, int row, int column) {
  foundation::WriteScreenText(ws.console, text, row, column);
}
void WriteReverse(Workstation& ws, const std::string& text, int row, int column) {
  foundation::SetReverseColors(ws.console);
  Write(ws, text, row, column);
  foundation::SetNormalColors(ws.console);
}
void WriteBright(Workstation& ws, const std::string& text, int row, int column) {
  foundation::SetBrightColors(ws.console);
  Write(ws, text, row, column);
  foundation::SetNormalColors(ws.console);
}
void WriteMarked(Workstation& ws, const std::string& text, int row, int column, bool essential) {
  if (essential) {
    WriteReverse(ws, text, row, column);
  } else {
    Write(ws, text, row, column);
  }
}

bool EssentialEntry(int entry) {
  return engine::IsEssentialCode(entry < 0 ? -entry : entry);
}

// A grid cell chosen on a research screen. The print is served here, where the session that
// knows the screen's diagnoses and age group is at hand; other cells go to the grid. As in
// the grid's dispatch the title is pushed first; the Supporting attributes of a pair have no
// patient report: the message (no beep) and that screen again.
Next Serve(Workstation& ws, int choice) {
  if (choice == cell::kPrint) {
    ws.PrevalenceView = false;
    PushHistory(ws);
    if (ws.CurrentScreen == ScreenId::kSupporting && ws.SecondDisease != 0) {
      foundation::ShowMessageBox(ws.console, ws.Text(line::kNotForPairs));
      return Next::To(Next::Step::kResearch, ScreenId::kSupporting);
    }
    return Next::To(Next::Step::kPrint);
  }
  return DispatchGrid(ws, choice);
}

ResearchContext ContextOf(Workstation& ws, ResearchSession& session) {
  session.state.CurrentDisease = ws.CurrentDisease;
  session.state.SecondDisease = ws.SecondDisease;
  kb::Counts counts;
  counts.DiseaseCount = ws.data.DiseaseCount;
  counts.AttributeCount = ws.data.AttributeCount;
  return ResearchContext{ws.console,
                         ws.Kb(),
                         counts,
                         ws.analysis,
                         ws.Files(),
                         ws.data.WorkstationText,
                         platform::NumberText(ws.data.StandardAmount),
                         session.state};
}

bool RefuseOtherDiseasesEntry(Workstation& ws) {
  if (ws.CurrentDisease != kOtherDiseases && ws.SecondDisease != kOtherDiseases) return false;
  ws.console.machine.Beep();
  return true;
}

}  // namespace zel::workstation::research

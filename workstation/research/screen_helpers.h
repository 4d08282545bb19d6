#pragma once
// What the research screens share: reads under the error handler, the colours of their
// texts, and serving the grid below them.
#include <string>

#include "foundation/errors.h"
#include "foundation/screen.h"
#include "knowledge_base/data_base_lock.h"
#include "workstation/engine/codes.h"
#include "workstation/navigation/next.h"
#include "workstation/results/grid.h"
#include "workstation/startup/start_workstation.h"
#include "workstation/workstation.h"

namespace zel::workstation::research {

// Statement number of the research screens' file reads.
inline constexpr int kReadStatement = 400;
inline constexpr int kOtherDiseases = engine::kOtherDiseases;

// Runs a read of the knowledge base under the error handler (Enter repeats it, Esc leaves
// for the main menu), under the commit lock: an editor applying a change meanwhile is waited
// for, so a screen never shows half of one, and what the workstation loaded is loaded anew
// after a commit.
template <class Body>
void Read(Workstation& ws, Body&& body) {
  foundation::Guarded(ws.console, foundation::OrdinaryOperation(kReadStatement), [&] {
    const knowledge_base::CommitReadLock reading(ws.Kb());
    ReloadWhenChanged(ws, reading);
    body();
  });
}

// Sets the current screen and its title.
void EnterScreen(Workstation& ws, ScreenId screen);

void Write(Workstation& ws, const std::string& text, int row, int column);
void WriteReverse(Workstation& ws, const std::string& text, int row, int column);
void WriteBright(Workstation& ws, const std::string& text, int row, int column);
// Reverse for an essential attribute, normal otherwise.
void WriteMarked(Workstation& ws, const std::string& text, int row, int column, bool essential);
// An attribute entry of a list (negative for an absent one) that is essential.
bool EssentialEntry(int entry);

// A grid cell chosen on a research screen: where it leads.
Next Serve(Workstation& ws, int choice);

// Serves the grid under a screen whose pages `nextPage` draws.
template <class NextPage>
Next ServeGrid(Workstation& ws, NextPage nextPage) {
  for (;;) {
    const int choice = RunGrid(ws);
    if (choice == cell::kNextPage) {
      nextPage();
      continue;
    }
    return Serve(ws, choice);
  }
}

}  // namespace zel::workstation::research

#include "kb_editor/start/start_kbmgr.h"

#include "foundation/configuration.h"
#include "foundation/errors.h"
#include "foundation/screen.h"
#include "foundation/shared_state.h"
#include "kb_editor/attributes/attributes.h"
#include "kb_editor/change_disease/change_disease.h"
#include "kb_editor/create_disease/create_disease.h"
#include "kb_editor/delete_disease/delete_disease.h"
#include "kb_editor/menu/main_menu.h"
#include "knowledge_base/arrays.h"
#include "platform/system_error.h"

namespace zel::kb_editor {

namespace kbf = knowledge_base::files;

namespace {

enum StartStatement { kTextsStatement = 100, kArraysStatement, kTablesStatement, kLockStatement };

// The writers' lock: the one kbaux or editr passed on, or a new one. Another writer on the
// data base ends the start (nothing has been written).
void TakeLock(KbEditor& ed, const std::optional<platform::Handover>& handover) {
  try {
    if (handover && handover->writerLock) {
      ed.lock.emplace(knowledge_base::WriterLock::Inherit(ed.Kb(), *handover->writerLock));
    } else {
      ed.lock.emplace(ed.Kb());
    }
  } catch (const knowledge_base::DataBaseInUse& busy) {
    throw foundation::FatalStartup{knowledge_base::kDataBaseInUse, busy.what()};
  }
}

// A loading step the user gave up: without its table no function of the editor can run. The
// failure's own text (the file and what is wrong with it) goes with the fatal line.
template <class Body>
void Load(KbEditor& ed, const foundation::Operation& op, Body&& body) {
  std::string cause;
  try {
    foundation::Guarded(ed.console, op, [&] {
      try {
        body();
      } catch (const platform::SystemError& failure) {
        cause = failure.what();
        throw;
      }
    });
  } catch (const foundation::ReturnToMainMenu&) {
    throw foundation::FatalStartup{
        "The data base " + ed.console.config.DataBaseName + " could not be loaded.", cause};
  }
}

std::string WithName(const KbEditor& ed, const knowledge_base::FileKind& kind) {
  return std::string(kind.baseName) + ed.console.config.DataBaseName;
}

void LoadData(KbEditor& ed, bool readTexts) {
  if (readTexts) {
    Load(ed, foundation::ListFileOperation(kTextsStatement, WithName(ed, kbf::kStrings1)), [&] {
      const knowledge_base::MessageTexts texts = knowledge_base::ReadMessageTexts(ed.Kb());
      ed.console.messages.set1 = texts.set1;
      ed.console.messages.set2 = texts.set2;
    });
  }
  Load(ed, foundation::OrdinaryOperation(kArraysStatement), [&] {
    ed.Prevalence = knowledge_base::ReadArrayImage(ed.Kb(), kbf::kPrevalence);
    ed.DiseaseKeys = knowledge_base::ReadArrayImage(ed.Kb(), kbf::kDiseaseKeys);
  });
  Load(ed, foundation::OrdinaryOperation(kTablesStatement), [&] { ReadTables(ed); });
}

}  // namespace

foundation::KbmgrEntry StartKbmgr(KbEditor& ed, const std::optional<platform::Handover>& handover) {
  foundation::Console& console = ed.console;
  const std::string name = foundation::ReadDataBaseNameAtStart(console);
  std::optional<foundation::SharedState> received = foundation::ReceivedState(handover);
  const foundation::KbmgrEntry entry =
      foundation::DecideKbmgrEntry(received ? &*received : nullptr, name);
  if (entry == foundation::KbmgrEntry::kNormalStart) {
    foundation::ConfigureAtStart(console);
    console.failure.MainMenuReached = true;
    ed.BindKnowledgeBase();
    TakeLock(ed, handover);
    LoadData(ed, true);
  } else {
    // Entered from kbaux or editr: their configuration, texts and working state go on, and
    // the screen they left stays until this program draws its own.
    ed.shared = std::move(*received);
    foundation::ApplyToConsole(ed.shared, console);
    console.failure.MainMenuReached = true;
    foundation::SetNormalColors(console);
    ed.BindKnowledgeBase();
    TakeLock(ed, handover);
    LoadData(ed, false);
  }
  console.config.OwnProgramName = name + "kbmgr";
  return entry;
}

Next Enter(KbEditor& ed, foundation::KbmgrEntry entry) {
  using foundation::KbmgrEntry;
  switch (entry) {
    case KbmgrEntry::kNormalStart:
      return MainMenu(ed);
    case KbmgrEntry::kContinueCreateComments:
      return ContinueCreateAfterComments(ed);
    case KbmgrEntry::kContinueChangeComments:
      return ContinueChangeAfterComments(ed);
    case KbmgrEntry::kCreateAttribute:
      return CreateAttributeItem(ed);
    case KbmgrEntry::kDeleteAttribute:
      return DeleteHandedAttribute(ed);
    case KbmgrEntry::kCreateDisease:
      return CreateDisease(ed);
    case KbmgrEntry::kChangeDisease:
      return ChangeDiseaseItem(ed);
    case KbmgrEntry::kDeleteDisease:
      return DeleteDiseaseItem(ed);
  }
  return Next::kMainMenu;
}

int RunKbmgr(KbEditor& ed, const std::optional<platform::Handover>& handover) {
  return RunFrom(ed, StartKbmgr(ed, handover));
}

int RunFrom(KbEditor& ed, foundation::KbmgrEntry entry) {
  Next next = Next::kMainMenu;
  bool first = true;
  for (;;) {
    if (next == Next::kChanged) {
      try {
        foundation::Guarded(ed.console, foundation::OrdinaryOperation(kTablesStatement),
                            [&] { ReadTables(ed); });
      } catch (const foundation::ReturnToMainMenu&) {
        // Given up: the menu shows; the next function reads what it needs from the files.
      }
    }
    try {
      next = first ? Enter(ed, entry) : MainMenu(ed);
    } catch (const foundation::ReturnToMainMenu&) {
      next = Next::kChanged;  // what was held in memory is read again from the files
    }
    first = false;
    if (next == Next::kQuit) return 0;
  }
}

}  // namespace zel::kb_editor

#include "kb_editor_second/kbaux.h"

#include "foundation/configuration.h"
#include "foundation/errors.h"
#include "foundation/program_switch.h"
#include "kb_editor_second/profile.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/key_file.h"

namespace zel::kb_editor_second {
namespace {
constexpr int kContinueStatement = 601;
}

Kbaux::Kbaux(platform::Machine& machine) : console(machine, Profile()) {
  console.document = &documentHooks;
}

int Kbaux::Column(int column) const {
  return column - foundation::DocumentColumnShift(shared.document);
}

std::optional<char> EnterKbaux(Kbaux& aux, foundation::SharedState received,
                               std::optional<int> lockDescriptor) {
  // A record that names no data base was not made by kbmgr: refused as no record at all.
  if (!foundation::IsValidDataBaseName(received.config.DataBaseName)) {
    const foundation::ProgramProfile& profile = *aux.console.profile;
    throw foundation::FatalStartup{profile.name + " is entered from " + profile.enteredFrom +
                                   " only; please start the system with its launcher."};
  }
  aux.shared = std::move(received);
  const std::optional<char> key = foundation::DecideKbauxEntry(aux.shared);
  foundation::ApplyToConsole(aux.shared, aux.console);
  if (aux.console.screen.TitlePrefix.empty()) {
    aux.console.screen.TitlePrefix = aux.console.profile->titlePrefix;
  }
  // Entered from kbmgr, the main menu has been reached: a failure returns there.
  aux.console.failure.MainMenuReached = true;
  const foundation::Configuration& config = aux.console.config;
  aux.kb.emplace(aux.console.machine.drives(), config.ProgramDrive, config.DataBaseDrive,
                 config.DataBaseName);
  if (lockDescriptor) {
    aux.lock.emplace(knowledge_base::WriterLock::Inherit(*aux.kb, *lockDescriptor));
  } else {
    aux.lock.emplace(*aux.kb);
  }
  // Under the lock the files are what kbmgr left: the counts and the classifications are
  // taken from them, whatever the record carried.
  const knowledge_base::Counts counts = knowledge_base::ReadCounts(*aux.kb);
  foundation::KnowledgeBaseState& held = aux.shared.knowledgeBase;
  held.DiseaseCount = counts.DiseaseCount;
  held.AttributeCount = counts.AttributeCount;
  held.ClassNames = knowledge_base::ReadClassifications(*aux.kb);
  return key;
}

void ContinueInKbmgr(Kbaux& aux, char key) {
  aux.console.key.KeyCode = key;
  aux.console.key.KeyText = std::string(1, key);
  aux.console.key.ExtendedKey = false;
  // A missing program file is the error handler's (Enter tries again, Esc: the main menu).
  foundation::Guarded(aux.console, foundation::OrdinaryOperation(kContinueStatement), [&] {
    foundation::ContinueIn(aux.console, aux.shared, foundation::ProgramId::kKbmgr,
                           aux.lock->DescriptorToPassOn());
  });
}

}  // namespace zel::kb_editor_second

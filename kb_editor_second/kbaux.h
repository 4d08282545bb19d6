#pragma once
// The state of one visit of the editor's second program: the console, the shared-state record
// kbmgr handed on (and that goes back to it), the data base it names and the writers' lock
// that came with it. Every routine of the program takes it, so the whole program runs on a
// headless machine.
#include <optional>
#include <string>
#include <vector>

#include "foundation/console.h"
#include "foundation/document_mode.h"
#include "foundation/shared_state.h"
#include "knowledge_base/data_base_lock.h"
#include "knowledge_base/location.h"
#include "knowledge_base/message_files.h"

namespace zel::kb_editor_second {

class Kbaux {
 public:
  explicit Kbaux(platform::Machine& machine);
  Kbaux(const Kbaux&) = delete;
  Kbaux& operator=(const Kbaux&) = delete;

  const knowledge_base::KnowledgeBase& Kb() const { return *kb; }
  const std::string& Msg1(knowledge_base::FirstSetText text) const {
    return console.messages.set1[static_cast<size_t>(text)];
  }
  const std::string& Msg2(knowledge_base::SecondSetText text) const {
    return console.messages.set2[static_cast<size_t>(text)];
  }
  const std::string& ClassWord() const { return Msg2(knowledge_base::kMsgClassification); }
  const std::string& Alphabet() const { return Msg2(knowledge_base::kNameKeyAlphabet); }

  std::vector<std::string>& ClassNames() { return shared.knowledgeBase.ClassNames; }
  int ClassCount() const { return static_cast<int>(shared.knowledgeBase.ClassNames.size()); }
  int DiseaseCount() const { return shared.knowledgeBase.DiseaseCount; }
  int AttributeCount() const { return shared.knowledgeBase.AttributeCount; }

  // A column of the screens of attribute and DRG changes: 20 further left while a document is
  // shown beside them.
  int Column(int column) const;

  foundation::Console console;
  // The record as it came from kbmgr; the items kbaux changes (classification names, the
  // hand-over items of H, the working list) are kept here and go back with it.
  foundation::SharedState shared;
  foundation::DocumentMode documentHooks{shared.document};
  std::optional<knowledge_base::KnowledgeBase> kb;
  std::optional<knowledge_base::WriterLock> lock;
};

// Takes the record kbmgr handed on: the console's parts, the data base it names, the writers'
// lock (inherited at `lockDescriptor`, or taken anew when none came), OwnProgramName. Returns
// the menu key to carry out at once, or nothing for the main menu. The counts and the
// classification names are read from "key." and "class." under the lock. A record that names
// no valid data base is refused (FatalStartup) before anything is opened.
std::optional<char> EnterKbaux(Kbaux& aux, foundation::SharedState received,
                               std::optional<int> lockDescriptor);

// Continues in kbmgr with the shared state and the lock, the menu key in KeyCode.
void ContinueInKbmgr(Kbaux& aux, char key);

}  // namespace zel::kb_editor_second

#pragma once
// The state of one run of the knowledge-base editor: the console, the data base it edits and
// the writers' lock held from start to end, the shared-state record that travels to kbaux and
// editr, and the tables read at start and again after every completed change. Every routine
// of the program takes it, so the whole program runs on a headless machine.
#include <optional>
#include <string>

#include "foundation/console.h"
#include "foundation/document_mode.h"
#include "foundation/shared_state.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/data_base_lock.h"
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/location.h"
#include "knowledge_base/message_files.h"

namespace zel::kb_editor {

class KbEditor {
 public:
  explicit KbEditor(platform::Machine& machine);

  // The data base named by the configuration (valid once the drives are known).
  void BindKnowledgeBase();
  const knowledge_base::KnowledgeBase& Kb() const { return *kb_; }
  bool Bound() const { return kb_.has_value(); }

  // The message texts of "string1." and "string2.".
  const std::string& Msg1(knowledge_base::FirstSetText text) const {
    return console.messages.set1[static_cast<size_t>(text)];
  }
  const std::string& Msg2(knowledge_base::SecondSetText text) const {
    return console.messages.set2[static_cast<size_t>(text)];
  }
  const std::string& Alphabet() const { return Msg2(knowledge_base::kNameKeyAlphabet); }
  int ClassCount() const { return static_cast<int>(ClassNames.size()); }

  foundation::Console console;
  // The record handed on to kbaux and editr and taken back from them: the disease being
  // built, the pending classifications and attributes, the hand-over items.
  foundation::SharedState shared;
  // Document mode over the record's document items: a document opened from the directory
  // display stays beside the work, also across the visits to kbaux and editr.
  foundation::DocumentMode documentHooks{shared.document};

  // One writer at a time: taken at start (or inherited from kbaux), passed on to kbaux and
  // editr, released when the program ends or starts another anew.
  std::optional<knowledge_base::WriterLock> lock;

  // Read at start and after every completed change: "key.", "dlcodes." and "dmcodes." (in
  // the lists), "class.".
  knowledge_base::Counts counts;
  std::optional<knowledge_base::DiseaseLists> lists;
  std::vector<std::string> ClassNames;
  // Loaded at start: "prev." and "disindex.".
  knowledge_base::IndexArray Prevalence{};
  knowledge_base::IndexArray DiseaseKeys{};

 private:
  std::optional<knowledge_base::KnowledgeBase> kb_;
};

// Reads "key.", the two codes tables and "class." again: after each completed change, and
// after a change that failed (the tables then return to what the files hold).
void ReadTables(KbEditor& ed);

}  // namespace zel::kb_editor

/*
 * Ties the editor to its data base and fills the tables it works from.
 */
#include "kb_editor/kb_editor.h"

#include "kb_editor/profile.h"
#include "knowledge_base/classifications.h"

namespace zel::kb_editor {

KbEditor::KbEditor(platform::Machine& machine) : console(machine, Profile()) {
  // The console points into this object, so the editor has to stay where it was built.
  console.document = &documentHooks;
}

void KbEditor::BindKnowledgeBase() {
  const auto& config = console.config;
  lists.reset();  // the lists refer to the data base they were opened on
  kb_.emplace(console.machine.drives(), config.ProgramDrive, config.DataBaseDrive,
              config.DataBaseName);
}

void ReadTables(KbEditor& ed) {
  const knowledge_base::KnowledgeBase& kb = ed.Kb();
  ed.counts = knowledge_base::ReadCounts(kb);
  // Existing lists are reloaded with the new counts; after BindKnowledgeBase has dropped them,
  // they are opened anew on the data base now bound.
  if (ed.lists) {
    ed.lists->Reload(ed.counts.DiseaseCount, ed.counts.AttributeCount);
  } else {
    ed.lists.emplace(kb, ed.counts.DiseaseCount, ed.counts.AttributeCount,
                     ed.Msg2(knowledge_base::kMsgCallSuffix));
  }
  ed.ClassNames = knowledge_base::ReadClassifications(kb);
}

}  // namespace zel::kb_editor

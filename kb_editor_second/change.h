#pragma once
// One completed change of the data base: its writes collected by one transaction under the
// writers' lock that came from kbmgr, applied together or not at all. A failure shows the
// error handler's message; Enter runs the whole change again from the files, Esc returns to
// the main menu with nothing written.
#include "foundation/errors.h"
#include "kb_editor_second/kbaux.h"
#include "knowledge_base/edit.h"

namespace zel::kb_editor_second {

// `body` makes the writes and returns what the program keeps of them; `keep` takes it once the
// change is committed.
template <class Body, class Keep>
void RunChange(Kbaux& aux, int statement, Body&& body, Keep&& keep) {
  foundation::Guarded(aux.console, foundation::OrdinaryOperation(statement), [&] {
    knowledge_base::Edit edit(aux.Kb(), *aux.lock);
    auto kept = body();
    edit.Commit();
    keep(std::move(kept));
  });
}

template <class Body>
void RunChange(Kbaux& aux, int statement, Body&& body) {
  RunChange(
      aux, statement,
      [&] {
        body();
        return 0;
      },
      [](int) {});
}

}  // namespace zel::kb_editor_second

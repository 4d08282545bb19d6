/*
 * Leads the user through the creation of a disease as a chain of steps, each of which leads on to
 * the next or back to the one before. The answers gather in a DiseaseDraft, and nothing is stored
 * in the data base before the save step. The comments are typed in another program, so the draft
 * is put into the shared state before control passes. ContinueCreateAfterComments loads it again
 * and enters the same step loop at the place that fits how the editor was left. A save that is
 * given up leads back to the comments with the draft intact.
 */
#include "kb_editor/create_disease/create_disease.h"

#include <utility>

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"
#include "kb_editor/attribute_entry/association_list.h"
#include "kb_editor/attribute_entry/disease_draft.h"
#include "kb_editor/attribute_entry/enter_attributes.h"
#include "kb_editor/attribute_entry/typed_names.h"
#include "kb_editor/comments/comment_handover.h"
#include "kb_editor/comments/comment_steps.h"
#include "kb_editor/create_disease/save_new_disease.h"
#include "kb_editor/selection/disease_names.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/value_checks.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;
namespace kbf = zel::knowledge_base::files;
using foundation::Console;
using foundation::FieldResult;

namespace {
constexpr int kCreateStatement = 400;
// The message in CreateDisease spells out 1200 as text, so a new limit has to be changed there
// too.
constexpr int kMaxDiseases = 1200;

// The order matters: the step loop does arithmetic on the values from kPredisposing to kComments,
// so these four must stay next to each other in this order.
enum class Step {
  kName,
  kPrevalence,
  kIcd,
  kDrg,
  kPredisposing,
  kSimilar,
  kComplication,
  kComments,
  kAttributes,
  kSave,
};

// The draft's name is the subtitle, and it stays empty until a name has been accepted.
void DrawCreateFrame(KbEditor& ed, const DiseaseDraft& draft) {
  foundation::SetNormalColors(ed.console);
  foundation::DrawScreenFrame(ed.console, ": " + ed.Msg1(kb::kMsgCreating) + "a new disease",
                              draft.name);
}

// The prompt of the value steps: back up, blank out, Enter takes the default.
std::string ValuePrompt(const KbEditor& ed, const std::string& defaultText) {
  return ed.Msg1(kb::kMsgBackUpHint) + ed.Msg2(kb::kMsgBlankOut) + ed.Msg1(kb::kMsgAcceptKey) +
         "=" + defaultText;
}

// Step 2; false after Esc.
bool AskName(KbEditor& ed, DiseaseDraft& draft) {
  Console& console = ed.console;
  // When the user comes back to this step, the name given before is offered again and Enter keeps
  // it.
  std::string defaultName = draft.name;
  for (;;) {
    DrawCreateFrame(ed, draft);
    foundation::DisplayPromptCentered(console, ed.Msg1(kb::kMsgBackUpHint));
    foundation::WriteScreenText(console, "Enter disease name:", 6, 4);
    const FieldResult field = foundation::InputField(console, 7, 4, 30, 0, defaultName);
    if (field.FieldEscaped) return false;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    // On the first visit there is no default, so an empty field gives an empty name, which the
    // next test refuses.
    const std::string name =
        field.FieldEmpty ? defaultName : WithoutTrailingBlanks(field.FieldText);
    if (field.LeadingSpace() || name.empty() || !NameAcceptable(name)) {
      console.machine.Beep();
      continue;
    }
    foundation::DisplayPleaseWait(console, 8, 4);
    // The draft itself is not yet in the data base, so coming back and keeping its name is not a
    // clash with itself.
    if (DiseaseNameTaken(ed, name, kCreateStatement)) {
      foundation::ShowMessageBox(console, name + ed.Msg2(kb::kMsgAlreadyPresent));
      // Without this, Enter could offer the default again and run into the same refusal.
      defaultName.clear();
      continue;
    }
    draft.name = name;
    console.screen.ScreenSubtitle = name;
    return true;
  }
}

// Steps 3-5: one value with its default; false after Esc. `accept` tells a typed value the
// files can hold.
bool AskValue(KbEditor& ed, DiseaseDraft& draft, int row, const std::string& label, int column,
              int length, double upperBound, int help, std::string& value,
              const std::string& fallback, const std::function<bool(const std::string&)>& accept) {
  Console& console = ed.console;
  // A value accepted earlier takes precedence over the fallback. If 0.01 was entered and the user
  // backs up to this step, 0.01 is offered again. Esc leaves `value` as it was.
  const std::string defaultText = value.empty() ? fallback : value;
  for (;;) {
    DrawCreateFrame(ed, draft);
    foundation::DisplayPromptCentered(console, ValuePrompt(ed, defaultText));
    foundation::WriteScreenText(console, label, row, 4);
    console.screen.HelpRecord = help;
    const FieldResult field =
        foundation::InputField(console, row, column, length, upperBound, defaultText);
    if (field.FieldEscaped) return false;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    // An empty field stands for the default, and the default passes through `accept` like a typed
    // text.
    const std::string typed =
        field.FieldEmpty ? defaultText : WithoutTrailingBlanks(field.FieldText);
    if (field.LeadingSpace() || !accept(typed)) {
      console.machine.Beep();
      continue;
    }
    value = typed;
    return true;
  }
}

bool PlainPrevalence(const std::string& text) {
  // The same test as for changing the prevalence of an existing disease; the two must agree, or a
  // value accepted here could be refused there. The margin lets a decoded 1 pass despite rounding.
  return kb::IsPlainNumber(text) && kb::PrevalenceFromCode(kb::PrevalenceCode(text)) <= 1.0 + 1e-9;
}
bool PlainIcd(const std::string& text) {
  return !text.empty() && NameAcceptable(text);
}
bool PlainDrg(const std::string& text) {
  return kb::DrgTextProblem(text).empty();
}

// Turns the draft into the record to be saved. Empty values become the defaults here as well, so
// the result does not depend on the value steps having filled them in.
kb::NewDisease ToNewDisease(const DiseaseDraft& draft) {
  kb::NewDisease disease;
  disease.name = draft.name;
  disease.prevalenceCode = kb::PrevalenceCode(draft.prevalenceText.empty() ? kb::kDefaultPrevalence
                                                                           : draft.prevalenceText);
  disease.icd = draft.icd.empty() ? kb::kDefaultIcdCode : draft.icd;
  disease.drg = draft.drg.empty() ? kb::kDefaultDrgText : draft.drg;
  disease.entries = draft.entries;
  // The three association lists go to the chains 0 to 2 in the same order; the comments go to the
  // place named by their own chain value.
  for (size_t i = 0; i < 3; ++i) disease.chains[i] = draft.associations[i];
  disease.chains[static_cast<size_t>(kb::Chain::kComment)] = draft.comments;
  return disease;
}

// Steps 2-10 from `step` on, until the disease is saved, the user leaves, or the comments go
// to the document editor.
// `cursor`: where the editor's cursor stands when the comments step is entered first.
Next RunSteps(KbEditor& ed, DiseaseDraft& draft, Step step, CommentCursor cursor = {}) {
  Console& console = ed.console;
  const std::array<std::string, 3> labels = {
      ed.Msg2(kb::kMsgPredisposing), ed.Msg2(kb::kMsgSimilar), ed.Msg2(kb::kMsgComplication)};
  // A `break` leaves only the switch, and the loop then runs the step just set. The loop itself
  // ends by a return.
  for (;;) {
    switch (step) {
      case Step::kName:
        // There is no step before the name, so Esc here gives up the creation.
        if (!AskName(ed, draft)) return Next::kMainMenu;
        step = Step::kPrevalence;
        break;
      case Step::kPrevalence:
        step = AskValue(ed, draft, 10, "Enter " + ed.Msg2(kb::kMsgPrevalence) + ": ", 22, 6, 1, 24,
                        draft.prevalenceText, kb::kDefaultPrevalence, PlainPrevalence)
                   ? Step::kIcd
                   : Step::kName;
        break;
      case Step::kIcd:
        step = AskValue(ed, draft, 13, "Enter " + ed.Msg2(kb::kMsgIcd) + ": ", 25, 6, 0, 27,
                        draft.icd, kb::kDefaultIcdCode, PlainIcd)
                   ? Step::kDrg
                   : Step::kPrevalence;
        break;
      case Step::kDrg:
        if (!AskValue(ed, draft, 16, "Enter " + ed.Msg2(kb::kMsgDrg) + ": ", 30, 9, 0, 31,
                      draft.drg, kb::kDefaultDrgText, PlainDrg)) {
          step = Step::kIcd;
          break;
        }
        // The diskette checks mark the border between the values and the lists: the telecom
        // diskette on the way forward, the data base diskette when Esc in the first list leads
        // back.
        foundation::CheckTelecomDiskette(console);
        foundation::CheckFreeSpace(console);
        step = Step::kPredisposing;
        break;
      case Step::kPredisposing:
      case Step::kSimilar:
      case Step::kComplication: {
        // The distance from kPredisposing picks the label and the list. For kSimilar it is 5 - 4 =
        // 1, so the second list is edited and 47 + 2 = 49 is passed along.
        const auto index =
            static_cast<size_t>(static_cast<int>(step) - static_cast<int>(Step::kPredisposing));
        DrawCreateFrame(ed, draft);
        const ListEditEnd end = EditNewAssociationList(
            console, labels[index], 47 + 2 * static_cast<int>(index), draft.associations[index]);
        if (end == ListEditEnd::kDone) {
          // After the third list this gives kComments, the value that follows kComplication.
          step = static_cast<Step>(static_cast<int>(step) + 1);
        } else if (index == 0) {
          foundation::CheckDataBaseDiskette(console);
          step = Step::kDrg;
        } else {
          step = static_cast<Step>(static_cast<int>(step) - 1);
        }
        break;
      }
      case Step::kComments: {
        // A non-empty committedOpenLine says that the last comment line was still being typed.
        // That line moves out of the draft and into the editor's open line; clearing the field
        // afterwards keeps a later pass from reopening a finished line.
        CommentsToEdit comments = ReopenComments(draft.comments, !draft.committedOpenLine.empty());
        draft.comments = comments.lines;
        draft.committedOpenLine.clear();
        comments.predisposingCount = static_cast<int>(draft.associations[0].size());
        comments.similarCount = static_cast<int>(draft.associations[1].size());
        comments.complicationCount = static_cast<int>(draft.associations[2].size());
        comments.editMode = std::string(kCreatingComments);
        // The cursor position serves one entry. A later pass through this step starts at the first
        // line again.
        comments.cursor = std::exchange(cursor, CommentCursor{});
        foundation::SetNormalColors(console);
        foundation::DrawScreenFrame(console, ": Comments regarding ", draft.name);
        // Has to come before the hand-over: on success this program ends, and the stored draft is
        // what ContinueCreateAfterComments starts from.
        StoreDraft(draft, ed.shared);
        if (HandCommentsToEditor(ed, comments)) return Next::kQuit;
        step = Step::kComplication;  // the editor could not be started
        break;
      }
      case Step::kAttributes: {
        // The entries are edited in the draft itself, so they are still there when the user goes
        // back to the comments and returns.
        const EntryEnd end = EnterAttributes(ed, ed.Msg1(kb::kMsgCreating), draft.entries);
        if (end == EntryEnd::kSave) {
          step = Step::kSave;
        } else {
          foundation::CheckTelecomDiskette(console);
          step = Step::kComments;
        }
        break;
      }
      case Step::kSave: {
        foundation::DisplayPromptCentered(console, "Please wait...");
        // kChanged is returned only when the save reports success.
        if (SaveDisease(ed, ToNewDisease(draft))) return Next::kChanged;
        // The save was given up at its failure's message and wrote nothing: the comments go
        // back to the document editor as they were typed, the rest of the disease kept, so
        // that no typed text is lost and the save can be tried again from there.
        ReadTables(ed);
        // committedOpenLine still holds its value from the editor's return, so the comments step
        // can reopen the last line.
        step = Step::kComments;
        break;
      }
    }
  }
}
}  // namespace

Next CreateDisease(KbEditor& ed) {
  // Tested before the shared work is cleared. With 1199 diseases one more can be created; with
  // 1200 the message appears and the main menu follows.
  if (ed.counts.DiseaseCount >= kMaxDiseases) {
    foundation::DrawScreenFrame(ed.console, ": " + ed.Msg1(kb::kMsgCreating) + "a new disease");
    foundation::ShowMessageBox(ed.console, ed.Msg2(kb::kMsgLimitStart) + " (1200) of diseases" +
                                               ed.Msg2(kb::kMsgLimitEnd));
    return Next::kMainMenu;
  }
  // Nothing created for another function is left pending (kbaux may hand over anything).
  ed.shared.disease = foundation::DiseaseWork{};
  DiseaseDraft draft;
  return RunSteps(ed, draft, Step::kName);
}

Next ContinueCreateAfterComments(KbEditor& ed) {
  DiseaseDraft draft = LoadDraft(ed.shared);
  // The subtitle was set when the name was accepted, before control went to the editor, so it is
  // set again from the loaded draft.
  ed.console.screen.ScreenSubtitle = draft.name;
  const std::string openLine = ed.shared.editing.SavedOpenLine;
  const ReturnedComments back = TakeReturnedComments(ed.shared);
  draft.comments = back.lines;
  // back() may be called because a committed open line means there is at least one line.
  draft.committedOpenLine = back.openLineCommitted ? back.lines.back() : "";
  if (back.how == CommentReturn::kDirectory && !openLine.empty()) {
    // The line being typed goes back to the editor as its open line.
    draft.comments.push_back(openLine);
    // The line is added and marked as committed so that the comments step takes it off again.
    // Lines a and b with c being typed become a, b, c here, and the editor gets a and b with c
    // open.
    draft.committedOpenLine = openLine;
  }
  switch (back.how) {
    case CommentReturn::kBack:
      // Ctrl+Esc in the editor goes to the last association list, the step before the comments.
      return RunSteps(ed, draft, Step::kComplication);
    case CommentReturn::kDirectory:
      ShowDirectoryBesideComments(ed);
      // The draft goes straight back to the editor, with the cursor where it stood before the
      // directory was shown.
      return RunSteps(ed, draft, Step::kComments, back.cursor);
    case CommentReturn::kStore:
      break;
  }
  foundation::CheckDataBaseDiskette(ed.console);
  return RunSteps(ed, draft, Step::kAttributes);
}

}  // namespace zel::kb_editor

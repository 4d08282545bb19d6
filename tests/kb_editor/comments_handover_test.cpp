// A disease's comments between kbmgr and the real document editor, both on headless machines:
// kbmgr's H hands the comments over, editr edits them with scripted keys and hands them back,
// kbmgr stores them (or goes back, or shows the directory and enters editr again).
#include <gtest/gtest.h>

#include "document_editor/editor.h"
#include "foundation/shared_state.h"
#include "kbmgr_fixture.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/location.h"
#include "knowledge_base/message_files.h"
#include "knowledge_base/text_chains.h"
#include "platform/fault_injection.h"

namespace zel::kb_editor::testing {
namespace {
namespace kb = zel::knowledge_base;

const std::vector<std::string> kStoredComments = {"Spreads in the spring and the ", "autumn.\xff",
                                                  "Rare.\xff"};

class CommentsHandoverTest : public KbmgrTest {
 protected:
  CommentsHandoverTest() {
    AddDisease("Alpha", {{1}, {2, 3, true}});
    AddDisease("Beta", {{3}, {4}});
    model.diseases[1].chains[0] = {"Crowds", "Winter"};
    model.diseases[1].chains[3] = kStoredComments;
    Write();
    PutProgramFile("zeleditr");
    PutProgramFile("zelkbmgr");
    NewMachine();
  }

  // Scripts keys by name ("<Down>") or as typed text.
  void Script(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) Keys({key});
  }

  // kbmgr from its start: B, disease 2, H; the record it hands to editr.
  foundation::SharedState ChangeCommentsOfBeta() {
    Keys({"B", "2", "<Enter>", "H"});
    started.reset();
    Run();
    return HandedTo("C:zeleditr");
  }
  foundation::SharedState HandedTo(const std::string& program) {
    EXPECT_TRUE(started.has_value()) << Screen();
    if (!started) return {};
    EXPECT_EQ(started->pcName, program);
    auto state = foundation::Deserialize(*started->sharedState);
    EXPECT_TRUE(state.has_value());
    return state.value_or(foundation::SharedState{});
  }

  // The real editr on the screen kbmgr left, entered with `handed` and given `keys`; the record
  // it hands back to kbmgr.
  foundation::SharedState Editr(const foundation::SharedState& handed,
                                const std::vector<std::string>& keys) {
    const platform::VideoMemory video = headless->machine.video;
    NewMachine();
    headless->machine.video = video;
    Script(keys);
    started.reset();
    try {
      document_editor::Editor editor(headless->machine, handed, foundation::ProgramId::kKbmgr);
      document_editor::RunEditor(editor);
    } catch (const platform::ProgramStarted& to) {
      started = to;
    } catch (const platform::ScriptExhausted&) {
    }
    return HandedTo("C:zelkbmgr");
  }

  // kbmgr entered again with what editr handed back; `script` scripts its keys and checks.
  // The record it hands to editr again, if it does.
  std::optional<foundation::SharedState> Kbmgr(const foundation::SharedState& back,
                                               const std::function<void()>& script = {},
                                               platform::FaultInjector* faults = nullptr) {
    const platform::VideoMemory video = headless->machine.video;
    NewMachine();
    if (faults != nullptr) headless->machine.drives().InjectFaults(faults);
    if (script) script();
    started.reset();
    Run(platform::Handover{video, foundation::Serialize(back)});
    headless->machine.drives().InjectFaults(nullptr);
    if (!started) return std::nullopt;
    return HandedTo("C:zeleditr");
  }

  std::vector<std::string> StoredComments(int d) const {
    const platform::Drives drives(directory);
    const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
    return kb::ReadDiseaseChain(base, kb::ReadCounts(base), d, kb::Chain::kComment);
  }
  std::string DocumentQuestion() const {
    const platform::Drives drives(directory);
    return kb::ReadMessageTexts(kb::KnowledgeBase(drives, "C:", "C:", "zel"))
        .set2[kb::kMsgDocumentQuestion];
  }
};

// Down from line 1 to the open line below the three stored lines, and a word typed there.
const std::vector<std::string> kToOpenLine = {"<Down>", "<Down>", "<Down>", "Tired"};

TEST_F(CommentsHandoverTest, CtrlDRoundTripKeepsEveryEditingItemAndTheOpenLine) {
  const foundation::SharedState handed = ChangeCommentsOfBeta();
  EXPECT_EQ(handed.editing.CommentLines, kStoredComments);
  EXPECT_EQ(handed.editing.PredisposingCount, 2);
  EXPECT_EQ(handed.editing.WindowLeft, 23);
  EXPECT_EQ(handed.editing.WindowRightLimit, 58);
  EXPECT_GT(handed.failure.FreeBytes, 0);

  // Ctrl-C copies line 1; Ctrl-D asks kbmgr for the directory.
  std::vector<std::string> keys = {"<Ctrl-C>"};
  keys.insert(keys.end(), kToOpenLine.begin(), kToOpenLine.end());
  keys.push_back("<Ctrl-D>");
  const foundation::SharedState back = Editr(handed, keys);
  EXPECT_EQ(back.key.KeyCode, 4);
  EXPECT_EQ(back.editing.SavedOpenLine, "Tired");
  EXPECT_EQ(back.editing.CopiedLines, std::vector<std::string>{kStoredComments[0]});

  // The directory display, left without a choice: editr again with everything as it was.
  const auto again = Kbmgr(back, [this] {
    Then([this] { EXPECT_TRUE(Shows("Disk Directory Display")) << Screen(); });
    Keys({"<Esc>"});
  });
  ASSERT_TRUE(again.has_value()) << Screen();
  EXPECT_EQ(again->editing, back.editing);
  EXPECT_EQ(again->handover.EditMode, "2");
  EXPECT_FALSE(again->handover.EditorAborted);
  EXPECT_GT(again->failure.FreeBytes, 0);

  // Esc in the editor: the open line is stored as the last line, with its mark.
  const foundation::SharedState done = Editr(*again, {"<Esc>"});
  EXPECT_FALSE(Kbmgr(done).has_value());
  EXPECT_TRUE(Shows("Changing Beta")) << Screen();
  std::vector<std::string> expected = kStoredComments;
  expected.push_back("Tired\xff");
  EXPECT_EQ(StoredComments(2), expected);
  EXPECT_EQ(CheckFindings(), "");
}

// The same round trip from the comment step of a disease being created: the open line and the
// cursor come back, and Esc then goes on to the attributes.
TEST_F(CommentsHandoverTest, CtrlDRoundTripWhileCreatingADisease) {
  Keys({"A", "Gamma", "<Enter>", "<Enter>", "<Enter>", "<Enter>"});
  Keys({"Crowds", "<Enter>", "<Enter>", "<Enter>", "<Enter>"});
  started.reset();
  Run();
  const foundation::SharedState handed = HandedTo("C:zeleditr");
  EXPECT_EQ(handed.handover.EditMode, "1");
  EXPECT_EQ(handed.editing.PredisposingCount, 1);
  const foundation::SharedState back =
      Editr(handed, {"Often seen", "<Enter>", "in May", "<Ctrl-D>"});
  EXPECT_EQ(back.editing.CurrentLine, 2);
  const auto again = Kbmgr(back, [this] { Keys({"<Esc>"}); });
  ASSERT_TRUE(again.has_value()) << Screen();
  EXPECT_EQ(again->editing, back.editing);
  EXPECT_EQ(again->handover.EditMode, "1");

  const foundation::SharedState done = Editr(*again, {"<Esc>"});
  EXPECT_FALSE(Kbmgr(done).has_value());
  EXPECT_TRUE(Shows("S)ave")) << Screen();
}

TEST_F(CommentsHandoverTest, ADocumentOpenedFromTheDirectoryIsOfferedWithTheWindowAtTheLeft) {
  WriteFile("notes.txt", "Fever follows\tthe rash.\r\n\r\nSecond paragraph\r\n");
  struct Case {
    const char* answer;
    bool toEditor;
    std::vector<std::string> lines;  // added to the stored ones
    std::string openLine;
  };
  const Case cases[] = {
      {"Y", true, {"Tired\xff", "Fever follows the rash. \xff", "\xff"}, "Second paragraph "},
      {"N", true, {}, "Tired"},
      {"<Esc>", false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    NewMachine();
    std::vector<std::string> keys = kToOpenLine;
    keys.push_back("<Ctrl-D>");
    const foundation::SharedState back = Editr(ChangeCommentsOfBeta(), keys);
    const auto before = Files();
    const std::string question = DocumentQuestion();
    const auto again = Kbmgr(back, [&] {
      Keys({"notes.txt", "<Enter>"});
      Then([this, question] { EXPECT_NE(Row(23).find(question), std::string::npos) << Screen(); });
      Keys({c.answer});
    });
    if (!c.toEditor) {
      EXPECT_FALSE(again.has_value());
      EXPECT_TRUE(Shows("Changing Beta")) << Screen();
      EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
      continue;
    }
    ASSERT_TRUE(again.has_value()) << Screen();
    EXPECT_EQ(again->document.DocumentMode, 20);
    EXPECT_EQ(again->editing.WindowLeft, 3);
    EXPECT_EQ(again->editing.WindowRightLimit, 38);
    std::vector<std::string> lines = kStoredComments;
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(again->editing.CommentLines, lines);
    EXPECT_EQ(again->editing.OpenLine, c.openLine);
    EXPECT_EQ(Region(4, 3, 11), "Comments:");
  }
}

// After Ctrl+Esc nothing is written; after Esc the lines are stored by the chain rules: in
// place when the chain is not longer, in place and appended when it is, padded with 127.
TEST_F(CommentsHandoverTest, EscStoresByTheChainRulesAndCtrlEscWritesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::vector<std::string> stored;
    bool grows;  // the next-free comment record moves on
  };
  const Case cases[] = {
      {"Ctrl+Esc", {"<Ctrl-Y>", "Lost", "<Ctrl-Esc>"}, kStoredComments, false},
      {"shorter", {"<Ctrl-Y>", "<Esc>"}, {"autumn.\xff", "Rare.\xff"}, false},
      {"longer",
       {"<Down>", "<Down>", "<Down>", "Often after a journey", "<Enter>", "Seen in May", "<Esc>"},
       {kStoredComments[0], kStoredComments[1], kStoredComments[2], "Often after a journey\xff",
        "Seen in May\xff"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write();
    NewMachine();
    const foundation::SharedState back = Editr(ChangeCommentsOfBeta(), c.keys);
    const auto before = Files();
    EXPECT_FALSE(Kbmgr(back).has_value());
    EXPECT_TRUE(Shows("Changing Beta")) << Screen();
    const auto after = Files();
    EXPECT_EQ(StoredComments(2), c.stored);
    EXPECT_EQ(CheckFindings(), "");
    // The chain keeps its start: "dispoint." never changes here.
    EXPECT_EQ(after.at("dispoint.zel"), before.at("dispoint.zel"));
    EXPECT_EQ(after.at("key.zel") != before.at("key.zel"), c.grows);
    if (std::string(c.name) == "Ctrl+Esc") {
      EXPECT_EQ(after, before);
    }
    for (const std::string& line : c.stored)
      EXPECT_NE(after.at("cmts.zel").find(line + std::string(36 - line.size(), '\x7f')),
                std::string::npos)
          << line;
  }
}

// A store that fails hands the same text to the editor again: after B or A of the disk-full
// choice (A prints it) and after Esc at another write error. Nothing is written.
TEST_F(CommentsHandoverTest, AFailedStoreGoesBackToTheEditorWithTheSameText) {
  struct Case {
    const char* name;
    platform::Fault fault;
    const char* answer;
    bool printed;
  };
  const Case cases[] = {
      {"disk full, B", platform::Fault::kNoSpace, "B", false},
      {"disk full, A", platform::Fault::kNoSpace, "A", true},
      {"write error, Esc", platform::Fault::kIoError, "<Esc>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewMachine();
    std::vector<std::string> keys = kToOpenLine;
    keys.push_back("<Esc>");
    const foundation::SharedState back = Editr(ChangeCommentsOfBeta(), keys);
    const auto before = Files();
    platform::FaultInjector faults;
    faults.FailAt(1, c.fault);
    const auto again = Kbmgr(
        back, [&] { Keys({c.answer}); }, &faults);
    ASSERT_TRUE(again.has_value()) << Screen();
    EXPECT_EQ(again->editing.CommentLines, kStoredComments);
    EXPECT_EQ(again->editing.OpenLine, "Tired");
    EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
    EXPECT_EQ(headless->printer.printed.find("Tired") != std::string::npos, c.printed)
        << headless->printer.printed;
  }
}

// A new disease whose save fails and is given up keeps what was typed: kbmgr enters the editor
// again with the comments, and the save then tried again writes the disease with them.
TEST_F(CommentsHandoverTest, AFailedSaveOfANewDiseaseGoesBackToTheEditorWithItsComments) {
  Keys({"A", "Gamma", "<Enter>", "<Enter>", "<Enter>", "<Enter>"});
  Keys({"<Enter>", "<Enter>", "<Enter>", "<Enter>"});
  started.reset();
  Run();
  const foundation::SharedState back = Editr(HandedTo("C:zeleditr"), {"Often seen", "<Esc>"});
  const auto before = Files();
  platform::FaultInjector faults;
  faults.FailAt(1, platform::Fault::kNoSpace);
  const auto again = Kbmgr(
      back,
      [this] {
        Keys({"1", "<Enter>", "1", "<Enter>", "n", "<Enter>", "3", "<Enter>", "S", "<Enter>", "B"});
      },
      &faults);
  ASSERT_TRUE(again.has_value()) << Screen();
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
  std::string text = again->editing.OpenLine;
  for (const std::string& line : again->editing.CommentLines) text += line;
  EXPECT_NE(text.find("Often seen"), std::string::npos) << text;
  EXPECT_EQ(again->disease.CurrentDiseaseName, "Gamma");

  const foundation::SharedState stored = Editr(*again, {"<Esc>"});
  EXPECT_FALSE(Kbmgr(stored, [this] { Keys({"S", "<Enter>"}); }).has_value()) << Screen();
  const platform::Drives drives(directory);
  const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
  const kb::Counts counts = kb::ReadCounts(base);
  ASSERT_EQ(counts.DiseaseCount, 3);
  EXPECT_EQ(kb::ReadDiseaseChain(base, counts, 3, kb::Chain::kComment),
            std::vector<std::string>{"Often seen\xff"});
}

}  // namespace
}  // namespace zel::kb_editor::testing

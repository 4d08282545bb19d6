// Creating a disease through the screens, on a headless kbmgr: the steps in their order, the
// visit to the document editor (played by the test, which hands the shared state back as the
// editor does), the attribute entry with attributes and a classification created on the way,
// and the save, judged by the checker and by the bytes the files must hold.
#include <gtest/gtest.h>

#include "foundation/shared_state.h"
#include "kbmgr_fixture.h"
#include "knowledge_base/file_set/checker.h"
#include "platform/fault_injection.h"
#include "tests/common/hex.h"

namespace zel::kb_editor::testing {
namespace {
using zel::testing::Hex;
using zel::testing::ToHex;

class CreateDiseaseTest : public KbmgrTest {
 protected:
  CreateDiseaseTest() {
    AddDisease("Alpha", {{1}, {2, 3, true}});
    Write();
    PutProgramFile("zeleditr");
  }
  // From the main menu to the comments: name, prevalence, ICD-9-CM code, DRG, the three lists.
  void KeysToComments(const std::string& name, const std::string& prevalence = "") {
    Keys({"A"});
    Then([this] { EXPECT_TRUE(Shows("ZEL/M: Creating a new disease")) << Screen(); });
    Keys({name, "<Enter>", prevalence, "<Enter>", "<Enter>", "<Enter>"});
    Keys({"Winter  coat  ", "<Enter>", "<Enter>", "<Enter>", "Otitis", "<Enter>", "<Enter>"});
  }
  // Runs until the program continues in editr; the record it handed over.
  // (After BackFromEditor, the program is entered with the editor's record.)
  foundation::SharedState RunToEditor() {
    started.reset();
    Run(handover);
    EXPECT_TRUE(started.has_value()) << Screen();
    if (!started) return {};
    EXPECT_EQ(started->pcName, "C:zeleditr");
    return *foundation::Deserialize(*started->sharedState);
  }
  // The editor gives control back with `state`; keys are scripted after this.
  void BackFromEditor(const foundation::SharedState& state) {
    const platform::VideoMemory video = headless->machine.video;
    NewMachine();
    handover = platform::Handover{video, foundation::Serialize(state)};
  }
  void RunBack() { Run(handover); }

  std::string Record(const std::string& file, int record, int length) const {
    const std::string bytes = ReadFile(file);
    const size_t at = static_cast<size_t>(record - 1) * static_cast<size_t>(length);
    return at < bytes.size() ? bytes.substr(at, static_cast<size_t>(length)) : "";
  }
  std::vector<std::string> Check() const { return zelkb::CheckKnowledgeBase(directory); }

  std::optional<platform::Handover> handover;
};

std::string Padded(const std::string& text, size_t width, char pad = ' ') {
  return text + std::string(width - text.size(), pad);
}

TEST_F(CreateDiseaseTest, TheStepsLeadToTheEditorAndTheSaveWritesEverything) {
  NewMachine();
  KeysToComments("Gamma cold   ", "0");
  Then([this] {
    // The comments step: title, the window's heading, the editor's prompt.
    EXPECT_TRUE(Shows(": Comments regarding Gamma cold")) << Screen();
    EXPECT_EQ(Region(4, 23, 31), "Comments:");
  });
  foundation::SharedState state = RunToEditor();
  EXPECT_TRUE(state.handover.ReturnFromEditor);
  EXPECT_EQ(state.handover.EditMode, "1");
  EXPECT_EQ(state.editing.WindowLeft, 23);
  EXPECT_EQ(state.editing.WindowRightLimit, 58);
  EXPECT_EQ(state.editing.WindowWidth, 36);
  EXPECT_EQ(state.editing.PredisposingCount, 1);
  EXPECT_EQ(state.editing.ComplicationCount, 1);
  EXPECT_EQ(state.config.OwnProgramName, "zelkbmgr");
  EXPECT_EQ(state.disease.CurrentDiseaseName, "Gamma cold");

  // The editor was left with Esc while "Rare" was still being typed.
  state.editing.CommentLines = {"Seen in winter.\xff"};
  state.editing.OpenLine = "Rare";
  BackFromEditor(state);
  // Signs, line 1 (Attribute 0001): essential, 30 %.
  Keys({"1", "<Enter>", "1", "<Enter>", "y", "<Enter>", "3", "<Enter>"});
  // A new attribute in a new classification, which sorts before the others.
  Keys({"C", "<Enter>", "y", "<Enter>", "A/B TEST", "<Enter>", "Ache", "<Enter>", "<Enter>",
        "<Enter>", "10", "<Enter>"});
  // A new attribute in Symptoms, at a cost.
  Keys({"C", "<Enter>", "<Enter>", "2", "<Enter>", "Zest", "<Enter>", "12.5", "<Enter>", "n",
        "<Enter>", "<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("3 A-B_TEST")) << Screen(); });
  Keys({"S", "<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Main Menu")) << Screen(); });
  RunBack();

  EXPECT_EQ(Check(), std::vector<std::string>{});
  EXPECT_EQ(Record("disease.zel", 2, 30), Padded("Gamma cold", 30));
  // 1201 x 2 + 1 + 12010 = 14413; 1201 x 9 + 21 = 10830; 22.
  EXPECT_EQ(ToHex(Record("attribin.zel", 2, 100)),
            ToHex(Hex("4D 38 4E 2A 16 00") + std::string(94, ' ')));
  EXPECT_EQ(ReadFile("class.zel"), "A-B_TEST\r\nSigns\r\nSymptoms\r\n");
  EXPECT_EQ(ReadFile("A-B_TEST.zel"), "00021Ache\r\n");
  EXPECT_EQ(ReadFile("Symptoms.zel").substr(ReadFile("Symptoms.zel").size() - 11), "00022Zest\r\n");
  // Cost 12.5 as a 4-byte real: 0x48 mantissa, exponent 0x84.
  EXPECT_EQ(ToHex(Record("attrcost.zel", 22, 4)), "00 00 48 84");
  // The predisposing line with one blank for each run; the open line kept with its mark.
  EXPECT_EQ(Record("predis.zel", 1, 34), Hex("00 00 00 00") + Padded("Winter coat", 30));
  EXPECT_EQ(Record("cmts.zel", 1, 40),
            Hex("00 00 00 82") + Padded("Seen in winter.\xff", 36, '\x7f'));
  EXPECT_EQ(Record("cmts.zel", 2, 40), Hex("00 00 00 00") + Padded("Rare\xff", 36, '\x7f'));
  // A prevalence of 0 is stored as 0.000016: code 1 - 32768.
  EXPECT_EQ(ToHex(ReadFile("prev.zel").substr(7 + 4, 2)), "01 80");
  // The references: Attribute 0001 gains 10 x 2 + 2, Ache 29, Zest 20.
  EXPECT_EQ(ToHex(Record("ds.zel", 21, 40).substr(0, 4)), "1D 00 00 00");
  EXPECT_EQ(ToHex(Record("ds.zel", 22, 40).substr(0, 4)), "14 00 00 00");
}

TEST_F(CreateDiseaseTest, CtrlEscInTheEditorGoesBackToTheComplicationsWithEverythingKept) {
  NewMachine();
  const std::string before = ReadFile("key.zel");
  KeysToComments("Gamma cold");
  foundation::SharedState state = RunToEditor();
  state.editing.CommentLines = {"Kept.\xff"};
  state.handover.EditorAborted = true;
  BackFromEditor(state);
  Then([this] {
    EXPECT_EQ(Region(4, 4, 17), "Complications:") << Screen();
    EXPECT_NE(Row(6).find("1: Otitis"), std::string::npos);
  });
  // Enter goes on to the comments again, which still hold the line.
  Keys({"<Enter>"});
  state = RunToEditor();
  EXPECT_EQ(state.editing.CommentLines, std::vector<std::string>{"Kept.\xff"});
  EXPECT_FALSE(state.handover.EditorAborted);
  EXPECT_EQ(ReadFile("key.zel"), before);
}

TEST_F(CreateDiseaseTest, BackFromTheAttributesReopensTheLineThatWasOpen) {
  NewMachine();
  KeysToComments("Gamma cold");
  foundation::SharedState state = RunToEditor();
  state.editing.CommentLines = {"First.\xff"};
  state.editing.OpenLine = "Still typing";
  BackFromEditor(state);
  Keys({"<Esc>"});
  state = RunToEditor();
  EXPECT_EQ(state.editing.CommentLines, std::vector<std::string>{"First.\xff"});
  EXPECT_EQ(state.editing.OpenLine, "Still typing");
}

TEST_F(CreateDiseaseTest, NamesAreTrimmedAndRefusedWhenTakenOrUnstorable) {
  NewMachine();
  // "Alpha" exists (even with blanks after it); "$" and a character outside ASCII beep.
  Keys({"A", "Alpha   ", "<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Alpha is already present;")) << Screen(); });
  Keys({"<Enter>"});
  ExpectBeeps(1, {"A$", "<Enter>"});
  ExpectBeeps(1, {"Caf\xe9", "<Enter>"});
  ExpectBeeps(1, {"<Enter>"});  // nothing typed and no default
  Keys({"<Esc>"});
  Then([this] { EXPECT_TRUE(Shows("Main Menu")) << Screen(); });
  Run();
}

TEST_F(CreateDiseaseTest, AnAttributeChosenTwiceBeepsAndNegativeCostsAreRefused) {
  NewMachine();
  KeysToComments("Gamma cold");
  foundation::SharedState state = RunToEditor();
  BackFromEditor(state);
  Keys({"N", "<Enter>", "5", "<Enter>", "<Enter>", "<Enter>"});
  ExpectBeeps(1, {"N", "<Enter>", "5", "<Enter>"});
  // A new attribute: a negative cost, a cost with a blank and one above the limit beep.
  Keys({"C", "<Enter>", "<Enter>", "1", "<Enter>", "Yawn", "<Enter>"});
  ExpectBeeps(1, {"-3", "<Enter>"});
  ExpectBeeps(1, {"3 4", "<Enter>"});
  ExpectBeeps(1, {"99999"});
  Keys({"<Enter>", "<Enter>", "<Enter>"});
  // A classification typed with "+" is stored with "&" (a file name can hold that).
  Keys({"C", "<Enter>", "y", "<Enter>", "A+B", "<Enter>", "Itch", "<Enter>", "<Enter>", "<Enter>",
        "<Enter>"});
  Keys({"S", "<Enter>"});
  RunBack();
  EXPECT_EQ(Check(), std::vector<std::string>{});
  // Attribute 5 at 10 %, Yawn (21) and Itch (22) at 10 %.
  EXPECT_EQ(ToHex(Record("attribin.zel", 2, 100).substr(0, 8)), "05 00 15 00 16 00 20 20");
  EXPECT_EQ(ToHex(Record("attrcost.zel", 21, 4)), "00 00 00 00");
  EXPECT_EQ(ReadFile("class.zel"), "A&B\r\nSigns\r\nSymptoms\r\n");
  EXPECT_EQ(ReadFile("A&B.zel"), "00022Itch\r\n");
}

TEST_F(CreateDiseaseTest, FiftyAttributesShowTheLimitAndSaveAtOnce) {
  SetAttributes(60);
  model.diseases.clear();
  Write();
  NewMachine();
  KeysToComments("Full");
  foundation::SharedState state = RunToEditor();
  BackFromEditor(state);
  for (int a = 1; a <= 50; ++a)
    Keys({"N", "<Enter>", std::to_string(a), "<Enter>", "<Enter>", "<Enter>"});
  Then([this] {
    EXPECT_TRUE(Shows("of attributes input.  Press <Enter> to write to dis")) << Screen();
  });
  Keys({"<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Main Menu")) << Screen(); });
  RunBack();
  EXPECT_EQ(Check(), std::vector<std::string>{});
  const std::string record = Record("attribin.zel", 1, 100);
  for (int a = 1; a <= 50; ++a) {
    EXPECT_EQ(static_cast<uint8_t>(record[2 * (a - 1)]), a) << a;
  }
}

// A reference refused by a full list: its message after the save, and the attribute left out of
// the new disease as well, so that both directions agree.
TEST_F(CreateDiseaseTest, AnAttributeWhoseListIsFullIsLeftOutWithItsMessage) {
  model.diseases.clear();
  for (int d = 1; d <= 400; ++d)
    AddDisease("Disease " + std::to_string(1000 + d), {{1, 1 + d % 10}});
  Write();
  NewMachine();
  KeysToComments("Gamma cold");
  foundation::SharedState state = RunToEditor();
  BackFromEditor(state);
  Keys({"N", "<Enter>", "1", "<Enter>", "<Enter>", "<Enter>"});
  Keys({"N", "<Enter>", "2", "<Enter>", "<Enter>", "4", "<Enter>"});
  Keys({"S", "<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("dl.zel full at 4010; the list is full;")) << Screen(); });
  Keys({"<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Main Menu")) << Screen(); });
  RunBack();
  EXPECT_EQ(Check(), std::vector<std::string>{});
  // Only attribute 2 at 40 %: 1201 x 3 + 2 = 3605; its list holds 10 x 401 + 3 = 4013.
  EXPECT_EQ(ToHex(Record("attribin.zel", 401, 100).substr(0, 4)), "15 0E 20 20");
  EXPECT_EQ(ToHex(Record("ds.zel", 2, 40).substr(0, 4)), "AD 0F 00 00");
}

// A failure while the disease is saved: the message, then the user's answer. Enter at a
// write-protected disk repeats the save (the fault is gone by then) and it is written whole;
// Esc there, B at a full disk, or an I/O error (the general message) give it up: every file
// stays as it was and the comments go back to the editor, nothing typed lost.
TEST_F(CreateDiseaseTest, AFailedSaveIsRepeatedOrGivenUpWhole) {
  struct Case {
    long point;
    platform::Fault fault;
    const char* answer;
    bool saved;
  };
  const Case cases[] = {
      {1, platform::Fault::kReadOnly, "<Enter>", true},
      {5, platform::Fault::kReadOnly, "<Esc>", false},
      {3, platform::Fault::kIoError, "<Enter>", false},
      {2, platform::Fault::kNoSpace, "B", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.point) + " " + c.answer);
    Write();  // the data base as it was
    handover.reset();
    NewMachine();
    KeysToComments("Gamma cold");
    foundation::SharedState state = RunToEditor();
    BackFromEditor(state);
    platform::FaultInjector faults;
    std::map<std::string, std::string> before;
    Keys({"N", "<Enter>", "3", "<Enter>", "<Enter>", "<Enter>"});
    Then([&] {
      before = {{"key.zel", ReadFile("key.zel")},
                {"disease.zel", ReadFile("disease.zel")},
                {"ds.zel", ReadFile("ds.zel")},
                {"disorder.zel", ReadFile("disorder.zel")}};
      faults.FailAt(c.point, c.fault);
      ed->console.machine.drives().InjectFaults(&faults);
    });
    Keys({"S", "<Enter>", c.answer});
    if (c.saved) {
      Then([&] {
        ed->console.machine.drives().InjectFaults(nullptr);
        EXPECT_TRUE(Shows("Main Menu")) << Screen();
      });
    }
    started.reset();
    RunBack();
    if (!c.saved) {
      // Given up: the comments go back to the editor with the disease still being created.
      ASSERT_TRUE(started.has_value()) << Screen();
      EXPECT_EQ(started->pcName, "C:zeleditr");
      const auto again = foundation::Deserialize(started->sharedState.value_or(""));
      ASSERT_TRUE(again.has_value());
      EXPECT_EQ(again->disease.CurrentDiseaseName, "Gamma cold");
      EXPECT_EQ(again->handover.EditMode, "1");
    }
    EXPECT_EQ(Check(), std::vector<std::string>{});
    if (c.saved) {
      EXPECT_EQ(Record("disease.zel", 2, 30), Padded("Gamma cold", 30));
    } else {
      EXPECT_EQ(ReadFile("key.zel"), before["key.zel"]);
      EXPECT_EQ(ReadFile("disease.zel"), before["disease.zel"]);
      EXPECT_EQ(ReadFile("ds.zel"), before["ds.zel"]);
      EXPECT_EQ(ReadFile("disorder.zel"), before["disorder.zel"]);
    }
    ed.reset();
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    PutProgramFile("zeleditr");
  }
}

}  // namespace
}  // namespace zel::kb_editor::testing

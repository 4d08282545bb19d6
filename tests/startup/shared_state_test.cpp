/*
 * Checks the record that one program hands to the next, from Serialize and Deserialize through
 * ContinueIn and RequireSharedState to the functions that decide where the receiving program goes
 * on. The first tests send a filled SharedState through its byte form and back; the switch test
 * takes the bytes that the simulated starter caught and gives them to the receiving side as a
 * platform::Handover. Some of the deciding functions also change the state they are given, such as
 * the return flag or the own program name, so the order of calls and checks matters in the later
 * tests.
 */
#include "foundation/shared_state.h"

#include "foundation/configuration.h"
#include "foundation/program_switch.h"
#include "platform/system_error.h"
#include "startup_fixture.h"

namespace zel::startup_test {
namespace {

using foundation::KbmgrEntry;
using foundation::ProgramId;
using foundation::SharedState;

// Every item set to a value that differs from its default.
SharedState EveryItemSet() {
  SharedState s;
  // The braces fill the members by position. A member added to one of these structures needs its
  // value at the same place here; one added at the end and forgotten would keep its default, and
  // the round trip would no longer show that it is sent.
  s.config = {"cardio", "A:", "B:", 1, 2, 14, 1, "cardiokbmgr", "weiter mit <Enter>."};
  s.VideoSegment = 0xB000;
  for (size_t i = 0; i < s.messages.set1.size(); ++i) {
    // Each text names its set and its index, so messages that arrive swapped or shifted do not
    // compare equal.
    s.messages.set1[i] = "one " + std::to_string(i);
    s.messages.set2[i] = "two " + std::to_string(i);
  }
  s.screen.TextAttribute = 0x1E;
  s.screen.PromptText = "prompt";
  s.screen.PromptColumn = 7;
  s.screen.TitlePrefix = "ZEL/M";
  s.screen.ScreenTitle = ": Comments of ";
  s.screen.ScreenSubtitle = "Anemia";
  s.screen.NoSplit = true;
  s.screen.InPrompt = true;
  for (size_t i = 0; i < s.screen.SavedScreen.size(); ++i) {
    // The cast keeps the low eight bits, so the pattern wraps: index 36 gives 252 and index 37
    // gives 259 - 256 = 3. As 7 is odd, no value comes twice within 256 bytes, and a shifted
    // screen is noticed.
    s.screen.SavedScreen[i] = static_cast<uint8_t>(i * 7);
  }
  s.screen.SavedCursorRow = 5;
  s.screen.SavedCursorColumn = 23;
  s.screen.ListColumn = 2;
  s.screen.HelpRecord = 53;
  s.key = {"E", 'E', 0, true, 67};
  s.field = {23, 74, 4, 1200, "dflt", true, "12", 12.5, true, true};
  s.failure = {71, 520, "Data Base", 2, "Program", 14999, "B:notes.txt", "ds.zel", true};
  s.handover = {true, "2", true, "Deleting", 305, "B:symptoms.zel", 7};
  // The empty line between two others checks that a list keeps its empty members and their places.
  s.document = {20, "B:notes.txt", 2, {"line one", "", "line three"}, 3, true, 4096, 1, 79, 79};
  // The byte 0xFF cannot occur in UTF-8 text, so these lines get through unchanged only if the
  // record treats strings as plain bytes.
  s.editing = {{"first\xFF", "second"}, "open", "saved open", 25, 60, 34, 2, 3, 4, 5, 6,
               {"copied\xFF", "lines"}};
  // Among the numbers are a negative one and both ends of the signed 16-bit range, -32768 and
  // 32767, which a wrong width or a lost sign would alter.
  s.knowledgeBase = {12,
                     305,
                     41,
                     17,
                     9,
                     120,
                     3,
                     2.5,
                     {"Symptoms", "Signs"},
                     {1, -2, 3},
                     {-32768, 32767},
                     true,
                     true,
                     {5, 6},
                     {7},
                     {"00012Fever", "00013Cough"}};
  s.disease = {9,
               "Anemia",
               std::string("\x01\x02 ", 3),
               1,
               {12, 13},
               {"New class"},
               {"00306New attributeNew class  12.5"},
               {"Iron loss"},
               {"Bleeding"},
               {"Shock"},
               std::string(16, 'c'),
               "0.1",
               "280.9",
               "395"};
  s.telecom = {19, 17, {"received"}, 1, "C:capture.txt", {"COM1:", "1200"}};
  return s;
}

TEST(SharedState, EveryItemArrivesUnchanged) {
  const SharedState sent = EveryItemSet();
  const auto received = foundation::Deserialize(foundation::Serialize(sent));
  ASSERT_TRUE(received.has_value());
  // The parts of the record each compare every member they have.
  EXPECT_EQ(received->handover, sent.handover);
  EXPECT_EQ(received->document, sent.document);
  EXPECT_EQ(received->editing, sent.editing);
  EXPECT_EQ(received->knowledgeBase, sent.knowledgeBase);
  EXPECT_EQ(received->disease, sent.disease);
  EXPECT_EQ(received->telecom, sent.telecom);
  EXPECT_EQ(received->VideoSegment, 0xB000);
  // The Console's parts, member by member.
  const auto& c = received->config;
  // Both lists name the members by hand, in the same order. A member added to the configuration
  // has to be added to both, or its loss on the way would go unnoticed here.
  EXPECT_EQ(std::tie(c.DataBaseName, c.ProgramDrive, c.DataBaseDrive, c.ProgramDriveNumber,
                     c.DataBaseDriveNumber, c.ForegroundColor, c.BackgroundColor, c.OwnProgramName,
                     c.PromptContinue),
            std::tie(sent.config.DataBaseName, sent.config.ProgramDrive, sent.config.DataBaseDrive,
                     sent.config.ProgramDriveNumber, sent.config.DataBaseDriveNumber,
                     sent.config.ForegroundColor, sent.config.BackgroundColor,
                     sent.config.OwnProgramName, sent.config.PromptContinue));
  EXPECT_EQ(received->messages.set1, sent.messages.set1);
  EXPECT_EQ(received->messages.set2, sent.messages.set2);
  const auto& s = received->screen;
  const auto& t = sent.screen;
  EXPECT_EQ(std::tie(s.TextAttribute, s.PromptText, s.PromptColumn, s.TitlePrefix, s.ScreenTitle,
                     s.ScreenSubtitle, s.NoSplit, s.InPrompt, s.SavedScreen, s.SavedCursorRow,
                     s.SavedCursorColumn, s.ListColumn, s.HelpRecord),
            std::tie(t.TextAttribute, t.PromptText, t.PromptColumn, t.TitlePrefix, t.ScreenTitle,
                     t.ScreenSubtitle, t.NoSplit, t.InPrompt, t.SavedScreen, t.SavedCursorRow,
                     t.SavedCursorColumn, t.ListColumn, t.HelpRecord));
  const auto& k = received->key;
  EXPECT_EQ(std::tie(k.KeyText, k.KeyCode, k.KeyValue, k.ExtendedKey, k.ScanCode),
            std::tie(sent.key.KeyText, sent.key.KeyCode, sent.key.KeyValue, sent.key.ExtendedKey,
                     sent.key.ScanCode));
  const auto& f = received->field;
  const auto& g = sent.field;
  EXPECT_EQ(
      std::tie(f.FieldRow, f.FieldColumn, f.FieldLength, f.FieldUpperBound, f.FieldDefault,
               f.DirectoryKeyReturns, f.FieldText, f.FieldValue, f.FieldEscaped, f.FieldEmpty),
      std::tie(g.FieldRow, g.FieldColumn, g.FieldLength, g.FieldUpperBound, g.FieldDefault,
               g.DirectoryKeyReturns, g.FieldText, g.FieldValue, g.FieldEscaped, g.FieldEmpty));
  const auto& e = received->failure;
  const auto& h = sent.failure;
  EXPECT_EQ(std::tie(e.ErrorNumber, e.StatementNumber, e.ExpectedLabel, e.CheckDrive, e.LabelRead,
                     e.FreeBytes, e.DocumentFileName, e.CurrentFileName, e.MainMenuReached),
            std::tie(h.ErrorNumber, h.StatementNumber, h.ExpectedLabel, h.CheckDrive, h.LabelRead,
                     h.FreeBytes, h.DocumentFileName, h.CurrentFileName, h.MainMenuReached));
}

TEST(SharedState, BytesThatAreNoRecordAreNotTaken) {
  const std::string bytes = foundation::Serialize(EveryItemSet());
  EXPECT_FALSE(foundation::Deserialize(""));
  EXPECT_FALSE(foundation::Deserialize("not a record at all"));
  // One byte too few and one byte too many are both refused: a record has to use up its bytes
  // exactly.
  EXPECT_FALSE(foundation::Deserialize(bytes.substr(0, bytes.size() - 1)));
  EXPECT_FALSE(foundation::Deserialize(bytes + "x"));
  // The eight bytes behind the heading line are overwritten. Read with the low byte first, seven
  // times 0xFF and then 0x7F make 0x7FFFFFFFFFFFFFFF, the largest signed 64-bit number. The
  // heading spelled out here must match the one Serialize writes, or the replacement would hit
  // other bytes.
  std::string huge = bytes;
  // A count far beyond the bytes present must be refused, not allocated.
  huge.replace(std::string("ZEL shared state 2\n").size(), 8, std::string(7, '\xFF') + "\x7F");
  EXPECT_FALSE(foundation::Deserialize(huge));
}

// Adds nothing to StartupTest; it gives the tests of program switching a suite name of their own.
class ProgramSwitchTest : public StartupTest {};

TEST_F(ProgramSwitchTest, ContinueInPassesTheRecordAndStartAnewNothing) {
  // Both files must exist, because a switch to a missing program ends in error 53 instead of a
  // start.
  Put("zelkbaux", "#!zel /bin/true\n");
  Put("zelinfer", "#!zel /bin/true\n");
  foundation::Console& console = NewConsole(ProgramId::kKbmgr);
  // These values differ from the ones EveryItemSet puts into the record, "cardio" and "A:", so the
  // checks below can tell which of the two were sent.
  console.config.DataBaseName = "zel";
  console.config.ProgramDrive = "C:";
  console.config.OwnProgramName = "zelkbmgr";
  console.key.KeyCode = 'K';
  SharedState state = EveryItemSet();
  EXPECT_THROW(foundation::ContinueIn(console, state, ProgramId::kKbaux), platform::ProgramStarted);
  EXPECT_THROW(foundation::StartAnew(console, ProgramId::kInfer), platform::ProgramStarted);
  ASSERT_EQ(pc().starter.started.size(), 2u);
  EXPECT_EQ(pc().starter.started[0].pcName, "C:zelkbaux");
  EXPECT_EQ(pc().starter.started[1].pcName, "C:zelinfer");
  EXPECT_FALSE(pc().starter.started[1].sharedState.has_value());

  // Stands in for the change of process: the video memory stays the same, and the bytes come from
  // the first start, the one made by ContinueIn.
  platform::Handover handover{pc().machine().video, pc().starter.started[0].sharedState};
  SharedState entered =
      foundation::RequireSharedState(handover, test_support::ProfileOf(ProgramId::kKbaux));
  // Compared before DecideKbauxEntry gets the state, so that the record is seen just as
  // RequireSharedState returned it.
  EXPECT_EQ(entered, state);
  EXPECT_EQ(entered.config.DataBaseName, "zel") << "the Console's values go with the record";
  EXPECT_EQ(entered.key.KeyCode, 'K');
  EXPECT_EQ(foundation::DecideKbauxEntry(entered), 'K');
  // The sender was "zelkbmgr"; by now the state carries the name of the program that was entered.
  EXPECT_EQ(entered.config.OwnProgramName, "zelkbaux");
}

TEST_F(ProgramSwitchTest, AMissingProgramFileIsReportedAs53) {
  foundation::Console& console = NewConsole(ProgramId::kLauncher);
  console.config.DataBaseName = "zel";
  // Caught by hand because the number in the exception matters, not just its type; a StartAnew
  // that returned would reach ADD_FAILURE.
  try {
    foundation::StartAnew(console, ProgramId::kComms);
    ADD_FAILURE();
  } catch (const platform::SystemError& failure) {
    EXPECT_EQ(failure.number(), platform::kFileNotFound);
  }
}

TEST(ProgramSwitch, ContinuationsRefuseToStartWithoutARecord) {
  for (ProgramId program : {ProgramId::kKbaux, ProgramId::kEditr}) {
    const std::optional<platform::Handover> none;
    EXPECT_THROW(foundation::RequireSharedState(none, test_support::ProfileOf(program)),
                 foundation::FatalStartup);
    // A handover that carries the screen but no record is as fatal for these two programs as no
    // handover at all.
    const std::optional<platform::Handover> screenOnly = platform::Handover{};
    EXPECT_THROW(foundation::RequireSharedState(screenOnly, test_support::ProfileOf(program)),
                 foundation::FatalStartup);
  }
}

TEST(ProgramSwitch, KbmgrEntryIsDecidedBeforeItsOwnNameIsSet) {
  struct Case {
    const char* name;
    const char* own;  // OwnProgramName handed over
    int key;
    bool fromEditor;
    const char* editMode;
    KbmgrEntry expected;
  };
  // Coming back from the editor, the edit mode decides: "1" goes on creating, "2" changing.
  // Otherwise the key letter decides, in either case of letter, provided that the sender was the
  // kbaux of the same data base; the last two rows have a fitting key but the wrong sender, and
  // start normally.
  const Case cases[] = {
      {"back from editr creating", "zelkbmgr", 0, true, "1", KbmgrEntry::kContinueCreateComments},
      {"back from editr changing", "zelkbmgr", 0, true, "2", KbmgrEntry::kContinueChangeComments},
      {"kbaux D", "zelkbaux", 'D', false, "", KbmgrEntry::kCreateAttribute},
      {"kbaux H", "zelkbaux", 'H', false, "", KbmgrEntry::kDeleteAttribute},
      {"kbaux A", "zelkbaux", 'A', false, "", KbmgrEntry::kCreateDisease},
      {"kbaux b", "zelkbaux", 'b', false, "", KbmgrEntry::kChangeDisease},
      {"kbaux C", "zelkbaux", 'C', false, "Deleting", KbmgrEntry::kDeleteDisease},
      {"own name left by kbmgr", "zelkbmgr", 'D', false, "", KbmgrEntry::kNormalStart},
      {"another data base's kbaux", "cardiokbaux", 'D', false, "", KbmgrEntry::kNormalStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedState state;
    // The record's data base follows the sender's prefix. For "cardiokbaux" it is "cardio" while
    // the program is entered for "zel", which makes the record a foreign one.
    state.config.DataBaseName = std::string(c.own).starts_with("cardio") ? "cardio" : "zel";
    state.config.OwnProgramName = c.own;
    state.key.KeyCode = c.key;
    state.handover.ReturnFromEditor = c.fromEditor;
    state.handover.EditMode = c.editMode;
    // The same word is handed over as the edit mode in the row "kbaux C", so the message set and
    // the edit mode agree there.
    state.messages.set1[4] = "Deleting";
    EXPECT_EQ(foundation::DecideKbmgrEntry(&state, "zel"), c.expected);
    // The decision depends on the sender's name, so the program's own name may replace it only
    // afterwards. Both checks apply to continued work; for a normal start nothing is asserted
    // about the state.
    if (c.expected != KbmgrEntry::kNormalStart) {
      EXPECT_EQ(state.config.OwnProgramName, "zelkbmgr");
      EXPECT_FALSE(state.handover.ReturnFromEditor);
    }
  }
  // A null pointer stands for having no record, which is an ordinary start here, unlike for kbaux
  // and editr.
  EXPECT_EQ(foundation::DecideKbmgrEntry(nullptr, "zel"), KbmgrEntry::kNormalStart);
}

TEST(ProgramSwitch, KbauxCommsAndEditrEntries) {
  SharedState state;
  state.config.DataBaseName = "zel";
  // Neither these letters nor a missing key is an entry into kbaux, so the result is empty.
  for (int key : {int('A'), int('D'), 0}) {
    state.key.KeyCode = key;
    EXPECT_FALSE(foundation::DecideKbauxEntry(state)) << key;
  }
  // A small letter is accepted and comes back as its capital.
  state.key.KeyCode = 'e';
  EXPECT_EQ(foundation::DecideKbauxEntry(state), 'E');

  EXPECT_EQ(foundation::DecideCommsEntry(&state, "zel"), foundation::CommsEntry::kNormalStart);
  state.handover.ReturnFromEditor = true;
  // The flag is set, but the record belongs to "zel" and not to "other". This call must leave the
  // flag standing, because the next one, for the right data base, still depends on it; that one
  // then clears it.
  EXPECT_EQ(foundation::DecideCommsEntry(&state, "other"), foundation::CommsEntry::kNormalStart);
  EXPECT_EQ(foundation::DecideCommsEntry(&state, "zel"), foundation::CommsEntry::kReturnFromEditor);
  EXPECT_FALSE(state.handover.ReturnFromEditor);

  const std::pair<const char*, std::optional<ProgramId>> callers[] = {
      {"zelkbmgr", ProgramId::kKbmgr}, {"zelcomms", ProgramId::kComms}, {"zelinfer", std::nullopt},
      {"otherkbmgr", std::nullopt},    {"zelkbaux", std::nullopt},      {"", std::nullopt}};
  // A caller is recognised by the data base name followed by kbmgr or comms. Other programs, the
  // kbmgr of another data base and an empty name give no caller.
  for (const auto& [own, expected] : callers) {
    state.config.OwnProgramName = own;
    EXPECT_EQ(foundation::EditrCaller(state), expected) << own;
  }
}

}  // namespace
}  // namespace zel::startup_test

// kbmgr -> kbaux -> kbmgr: the shared state carried item by item, the writers' lock held
// throughout (another writer is refused at every step) and released at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include "kb_editor/kb_editor.h"
#include "kb_editor/start/start_kbmgr.h"
#include "kb_editor_second/main_menu.h"
#include "knowledge_base/data_base_lock.h"
#include "tests/kb_editor_second/kbaux_fixture.h"

namespace zel::kbaux_testing {
namespace {
namespace kb = knowledge_base;

using RoundTripTest = KbauxTest;

// What one program handed on, with the lock descriptor kept open as across an exec (the
// handing program's own object goes, as its process would).
platform::Handover HandedOn(platform::HeadlessMachine& pc) {
  const platform::ProgramStarted& started = pc.starter.started.back();
  platform::Handover handover{pc.machine().video, started.sharedState, std::nullopt};
  if (started.writerLock) handover.writerLock = ::dup(*started.writerLock);
  return handover;
}

bool AnotherWriterRefused(const kb::KnowledgeBase& base) {
  try {
    kb::WriterLock other(base);
  } catch (const kb::DataBaseInUse&) {
    return true;
  }
  return false;
}

TEST_F(RoundTripTest, TheStateAndTheLockTravelThereAndBack) {
  // kbmgr started anew; L hands the attribute display to kbaux.
  Put("zelkbaux", "");
  std::optional<platform::Handover> toKbaux;
  foundation::SharedState fromKbmgr;
  {
    kb_editor::KbEditor kbmgr(pc().machine());
    pc().keyboard.Text("L");
    EXPECT_THROW(kb_editor::RunKbmgr(kbmgr, std::nullopt), platform::ProgramStarted) << Screen();
    ASSERT_EQ(pc().starter.started.back().pcName, "C:zelkbaux");
    toKbaux = HandedOn(pc());
    fromKbmgr = *foundation::Deserialize(*toKbaux->sharedState);
  }
  ASSERT_TRUE(toKbaux->writerLock);
  EXPECT_TRUE(AnotherWriterRefused(Base()));
  EXPECT_EQ(fromKbmgr.key.KeyCode, 'L');

  // kbaux: the full list, a page, back to its menu, a wording change, then A for kbmgr.
  std::optional<platform::Handover> toKbmgr;
  foundation::SharedState fromKbaux;
  {
    kb_editor_second::Kbaux aux(pc().machine());
    const auto first = kb_editor_second::EnterKbaux(aux, fromKbmgr, toKbaux->writerLock);
    EXPECT_EQ(first, 'L');
    pc().keyboard.Text(std::string(kEnter) + " " + kEsc + kEsc + "E1\r2\rZoster rash\rA");
    EXPECT_THROW(kb_editor_second::RunKbaux(aux, first), platform::ProgramStarted) << Screen();
    ASSERT_EQ(pc().starter.started.back().pcName, "C:zelkbmgr");
    toKbmgr = HandedOn(pc());
    fromKbaux = *foundation::Deserialize(*toKbmgr->sharedState);
  }
  EXPECT_TRUE(AnotherWriterRefused(Base()));
  EXPECT_EQ(fromKbaux.config.OwnProgramName, "zelkbaux");
  EXPECT_EQ(fromKbaux.key.KeyCode, 'A');
  EXPECT_EQ(fromKbaux.knowledgeBase.RegionA, fromKbmgr.knowledgeBase.RegionA);
  EXPECT_EQ(fromKbaux.knowledgeBase.RegionB, fromKbmgr.knowledgeBase.RegionB);
  EXPECT_EQ(fromKbaux.knowledgeBase.ClassNames,
            (std::vector<std::string>{"Findings", "History", "Laboratory"}));
  EXPECT_EQ(fromKbaux.messages.set1, fromKbmgr.messages.set1);
  EXPECT_EQ(fromKbaux.messages.set2, fromKbmgr.messages.set2);
  EXPECT_EQ(fromKbaux.disease, fromKbmgr.disease);
  EXPECT_EQ(fromKbaux.config.DataBaseName, fromKbmgr.config.DataBaseName);

  // kbmgr takes it back and carries out A at once; Esc there, then P.
  {
    kb_editor::KbEditor kbmgr(pc().machine());
    pc().keyboard.Text(std::string(kEsc) + kEsc + kEsc + "P");
    try {
      kb_editor::RunKbmgr(kbmgr, toKbmgr);
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_EQ(kbmgr.shared.config.OwnProgramName, "zelkbmgr");
    EXPECT_TRUE(AnotherWriterRefused(Base()));
  }
  EXPECT_FALSE(AnotherWriterRefused(Base())) << "released when kbmgr ends";
  EXPECT_EQ(Violations(), "");
  zelkb::KbModel expected = SmallModel();
  expected.attributes[5].wording = "Zoster rash";
  EXPECT_EQ(Difference(BuiltFrom(expected), DataBaseFiles()), "");
}

}  // namespace
}  // namespace zel::kbaux_testing

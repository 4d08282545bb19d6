// The frame of every comms screen and the still-online warning.
#include "telecom/menu/frame.h"

#include "comms_fixture.h"

namespace zel::telecom::testing {
namespace {

using FrameTest = CommsTest;

TEST_F(FrameTest, ClosedAndOpenLayouts) {
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  comms->console.screen.ScreenTitle = ": Odd";
  struct Case {
    bool open;
    int row, column;
    uint8_t code;
  };
  const Case cases[] = {
      {false, 1, 1, 201},   {false, 3, 1, 204},  {false, 3, 79, 185},  {false, 10, 1, 186},
      {false, 10, 79, 186}, {false, 22, 1, 204}, {false, 22, 79, 185}, {false, 24, 1, 200},
      {true, 3, 1, 200},    {true, 10, 1, 32},   {true, 22, 1, 201},   {true, 22, 79, 187},
      {true, 23, 1, 186},   {true, 23, 79, 186}, {true, 24, 79, 188},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    comms->OpenLayout = c.open;
    DrawCommsFrame(*comms);
    EXPECT_EQ(Code(c.row, c.column), c.code);
  }
  // "ZEL/T: Odd" is 10 long: column 40 - 5.
  EXPECT_EQ(Region(2, 35, 44), "ZEL/T: Odd");
}

TEST_F(FrameTest, TheStillOnlineWarningShowsOnEveryFrameAndTheToneSoundsOncePerCall) {
  Line().ChangeLines(0, {.dcd = true, .dsr = true, .cts = true});
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  EXPECT_EQ(Region(25, 3, 78), kStillOnline);
  EXPECT_NE(pc().Attribute(25, 3), pc().Attribute(24, 40)) << "in bright colours";
  ASSERT_EQ(pc().sound.tones.size(), 1u);
  EXPECT_EQ(pc().sound.tones[0], (std::pair<int, double>{200, 9}));
  DrawCommsFrame(*comms);
  EXPECT_EQ(Region(25, 3, 78), kStillOnline);
  EXPECT_EQ(pc().sound.tones.size(), 1u) << "a redraw of the same call is quiet";

  // The waits for keys let the script's time pass: the call's end and the next call are
  // scripted from now on.
  Line().ChangeLines(0, {.dcd = false, .dsr = true, .cts = true});
  DrawCommsFrame(*comms);
  EXPECT_EQ(Trimmed(25), "");
  Line().ChangeLines(0, {.dcd = true, .dsr = true, .cts = true});
  DrawCommsFrame(*comms);
  EXPECT_EQ(Region(25, 3, 78), kStillOnline);
  EXPECT_EQ(pc().sound.tones.size(), 2u) << "the next call sounds it again";
}

}  // namespace
}  // namespace zel::telecom::testing

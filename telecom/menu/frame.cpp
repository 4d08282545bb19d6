/*
 * Draws the title box on rows 1 to 3 and the prompt box on rows 22 to 24, joined by side lines in
 * the closed layout, and shows on row 25 that a call is still up. Later writes replace the corners
 * of earlier ones, so the order of the drawing decides which character remains where lines meet.
 * The flag comms.OnlineToneSounded outlives a redraw, which is how the warning can be repeated
 * without its tone.
 */
#include "telecom/menu/frame.h"

#include "foundation/screen.h"
#include "platform/system_error.h"

namespace zel::telecom {

namespace {

constexpr uint8_t kDoubleTopLeft = 201, kDoubleTopRight = 187, kDoubleBottomLeft = 200,
                  kDoubleBottomRight = 188, kDoubleHorizontal = 205, kDoubleVertical = 186,
                  kDoubleLeftJoin = 204, kDoubleRightJoin = 185;

using foundation::Blanks;
using foundation::Repeated;
using foundation::WriteScreenText;

// One end, 77 middle characters and the other end make 79 columns, so a line begun at column 1
// ends in column 79, where the right side lines stand.
std::string Line(uint8_t left, uint8_t middle, uint8_t right) {
  return Repeated(left, 1) + Repeated(middle, 77) + Repeated(right, 1);
}

bool CarrierUp(Comms& comms) {
  platform::SerialPort* port = comms.console.machine.port();
  if (port == nullptr) return false;
  try {
    return port->CarrierDetect();
  } catch (const platform::SystemError&) {
    return false;  // a port that went away shows no call; its reads report it
  }
}

}  // namespace

void DrawCommsFrame(Comms& comms) {
  foundation::Console& console = comms.console;
  foundation::ClearScreen(console);
  WriteScreenText(console, Line(kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight), 1, 1);
  WriteScreenText(console, Repeated(kDoubleVertical, 1) + Blanks(77) + Repeated(kDoubleVertical, 1),
                  2, 1);
  WriteScreenText(console, Line(kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight), 3, 1);

  const std::string title = console.screen.TitlePrefix + console.screen.ScreenTitle;
  const int length = static_cast<int>(title.size());
  const int normal = console.screen.TextAttribute;
  foundation::SetBrightColors(console);
  // Centred on column 40: "ZEL/T: Main Menu" has 16 characters and starts at 40 - 8 = 32. A title
  // of 77 or more is cut to 77 and held at column 2, which leaves both side lines whole.
  WriteScreenText(console, title.substr(0, 77), 2, std::max(2, 40 - (length + 1) / 2));
  console.screen.TextAttribute = normal;

  WriteScreenText(console, Line(kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight), 24, 1);
  if (!comms.OpenLayout) {
    // Joins replace the lower corners of the title box, so that the side lines can run on from it.
    WriteScreenText(console, Repeated(kDoubleLeftJoin, 1), 3, 1);
    WriteScreenText(console, Repeated(kDoubleRightJoin, 1), 3, 79);
    for (int row = 4; row <= 23; ++row) {
      WriteScreenText(console, Repeated(kDoubleVertical, 1), row, 1);
      WriteScreenText(console, Repeated(kDoubleVertical, 1), row, 79);
    }
    // Has to follow the loop, which has put plain side lines on row 22 where the joins belong.
    WriteScreenText(console, Line(kDoubleLeftJoin, kDoubleHorizontal, kDoubleRightJoin), 22, 1);
  } else {
    WriteScreenText(console, Line(kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight), 22, 1);
    WriteScreenText(console, Repeated(kDoubleVertical, 1), 23, 1);
    WriteScreenText(console, Repeated(kDoubleVertical, 1), 23, 79);
  }
  StillOnlineWarning(comms);
}

void StillOnlineWarning(Comms& comms) {
  if (!CarrierUp(comms)) {
    // With the carrier gone the tone is armed again, so the next call sounds it once.
    comms.OnlineToneSounded = false;
    return;
  }
  foundation::Console& console = comms.console;
  if (!comms.OnlineToneSounded) {
    comms.OnlineToneSounded = true;
    console.machine.Tone(200, 9);
  }
  const int normal = console.screen.TextAttribute;
  foundation::SetBrightColors(console);
  WriteScreenText(console, kStillOnline, 25, 3);
  console.screen.TextAttribute = normal;
}

}  // namespace zel::telecom

/*
 * Shows the title screen, waits for a selection from 1 to 5 and starts the program that belongs to
 * it. Quit leaves before any file is read. For the other selections the data-base name is settled
 * first, because the name of the drives file is built from it, and the drive configuration is
 * checked or reset next. File errors arrive as SystemError and end in a fatal line, except that a
 * failed start of the patient filer leads to a prompt and another try.
 */
#include "launcher/launcher.h"

#include <array>
#include <optional>
#include <utility>

#include "foundation/configuration.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"
#include "platform/files.h"
#include "platform/system_error.h"

namespace zel::launcher {

using foundation::Console;
using foundation::ProgramId;

namespace {

// Statement numbers shown in the fatal line.
constexpr int kStatementSpec = 8;
constexpr int kStatementResetDrives = 11;
constexpr int kStatementStart = 12;

constexpr uint8_t kWhite = 7;
constexpr uint8_t kBrightWhite = 15;

// The index gives the screen row, so the " " entries keep a row free: entry 0 goes to row 1 and
// entry 8 to row 9.
constexpr std::array<const char*, 9> kTitleLines = {
    "ZEL", " ", "The", "Veridan's", "Data Base", "Manager", " ", "Version 5.0", " "};

// Pairs of row and column in drawing order; the columns rise from 14 to 70, so the trace runs from
// left to right.
constexpr std::array<std::pair<int, int>, 16> kStarTrace = {{{16, 14},
                                                             {17, 24},
                                                             {19, 28},
                                                             {13, 29},
                                                             {6, 30},
                                                             {1, 31},
                                                             {7, 32},
                                                             {14, 33},
                                                             {20, 34},
                                                             {18, 39},
                                                             {17, 49},
                                                             {16, 51},
                                                             {14, 55},
                                                             {16, 61},
                                                             {17, 64},
                                                             {16, 70}}};

void Write(Console& console, const std::string& text, int row, int column, uint8_t attribute) {
  foundation::WriteScreenText(console, text, row, column, attribute);
}

// The key's numeric value: the digit pressed, 0 for anything else.
int KeyValue(const platform::PcKey& key) {
  return !key.Extended() && key.code >= '0' && key.code <= '9' ? key.code - '0' : 0;
}

// Returns 1 to 5 and nothing else. Any other key, 0 and 6 to 9 included, beeps and the wait goes
// on.
int WaitSelection(Console& console) {
  for (;;) {
    const int value = KeyValue(console.machine.WaitKey());
    if (value >= 1 && value <= 5) return value;
    console.machine.Beep();
  }
}

// Puts the same line on the screen and into the outcome, since the caller of RunLauncher needs it
// for display after the screen is gone. The exit status is 1 whatever the error number.
LauncherOutcome Fatal(Console& console, int errorNumber, int statementNumber) {
  console.machine.Beep();
  foundation::ClearScreen(console);
  LauncherOutcome outcome{1, foundation::FatalErrorLine(errorNumber, statementNumber)};
  Write(console, outcome.fatalLine, 24, 1, kWhite);
  console.machine.Present();
  return outcome;
}

// Step 8: the data-base name, "zel" written over an empty or invalid one.
std::string GuardedDataBaseName(Console& console) {
  const platform::Drives& drives = console.machine.drives();
  // Reading comes before any writing: if it throws, the error leaves this function before "spec"
  // is opened for output, and RunLauncher turns it into the fatal line.
  std::string name = foundation::ReadSpecValue(drives);
  if (!foundation::IsValidDataBaseName(name)) {
    name = "zel";
    platform::TextOutput spec(drives, "spec");
    spec.WriteLine(name);
    spec.Close();
  }
  return name;
}

// Steps 9-11: the drives file and the presence of the colour and class files.
bool ConfigurationPresent(Console& console) {
  // Opening the colour and class files is the whole test; nothing is read from them. Each is
  // looked for on the drive that the drives file names for it, and console.config keeps its own
  // drive settings. A missing entry pair and any SystemError give the same answer, false, upon
  // which RunLauncher rewrites the drives file.
  const platform::Drives& drives = console.machine.drives();
  const std::string& name = console.config.DataBaseName;
  try {
    auto pair = foundation::ReadDrivesFile(drives, "drives." + name);
    if (!pair) return false;
    platform::TextInput color(drives, foundation::DataFileName(pair->programDrive, "color.", name));
    platform::TextInput classes(drives,
                                foundation::DataFileName(pair->dataBaseDrive, "class.", name));
    return true;
  } catch (const platform::SystemError&) {
    return false;
  }
}

ProgramId ChosenProgram(int selection) {
  // Selection 5 has already returned in RunLauncher, so the default case stands for 4.
  switch (selection) {
    case 1:
      return ProgramId::kInfer;
    case 2:
      return ProgramId::kKbmgr;
    case 3:
      return ProgramId::kComms;
    default:
      return ProgramId::kChart;
  }
}

// True to try the patient filer again, false for Esc.
bool AskForFilerDiskette(Console& console) {
  foundation::ClearScreen(console);
  Write(console, "Please insert ZEL Patient Filer diskette in the program drive, and", 11, 7,
        kWhite);
  Write(console, "press the <Enter> key when you are ready to continue.", 13, 13, kWhite);
  // Every key whose code is not 27 counts as ready, not just Enter.
  return console.machine.WaitKey().code != 27;
}

}  // namespace

void DrawTitleScreen(Console& console) {
  // The colours are set before the screen is cleared, so the clearing already uses white on black.
  console.config.ForegroundColor = 7;
  console.config.BackgroundColor = 0;
  foundation::SetNormalColors(console);
  foundation::ClearScreen(console);
  foundation::HideCursor(console);

  // The vertical axis fills column 11, then the horizontal one is laid along row 18 in three
  // pieces: columns 1-10, the crossing at 11, and 12-79. The crossing must follow the vertical
  // line, which has already written to that cell.
  for (int row = 1; row <= 23; ++row) Write(console, "\xB3", row, 11, kWhite);
  Write(console, foundation::Repeated(196, 10), 18, 1, kWhite);
  Write(console, "\xC5", 18, 11, kWhite);
  Write(console, foundation::Repeated(196, 68), 18, 12, kWhite);

  for (size_t i = 0; i < kTitleLines.size(); ++i) {
    Write(console, kTitleLines[i], static_cast<int>(i) + 1, 50, i == 0 ? kBrightWhite : kWhite);
  }

  // Each star is followed by a pause of 2 ticks, 32 in all for the 16 stars; the tone sounds once,
  // after the second star.
  for (size_t i = 0; i < kStarTrace.size(); ++i) {
    Write(console, "*", kStarTrace[i].first, kStarTrace[i].second, kBrightWhite);
    console.machine.PauseTicks(2);
    if (i == 1) console.machine.Tone(3000, 2);
  }

  // The menu is written after the trace because two stars lie in its area: the one at row 17,
  // column 49 falls inside "Program selection", and the one at row 20, column 34 inside the second
  // choice.
  Write(console, "Program selection", 17, 38, kWhite);
  Write(console, "1) Diagnostic decision-support-ZEL/D", 19, 32, kWhite);
  Write(console, "2) Data base management-ZEL/M", 20, 32, kWhite);
  Write(console, "3) Telecommunications-ZEL/T", 21, 32, kWhite);
  Write(console, "4) Patient Filer", 22, 32, kWhite);
  Write(console, "5) Quit", 23, 32, kWhite);
  Write(console, "Please press number of desired selection.", 25, 26, kWhite);
  foundation::PlaceCursor(console, 1, 1, false);
}

LauncherOutcome RunLauncher(Console& console) {
  DrawTitleScreen(console);
  const int selection = WaitSelection(console);
  if (selection == 5) {
    foundation::ClearScreen(console);
    return {};
  }

  try {
    console.config.DataBaseName = GuardedDataBaseName(console);
  } catch (const platform::SystemError& failure) {
    // A missing "spec" means the launcher runs in the wrong directory: create nothing there.
    return Fatal(console, failure.number(), kStatementSpec);
  }

  // The reset is not followed by a second check: the chosen program is started with the rewritten
  // drives file. Only a failure to write that file stops the launcher here.
  if (!ConfigurationPresent(console)) {
    try {
      foundation::WriteDrivesFile(console.machine.drives(), "drives." + console.config.DataBaseName,
                                  "$", "$");
    } catch (const platform::SystemError& failure) {
      return Fatal(console, failure.number(), kStatementResetDrives);
    }
  }

  const ProgramId program = ChosenProgram(selection);
  // Goes round again only for the patient filer, once the user has answered the diskette prompt.
  // For the other programs the first failure is final.
  for (;;) {
    try {
      foundation::StartAnew(console, program);
      return {};  // a starter that returns has handed the terminal on
    } catch (const platform::SystemError& failure) {
      if (program != ProgramId::kChart) return Fatal(console, failure.number(), kStatementStart);
      // Esc is a normal end: the default outcome carries status 0 and no fatal line.
      if (!AskForFilerDiskette(console)) {
        foundation::ClearScreen(console);
        return {};
      }
    }
  }
}

}  // namespace zel::launcher

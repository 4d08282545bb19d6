/*
 * Lets the user set the drives and the screen colours, and writes each choice to its file. Both
 * menus ask through one-character fields that repeat until the answer is acceptable or Esc is
 * allowed to leave. The drive menu changes the configuration only after both letters are known,
 * whereas the colour menu stores the foreground early and has to put it back if the background is
 * given up. The writes run under Guarded, which is handed the statement number and file name for
 * its error handling. The colour file's name depends on the program drive, so the drives must be
 * set before colours are changed.
 */
#include "foundation/configuration_menus.h"

#include <optional>
#include <system_error>

#include "foundation/configuration.h"
#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "platform/files.h"

namespace zel::foundation {

namespace {

constexpr int kStatementDrivesWrite = 307;
constexpr int kStatementColorWrite = 311;

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// An `upperBound` of 0 means no numeric bound, which is how the drive question accepts letters.
FieldResult ReadOneCharacter(Console& console, int row, int column, double upperBound) {
  return InputField(console, FieldRequest{.FieldRow = row,
                                          .FieldColumn = column,
                                          .FieldLength = 1,
                                          .FieldUpperBound = upperBound,
                                          // Ctrl-D is refused here, never opens the directory
                                          .DirectoryKeyReturns = true});
}

// A drive letter as typed, or nothing when Esc was pressed and `escapeLeaves`.
std::optional<char> AskDriveLetter(Console& console, const std::string& prompt, int row,
                                   bool escapeLeaves) {
  const int column = 18;
  for (;;) {
    WriteScreenText(console, prompt, row, column);
    const FieldResult field =
        ReadOneCharacter(console, row, column + static_cast<int>(prompt.size()), 0);
    if (field.FieldEscaped) {
      // When Esc may not leave, it falls through to the beep and the question is asked again.
      if (escapeLeaves) return std::nullopt;
    } else if (field.KeyCode != kKeySpace && field.KeyCode != kKeyCtrlD && !field.FieldEmpty &&
               !field.FieldText.empty() && IsLetter(field.FieldText[0])) {
      return field.FieldText[0];
    }
    console.machine.Beep();
  }
}

// A colour 0-7, or nothing on Esc. `different` is a colour the answer may not equal (-1: none).
std::optional<int> AskColor(Console& console, const std::string& label, int row, int different) {
  // On a monochrome adapter only 0 and 7 pass, so after foreground 7 the one background left is 0.
  const bool monochrome = console.machine.bios.VideoSegment() == platform::kMonochromeSegment;
  for (;;) {
    WriteScreenText(console, label, row, 10);
    const FieldResult field = ReadOneCharacter(console, row, 34, 7);
    if (field.FieldEscaped) return std::nullopt;
    const int key = field.KeyCode;
    // Asks again without the beep that other refused keys get.
    if (key == kKeyCtrlD && console.profile->ctrlDInertInColorMenu) continue;
    const int value = static_cast<int>(field.FieldValue);
    // With foreground 7, a background of 7 fails in AreColorsUsable. For the foreground itself
    // `different` is -1, which skips that comparison.
    const bool accepted = key != kKeySpace && key != kKeyCtrlD && !field.FieldEmpty &&
                          IsColorNumber(field.FieldValue) &&
                          (different < 0 || AreColorsUsable(different, value)) &&
                          (!monochrome || value == 0 || value == 7);
    if (accepted) return value;
    console.machine.Beep();
  }
}

}  // namespace

void SystemConfigurationMenu(Console& console) {
  Configuration& config = console.config;
  const platform::Drives& drives = console.machine.drives();
  console.screen.HelpRecord = console.profile->driveMenuHelpRecord;
  std::optional<char> dataBase;
  char program = 0;
  // Esc at the second question starts over with a fresh frame and asks for both letters again.
  while (!dataBase) {
    DrawScreenFrame(console, ": System Configuration Menu");
    DisplayPromptCentered(console, "Please enter requested information.");
    // Dereferencing is valid because without `escapeLeaves` the function returns only with a
    // letter.
    program = *AskDriveLetter(console, "Enter letter of program drive (A or C): ", 10, false);
    dataBase = AskDriveLetter(console, "Enter letter of data base drive (B or C): ", 12, true);
  }
  config.ProgramDrive = std::string(1, program) + ":";
  config.DataBaseDrive = std::string(1, *dataBase) + ":";

  // The drives file is read from the current directory at start: write it there, and on the
  // program drive as well when that is another directory.
  const std::string name = "drives." + config.DataBaseName;
  Guarded(console, {kStatementDrivesWrite, OperationKind::kDiskWrite, "", name, {}, "PRN"},
          [&] { WriteDrivesFile(drives, name, config.ProgramDrive, config.DataBaseDrive); });
  Guarded(
      console,
      {kStatementDrivesWrite, OperationKind::kDiskWrite, "", config.ProgramDrive + name, {}, "PRN"},
      [&] {
        // The test runs inside the guarded step, so a failure while looking at the drive is
        // handled like a failed write. If the program drive is the working directory, the first
        // write has already done the work.
        if (!drives.IsWorkingDirectory(program)) {
          WriteDrivesFile(drives, config.ProgramDrive + name, config.ProgramDrive,
                          config.DataBaseDrive);
        }
      });
  // The drive texts changed above, so the numbers, and the drive to check that is taken from them,
  // must be renewed before the menu returns.
  ComputeDriveNumbers(config);
  console.failure.CheckDrive = config.DataBaseDriveNumber;
}

void ColorReconfigurationMenu(Console& console, const std::string& backUpHint) {
  Configuration& config = console.config;
  console.screen.HelpRecord = console.profile->colorMenuHelpRecord;
  for (;;) {
    DrawScreenFrame(console, ": Color Reconfiguration Menu");
    // Taken anew on each pass, before the foreground is overwritten, so that Esc at the background
    // can restore it.
    const int current = config.ForegroundColor;
    // The labels are written in a pass of their own, while the normal colours are still set; the
    // next loop changes colours for each bar. Colour i stands on row 6 + 2i, so 0 is on row 6 and
    // 7 on row 20, with the bar right behind its two-character label.
    for (int i = 0; i <= 7; ++i) {
      WriteScreenText(console, std::to_string(i) + "=", 6 + 2 * i, 51);
    }
    for (int i = 0; i <= 7; ++i) {
      SetColors(console, i, config.BackgroundColor);
      WriteScreenText(console, Repeated(glyph::kFullBlock, 10), 6 + 2 * i, 53);
    }
    SetNormalColors(console);
    // Without a hint from the caller the text comes from the data base's messages, which must be
    // loaded by then.
    DisplayPromptCentered(console, backUpHint.empty() ? console.messages.set1[8] : backUpHint);

    auto foreground = AskColor(console, "Foreground color (0-7):", 6, -1);
    if (!foreground) return;
    config.ForegroundColor = *foreground;
    auto background = AskColor(console, "Background color (0-7):", 8, *foreground);
    if (!background) {
      // Undoes the early change, then draws the menu again and asks for the foreground once more.
      config.ForegroundColor = current;
      SetNormalColors(console);
      continue;
    }
    config.BackgroundColor = *background;
    const std::string name = DataFileName(config.ProgramDrive, "color.", config.DataBaseName);
    Guarded(console, {kStatementColorWrite, OperationKind::kDiskWrite, "", name, {}, "PRN"}, [&] {
      platform::TextOutput out(console.machine.drives(), name);
      out.WriteLine(ColorFileLine(config.ForegroundColor, config.BackgroundColor));
      out.Close();
    });
    // The answers so far changed only the configuration; this makes them the colours of the screen
    // writing.
    SetNormalColors(console);
    return;
  }
}

}  // namespace zel::foundation

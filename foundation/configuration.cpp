/*
 * Finds out at start which data base to use, where its files are and in which colours to write,
 * and keeps the rules those values must meet. The name is read first, because the names of the
 * drives and colour files are built from it. Drives come next, since the colour file lies on the
 * program drive; without usable drives the System Configuration Menu asks for them. Results go
 * into the console's Configuration, while an unusable name ends the start with FatalStartup.
 */
#include "foundation/configuration.h"

#include <cctype>

#include "foundation/configuration_menus.h"
#include "foundation/errors.h"
#include "foundation/screen.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/system_error.h"

namespace zel::foundation {

namespace {

// Statement numbers of the start, shown by the general error message.
constexpr int kStatementSpec = 3;
constexpr int kStatementDrives = 6;
constexpr int kStatementColors = 8;

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string ProgramName(ProgramId program) {
  switch (program) {
    case ProgramId::kInfer:
      return "infer";
    case ProgramId::kKbmgr:
      return "kbmgr";
    case ProgramId::kKbaux:
      return "kbaux";
    case ProgramId::kComms:
      return "comms";
    case ProgramId::kEditr:
      return "editr";
    case ProgramId::kChart:
      return "chart";
    case ProgramId::kLauncher:
      // The launcher has no name of its own here and gets the empty text below.
      break;
  }
  return "";
}

std::string ProgramBaseName(const std::string& dataBaseName, ProgramId program) {
  return dataBaseName + ProgramName(program);
}

std::string ProgramFileName(const Configuration& config, ProgramId program) {
  // For data base "zel" on drive "A:", kbmgr gives "A:zelkbmgr". The drive text must already be
  // configured; an unconfigured "$" would be put in front just the same.
  return config.ProgramDrive + ProgramBaseName(config.DataBaseName, program);
}

std::string DataFileName(const std::string& drive, const std::string& baseName,
                         const std::string& dataBaseName) {
  return drive + baseName + dataBaseName;
}

bool IsValidDataBaseName(const std::string& name) {
  // The empty test must come first, as name[0] is read right after it. "zel2" passes; "2zel" and
  // "zel.a" do not.
  if (name.empty() || !IsLetter(name[0])) return false;
  for (char c : name) {
    if (!IsLetter(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

bool IsDriveText(const std::string& drive) {
  // The unconfigured "$" is one character long and fails here, so a drives file holding "$,$"
  // reads as not configured.
  return drive.size() == 2 && IsLetter(drive[0]) && drive[1] == ':';
}

std::string ReadSpecValue(const platform::Drives& drives) {
  platform::TextInput spec(drives, "spec");
  // An empty file gives an empty name, which the name check at start then refuses.
  return spec.AtEnd() ? std::string() : spec.ReadValue();
}

std::optional<DrivePair> ReadDrivesFile(const platform::Drives& drives, const std::string& name) {
  platform::TextInput file(drives, name);
  DrivePair pair;
  // The end is tested before each value, so a file that is empty or holds one value gives nothing
  // instead of a failed read.
  if (file.AtEnd()) return std::nullopt;
  pair.programDrive = file.ReadValue();
  if (file.AtEnd()) return std::nullopt;
  pair.dataBaseDrive = file.ReadValue();
  if (!IsDriveText(pair.programDrive) || !IsDriveText(pair.dataBaseDrive)) return std::nullopt;
  return pair;
}

void WriteDrivesFile(const platform::Drives& drives, const std::string& name,
                     const std::string& programDrive, const std::string& dataBaseDrive) {
  platform::TextOutput out(drives, name);
  out.WriteLine(programDrive + "," + dataBaseDrive);
  out.Close();
}

std::string ColorFileLine(int foreground, int background) {
  return platform::NumericPrintForm(foreground) + "," + platform::NumericPrintForm(background);
}

bool IsColorNumber(double value) {
  // The range is tested before the conversion, because converting a double that does not fit an
  // int is undefined. 3.5 becomes 3, differs from it and is refused.
  return value >= 0 && value <= 7 && value == static_cast<int>(value);
}

bool AreColorsUsable(int foreground, int background) {
  return IsColorNumber(foreground) && IsColorNumber(background) && foreground != background;
}

std::pair<int, int> ReadColorFile(const platform::Drives& drives, const std::string& name) {
  auto damaged = [&](const std::string& problem) {
    return platform::SystemError(platform::kDamagedFile,
                                 "The file " + name + " is damaged: " + problem + ".");
  };
  double values[2] = {-1, -1};  // a number the file lacks is no colour
  platform::TextInput file(drives, name);
  for (double& value : values)
    if (!file.AtEnd()) value = file.ReadNumber();
  // A file holding only "7" leaves the second value at -1 and is reported here. Both values must
  // pass before they are narrowed to int below.
  if (!IsColorNumber(values[0]) || !IsColorNumber(values[1]))
    throw damaged("its colours are not whole numbers from 0 to 7");
  const int foreground = static_cast<int>(values[0]), background = static_cast<int>(values[1]);
  if (!AreColorsUsable(foreground, background))
    throw damaged("its foreground and background are the same colour");
  return {foreground, background};
}

// The numbers are derived from the texts and do not follow them by themselves: call this after
// each change of a drive text.
void ComputeDriveNumbers(Configuration& config) {
  config.ProgramDriveNumber = DriveNumber(config.ProgramDrive);
  config.DataBaseDriveNumber = DriveNumber(config.DataBaseDrive);
}

std::string FatalErrorLine(int errorNumber, int statementNumber) {
  return "Error" + platform::NumericPrintForm(errorNumber) + " in line" +
         platform::NumericPrintForm(statementNumber) + ".";
}

std::string ReadDataBaseNameAtStart(Console& console) {
  std::string name;
  try {
    name = ReadSpecValue(console.machine.drives());
  } catch (const platform::SystemError& failure) {
    // The failure keeps its own number, while a name that reads well but breaks the rule is
    // reported below with kBadFileName.
    throw FatalStartup{FatalErrorLine(failure.number(), kStatementSpec),
                       std::string("the data-base name file \"spec\": ") + failure.what()};
  }
  if (!IsValidDataBaseName(name)) {
    throw FatalStartup{FatalErrorLine(platform::kBadFileName, kStatementSpec),
                       "the data-base name file \"spec\" names no valid data base"};
  }
  // Stored only once it is valid, so a failed start leaves the configuration's name as it was.
  console.config.DataBaseName = name;
  return name;
}

void ConfigureAtStart(Console& console) {
  Configuration& config = console.config;
  const platform::Drives& drives = console.machine.drives();
  config.OwnProgramName = config.DataBaseName + console.profile->name;
  // A prefix that is already set is kept; the profile's one only fills an empty prefix.
  if (console.screen.TitlePrefix.empty()) console.screen.TitlePrefix = console.profile->titlePrefix;
  config.PromptContinue = "press <Enter> to continue.";

  // Set before the guarded read: if that ends without storing a pair, both drives still count as
  // not configured and the menu opens.
  config.ProgramDrive = "$";
  config.DataBaseDrive = "$";
  Guarded(console, {kStatementDrives, OperationKind::kDrivesFileAtStart, "", "", {}, "PRN"}, [&] {
    auto pair = ReadDrivesFile(drives, "drives." + config.DataBaseName);
    config.ProgramDrive = pair ? pair->programDrive : "$";
    config.DataBaseDrive = pair ? pair->dataBaseDrive : "$";
  });
  ComputeDriveNumbers(config);
  // Testing the program drive is enough, because the read above sets both drives or neither.
  bool configure = config.ProgramDrive == "$";
  // Runs until the colour file has been read. ReturnToConfigurationMenu, raised in the menu or in
  // the colour step, leads to another pass that begins with the menu; any other exception leaves
  // the loop.
  for (;;) {
    try {
      if (configure) {
        // No colour file has been read when the menu opens, so it is drawn in colour 7 on 0.
        config.ForegroundColor = 7;
        config.BackgroundColor = 0;
        SetNormalColors(console);
        SystemConfigurationMenu(console);
      }
      Guarded(console, {kStatementColors, OperationKind::kOrdinary, "", "", {}, "PRN"}, [&] {
        // Both colours are read and checked before either is stored, so a damaged file cannot
        // leave half of a new pair.
        auto [foreground, background] =
            ReadColorFile(drives, DataFileName(config.ProgramDrive, "color.", config.DataBaseName));
        config.ForegroundColor = foreground;
        config.BackgroundColor = background;
      });
      break;
    } catch (const ReturnToConfigurationMenu&) {
      // The colour file is not where the drives say: let the user correct them.
      configure = true;
    }
  }
  SetNormalColors(console);
  ClearScreen(console);
  WriteScreenText(console, "Loading data...please standby.", 24, 1);
  console.machine.Present();  // the note shows while the data loads, not after
  ComputeDriveNumbers(config);
  // The menu sets this too; here it also covers a start whose drives file was usable and which
  // never showed the menu.
  console.failure.CheckDrive = config.DataBaseDriveNumber;
}

void ReadStartupConfiguration(Console& console) {
  // Must come first: ConfigureAtStart builds OwnProgramName and the file names from the data-base
  // name stored here.
  ReadDataBaseNameAtStart(console);
  ConfigureAtStart(console);
}

}  // namespace zel::foundation

#pragma once
// A headless console over a temporary working directory (drive C: and the current
// directory; A: and B: are its subdirectories "A" and "B").
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/console.h"
#include "foundation/screen.h"
#include "platform/headless.h"
#include "tests/common/program_profiles.h"

namespace zel::foundation::testing {

inline std::filesystem::path MakeWorkingDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zel-foundation-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  if (made == nullptr) throw std::runtime_error("cannot create a temporary directory");
  return made;
}

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest()
      : directory(MakeWorkingDirectory()),
        headless(directory),
        console(headless.machine(), test_support::ProfileOf(ProgramId::kKbmgr)) {
    console.config.DataBaseName = "zel";
    console.config.ProgramDrive = "C:";
    console.config.DataBaseDrive = "C:";
    console.config.ProgramDriveNumber = 3;
    console.config.DataBaseDriveNumber = 3;
    console.messages.set1[0] = "Choose:";
    console.messages.set1[8] = "<Esc>=BU";
    console.messages.set1[9] = "<Space>=More";
    console.messages.set2[7] = "<Space>=Next page   <Esc>=Leave help";
    console.failure.MainMenuReached = true;
    SetNormalColors(console);
  }
  ~ConsoleTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }

  // Writes a file below the working directory ("B/dsknam.zel" is B:dsknam.zel).
  void WriteFile(const std::string& relative, const std::string& bytes) {
    const auto path = directory / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // Uses drive B: as the data base diskette.
  void UseDisketteDataBaseDrive() {
    console.config.DataBaseDrive = "B:";
    console.config.DataBaseDriveNumber = 2;
    std::filesystem::create_directories(directory / "B");
  }

  std::string Row(int row) const { return headless.Row(row); }
  // Text of a row without trailing blanks.
  std::string Trimmed(int row) const {
    std::string text = headless.Row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  char At(int row, int column) const { return headless.Region(row, column, column)[0]; }
  uint8_t Code(int row, int column) const { return static_cast<uint8_t>(At(row, column)); }

  std::filesystem::path directory;
  platform::HeadlessMachine headless;
  Console console;
};

}  // namespace zel::foundation::testing

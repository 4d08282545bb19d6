#pragma once
// A headless machine over a fresh working directory (drive C: and the current directory; A:
// and B: are its subdirectories "A" and "B"), a console for the program under test, helpers to
// lay out and read files and to read the screen back. The directory stays when a test fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/console.h"
#include "platform/headless.h"
#include "tests/common/program_profiles.h"
#include "tests/common/temp_dir.h"

namespace zel::test_support {

class MachineTest : public ::testing::Test {
 protected:
  explicit MachineTest(std::string_view tag) : dir_(tag) { NewMachine(true); }
  void TearDown() override {
    if (HasFailure()) dir_.Keep();
  }

  // A new machine on the same directory (colour or monochrome adapter); the console goes.
  void NewMachine(bool colour) {
    console_.reset();
    pc_ = std::make_unique<platform::HeadlessMachine>(dir_.path(), colour);
  }
  // A console of `program` on the machine, replacing the one before.
  foundation::Console& NewConsole(foundation::ProgramId program) {
    console_ = std::make_unique<foundation::Console>(pc_->machine(), ProfileOf(program));
    return *console_;
  }

  platform::HeadlessMachine& pc() { return *pc_; }
  const platform::HeadlessMachine& pc() const { return *pc_; }
  const std::filesystem::path& dir() const { return dir_.path(); }

  // Files below the working directory ("B/dsknam.zel" is B:dsknam.zel).
  void Put(const std::string& name, const std::string& bytes) { dir_.Put(name, bytes); }
  std::string Get(const std::string& name) const { return dir_.Get(name); }
  bool Exists(const std::string& name) const { return dir_.Has(name); }

  // Reading the screen back.
  std::string Row(int row) const { return pc_->Row(row); }
  // Text of a row without trailing blanks.
  std::string Trimmed(int row) const {
    std::string text = pc_->Row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  char At(int row, int column) const { return pc_->Region(row, column, column)[0]; }
  uint8_t Code(int row, int column) const { return static_cast<uint8_t>(At(row, column)); }

 private:
  zel::testing::TempDir dir_;
  std::unique_ptr<platform::HeadlessMachine> pc_;
  std::unique_ptr<foundation::Console> console_;
};

}  // namespace zel::test_support

#pragma once
// A headless machine over a fresh working directory, with helpers to lay out and read files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/console.h"
#include "platform/headless.h"
#include "tests/common/program_profiles.h"

namespace zel::startup_test {

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(ZEL_BINARY_DIR) / "startup-tests" /
           (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    NewMachine(true);
  }
  void TearDown() override {
    console_.reset();
    pc_.reset();
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }

  // A new machine on the same directory (colour or monochrome adapter).
  void NewMachine(bool colour) {
    console_.reset();
    pc_ = std::make_unique<platform::HeadlessMachine>(dir_, colour);
  }
  foundation::Console& NewConsole(foundation::ProgramId program) {
    console_ =
        std::make_unique<foundation::Console>(pc_->machine(), test_support::ProfileOf(program));
    return *console_;
  }

  void Put(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

  // A configured hard-disk data base "zel" (program and data on C:).
  void LayOutDataBase(const std::string& name = "zel") {
    Put("spec", name + "\r\n");
    Put("drives." + name, "C:,C:\r\n");
    Put("color." + name, " 7 , 0 \r\n");
    Put("class." + name, "Symptoms\r\n");
  }

  platform::HeadlessMachine& pc() { return *pc_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<platform::HeadlessMachine> pc_;
  std::unique_ptr<foundation::Console> console_;
};

}  // namespace zel::startup_test

#pragma once
// A data base "zel" with its program drive C: (the working directory) and its data base
// drive B: (the subdirectory B), and helpers to expect damaged-file errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "knowledge_base/location.h"
#include "platform/system_error.h"
#include "tests/common/hex.h"
#include "tests/common/temp_dir.h"

namespace zel::knowledge_base {

class KbTest : public ::testing::Test {
 protected:
  KbTest() : drives_(MakeDir(dir_)), kb_(drives_, "C:", "B:", "zel") {}

  static std::filesystem::path MakeDir(const zel::testing::TempDir& dir) {
    std::filesystem::create_directory(dir.path() / "B");
    return dir.path();
  }
  // Raw bytes of a data-drive file ("B/...") or program-drive file.
  void PutData(const std::string& baseName, const std::string& bytes) {
    dir_.Put("B/" + baseName + "zel", bytes);
  }
  std::string GetData(const std::string& baseName) { return dir_.Get("B/" + baseName + "zel"); }
  void PutProgram(const std::string& baseName, const std::string& bytes) {
    dir_.Put(baseName + "zel", bytes);
  }
  std::string GetProgram(const std::string& baseName) { return dir_.Get(baseName + "zel"); }

  zel::testing::TempDir dir_;
  platform::Drives drives_;
  KnowledgeBase kb_;
};

// The error number and message of an action that should fail; 0 when it does not.
struct Failure {
  int number = 0;
  std::string message;
};
inline Failure FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const platform::SystemError& e) {
    return {e.number(), e.what()};
  }
  return {};
}

// A damaged-file error whose message names the file.
#define EXPECT_DAMAGED(action, fileName)                                               \
  do {                                                                                 \
    const ::zel::knowledge_base::Failure failure_ = FailureOf([&] { action; });        \
    EXPECT_EQ(failure_.number, ::zel::platform::kDamagedFile) << #action;              \
    EXPECT_NE(failure_.message.find(fileName), std::string::npos) << failure_.message; \
  } while (0)

}  // namespace zel::knowledge_base

#pragma once
// Small helpers of the tests that drive real programs through a shell (tmux and the tools).
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zel::test_support {

enum class StandardError { kDiscard, kCapture, kAsIs };

// Runs `command` through the shell and returns what it printed.
inline std::string Shell(const std::string& command,
                         StandardError errors = StandardError::kDiscard) {
  const char* redirect = errors == StandardError::kDiscard   ? " 2>/dev/null"
                         : errors == StandardError::kCapture ? " 2>&1"
                                                             : "";
  std::string output;
  FILE* pipe = ::popen((command + redirect).c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), n);
  ::pclose(pipe);
  return output;
}

// `text` as one shell word.
inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace zel::test_support

/*
 * Gives a test its own directory on disk and turns bytes into readable hex and back. The directory
 * lives exactly as long as its TempDir object, and file names passed to it are taken relative to
 * that directory.
 */
#pragma once
// A fresh working directory per test, removed afterwards, with helpers to place and read
// raw file bytes.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zel::testing {

class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "zel_test_XXXXXX").string();
    // mkdtemp writes the unique name over the six X's in place, which is why templ is a modifiable
    // string and not a literal.
    path_ = ::mkdtemp(templ.data());
  }
  ~TempDir() {
    // With an error code remove_all reports a failure without throwing; an exception leaving a
    // destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same directory a second time, possibly while the other object still
  // uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void Put(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be read at once.
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened gives an empty text, the same as an empty file; Has tells the two
  // apart.
  std::string Get(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  bool Has(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

// Bytes from a hex text ("FD 00 00"), blanks ignored.
inline std::string Hex(const std::string& text) {
  std::string bytes;
  std::string digits;
  for (char c : text) {
    if (c == ' ' || c == '\n') continue;
    digits += c;
    if (digits.size() == 2) {
      bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
      digits.clear();
    }
  }
  return bytes;
}

inline std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += ' ';
    // Where char is signed, a byte such as 8B would be negative and index outside the digits;
    // unsigned it splits into 8 and 11.
    const auto u = static_cast<unsigned char>(bytes[i]);
    text += digits[u >> 4];
    text += digits[u & 15];
  }
  return text;
}

}  // namespace zel::testing

/*
 * Gives the fuzz targets a scratch directory, file helpers and a sample data base. The directory
 * and the data base are function-local statics, made at the first call and reused for the rest of
 * the process.
 */
#include "fuzz/fuzz_support.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/source_parser.h"

namespace zel::fuzz {

namespace fs = std::filesystem;

namespace {

struct Scratch {
  Scratch() {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "zel-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch directory");
    path = pattern;
  }
  ~Scratch() {
    // With an error code remove_all reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

}  // namespace

const fs::path& ScratchDirectory() {
  static const Scratch scratch;
  return scratch.path;
}

// Deletes whatever an earlier call left under the same name, so each user needs its own; "sample"
// belongs to SampleDataBase.
fs::path EmptyDirectory(const std::string& name) {
  const fs::path dir = ScratchDirectory() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void PutFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string GetFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const fs::path& SampleDataBase() {
  static const fs::path dir = [] {
    auto parsed = zelkb::ParseSourceFile(fs::path(ZEL_SOURCE_DIR) / "data/sample.kbsrc");
    if (!parsed.errors.empty()) throw std::runtime_error(parsed.errors.front());
    const fs::path target = EmptyDirectory("sample");
    zelkb::WriteKnowledgeBase(parsed.model, target, true);
    return target;
  }();
  return dir;
}

}  // namespace zel::fuzz

#pragma once
// What the fuzz targets share: a private scratch directory on a memory file system, files
// written into it, and the sample data base built once per process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zel::fuzz {

// A directory of this process only (under /dev/shm when there is one), removed at exit.
const std::filesystem::path& ScratchDirectory();
// A fresh, empty subdirectory of the scratch directory.
std::filesystem::path EmptyDirectory(const std::string& name);

void PutFile(const std::filesystem::path& path, std::string_view bytes);
std::string GetFile(const std::filesystem::path& path);

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The file set of data/sample.kbsrc ("zel", every file on one drive), written once into the
// scratch directory; the targets overwrite one file of it per execution.
const std::filesystem::path& SampleDataBase();

}  // namespace zel::fuzz

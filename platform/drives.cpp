/*
 * Turns PC file names such as "B:KEY." into Linux paths. The constructor reads the drive map from
 * the working directory, and DriveDirectory gives a letter's directory from it or from fixed
 * defaults. Resolve builds the exact path first and returns it at once in the common case;
 * otherwise it looks for the name in another case and checks links. Names and drives that cannot
 * be used raise SystemError with a PC error number.
 */
#include "platform/drives.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "platform/file_transaction.h"
#include "platform/map_file.h"
#include "platform/system_error.h"

namespace zel::platform {
namespace fs = std::filesystem;
namespace {

constexpr const char* kMappingFile = "zeldrive.map";

char UpperLetter(char letter) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

bool IsDriveLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal gets no end for b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// A file name inside a drive: no path parts, no control characters, no wildcards.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?';
  });
}

}  // namespace

Drives::Drives(fs::path workingDirectory) : working_(std::move(workingDirectory)) {
  // A line without "=" leaves the letter empty and is refused like any other malformed line.
  // Blanks and colons after the letter are dropped, so "B:" serves as "B"; a relative directory is
  // taken from the working directory.
  for (const MapLine& line : ReadMapFile(working_ / kMappingFile)) {
    std::string letter = line.hasEquals ? line.name : "";
    while (!letter.empty() && (letter.back() == ' ' || letter.back() == ':')) letter.pop_back();
    const std::string& directory = line.value;
    if (letter.size() != 1 || !IsDriveLetter(letter[0]) || directory.empty()) {
      throw SystemError(kBadFileName, std::string(kMappingFile) + " line " +
                                          std::to_string(line.number) +
                                          " is not of the form B=/some/directory");
    }
    fs::path target(directory);
    MapDrive(letter[0], target.is_absolute() ? target : working_ / target);
  }
}

// The map comes first. Without an entry, A and B are subdirectories of that name, and other
// letters mean the working directory itself.
fs::path Drives::DriveDirectory(char letter) const {
  const char upper = UpperLetter(letter);
  if (auto it = mapped_.find(upper); it != mapped_.end()) return it->second;
  if (upper == 'A' || upper == 'B') return working_ / std::string(1, upper);
  return working_;
}

void Drives::MapDrive(char letter, fs::path directory) {
  // Keys are upper case to match the lookups; mapping a letter again replaces its directory.
  mapped_[UpperLetter(letter)] = std::move(directory);
}

fs::path Drives::Resolve(const std::string& pcName) const {
  return Resolve(pcName, nullptr);
}

namespace {
// The drive's directory of `pcName` and the file's name in it.
struct NameInDrive {
  fs::path directory;
  std::string name;
};

// "B:KEY." becomes the directory of B and the name "KEY". The name is checked after the prefix is
// removed, so a colon further on is refused.
NameInDrive Split(const Drives& drives, const std::string& pcName) {
  NameInDrive split{drives.WorkingDirectory(), pcName};
  std::string& name = split.name;
  if (name.size() >= 2 && name[1] == ':' && IsDriveLetter(name[0])) {
    split.directory = drives.DriveDirectory(name[0]);
    name.erase(0, 2);
  }
  // "KEY." and "KEY" name the same file on the PC.
  if (name.size() > 1 && name.back() == '.' && name != "..") name.pop_back();
  if (!IsPlainName(name)) throw SystemError(kBadFileName, "Bad file name: " + pcName);
  return split;
}
}  // namespace

std::string Drives::ExactPath(const std::string& pcName) const {
  // As Split and `directory / name`, without building a path object: this runs for every
  // file read.
  std::string name = pcName;
  // Points at a stored path where it can, to avoid a copy; `diskette` is declared outside the
  // branch so that it outlives the pointer's use. The outcome must agree with Split, as Resolve
  // uses both for the same name.
  const fs::path* directory = &working_;
  fs::path diskette;
  if (name.size() >= 2 && name[1] == ':' && IsDriveLetter(name[0])) {
    const char upper = UpperLetter(name[0]);
    if (auto it = mapped_.find(upper); it != mapped_.end()) {
      directory = &it->second;
    } else if (upper == 'A' || upper == 'B') {
      diskette = DriveDirectory(upper);
      directory = &diskette;
    }
    // The prefix goes for an unmapped letter such as C too, which keeps the working directory.
    name.erase(0, 2);
  }
  if (name.size() > 1 && name.back() == '.' && name != "..") name.pop_back();
  if (!IsPlainName(name)) throw SystemError(kBadFileName, "Bad file name: " + pcName);
  std::string path = directory->native();
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name;
}

fs::path Drives::Resolve(const std::string& pcName, fs::file_type* type) const {
  fs::path exact(ExactPath(pcName));
  // A file the open transaction holds was resolved to this path before: the transaction
  // knows it, whatever the disk shows yet.
  if (transaction_ != nullptr && transaction_->Holds(exact)) {
    if (type != nullptr) {
      *type = transaction_->Exists(exact) ? fs::file_type::regular : fs::file_type::not_found;
    }
    return exact;
  }
  std::error_code ec;
  // Looks at the entry itself without following a link, so that links reach the check further
  // down.
  fs::file_status status = fs::symlink_status(exact, ec);
  // The common case, the exact name of a file that is no link: its directory is there.
  if (fs::exists(status) && !fs::is_symlink(status)) {
    if (type != nullptr) *type = status.type();
    return exact;
  }
  const NameInDrive split = Split(*this, pcName);
  const fs::path& directory = split.directory;
  const std::string& name = split.name;
  // A missing directory is reported as a drive without a disk, not as a missing file.
  if (!fs::is_directory(directory, ec)) {
    throw SystemError(kDiskNotReady, "Disk not ready: " + directory.string());
  }
  // If no entry matches, the exact path is returned, so a caller can create the file under that
  // name.
  fs::path chosen = exact;
  if (!fs::exists(status)) {
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
      if (EqualIgnoringCase(entry.path().filename().string(), name)) {
        chosen = entry.path();
        // The matching entry may itself be a link, so its status is read anew for the check below.
        status = fs::symlink_status(chosen, ec);
        break;
      }
    }
  }
  // A link may not lead out of its drive.
  if (fs::is_symlink(status)) {
    const fs::path target = fs::weakly_canonical(chosen, ec);
    const fs::path root = fs::weakly_canonical(directory, ec);
    // Compares whole path components: with the root /d/A, a target /d/AB/x differs at the second
    // name and is refused, where a plain text prefix would have matched.
    const auto mismatch = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (mismatch.first != root.end()) {
      throw SystemError(kBadFileName, "Bad file name (outside its drive): " + pcName);
    }
    // Follows the link, so the caller gets the type of the target.
    if (type != nullptr) *type = fs::status(chosen, ec).type();
  } else if (type != nullptr) {
    *type = fs::exists(status) ? status.type() : fs::file_type::not_found;
  }
  return chosen;
}

bool Drives::IsWorkingDirectory(char letter) const {
  const std::filesystem::path directory = DriveDirectory(letter);
  std::error_code error;
  // Detects the same directory reached by different paths. It fails if one does not exist, and
  // then the normalized paths are compared.
  if (std::filesystem::equivalent(directory, working_, error)) return true;
  return std::filesystem::weakly_canonical(directory, error) ==
         std::filesystem::weakly_canonical(working_, error);
}

uint64_t Drives::FreeBytes(char letter) const {
  const fs::path directory = DriveDirectory(letter);
  std::error_code ec;
  // Checked first so that a missing directory gives the disk-not-ready error and not one derived
  // from errno.
  if (!fs::is_directory(directory, ec)) {
    throw SystemError(kDiskNotReady, "Disk not ready: " + directory.string());
  }
  const fs::space_info space = fs::space(directory, ec);
  if (ec) ThrowFromErrno(ec.value(), directory.string());
  return space.available;
}

}  // namespace zel::platform

#pragma once
// Verifies the invariants of a data base's file set. Each violation is one line in one form,
// naming the file and the section of knowledge_base/FORMAT.md that states the rule:
//   drg.zel: disease 1 has the DRG text "999", which names no DRG 1-470 (FORMAT.md, "drg.")
#include <filesystem>
#include <string>
#include <vector>

namespace zel::zelkb {

struct Violation {
  std::string file;     // without its drive: "drg.zel"
  std::string section;  // of FORMAT.md: "drg."
  std::string sentence;
  std::string Message() const;
};

// The violations as lines; a directory without a data base gives one line saying so.
std::vector<std::string> CheckKnowledgeBase(const std::filesystem::path& dir,
                                            const std::string& name = "");
// The violations of the data base `name` (found already, e.g. by FindDataBaseName).
std::vector<Violation> FindViolations(const std::filesystem::path& dir, const std::string& name);

// A file name as the message shows it, without its drive: "C:drg.zel" gives "drg.zel".
std::string PlainFileName(const std::string& fileName);
// The section of FORMAT.md that describes the file `fileName` of the data base `dataBaseName`:
// its base name ("drg."), "class files" or "help files".
std::string FormatSection(const std::string& fileName, const std::string& dataBaseName);

}  // namespace zel::zelkb

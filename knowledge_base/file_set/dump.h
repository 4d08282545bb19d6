#pragma once
// dump: the source of a data base, refused when the check finds damage in a file it reads.
// The derived files (the disease lists and their codes, the key and order arrays) are not
// read: build makes them anew from the rest, so a fault in them does not stop a dump.
#include <filesystem>
#include <string>
#include <vector>

namespace zel::zelkb {

struct DumpResult {
  std::string source;                 // empty when refused
  std::vector<std::string> refusals;  // the check's lines about files dump reads
};

DumpResult DumpKnowledgeBase(const std::filesystem::path& dir, const std::string& name = "");
// One line naming the derived files dump does not read.
std::string DerivedFilesNote(const std::string& dataBaseName);

}  // namespace zel::zelkb

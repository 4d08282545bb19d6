#pragma once
// Reads the human-readable source of a knowledge base. Errors carry the file and line.
#include <filesystem>
#include <string>
#include <vector>

#include "knowledge_base/file_set/source_model.h"

namespace zel::zelkb {

struct ParseResult {
  KbModel model;
  std::vector<std::string> errors;  // "FILE:LINE: sentence"
};

ParseResult ParseSource(const std::string& text, const std::string& fileName);
ParseResult ParseSourceFile(const std::filesystem::path& path);
// Checks data/finding-codes.csv and data/condition-codes.csv when they sit beside the source.
void CheckCodeTables(const std::filesystem::path& sourcePath, const KbModel& model,
                     std::vector<std::string>& errors);

// Source text <-> stored bytes: "\xHH" for any byte outside printable ASCII, "\\" for a
// backslash, and the paragraph mark (byte 255) written as the pilcrow sign.
bool DecodeText(const std::string& source, std::string& bytes, std::string& problem);
std::string EncodeText(const std::string& bytes);

}  // namespace zel::zelkb

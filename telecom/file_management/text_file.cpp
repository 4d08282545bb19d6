/*
 * Joins lines into CR LF text and writes it in one of three ways: fitted into the working file in
 * place of the portion retrieved, appended to a file, or as a whole new content.
 */
#include "telecom/file_management/text_file.h"

#include <algorithm>
#include <filesystem>

#include "platform/files.h"

namespace zel::telecom {

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

void WriteTextLines(const platform::Drives& drives, const std::string& pcName, bool append,
                    const std::vector<std::string>& lines, const WorkingPortion& working) {
  const std::string text = Joined(lines);
  std::error_code error;
  // Compares the files themselves, not how their names are spelled. An error from the comparison
  // counts as a different file.
  const bool overWorkingFile =
      !append && !working.pcName.empty() &&
      std::filesystem::equivalent(drives.Resolve(pcName), drives.Resolve(working.pcName), error) &&
      !error;
  if (overWorkingFile) {
    // For a portion of 100 to 250, bytes 0 to 99 and those from 250 on are kept. Both must be read
    // before the write replaces the file.
    const std::string before = platform::ReadFileFrom(
        drives, pcName, 0, static_cast<size_t>(std::max<int64_t>(0, working.portionStart)));
    const std::string after = platform::ReadFileFrom(drives, pcName, working.portionEnd);
    platform::WriteWholeFile(drives, pcName, before + text + after);
    return;
  }
  if (append) {
    platform::TextOutput out(drives, pcName, platform::TextMode::kAppend);
    out.Write(text);
    out.Close();
    return;
  }
  platform::WriteWholeFile(drives, pcName, text);
}

}  // namespace zel::telecom

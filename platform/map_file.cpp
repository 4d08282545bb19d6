/*
 * Reads a mapping file line by line into trimmed name and value entries, keeping a line without
 * "=" as an entry so that the caller can refuse it by number.
 */
#include "platform/map_file.h"

#include <fstream>

namespace zel::platform {

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::vector<MapLine> ReadMapFile(const std::filesystem::path& path) {
  std::vector<MapLine> lines;
  std::ifstream in(path);
  std::string line;
  int number = 0;
  while (in && std::getline(in, line)) {
    // Counted before blank lines and comments are skipped, so it matches the line's place in the
    // file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string text = Trimmed(line);
    if (text.empty() || text[0] == '#') continue;
    MapLine entry;
    entry.number = number;
    const size_t equals = text.find('=');
    entry.hasEquals = equals != std::string::npos;
    entry.name = Trimmed(text.substr(0, entry.hasEquals ? equals : text.size()));
    // Only the first "=" splits: "A=b=c" gives the value "b=c".
    if (entry.hasEquals) entry.value = Trimmed(text.substr(equals + 1));
    lines.push_back(std::move(entry));
  }
  return lines;
}

}  // namespace zel::platform

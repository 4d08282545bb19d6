#pragma once
// The small mapping files of the working directory (zeldrive.map, zelprinter.map,
// zelport.map): one NAME=VALUE a line, CR LF or LF, blank lines and lines beginning with "#"
// left out. Each file's own reader checks its names and values and refuses a bad line with a
// message naming its line number.
#include <filesystem>
#include <string>
#include <vector>

namespace zel::platform {

struct MapLine {
  int number = 0;          // 1-based line number in the file
  bool hasEquals = false;  // false: no "=" on the line, which no map allows
  std::string name;        // before the first "=", blanks and tabs around it removed
  std::string value;       // after it, blanks and tabs around it removed
};

// The lines of the file; nothing when there is no such file.
std::vector<MapLine> ReadMapFile(const std::filesystem::path& path);

}  // namespace zel::platform

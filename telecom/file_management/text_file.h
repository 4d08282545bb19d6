#pragma once
// Writing the lines of file management to a file as CR LF lines, appended or replacing the
// file (through a temporary file, so a failed write leaves the old one). Written over the
// working file, the parts of it that memory does not hold (before and after the portion
// retrieved) stay in place around the lines.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/drives.h"

namespace zel::telecom {

// The part of the working file the lines came from: bytes [portionStart, portionEnd).
struct WorkingPortion {
  std::string pcName;  // empty: the lines came from no file
  int64_t portionStart = 0;
  int64_t portionEnd = 0;
};

// Raises SystemError (61 on a full disk) with nothing changed.
void WriteTextLines(const platform::Drives& drives, const std::string& pcName, bool append,
                    const std::vector<std::string>& lines, const WorkingPortion& working);

}  // namespace zel::telecom

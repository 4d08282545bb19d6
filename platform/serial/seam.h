#pragma once
// The seam: a side channel that carries a modem's status lines for a device that has none
// of its own (a pseudo-terminal). A Unix stream socket, one event a line:
//
//   DCD=1 DSR=1 CTS=1 RI=0     the modem's lines, towards the program (any subset)
//   DTR=1 RTS=0                the program's lines, towards the modem (any subset)
//   BREAK=1 ... BREAK=0        the program holds the line in the break state, and ends it
//
// Words are separated by blanks, names are upper case, values 0 or 1, lines end with LF. A
// line with anything else is ignored as a whole. The modem side listens; the port connects
// when it opens and again in a program it is handed to, and each side sends its present
// lines right after connecting.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel::platform::serial {

struct SeamLine {
  std::optional<bool> dcd, dsr, cts, ri;  // from the modem
  std::optional<bool> dtr, rts, brk;      // from the program
  bool operator==(const SeamLine&) const = default;
};

// The program's lines, and the break state.
SeamLine OutputLinesEvent(bool dtr, bool rts);
SeamLine BreakEvent(bool on);
// The modem's lines.
SeamLine InputLinesEvent(bool dcd, bool dsr, bool cts, bool ri);

// One line without its LF; nothing when it is malformed or empty.
std::optional<SeamLine> ParseSeamLine(std::string_view line);
// The line with its LF, the names in the order above.
std::string FormatSeamLine(const SeamLine& line);

// Collects bytes from the socket and hands out complete lines; an overlong line is dropped.
class SeamLineBuffer {
 public:
  void Feed(std::string_view bytes);
  // The complete lines fed so far, oldest first, and forgets them.
  std::vector<std::string> TakeLines();

 private:
  std::string partial_;
  std::vector<std::string> lines_;
  bool skipping_ = false;
};

// Connects to the modem's seam socket at `path`; returns the descriptor (non-blocking,
// close-on-exec) or -1 with errno set.
int ConnectSeam(const std::string& path);
// Listens at `path` (an old socket there is replaced); returns the descriptor or -1.
int ListenSeam(const std::string& path);
// Writes all of `bytes` to a seam descriptor; false when the other side is gone.
bool WriteSeam(int fd, std::string_view bytes);

}  // namespace zel::platform::serial

#pragma once
// A log-on sequence as it is recorded and replayed. Its text is a run of parts, each a prompt
// character (the last character received before the part was typed, 255 when nothing was)
// followed by what was sent, up to and including a CR:
//   prompt, line typed, CR                        a line sent with Enter
//   prompt, 0, scan code, CR                      an extended key (the Alt-key commands)
//   prompt, 0, escape code x 3, CR                the escape sequence
//   file name with its drive, CR                  after an Alt-S part: the capture file
// A stored sequence ends with character 26.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zel::telecom {

inline constexpr char kNoPrompt = static_cast<char>(255);
inline constexpr char kSequenceEnd = 26;
// How often a replay looks for the prompt it waits for.
inline constexpr double kReplayCheckInterval = 0.1;
inline constexpr uint8_t kAltSScan = 31;
inline constexpr char kXon = 17, kXoff = 19;

// The prompt character for a part typed now: the last character of the text received last,
// else the last character of the line being captured, else 255; XON and XOFF at their ends
// do not count.
char PromptCharacter(std::string_view receivedLast, std::string_view currentLine);

class LogonRecorder {
 public:
  void Line(char prompt, std::string_view lineWithCr);
  void Key(char prompt, uint8_t scanCode);
  void Escape(char prompt, char escapeCode);
  void CaptureFileName(std::string_view pcName);
  // Ends the recording started and stopped with Alt-L: drops the record of that last Alt-L
  // and appends the end character. The text to store.
  std::string Finish();
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The next thing a replay sends.
struct ReplayStep {
  enum class Kind { kText, kEscape, kKey, kCaptureFile } kind = Kind::kText;
  std::string text;      // kText: the bytes to send (CR included); kCaptureFile: the name
  uint8_t scanCode = 0;  // kKey, kCaptureFile (Alt-S)
};

class LogonReplay {
 public:
  // `sequence` as stored; everything from the first character 26 on is left out.
  LogonReplay(std::string_view sequence, char escapeCode);

  // Tells the replay what arrived from the line (line feeds removed) and the line being
  // captured, after each read; a prompt counts only when it came after the previous part.
  void Received(std::string_view text, std::string_view currentLine);
  // The next part when it is due at `now` (monotonic seconds); nothing while the prompt it
  // waits for has not come. After the last part Done() is true.
  std::optional<ReplayStep> Next(double now);
  bool Done() const { return done_; }
  // When Next needs to be asked again at the latest.
  double DueAt() const { return nextCheck_; }

 private:
  bool PromptArrived() const;

  std::string text_;
  char escape_;
  size_t position_ = 0;  // index just past the last part sent (0: nothing sent yet)
  bool started_ = false;
  bool done_ = false;
  double nextCheck_ = 0;
  bool receivedSinceSent_ = false;  // something arrived after the last part was sent
  char lastReceived_ = 0;           // its last character
  bool currentLineEmpty_ = true;
  bool quietRead_ = true;  // the last read brought nothing
};

}  // namespace zel::telecom

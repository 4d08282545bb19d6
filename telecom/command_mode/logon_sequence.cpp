/*
 * Records what a user sends during a log-on and plays it back in step with the remote's prompts.
 * The recorder puts each part behind the prompt seen before it, and the replay cuts the stored
 * text back into those parts. Received must be told of each read, because Next, asked repeatedly,
 * releases a part by what the latest reads brought.
 */
#include "telecom/command_mode/logon_sequence.h"

namespace zel::telecom {

namespace {

// The text without the flow-control characters at its end: a modem in its command state
// echoes the XOFF and XON sent around a dialogue, and they are never a prompt.
std::string_view WithoutFlowControl(std::string_view text) {
  while (!text.empty() && (text.back() == kXon || text.back() == kXoff)) text.remove_suffix(1);
  return text;
}

}  // namespace

char PromptCharacter(std::string_view receivedLast, std::string_view currentLine) {
  receivedLast = WithoutFlowControl(receivedLast);
  currentLine = WithoutFlowControl(currentLine);
  if (!receivedLast.empty()) return receivedLast.back();
  if (!currentLine.empty()) return currentLine.back();
  return kNoPrompt;
}

void LogonRecorder::Line(char prompt, std::string_view lineWithCr) {
  text_ += prompt;
  text_ += lineWithCr;
}

void LogonRecorder::Key(char prompt, uint8_t scanCode) {
  text_ += prompt;
  text_ += '\0';
  text_ += static_cast<char>(scanCode);
  text_ += '\r';
}

void LogonRecorder::Escape(char prompt, char escapeCode) {
  text_ += prompt;
  text_ += '\0';
  text_.append(3, escapeCode);
  text_ += '\r';
}

void LogonRecorder::CaptureFileName(std::string_view pcName) {
  text_ += pcName;
  text_ += '\r';
}

std::string LogonRecorder::Finish() {
  // An Alt-L record is four characters: prompt, 0, scan code, CR. A shorter text is emptied.
  text_.erase(text_.size() >= 4 ? text_.size() - 4 : 0);
  text_ += kSequenceEnd;
  std::string done = std::move(text_);
  // A moved-from string has no guaranteed content, so it is cleared before the recorder is used
  // again.
  text_.clear();
  return done;
}

LogonReplay::LogonReplay(std::string_view sequence, char escapeCode)
    : text_(sequence.substr(0, sequence.find(kSequenceEnd))), escape_(escapeCode) {}

void LogonReplay::Received(std::string_view text, std::string_view currentLine) {
  text = WithoutFlowControl(text);
  currentLine = WithoutFlowControl(currentLine);
  quietRead_ = text.empty();
  if (!text.empty()) {
    receivedSinceSent_ = true;
    lastReceived_ = text.back();
  }
  currentLineEmpty_ = currentLine.empty();
}

bool LogonReplay::PromptArrived() const {
  const char expected = text_[position_];
  // With 255 recorded there is no character to match; silence stands in for it: an empty last read
  // and no line under way.
  if (expected == kNoPrompt) return quietRead_ && currentLineEmpty_;
  return receivedSinceSent_ && lastReceived_ == expected;
}

std::optional<ReplayStep> LogonReplay::Next(double now) {
  if (done_) return std::nullopt;
  // The first part goes out at once, its prompt unchecked. At the end of the text the wait is
  // skipped too, so the call after the last part sets done_.
  if (started_) {
    if (position_ < text_.size()) {
      if (now < nextCheck_) return std::nullopt;
      nextCheck_ = now + kReplayCheckInterval;
      if (!PromptArrived()) return std::nullopt;
    }
  }
  started_ = true;
  // The part runs from after its prompt character to the next CR.
  const size_t cr =
      position_ + 1 < text_.size() ? text_.find('\r', position_ + 1) : std::string::npos;
  if (cr == std::string::npos) {
    done_ = true;
    return std::nullopt;
  }
  // The count takes in the CR: with position_ 0 and the CR at 6, six characters from index 1.
  std::string part = text_.substr(position_ + 1, cr - position_);
  position_ = cr + 1;
  // A prompt that came before this part must not release the next one.
  receivedSinceSent_ = false;
  nextCheck_ = now + kReplayCheckInterval;
  ReplayStep step;
  if (part[0] != '\0') {
    step.text = std::move(part);
    return step;
  }
  // A key part has three characters and an escape part five, so the size test also guards the
  // reads up to part[3].
  if (part.size() >= 5 && part[1] == escape_ && part[2] == escape_ && part[3] == escape_ &&
      escape_ != ' ') {
    step.kind = ReplayStep::Kind::kEscape;
    return step;
  }
  step.kind = ReplayStep::Kind::kKey;
  step.scanCode = static_cast<uint8_t>(part.size() > 1 ? part[1] : 0);
  if (step.scanCode == kAltSScan) {
    // The capture file's name follows the key directly, without a prompt character.
    step.kind = ReplayStep::Kind::kCaptureFile;
    const size_t end = text_.find('\r', position_);
    step.text =
        text_.substr(position_, end == std::string::npos ? std::string::npos : end - position_);
    position_ = end == std::string::npos ? text_.size() : end + 1;
  }
  return step;
}

}  // namespace zel::telecom

// Recording a log-on sequence and replaying it against a remote that answers slowly.
#include "telecom/command_mode/logon_sequence.h"

#include <gtest/gtest.h>

namespace zel::telecom {
namespace {

using namespace std::string_literals;

TEST(LogonRecorder, RecordsEachKindOfPartAndTrimsTheStoppingAltL) {
  LogonRecorder recorder;
  recorder.Line(kNoPrompt, "ATDT5551234\r");
  recorder.Line(':', "guest\r");
  recorder.Key(' ', 31);  // Alt-S
  recorder.CaptureFileName("C:LOG.TXT");
  recorder.Escape('>', '+');
  recorder.Key('>', 38);  // the Alt-L that stops
  EXPECT_EQ(recorder.Finish(),
            "\xff"
            "ATDT5551234\r:guest\r \0\x1f\rC:LOG.TXT\r>\0+++\r\x1a"s);
  EXPECT_TRUE(recorder.Text().empty());
}

TEST(LogonRecorder, PromptIsTheLastCharacterReceivedElseOfTheCurrentLineElse255) {
  EXPECT_EQ(PromptCharacter("Password:", "Pass"), ':');
  EXPECT_EQ(PromptCharacter("", "Login>"), '>');
  EXPECT_EQ(PromptCharacter("", ""), kNoPrompt);
  // The modem's echo of the XOFF and XON around a dialogue is no prompt.
  EXPECT_EQ(PromptCharacter("\x13\x11", "\x13\x11"), kNoPrompt);
  EXPECT_EQ(PromptCharacter("Login:\x13\x11", ""), ':');
}

// A remote that sends its prompts in pieces, long after the previous answer.
TEST(LogonReplay, SendsEachPartOnlyAfterItsPromptArrivedAfterThePreviousPart) {
  const std::string sequence =
      "\xff"
      "ATDT555\r:guest\r:secret\r \0\x1f\rC:LOG.TXT\r>\0+++\r\x1a"
      "junk"s;
  LogonReplay replay(sequence, '+');
  double now = 0;
  auto next = [&] { return replay.Next(now); };

  std::optional<ReplayStep> step = next();  // the first part goes at once
  ASSERT_TRUE(step);
  EXPECT_EQ(step->text, "ATDT555\r");

  // An old ":" on the current line does not count for the next part.
  replay.Received("", "Name:");
  now += 1;
  EXPECT_FALSE(next());
  replay.Received("CONNECT\r", "");
  now += 1;
  EXPECT_FALSE(next());
  replay.Received("Login:", "Login:");
  EXPECT_FALSE(next()) << "checked again before the interval passed";
  now += kReplayCheckInterval;
  step = next();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->text, "guest\r");

  // The echo of the name ends with its CR; the password waits for the second prompt.
  replay.Received("guest\r", "");
  now += 1;
  EXPECT_FALSE(next());
  replay.Received("Pass", "Pass");
  now += 1;
  EXPECT_FALSE(next());
  replay.Received("word:", "Password:");
  now += 1;
  step = next();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->text, "secret\r");

  replay.Received("OK ", "OK ");
  now += 1;
  step = next();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->kind, ReplayStep::Kind::kCaptureFile);
  EXPECT_EQ(step->scanCode, 31);
  EXPECT_EQ(step->text, "C:LOG.TXT");

  replay.Received(">", "OK >");
  now += 1;
  step = next();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->kind, ReplayStep::Kind::kEscape);
  EXPECT_FALSE(replay.Done());
  now += 1;
  EXPECT_FALSE(next());
  EXPECT_TRUE(replay.Done()) << "the sequence ends at character 26";
}

TEST(LogonReplay, NoPromptWaitsForAQuietLineAndOtherKeysComeBackAsKeys) {
  LogonReplay replay(
      "\xff"
      "first\r\xff\0\x30\r\x1a"s,
      ' ');
  ASSERT_TRUE(replay.Next(0));
  replay.Received("noise", "noise");
  EXPECT_FALSE(replay.Next(1));
  replay.Received("\r", "");
  EXPECT_FALSE(replay.Next(2)) << "the read that ended the line was not quiet";
  replay.Received("", "");
  const std::optional<ReplayStep> step = replay.Next(3);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->kind, ReplayStep::Kind::kKey);
  EXPECT_EQ(step->scanCode, 0x30);
}

TEST(LogonReplay, ABlankEscapeCodeNeverMakesAnEscapeSequence) {
  LogonReplay replay("\xff\0   \r\x1a"s, ' ');
  const std::optional<ReplayStep> step = replay.Next(0);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->kind, ReplayStep::Kind::kKey);
}

}  // namespace
}  // namespace zel::telecom

// Printing on the spooler with stand-in spooler programs: the printer map, the argument lists
// of both modes, the text a driver gets, and the spooler's refusals reaching the user.
#include "platform/spooler_printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/printer_backend.h"
#include "platform/system_error.h"
#include "tests/common/temp_dir.h"

namespace zel::platform {
namespace {

// A file that does not exist reads as "", because a stream that failed to open is at its end at
// once; an empty result alone does not prove that a program ran.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The failure's number and text; 0 and "" when `action` succeeds.
std::pair<int, std::string> FailureOf(const std::function<void()>& action) {
  // SystemError is the one type caught here, so an exception of another kind escapes and fails the
  // test instead of passing for a refusal.
  try {
    action();
  } catch (const SystemError& failure) {
    return {failure.number(), failure.what()};
  }
  return {0, ""};
}

// Each test gets its own temporary directory, which serves as the root of the drives, the place of
// the printer map and, under bin, the place of the programs. A test sets up programs and map
// first, prints through a port, then reads back what the programs recorded.
class SpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "bin");
    drives_ = std::make_unique<Drives>(dir_);
  }

  // A stand-in program: writes its arguments one a line to <name>.args, appends its standard
  // input to <name>.job, then runs `tail` (shell text).
  void FakeProgram(const std::string& name, const std::string& tail) {
    // The .args file is opened with > and holds the last run alone, while .job grows with >> over
    // the runs. Calling this again with the same name replaces the script but leaves the .job file
    // as it was.
    const auto path = dir_ / "bin" / name;
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > "
                        << (dir_ / (name + ".args")).string() << "\ncat >> "
                        << (dir_ / (name + ".job")).string() << "\n"
                        << tail << "\n";
    // Without the execute permission the script could not be started. The stream above is a
    // temporary, so the file is already written and closed by now.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  void Map(const std::string& text) { std::ofstream(dir_ / kPrinterMapFile) << text; }
  std::string Args(const std::string& name) { return Slurp(dir_ / (name + ".args")); }
  std::string Job(const std::string& name) { return Slurp(dir_ / (name + ".job")); }

  // Prints bold "Hi", a control string and a line, as a report does.
  void PrintSample(SystemPrinterPort& port, const std::string& device) {
    // Each call opens a printer of its own and closes it at the end, so one call makes one job.
    auto printer = port.Open(*drives_, device);
    // The numbers agree with each other: 8.5 inches x 10 characters = 85 columns, and 11 inches x
    // 6 lines = 66 lines. Text mode turns the pitch and paper size into options for the spooler.
    printer->SetPageFormat({.LineWidth = 85,
                            .PageLength = 66,
                            .CharactersPerInch = 10,
                            .LinesPerInch = 6,
                            .PaperWidth = 8.5,
                            .PaperHeight = 11});
    // A control of no particular role: raw mode passes its bytes on, text mode leaves them out of
    // the job.
    printer->Control(ControlRole::kOther, "\x1b@");
    // The literal is split because E is a hex digit: written in one piece, "\x1bE" would be read
    // as a single, longer hex escape. The F below is split off for the same reason.
    printer->Control(ControlRole::kBoldOn,
                     "\x1b"
                     "E");
    printer->Write("Hi");
    printer->Control(ControlRole::kBoldOff,
                     "\x1b"
                     "F");
    printer->Write(" there\r\n\f");
    // Closing finishes the job, and a spooler that does not answer is reported from here, so a
    // caller expecting a failure has to wrap the whole function.
    printer->Close();
  }

  // Has to stay above dir_, which is initialised from it; members are built in the order they are
  // declared.
  zel::testing::TempDir temp_{"zel-spooler"};
  const std::filesystem::path dir_ = temp_.path();
  std::unique_ptr<Drives> drives_;
};

// Device names match in either case and with or without the colon. PRN and LPT1 to LPT3 count; a
// name with an extension or a drive path is an ordinary file.
TEST(PrinterMapNames, DevicesAndDestinations) {
  for (const char* name : {"PRN", "prn", "LPT1:", "lpt2", "LPT3:"}) {
    EXPECT_TRUE(SpoolerDeviceOf(name)) << name;
  }
  for (const char* name : {"LPT4:", "PRN.TXT", "", "C:report.txt", "LPT"}) {
    EXPECT_FALSE(SpoolerDeviceOf(name)) << name;
  }
  for (const char* name : {"laser", "Office_2nd-floor", "pdf/draft", "hp@server.lan"}) {
    EXPECT_TRUE(IsValidDestination(name)) << name;
  }
  // Nothing that could pass as an option, a second argument or a shell word.
  for (const char* name : {"", "-oraw", "-d", "two words", "a;b", "a'b", "$(x)", "a\tb"}) {
    EXPECT_FALSE(IsValidDestination(name)) << name;
  }
  // The characters are valid here, so it is the length of 128 alone that is refused.
  EXPECT_FALSE(IsValidDestination(std::string(128, 'a')));
}

// Comments, blank lines, spaces around the name and a carriage return at the end are passed over.
// Names are stored in capitals without the colon, so "lpt1:" is found as "LPT1".
TEST_F(SpoolerTest, MapLinesAreReadOrRefusedByLineNumber) {
  Map("# printers\n\n  PRN = laser\r\nlpt1:=dots raw\nLPT2=office text\n");
  const auto routes = ReadPrinterMap(dir_);
  ASSERT_EQ(routes.size(), 3u);
  EXPECT_EQ(routes.at("PRN").destination, "laser");
  // A line without a mode word leaves the mode unset, which differs from naming the text mode.
  EXPECT_FALSE(routes.at("PRN").mode.has_value());
  EXPECT_EQ(routes.at("LPT1").mode, PrintMode::kRaw);
  EXPECT_EQ(routes.at("LPT2").mode, PrintMode::kText);

  const struct {
    const char* text;
    const char* why;
  } bad[] = {
      {"PRN laser", "line 2: is not of the form"},
      {"LPT4=laser", "line 2: names no printer device"},
      {"PRN=-oraw", "line 2: names no valid destination"},
      {"PRN=", "line 2: names no valid destination"},
      {"PRN=laser bold", "line 2: mode \"bold\""},
      {"PRN=laser raw x", "line 2: has more than"},
      {"prn=other", "line 2: PRN is mapped twice"},
  };
  // The valid first line makes each bad line number 2 and also provides the first PRN for the
  // duplicate case. Several other bad lines name PRN again too, yet are refused for their own
  // error, so the duplicate check has to come after the checks of destination and mode.
  for (const auto& line : bad) {
    Map(std::string("PRN=laser\n") + line.text + "\n");
    const auto [number, text] = FailureOf([&] { ReadPrinterMap(dir_); });
    EXPECT_EQ(number, kDeviceTimeout) << line.text;
    EXPECT_NE(text.find(std::string("zelprinter.map ") + line.why), std::string::npos) << text;
  }
}

TEST_F(SpoolerTest, TextModeSendsPlainTextWithThePageAsOptions) {
  FakeProgram("lp", "exit 0");
  Map("PRN=office text\n");
  SystemPrinterPort port(dir_ / "bin");
  PrintSample(port, "prn");
  // Bold becomes an overstrike of character, backspace, character: "Hi" turns into H\bH and i\bi.
  // The escape sequences are gone, while the line end and form feed stay.
  EXPECT_EQ(Job("lp"), "H\bHi\bi there\r\n\f");
  EXPECT_EQ(Args("lp"),
            "-d\noffice\n-o\ndocument-format=text/plain\n-o\ncpi=10\n-o\nlpi=6\n-o\n"
            "media=Custom.8.5x11in\n-o\npage-left=0\n-o\npage-right=0\n-o\npage-top=0\n-o\n"
            "page-bottom=0\n");
}

TEST_F(SpoolerTest, RawModeSendsTheBytesAsTheyAre) {
  FakeProgram("lp", "exit 0");
  Map("LPT2=dots raw\n");
  SystemPrinterPort port(dir_ / "bin");
  PrintSample(port, "LPT2:");
  // The bytes of the three Control calls and the two Write calls stand in the order they were
  // made, with no overstrike added.
  EXPECT_EQ(Job("lp"),
            "\x1b@\x1b"
            "EHi\x1b"
            "F there\r\n\f");
  EXPECT_EQ(Args("lp"), "-d\ndots\n-o\nraw\n");
}

TEST_F(SpoolerTest, WithoutAMapTheDefaultQueueDecidesTheMode) {
  FakeProgram("lp", "exit 0");
  SystemPrinterPort port(dir_ / "bin");
  // No lpoptions to ask: a driver is assumed.
  PrintSample(port, "PRN");
  // The 29 characters are "-o" and its line end (3) plus "document-format=text/plain" (26). The
  // arguments start with -o, so no destination was named.
  EXPECT_EQ(Args("lp").substr(0, 29), "-o\ndocument-format=text/plain");
  // A raw default queue gets the bytes.
  FakeProgram("lpoptions", "echo \"copies=1 printer-make-and-model='Local Raw Printer' x=y\"");
  // The same port is used throughout, so the default queue has to be asked again for each job: the
  // change of lpoptions takes effect without a new port.
  PrintSample(port, "LPT1");
  EXPECT_EQ(Args("lp"), "-o\nraw\n");
  EXPECT_EQ(Args("lpoptions"), "");  // the default destination: no -p
  // A queue with a driver gets text.
  FakeProgram("lpoptions", "echo \"printer-make-and-model='Generic CUPS-PDF Printer'\"");
  PrintSample(port, "LPT3");
  EXPECT_NE(Args("lp").find("document-format=text/plain"), std::string::npos);
}

// With no lp in the directory lpr is run, which takes its destination after -P and has -l for raw
// printing.
TEST_F(SpoolerTest, LprIsTheSecondChoice) {
  FakeProgram("lpr", "exit 0");
  Map("PRN=dots raw\nLPT1=office\n");
  SystemPrinterPort port(dir_ / "bin");
  PrintSample(port, "PRN");
  EXPECT_EQ(Args("lpr"), "-P\ndots\n-l\n");
  PrintSample(port, "LPT1");
  // LPT1 has no mode in the map and there is no lpoptions to ask, so text is assumed. The 40
  // characters are 3 + 7 for the destination and 3 + 27 for the option, line ends included.
  EXPECT_EQ(Args("lpr").substr(0, 40), "-P\noffice\n-o\ndocument-format=text/plain\n");
}

TEST_F(SpoolerTest, RefusalsCarryTheSpoolersMessageOnceEach) {
  FakeProgram("lp", "echo 'lp: The printer or class does not exist.' >&2\nexit 1");
  Map("PRN=nosuch raw\n");
  SystemPrinterPort port(dir_ / "bin");
  // Both attempts have to fail with the message, but the port's list keeps it a single time.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto [number, text] = FailureOf([&] { PrintSample(port, "PRN"); });
    EXPECT_EQ(number, kDeviceTimeout);
    EXPECT_EQ(text, "lp: The printer or class does not exist.");
  }
  EXPECT_EQ(port.SpoolerMessages(),
            std::vector<std::string>{"lp: The printer or class does not exist."});

  // With nothing on standard error the text is made up from the program's name and its exit
  // status.
  FakeProgram("lp", "exit 3");  // silent refusal
  EXPECT_EQ(FailureOf([&] { PrintSample(port, "PRN"); }).second, "lp refused the job (status 3)");
}

TEST_F(SpoolerTest, MissingSpoolerAndBadMapAreNotReadyAndSaySo) {
  SystemPrinterPort port(dir_ / "bin");
  // Open itself fails here, before anything is written, and the port records that message as well.
  const auto missing = FailureOf([&] { port.Open(*drives_, "PRN"); });
  EXPECT_EQ(missing.first, kDeviceTimeout);
  EXPECT_EQ(missing.second, "no print spooler: neither lp nor lpr in " + (dir_ / "bin").string());
  EXPECT_EQ(port.SpoolerMessages().size(), 1u);

  FakeProgram("lp", "exit 0");
  Map("PRN=laser;rm\n");
  // The same port now finds the new lp, so the refusal comes from the map: the semicolon makes the
  // destination invalid.
  const auto bad = FailureOf([&] { port.Open(*drives_, "PRN"); });
  EXPECT_EQ(bad.first, kDeviceTimeout);
  EXPECT_EQ(bad.second, "zelprinter.map line 1: names no valid destination");
}

TEST_F(SpoolerTest, ASpoolerThatHangsIsGivenUp) {
  FakeProgram("lp", "sleep 20");
  const SpoolerSetup setup{.programDirectory = dir_ / "bin",
                           .timeLimit = std::chrono::milliseconds(300)};
  auto notes = std::make_shared<SpoolerNotes>();
  // Opened directly and not through a port, so that the test can set its own time limit; no map is
  // read.
  auto printer = OpenSpoolerPrinter(setup, {.destination = "slow", .mode = PrintMode::kRaw}, notes);
  printer->Write("x");
  const auto start = std::chrono::steady_clock::now();
  const auto [number, text] = FailureOf([&] { printer->Close(); });
  // Ten seconds leaves a slow machine plenty of room above the 0.3 second limit, yet is well short
  // of the 20 seconds the script sleeps.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(number, kDeviceTimeout);
  EXPECT_EQ(text, "lp gave no answer within 0.3 seconds");
}

TEST(DriverTextTest, ControlCodesGoBoldOverstrikesCp437BecomesUtf8) {
  DriverText text;
  text.Add(
      "a\x1b"
      "E\x07\tb\r\n");
  text.SetBold(true);
  text.Add("x y\x82");  // é in CP437
  text.SetBold(false);
  text.Add("\f");
  // ESC and the bell are dropped, but the E after ESC is kept as text. A bold space is not struck
  // twice. The overstrike works on whole characters: byte 82 hex becomes the pair C3 A9, and the
  // backspace stands between two complete pairs.
  EXPECT_EQ(text.Text(), "aE\tb\r\nx\bx y\by\xc3\xa9\b\xc3\xa9\f");
}

}  // namespace
}  // namespace zel::platform

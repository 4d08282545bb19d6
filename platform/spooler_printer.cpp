/*
 * Collects a print in memory and hands it over as one job on Close. Raw bytes are kept unchanged,
 * while text mode passes them through DriverText; the command is built at the end, from the last
 * page format set. The job and the program's output travel in anonymous memory files, so Run need
 * only poll for the program's end or the time limit. OpenSpoolerPrinter fixes the mode before the
 * first byte, because the two modes fill different buffers. Refusals are added to the notes, if
 * there are any, and thrown as error 24.
 */
#include "platform/spooler_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/system_error.h"
#include "platform/terminal/cp437.h"

extern char** environ;

namespace zel::platform {
namespace {

// Closes its descriptor on every way out of a scope. Copying is deleted because two owners would
// close the same number twice, and the second close could hit a descriptor opened in between.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// stat follows symbolic links, so a link to a program counts. The regular-file test is needed
// because a directory can pass the X_OK test too.
bool IsExecutable(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// A private file that vanishes when closed.
int AnonymousFile(const char* name) {
  return ::memfd_create(name, MFD_CLOEXEC);
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The program wrote through a duplicate that shares this file's offset, which now stands at the
// end of the output; without the seek nothing would be read.
std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

// exitStatus has a meaning only when spawnError is 0 and timedOut is false; otherwise it stays -1
// and the texts stay empty. spawnError also carries a failure to create the output files or to
// wait for the program.
struct ProgramRun {
  int spawnError = 0;  // errno of a program that could not be started
  bool timedOut = false;
  int exitStatus = -1;  // -1 when ended by a signal
  std::string out, err;
};

// Runs `argv` with `input` as its standard input (-1: nothing), its output and errors
// collected; a program still running after `limit` is killed.
ProgramRun Run(std::vector<std::string> argv, int input, std::chrono::milliseconds limit) {
  ProgramRun run;
  Descriptor out(AnonymousFile("zel-spooler-out")), err(AnonymousFile("zel-spooler-err"));
  if (out.get() < 0 || err.get() < 0) {
    run.spawnError = errno;
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) {
    // The duplicates lose the close-on-exec flag of the memory files, so the program inherits them
    // as standard streams while the originals close at exec.
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, out.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.get(), STDERR_FILENO);
  // The program sees its bare name, which it puts before its messages.
  const std::string path = argv[0];
  argv[0] = std::filesystem::path(path).filename();
  // args points into the strings of argv, so argv must stay unchanged until posix_spawn returns.
  std::vector<char*> args;
  for (std::string& argument : argv) args.push_back(argument.data());
  args.push_back(nullptr);
  pid_t child = 0;
  run.spawnError = posix_spawn(&child, path.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (run.spawnError != 0) return run;

  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0 && errno != EINTR) {
      run.spawnError = errno;
      return run;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      // Collects the killed child so that it leaves no zombie.
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      run.timedOut = true;
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  // Reading can wait until the program has ended, because a file, unlike a pipe, does not block
  // its writer when nobody reads.
  run.out = ReadAll(out.get());
  run.err = ReadAll(err.get());
  return run;
}

// The spooler's message: its error output on one line, trimmed.
std::string MessageOf(const std::string& errorOutput) {
  // Runs of blanks become one space and leading ones vanish: "lp: Error\n  no queue\n" gives "lp:
  // Error no queue". The unsigned cast below keeps bytes from 0x80 up, as in UTF-8 text.
  std::string message;
  for (char c : errorOutput) {
    const bool space = c == '\n' || c == '\r' || c == '\t' || c == ' ';
    if (space) {
      if (!message.empty() && message.back() != ' ') message += ' ';
    } else if (static_cast<unsigned char>(c) >= 0x20) {
      message += c;
    }
  }
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Rejects NaN, infinity, zero and negative values, so a field holding one adds no option.
bool Known(double value) {
  return std::isfinite(value) && value > 0;
}

// Page options of the text filter: the program's own lines and columns on the whole sheet.
void AddPageOptions(std::vector<std::string>& command, const PageFormat& format) {
  auto option = [&](const std::string& text) {
    command.push_back("-o");
    command.push_back(text);
  };
  if (Known(format.CharactersPerInch)) option("cpi=" + Number(format.CharactersPerInch));
  if (Known(format.LinesPerInch)) option("lpi=" + Number(format.LinesPerInch));
  // A size needs both sides: 8.5 by 11 gives media=Custom.8.5x11in.
  if (Known(format.PaperWidth) && Known(format.PaperHeight) && format.PaperWidth < 1000 &&
      format.PaperHeight < 1000) {
    option("media=Custom." + Number(format.PaperWidth) + "x" + Number(format.PaperHeight) + "in");
  }
  for (const char* margin : {"page-left=0", "page-right=0", "page-top=0", "page-bottom=0"}) {
    option(margin);
  }
}

class SpoolerPrinter : public PrinterDevice {
 public:
  SpoolerPrinter(SpoolerSetup setup, std::string destination, PrintMode mode,
                 std::shared_ptr<SpoolerNotes> notes)
      : setup_(std::move(setup)),
        destination_(std::move(destination)),
        mode_(mode),
        notes_(std::move(notes)) {}

  void Write(const std::string& bytes) override {
    if (mode_ == PrintMode::kRaw) {
      raw_ += bytes;
    } else {
      text_.Add(bytes);
    }
  }
  // In text mode the bytes are dropped and the role decides: kBoldOn starts bold, kOther changes
  // nothing, any other role ends bold.
  void Control(ControlRole role, const std::string& bytes) override {
    if (mode_ == PrintMode::kRaw) {
      raw_ += bytes;
    } else if (role != ControlRole::kOther) {
      text_.SetBold(role == ControlRole::kBoldOn);
    }
  }
  void SetPageFormat(const PageFormat& format) override { format_ = format; }
  void Close() override {
    if (closed_) return;
    const std::string& job = mode_ == PrintMode::kRaw ? raw_ : text_.Text();
    if (!job.empty()) Submit(job);
    // Set after Submit, so a refused job is kept and a further Close submits it again.
    closed_ = true;
  }

 private:
  [[noreturn]] void Refused(const std::string& message) {
    if (notes_) notes_->push_back(message);
    throw SystemError(kDeviceTimeout, message);
  }

  void Submit(const std::string& job) {
    const std::vector<std::string> command = SpoolerCommand(setup_, destination_, mode_, format_);
    if (command.empty()) {
      Refused("no print spooler: neither lp nor lpr in " + setup_.programDirectory.string());
    }
    const std::string program = std::filesystem::path(command[0]).filename();
    Descriptor input(AnonymousFile("zel-print-job"));
    // The program shares this offset, so without the rewind it would start reading at the end of
    // the job.
    if (input.get() < 0 || !WriteAll(input.get(), job) || ::lseek(input.get(), 0, SEEK_SET) != 0) {
      Refused("print job: " + std::string(std::strerror(errno)));
    }
    const ProgramRun run = Run(command, input.get(), setup_.timeLimit);
    if (run.spawnError != 0) {
      Refused(program + " cannot be started: " + std::strerror(run.spawnError));
    }
    if (run.timedOut) {
      Refused(program + " gave no answer within " +
              Number(static_cast<double>(setup_.timeLimit.count()) / 1000) + " seconds");
    }
    // A program ended by a signal still has status -1 and is refused here too.
    if (run.exitStatus != 0) {
      const std::string message = MessageOf(run.err);
      Refused(!message.empty()
                  ? message
                  : program + " refused the job (status " + std::to_string(run.exitStatus) + ")");
    }
  }

  SpoolerSetup setup_;
  std::string destination_;
  PrintMode mode_;
  std::shared_ptr<SpoolerNotes> notes_;
  std::optional<PageFormat> format_;
  std::string raw_;
  DriverText text_;
  bool closed_ = false;
};

}  // namespace

// The bold state carries over between calls. A glyph of several UTF-8 bytes is repeated whole
// after a single backspace; whitespace is added before the bold step and so is not overstruck.
void DriverText::Add(const std::string& bytes) {
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n' || c == '\f' || c == '\t' || c == ' ') {
      text_ += c;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) continue;  // control codes are the printer's, not text
    std::string glyph(1, c);
    if (byte >= 0x80) {
      glyph = std::string(terminal::Utf8Glyphs()[byte].View());
      if (byte == 0xFF) glyph = " ";
    }
    text_ += glyph;
    if (bold_ && glyph != " ") text_ += "\b" + glyph;
  }
}

// An empty destination adds no option and leaves the choice to the spooler. Raw mode is -l for lpr
// and -o raw for lp, and ignores the page format.
std::vector<std::string> SpoolerCommand(const SpoolerSetup& setup, const std::string& destination,
                                        PrintMode mode, const std::optional<PageFormat>& format) {
  std::vector<std::string> command;
  if (const auto lp = setup.programDirectory / "lp"; IsExecutable(lp)) {
    command = {lp.string()};
    if (!destination.empty()) command.insert(command.end(), {"-d", destination});
  } else if (const auto lpr = setup.programDirectory / "lpr"; IsExecutable(lpr)) {
    command = {lpr.string()};
    if (!destination.empty()) command.insert(command.end(), {"-P", destination});
    if (mode == PrintMode::kRaw) command.push_back("-l");
  } else {
    return {};
  }
  if (mode == PrintMode::kRaw) {
    if (command[0].ends_with("/lp")) command.insert(command.end(), {"-o", "raw"});
    return command;
  }
  command.insert(command.end(), {"-o", "document-format=text/plain"});
  if (format) AddPageOptions(command, *format);
  return command;
}

// A lookup that cannot start, times out or ends by a signal leaves exitStatus at -1 and so counts
// as not raw.
bool IsRawQueue(const SpoolerSetup& setup, const std::string& destination) {
  const auto lpoptions = setup.programDirectory / "lpoptions";
  if (!IsExecutable(lpoptions)) return false;
  std::vector<std::string> command = {lpoptions.string()};
  if (!destination.empty()) command.insert(command.end(), {"-p", destination});
  const ProgramRun run = Run(command, -1, setup.timeLimit);
  return run.exitStatus == 0 &&
         run.out.find("printer-make-and-model='Local Raw Printer'") != std::string::npos;
}

std::unique_ptr<PrinterDevice> OpenSpoolerPrinter(const SpoolerSetup& setup,
                                                  const PrinterRoute& route,
                                                  std::shared_ptr<SpoolerNotes> notes) {
  // Builds a command just to learn whether a spooler program exists, so that the print fails on
  // opening and not after its output has been collected.
  if (SpoolerCommand(setup, route.destination, PrintMode::kRaw, std::nullopt).empty()) {
    const std::string message =
        "no print spooler: neither lp nor lpr in " + setup.programDirectory.string();
    if (notes) notes->push_back(message);
    throw SystemError(kDeviceTimeout, message);
  }
  const PrintMode mode = route.mode.value_or(
      IsRawQueue(setup, route.destination) ? PrintMode::kRaw : PrintMode::kText);
  return std::make_unique<SpoolerPrinter>(setup, route.destination, mode, std::move(notes));
}

}  // namespace zel::platform

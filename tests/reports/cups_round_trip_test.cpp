// The golden reports printed through PRN on a real spooler: a private CUPS scheduler started
// for these tests (its own directory and socket, never the machine's own queues), a raw
// queue on a socket printer played by the test, and a PDF printer. Raw mode must deliver the
// report's bytes unchanged; text mode must give a PDF whose text has the report's layout and
// page breaks. Skipped, with the reason, where CUPS is missing or cannot be started.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/printer_backend.h"
#include "platform/system_error.h"

namespace zel::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const kReports[] = {"general", "paired",   "patient", "reference",
                                "unique",  "comments", "document"};
// The golden reports' settings: 10 characters an inch, 6 lines, 8.5 x 11 inches.
const PageFormat kGoldenPage{.LineWidth = 85,
                             .PageLength = 66,
                             .CharactersPerInch = 10,
                             .LinesPerInch = 6,
                             .PaperWidth = 8.5,
                             .PaperHeight = 11};
constexpr int kGoldenPageLines = 66;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Golden(const std::string& name) {
  return Slurp(fs::path(ZEL_SOURCE_DIR) / "tests/reports/golden" / (name + ".prt"));
}

// Runs a command line of this test's own making under `timeout`; its output and status.
std::pair<int, std::string> Shell(const std::string& command, int seconds = 30,
                                  bool withErrors = true) {
  const std::string line = "timeout -k 2 " + std::to_string(seconds) + " " + command +
                           (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool Exists(const char* path) {
  return ::access(path, X_OK) == 0;
}

// A socket printer on the loopback: every connection is one job, kept when it ends.
class SocketPrinter {
 public:
  SocketPrinter() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~SocketPrinter() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  int port() const { return port_; }

  // The next job to end, or nothing within `limit`.
  std::optional<std::string> NextJob(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    if (!ended_.wait_for(lock, limit, [&] { return !jobs_.empty(); })) return std::nullopt;
    std::string job = std::move(jobs_.front());
    jobs_.erase(jobs_.begin());
    return job;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 100) <= 0) continue;
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      std::string job;
      char buffer[4096];
      const auto deadline = std::chrono::steady_clock::now() + 60s;
      while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        pollfd reading{connection, POLLIN, 0};
        if (::poll(&reading, 1, 100) <= 0) continue;
        const ssize_t n = ::read(connection, buffer, sizeof buffer);
        if (n <= 0) break;
        job.append(buffer, static_cast<size_t>(n));
      }
      ::close(connection);
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      ended_.notify_all();
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ended_;
  std::vector<std::string> jobs_;
};

// A scheduler of our own: started in SetUpTestSuite, stopped (queues removed first) after.
class CupsRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* program : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/bin/lp",
                                "/usr/bin/lpstat", "/usr/bin/pdftotext"}) {
      if (!Exists(program)) {
        skip_ = std::string(program) + " is missing (scripts/install-deps installs CUPS)";
        return;
      }
    }
    RemoveLeftoversOfEndedRuns();
    tag_ = "zeltest" + std::to_string(::getpid());
    dir_ = fs::temp_directory_path() / tag_;
    fs::remove_all(dir_);
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "pdf", "pdfspool", "work"}) {
      fs::create_directories(dir_ / sub);
    }
    // The filters run as the scheduler's user; they must reach these.
    for (const char* open : {"", "tmp", "pdf", "pdfspool"}) {
      fs::permissions(dir_ / open,
                      fs::perms::all | (*open ? fs::perms::sticky_bit : fs::perms::none));
    }
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    socket_ = (dir_ / "cups.sock").string();
    std::ofstream(dir_ / "cupsd.conf")
        << "Listen " << socket_ << "\nLogLevel info\nWebInterface No\nBrowsing No\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    std::ofstream(dir_ / "cups-files.conf")
        << "ServerRoot " << dir_.string() << "\nRequestRoot " << (dir_ / "spool").string()
        << "\nCacheDir " << (dir_ / "cache").string() << "\nStateDir " << (dir_ / "state").string()
        << "\nTempDir " << (dir_ / "tmp").string() << "\nAccessLog "
        << (dir_ / "log/access_log").string() << "\nErrorLog " << (dir_ / "log/error_log").string()
        << "\nPageLog " << (dir_ / "log/page_log").string() << "\n";
    const std::string conf = (dir_ / "cupsd.conf").string();
    const std::string files = (dir_ / "cups-files.conf").string();
    const std::string out = (dir_ / "log/cupsd.out").string();
    // The scheduler ends with this process, however it ends (a time-out kills tests too).
    const pid_t parent = ::getpid();
    cupsd_ = ::fork();
    if (cupsd_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(1);
      const int log = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(log, STDOUT_FILENO);
      ::dup2(log, STDERR_FILENO);
      ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (cupsd_ < 0) {
      skip_ = "cupsd cannot be started";
      return;
    }
    ::setenv("CUPS_SERVER", socket_.c_str(), 1);
    ::unsetenv("LPDEST");
    ::unsetenv("PRINTER");
    bool running = false;
    for (const auto deadline = std::chrono::steady_clock::now() + 20s;
         !running && std::chrono::steady_clock::now() < deadline;) {
      std::this_thread::sleep_for(100ms);
      running = Shell("lpstat -r", 5).second.find("scheduler is running") != std::string::npos;
    }
    if (!running) {
      skip_ = "cupsd did not start (as root the tests start their own scheduler): " +
              Slurp(dir_ / "log/cupsd.out") + Slurp(dir_ / "log/error_log");
      return;
    }
    printer_ = std::make_unique<SocketPrinter>();
    raw_ = tag_ + "-raw";
    const auto [rawStatus, rawOut] = Shell("lpadmin -p " + raw_ + " -E -v socket://127.0.0.1:" +
                                           std::to_string(printer_->port()) + " -m raw");
    if (rawStatus != 0 || printer_->port() == 0) {
      skip_ = "the raw queue cannot be added: " + rawOut;
      return;
    }
    // The PDF printer's backend only runs for a scheduler started as root; its settings file
    // must lie beside the system's own.
    const char* ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
    if (::geteuid() != 0) {
      pdfSkip_ = "the PDF printer runs only under a scheduler started as root";
    } else if (!Exists("/usr/lib/cups/backend/cups-pdf") || ::access(ppd, R_OK) != 0) {
      pdfSkip_ = "printer-driver-cups-pdf is missing (scripts/install-deps installs it)";
    } else {
      pdfConf_ = fs::path("/etc/cups") / ("cups-pdf-" + tag_ + ".conf");
      std::ofstream(pdfConf_) << "Out " << (dir_ / "pdf").string() << "\nAnonDirName "
                              << (dir_ / "pdf").string() << "\nSpool "
                              << (dir_ / "pdfspool").string() << "\nLog " << (dir_ / "log").string()
                              << "\n";
      pdf_ = tag_ + "-pdf";
      const auto [pdfStatus, pdfOut] =
          Shell("lpadmin -p " + pdf_ + " -E -v cups-pdf:/" + tag_ + " -P " + ppd);
      if (pdfStatus != 0) pdfSkip_ = "the PDF queue cannot be added: " + pdfOut;
    }
  }

  // A run that was killed leaves its PDF printer's settings and its folder; their process
  // number tells whether that run is over.
  static void RemoveLeftoversOfEndedRuns() {
    std::error_code ignored;
    for (const fs::path& folder : {fs::path("/etc/cups"), fs::temp_directory_path()}) {
      for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        const size_t at = name.find("zeltest");
        if (at == std::string::npos || (at != 0 && !name.starts_with("cups-pdf-"))) continue;
        const int pid = std::atoi(name.c_str() + at + 7);
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry, ignored);
      }
    }
  }

  static void TearDownTestSuite() {
    if (!raw_.empty()) Shell("lpadmin -x " + raw_, 10);
    if (!pdf_.empty()) Shell("lpadmin -x " + pdf_, 10);
    if (cupsd_ > 0) {
      ::kill(cupsd_, SIGTERM);
      int status = 0;
      bool ended = false;
      for (int i = 0; i < 100 && !ended; ++i) {
        ended = ::waitpid(cupsd_, &status, WNOHANG) == cupsd_;
        if (!ended) std::this_thread::sleep_for(50ms);
      }
      if (!ended) {
        ::kill(cupsd_, SIGKILL);
        ::waitpid(cupsd_, &status, 0);
      }
    }
    printer_.reset();
    if (!pdfConf_.empty()) fs::remove(pdfConf_);
    if (!dir_.empty()) fs::remove_all(dir_);
    ::unsetenv("CUPS_SERVER");
  }

  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
  }

  // Prints the report's bytes on PRN with `map` as zelprinter.map, as the report code sends
  // them: the bold strings (ESC E, ESC F) as control strings, the rest as text.
  static void PrintOnPrn(const std::string& map, const std::string& report) {
    const fs::path work = dir_ / "work";
    std::ofstream(work / kPrinterMapFile) << map;
    if (map.empty()) fs::remove(work / kPrinterMapFile);
    SystemPrinterPort port;
    const Drives drives(work);
    auto device = port.Open(drives, "PRN");
    device->SetPageFormat(kGoldenPage);
    std::string text;
    for (size_t i = 0; i < report.size(); ++i) {
      if (report[i] == '\x1b' && i + 1 < report.size() &&
          (report[i + 1] == 'E' || report[i + 1] == 'F')) {
        if (!text.empty()) device->Write(text), text.clear();
        device->Control(report[i + 1] == 'E' ? ControlRole::kBoldOn : ControlRole::kBoldOff,
                        report.substr(i, 2));
        ++i;
      } else {
        text += report[i];
      }
    }
    if (!text.empty()) device->Write(text);
    device->Close();
  }

  // The PDF the PDF printer made of the one job sent since the folder was emptied.
  static std::optional<fs::path> AwaitPdf() {
    for (const auto deadline = std::chrono::steady_clock::now() + 60s;
         std::chrono::steady_clock::now() < deadline;) {
      const bool queued = !Shell("lpstat -o " + pdf_, 5).second.empty();
      if (!queued) {
        for (const auto& entry : fs::directory_iterator(dir_ / "pdf")) {
          if (entry.path().extension() == ".pdf") return entry.path();
        }
      }
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  // Every word of the PDF with its box, in points from the page's top left corner.
  static std::string PdfWords(const fs::path& pdf) {
    return Shell("pdftotext -bbox " + pdf.string() + " -", 30, false).second;
  }

  static inline std::string skip_, pdfSkip_, tag_, socket_, raw_, pdf_;
  static inline fs::path dir_, pdfConf_;
  static inline pid_t cupsd_ = 0;
  static inline std::unique_ptr<SocketPrinter> printer_;
};

// Pages of lines of characters, each line without trailing blanks, each page without blank
// lines at its end; empty pages at the end dropped.
using Pages = std::vector<std::vector<std::u32string>>;
constexpr char32_t kBold = 0x10000;  // added to a character the report prints in bold

Pages Normalized(Pages pages) {
  for (auto& page : pages) {
    for (std::u32string& line : page) line.erase(line.find_last_not_of(U' ') + 1);
    while (!page.empty() && page.back().empty()) page.pop_back();
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// The report as a page printer lays it out: bold strings marking bold characters, CR LF
// ending lines, a form feed or the page length ending pages.
Pages ExpectedPages(const std::string& report) {
  Pages pages(1);
  std::u32string line;
  bool bold = false;
  for (size_t i = 0; i < report.size(); ++i) {
    const char c = report[i];
    if (c == '\x1b') {
      bold = ++i < report.size() && report[i] == 'E';
    } else if (c == '\r') {
    } else if (c == '\n') {
      pages.back().push_back(line), line.clear();
      if (static_cast<int>(pages.back().size()) == kGoldenPageLines) pages.emplace_back();
    } else if (c == '\f') {
      if (!line.empty()) pages.back().push_back(line), line.clear();
      if (!pages.back().empty()) pages.emplace_back();
    } else {
      line += static_cast<char32_t>(static_cast<unsigned char>(c)) + (bold && c != ' ' ? kBold : 0);
    }
  }
  if (!line.empty()) pages.back().push_back(line);
  return Normalized(pages);
}

// A line of characters as text, bold ones in capitals of their own: *bold*.
std::string Readable(const std::u32string& line) {
  std::string text;
  bool bold = false;
  for (const char32_t c : line) {
    if ((c >= kBold) != bold) text += '*', bold = !bold;
    text += static_cast<char>(c % kBold);
  }
  return bold ? text + '*' : text;
}

std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> codes;
  for (size_t i = 0; i < utf8.size(); ++i) {
    char32_t code = static_cast<unsigned char>(utf8[i]);
    if (code >= 0xC0) {  // a lead byte
      const int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
      code &= 0x3F >> extra;
      for (int k = 0; k < extra && i + 1 < utf8.size(); ++k) {
        code = (code << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
      }
    }
    codes.push_back(code);
  }
  return codes;
}

// The printed pages rebuilt from the words' boxes: a character cell is 72 / 10 points wide
// and 72 / 6 points high, counted from the sheet's top left corner.

double Attribute(const std::string& tag, const std::string& name) {
  const size_t at = tag.find(name + "=\"");
  return at == std::string::npos ? -1 : std::atof(tag.c_str() + at + name.size() + 2);
}

std::string Unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},    {"&gt;", ">"},
                                                          {"&quot;", "\""}, {"&apos;", "'"},
                                                          {"&#39;", "'"},   {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (size_t at; (at = text.find(entity)) != std::string::npos;) {
      text.replace(at, std::strlen(entity), plain);
    }
  }
  return text;
}

Pages ExtractedPages(const std::string& words) {
  const double cellWidth = 72.0 / kGoldenPage.CharactersPerInch;
  const double cellHeight = 72.0 / kGoldenPage.LinesPerInch;
  Pages pages;
  std::istringstream in(words);
  for (std::string line; std::getline(in, line);) {
    if (line.find("<page ") != std::string::npos) pages.emplace_back();
    const size_t open = line.find("<word ");
    if (open == std::string::npos || pages.empty()) continue;
    const size_t textStart = line.find('>', open) + 1;
    const size_t textEnd = line.find("</word>", textStart);
    const std::string tag = line.substr(open, textStart - open);
    const double middle = (Attribute(tag, "yMin") + Attribute(tag, "yMax")) / 2;
    const auto row = static_cast<size_t>(middle / cellHeight);
    const auto column = static_cast<size_t>(std::lround(Attribute(tag, "xMin") / cellWidth));
    auto& page = pages.back();
    if (page.size() <= row) page.resize(row + 1);
    std::u32string& text = page[row];
    const std::vector<char32_t> codes =
        CodePoints(Unescaped(line.substr(textStart, textEnd - textStart)));
    if (text.size() < column + codes.size()) text.resize(column + codes.size(), U' ');
    for (size_t i = 0; i < codes.size(); ++i) text[column + i] = codes[i];
  }
  return Normalized(pages);
}

// Where the printed pages differ from the expected ones; empty when they agree. The PDF
// printer's fonts carry no character map and number their glyphs anew on each page and in
// each font, from the code of a blank up, so the text comes back in codes of the page's own
// (the first glyph of a font reading as a blank, two fonts sharing codes). So on each page:
// every character must sit where the report puts it, and each character (bold and plain
// ones apart) must stand for one code throughout.
std::string Difference(const Pages& expected, const Pages& printed) {
  if (expected.size() != printed.size()) {
    return std::to_string(printed.size()) + " pages printed, " + std::to_string(expected.size()) +
           " expected";
  }
  for (size_t p = 0; p < expected.size(); ++p) {
    std::map<char32_t, char32_t> code;
    const size_t lines = std::max(expected[p].size(), printed[p].size());
    for (size_t l = 0; l < lines; ++l) {
      std::u32string want = l < expected[p].size() ? expected[p][l] : U"";
      std::u32string got = l < printed[p].size() ? printed[p][l] : U"";
      const size_t width = std::max(want.size(), got.size());
      want.resize(width, U' ');
      got.resize(width, U' ');
      const std::string at = "page " + std::to_string(p + 1) + " line " + std::to_string(l + 1) +
                             " \"" + Readable(want) + "\"";
      for (size_t c = 0; c < width; ++c) {
        const char32_t w = want[c];
        const char32_t g = got[c];
        if (w == U' ' && g == U' ') continue;
        if (w == U' ') return at + ": something printed at column " + std::to_string(c + 1);
        if (const auto known = code.emplace(w, g).first; known->second != g) {
          return at + ": column " + std::to_string(c + 1) + " is not the character expected";
        }
      }
    }
  }
  return {};
}

TEST_F(CupsRoundTrip, RawQueueGetsEveryGoldenReportByteForByte) {
  for (const char* name : kReports) {
    SCOPED_TRACE(name);
    const std::string report = Golden(name);
    ASSERT_FALSE(report.empty());
    PrintOnPrn("PRN=" + raw_ + " raw\n", report);
    const std::optional<std::string> job = printer_->NextJob(60s);
    ASSERT_TRUE(job) << "no job reached the socket printer";
    EXPECT_EQ(*job, report);
  }
}

TEST_F(CupsRoundTrip, WithoutAMapARawDefaultQueueGetsTheBytes) {
  ::setenv("LPDEST", raw_.c_str(), 1);
  const std::string report = Golden("paired");
  PrintOnPrn("", report);
  ::unsetenv("LPDEST");
  const std::optional<std::string> job = printer_->NextJob(60s);
  ASSERT_TRUE(job) << "no job reached the socket printer";
  EXPECT_EQ(*job, report);
}

TEST_F(CupsRoundTrip, PdfPrinterLaysOutEveryGoldenReportAsItIsPrinted) {
  if (!pdfSkip_.empty()) GTEST_SKIP() << pdfSkip_;
  for (const char* name : kReports) {
    SCOPED_TRACE(name);
    const std::string report = Golden(name);
    PrintOnPrn("PRN=" + pdf_ + " text\n", report);
    const std::optional<fs::path> pdf = AwaitPdf();
    ASSERT_TRUE(pdf) << Slurp(dir_ / "log/error_log");
    const std::string text = PdfWords(*pdf);
    EXPECT_EQ(Difference(ExpectedPages(report), ExtractedPages(text)), "") << text;
    fs::remove(*pdf);
  }
}

TEST_F(CupsRoundTrip, MissingDestinationShowsTheSpoolersReason) {
  const std::string missing = tag_ + "-nosuch";
  SystemPrinterPort port;
  std::ofstream(dir_ / "work" / kPrinterMapFile) << "PRN=" << missing << " text\n";
  const Drives drives(dir_ / "work");
  auto device = port.Open(drives, "PRN");
  device->Write("never printed\r\n");
  try {
    device->Close();
    ADD_FAILURE() << "the spooler took a job for " << missing;
  } catch (const SystemError& failure) {
    EXPECT_EQ(failure.number(), kDeviceTimeout);
    EXPECT_NE(std::string(failure.what()).find("does not exist"), std::string::npos)
        << failure.what();
    EXPECT_EQ(port.SpoolerMessages(), std::vector<std::string>{failure.what()});
  }
}

}  // namespace
}  // namespace zel::platform

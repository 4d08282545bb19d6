/*
 * Runs the evaluate command from its arguments to its three result files. RunEvaluate parses the
 * options and turns exceptions into messages and an exit code; Evaluate does the work in order:
 * find the mapping files, check the data base, read the cases, rank them, then write. The order
 * matters, as the cases are checked against the shape read from the data base and the reports are
 * built from the ranks. HasMappings decides what counts as a mapping folder, both for the search
 * here and for MappingsBeside.
 */
#include "tools/zelkb/evaluate_command.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "knowledge_base/disease_records.h"
#include "knowledge_base/file_set/base_reader.h"
#include "knowledge_base/key_file.h"
#include "platform/file_transaction.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "tools/zelkb/evaluate_cases.h"
#include "tools/zelkb/evaluate_ranks.h"
#include "tools/zelkb/evaluate_report.h"

namespace zel::zelkb::evaluate {
namespace fs = std::filesystem;
namespace kb = zel::knowledge_base;
namespace {

constexpr const char* kUsage =
    "usage: zelkb evaluate DIR CASES [--out PREFIX] [--codes FILE] [--conditions FILE]\n"
    "                      [--jobs N] [--name NAME] [--full-axis]\n"
    "  DIR      folder holding the data base (its name from the one \"key.\" file, or --name)\n"
    "  CASES    case file, CSV with the header id,findings,diagnosis\n"
    "  --out    prefix of PREFIX-ranks.csv, PREFIX-summary.md, PREFIX-topk.svg\n"
    "           (default: evaluation, in the current directory)\n"
    "  --codes  finding codes to attribute numbers (default: finding-codes.csv)\n"
    "  --conditions  condition names to disease numbers (default: condition-codes.csv)\n"
    "           The default files are those beside the data base (a base built from a\n"
    "           source gets the ones beside the source), else the repository's data/\n"
    "           folder, searched upward from the executable's folder, then from the\n"
    "           current directory.\n"
    "  --jobs   worker threads (default: one per core)\n"
    "  --full-axis  the chart's value axis from 0% to 100% (default: from the lowest bar\n"
    "           rounded down to 10%, the cut marked on the axis)\n";

struct Options {
  fs::path dir, cases, codes, conditions;
  std::string prefix = "evaluation";
  std::string name;
  int jobs = 0;
  bool fullAxis = false;
};

// False on wrong usage.
bool ParseOptions(const std::vector<std::string>& args, Options& o) {
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option in last place has no value to take, so it falls through to the dash test and is
    // refused. A value is taken as it stands, even one that begins with a dash.
    const bool hasValue = i + 1 < args.size();
    if (a == "--out" && hasValue) {
      o.prefix = args[++i];
    } else if (a == "--codes" && hasValue) {
      o.codes = args[++i];
    } else if (a == "--conditions" && hasValue) {
      o.conditions = args[++i];
    } else if (a == "--name" && hasValue) {
      o.name = args[++i];
    } else if (a == "--full-axis") {
      o.fullAxis = true;
    } else if (a == "--jobs" && hasValue) {
      try {
        size_t used = 0;
        o.jobs = std::stoi(args[++i], &used);
        // stoi stops at the first character it cannot use: "4x" gives 4 with used at 1, short of
        // the size 2, and is refused. Text without a number, or one too large for int, throws.
        if (used != args[i].size() || o.jobs < 1) return false;
      } catch (const std::exception&) {
        return false;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      return false;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2 || o.prefix.empty()) return false;
  o.dir = positional[0];
  o.cases = positional[1];
  return true;
}

fs::path ExecutableFolder(const std::string& program) {
  std::error_code ec;
  // On Linux this link names the running program whatever the current directory is; if it cannot
  // be read, the name the program was started by has to do.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(program, ec);
  return exe.parent_path();
}

// The files the analyses read, checked before any is opened so that a missing one is named
// with the folder it was looked for in.
void RequireDataBaseFiles(const kb::KnowledgeBase& base, const fs::path& dir) {
  const kb::FileKind* needed[] = {
      &kb::files::kKey,         &kb::files::kDisease,     &kb::files::kAttributeList,
      &kb::files::kShortLists,  &kb::files::kMediumLists, &kb::files::kLongLists,
      &kb::files::kMediumCodes, &kb::files::kLongCodes,   &kb::files::kPrevalence};
  for (const kb::FileKind* kind : needed) {
    const std::string name = base.FileName(*kind);
    if (!platform::FileExists(base.drives(), name)) {
      throw platform::SystemError(
          platform::kFileNotFound,
          dir.string() + " lacks the data base file " + name.substr(2) + ".");
    }
  }
}

// Fills names and the existence flags from records 1 to DiseaseCount. Both vectors get one slot
// more than the count, so that a disease number is its own index.
DataBaseShape ReadShape(const kb::KnowledgeBase& base, std::vector<std::string>& names) {
  const kb::Counts counts = kb::ReadCounts(base);
  DataBaseShape shape;
  shape.attributeCount = counts.AttributeCount;
  shape.diseaseExists.assign(static_cast<size_t>(counts.DiseaseCount) + 1, false);
  names.assign(static_cast<size_t>(counts.DiseaseCount) + 1, "");
  const platform::RandomFile file = platform::OpenExistingRandomFile(
      base.drives(), base.FileName(kb::files::kDisease), kb::files::kDisease.recordLength);
  for (int d = 1; d <= counts.DiseaseCount; ++d) {
    std::string name = file.Read(d);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    // A blank record and one holding the removed mark both count as no disease, so a case with
    // that diagnosis is skipped. The padding has to be gone before this comparison.
    shape.diseaseExists[d] = !name.empty() && name != kb::kRemovedMark;
    names[d] = name;
  }
  return shape;
}

// The three outputs, written as one change of the files set: each through a temporary file and
// a rename, with a rollback journal beside them, so that a full disk or a failed rename leaves
// the earlier results as they were, all three; a crash leaves the journal, which the next run
// with the same prefix rolls back before it starts.
class Outputs {
 public:
  Outputs(const fs::path& prefix, platform::FaultInjector* faults)
      : drives_(fs::absolute(prefix).parent_path()),
        journal_(fs::absolute(prefix).string() + "-journal") {
    drives_.InjectFaults(faults);
    // An earlier run's journal has to be rolled back before the new transaction takes the same
    // journal path; files_ is an optional so that it can be started after this step.
    platform::RecoverJournal(drives_, journal_);
    files_.emplace(drives_, journal_);
  }
  void Add(const fs::path& file, const std::string& text) {
    // Only the file's name is used, within the folder drives_ was opened on: with the prefix
    // out/run, run-ranks.csv is written in out.
    platform::WriteWholeFile(drives_, file.filename().string(), text);
  }
  void Commit() { files_->Commit(); }

 private:
  platform::Drives drives_;
  fs::path journal_;
  std::optional<platform::FileTransaction> files_;
};

std::string Clock(double seconds) {
  // Rounds to whole seconds: 3725.4 becomes 3725, shown as 1:02:05. A negative time shows as
  // 0:00:00.
  const long s = seconds < 0 ? 0 : static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

// The progress line on a terminal: bar, cases done, rate and time left.
class ProgressBar {
 public:
  explicit ProgressBar(size_t total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  // Redraws the line in place, with the average rate since construction. done must not exceed the
  // total, or the unsigned subtraction for the time left would wrap round.
  void Show(size_t done) {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
    constexpr int kBar = 30;
    // Multiplied before the integer division: 50 of 200 cases give 1500 / 200 = 7 marks, where 50
    // / 200 first would give 0. A total of zero shows a full bar.
    const int filled = total_ ? static_cast<int>(kBar * done / total_) : kBar;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kBar, '.');
    std::fprintf(stderr, "\r[%s] %zu/%zu cases  %.0f/s  %s left ", bar.c_str(), done, total_, rate,
                 rate > 0 ? Clock(static_cast<double>(total_ - done) / rate).c_str() : "-");
    std::fflush(stderr);
  }
  void Finish() {
    Show(total_);
    std::fputc('\n', stderr);
  }

 private:
  size_t total_;
  std::chrono::steady_clock::time_point start_;
};

int Evaluate(const Options& o, const std::string& program, std::ostream& out, std::ostream& err,
             platform::FaultInjector* faults) {
  // Mapping files.
  fs::path codes = o.codes, conditions = o.conditions;
  // The search runs only when a file was not named, and a named file is kept. The folder found
  // must hold both files even if just one of them is wanted.
  if (codes.empty() || conditions.empty()) {
    std::optional<fs::path> folder;
    if (HasMappings(o.dir)) folder = o.dir;
    // Installed, the mappings lie in share/zel beside the programs' bin/.
    const fs::path installed = ExecutableFolder(program) / ".." / "share" / "zel";
    if (!folder && HasMappings(installed)) folder = installed;
    if (!folder) folder = FindMappingFolder({ExecutableFolder(program), fs::current_path()});
    if (!folder) {
      err << "zelkb evaluate: no finding-codes.csv and condition-codes.csv beside the data "
             "base, in the installation's share/zel, nor in a data/ folder above the executable "
             "or the current directory; name them with --codes and --conditions.\n";
      return 1;
    }
    if (codes.empty()) codes = *folder / "finding-codes.csv";
    if (conditions.empty()) conditions = *folder / "condition-codes.csv";
  }
  CodeMaps maps;
  maps.findings = ReadMappingFile(codes, "code,attribute");
  maps.conditions = ReadMappingFile(conditions, "condition,disease");

  // The data base, read only.
  const std::string name = FindDataBaseName(o.dir, o.name);
  const platform::Drives drives(o.dir);
  const kb::KnowledgeBase base(drives, "C:", "C:", name);
  RequireDataBaseFiles(base, o.dir);
  std::error_code ec;
  const fs::path outFolder = fs::absolute(fs::path(o.prefix)).parent_path();
  // equivalent compares the folders themselves, so a link or another spelling of the path is
  // noticed too. If the output folder does not exist, it sets ec and returns false, and the run
  // goes on.
  if (fs::equivalent(outFolder, o.dir, ec)) {
    err << "zelkb evaluate: the outputs would go into the data base folder " << o.dir.string()
        << "; choose another --out.\n";
    return 1;
  }
  std::vector<std::string> names;
  const DataBaseShape shape = ReadShape(base, names);

  CaseLibrary library = ReadCaseFile(o.cases, maps, shape);
  for (const std::string& p : library.problems)
    err << "zelkb evaluate: " << o.cases.string() << " " << p << "\n";
  if (library.cases.empty()) {
    err << "zelkb evaluate: " << o.cases.string() << " holds no valid case.\n";
    return 1;
  }

  // hardware_concurrency may return 0 when the count is unknown, so at least one worker is asked
  // for.
  const int jobs = o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
  std::vector<CaseRanks> ranks;
  // The bar rewrites its own line, which suits a terminal; with stderr sent to a file, every
  // redraw would pile up there.
  if (isatty(fileno(stderr))) {
    ProgressBar bar(library.cases.size());
    ranks = EvaluateCases(base, library.cases, jobs, [&](size_t done) { bar.Show(done); });
    bar.Finish();
  } else {
    ranks = EvaluateCases(base, library.cases, jobs);
  }

  const Summary summary = Summarize(library.cases, ranks);
  const SummaryContext context{o.cases.filename().string(), name, names, o.fullAxis};
  // Opened after the ranking, so that a run failing earlier leaves the output folder as it was.
  Outputs outputs(o.prefix, faults);
  outputs.Add(o.prefix + "-ranks.csv", RanksCsv(library.cases, ranks, names));
  outputs.Add(o.prefix + "-summary.md", SummaryMarkdown(summary, library, context));
  outputs.Add(o.prefix + "-topk.svg", TopKSvg(summary,
                                              "Recorded diagnosis in the top 1, 3 and 5: " +
                                                  o.cases.filename().string() + " on " + name,
                                              o.fullAxis));
  // The table is printed after this, so it appears only for results that have been committed.
  outputs.Commit();
  out << SummaryTable(summary);
  return 0;
}

}  // namespace

bool HasMappings(const fs::path& folder) {
  // With the error_code form, a missing folder means false instead of an exception.
  std::error_code ec;
  return fs::is_regular_file(folder / kFindingCodesFile, ec) &&
         fs::is_regular_file(folder / kConditionCodesFile, ec);
}

std::vector<fs::path> MappingsBeside(const fs::path& sourceFile) {
  const fs::path from = sourceFile.parent_path().empty() ? "." : sourceFile.parent_path();
  if (!HasMappings(from)) return {};
  return {from / kFindingCodesFile, from / kConditionCodesFile};
}

// Climbs from each start to the root and takes the nearest data folder with both files; a later
// start is tried only if the earlier ones give nothing. From /opt/zel/bin it looks at
// /opt/zel/bin/data, /opt/zel/data, /opt/data and /data.
std::optional<fs::path> FindMappingFolder(const std::vector<fs::path>& starts) {
  for (const fs::path& start : starts) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(start, ec);
    if (ec) continue;
    for (;;) {
      const fs::path data = p / "data";
      if (HasMappings(data)) return data;
      // The root is its own parent, so without this test the climb would never end.
      if (p == p.parent_path() || p.empty()) break;
      p = p.parent_path();
    }
  }
  return std::nullopt;
}

// Returns 0 when the results are written, 1 when the run fails and 2, with the usage text, when
// the arguments are wrong.
int RunEvaluate(const std::vector<std::string>& args, const std::string& program, std::ostream& out,
                std::ostream& err, platform::FaultInjector* faults) {
  Options options;
  if (!ParseOptions(args, options)) {
    err << kUsage;
    return 2;
  }
  try {
    return Evaluate(options, program, out, err, faults);
  } catch (const platform::SystemError& e) {
    err << "zelkb evaluate: " << e.what() << " (error " << e.number() << ")\n";
  } catch (const std::exception& e) {
    err << "zelkb evaluate: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace zel::zelkb::evaluate

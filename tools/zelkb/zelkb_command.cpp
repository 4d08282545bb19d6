/*
 * Turns the words of one zelkb command line into calls on the file-set library and into an exit
 * status. Help, version and evaluate are answered first; the remaining words are split into
 * options and plain arguments, and a command runs when both its name and its argument count fit.
 * Results go to `out`, complaints and notes to `err`, so that a dump can be piped. Exceptions of
 * the commands inside the try block end as status 1, and what matches no command falls through to
 * the usage text.
 */
#include "tools/zelkb/zelkb_command.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "knowledge_base/data_base_lock.h"
#include "knowledge_base/file_set/base_reader.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/file_set/dump.h"
#include "knowledge_base/file_set/source_parser.h"
#include "knowledge_base/file_set/synth.h"
#include "platform/command_line.h"
#include "platform/file_calls.h"
#include "platform/system_error.h"
#include "tools/zelkb/evaluate_command.h"

namespace {
// Messages may quote bytes of a damaged file; they reach the terminal as \xHH.
std::string Printable(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Bytes are taken unsigned, since a negative char would index before the table. Byte 0xE9 gives
  // hex[14] and hex[9], thus \xE9; a newline becomes \x0A, so a message stays on one line.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

constexpr char kUsage[] =
    "usage: zelkb build SOURCE DIR [--spec] [--replace]\n"
    "       zelkb dump DIR [--name NAME] [-o FILE]\n"
    "       zelkb check DIR [--name NAME]\n"
    "       zelkb synth DIR [--spec] [--replace] [--below-limits]\n"
    "       zelkb recover DIR [--name NAME]\n"
    "       zelkb evaluate DIR CASES [--out PREFIX] [--codes F] [--conditions F] [--jobs N]\n"
    "       zelkb --help | --version\n"
    "  build     a complete file set from a source file\n"
    "  dump      the source back from the files\n"
    "  check     every invariant of the file set; status 0 only when sound\n"
    "  synth     a synthetic data base at the format's limits\n"
    "  recover   rolls back a change that was interrupted\n"
    "  evaluate  the four analyses over a file of cases\n";

}  // namespace

namespace zel::zelkb {

int RunZelkb(const std::vector<std::string>& words, const std::string& program, std::ostream& out,
             std::ostream& err, platform::FaultInjector* faults) {
  const auto usage = [&] {
    err << kUsage;
    return 2;
  };
  const size_t argc = words.size() + 1;
  if (argc >= 2 && words[0] == "evaluate") {
    // The words after the command name go over unparsed, so that evaluate's own options do not
    // meet the loop below.
    return evaluate::RunEvaluate({words.begin() + 1, words.end()}, program, out, err, faults);
  }
  if (argc == 2 && (words[0] == "--help" || words[0] == "-h" || words[0] == "help")) {
    out << kUsage;
    return 0;
  }
  if (argc == 2 && words[0] == "--version") {
    out << zel::platform::VersionLine("zelkb") << "\n";
    return 0;
  }
  if (argc < 3) return usage();
  std::string cmd = words[0];
  std::vector<std::string> args;
  BuildOptions opt;
  std::string name, output;
  SynthShape shape = SynthShape::kAtLimits;
  opt.faults = faults;
  // A value option that comes last, or an unknown option, lands in `args`. The argument count then
  // no longer fits: `dump DIR -o` leaves two arguments and ends in the usage text.
  for (size_t i = 1; i < words.size(); ++i) {
    std::string a = words[i];
    if (a == "--spec")
      opt.writeSpec = true;
    else if (a == "--replace")
      opt.replace = true;
    else if (a == "--below-limits")
      shape = SynthShape::kBelowLimits;
    else if (a == "--name" && i + 1 < words.size())
      name = words[++i];
    else if (a == "-o" && i + 1 < words.size())
      output = words[++i];
    else
      args.push_back(a);
  }
  try {
    if (cmd == "recover" && args.size() == 1) {
      zel::platform::Drives drives(args[0]);
      const zel::knowledge_base::KnowledgeBase base(drives,
                                                    "C:", "C:", FindDataBaseName(args[0], name));
      zel::platform::Recovery found{};
      int temporaries = 0;
      // Taking the writer lock is what performs the recovery; the outcome comes back through the
      // two pointers. The lock lives to the end of this block, so the messages below are written
      // while it is still held.
      const zel::knowledge_base::WriterLock lock(base, &found, &temporaries);
      out << (found == zel::platform::Recovery::kRolledBack
                  ? "An interrupted change was rolled back: the data base is as before it.\n"
              : found == zel::platform::Recovery::kDiscarded
                  ? "An interrupted change had written nothing yet: its journal was removed.\n"
                  : "No interrupted change: nothing to roll back.\n");
      if (temporaries > 0) {
        out << "Removed " << temporaries << " temporary " << (temporaries == 1 ? "file" : "files")
            << " left by an interrupted write.\n";
      }
      return 0;
    }
    if ((cmd == "dump" || cmd == "check") && args.size() == 1) {
      // These two never write: a journal left behind is for a writer to roll back.
      std::string found;
      try {
        found = FindDataBaseName(args[0], name);
      } catch (const std::exception&) {
        // The command itself reports a missing or bad name.
      }
      zel::platform::Drives drives(args[0]);
      if (!found.empty()) {
        // A journal means that a change may have stopped halfway through the files, so it is
        // looked for before either command reads them.
        zel::knowledge_base::RefuseJournalLeftBehind(
            zel::knowledge_base::KnowledgeBase(drives, "C:", "C:", found));
      }
    }
    if (cmd == "build" && args.size() == 2) {
      ParseResult r = ParseSourceFile(args[0]);
      // The code tables are checked only on a model that parsed without errors. Both steps add to
      // the same list, and all its complaints are printed before the command gives up, ahead of
      // the build.
      if (r.errors.empty()) CheckCodeTables(args[0], r.model, r.errors);
      for (auto& e : r.errors) err << Printable(e) << "\n";
      if (!r.errors.empty()) {
        err << "zelkb: nothing written.\n";
        return 1;
      }
      // The mapping files beside the source go into the new data base with the rest.
      opt.companionFiles = evaluate::MappingsBeside(args[0]);
      BuildKnowledgeBase(r.model, args[1], opt);
      return 0;
    }
    if (cmd == "synth" && args.size() == 1) {
      BuildKnowledgeBase(SynthesizeKnowledgeBase(shape), args[0], opt);
      return 0;
    }
    if (cmd == "dump" && args.size() == 1) {
      DumpResult dump = DumpKnowledgeBase(args[0], name);
      err << "zelkb: " << Printable(DerivedFilesNote(FindDataBaseName(args[0], name))) << "\n";
      if (!dump.refusals.empty()) {
        for (auto& line : dump.refusals) err << Printable(line) << "\n";
        err << "zelkb: nothing dumped: the files above are damaged.\n";
        return 1;
      }
      const std::string& text = dump.source;
      if (output.empty()) {
        // The source goes out byte for byte, not through Printable, so that it can be parsed
        // again. The flush brings a write error into the stream state now; without it a full disk
        // could still end in status 0.
        out << text << std::flush;
        if (!out) throw std::runtime_error("the source could not be written out.");
      } else {
        // Through a temporary file renamed into place: a full disk leaves the old file whole.
        const std::filesystem::path target = std::filesystem::absolute(output);
        // `target` was made absolute because a bare name such as kb.txt has an empty parent path,
        // which would give no directory here.
        zel::platform::Drives here(target.parent_path());
        here.InjectFaults(faults);
        zel::platform::ReplaceFile(here, target, text, 0666, output);
      }
      return 0;
    }
    if (cmd == "check" && args.size() == 1) {
      auto violations = CheckKnowledgeBase(args[0], name);
      for (auto& v : violations) err << Printable(v) << "\n";
      if (violations.empty()) out << "The data base is sound.\n";
      return violations.empty() ? 0 : 1;
    }
  } catch (const zel::platform::SystemError& e) {
    // Handlers are tried in order, so this one stands before the general one, which would drop the
    // error number.
    err << "zelkb: " << Printable(e.what()) << " (error " << e.number() << ")\n";
    return 1;
  } catch (const std::exception& e) {
    err << "zelkb: " << Printable(e.what()) << "\n";
    return 1;
  }
  // Reached when the name or the argument count fitted no command: `check A B` has two arguments
  // and gives status 2.
  return usage();
}

}  // namespace zel::zelkb

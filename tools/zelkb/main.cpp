// zelkb: creates, dumps, checks and synthesizes knowledge bases.
#include <cstring>
#include <fstream>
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
#include "platform/system_error.h"
#include "tools/zelkb/evaluate_command.h"

namespace {
// Messages may quote bytes of a damaged file; they reach the terminal as \xHH.
std::string Printable(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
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

int Usage() {
  std::cerr << kUsage;
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  using namespace zel::zelkb;
  if (argc >= 2 && std::strcmp(argv[1], "evaluate") == 0) return evaluate::EvaluateMain(argc, argv);
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
                    std::strcmp(argv[1], "help") == 0)) {
    std::cout << kUsage;
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << zel::platform::VersionLine("zelkb") << "\n";
    return 0;
  }
  if (argc < 3) return Usage();
  std::string cmd = argv[1];
  std::vector<std::string> args;
  BuildOptions opt;
  std::string name, output;
  SynthShape shape = SynthShape::kAtLimits;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--spec")
      opt.writeSpec = true;
    else if (a == "--replace")
      opt.replace = true;
    else if (a == "--below-limits")
      shape = SynthShape::kBelowLimits;
    else if (a == "--name" && i + 1 < argc)
      name = argv[++i];
    else if (a == "-o" && i + 1 < argc)
      output = argv[++i];
    else
      args.push_back(a);
  }
  try {
    if (cmd == "recover" && args.size() == 1) {
      zel::platform::Drives drives(args[0]);
      const zel::knowledge_base::KnowledgeBase base(drives,
                                                    "C:", "C:", FindDataBaseName(args[0], name));
      zel::platform::Recovery found{};
      const zel::knowledge_base::WriterLock lock(base, &found);
      std::cout
          << (found == zel::platform::Recovery::kRolledBack
                  ? "An interrupted change was rolled back: the data base is as before it.\n"
              : found == zel::platform::Recovery::kDiscarded
                  ? "An interrupted change had written nothing yet: its journal was removed.\n"
                  : "No interrupted change: nothing to roll back.\n");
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
        zel::knowledge_base::RefuseJournalLeftBehind(
            zel::knowledge_base::KnowledgeBase(drives, "C:", "C:", found));
      }
    }
    if (cmd == "build" && args.size() == 2) {
      ParseResult r = ParseSourceFile(args[0]);
      if (r.errors.empty()) CheckCodeTables(args[0], r.model, r.errors);
      for (auto& e : r.errors) std::cerr << Printable(e) << "\n";
      if (!r.errors.empty()) {
        std::cerr << "zelkb: nothing written.\n";
        return 1;
      }
      BuildKnowledgeBase(r.model, args[1], opt);
      evaluate::CopyMappingsBeside(args[0], args[1]);
      return 0;
    }
    if (cmd == "synth" && args.size() == 1) {
      BuildKnowledgeBase(SynthesizeKnowledgeBase(shape), args[0], opt);
      return 0;
    }
    if (cmd == "dump" && args.size() == 1) {
      DumpResult dump = DumpKnowledgeBase(args[0], name);
      std::cerr << "zelkb: " << Printable(DerivedFilesNote(FindDataBaseName(args[0], name)))
                << "\n";
      if (!dump.refusals.empty()) {
        for (auto& line : dump.refusals) std::cerr << Printable(line) << "\n";
        std::cerr << "zelkb: nothing dumped: the files above are damaged.\n";
        return 1;
      }
      const std::string& text = dump.source;
      if (output.empty()) {
        std::cout << text << std::flush;
        if (!std::cout) throw std::runtime_error("the source could not be written out.");
      } else {
        std::ofstream out(output, std::ios::binary);
        out << text;
        out.close();
        if (!out) throw std::runtime_error(output + " could not be written.");
      }
      return 0;
    }
    if (cmd == "check" && args.size() == 1) {
      auto violations = CheckKnowledgeBase(args[0], name);
      for (auto& v : violations) std::cerr << Printable(v) << "\n";
      if (violations.empty()) std::cout << "The data base is sound.\n";
      return violations.empty() ? 0 : 1;
    }
  } catch (const zel::platform::SystemError& e) {
    std::cerr << "zelkb: " << Printable(e.what()) << " (error " << e.number() << ")\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "zelkb: " << Printable(e.what()) << "\n";
    return 1;
  }
  return Usage();
}

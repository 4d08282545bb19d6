// casegen: writes a case file of synthetic patients for `zelkb evaluate`.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/command_line.h"
#include "tools/casegen/case_generator.h"

namespace {

constexpr char kUsage[] =
    "usage: casegen TABLE.json CODES.csv OUT.csv [--per-condition N] [--seed N]\n"
    "  TABLE.json  frequencies: {\"conditions\": [...], \"probabilities\": {condition:"
    " {code: p}}}\n"
    "  CODES.csv   finding codes to draw, first column, header code,attribute\n"
    "              (codes not listed there are never drawn)\n"
    "  --per-condition  patients per condition (default 40)\n"
    "  --seed           seed of the splitmix64 sequence (default 20261231)\n"
    "  --help, --version\n";

// Status 2 stands for a wrong command line; failures while reading, generating or writing end with
// 1.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": " + std::strerror(errno));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Skips the first line whatever it holds, cuts each other line at its first comma without regard
// to quotes, and leaves out lines whose first cell is empty.
std::vector<std::string> FirstColumn(const std::string& text) {
  std::vector<std::string> codes;
  std::istringstream in(text);
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    // getline splits at LF only. Without this, a one-column file with CRLF ends would yield codes
    // ending in CR that match nothing in the table.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      header = false;
      continue;
    }
    const std::string code = line.substr(0, line.find(','));
    if (!code.empty()) codes.push_back(code);
  }
  return codes;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zel::casegen;
  std::vector<std::string> positional;
  GeneratorOptions options;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      if (a == "--help" && argc == 2) {
        std::cout << kUsage;
        return 0;
      } else if (a == "--version" && argc == 2) {
        std::cout << zel::platform::VersionLine("casegen") << "\n";
        return 0;
      } else if (a == "--per-condition" && i + 1 < argc) {
        // stoi throws on text that is no number or does not fit an int; the catch below turns that
        // into the usage text.
        options.perCondition = std::stoi(argv[++i]);
        if (options.perCondition < 1) return Usage();
      } else if (a == "--seed" && i + 1 < argc) {
        options.seed = std::stoull(argv[++i]);
      } else if (!a.empty() && a[0] == '-') {
        // Also reached by a known option that lacks its value, and by --help or --version given
        // along with other arguments.
        return Usage();
      } else {
        positional.push_back(a);
      }
    }
  } catch (const std::exception&) {
    return Usage();
  }
  if (positional.size() != 3) return Usage();
  try {
    const FrequencyTable table = ReadFrequencyTable(ParseJson(ReadAll(positional[0])));
    const std::string cases = GenerateCases(table, FirstColumn(ReadAll(positional[1])), options);
    // Opened, and so truncated, only once the cases exist: a bad table or codes file leaves an
    // earlier output as it was.
    std::ofstream out(positional[2], std::ios::binary | std::ios::trunc);
    out << cases;
    out.close();
    // Tested after close, which flushes the buffer, so a failed open, write or final flush is
    // reported here.
    if (!out) throw std::runtime_error(positional[2] + ": cannot be written");
  } catch (const std::exception& e) {
    std::cerr << "casegen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

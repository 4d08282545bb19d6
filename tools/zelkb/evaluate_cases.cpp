/*
 * Turns the source data's text files into checked cases. ReadLines loads a file whole and
 * SplitCsvLine cuts its lines into fields; ReadMappingFile builds the lookup tables from them, and
 * ReadCaseFile uses those tables to fill a CaseLibrary, handing each findings field to
 * ParseFindings. The mapping tables must therefore be read first. The two readers treat bad lines
 * differently: a mapping file stops at the first one with an exception, while a case file notes
 * the problem and goes on.
 */
#include "tools/zelkb/evaluate_cases.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/system_error.h"

namespace zel::zelkb::evaluate {
namespace {

constexpr int kLargestNumber = 1200;

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// A whole decimal number made of digits only; -1 otherwise.
long DigitsValue(std::string_view s) {
  // Nine digits at most, so that the value fits a 32-bit long and the callers' casts to int.
  // Leading zeros are fine: "00012" is 12.
  if (s.empty() || s.size() > 9) return -1;
  long value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return -1;
  // from_chars accepts a leading minus sign, so "-5" gets this far and is refused here.
  for (char c : s)
    if (c < '0' || c > '9') return -1;
  return value;
}

// The lines of a text file, without line ends and without a leading byte-order mark.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  // Opening a stream need not set errno, hence the reset above and the fallback code.
  if (!in) platform::ThrowFromErrno(errno ? errno : ENOENT, file.string());
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  // The loop also ends on a read error; without this test a file read in part would pass for a
  // whole one.
  if (in.bad()) platform::ThrowFromErrno(errno ? errno : EIO, file.string());
  if (!lines.empty() && lines[0].compare(0, 3, "\xEF\xBB\xBF") == 0) lines[0].erase(0, 3);
  return lines;
}

std::string At(const std::filesystem::path& file, size_t line) {
  return file.string() + ", line " + std::to_string(line) + ": ";
}

std::string Format5(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%05d", n);
  return text;
}

}  // namespace

// Takes one field in each turn of the outer loop: a,"b,""c""", gives a, then b,"c", then an empty
// field, since a comma at the end opens one more. A quote opens a quoted field only as the field's
// first character; after a space it is plain text. On false, fields holds just those completed
// before the open quote.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::string field;
  size_t i = 0;
  for (;;) {
    field.clear();
    if (i < line.size() && line[i] == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) return false;
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      // Text between the closing quote and the next comma is kept as written.
      while (i < line.size() && line[i] != ',') field += line[i++];
    } else {
      while (i < line.size() && line[i] != ',') field += line[i++];
    }
    fields.push_back(field);
    if (i >= line.size()) return true;
    ++i;  // the comma
  }
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::unordered_map<std::string, int> ReadMappingFile(const std::filesystem::path& file,
                                                     std::string_view header) {
  const std::vector<std::string> lines = ReadLines(file);
  if (lines.empty() || Trim(lines[0]) != header) {
    throw std::runtime_error(file.string() + " is not a mapping file: its first line must be \"" +
                             std::string(header) + "\".");
  }
  std::unordered_map<std::string, int> map;
  std::vector<std::string> fields;
  for (size_t n = 1; n < lines.size(); ++n) {
    // Blank lines are passed over but still counted, so n + 1 remains the line number in the file.
    if (Trim(lines[n]).empty()) continue;
    if (!SplitCsvLine(lines[n], fields) || fields.size() != 2) {
      throw std::runtime_error(At(file, n + 1) + "expected two fields.");
    }
    const std::string key(Trim(fields[0]));
    const long number = DigitsValue(Trim(fields[1]));
    if (key.empty() || number < 1 || number > kLargestNumber) {
      throw std::runtime_error(At(file, n + 1) + "expected a name and a number from 1 to 1200.");
    }
    // emplace leaves an existing entry alone and reports false, which shows the repeat. Two names
    // may share one number.
    if (!map.emplace(key, static_cast<int>(number)).second) {
      throw std::runtime_error(At(file, n + 1) + "\"" + key + "\" is mapped twice.");
    }
  }
  return map;
}

int CaseLibrary::UnknownCount() const {
  // Adds up occurrences, not distinct codes: one code met three times counts 3.
  int total = 0;
  for (const auto& [code, count] : unknownCodes) total += count;
  return total;
}

std::string ParseFindings(std::string_view field, const CodeMaps& maps, const DataBaseShape& db,
                          Case& out, CaseLibrary& library) {
  std::vector<bool> held(static_cast<size_t>(db.attributeCount) + 1, false);
  // Tallied here and added to the library only at the end, so that a field refused halfway leaves
  // the library's counts untouched.
  std::map<std::string, int> unknown;
  int repeated = 0, beyond = 0;
  out.attributes.clear();
  size_t i = 0;
  while (i < field.size()) {
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    const size_t start = i;
    while (i < field.size() && field[i] != ' ' && field[i] != '\t') ++i;
    if (start == i) break;
    const std::string item(field.substr(start, i - start));

    char marker = '+';
    int attribute = 0;
    if (item[0] == '+' || item[0] == '-' || item[0] == '*') {
      // A marker and exactly five digits: "+12" is refused as malformed, while "+00000" gets past
      // this test and fails the range test.
      const long n = item.size() == 6 ? DigitsValue(std::string_view(item).substr(1)) : -1;
      if (n < 0) return "\"" + item + "\" is not an attribute's text form (such as +00012).";
      if (n < 1 || n > db.attributeCount) {
        return "attribute " + std::to_string(n) + " is outside the data base's 1-" +
               std::to_string(db.attributeCount) + ".";
      }
      marker = item[0];
      attribute = static_cast<int>(n);
    } else {
      // The whole code is tried first, so a mapping for one value wins over that of its base code.
      auto found = maps.findings.find(item);
      const size_t valued = item.find("_@_");
      if (found == maps.findings.end() && valued != std::string::npos) {
        found = maps.findings.find(item.substr(0, valued));
      }
      if (found == maps.findings.end()) {
        ++unknown[item];
        continue;
      }
      attribute = found->second;
      // A mapping file may name numbers up to 1200, but this data base may hold fewer, and held is
      // indexed by the number.
      if (attribute > db.attributeCount) {
        return "finding " + item + " maps to attribute " + std::to_string(attribute) +
               ", outside the data base's 1-" + std::to_string(db.attributeCount) + ".";
      }
    }
    // The marker plays no part here: after +00012, -00012 is a repeat and the first one stands.
    // Repeats are tested before the limit, so they are not taken for surplus items.
    if (held[attribute]) {
      ++repeated;
    } else if (static_cast<int>(out.attributes.size()) == kCaseAttributeLimit) {
      ++beyond;
    } else {
      held[attribute] = true;
      out.attributes.push_back(marker + Format5(attribute));
    }
  }
  for (const auto& [code, count] : unknown) library.unknownCodes[code] += count;
  library.repeatedFindings += repeated;
  library.findingsBeyondLimit += beyond;
  return "";
}

CaseLibrary ReadCaseFile(const std::filesystem::path& file, const CodeMaps& maps,
                         const DataBaseShape& db) {
  const std::vector<std::string> lines = ReadLines(file);
  std::vector<std::string> fields;
  if (lines.empty() || !SplitCsvLine(lines[0], fields) || fields.size() != 3 ||
      Trim(fields[0]) != "id" || Trim(fields[1]) != "findings" || Trim(fields[2]) != "diagnosis") {
    throw std::runtime_error(
        file.string() + " is not a case file: its first line must be \"id,findings,diagnosis\".");
  }
  CaseLibrary library;
  for (size_t n = 1; n < lines.size(); ++n) {
    if (Trim(lines[n]).empty()) continue;
    const int lineNumber = static_cast<int>(n + 1);
    auto skip = [&](const std::string& why) {
      library.problems.push_back("line " + std::to_string(lineNumber) + ": " + why);
    };
    if (!SplitCsvLine(lines[n], fields)) {
      skip("a quoted field is not closed.");
      continue;
    }
    if (fields.size() != 3) {
      skip("expected 3 fields, found " + std::to_string(fields.size()) + ".");
      continue;
    }
    Case c;
    c.id = std::string(Trim(fields[0]));
    c.line = lineNumber;
    const std::string diagnosis(Trim(fields[2]));
    // Up to nine digits are taken as the disease number itself; other text is looked up as a
    // condition name. 0 gets through here and is refused by HasDisease.
    const long number = DigitsValue(diagnosis);
    if (number >= 0) {
      c.diagnosis = static_cast<int>(number);
    } else {
      const auto found = maps.conditions.find(diagnosis);
      c.diagnosis = found == maps.conditions.end() ? -1 : found->second;
    }
    if (c.diagnosis < 0) {
      skip("unknown diagnosis \"" + diagnosis + "\".");
      continue;
    }
    if (!db.HasDisease(c.diagnosis)) {
      skip("diagnosis \"" + diagnosis + "\" names disease " + std::to_string(c.diagnosis) +
           ", which the data base does not hold.");
      continue;
    }
    // Comes after the diagnosis tests, so that the findings of a line skipped for its diagnosis
    // are not counted into the library.
    const std::string problem = ParseFindings(fields[1], maps, db, c, library);
    if (!problem.empty()) {
      skip(problem);
      continue;
    }
    library.cases.push_back(std::move(c));
  }
  return library;
}

}  // namespace zel::zelkb::evaluate

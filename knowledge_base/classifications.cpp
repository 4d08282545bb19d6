/*
 * Holds the rules for classification names and the text form of the list of classifications and of
 * the class files. Files are read whole into lines, checked, changed in memory and written whole
 * with CR LF endings. One sort serves both kinds of file: the list is ordered by the full name, a
 * class file by the wording after the five-digit number. The Add functions sort what they write,
 * whereas the Write functions keep the order they are given.
 */
#include "knowledge_base/classifications.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "platform/files.h"
#include "platform/system_error.h"

namespace zel::knowledge_base {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Files of a data base named base + "." + DataBaseName besides the file set itself.
constexpr const char* kOtherBaseNames[] = {"dsknam", "drives", "color", "print",  "stringd",
                                           "pf",     "pfdata", "com",   "teldir", "logonnam"};

// The cast keeps bytes from 0x80 up acceptable: as negative chars they would compare below 0x20
// and be refused.
bool HasControlCharacter(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

std::vector<std::string> ReadLines(const KnowledgeBase& kb, const std::string& name) {
  platform::TextInput in(kb.drives(), name);
  std::vector<std::string> lines;
  while (!in.AtEnd()) lines.push_back(in.ReadLine());
  return lines;
}

// A missing file counts as empty, which lets the Add functions create it.
std::vector<std::string> ReadLinesIfPresent(const KnowledgeBase& kb, const std::string& name) {
  return platform::FileExists(kb.drives(), name) ? ReadLines(kb, name) : std::vector<std::string>{};
}

// Each line gets its own CR LF, the last included. An empty list gives an empty file, not a
// missing one.
void WriteLines(const KnowledgeBase& kb, const std::string& name,
                const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  platform::WriteWholeFile(kb.drives(), name, bytes);
}

// Class lines must parse whatever the attribute count is while lines are being added.
ClassEntry ParseClassLine(const std::string& line, int attributeCount, const std::string& name) {
  // The length is tested first so that begin() + 5 stays inside the line. Five plain digits also
  // mean std::stoi below can neither fail nor overflow. "00042Fever" gives attribute 42 and the
  // wording "Fever".
  const bool digits = line.size() >= 5 && std::all_of(line.begin(), line.begin() + 5,
                                                      [](char c) { return c >= '0' && c <= '9'; });
  ClassEntry entry;
  if (digits) entry.attribute = std::stoi(line.substr(0, 5));
  if (!digits || entry.attribute < 1 || entry.attribute > attributeCount) {
    ThrowDamaged(name, "the line \"" + line + "\" does not start with an attribute number");
  }
  entry.wording = line.substr(5);
  return entry;
}

}  // namespace

// Replaces character for character, so the length stays the same: "A/B + C" becomes "A-B_&_C".
// ReadClassifications would refuse a name that kept its slash.
std::string NormalizeClassificationName(std::string_view typed) {
  std::string name(typed);
  for (char& c : name) {
    if (c == ' ') c = '_';
    if (c == '/') c = '-';
    if (c == '+') c = '&';
  }
  return name;
}

// Compares at most the first eight characters, without regard to case, and the whole base name
// must match. "Color" matches "color" but "colors" does not, while "Logonname" is cut to
// "logonnam" and matches.
bool IsReservedClassificationName(std::string_view name) {
  const std::string prefix = Lower(name.substr(0, 8));
  for (const FileKind& kind : files::kAll) {
    std::string base(kind.baseName);
    base.pop_back();  // the dot
    if (prefix == base) return true;
  }
  for (const char* base : kOtherBaseNames) {
    if (prefix == base) return true;
  }
  // The log-on sequence files "logon" + number.
  if (prefix.size() > 5 && prefix.compare(0, 5, "logon") == 0 &&
      std::all_of(prefix.begin() + 5, prefix.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return true;
  }
  return false;
}

// A reserved name counts as a duplicate even when `existing` is empty. "Laboratory" and
// "LABORATORIES" clash, since both shorten to "laborato".
bool IsDuplicateClassification(const std::vector<std::string>& existing, std::string_view name) {
  if (IsReservedClassificationName(name)) return true;
  const std::string prefix = Lower(name.substr(0, 8));
  return std::any_of(existing.begin(), existing.end(), [&](const std::string& other) {
    return Lower(std::string_view(other).substr(0, 8)) == prefix;
  });
}

// Shell sort by byte order on the text from character `from` on, which counts from 1 and must not
// be 0. Lines shorter than that have an empty key and sort first.
void ShellSortLines(std::vector<std::string>& lines, size_t from) {
  const long n = static_cast<long>(lines.size());
  auto key = [&](long index) {  // 1-based line, text from character `from` on
    const std::string& line = lines[static_cast<size_t>(index - 1)];
    return from - 1 < line.size() ? std::string_view(line).substr(from - 1) : std::string_view();
  };
  // g becomes the first power of two above n, and the gaps are then one less than falling powers
  // of two. Ten lines give 16 and the gaps 7, 3 and 1; with no line or one line the first gap is 0
  // and nothing runs.
  long g = 1;
  while (g <= n) g *= 2;
  for (g = (g - 1) / 2; g > 0; g = (g - 1) / 2) {
    for (long i = 1; i <= n - g; ++i) {
      // Equal keys are swapped too, so the sort is not stable: two lines with equal keys trade
      // places each time they are sorted. The loop still ends because j falls by g at each step.
      for (long j = i; j > 0 && key(j) >= key(j + g); j -= g) {
        std::swap(lines[static_cast<size_t>(j - 1)], lines[static_cast<size_t>(j + g - 1)]);
      }
    }
  }
}

std::vector<std::string> ReadClassifications(const KnowledgeBase& kb) {
  const std::string name = kb.FileName(files::kClass);
  std::vector<std::string> lines = ReadLines(kb, name);
  if (lines.size() > kMaxClassifications) ThrowDamaged(name, "it holds more than 50 lines");
  for (const std::string& line : lines) {
    // Each name is later turned into a class file name, so path separators are refused along with
    // empty, overlong and unprintable lines.
    if (line.empty() || line.size() > kClassificationWidth || HasControlCharacter(line) ||
        line.find('/') != std::string::npos || line.find('\\') != std::string::npos) {
      ThrowDamaged(name, "the line \"" + line + "\" is not a classification name");
    }
  }
  return lines;
}

// Neither duplicates nor reserved names are looked for here; that check belongs before the call.
void AddClassifications(const KnowledgeBase& kb, const std::vector<std::string>& names) {
  const std::string name = kb.FileName(files::kClass);
  // The new lines after the old ones, sorted, written whole: the appended file's final form
  // without a half-written state.
  std::vector<std::string> lines = ReadLinesIfPresent(kb, name);
  lines.insert(lines.end(), names.begin(), names.end());
  ShellSortLines(lines, 1);
  WriteLines(kb, name, lines);
}

// Writes the names in the order given, so the caller passes them sorted.
void WriteClassifications(const KnowledgeBase& kb, const std::vector<std::string>& names) {
  WriteLines(kb, kb.FileName(files::kClass), names);
}

// Padding to five digits gives the wording a fixed start at character 6, on which both parsing and
// sorting rely: attribute 42 is written as "00042".
std::string ClassLine(const ClassEntry& entry) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05d", entry.attribute);
  return digits + entry.wording;
}

// Entries come back in file order, and a single line with a number outside 1 … attributeCount
// fails the whole read.
std::vector<ClassEntry> ReadClassFile(const KnowledgeBase& kb, std::string_view classification,
                                      int attributeCount) {
  const std::string name = kb.ClassFileName(classification);
  std::vector<ClassEntry> entries;
  for (const std::string& line : ReadLines(kb, name)) {
    entries.push_back(ParseClassLine(line, attributeCount, name));
  }
  return entries;
}

void AddToClassFile(const KnowledgeBase& kb, std::string_view classification,
                    const std::vector<ClassEntry>& entries) {
  const std::string name = kb.ClassFileName(classification);
  std::vector<std::string> lines = ReadLinesIfPresent(kb, name);
  // The old lines are parsed only to refuse a damaged file, and the results are dropped. The limit
  // is kMaxAttributes because, while a batch is added, the file may already hold numbers above the
  // stored count.
  for (const std::string& line : lines) ParseClassLine(line, kMaxAttributes, name);
  for (const ClassEntry& entry : entries) lines.push_back(ClassLine(entry));
  ShellSortLines(lines, 6);
  WriteLines(kb, name, lines);
}

// Does not sort: the entries must already be in wording order, as they are after a line of a
// sorted file is removed or renumbered.
void WriteClassFile(const KnowledgeBase& kb, std::string_view classification,
                    const std::vector<ClassEntry>& entries) {
  std::vector<std::string> lines;
  for (const ClassEntry& entry : entries) lines.push_back(ClassLine(entry));
  WriteLines(kb, kb.ClassFileName(classification), lines);
}

}  // namespace zel::knowledge_base

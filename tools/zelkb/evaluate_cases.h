#pragma once
// The case library read by `zelkb evaluate`: a CSV file of patients (id, findings, recorded
// diagnosis) and the two mapping files that turn the source data's finding codes and
// condition names into attribute and disease numbers.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zel::zelkb::evaluate {

// One CSV line split into fields: commas separate, double quotes enclose a field that holds
// commas or quotes ("" is one quote). False when a quote is left open.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields);
// The field as written into a CSV file: quoted when it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);

// finding code -> attribute number, condition name -> disease number.
struct CodeMaps {
  std::unordered_map<std::string, int> findings;
  std::unordered_map<std::string, int> conditions;
};

// Reads a two-column mapping file whose header is `header` ("code,attribute" or
// "condition,disease"). A missing file raises SystemError; a wrong header, a line without two
// fields, a number that is not 1 ... 1200 or a repeated key raise std::runtime_error naming
// the file and line.
std::unordered_map<std::string, int> ReadMappingFile(const std::filesystem::path& file,
                                                     std::string_view header);

// What the case reader needs of the data base.
struct DataBaseShape {
  int attributeCount = 0;
  std::vector<bool> diseaseExists;  // index = disease number; 0 unused
  bool HasDisease(int d) const {
    return d >= 1 && d < static_cast<int>(diseaseExists.size()) && diseaseExists[d];
  }
};

struct Case {
  std::string id;
  int line = 0;                         // in the case file, 1 = the header
  std::vector<std::string> attributes;  // text forms "+00012", at most 100, no repeats
  int diagnosis = 0;
};

struct CaseLibrary {
  std::vector<Case> cases;
  std::vector<std::string> problems;        // "line 7: ..." for each line skipped
  std::map<std::string, int> unknownCodes;  // finding codes no mapping knows, with counts
  int repeatedFindings = 0;                 // items naming an attribute the case holds already
  int findingsBeyondLimit = 0;              // items after the 100th attribute of a case
  int UnknownCount() const;
};

inline constexpr int kCaseAttributeLimit = 100;

// Parses the items of one findings field. An item is an attribute's text form ("+00012",
// "-00007", "*00030") or a finding code, present when mapped; a valued code ("E_55_@_V_56")
// falls back to its base code ("E_55") when only that is mapped. Returns the problem of a
// malformed item, or "" when the field is usable; only then are its unknown, repeated and
// surplus items counted into `library`.
std::string ParseFindings(std::string_view field, const CodeMaps& maps, const DataBaseShape& db,
                          Case& out, CaseLibrary& library);

// Reads the whole case file: header `id,findings,diagnosis` (UTF-8, an optional byte-order
// mark, LF or CR LF). A missing file raises SystemError; a wrong header raises
// std::runtime_error; bad lines are listed in `problems` and skipped.
CaseLibrary ReadCaseFile(const std::filesystem::path& file, const CodeMaps& maps,
                         const DataBaseShape& db);

}  // namespace zel::zelkb::evaluate

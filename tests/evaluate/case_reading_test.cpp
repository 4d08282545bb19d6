// Reading case files and mapping files for `zelkb evaluate`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/system_error.h"
#include "tests/common/temp_dir.h"
#include "tools/zelkb/evaluate_cases.h"

namespace zel::zelkb::evaluate {
namespace {

namespace fs = std::filesystem;

// Checks how case lines and mapping files become numbered attributes and diagnoses, and which
// input is refused. The fixture holds a tiny code map and data base shape; the tests pass them to
// ParseFindings for one field, or to ReadCaseFile for a whole file that Write has put in a
// temporary folder. A bad case line becomes an entry in the library's problems and reading goes
// on, whereas a wrong header, a missing file or a bad mapping row throws.
class CaseReadingTest : public ::testing::Test {
 protected:
  CaseReadingTest() {
    // E_7 maps to 9, one past the eight attributes set below, so that a known code can still lead
    // to an attribute the data base lacks.
    maps.findings = {{"E_5", 1}, {"E_6", 2}, {"E_6_@_V_1", 3}, {"E_7", 9}};
    maps.conditions = {{"Alpha fever", 1}, {"Beta, the second", 2}, {"Removed one", 3}};
    db.attributeCount = 8;
    // The index is the disease number and entry 0 a placeholder. "Removed one" still maps to 3, so
    // a known name can point at a disease that is gone.
    db.diseaseExists = {false, true, true, false};  // disease 3 was removed
  }
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }

  zel::testing::TempDir temp{"zel-cases"};
  // Initialised from temp, so it has to stay declared after it.
  const fs::path dir = temp.path();
  CodeMaps maps;
  DataBaseShape db;
};

TEST_F(CaseReadingTest, FindingItemsBecomeAttributesInTheirOrder) {
  struct Row {
    const char* field;
    std::vector<std::string> attributes;
    int unknown;
    int repeated;
  };
  const Row rows[] = {
      {"+00003 -00007 *00008", {"+00003", "-00007", "*00008"}, 0, 0},
      // Codes are present; a valued code falls back to its base code only when its own
      // value is not mapped.
      {"E_5 E_6_@_V_2", {"+00001", "+00002"}, 0, 0},
      {"E_6_@_V_1", {"+00003"}, 0, 0},
      {"E_99 E_99_@_V_1 E_5", {"+00001"}, 2, 0},
      // The first mention of an attribute wins, whatever its marker.
      {"  E_5\t-00001  +00002 E_6 ", {"+00001", "+00002"}, 0, 2},
      {"", {}, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    CaseLibrary library;
    Case c;
    EXPECT_EQ(ParseFindings(row.field, maps, db, c, library), "");
    EXPECT_EQ(c.attributes, row.attributes);
    EXPECT_EQ(library.UnknownCount(), row.unknown);
    EXPECT_EQ(library.repeatedFindings, row.repeated);
  }
}

// In two rows the unknown E_99 comes before the bad item, so a count taken during parsing would
// show: unknown codes may reach the library only once the whole field is accepted.
TEST_F(CaseReadingTest, MalformedItemsAreRefusedAndCountNothing) {
  for (const char* field : {"E_99 +00009", "+00000", "+0012", "+000012", "-0001x", "E_99 E_7"}) {
    SCOPED_TRACE(field);
    CaseLibrary library;
    Case c;
    EXPECT_NE(ParseFindings(field, maps, db, c, library), "");
    EXPECT_EQ(library.UnknownCount(), 0);
  }
}

TEST_F(CaseReadingTest, AtMostAHundredAttributesAreKept) {
  db.attributeCount = 1200;
  std::string field;
  for (int a = 1; a <= 120; ++a) {
    char item[8];
    std::snprintf(item, sizeof item, "+%05d", a);
    field += std::string(item) + " +00001 ";
  }
  CaseLibrary library;
  Case c;
  ASSERT_EQ(ParseFindings(field, maps, db, c, library), "");
  ASSERT_EQ(c.attributes.size(), 100u);
  EXPECT_EQ(c.attributes.back(), "+00100");
  EXPECT_EQ(library.findingsBeyondLimit, 20);
  // Round 1 enters +00001 twice and rounds 2 to 120 once more each, which makes 120 repeats. Those
  // after the hundredth attribute still count as repeats, not as beyond the limit, where only 101
  // to 120 belong.
  EXPECT_EQ(library.repeatedFindings, 120);
}

TEST_F(CaseReadingTest, BadLinesAreReportedByLineNumberAndSkipped) {
  const fs::path file = Write("cases.csv",
                              "\xEF\xBB\xBFid,findings,diagnosis\r\n"
                              "p1,E_5 E_6,Alpha fever\r\n"
                              "p2,E_5,Alpha fever,extra\r\n"
                              "p3,+00009,1\r\n"
                              "p4,E_5,Gamma\r\n"
                              "\r\n"
                              "p5,E_5,Removed one\r\n"
                              "p6,E_5,7\r\n"
                              "p7,\"E_5,2\r\n"
                              "\"p,8\",E_6 E_404,\"Beta, the second\"\r\n"
                              "p9,E_404 +00012,2\r\n");
  const CaseLibrary library = ReadCaseFile(file, maps, db);
  ASSERT_EQ(library.cases.size(), 2u);
  EXPECT_EQ(library.cases[0].id, "p1");
  EXPECT_EQ(library.cases[0].diagnosis, 1);
  EXPECT_EQ(library.cases[1].id, "p,8");
  EXPECT_EQ(library.cases[1].diagnosis, 2);
  EXPECT_EQ(library.cases[1].line, 10);
  const std::vector<std::string> lines = {
      "line 3:", "line 4:", "line 5:", "line 7:", "line 8:", "line 9:", "line 11:"};
  ASSERT_EQ(library.problems.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(library.problems[i].rfind(lines[i], 0), 0u) << library.problems[i];
  EXPECT_NE(library.problems[2].find("Gamma"), std::string::npos);
  // Only the unknown code of the line that was used counts.
  EXPECT_EQ(library.unknownCodes, (std::map<std::string, int>{{"E_404", 1}}));
}

TEST_F(CaseReadingTest, WrongHeadersAndMissingFilesAreErrors) {
  EXPECT_THROW(ReadCaseFile(Write("a.csv", "id,diagnosis,findings\np,E_5,1\n"), maps, db),
               std::runtime_error);
  EXPECT_THROW(ReadCaseFile(Write("b.csv", ""), maps, db), std::runtime_error);
  try {
    ReadCaseFile(dir / "missing.csv", maps, db);
    FAIL() << "no error";
  } catch (const platform::SystemError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
  // In order: a wrong header, a row with one field, numbers just below and just above 1 to 1200, a
  // code mapped twice, and a number that is not one.
  for (const char* text : {"code,number\nE_1,1\n", "code,attribute\nE_1\n",
                           "code,attribute\nE_1,0\n", "code,attribute\nE_1,1201\n",
                           "code,attribute\nE_1,1\nE_1,2\n", "code,attribute\nE_1,x\n"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ReadMappingFile(Write("m.csv", text), "code,attribute"), std::runtime_error);
  }
  EXPECT_THROW(ReadMappingFile(dir / "none.csv", "code,attribute"), platform::SystemError);
  EXPECT_EQ(
      ReadMappingFile(Write("m.csv", "code,attribute\r\nE_1,7\r\n\"E,2\",8\r\n"), "code,attribute"),
      (std::unordered_map<std::string, int>{{"E_1", 7}, {"E,2", 8}}));
}

TEST(CsvFieldTest, QuotedFieldsRoundTrip) {
  std::vector<std::string> fields;
  ASSERT_TRUE(SplitCsvLine("a,\"b,\"\"c\"\"\",,d", fields));
  EXPECT_EQ(fields, (std::vector<std::string>{"a", "b,\"c\"", "", "d"}));
  // A quote still open at the end of the line makes the split fail.
  EXPECT_FALSE(SplitCsvLine("a,\"b", fields));
  EXPECT_EQ(CsvField("b,\"c\""), "\"b,\"\"c\"\"\"");
  EXPECT_EQ(CsvField("plain"), "plain");
}

}  // namespace
}  // namespace zel::zelkb::evaluate

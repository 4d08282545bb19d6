// The knowledge-base tool: build errors with file and line, build-dump-build identity, check on
// sound data bases and on one planted fault of each kind, damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/file_set/base_reader.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/file_set/dump.h"
#include "knowledge_base/file_set/list_layout.h"
#include "knowledge_base/file_set/source_parser.h"
#include "knowledge_base/file_set/synth.h"
#include "knowledge_base/location.h"
#include "platform/files.h"
#include "platform/mbf.h"
#include "tests/common/shell.h"
#include "tests/common/temp_dir.h"
#include "tests/knowledge_base/value_cases.h"

namespace fs = std::filesystem;
using namespace zel::zelkb;

namespace {
// A fresh folder `name` in the process's own temporary directory.
fs::path Scratch(const std::string& name) {
  // The static folder is made on the first call and shared by every later one. The returned path
  // does not exist yet: whoever takes it creates it, by a build or by fs::copy, and a test may
  // rely on its absence to see whether a build wrote something.
  static const zel::testing::TempDir scratch("zel-kb-tool");
  fs::path p = scratch / name;
  fs::remove_all(p);
  return p;
}
// Binary mode keeps CR LF pairs and zero bytes as stored, which the byte comparisons and offsets
// need. A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
// Opening for both reading and writing keeps the rest of the file; plain output mode would empty
// it. The mode does not create a file, so on a wrong name the writes quietly do nothing. Bytes
// written past the end make the file longer.
void Overwrite(const fs::path& p, long offset, const std::string& bytes) {
  std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// Equal counts plus a byte-equal partner in `b` for each file of `a` mean equal sets; without the
// count, a file present in `b` alone would go unseen. On failure `diff` holds the first differing
// file name, in directory order.
bool SameTree(const fs::path& a, const fs::path& b, std::string& diff) {
  auto count = [](const fs::path& p) {
    return std::distance(fs::directory_iterator(p), fs::directory_iterator());
  };
  if (count(a) != count(b)) {
    diff = "different numbers of files";
    return false;
  }
  for (auto& e : fs::directory_iterator(a)) {
    fs::path other = b / e.path().filename();
    if (!fs::exists(other) || ReadAll(e.path()) != ReadAll(other)) {
      diff = e.path().filename().string();
      return false;
    }
  }
  return true;
}
const fs::path kSample = fs::path(ZEL_SOURCE_DIR) / "data" / "sample.kbsrc";

// A small source with every kind of section, used as the base of the error cases.
std::string SmallSource() {
  std::ostringstream o;
  o << "database zel\nserial T0001\n";
  // Messages are numbered from 1, so s1[4] is message 1.5. FailedBuildWritesNothing makes entries
  // 4 and 5 equal to provoke a refusal.
  const char* s1[15] = {"Menu",
                        "<Enter>",
                        "x",
                        "press <Enter>.",
                        "\"Deleting \"",
                        "\"Adding \"",
                        "\"Substituting \"",
                        "\"Creating \"",
                        "<Esc>=BU",
                        "<Space>",
                        "<Enter>=End",
                        "\"Enter number to \"",
                        "\"Enter \"",
                        "\"Changing \"",
                        "List"};
  for (int i = 0; i < 15; ++i) o << "message 1." << i + 1 << " " << s1[i] << "\n";
  // Index 6 is message 2.7, the alphabet of the name keys: 10 digits, 26 capitals and 26 small
  // letters, 62 characters. The other messages only need some text.
  for (int i = 0; i < 15; ++i)
    o << "message 2." << i + 1 << " "
      << (i == 6 ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                 : "Text" + std::to_string(i))
      << "\n";
  // The tests count on these numbers. Attributes 1-3 and diseases 1-2 are taken, so added ones
  // start at 4 and 3, and "Cough" already has two references. The help text at m 1 has two pages,
  // so a text starting at m 2 collides with it. The bytes C2 B6 are the paragraph mark in UTF-8.
  o << "workstation 44 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\n"
    << "drg-table 89 1.0320 4.7\n"
    << "classification Respiratory\nattribute 1 Cough\nattribute 2 $12.5 Chest X-ray infiltrate\n"
    << "classification Risk factors\nattribute 3 Smoker\n"
    << "disease 1 Pneumonia\nprevalence .025\nicd9 486\ndrg 089090091\n"
    << "finding 8 Cough\nessential 9 Chest X-ray infiltrate\npredisposing Smoking\n"
    << "comment Fever and cough.\xC2\xB6\ncomment \n"
    << "disease 2 Acute bronchitis\nfinding 9 Cough\nfinding 3 Smoker\n"
    << "help m 1\n| Main menu help.\npage\n| Second page.\nend\n";
  return o.str();
}
}  // namespace

TEST(KbToolBuild, SourceErrorsNameFileAndLine) {
  struct Case {
    std::string append;        // added at the end of the small source
    std::string expect;        // part of the error
    std::string replace = "";  // or, when given, the small source's text to replace by `append`
  } cases[] = {
      {"disease 3 Pneumonia\n", "disease name \"Pneumonia\" is used twice"},
      {"disease 3 A name that is longer than thirty chars\n", "at most 30 fit"},
      {"disease 3 X\nfinding 11 Cough\n", "outside 1-10"},
      {"disease 3 X\nfinding 0 Cough\n", "outside 1-10"},
      {"disease 3 X\nfinding 5 Wheeze\n", "unknown attribute \"Wheeze\""},
      {"classification DISEASE\n", "would be named like a file"},
      {"serial 123456\n", "serial is one to five", "serial T0001\n"},
      {"", "serial is missing", "serial T0001\n"},
      {"classification Respiratory_2\n", "same first eight characters"},
      {"attribute 2 Fever\n", "attribute number 2 is used twice"},
      {"disease 4 Gap\n", "3 is missing"},
      {"disease 3 X\npredisposing two  blanks\n", "two blanks in a row"},
      {"disease 3 X\ncomment 1234567890123456789012345678901234567\n", "at most 36 fit"},
      {"help m 2\n| overlaps\nend\n", "runs into help record"},
      {"bogus line\n", "unknown keyword"},
      {"disease 3 Cost $5\n", "disease name \"Cost $5\" holds a \"$\""},
      {"classification A*B\n", "holds a character a file name cannot hold"},
      {"classification Eyes.old\n", "holds a character a file name cannot hold"},
      {"attribute 4 Tab\\x09here\n", "holds a control character"},
  };
  // Each case starts from a new copy of the small source, so the one change is the cause of the
  // errors.
  for (const Case& c : cases) {
    std::string text = SmallSource();
    int lastLine = 0;
    if (c.replace.empty()) {
      text += c.append;
      // Each appended text ends in a newline, so the number of newlines is also the number of the
      // last line, where most of the appended faults sit.
      lastLine = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    } else {
      size_t at = text.find(c.replace);
      text.replace(at, c.replace.size(), c.append);
      lastLine = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
    }
    ParseResult r = ParseSource(text, "kb.src");
    ASSERT_FALSE(r.errors.empty()) << c.append;
    bool found = false;
    // One fault may lead to further errors, so the expected text may stand in any of them, while
    // the file name and line are checked on the first.
    for (auto& e : r.errors) found = found || e.find(c.expect) != std::string::npos;
    EXPECT_TRUE(found) << c.append << " gave " << r.errors[0];
    EXPECT_EQ(r.errors[0].rfind("kb.src:", 0), 0u) << r.errors[0];
    // These three faults are not tied to the computed line: a missing serial or a missing disease
    // number has no line of its own, and the help block begins two lines before its closing "end".
    if (c.expect != "runs into help record" && c.expect != "3 is missing" &&
        c.expect != "serial is missing") {
      EXPECT_NE(r.errors[0].find(":" + std::to_string(lastLine) + ":"), std::string::npos)
          << r.errors[0];
    }
  }
}

TEST(KbToolBuild, MoreThanFiftyAttributesIsRefused) {
  std::string text = SmallSource() + "classification Many\n";
  // Attributes 4 to 54 are 51 items, one more than a disease may list. Each gets a single
  // reference, so no limit on the attributes' own lists is reached and exactly one error remains.
  for (int a = 4; a <= 54; ++a)
    text += "attribute " + std::to_string(a) + " Item " + std::to_string(a) + "\n";
  text += "disease 3 Crowded\n";
  for (int a = 4; a <= 54; ++a) text += "finding 5 Item " + std::to_string(a) + "\n";
  ParseResult r = ParseSource(text, "kb.src");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("more than 50 attributes"), std::string::npos);
}

TEST(KbToolBuild, FailedBuildWritesNothing) {
  fs::path dir = Scratch("failed");
  KbModel m = ParseSource(SmallSource(), "kb.src").model;
  m.set1[4] = m.set1[5];  // two equal mode markers: the message files are refused
  EXPECT_ANY_THROW(BuildKnowledgeBase(m, dir));
  // Scratch left the target absent, so finding it here would mean that the failed build made it.
  // The sibling with the added suffix must be gone as well, or a refused build would leave litter
  // beside the target.
  EXPECT_FALSE(fs::exists(dir));
  EXPECT_FALSE(fs::exists(dir.string() + ".zelkb-new"));
}

// Build, check, dump, build again: the two file sets must be identical.
void ExpectRoundTrip(const KbModel& model, const std::string& name) {
  fs::path first = Scratch(name + "1"), second = Scratch(name + "2");
  BuildKnowledgeBase(model, first);
  auto violations = CheckKnowledgeBase(first);
  // The streamed message is evaluated only when the expectation fails, so violations[0] is not
  // touched on an empty list. The same pattern is used throughout these tests.
  EXPECT_TRUE(violations.empty()) << name << ": " << violations[0];
  std::string dumped = WriteSource(ReadKnowledgeBase(first));
  ParseResult again = ParseSource(dumped, "dump");
  // An ASSERT in a helper returns from the helper, not from the calling test; a caller that adds
  // steps after this call would still run them.
  ASSERT_TRUE(again.errors.empty()) << name << ": " << again.errors[0];
  BuildKnowledgeBase(again.model, second);
  std::string diff;
  EXPECT_TRUE(SameTree(first, second, diff)) << name << ": " << diff;
  // The byte comparison covers build; this line covers dump, which must give the same text again
  // from the second file set.
  EXPECT_EQ(WriteSource(ReadKnowledgeBase(second)), dumped) << name;
}

TEST(KbToolRoundTrip, SampleBuildsChecksAndRebuildsByteForByte) {
  ParseResult r = ParseSourceFile(kSample);
  CheckCodeTables(kSample, r.model, r.errors);
  // Asserted after both calls, so that a fault from the parser or from the code tables stops the
  // test before anything is built.
  ASSERT_TRUE(r.errors.empty()) << r.errors[0];
  EXPECT_EQ(r.model.diseases.size(), 49u);
  ExpectRoundTrip(r.model, "sample");
}

TEST(KbToolRoundTrip, LinesAtTheirWidthsSurviveDumpAndRebuild) {
  // A 29-character association line reads back with one blank of padding; a 36-character
  // comment line ending in the paragraph mark carries no padding at all.
  std::string text = SmallSource();
  // The text goes in just before the help block, where disease 2 is still the open disease, so
  // both lines become part of diseases[1].
  text.insert(text.find("help m 1"),
              "similar Living in rural Latin America\ncomment Thirty-five characters and the "
              "mark\xC2\xB6\n");
  ParseResult r = ParseSource(text, "kb.src");
  ASSERT_TRUE(r.errors.empty()) << r.errors[0];
  ASSERT_EQ(r.model.diseases[1].chains[1][0].size(), 29u);
  // The text has 35 characters and the mark makes 36. The mark takes two bytes in the source, so a
  // size of 36 also shows that the model holds it as one. This assertion and the one above keep
  // the test at the exact widths if the text is edited.
  ASSERT_EQ(r.model.diseases[1].chains[3][0].size(), 36u);
  ExpectRoundTrip(r.model, "widths");
}

class KbToolCheck : public ::testing::Test {
 protected:
  // The data base is built once for the suite because every test here works from it. Tests may
  // read dir_ but must damage only a Copy, or the tests that run later would see the fault.
  static void SetUpTestSuite() {
    dir_ = new fs::path(Scratch("synth"));
    BuildKnowledgeBase(SynthesizeKnowledgeBase(), *dir_);
  }
  // This frees the path object; it does not remove the folder.
  static void TearDownTestSuite() { delete dir_; }
  // A fresh copy of the synthetic data base in which one fault is planted.
  fs::path Copy(const std::string& name) {
    fs::path p = Scratch(name);
    // Without options fs::copy takes the files directly in the folder and no subfolders, and it
    // refuses to overwrite. Scratch must therefore have cleared the target first.
    fs::copy(*dir_, p);
    return p;
  }
  static fs::path* dir_;
};
fs::path* KbToolCheck::dir_ = nullptr;

TEST_F(KbToolCheck, SynthIsAtTheLimitsAndSound) {
  auto v = CheckKnowledgeBase(*dir_);
  EXPECT_TRUE(v.empty()) << v[0];
  // A long list record has 800 bytes, 400 entries of two bytes, and there are 50 of them. A medium
  // one has 160 bytes, 80 entries, and there are 250. Both files are thus full.
  EXPECT_EQ(fs::file_size(*dir_ / "dl.zel"), 50u * 800);
  EXPECT_EQ(fs::file_size(*dir_ / "dm.zel"), 250u * 160);
  KbModel m = ReadKnowledgeBase(*dir_);
  EXPECT_EQ(m.diseases.size(), 1200u);
  EXPECT_EQ(m.attributes.size(), 1200u);
  EXPECT_EQ(m.diseases[0].findings.size(), 50u);
}

// Each fault edits raw bytes at an offset worked out from the record length, counting records from
// zero, and names a piece of the report it must cause.
TEST_F(KbToolCheck, FindsEachPlantedFault) {
  struct Fault {
    std::string name;
    std::function<void(const fs::path&)> plant;
    std::string expect;
  } faults[] = {
      {"forward",
       [](const fs::path& p) { Overwrite(p / "attribin.zel", 0, std::string("\x05\x00", 2)); },
       "does not list the attribute"},
      {"backward",
       [](const fs::path& p) { Overwrite(p / "ds.zel", 40 * 300, std::string(40, '\0')); },
       "lacks it"},
      {"listed-twice",
       [](const fs::path& p) {
         // The first entry of record 501 is copied over the second, so one disease stands there
         // twice.
         Overwrite(p / "ds.zel", 40 * 500 + 2, ReadAll(p / "ds.zel").substr(40 * 500, 2));
       },
       "lists disease 1081 twice"},
      {"sensitivity",
       [](const fs::path& p) {
         std::string reference = ReadAll(p / "dm.zel").substr(160 * 7, 2);
         // Flipping the lowest bit changes the stored sensitivity from 1 to 2 and leaves the
         // disease number alone, so the two directions disagree on the sensitivity and on nothing
         // else.
         reference[0] = static_cast<char>(reference[0] ^ 1);
         Overwrite(p / "dm.zel", 160 * 7, reference);
       },
       "with sensitivity 2, the disease with 1"},
      {"missing-chain-file", [](const fs::path& p) { fs::remove(p / "predis.zel"); },
       "predis.zel: C:predis.zel: No such file or directory (missing)"},
      {"order",
       [](const fs::path& p) {
         // Seven bytes come before the elements, and element i lies at 7 + 2 * i. Element 0 is
         // left alone; elements 1 and 2 change places, which breaks the order but keeps the set of
         // entries complete.
         std::string first = ReadAll(p / "disorder.zel").substr(7 + 2, 4);
         Overwrite(p / "disorder.zel", 7 + 2, first.substr(2) + first.substr(0, 2));
       },
       "not sorted"},
      {"order-incomplete",
       [](const fs::path& p) { Overwrite(p / "attorder.zel", 7, std::string("\xAF\x04", 2)); },
       "holds 1199 entries"},
      {"serial",
       [](const fs::path& p) { Overwrite(p / "ds.zel", 40 * 1200, std::string(5, '\0')); },
       "serial"},
      {"other-diseases",
       [](const fs::path& p) { Overwrite(p / "disease.zel", 30 * 1200, std::string(30, ' ')); },
       "all other diseases"},
      {"attribute-code", [](const fs::path& p) { Overwrite(p / "attribin.zel", 0, "\xFF\x7F"); },
       "not the code of an attribute"},
      {"shared-chain",
       [](const fs::path& p) {
         // Each disease has 16 bytes here, four chain starts of four bytes. Disease 2's first
         // start becomes a copy of disease 1's, so both lead into the same records.
         Overwrite(p / "dispoint.zel", 16, ReadAll(p / "dispoint.zel").substr(0, 4));
       },
       "lies in the chains of disease 1 and of disease 2"},
      {"missing-settings", [](const fs::path& p) { fs::remove(p / "teldir.zel"); },
       "teldir.zel: the file is missing (FORMAT.md, \"teldir.\")"},
      {"key",
       [](const fs::path& p) { Overwrite(p / "disindex.zel", 7 + 2 * 5, std::string(2, '\0')); },
       "disindex.zel: the key of 5 "},
      {"count",
       [](const fs::path& p) {
         std::string key = ReadAll(p / "key.zel");
         // The new number has as many digits as the old one, so the rest of the file keeps its
         // place.
         key.replace(key.find("1200"), 4, "1250");
         std::ofstream(p / "key.zel", std::ios::binary) << key;
       },
       "key.zel"},
      {"cycle",
       [](const fs::path& p) {
         // In Microsoft Binary Format the exponent is the last byte; 81 with an empty mantissa is
         // 1.0. The lambda ignores its argument. Written at the start of the file, the number
         // makes record 1 point to itself.
         auto mbf = [](float) { return std::string("\x00\x00\x00\x81", 4); };  // 1.0
         Overwrite(p / "predis.zel", 0, mbf(1));
       },
       "predis"},
      {"class-sort",
       [](const fs::path& p) {
         // The file is read in full before the stream below opens it, since opening for output
         // empties it. The first line is then written after the others, so the lines are all there
         // but out of order.
         std::string c = ReadAll(p / "class.zel");
         std::ofstream(p / "class.zel", std::ios::binary)
             << c.substr(c.find("\r\n") + 2) << c.substr(0, c.find("\r\n") + 2);
       },
       "is not sorted"},
      {"record-length",
       [](const fs::path& p) {
         // The records have 6 bytes, so three extra bytes leave a broken one at the end.
         std::ofstream(p / "icd9cm.zel", std::ios::binary | std::ios::app) << "xyz";
       },
       "not a whole number"},
      {"codes",
       [](const fs::path& p) {
         std::ofstream(p / "dmcodes.zel", std::ios::binary | std::ios::app) << "51\r\n";
       },
       "dmcodes"},
  };
  for (const Fault& f : faults) {
    // A new copy for each fault keeps an earlier one from causing the expected report.
    fs::path p = Copy("fault-" + f.name);
    f.plant(p);
    auto v = CheckKnowledgeBase(p);
    ASSERT_FALSE(v.empty()) << f.name;
    bool found = false;
    // One fault may bring several reports, because the files are compared with each other; it is
    // enough that one of them holds the expected text.
    for (auto& s : v) found = found || s.find(f.expect) != std::string::npos;
    EXPECT_TRUE(found) << f.name << ": " << v[0];
  }
}

// A damaged attribute list counts for nothing in the comparison with the disease lists, not
// even the sound entries before the damage: the attributes listing the disease are reported.
TEST_F(KbToolCheck, ADamagedAttributeListIsLeftOutWhole) {
  fs::path p = Copy("damaged-list");
  // The first two entries are read before the damage, because the second is about to be
  // overwritten and its attribute number is needed for the expected report.
  const std::string record = ReadAll(p / "attribin.zel").substr(0, 4);
  const int first = zel::knowledge_base::AttributeEntry::Decode(
                        static_cast<int16_t>(zel::platform::ReadInt16(record, 0)))
                        .attribute;
  const int second = zel::knowledge_base::AttributeEntry::Decode(
                         static_cast<int16_t>(zel::platform::ReadInt16(record, 2)))
                         .attribute;
  // Offset 2 leaves the first entry intact on disk. That its attribute is reported below too shows
  // that the whole list was dropped, and not just the entries from the damage on.
  Overwrite(p / "attribin.zel", 2, "\xFF\x7F");  // disease 1's second entry
  const auto v = CheckKnowledgeBase(p);
  auto has = [&v](const std::string& text) {
    return std::any_of(v.begin(), v.end(),
                       [&](const std::string& line) { return line.find(text) != line.npos; });
  };
  EXPECT_TRUE(has("record 1 holds the value 32767"));
  for (int attribute : {first, second})
    EXPECT_TRUE(has("attribute " + std::to_string(attribute) +
                    " lists disease 1, but that disease does not list the attribute"))
        << attribute;
}

TEST_F(KbToolCheck, DamagedFilesGiveClearErrorsInEveryCommand) {
  struct Damage {
    std::string file;
    std::function<void(const fs::path&)> apply;
  } damages[] = {
      {"key",
       [](const fs::path& p) {
         std::ofstream(p / "key.zel", std::ios::binary) << "\x01\x02garbage";
       }},
      {"disorder", [](const fs::path& p) { fs::resize_file(p / "disorder.zel", 100); }},
      {"attribin", [](const fs::path& p) { Overwrite(p / "attribin.zel", 0, "\xFF\x7F\xFF\x7F"); }},
      {"help", [](const fs::path& p) { Overwrite(p / "helpzelm", 0, "Q"); }},
      {"color", [](const fs::path& p) { std::ofstream(p / "color.zel") << " 3 , 3 \r\n"; }},
  };
  for (const Damage& d : damages) {
    fs::path p = Copy("damaged-" + d.file);
    d.apply(p);
    EXPECT_FALSE(CheckKnowledgeBase(p).empty()) << d.file;
    try {
      // Reading must throw for every row, including disorder.zel, although DerivedFilesNote lists
      // that file among the derived ones.
      ReadKnowledgeBase(p);
      ADD_FAILURE() << d.file << ": dump read a damaged file";
    } catch (const std::exception& e) {
      // The length test rules out an exception with an empty or one-word message.
      EXPECT_GT(std::string(e.what()).size(), 10u) << d.file;
    }
  }
}

// Sources of the list limits: `extra` diseases appended to the small source, each error
// citing the line of the reference that crosses the limit.
TEST(KbToolBuild, ListLimitErrorsCiteTheCrossingReference) {
  // Gives the line, counted from 1, on which `needle` starts. The needles open with a blank and
  // close with a newline, so that they match a whole disease name at the end of its line.
  auto lineOf = [](const std::string& text, const std::string& needle) {
    size_t at = text.find(needle);
    return static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
  };
  auto attributes = [](int first, int last) {
    std::string t = "classification Many\n";
    for (int a = first; a <= last; ++a)
      t += "attribute " + std::to_string(a) + " Item " + std::to_string(a) + "\n";
    return t;
  };
  // The lambda below holds `next` by reference and raises it with each disease. Every block must
  // set it back to 3, since disease numbers may not have gaps.
  int next = 3;  // the small source holds diseases 1 and 2
  auto disease = [&](const std::string& name, int first, int last) {
    std::string t = "disease " + std::to_string(next++) + " " + name + "\n";
    for (int a = first; a <= last; ++a) t += "finding 5 Item " + std::to_string(a) + "\n";
    return t;
  };
  struct Case {
    std::string what;
    std::string text;
    std::string crossing;  // the line of the crossing reference follows this disease line
  };
  std::vector<Case> cases;
  {  // "Cough" is listed by diseases 1 and 2: the 399th added disease lists it the 401st time.
    next = 3;
    std::string t = SmallSource();
    // Disease L399 brings the list to 2 + 399 = 401 references. L400 goes beyond the limit as
    // well, yet one error is expected: the crossing is reported, not each reference after it.
    for (int d = 1; d <= 400; ++d)
      t += "disease " + std::to_string(next++) + " L" + std::to_string(d) + "\nfinding 5 Cough\n";
    cases.push_back({"at most 400 fit", t, " L399\n"});
  }
  {  // Six groups of 21 diseases, each group listing 50 attributes: the 251st attribute of
     // 21-80 references is the first of group 5, crossing in its 21st disease.
    next = 3;
    std::string t = SmallSource() + attributes(4, 303);
    // Group g lists attributes 4 + 50 * g to 53 + 50 * g. A short list holds 20 references, so the
    // 21st disease of a group turns its 50 lists into medium ones. Groups 0 to 4 make 250, and
    // attribute 254 in G5D21 is one too many.
    for (int g = 0; g < 6; ++g)
      for (int d = 1; d <= 21; ++d)
        t += disease("G" + std::to_string(g) + "D" + std::to_string(d), 4 + 50 * g, 53 + 50 * g);
    cases.push_back({"at most 250 fit", t, " G5D21\n"});
  }
  {  // 81 diseases listing attributes 4-53, then 81 listing attribute 54: its 81st reference
     // makes the 51st long list.
    next = 3;
    std::string t = SmallSource() + attributes(4, 54);
    // A medium list holds 80 references, so the 81st makes it long. The A diseases produce exactly
    // the 50 long lists allowed, and the limit is crossed only when B81 refers to attribute 54.
    for (int d = 1; d <= 81; ++d) t += disease("A" + std::to_string(d), 4, 53);
    for (int d = 1; d <= 81; ++d) t += disease("B" + std::to_string(d), 54, 54);
    cases.push_back({"at most 50 fit", t, " B81\n"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParseResult r = ParseSource(c.text, "kb.src");
    ASSERT_EQ(r.errors.size(), 1u) << r.errors[0];
    EXPECT_NE(r.errors[0].find(c.what), std::string::npos) << r.errors[0];
    // In all three cases the crossing reference is the first finding of its disease, one line
    // below the disease line that lineOf finds.
    const int line = lineOf(c.text, c.crossing) + 1;
    EXPECT_EQ(r.errors[0].rfind("kb.src:" + std::to_string(line) + ": ", 0), 0u) << r.errors[0];
  }
}

// The sample built once; each case damages a fresh copy.
class KbToolSample : public ::testing::Test {
 protected:
  // As in the suite above, the shared folder must stay intact: tests damage copies, and one of
  // them uses the folder itself as its intact reference.
  static void SetUpTestSuite() {
    dir_ = new fs::path(Scratch("sample"));
    ParseResult r = ParseSourceFile(kSample);
    BuildKnowledgeBase(r.model, *dir_);
  }
  static void TearDownTestSuite() { delete dir_; }
  fs::path Copy(const std::string& name) {
    fs::path p = Scratch(name);
    fs::copy(*dir_, p);
    return p;
  }
  static fs::path* dir_;
};
fs::path* KbToolSample::dir_ = nullptr;

std::string Padded(std::string text, size_t width) {
  // resize also cuts a text longer than `width`, so callers with texts of unknown length must
  // first skip those that do not fit.
  text.resize(width, ' ');
  return text;
}

// The value table of the library's checks, planted in the files that hold each kind.
TEST_F(KbToolSample, CheckReportsEveryUnsoundValueOfTheSharedTable) {
  using zel::knowledge_base::testing::ValueKind;
  // Counts the cases that are really run, and gives each its own folder name.
  int n = 0;
  for (const auto& c : zel::knowledge_base::testing::ValueCases()) {
    std::string file, expect;
    std::function<void(const fs::path&)> plant;
    const std::string tail = c.problem + " (FORMAT.md, ";
    switch (c.kind) {
      case ValueKind::kDrg:
        // Inside the switch, `continue` goes on to the next table value. A text wider than the
        // field cannot be stored, so there is nothing to plant.
        if (c.text.size() > 9) continue;
        file = "drg.zel";
        plant = [&](const fs::path& p) { Overwrite(p / file, 0, Padded(c.text, 9)); };
        expect =
            "drg.zel: disease 1 has the DRG text \"" + c.text + "\", which " + tail + "\"drg.\")";
        break;
      case ValueKind::kLengthOfStay:
      case ValueKind::kWeight: {
        const bool los = c.kind == ValueKind::kLengthOfStay;
        const size_t width = los ? 4 : 6;
        if (c.text.size() > width) continue;
        file = los ? "los.zel" : "drgwght.zel";
        // `width` is captured by value because it ends with this block, while `plant` is called
        // after the switch. `file` and `c` live through the whole iteration, so references to them
        // hold. The same goes for `bytes` further down.
        plant = [&, width](const fs::path& p) { Overwrite(p / file, 0, Padded(c.text, width)); };
        expect = file + ": DRG 1 has the text \"" + c.text + "\", which " + tail + "\"" +
                 file.substr(0, file.size() - 3) + "\")";
        break;
      }
      case ValueKind::kStandardAmount:
        file = "standard.zel";
        plant = [&](const fs::path& p) {
          std::ofstream(p / file, std::ios::binary) << c.text << "\r\n";
        };
        expect = "standard.zel: damaged: the amount \"" + c.text + "\" " + tail + "\"standard.\")";
        break;
      case ValueKind::kCost: {
        // The format has no infinity and no NaN, and its range ends not far above 1e38, so such
        // costs cannot be written to the file.
        if (!std::isfinite(c.cost) || std::fabs(c.cost) > 1e38) continue;  // beyond MBF
        file = "attrcost.zel";
        auto bytes = zel::platform::ToMbf(static_cast<float>(c.cost));
        plant = [&, bytes](const fs::path& p) {
          Overwrite(p / file, 0, std::string(bytes.begin(), bytes.end()));
        };
        // Only the start of the report is given, without the printed number; the comparison after
        // the check also asks for the problem text in the same line.
        expect = "attrcost.zel: attribute 1 has the cost ";
        break;
      }
      case ValueKind::kName:
        // Stored names are blank-padded: a trailing blank, an empty name and an overlong one
        // are not stored forms.
        if (c.text.empty() || c.text.size() > 30 || c.text.back() == ' ') continue;
        file = "disease.zel";
        plant = [&](const fs::path& p) { Overwrite(p / file, 0, Padded(c.text, 30)); };
        expect = "disease.zel: disease 1 has the name \"" + c.text + "\", which " + tail +
                 "\"disease.\")";
        break;
      case ValueKind::kClassification:
        continue;  // a class file is named from its classification: the table test covers it
    }
    SCOPED_TRACE(file + " \"" + c.text + "\" " + std::to_string(c.cost));
    fs::path p = Copy("value-" + std::to_string(n++));
    plant(p);
    auto v = CheckKnowledgeBase(p);
    bool named = false, found = false;
    for (auto& line : v) {
      // Only reports about the planted file count here. Changing a name, for instance, can also
      // upset the files that are sorted by name, which says nothing about the value itself.
      named = named || line.rfind(file + ":", 0) == 0;
      found = found || (line.find(expect) != std::string::npos &&
                        line.find(c.problem + " (FORMAT.md") != std::string::npos);
    }
    // An empty problem marks a sound value, for which the file must not be reported at all.
    if (c.problem.empty())
      EXPECT_FALSE(named) << v[0];
    else
      EXPECT_TRUE(found) << (v.empty() ? "sound" : v[0]);
  }
  // Several kinds of value are skipped above; this keeps the test from passing with hardly any
  // case run.
  EXPECT_GT(n, 30);
}

TEST_F(KbToolSample, AnEmptyNameKeyAlphabetIsAViolation) {
  fs::path p = Copy("alphabet");
  std::ifstream in(p / "string2.zel", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = 0;
  for (int line = 1; line < 7; ++line) at = text.find("\r\n", at) + 2;
  // The line end stays, so the file keeps its number of lines and the one fault is the empty
  // seventh line.
  text.erase(at, text.find("\r\n", at) - at);
  std::ofstream(p / "string2.zel", std::ios::binary) << text;
  auto v = CheckKnowledgeBase(p);
  ASSERT_EQ(v.size(), 1u) << v[0];
  EXPECT_EQ(v[0],
            "string2.zel: line 7, the alphabet of the name keys, is empty (FORMAT.md, "
            "\"string2.\")");
  EXPECT_FALSE(DumpKnowledgeBase(p).refusals.empty());
}

// dump refuses what check reports in a file it reads; a derived file it does not read is made
// anew by build, so the source is the intact one.
TEST_F(KbToolSample, DumpRefusesDamageInTheFilesItReads) {
  // The dump of the undamaged sample is the text that every derived-file case must reproduce.
  const std::string intact = DumpKnowledgeBase(*dir_).source;
  ASSERT_FALSE(intact.empty());
  struct Damage {
    std::string name;
    std::function<void(const fs::path&)> apply;
    std::string refusal;  // empty: a derived file, dumped as intact
  } damages[] = {
      {"drg-000470", [](const fs::path& p) { Overwrite(p / "drg.zel", 0, "000470   "); },
       "drg.zel: disease 1 has the DRG text \"000470\""},
      {"drg-999", [](const fs::path& p) { Overwrite(p / "drg.zel", 0, "999      "); },
       "drg.zel: disease 1 has the DRG text \"999\""},
      {"blank-wording",
       [](const fs::path& p) { Overwrite(p / "attriran.zel", 0, std::string(30, ' ')); },
       "attriran.zel: attribute 1 has no wording"},
      {"amount", [](const fs::path& p) { std::ofstream(p / "standard.zel") << "abc\r\n"; },
       "standard.zel: damaged: the amount \"abc\""},
      {"dmcodes",
       [](const fs::path& p) {
         std::ofstream(p / "dmcodes.zel", std::ios::binary | std::ios::app) << "5000\r\n";
       },
       ""},
      {"attorder", [](const fs::path& p) { Overwrite(p / "attorder.zel", 7, "\x01\x00\x01\x00"); },
       ""},
      {"ds", [](const fs::path& p) { Overwrite(p / "ds.zel", 0, std::string(40, '\0')); }, ""},
      {"disindex", [](const fs::path& p) { Overwrite(p / "disindex.zel", 7 + 2 * 5, "\x7f\x7f"); },
       ""},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    fs::path p = Copy("dump-" + d.name);
    d.apply(p);
    // Without this, a derived-file case would pass even if its damage had changed nothing.
    ASSERT_FALSE(CheckKnowledgeBase(p).empty()) << "the damage is one check reports";
    DumpResult r = DumpKnowledgeBase(p);
    if (d.refusal.empty()) {
      EXPECT_TRUE(r.refusals.empty()) << r.refusals[0];
      EXPECT_EQ(r.source, intact);
    } else {
      ASSERT_FALSE(r.refusals.empty());
      EXPECT_EQ(r.refusals[0].rfind(d.refusal, 0), 0u) << r.refusals[0];
      // A refusal leaves no partial source that could be taken for a complete one.
      EXPECT_TRUE(r.source.empty());
    }
  }
  const std::string note = DerivedFilesNote("zel");
  for (const char* derived :
       {"ds.zel", "dm.zel", "dl.zel", "dmcodes.zel", "dlcodes.zel", "disindex.zel", "disorder.zel",
        "atindex1.zel", "atindex2.zel", "attorder.zel"})
    EXPECT_NE(note.find(derived), std::string::npos) << derived;
  // The note carries no newline of its own; the command line adds it, as the command-line test
  // expects.
  EXPECT_EQ(note.find('\n'), std::string::npos);
}

// Deleting the highest disease by the editor's steps: its records marked "$", its array
// elements cleared, the count kept when it equals the fixed count.
TEST(KbToolCheckDeletion, DeletedRecordsWithinAFixedCountAreSound) {
  namespace kb = zel::knowledge_base;
  for (bool fixedCount : {true, false}) {
    SCOPED_TRACE(fixedCount ? "fixed count = count" : "no fixed count");
    // Disease 3 has no findings and no texts, so no attribute list or chain refers to it, and the
    // steps below need to touch only its own records and array elements.
    std::string text = SmallSource() + "disease 3 Lonely\n";
    if (fixedCount) text += "fixed-disease-count 3\n";
    ParseResult r = ParseSource(text, "kb.src");
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    fs::path dir = Scratch(fixedCount ? "deleted-fixed" : "deleted-free");
    BuildKnowledgeBase(r.model, dir);
    ASSERT_TRUE(CheckKnowledgeBase(dir).empty());
    zel::platform::Drives drives(dir);
    kb::KnowledgeBase k(drives, "C:", "C:", "zel");
    kb::DiseaseArrays arrays = kb::ReadDiseaseArrays(k, 3);
    kb::RemoveDiseaseFromArrays(arrays, 3, 3);
    kb::WriteDiseaseArrays(k, arrays);
    for (const char* base : {"disease.zel", "attribin.zel", "icd9cm.zel", "drg.zel"}) {
      // The record lengths are 30 for a name, 100 for 50 findings of two bytes, 6 for the ICD-9
      // code and 9 for the DRG text. Comparing with a std::string compares the characters, not the
      // pointers.
      const long length = base == std::string("disease.zel")    ? 30
                          : base == std::string("attribin.zel") ? 100
                          : base == std::string("icd9cm.zel")   ? 6
                                                                : 9;
      // Two whole records come before that of disease 3. The padding overwrites all of it, so
      // nothing of the old record stays behind the "$".
      Overwrite(dir / base, 2 * length, Padded("$", length));
    }
    kb::WriteChainStarts(k, 3, {0, 0, 0, 0});
    auto v = CheckKnowledgeBase(dir);
    // The same steps are done in both runs; only the fixed count makes a deleted record within the
    // count acceptable. Without it the "$" record is reported as a disease with no name.
    if (fixedCount) {
      EXPECT_TRUE(v.empty()) << v[0];
    } else {
      ASSERT_FALSE(v.empty());
      EXPECT_EQ(v[0], "disease.zel: disease 3 has no name (FORMAT.md, \"disease.\")");
    }
  }
}

TEST(KbToolSynth, BelowTheLimitsEveryListHasRoomForOneMore) {
  namespace kb = zel::knowledge_base;
  KbModel m = SynthesizeKnowledgeBase(SynthShape::kBelowLimits);
  ASSERT_EQ(m.diseases.size(), 1199u);
  ASSERT_EQ(m.attributes.size(), 1199u);
  ListLayout layout = LayOutLists(m);
  // One less than the 250 medium and 50 long lists that are allowed, so a test can still add one
  // of either kind.
  EXPECT_EQ(layout.mediumOwners.size(), 249u);
  EXPECT_EQ(layout.longOwners.size(), 49u);
  for (int a = 1; a <= 1199; ++a) {
    const size_t n = layout.references[a].size();
    const kb::SizeClass size = layout.place[a].size;
    // Attribute 1199 is the exception: its long list is full, so one more reference to it must go
    // over the limit.
    if (a == 1199) {
      EXPECT_EQ(n, 400u);
      EXPECT_EQ(size, kb::SizeClass::kLong);
      continue;
    }
    // One below the capacity of each size, 20, 80 and 400, so one more reference fits without
    // moving the list to a larger size.
    const size_t want = size == kb::SizeClass::kShort    ? 19
                        : size == kb::SizeClass::kMedium ? 79
                                                         : 399;
    EXPECT_EQ(n, want) << "attribute " << a;
  }
  for (auto& d : m.diseases) EXPECT_LE(d.findings.size(), 50u);
  fs::path dir = Scratch("below-limits");
  BuildKnowledgeBase(m, dir);
  auto v = CheckKnowledgeBase(dir);
  EXPECT_TRUE(v.empty()) << v[0];
}

// Every section check can cite is a section of FORMAT.md.
TEST(KbToolCheckMessages, EveryCitedSectionExists) {
  namespace kb = zel::knowledge_base;
  // If the document cannot be read, the text is empty and every lookup below fails, so the test
  // cannot pass by accident.
  const std::string format = ReadAll(fs::path(ZEL_SOURCE_DIR) / "knowledge_base" / "FORMAT.md");
  std::vector<std::string> names = {"spec",       "pfdata.sav",   "helpzeld",   "helpzelm",
                                    "helpzelt",   "Respirat.zel", "logon3.zel", "C:drives.zel",
                                    "color.zel",  "dsknam.zel",   "print.zel",  "pf.zel",
                                    "pfdata.zel", "stringd.zel"};
  for (const auto& kind : kb::files::kAll)
    names.push_back(std::string("C:") + kind.baseName + "zel");
  for (const auto& kind : kb::files::kTelecommunications)
    names.push_back(std::string(kind.baseName) + "zel");
  for (const std::string& name : names) {
    const std::string section = FormatSection(name, "zel");
    SCOPED_TRACE(name + " -> " + section);
    // A heading may stand with or without quotes. The newlines around it make the whole line
    // match, so a section name that is merely part of a longer heading does not count.
    const bool quoted = format.find("\n## \"" + section + "\"\n") != std::string::npos;
    const bool plain = format.find("\n## " + section + "\n") != std::string::npos;
    EXPECT_TRUE(quoted || plain);
  }
  EXPECT_EQ(FormatSection("C:class.zel", "zel"), "class.");
  EXPECT_EQ(FormatSection("C:Respirat.zel", "zel"), "class files");
  EXPECT_EQ(PlainFileName("B:drg.zel"), "drg.zel");
}

// The command line: check prints its lines and fails, dump names the derived files it did not
// read in one line on standard error and refuses damage with a non-zero status.
TEST_F(KbToolSample, TheCommandLineOfCheckAndDump) {
  namespace ts = zel::test_support;
  const std::string tool = ts::Quote(std::string(ZEL_BINARY_DIR) + "/tools/zelkb/zelkb");
  fs::path p = Copy("command-line");
  // The error file lies beside the data base folder, not in it, so the tool sees nothing but data
  // base files there.
  fs::path err = p.parent_path() / "command-line.err";
  auto run = [&](const std::string& arguments, std::string& errors) {
    // The shell prints the tool's exit status after its output, so one string carries both. The
    // redirection empties the error file on each run, so `errors` never holds text from an earlier
    // one.
    std::string out = ts::Shell(
        tool + " " + arguments + " 2>" + ts::Quote(err.string()) + "; echo \"#status $?\"",
        ts::StandardError::kAsIs);
    errors = ts::ReadFile(err);
    return out;
  };
  std::string errors;
  std::string out = run("dump " + ts::Quote(p.string()), errors);
  EXPECT_NE(out.find("#status 0"), std::string::npos);
  // A successful dump also writes this line, so text on standard error alone does not mean
  // failure; the status does.
  EXPECT_EQ(errors, "zelkb: " + DerivedFilesNote("zel") + "\n");

  std::ofstream(p / "standard.zel", std::ios::binary) << "abc\r\n";
  std::ofstream(p / "color.zel", std::ios::binary) << " 3 , 3 \r\n";
  const std::string amount =
      "standard.zel: damaged: the amount \"abc\" is not a plain number of at most 9 characters "
      "(FORMAT.md, \"standard.\")";
  const std::string color =
      "color.zel: damaged: its foreground and background are the same colour (FORMAT.md, "
      "\"color.\")";
  out = run("check " + ts::Quote(p.string()), errors);
  // The status line is all of standard output: the reports go to standard error, and in the dump
  // below no part of a source is printed.
  EXPECT_EQ(out, "#status 1\n");
  EXPECT_EQ(errors, amount + "\n" + color + "\n");
  out = run("dump " + ts::Quote(p.string()), errors);
  EXPECT_EQ(out, "#status 1\n");
  // The note comes first, then the same lines as from check in the same order, then the closing
  // line.
  EXPECT_EQ(errors, "zelkb: " + DerivedFilesNote("zel") + "\n" + amount + "\n" + color +
                        "\nzelkb: nothing dumped: the files above are damaged.\n");
}

// `zelkb evaluate` as a command: its output files, its errors, and the shipped synthetic cases
// on the sample data base.
#include "tools/zelkb/evaluate_command.h"

#include <map>
#include <sstream>

#include "tests/common/file_size_limit.h"
#include "tests/common/temp_dir.h"
#include "tools/zelkb/evaluate_report.h"
#include "workstation_fixture.h"

namespace zel::zelkb::evaluate {
namespace {

namespace fs = std::filesystem;

// Runs the evaluate command inside the test process through RunEvaluate, with string streams in
// place of the console, and compares its status, messages and output files with what is expected.
// Tests on the fixture call WriteBase first, which writes a data base of four diseases and its
// mapping files; they then write a case library, build the arguments with Args and run Evaluate.
// Snapshots of a folder before and after a run show that a failure changed nothing. The last tests
// leave the fixture aside: one checks the summary's arithmetic, the other runs the shipped
// synthetic cases.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file of a folder with its contents.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // The iterator does not descend, so a subfolder is present by name but changes to the files
  // inside it go unnoticed. Snapshot kbDir itself to watch the data base.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = ReadText(entry.path());
  return files;
}

class EvaluateCommandTest : public workstation::testing::WorkstationTest {
 protected:
  // The diseases are numbered from 1 in the order they are added, so Delta is 4. The expected
  // ranks in the tests rest on these profiles: attribute 1, for example, belongs to Alpha alone.
  void WriteBase() {
    SetAttributes(8);
    AddDisease("Alpha", {{1, 90}, {2, 50}, {5, 60}});
    AddDisease("Beta", {{2, 90}, {3, 50}, {6, 70}});
    AddDisease("Gamma", {{3, 90}, {4, 90}, {7, 40}});
    AddDisease("Delta", {{5, 80}, {6, 30}, {8, 90}});
    // One code for all four, so that prevalence does not set one disease apart from another and
    // the findings decide the ranks.
    for (auto& d : model.diseases) d.prevalenceCode = -32768 + 31;
    kbDir = directory / "kb";
    fs::create_directory(kbDir);
    zelkb::WriteKnowledgeBase(model, kbDir, false);
    // Attributes 4, 6 and 7 have no code here, so cases can reach them only by number, as in
    // +00004.
    Write("codes.csv", "code,attribute\nF1,1\nF2,2\nF3,3\nF5,5\nF8,8\n");
    // Delta is left out and has to be given as 4. "The gamma one" differs from the model's name on
    // purpose: the ranks file must print Gamma, the data base's own name.
    Write("conditions.csv", "condition,disease\nAlpha,1\nBeta,2\nThe gamma one,3\n");
  }
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(directory / name, std::ios::binary) << text;
    return directory / name;
  }
  // Both streams are emptied first, so a check after the call sees the text of that run alone.
  int Evaluate(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunEvaluate(args, "zelkb", out, err);
  }
  // Tests overwrite elements by position, 3 for the output prefix and 5 for the codes file, and
  // append further options at the end. Keep the order when adding an argument.
  std::vector<std::string> Args(const std::string& cases, const std::string& prefix = "out") {
    return {kbDir.string(), (directory / cases).string(),
            "--out",        (directory / prefix).string(),
            "--codes",      (directory / "codes.csv").string(),
            "--conditions", (directory / "conditions.csv").string()};
  }

  fs::path kbDir;
  std::ostringstream out, err;
};

TEST_F(EvaluateCommandTest, WritesTheRanksFileAndTheSummary) {
  WriteBase();
  Write("cases.csv",
        "id,findings,diagnosis\n"
        "p1,F1 F2,Alpha\n"
        "\"p,2\",F2 F3 -00001 X_9,Beta\n"
        "p3,F1,4\n"
        "p4,F5_@_V_3 F8 F8,4\n"
        "p5,F1,Nobody\n"
        "p6,*00003 +00004,The gamma one\n");
  // The status is 0 although p5 is refused: a bad line is reported on the error stream and the
  // other five cases are still evaluated.
  ASSERT_EQ(Evaluate(Args("cases.csv")), 0) << err.str();
  // p3: Delta lacks attribute 1 and is listed nowhere; p4: F5_@_V_3 counts as F5.
  EXPECT_EQ(ReadText(directory / "out-ranks.csv"),
            "id,diagnosis,name,general,weighted,paired,bayesian\n"
            "p1,1,Alpha,1,1,1,1\n"
            "\"p,2\",2,Beta,1,1,1,1\n"
            "p3,4,Delta,not listed,not listed,not listed,not listed\n"
            "p4,4,Delta,1,1,1,1\n"
            "p6,3,Gamma,1,1,1,1\n");
  EXPECT_EQ(err.str(), "zelkb evaluate: " + (directory / "cases.csv").string() +
                           " line 6: unknown diagnosis \"Nobody\".\n");
  const std::string summary = ReadText(directory / "out-summary.md");
  EXPECT_NE(summary.find(out.str()), std::string::npos);  // the table printed on stdout
  // Five cases, with p3 not listed and the other four at rank 1: 4 of 5 is 80.0% for top 1, 3 and
  // 5 alike. The median stays 1, as the ranks in order are 1, 1, 1, 1, not listed.
  EXPECT_NE(out.str().find("| General | 5 | 80.0% | 80.0% | 80.0% | 1 |"), std::string::npos);
  EXPECT_NE(summary.find("Findings skipped as unknown: 1 (X_9 1x)."), std::string::npos);
  // Delta is the diagnosis of p3 and p4, and only p4 finds it, hence 50.0%. In p3 the single
  // finding F1 points to Alpha, which is therefore named as the disease put first in 1 of 2 cases.
  EXPECT_NE(summary.find("| 4 Delta | 2 | 50.0% | 50.0% | 1 Alpha (1 of 2) |"), std::string::npos);
  const std::string svg = ReadText(directory / "out-topk.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<title>Bayesian Top-5: 80.0%</title>"), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST_F(EvaluateCommandTest, FailuresAreClearAndLeaveTheDataBaseAlone) {
  WriteBase();
  Write("good.csv", "id,findings,diagnosis\np1,F1,1\n");
  // Both lines are bad, as there is no disease 9 and no attribute 99 in this base. With no case
  // left the run fails, unlike a library where only some lines are refused.
  Write("bad.csv", "id,findings,diagnosis\np1,F1,9\np2,+00099,1\n");
  const auto before = Snapshot(kbDir);
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  std::vector<std::string> missingCodes = Args("good.csv");
  missingCodes[5] = (directory / "nothing.csv").string();
  // An output prefix inside the data base folder is refused, so results cannot land among the
  // base's own files.
  std::vector<std::string> intoBase = Args("good.csv");
  intoBase[3] = (kbDir / "x").string();
  // Status 1 is for input or output that cannot be used, status 2 for a command line that is wrong
  // in itself, such as a missing argument or zero jobs.
  const Row rows[] = {
      {Args("bad.csv"), 1, "holds no valid case"},
      {Args("none.csv"), 1, "none.csv"},
      {missingCodes, 1, "nothing.csv"},
      {intoBase, 1, "data base folder"},
      {{kbDir.string()}, 2, "usage: zelkb evaluate"},
      {{kbDir.string(), "a.csv", "--jobs", "0"}, 2, "usage: zelkb evaluate"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(Evaluate(row.args), row.status);
    EXPECT_NE(err.str().find(row.message), std::string::npos) << err.str();
  }
  EXPECT_FALSE(fs::exists(directory / "out-ranks.csv"));
  EXPECT_EQ(Snapshot(kbDir), before);

  // A damaged or incomplete data base: a clear error, and no missing file created.
  fs::remove(kbDir / "dm.zel");
  EXPECT_EQ(Evaluate(Args("good.csv")), 1);
  EXPECT_NE(err.str().find("dm.zel"), std::string::npos) << err.str();
  // Opening a file for writing would create it empty, and the next run would then meet a damaged
  // file instead of a missing one.
  EXPECT_FALSE(fs::exists(kbDir / "dm.zel"));
  // The same model is written again to get an intact dm.zel. The good run that follows proves the
  // base is whole, so that the next failure can come only from the damage done after it.
  fs::create_directory(directory / "fresh");
  zelkb::WriteKnowledgeBase(model, directory / "fresh", false);
  fs::copy_file(directory / "fresh" / "dm.zel", kbDir / "dm.zel");
  ASSERT_EQ(Evaluate(Args("good.csv")), 0) << err.str();

  // A damaged record met while the workers run stops the run.
  {
    // Opening for both reading and writing keeps the existing content, and the write starts at
    // byte 0, so just the first two bytes change. The block closes the file, which puts the bytes
    // on disk before the command reads them.
    std::fstream attributeLists(kbDir / "attribin.zel",
                                std::ios::in | std::ios::out | std::ios::binary);
    // The low byte comes first: 3603 is 14 * 256 + 19, stored as 19, 14.
    const char noAttribute[2] = {static_cast<char>(3603 & 0xFF), static_cast<char>(3603 >> 8)};
    attributeLists.write(noAttribute, 2);  // disease 1's first code names attribute 0
  }
  // With two jobs the error arises in a worker, and it must still reach the caller as status 1 and
  // a message that names the file.
  std::vector<std::string> twoWorkers = Args("good.csv");
  twoWorkers.insert(twoWorkers.end(), {"--jobs", "2"});
  EXPECT_EQ(Evaluate(twoWorkers), 1);
  EXPECT_NE(err.str().find("attribin.zel"), std::string::npos) << err.str();

  // This replaces the whole file. The list file damaged above is not repaired, yet the message has
  // to name key.zel.
  std::ofstream(kbDir / "key.zel", std::ios::binary) << " 5000 , 8 ,1,1,1,1,0,0\r\n";
  EXPECT_EQ(Evaluate(Args("good.csv")), 1);
  EXPECT_NE(err.str().find("key.zel"), std::string::npos) << err.str();
}

TEST_F(EvaluateCommandTest, AFullDiskLeavesTheEarlierResultsWhole) {
  WriteBase();
  Write("first.csv", "id,findings,diagnosis\np1,F1 F2,Alpha\n");
  ASSERT_EQ(Evaluate(Args("first.csv")), 0) << err.str();
  const auto earlier = Snapshot(directory);
  // The second library's outputs, sized in another folder.
  std::string cases = "id,findings,diagnosis\n";
  for (int i = 0; i < 200; ++i) cases += "case" + std::to_string(i) + ",F2 F3,Beta\n";
  Write("second.csv", cases);
  fs::create_directory(directory / "sized");
  // A run without a limit into a separate folder gives the size of each output while the results
  // of first.csv stay in place. The sizes hold for the limited runs because the cases are the
  // same.
  ASSERT_EQ(Evaluate(Args("second.csv", "sized/out")), 0) << err.str();
  std::vector<uintmax_t> sizes;
  for (const char* suffix : {"-ranks.csv", "-summary.md", "-topk.svg"})
    sizes.push_back(fs::file_size(directory / "sized" / ("out" + std::string(suffix))));
  fs::remove_all(directory / "sized");
  fs::remove(directory / "second.csv");
  Write("second.csv", cases);
  const auto before = Snapshot(directory);
  // A disk that fills in the first, the second or the third output, whichever is larger.
  for (const uintmax_t size : sizes) {
    SCOPED_TRACE(size);
    int status = 0;
    {
      // One byte less than an output needs, so that this output cannot be completed. The limit
      // covers the run alone and ends with the block, before the checks.
      const test_support::FileSizeLimit full(size - 1);
      status = Evaluate(Args("second.csv"));
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("error 61"), std::string::npos) << err.str();
    // With sizes of, say, 3000, 2000 and 9000 bytes, a limit of 8999 lets two outputs through and
    // stops the third. The old files must survive even then, so no output may replace its
    // predecessor until all three are written.
    EXPECT_EQ(Snapshot(directory), before);  // the old results, and no temporary file
  }
  // Compares with the state after the first run, which shows that the sizing run did not touch
  // those results either. The lookup with at() throws if one of the files has gone.
  for (const auto& [name, text] : earlier) EXPECT_EQ(before.at(name), text) << name;
  // Once the limit is gone the same command succeeds and replaces the old results; case199 is the
  // last id of the second library.
  ASSERT_EQ(Evaluate(Args("second.csv")), 0) << err.str();
  EXPECT_NE(ReadText(directory / "out-ranks.csv").find("case199"), std::string::npos);
}

TEST_F(EvaluateCommandTest, FindsTheMappingsBesideTheDataBase) {
  WriteBase();
  // Codes and names that only the files beside the data base know.
  Write("cases.csv", "id,findings,diagnosis\np1,Q1 Q2,First one\np2,Q5 Q8,Fourth\n");
  const fs::path source = directory / "source";
  fs::create_directory(source);
  std::ofstream(source / kFindingCodesFile) << "code,attribute\nQ1,1\nQ2,2\nQ5,5\nQ8,8\n";
  std::ofstream(source / kConditionCodesFile) << "condition,disease\nFirst one,1\nFourth,4\n";
  // What a build from that source copies into the data base folder.
  const std::vector<fs::path> beside = MappingsBeside(source / "base.kbsrc");
  ASSERT_EQ(beside.size(), 2u);
  for (const fs::path& file : beside)
    fs::copy_file(file, kbDir / file.filename(), fs::copy_options::overwrite_existing);
  EXPECT_EQ(ReadText(kbDir / kConditionCodesFile), ReadText(source / kConditionCodesFile));
  // Neither --codes nor --conditions is given, so the names can be resolved only through the
  // copies in the data base folder. The codes.csv from WriteBase knows no Q codes and could not
  // stand in for them.
  ASSERT_EQ(Evaluate({kbDir.string(), (directory / "cases.csv").string(), "--out",
                      (directory / "beside").string()}),
            0)
      << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(ReadText(directory / "beside-ranks.csv"),
            "id,diagnosis,name,general,weighted,paired,bayesian\np1,1,Alpha,1,1,1,1\n"
            "p2,4,Delta,1,1,1,1\n");

  // A source with no mapping files beside it has nothing to copy.
  fs::create_directory(directory / "bare");
  EXPECT_TRUE(MappingsBeside(directory / "bare" / "base.kbsrc").empty());
}

// The summary explains the ranks file's columns and the chart's axis, which --full-axis
// draws from 0%.
TEST_F(EvaluateCommandTest, TheSummaryExplainsTheColumnsAndTheAxis) {
  WriteBase();
  Write("cases.csv", "id,findings,diagnosis\np1,F1 F2,Alpha\np2,F1,4\np3,F2 F3,Beta\n");
  struct Row {
    std::vector<std::string> extra;
    std::string axisText, lowestLabel;
    bool breakMark;
  };
  // The diagnoses of p1 and p3 are found and that of p2 is not, so the lowest bar is 2 of 3, or
  // 66.7%, and the cut axis starts at 60%. With --full-axis nothing is cut off and the break mark
  // has to be absent.
  const Row rows[] = {
      {{},
       "The chart's value axis starts at 60% (the lowest bar rounded down to 10%)",
       ">60%<",
       true},
      {{"--full-axis"}, "The chart's value axis runs from 0% to 100%.", ">0%<", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.axisText);
    std::vector<std::string> args = Args("cases.csv");
    args.insert(args.end(), row.extra.begin(), row.extra.end());
    ASSERT_EQ(Evaluate(args), 0) << err.str();
    const std::string summary = ReadText(directory / "out-summary.md");
    EXPECT_NE(summary.find(row.axisText), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"not listed\" means"), std::string::npos) << summary;
    EXPECT_NE(summary.find("`name` its name"), std::string::npos) << summary;
    const std::string svg = ReadText(directory / "out-topk.svg");
    // The label is matched with the angle brackets around it, so ">0%<" cannot be satisfied by the
    // end of "60%".
    EXPECT_NE(svg.find("y=\"334\" text-anchor=\"end\"" + row.lowestLabel), std::string::npos);
    EXPECT_EQ(svg.find("axis-break") != std::string::npos, row.breakMark);
  }
  EXPECT_NE(ReadText(directory / "out-ranks.csv").find("p2,4,Delta,not listed,"),
            std::string::npos);
}

TEST(EvaluateSummaryTest, PercentagesAndMedians) {
  EXPECT_EQ(Percent(1, 8), "12.5%");
  EXPECT_EQ(Percent(2, 3), "66.7%");
  // No cases at all gives zero instead of a division by zero.
  EXPECT_EQ(Percent(0, 0), "0.0%");
  struct Row {
    std::vector<int> general;  // 0 = not listed
    std::string median;
  };
  // An unlisted case sorts behind every rank. So 1, 0, 0 has an unlisted case in the middle, while
  // 1, 2, 0 still gives 2. With an even count the two middle values are averaged, (2 + 3) / 2 =
  // 2.5, unless one of them is unlisted, as in 1, 0: then the median is too.
  const Row rows[] = {{{3, 1, 2}, "2"},
                      {{4, 1, 2, 3}, "2.5"},
                      {{1, 0, 0}, "not listed"},
                      {{1, 2, 0}, "2"},
                      {{1, 0}, "not listed"}};
  for (const Row& row : rows) {
    std::vector<Case> cases(row.general.size());
    std::vector<CaseRanks> ranks(row.general.size());
    for (size_t i = 0; i < ranks.size(); ++i) ranks[i].general = row.general[i];
    EXPECT_EQ(Summarize(cases, ranks).analyses[0].medianRank, row.median);
  }
}

// The shipped synthetic cases on the sample data base: every line is a valid case, each
// condition has at least 20, the ranks do not depend on the number of threads, and the table
// in data/README-evaluation.md is the one the command prints.
TEST(SyntheticCasesTest, EvaluateOnTheSampleDataBase) {
  const zel::testing::TempDir temp("zel-synthetic");
  const fs::path dir = temp.path();
  fs::create_directory(dir / "kb");
  zelkb::WriteKnowledgeBase(workstation::testing::SampleModel(), dir / "kb", false);
  const fs::path source = ZEL_SOURCE_DIR;
  std::map<int, std::string> ranksByJobs;
  std::string table;
  for (int jobs : {1, 4}) {
    std::ostringstream out, err;
    // The prefix carries the number of jobs, so the second run does not overwrite the ranks it is
    // compared with.
    const std::string prefix = (dir / ("j" + std::to_string(jobs))).string();
    ASSERT_EQ(RunEvaluate({(dir / "kb").string(), (source / "data/cases-synthetic.csv").string(),
                           "--out", prefix, "--jobs", std::to_string(jobs), "--codes",
                           (source / "data/finding-codes.csv").string(), "--conditions",
                           (source / "data/condition-codes.csv").string()},
                          "evaluate_tests", out, err),
              0);
    EXPECT_EQ(err.str(), "");
    ranksByJobs[jobs] = ReadText(prefix + "-ranks.csv");
    table = out.str();
  }
  EXPECT_EQ(ranksByJobs[1], ranksByJobs[4]);

  CodeMaps maps;
  maps.findings = ReadMappingFile(source / "data/finding-codes.csv", "code,attribute");
  maps.conditions = ReadMappingFile(source / "data/condition-codes.csv", "condition,disease");
  DataBaseShape shape;
  shape.attributeCount = 1200;
  // Entry 0 is a placeholder, so 50 entries stand for diseases 1 to 49, the count expected below.
  shape.diseaseExists.assign(50, true);
  const CaseLibrary library = ReadCaseFile(source / "data/cases-synthetic.csv", maps, shape);
  EXPECT_TRUE(library.problems.empty());
  std::map<int, int> perDisease;
  for (const Case& c : library.cases) ++perDisease[c.diagnosis];
  // A disease without a case has no entry in the map, and the loop below would pass over it; the
  // size check is what catches it.
  EXPECT_EQ(perDisease.size(), 49u);
  for (const auto& [d, n] : perDisease) EXPECT_GE(n, 20) << d;

  // The printed table must appear in the README word for word, so a change that moves a figure or
  // the table's layout also needs the README updated.
  EXPECT_NE(ReadText(source / "data/README-evaluation.md").find(table), std::string::npos) << table;
}

}  // namespace
}  // namespace zel::zelkb::evaluate

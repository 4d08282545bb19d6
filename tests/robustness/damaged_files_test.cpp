// Every file the workstation reads, damaged in each way a disk or a foreign program can damage
// it, under one key script that walks the workstation's screens: the program must neither
// crash nor hang nor show garbage on a screen, a failure it reports shows the error handler's
// message, and each case ends as it declares: refused with a message, or accepted with every
// screen as on the intact data base (or, still open, taken in with other screens).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/errors.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/source_parser.h"
#include "platform/headless.h"
#include "platform/system_error.h"
#include "tests/common/temp_dir.h"
#include "workstation/startup/start_workstation.h"

namespace zel::workstation {
namespace {

namespace stdfs = std::filesystem;

// The characters a screen may show: printable ASCII, the code page's letters, symbols and
// box-drawing characters, and the four arrows of the prompts. Control codes, DEL and 255
// (the comments' paragraph mark) on a screen are a damaged value shown raw.
bool IsScreenCharacter(uint8_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE) || (c >= 0x18 && c <= 0x1B);
}

// A number too wide for its places: the layout's "%" in front of its digits.
bool IsOverflowAt(const std::string& row, size_t at) {
  if (row[at] != '%' || at + 1 >= row.size()) return false;
  const char next = row[at + 1];
  return std::isdigit(static_cast<unsigned char>(next)) || next == '-' || next == '+' ||
         next == '.';
}

// What is wrong with one row of a screen; empty when nothing is.
std::string GarbageIn(const std::string& row) {
  for (size_t i = 0; i < row.size(); ++i) {
    const auto c = static_cast<uint8_t>(row[i]);
    if (!IsScreenCharacter(c))
      return "character " + std::to_string(c) + " at column " + std::to_string(i + 1);
    if (IsOverflowAt(row, i)) return "an overflowing number at column " + std::to_string(i + 1);
  }
  return "";
}

// Keeps every screen the program showed, each text once in a row, and the first garbage one
// was found in: a cell outside the screen's characters or a number that overflowed its
// places, as a damaged value shown without being refused leaves them.
class ScreenLog : public platform::Display {
 public:
  void Present(const platform::VideoMemory& video) override {
    if (video.bytes == last_) return;
    last_ = video.bytes;
    for (int row = 1; row <= 25; ++row) {
      const std::string text = video.RowText(row);
      log_ += text + "\n";
      if (garbage_.empty()) {
        const std::string wrong = GarbageIn(text);
        if (!wrong.empty()) garbage_ = wrong + " of row " + std::to_string(row) + ": " + text;
      }
    }
  }
  const std::string& Log() const { return log_; }
  // Empty when every screen was clean.
  const std::string& Garbage() const { return garbage_; }

 private:
  std::array<uint8_t, platform::kVideoBytes> last_{};
  std::string log_;
  std::string garbage_;
};

// Scripted keys typed only when the program asks for one: nothing is pressed while a print
// runs (its Esc test would otherwise take the rest of the script).
class AnswerOnlyKeyboard : public platform::ScriptedKeyboard {
 public:
  bool KeyAvailable() override { return false; }
};

struct Session {
  explicit Session(const stdfs::path& directory)
      : machine(display, keyboard, clock, sound, platform::Drives(directory), starter, printer,
                serial) {}
  ScreenLog display;
  AnswerOnlyKeyboard keyboard;
  platform::VirtualClock clock;
  platform::RecordingSound sound{clock};
  platform::RecordingStarter starter;
  platform::RecordingPrinter printer;
  platform::NoSerialPorts serial;
  platform::Machine machine;
};

enum class Damage {
  kMissing,
  kEmpty,
  kTruncated,
  kGarbageByte,
  kHugeNumbers,
  kNegativeNumbers,
  kJustPastLimit,
  kForeign
};

const char* NameOf(Damage damage) {
  switch (damage) {
    case Damage::kMissing:
      return "missing";
    case Damage::kEmpty:
      return "empty";
    case Damage::kTruncated:
      return "truncated";
    case Damage::kGarbageByte:
      return "garbage byte";
    case Damage::kHugeNumbers:
      return "huge numbers";
    case Damage::kNegativeNumbers:
      return "negative numbers";
    case Damage::kJustPastLimit:
      return "1201";
    case Damage::kForeign:
      return "foreign";
  }
  return "";
}

// How the workstation takes one damaged file, as each case declares it.
enum class Taken {
  kMessage,  // refused: the handler's message, a fatal start's line or the configuration menu
  kSame,     // accepted: every screen and the print as on the intact data base
  // Taken in without a message, with other screens than the intact data base's: a damage no
  // reader refuses yet, or a change no reader can tell from a real value (a shorter number).
  kChanged,
  // As kChanged, and a damaged text (a control code, the paragraph mark, an overflowing
  // number) reaches a screen raw. Each goes once its reader refuses such a text.
  kRawText,
  kMessageAfterRawText,  // refused, after a damaged text was shown raw
};

const char* NameOf(Taken taken) {
  switch (taken) {
    case Taken::kMessage:
      return "refused with a message";
    case Taken::kSame:
      return "accepted with the intact screens";
    case Taken::kChanged:
      return "taken in with other screens";
    case Taken::kRawText:
      return "taken in, a damaged text shown raw";
    case Taken::kMessageAfterRawText:
      return "refused after a damaged text was shown raw";
  }
  return "";
}

constexpr std::array<Damage, 8> kDamages = {
    Damage::kMissing,     Damage::kEmpty,           Damage::kTruncated,     Damage::kGarbageByte,
    Damage::kHugeNumbers, Damage::kNegativeNumbers, Damage::kJustPastLimit, Damage::kForeign};

std::string ReadBytes(const stdfs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const stdfs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A text file with every number replaced by `text`; a binary file, past an array image's
// 7-byte header, filled with `pattern`.
std::string WithNumbers(const std::string& bytes, const std::string& text,
                        std::array<uint8_t, 4> pattern) {
  bool isText = true;
  for (unsigned char c : bytes)
    if (c != '\r' && c != '\n' && (c < 0x20 || c > 0x7E)) isText = false;
  std::string out;
  if (isText) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      const auto numeric = [&](size_t at) {
        return at < bytes.size() &&
               (std::isdigit(static_cast<unsigned char>(bytes[at])) || bytes[at] == '.');
      };
      if (!std::isdigit(static_cast<unsigned char>(bytes[i]))) {
        out += bytes[i];
        continue;
      }
      while (numeric(i + 1)) ++i;
      out += text;
    }
    return out;
  }
  out = bytes;
  const size_t from = !out.empty() && static_cast<unsigned char>(out[0]) == 0xFD ? 7 : 0;
  for (size_t i = from; i < out.size(); ++i) out[i] = static_cast<char>(pattern[(i - from) % 4]);
  return out;
}

// Applies `damage` to a file's bytes; false when the file is to be removed instead.
bool Damaged(Damage damage, std::string& bytes) {
  switch (damage) {
    case Damage::kMissing:
      return false;
    case Damage::kEmpty:
      bytes.clear();
      break;
    case Damage::kTruncated:
      // Cut inside a record or a line, away from any record boundary of the common lengths.
      bytes.resize(bytes.size() / 2 > 7 ? bytes.size() / 2 - 3 : bytes.size() / 2);
      break;
    case Damage::kGarbageByte:
      // Bytes near the start and in the middle: the header or the first record, and a body.
      for (size_t at : {size_t{0}, size_t{1}, size_t{3}, bytes.size() / 2})
        if (at < bytes.size()) bytes[at] = static_cast<char>(0xFF);
      break;
    case Damage::kHugeNumbers:
      // Far beyond any count or record number: 16-bit words of 32639 and -26497, 4-byte
      // reals of about 16.7 million.
      bytes = WithNumbers(bytes, "99999999999", {0x7F, 0x7F, 0x7F, 0x98});
      break;
    case Damage::kNegativeNumbers:
      // Words of -32768 and negative reals.
      bytes = WithNumbers(bytes, "-32768", {0x00, 0x80, 0x80, 0x90});
      break;
    case Damage::kJustPastLimit:
      // One past the 1200 diseases and attributes: 1201 in every word.
      bytes = WithNumbers(bytes, "1201", {0xB1, 0x04, 0xB1, 0x04});
      break;
    case Damage::kForeign: {
      // The signature and header chunk of a 16 x 16 picture, then zeros.
      static constexpr unsigned char kPicture[] = {
          0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,  0, 0, 13, 'I', 'H', 'D',
          'R',  0,   0,   0,   16,   0,    0,    0,    16, 8, 6, 0,  0,   0};
      bytes.assign(std::begin(kPicture), std::end(kPicture));
      bytes += std::string(200, '\0');
      break;
    }
  }
  return true;
}

const zelkb::KbModel& SmallModel() {
  static const zelkb::KbModel model = [] {
    auto parsed = zelkb::ParseSourceFile(stdfs::path(ZEL_SOURCE_DIR) / "data/sample.kbsrc");
    if (!parsed.errors.empty()) throw std::runtime_error(parsed.errors.front());
    zelkb::KbModel m = parsed.model;
    m.classifications = {"Signs", "Symptoms"};
    m.attributes.clear();
    for (int a = 1; a <= 30; ++a)
      m.attributes.push_back(
          {"Attribute " + std::to_string(a), 1.5f, a % 2 ? "Signs" : "Symptoms"});
    // Attribute 1 lies in a long list ("dl."), 2 in a medium one ("dm."), 3 in a short one.
    m.diseases.clear();
    for (int d = 1; d <= 90; ++d) {
      zelkb::DiseaseDef def;
      def.name = "Disease " + std::to_string(d);
      def.prevalenceCode = d;
      def.icd = "123.45";
      def.drg = "127";
      def.findings.push_back({1, 5, false});
      if (d <= 30) def.findings.push_back({2, 7, false});
      if (d <= 3) def.findings.push_back({3, 9, d == 1});
      def.chains = {std::vector<std::string>{"Predisposing " + std::to_string(d)},
                    {"Similar " + std::to_string(d)},
                    {"Complication " + std::to_string(d)},
                    {"Comment line one", "Comment line two"}};
      m.diseases.push_back(def);
    }
    m.drg[127] = {"1.2345", "5.6"};
    m.standardAmount = "3000";
    return m;
  }();
  return model;
}

class DamagedFilesTest : public ::testing::Test {
 protected:
  DamagedFilesTest() {
    stdfs::create_directory(directory_ / "intact");
    zelkb::WriteKnowledgeBase(SmallModel(), directory_ / "intact", true);
  }

  // The working copy of the intact data base with `file` damaged; returns its folder. The
  // copy is made once; before each case the files an earlier case damaged or the workstation
  // wrote are put back and any new ones removed.
  stdfs::path DamagedCopy(const std::string& file, Damage damage) {
    const stdfs::path intact = directory_ / "intact", copy = directory_ / "run";
    if (!stdfs::exists(copy)) stdfs::copy(intact, copy);
    for (const auto& entry : stdfs::directory_iterator(copy))
      if (!stdfs::exists(intact / entry.path().filename())) stdfs::remove_all(entry.path());
    for (const std::string& name :
         {file, restore_, std::string("pf.zel"), std::string("pfdata.zel"),
          std::string("print.zel"), std::string("color.zel"), std::string("drives.zel")})
      if (!name.empty())
        stdfs::copy_file(intact / name, copy / name, stdfs::copy_options::overwrite_existing);
    restore_ = file;
    std::string bytes = ReadBytes(copy / file);
    if (!stdfs::exists(copy / file)) ADD_FAILURE() << file << " was not written";
    if (Damaged(damage, bytes))
      WriteBytes(copy / file, bytes);
    else
      stdfs::remove(copy / file);
    return copy;
  }

  // The fixed script: answers to messages at start, attribute entry by class list and by
  // number, the General analysis and grid cells, the other analyses, the document print, the
  // disease chooser by list and by letters, research keys from the main menu, quit.
  static void Script(AnswerOnlyKeyboard& keys) {
    auto names = [&](std::initializer_list<std::string> list) { keys.Keys(list); };
    names({"Enter", "Esc", "Enter", "Esc"});
    // A: a classification's list, then number entry.
    keys.Text("A1");
    names({"Enter"});
    keys.Text("1");
    names({"Enter", "Esc", "Esc"});
    keys.Text("AN");
    names({"Enter"});
    keys.Text("1");
    names({"Enter"});
    keys.Text("2");
    names({"Enter"});
    keys.Text("*3");
    names({"Enter", "Esc", "Esc", "Enter", "Esc"});
    // C: the General analysis at its default threshold, then grid cells about diagnosis 1:
    // Reference (5), Comments (6), Supporting (9), DRG (17), ICD-9-CM (18).
    keys.Text("C");
    names({"Enter"});
    // The highlight stays where the last cell left it; Down moves to the second row. DRG asks
    // for the age group (B) before the diagnosis.
    const struct {
      std::vector<std::string> moves;
      std::vector<std::string> answer;
    } cells[] = {{std::vector<std::string>(5, "Right"), {"1", "Enter"}},
                 {{"Right"}, {"1", "Enter"}},
                 {{"Right", "Right", "Right"}, {"1", "Enter"}},
                 {{"Down", "Left", "Left"}, {"B"}},
                 {{"Right"}, {}}};
    for (const auto& cell : cells) {
      for (const std::string& move : cell.moves) keys.Key(move);
      names({"Enter"});
      for (const std::string& key : cell.answer) keys.Key(key);
      names({"Esc"});
    }
    names({"Esc", "Esc", "Esc", "Enter", "Esc"});
    // The other analyses over the same attributes: Paired, Weighted, Bayesian.
    keys.Text("D");
    names({"Esc", "Esc"});
    keys.Text("E");
    names({"Esc", "Esc"});
    keys.Text("F1");
    names({"Enter"});
    keys.Text("1");
    names({"Enter", "Enter", "Esc", "Esc", "Esc"});
    // Printing the diseases in the middle of the data base, where a damaged byte lands.
    keys.Text("X40");
    names({"Enter"});
    keys.Text("50");
    names({"Enter", "Enter", "Esc", "Esc"});
    // The disease chooser's alphabetical list (Enter) and its search by letters.
    keys.Text("M");
    names({"Enter"});
    keys.Text("2");
    names({"Enter", "Esc", "Esc"});
    keys.Text("MDis");
    names({"Enter"});
    keys.Text("1");
    names({"Enter", "Esc", "Esc"});
    // Research keys from the main menu about disease 2.
    for (const char* key : {"M", "N", "Q", "S", "T", "U", "VB", "W"}) {
      keys.Text(key);
      keys.Text("2");
      names({"Enter", "Enter", "Esc", "Esc", "Enter", "Esc"});
    }
    keys.Text("L");
  }

  // The outcome of the script over one data base.
  struct Outcome {
    bool ended = false;   // L, another program, or a fatal start; else the keys ran out
    bool fatal = false;   // the start could not go on: its message ends the program
    int errorNumber = 0;  // the last failure the handler took
    std::string screens;  // the fatal message, then every screen shown while waiting for a key
    std::string garbage;  // the first garbage on a screen, with that screen
    std::string printed;
  };
  static Outcome RunScript(const stdfs::path& folder) {
    Session run(folder);
    Script(run.keyboard);
    Workstation ws(run.machine);
    Outcome outcome;
    try {
      RunWorkstation(ws);
      outcome.ended = true;
    } catch (const platform::ScriptExhausted&) {
    } catch (const platform::ProgramStarted&) {
      outcome.ended = true;
    } catch (const foundation::FatalStartup& fatal) {
      outcome.ended = outcome.fatal = true;
      outcome.screens = fatal.message;
    }
    outcome.errorNumber = ws.console.failure.ErrorNumber;
    outcome.printed = run.printer.printed;
    outcome.screens += run.display.Log();
    outcome.garbage = run.display.Garbage();
    return outcome;
  }

  // How the workstation treats a file: how it takes each damage (in the order of kDamages),
  // whether it reads it at all under the script, and whether it tells the user when the file
  // is missing (the patient filer's hand-over files may be absent).
  struct FileCase {
    const char* name;
    std::array<Taken, kDamages.size()> taken;
    bool reportedWhenMissing = true;
    bool read = true;
  };

  // How a run took its damage, against the run on the intact data base.
  static Taken TakenBy(const Outcome& outcome, const Outcome& intact) {
    const bool raw = !outcome.garbage.empty();
    if (ShowsFailure(outcome.screens)) return raw ? Taken::kMessageAfterRawText : Taken::kMessage;
    if (outcome.screens == intact.screens && outcome.printed == intact.printed) return Taken::kSame;
    return raw ? Taken::kRawText : Taken::kChanged;
  }

  // Every damage of every file: the script runs out or the program ends, the damage is taken
  // as the case declares, no screen shows garbage unless it declares so, a missing file the
  // workstation needs is reported (and not created), and every failure the handler took shows
  // its message.
  void DamageEach(std::initializer_list<FileCase> files, bool random = false) {
    // The intact run, on a copy of its own: the workstation may write into its folder.
    stdfs::copy(directory_ / "intact", directory_ / "reference");
    const Outcome intact = RunScript(directory_ / "reference");
    ASSERT_EQ(intact.garbage, "");
    ASSERT_FALSE(ShowsFailure(intact.screens));
    for (const FileCase& file : files) {
      for (size_t d = 0; d < kDamages.size(); ++d) {
        const Damage damage = kDamages[d];
        const Taken declared = file.taken[d];
        SCOPED_TRACE(std::string(file.name) + ", " + NameOf(damage) + ", declared " +
                     NameOf(declared));
        const stdfs::path folder = DamagedCopy(file.name, damage);
        const Outcome outcome = RunScript(folder);
        EXPECT_STREQ(NameOf(TakenBy(outcome, intact)), NameOf(declared));
        if (declared != Taken::kRawText && declared != Taken::kMessageAfterRawText) {
          EXPECT_EQ(outcome.garbage, "");
        }
        if (damage == Damage::kMissing && file.read && file.reportedWhenMissing) {
          EXPECT_FALSE(stdfs::exists(folder / file.name)) << "a reader created it";
        }
        if (!file.read) {
          EXPECT_TRUE(outcome.ended);
          EXPECT_EQ(outcome.errorNumber, 0);
          continue;
        }
        if (damage == Damage::kMissing && file.reportedWhenMissing) {
          EXPECT_TRUE(outcome.fatal || outcome.errorNumber != 0);
          if (random) {
            // Opened only for reading: a missing random file is "file not found".
            EXPECT_TRUE(outcome.fatal || outcome.errorNumber == platform::kFileNotFound)
                << outcome.errorNumber;
          }
          EXPECT_TRUE(ShowsFailure(outcome.screens)) << outcome.screens;
        }
        if (outcome.errorNumber != 0 || outcome.fatal) {
          EXPECT_TRUE(ShowsFailure(outcome.screens)) << outcome.screens;
        }
      }
    }
  }
  // The handler's messages (a file not found, a damaged file or another error with its
  // statement), a fatal start's line, or the configuration menu of a data base whose drives
  // file is missing.
  static bool ShowsFailure(const std::string& screens) {
    for (const char* text : {" not found", " in line ", ": System Configuration Menu"})
      if (screens.find(text) != std::string::npos) return true;
    return false;
  }

  zel::testing::TempDir temp_{"zel-robust"};
  const stdfs::path directory_ = temp_.path();
  std::string restore_;  // the file the last case damaged
};

TEST_F(DamagedFilesTest, IntactDataBaseRunsTheWholeScript) {
  const Outcome outcome = RunScript(directory_ / "intact");
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.garbage, "");
  EXPECT_EQ(outcome.errorNumber, 0);
  for (const char* title :
       {"ZEL/D: Signs", "ZEL/D: Reference", "ZEL/D: Comments", "ZEL/D: Supporting attributes",
        "ZEL/D: DRG Code", "ZEL/D: ICD-9-CM Code", "ZEL/D: Complications", "Comment line one",
        "Predisposing 2", "Similar 2"})
    EXPECT_NE(outcome.screens.find(title), std::string::npos) << title;
  EXPECT_NE(outcome.printed.find("Disease 45"), std::string::npos);
}

TEST_F(DamagedFilesTest, TextFiles) {
  using enum Taken;
  DamageEach(
      {{"key.zel",
        {kMessage, kMessage, kMessage, kMessage, kMessage, kMessage, kMessage, kMessage}},
       {"stringd.zel",
        {kMessage, kChanged, kChanged, kRawText, kChanged, kChanged, kChanged, kChanged}},
       {"class.zel",
        {kMessage, kChanged, kChanged, kMessageAfterRawText, kSame, kSame, kSame, kMessage}},
       {"Signs.zel",
        {kMessage, kChanged, kChanged, kMessage, kMessage, kMessage, kMessage, kMessage}},
       {"dmcodes.zel",
        {kMessage, kChanged, kSame, kMessage, kMessage, kMessage, kMessage, kMessage}},
       {"dlcodes.zel",
        {kMessage, kChanged, kSame, kMessage, kMessage, kMessage, kMessage, kMessage}},
       {"standard.zel",
        {kMessage, kMessage, kChanged, kMessage, kMessage, kMessage, kChanged, kMessage}},
       {"print.zel",
        {kMessage, kChanged, kChanged, kChanged, kMessage, kMessage, kMessage, kChanged}},
       {"color.zel",
        {kMessage, kMessage, kMessage, kMessage, kMessage, kMessage, kMessage, kMessage}},
       {"drives.zel", {kMessage, kMessage, kMessage, kMessage, kSame, kSame, kSame, kMessage}},
       {"spec", {kMessage, kMessage, kMessage, kMessage, kSame, kSame, kSame, kMessage}},
       {"pf.zel", {kSame, kSame, kSame, kSame, kSame, kSame, kSame, kSame}, false},
       {"pfdata.zel", {kSame, kSame, kSame, kSame, kSame, kSame, kSame, kSame}, false},
       // The editors' message texts: the workstation has its own.
       {"string1.zel", {kSame, kSame, kSame, kSame, kSame, kSame, kSame, kSame}, false, false},
       {"string2.zel", {kSame, kSame, kSame, kSame, kSame, kSame, kSame, kSame}, false, false}});
}

TEST_F(DamagedFilesTest, RandomFiles) {
  using enum Taken;
  DamageEach(
      {{"disease.zel",
        {kMessage, kChanged, kChanged, kRawText, kChanged, kChanged, kChanged, kRawText}},
       {"attribin.zel",
        {kMessage, kChanged, kChanged, kMessage, kMessage, kMessage, kMessage, kMessage}},
       {"dispoint.zel",
        {kMessage, kChanged, kChanged, kMessage, kChanged, kMessage, kChanged, kChanged}},
       {"icd9cm.zel",
        {kMessage, kChanged, kChanged, kRawText, kChanged, kChanged, kChanged, kRawText}},
       {"drg.zel",
        {kMessage, kChanged, kChanged, kRawText, kChanged, kChanged, kChanged, kRawText}},
       {"predis.zel",
        {kMessage, kChanged, kChanged, kSame, kRawText, kRawText, kRawText, kRawText}},
       {"simpre.zel",
        {kMessage, kChanged, kChanged, kSame, kRawText, kRawText, kRawText, kRawText}},
       {"compli.zel",
        {kMessage, kChanged, kChanged, kSame, kRawText, kRawText, kRawText, kRawText}},
       {"cmts.zel",
        {kMessage, kChanged, kChanged, kChanged, kRawText, kRawText, kRawText, kRawText}},
       {"attriran.zel",
        {kMessage, kChanged, kSame, kRawText, kChanged, kChanged, kChanged, kRawText}},
       {"attrcost.zel",
        {kMessage, kChanged, kSame, kMessage, kMessage, kMessage, kMessage, kChanged}},
       {"ds.zel", {kMessage, kChanged, kChanged, kSame, kMessage, kMessage, kMessage, kChanged}},
       {"dm.zel", {kMessage, kMessage, kMessage, kMessage, kMessage, kMessage, kMessage, kMessage}},
       {"dl.zel", {kMessage, kMessage, kMessage, kMessage, kMessage, kMessage, kMessage, kMessage}},
       {"los.zel", {kMessage, kChanged, kSame, kSame, kMessage, kMessage, kChanged, kChanged}},
       {"drgwght.zel", {kMessage, kChanged, kSame, kSame, kChanged, kChanged, kChanged, kChanged}}},
      /*random=*/true);
}

TEST_F(DamagedFilesTest, ArrayImages) {
  using enum Taken;
  DamageEach(
      {{"prev.zel",
        {kMessage, kMessage, kMessage, kMessage, kChanged, kChanged, kChanged, kMessage}},
       {"disindex.zel",
        {kMessage, kMessage, kMessage, kMessage, kChanged, kChanged, kChanged, kMessage}},
       {"disorder.zel",
        {kMessage, kMessage, kMessage, kMessage, kMessage, kMessage, kMessage, kMessage}},
       // The attribute keys and order serve the editors' searches only.
       {"atindex1.zel", {kSame, kSame, kSame, kSame, kSame, kSame, kSame, kSame}, false, false},
       {"atindex2.zel", {kSame, kSame, kSame, kSame, kSame, kSame, kSame, kSame}, false, false},
       {"attorder.zel", {kSame, kSame, kSame, kSame, kSame, kSame, kSame, kSame}, false, false}});
}

}  // namespace
}  // namespace zel::workstation

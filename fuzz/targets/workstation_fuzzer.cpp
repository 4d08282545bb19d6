// The workstation over the sample data base with one of its files replaced by the input:
// start, a fixed key script through attribute entry, the four analyses and the research
// screens, and a look at the screen before every key. Input: one byte choosing the file,
// then its bytes. Found faults abort with the screen printed.
//
// The screen checks, against the same script over the sound data base:
// - every cell holds a printable character (not a control character, 127 or 255) unless the
//   sound run drew it too or the damaged file holds it (a stored text is shown as stored);
// - a row that begins with the left edge of the frame ends with its right edge (no field ran
//   over its box), unless the damaged file holds that glyph (a text shown from column 1);
// - no "%" followed by a digit (the number layout's overflow mark) where the sound screen with
//   that title had none, unless the damaged file holds a "%" (a stored name "%0", or a stored
//   prompt's "%" beside the digits of its field).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless.h"
#include "platform/system_error.h"
#include "workstation/startup/start_workstation.h"

namespace {

namespace fs = std::filesystem;
namespace zp = zel::platform;

// The files a damaged copy of which the workstation must survive.
const std::vector<std::string> kFiles = {
    "key.zel",      "string1.zel",  "string2.zel",  "stringd.zel", "disease.zel",  "attribin.zel",
    "dispoint.zel", "icd9cm.zel",   "drg.zel",      "predis.zel",  "simpre.zel",   "compli.zel",
    "cmts.zel",     "attriran.zel", "attrcost.zel", "class.zel",   "ds.zel",       "dm.zel",
    "dl.zel",       "dmcodes.zel",  "dlcodes.zel",  "prev.zel",    "disindex.zel", "disorder.zel",
    "atindex1.zel", "atindex2.zel", "attorder.zel", "los.zel",     "drgwght.zel",  "standard.zel",
    "print.zel",    "color.zel",    "drives.zel",   "pf.zel",      "pfdata.zel"};

// Keys by name ("<Enter>") or typed text.
const std::vector<std::string> kScript = {
    // Attributes 1-3 of the first classification, then the entered list.
    "A", "1", "<Enter>", "1", "<Enter>", "2", "<Enter>", "3", "<Enter>", "<Esc>", "<Esc>", "B",
    "<Esc>",
    // The four analyses, each with its proposed settings, a page on and back.
    "C", "<Enter>", "<Space>", "<Right>", "<Down>", "<Esc>", "<Esc>", "D", "<Enter>", "<Space>",
    "<Esc>", "<Esc>", "E", "<Enter>", "<Space>", "<Esc>", "<Esc>", "F", "<Enter>", "<Space>",
    "<Esc>", "<Esc>",
    // The research screens of disease 1.
    "M", "1", "<Enter>", "<Space>", "<Esc>", "<Esc>", "N", "1", "<Enter>", "<Esc>", "<Esc>", "O",
    "1", "<Enter>", "<Esc>", "<Esc>", "P", "1", "<Enter>", "<Esc>", "<Esc>", "Q", "1", "<Enter>",
    "<Esc>", "<Esc>", "R", "1", "<Enter>", "<Esc>", "<Esc>", "S", "1", "<Enter>", "<Esc>", "<Esc>",
    "T", "1", "<Enter>", "<Esc>", "<Esc>", "U", "1", "<Enter>", "<Esc>", "<Esc>", "V", "1",
    "<Enter>", "<Esc>", "<Esc>", "W", "1", "<Enter>", "<Esc>", "<Esc>", "L"};

using Screen = std::vector<std::string>;  // 25 rows of 80 CP437 bytes

std::string TitleOf(const Screen& screen) {
  for (int row = 0; row < 3; ++row) {
    const size_t start = screen[row].find("ZEL/");
    if (start == std::string::npos) continue;
    size_t end = start;
    while (end < 80 && static_cast<unsigned char>(screen[row][end]) < 128 &&
           screen[row].compare(end, 2, "  ") != 0)
      ++end;
    return screen[row].substr(start, end - start);
  }
  return "";
}

bool IsFrame(unsigned char c) {
  return c >= 0xB3 && c <= 0xDA;
}
// The double-line left edge of the workstation's frame and its joints.
bool IsLeftEdge(unsigned char c) {
  return c == 0xBA || c == 0xC9 || c == 0xC8 || c == 0xCC;
}

// Hands out the script's keys and records the screen each key is asked on.
class ScriptKeyboard : public zp::Keyboard {
 public:
  explicit ScriptKeyboard(const zp::VideoMemory& video) : video_(video) {
    for (const std::string& item : kScript) {
      if (item.size() > 2 && item.front() == '<') {
        script_.Key(item.substr(1, item.size() - 2));
      } else {
        script_.Text(item);
      }
    }
  }
  zp::PcKey WaitKey() override {
    Screen screen;
    for (int row = 1; row <= 25; ++row) screen.push_back(video_.RowText(row));
    screens.push_back(std::move(screen));
    if (screens.size() > 4 * kScript.size()) throw zp::ScriptExhausted{};  // a loop of errors
    return script_.WaitKey();
  }
  bool KeyAvailable() override { return false; }
  uint8_t Flags() const override { return script_.Flags(); }
  void SetCapsLock(bool on) override { script_.SetCapsLock(on); }
  std::vector<Screen> screens;

 private:
  const zp::VideoMemory& video_;
  zp::ScriptedKeyboard script_;
};

class NoDisplay : public zp::Display {
 public:
  void Present(const zp::VideoMemory&) override {}
};

std::vector<Screen> RunScript(const fs::path& dir) {
  NoDisplay display;
  zp::VirtualClock clock;
  zp::RecordingSound sound{clock};
  zp::RecordingStarter starter;
  zp::RecordingPrinter printer;
  zp::NoSerialPorts serial;
  zp::VideoMemory* video = nullptr;
  // The keyboard needs the machine's video memory, the machine the keyboard.
  struct Late : zp::Keyboard {
    ScriptKeyboard* inner = nullptr;
    zp::PcKey WaitKey() override { return inner->WaitKey(); }
    bool KeyAvailable() override { return inner->KeyAvailable(); }
    uint8_t Flags() const override { return inner->Flags(); }
    void SetCapsLock(bool on) override { inner->SetCapsLock(on); }
  } late;
  zp::Machine machine(display, late, clock, sound, zp::Drives(dir), starter, printer, serial);
  video = &machine.video;
  ScriptKeyboard keyboard(*video);
  late.inner = &keyboard;
  zel::workstation::Workstation ws(machine);
  try {
    zel::workstation::RunWorkstation(ws);
  } catch (const zp::ScriptExhausted&) {
  } catch (const zp::ProgramStarted&) {
  } catch (const zel::foundation::FatalStartup&) {
  }
  Screen last;
  for (int row = 1; row <= 25; ++row) last.push_back(machine.video.RowText(row));
  keyboard.screens.push_back(std::move(last));
  return keyboard.screens;
}

struct Sound {
  std::vector<Screen> screens;
  std::set<unsigned char> drawn;      // every character the sound run showed
  std::vector<std::string> original;  // the files' bytes
};

const Sound& SoundRun() {
  static const Sound sound = [] {
    Sound s;
    for (const std::string& name : kFiles)
      s.original.push_back(zel::fuzz::GetFile(zel::fuzz::SampleDataBase() / name));
    s.screens = RunScript(zel::fuzz::SampleDataBase());
    for (const Screen& screen : s.screens)
      for (const std::string& row : screen)
        for (unsigned char c : row) s.drawn.insert(c);
    if (std::getenv("ZEL_FUZZ_SHOW") != nullptr) {
      for (size_t i = 0; i < s.screens.size(); ++i) {
        std::printf("--- screen %zu\n", i);
        for (const std::string& row : s.screens[i]) std::printf("%s\n", row.c_str());
      }
    }
    return s;
  }();
  return sound;
}

[[noreturn]] void Fault(const std::string& what, const Screen& screen, size_t step) {
  std::fprintf(stderr, "workstation fuzz: %s on the screen before key %zu:\n", what.c_str(),
               step + 1);
  for (const std::string& row : screen) std::fprintf(stderr, "|%s|\n", row.c_str());
  std::abort();
}

void CheckScreen(const Sound& sound, const std::set<unsigned char>& stored, const Screen& screen,
                 size_t step) {
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const unsigned char c = static_cast<unsigned char>(screen[row][column]);
      if ((c < 0x20 || c == 0x7F || c == 0xFF) && sound.drawn.count(c) == 0 && stored.count(c) == 0)
        Fault("character " + std::to_string(c) + " at " + std::to_string(row + 1) + "," +
                  std::to_string(column + 1),
              screen, step);
    }
  }
  for (int row = 0; row < 25; ++row) {
    // A stored text shown from column 1 may begin with a frame's glyph itself.
    const unsigned char first = static_cast<unsigned char>(screen[row][0]);
    if (IsLeftEdge(first) && stored.count(first) == 0 &&
        !IsFrame(static_cast<unsigned char>(screen[row][78])))
      Fault("the right edge of the frame overwritten in row " + std::to_string(row + 1), screen,
            step);
  }
  if (step >= sound.screens.size()) return;
  const Screen& good = sound.screens[step];
  const std::string title = TitleOf(screen);
  if (title.empty() || title != TitleOf(good)) return;
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const char have = screen[row][column];
      if (have == '%' && column + 1 < 80 &&
          std::isdigit(static_cast<unsigned char>(screen[row][column + 1])) &&
          good[row][column] != '%' && stored.count('%') == 0)
        Fault("an overflow mark at " + std::to_string(row + 1) + "," + std::to_string(column + 1),
              screen, step);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Sound& sound = SoundRun();
  if (size < 1) return 0;
  const fs::path& dir = zel::fuzz::SampleDataBase();
  const size_t file = data[0] % kFiles.size();
  zel::fuzz::PutFile(dir / kFiles[file], zel::fuzz::Bytes(data + 1, size - 1));
  const std::vector<Screen> screens = RunScript(dir);
  const std::set<unsigned char> stored(data + 1, data + size);
  for (size_t step = 0; step < screens.size(); ++step)
    CheckScreen(sound, stored, screens[step], step);
  // The next run starts from the sound files again (the hand-over files are reset on exit).
  for (size_t i = 0; i < kFiles.size(); ++i) zel::fuzz::PutFile(dir / kFiles[i], sound.original[i]);
  return 0;
}

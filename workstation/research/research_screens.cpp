/*
 * Draws the research screens and asks for the choices they need. Each screen sets its title,
 * builds a context from the workstation and the session, and reads the knowledge base under the
 * error handler. Screens with pages keep the index of the next line to show and start over after
 * the last one. The grid loop draws the next page or passes the chosen cell to Serve, whose result
 * names the next screen. The session carries the differential's diagnoses, the comment position
 * and the age group from one call to another.
 */
#include "workstation/research/research_screens.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "platform/numeric_text.h"
#include "workstation/engine/codes.h"
#include "workstation/engine/result_lists.h"
#include "workstation/reports/picture_format.h"
#include "workstation/research/research_lists.h"
#include "workstation/results/grid.h"
#include "workstation/results/history.h"
#include "workstation/results/show_results.h"
#include "workstation/screen/fields.h"
#include "workstation/screen/frame.h"
#include "workstation/selection/disease_selection.h"

namespace zel::workstation::research {

namespace fs = foundation;
namespace kb = knowledge_base;
using reports::Picture;

namespace {

// Statement numbers of the research screens' file reads.
constexpr int kReadStatement = 400;

constexpr int kOtherDiseases = engine::kOtherDiseases;

// Runs a read of the knowledge base under the error handler (Enter repeats it, Esc leaves
// for the main menu).
template <class Body>
void Read(Workstation& ws, Body&& body) {
  // Since Enter runs the body again from its start, a body must give the same result when
  // repeated. That is why the bodies that fill lists with push_back clear them first; otherwise a
  // second try would double the lines.
  fs::Guarded(ws.console, fs::OrdinaryOperation(kReadStatement), body);
}

// Call this before drawing or serving the grid: the frames take their heading from ScreenTitle,
// and Serve tests CurrentScreen to recognize the supporting attributes.
void EnterScreen(Workstation& ws, ScreenId screen) {
  ws.CurrentScreen = screen;
  ws.ScreenTitle = ws.Text(TitleLine(screen));
}

void Write(Workstation& ws, const std::string& text, int row, int column) {
  fs::WriteScreenText(ws.console, text, row, column);
}
// Normal colors are set again at the end, so a plain Write that follows needs no color call of its
// own.
void WriteReverse(Workstation& ws, const std::string& text, int row, int column) {
  fs::SetReverseColors(ws.console);
  Write(ws, text, row, column);
  fs::SetNormalColors(ws.console);
}
void WriteBright(Workstation& ws, const std::string& text, int row, int column) {
  fs::SetBrightColors(ws.console);
  Write(ws, text, row, column);
  fs::SetNormalColors(ws.console);
}
void WriteMarked(Workstation& ws, const std::string& text, int row, int column, bool essential) {
  if (essential) {
    WriteReverse(ws, text, row, column);
  } else {
    Write(ws, text, row, column);
  }
}

// An entry is negative when the attribute was entered as absent. The sign is dropped before the
// test, so -n counts as essential exactly when n does.
bool EssentialEntry(int entry) {
  return engine::IsEssentialCode(entry < 0 ? -entry : entry);
}

// A grid cell chosen on a research screen. The print is served here, where the session that
// knows the screen's diagnoses and age group is at hand; other cells go to the grid. As in
// the grid's dispatch the title is pushed first; the Supporting attributes of a pair have no
// patient report: the message (no beep) and that screen again.
Next Serve(Workstation& ws, int choice) {
  if (choice == 19) {
    ws.PrevalenceView = false;
    PushHistory(ws);
    // The supporting screen is run again from its start, so it reads its list anew and shows the
    // first page.
    if (ws.CurrentScreen == ScreenId::kSupporting && ws.SecondDisease != 0) {
      fs::ShowMessageBox(ws.console, ws.Text(line::kNotForPairs));
      return Next::To(Next::Step::kResearch, ScreenId::kSupporting);
    }
    return Next::To(Next::Step::kPrint);
  }
  return DispatchGrid(ws, choice);
}

// Serves the grid under a screen whose pages `nextPage` draws.
template <class NextPage>
Next ServeGrid(Workstation& ws, NextPage nextPage) {
  // Choice 0 asks for the next page and keeps the loop going; any other choice ends the screen.
  // The page function remembers its own position, so nothing is passed to it.
  for (;;) {
    const int choice = RunGrid(ws);
    if (choice == 0) {
      nextPage();
      continue;
    }
    return Serve(ws, choice);
  }
}

}  // namespace

// Copies the current pair into the session before building the context, so call it after
// CurrentDisease and SecondDisease have their final values. A screen that changes either one needs
// a new call.
ResearchContext ContextOf(Workstation& ws, ResearchSession& session) {
  session.state.CurrentDisease = ws.CurrentDisease;
  session.state.SecondDisease = ws.SecondDisease;
  kb::Counts counts;
  counts.DiseaseCount = ws.data.DiseaseCount;
  counts.AttributeCount = ws.data.AttributeCount;
  return ResearchContext{ws.console,
                         ws.Kb(),
                         counts,
                         ws.analysis,
                         ws.Files(),
                         ws.data.WorkstationText,
                         platform::NumberText(ws.data.StandardAmount),
                         session.state};
}

// True means refused, and the beep has already sounded. Both places are tested, so a pair with
// this entry as its first or second member is refused as well.
bool RefuseOtherDiseasesEntry(Workstation& ws) {
  if (ws.CurrentDisease != kOtherDiseases && ws.SecondDisease != kOtherDiseases) return false;
  ws.console.machine.Beep();
  return true;
}

// --- Reference ---

Next ShowReference(Workstation& ws, ResearchSession& session) {
  EnterScreen(ws, ScreenId::kReference);
  const ResearchContext context = ContextOf(ws, session);
  std::vector<CostedAttribute> list;
  std::string concerning;
  // Kept in step with the cost list: names[i] belongs to list[i]. Reading all names now lets the
  // pages be drawn without further file reads.
  std::vector<std::string> names;
  Read(ws, [&] {
    list = AttributesByCost(context, ws.CurrentDisease);
    concerning = DiseaseName(context, ws.CurrentDisease);
    names.clear();
    for (const CostedAttribute& item : list) names.push_back(AttributeName(context, item.code));
  });
  size_t first = 0;
  const auto page = [&] {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
    Write(ws, "Concerning: ", 4, 3);
    WriteReverse(ws, concerning, 4, 15);
    WriteReverse(ws, "Attribute", 5, 6);
    WriteReverse(ws, "Attribute", 5, 44);
    // Each attribute takes two rows, so a column holds 7 and a page 14. With 20 attributes the
    // pages show 1-14 and 15-20; then the index equals the size and the next page starts at 1
    // again.
    if (first >= list.size()) first = 0;
    size_t i = first;
    for (int offset : {0, 38}) {
      for (int row = 6; row < 20 && i < list.size(); row += 2, ++i) {
        const int code = list[i].code;
        Write(ws, Picture("##  ", static_cast<double>(i + 1)), row, offset + 2);
        if (engine::IsEssentialCode(code)) {
          WriteReverse(ws, names[i], row, offset + 6);
        } else {
          WriteBright(ws, names[i], row, offset + 6);
        }
        Write(ws, "Sensitivity:", row + 1, offset + 6);
        WriteReverse(ws, Picture("###%", engine::SensitivityOfCode(code)), row + 1, offset + 18);
        Write(ws, "Cost:", row + 1, offset + 24);
        WriteReverse(ws, Picture("####.##", list[i].cost), row + 1, offset + 29);
      }
    }
    first = i;
  };
  page();
  return ServeGrid(ws, page);
}

// --- Comments ---

Next ShowComments(Workstation& ws, ResearchSession& session) {
  EnterScreen(ws, ScreenId::kComments);
  const ResearchContext context = ContextOf(ws, session);
  long start = 0;
  Read(ws, [&] { start = ChainStart(context, ws.CurrentDisease, kb::Chain::kComment); });
  // A start of 0 or less means the disease has no comments. The message comes before any frame is
  // drawn or line read.
  if (start <= 0) {
    fs::ShowMessageBox(ws.console, ws.Text(line::kEmptyChain));
    return BackUp(ws);
  }
  std::vector<std::string> lines;
  std::string name;
  // The chain is read between the two diskette checks, in the same order as in ShowAssociations.
  // Keep the name and the lines inside that bracket.
  fs::CheckTelecomDiskette(ws.console);
  Read(ws, [&] {
    lines = ReadChainBounded(context, kb::Chain::kComment, start, kCommentLineLimit);
    name = DiseaseName(context, ws.CurrentDisease);
  });
  fs::CheckDataBaseDiskette(ws.console);
  const int count = static_cast<int>(lines.size());
  int& top = session.state.CommentTop;
  top = 1;
  DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
  // Centers the name by stepping back half its length, rounded up: 20 characters give 39 - 10,
  // column 29.
  WriteBright(ws, name, 4, 39 - static_cast<int>((name.size() + 1) / 2));
  const auto window = [&] {
    // Must come first: the scroll keys may push the position below 1 or past the end, and lines[n
    // - 1] relies on a value of at least 1. With 100 lines the last window starts at 77 and shows
    // 77-100.
    top = LimitCommentTop(top, count);
    for (int i = 0; i < 24; ++i) {
      const int n = top + i;
      std::string text = n <= count ? lines[n - 1] : "";
      // The frame is not redrawn between scroll steps, so blanks up to 36 characters are what
      // erase the previous text. The same call cuts longer lines, which keeps the left column out
      // of the right one at 42.
      text.resize(36, ' ');
      // The 24 lines fill two columns of 12: i = 13 lands on row 7 at column 42.
      Write(ws, text, 6 + i % 12, i < 12 ? 3 : 42);
    }
  };
  window();
  for (;;) {
    const int choice = RunGrid(ws);
    if (choice != kGridScrollKey) return Serve(ws, choice);
    const fs::KeyResult& key = ws.console.key;
    // A key that is not extended becomes 0 and reaches the default, one line down. The cases
    // change the position without bounds checks; window() then corrects it, so jumping to the last
    // line really shows the last 24.
    switch (key.ExtendedKey ? key.ScanCode : 0) {
      case 117:
        top = count;
        break;
      case 119:
        top = 1;
        break;
      case 132:
        top -= 24;
        break;
      case 118:
        top += 24;
        break;
      case 115:
        top -= 1;
        break;
      default:
        top += 1;
        break;  // Ctrl-Right or the space bar
    }
    window();
  }
}

// --- Supporting, Unsupporting, Other supporting ---

Next ShowAttributeScreen(Workstation& ws, ResearchSession& session, ScreenId screen) {
  EnterScreen(ws, screen);
  const ResearchContext context = ContextOf(ws, session);
  std::vector<int> list;
  std::vector<std::string> texts;
  std::string concerning;
  Read(ws, [&] {
    const engine::Comparison comparison =
        CompareForResearch(context, ws.CurrentDisease, ws.SecondDisease);
    // Entries keep their sign: positive for an attribute entered as present, negative for one
    // entered as absent. The other two lists leave CompareForResearch in the same call, so the
    // screen only picks one.
    list = screen == ScreenId::kUnsupporting ? comparison.UnsupportingList
           : screen == ScreenId::kSupporting ? comparison.SupportingList
                                             : comparison.OtherList;
    concerning = ConcerningText(context);
    texts.clear();
    for (int entry : list) {
      const std::string name = AttributeName(context, entry);
      // A sensitivity is shown only where the disease has the attribute. For unsupporting entries
      // that is the absent ones, such as "No Fever" with its percentage; a supporting absent entry
      // is one the disease lacks too, so it gets the name alone.
      if (entry < 0) {
        texts.push_back("No " +
                        (screen == ScreenId::kUnsupporting ? AttributeLine(name, -entry) : name));
      } else if (screen == ScreenId::kUnsupporting) {
        texts.push_back(name);  // a present attribute the disease lacks
      } else {
        texts.push_back(AttributeLine(name, entry));
      }
    }
  });
  size_t first = 0;
  const auto page = [&] {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
    Write(ws, "Concerning: ", 4, 1);
    WriteReverse(ws, concerning, 4, 13);
    // Returning here leaves the index alone, so asking for the next page of an empty list simply
    // draws the message again.
    if (list.empty()) {
      if (screen == ScreenId::kUnsupporting) {
        Write(ws, ws.Text(line::kNoUnsupporting), 6, 1);
      } else if (screen == ScreenId::kSupporting) {
        Write(ws, "No supporting attributes found.", 6, 1);
      } else {
        Write(ws, ws.Text(line::kNoOtherSupporting1), 6, 1);
        Write(ws, ws.Text(line::kNoOtherSupporting2), 7, 1);
      }
      return;
    }
    // A page holds two columns of 14. With 40 entries the pages show 1-28 and 29-40, and the third
    // request returns to the first.
    if (first >= list.size()) first = 0;
    size_t i = first;
    for (int offset : {0, 40}) {
      for (int row = 6; row < 20 && i < list.size(); ++row, ++i) {
        WriteMarked(ws, texts[i], row, offset + 1, EssentialEntry(list[i]));
      }
    }
    first = i;
  };
  page();
  return ServeGrid(ws, page);
}

// --- Predisposing, Similarly presenting, Complications ---

Next ShowAssociations(Workstation& ws, ResearchSession& session, kb::Chain chain) {
  EnterScreen(ws, chain == kb::Chain::kPredisposing ? ScreenId::kPredisposing
                  : chain == kb::Chain::kSimilar    ? ScreenId::kSimilar
                                                    : ScreenId::kComplications);
  const ResearchContext context = ContextOf(ws, session);
  long start = 0;
  Read(ws, [&] { start = ChainStart(context, ws.CurrentDisease, chain); });
  // Without a chain the screen is given up before its frame is drawn, and the previous title is
  // shown again.
  if (start <= 0) {
    fs::ShowMessageBox(ws.console, ws.Text(line::kEmptyChain));
    return BackUp(ws);
  }
  DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
  std::vector<std::string> lines;
  std::string name;
  fs::CheckTelecomDiskette(ws.console);
  Read(ws, [&] {
    lines = ReadChainBounded(context, chain, start, kAssociationLineLimit);
    name = DiseaseName(context, ws.CurrentDisease);
  });
  fs::CheckDataBaseDiskette(ws.console);
  size_t first = 0;
  const auto page = [&] {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
    Write(ws, "Concerning: ", 4, 3);
    WriteReverse(ws, name, 4, 15);
    if (first >= lines.size()) first = 0;
    size_t i = first;
    for (int offset : {0, 38}) {
      for (int row = 6; row < 20 && i < lines.size(); ++row, ++i) {
        // The number is the position in the whole chain, not on the page, so the second page
        // begins with 29.
        Write(ws, Picture("###", static_cast<double>(i + 1)) + "  " + lines[i], row, offset + 2);
      }
    }
    first = i;
  };
  page();
  return ServeGrid(ws, page);
}

// --- Differential Diagnosis ---

namespace {

constexpr int kDifferentialHelp = 61, kDifferentialListHelp = 72;

// The count of diagnoses, 2-10; nothing on Esc.
std::optional<int> AskDiagnosisCount(Workstation& ws, const std::string& prompt, int column,
                                     const std::function<void()>& nextPage) {
  // The space bar turns a page only when the caller passed a page function; with an empty one it
  // falls through and beeps. The lower limit of 2 is tested here because PositionInRange is given
  // only the upper one.
  for (;;) {
    fs::DisplayPromptAtColumn(ws.console, prompt, column);
    AskField(ws, 23, 75, 2, 10, kDifferentialHelp);
    if (FieldEscaped(ws)) return std::nullopt;
    if (FieldSpace(ws) && nextPage) {
      nextPage();
      continue;
    }
    const auto n = PositionInRange(ws.console.field.FieldValue, 10);
    if (FieldEmpty(ws) || FieldSpace(ws) || !n || *n < 2) {
      Beep(ws);
      continue;
    }
    return n;
  }
}

// Diagnoses chosen by their positions in the current list; nothing on Esc at the count.
std::optional<std::vector<int>> ChooseFromList(Workstation& ws) {
  const auto nextPage = [&] {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kOpenListFrame);
    ShowResultPage(ws, 21);
  };
  ws.ListPosition = 0;
  nextPage();
  for (;;) {
    const auto n =
        AskDiagnosisCount(ws,
                          ws.Text(line::kHelpLegend) + "   " + ws.Text(line::kNextPageLegend) +
                              "   Number of diagnoses to use (2-10):",
                          4, nextPage);
    if (!n) return std::nullopt;
    std::vector<int> chosen;
    while (static_cast<int>(chosen.size()) < *n) {
      const int k = static_cast<int>(chosen.size()) + 1;
      fs::DisplayPromptCentered(
          ws.console, ws.Text(line::kHelpLegend) + "       " + ws.Text(line::kNextPageLegend) +
                          "        Enter diagnosis #" + std::to_string(k) + ":");
      // Read again for each entry, because turning a page between two entries can change
      // ListPosition. It sets both the field width and the highest number accepted.
      const int bound = ws.ListPosition;
      AskField(ws, 23, 72, DigitCount(bound), bound, kDifferentialListHelp);
      // Esc takes back one step: with three diagnoses chosen it drops the third and asks for #3
      // again. With none chosen it leaves the inner loop.
      if (FieldEscaped(ws)) {
        if (chosen.empty()) break;
        chosen.pop_back();
        continue;
      }
      if (FieldSpace(ws)) {
        nextPage();
        continue;
      }
      // A number out of range gives disease 0, so it is refused by the same test as an entry that
      // names no disease.
      const auto position = PositionInRange(ws.console.field.FieldValue, bound);
      const int disease = position ? engine::DiseaseAtResultPosition(ws.analysis, *position) : 0;
      if (FieldEmpty(ws) || disease <= 0 || disease == kOtherDiseases) {
        Beep(ws);  // also the entry for all other diseases: it is no disease
        continue;
      }
      chosen.push_back(disease);
    }
    // Falls short only after Esc at the first diagnosis. The outer loop then asks for the count
    // again, and the new count starts with an empty list.
    if (static_cast<int>(chosen.size()) == *n) return chosen;
  }
}

// Diagnoses named with the disease chooser; nothing on Esc at the count.
std::optional<std::vector<int>> ChooseBySetUp(Workstation& ws) {
  for (;;) {
    ClearRows(ws, 23, 23);
    const auto n = AskDiagnosisCount(
        ws,
        ws.Text(line::kHelpLegend) + std::string(23, ' ') + "Number of diagnoses to use (2-10):", 4,
        {});
    if (!n) return std::nullopt;
    DiagnosisChooser chooser;
    chooser.screen = ScreenId::kDifferential;
    chooser.numberHelp = 123;
    chooser.listHelp = kDifferentialListHelp;
    // Adds no condition of its own to the diagnoses named in the chooser.
    chooser.accept = [](int, int, const std::vector<int>&) { return ChoiceAnswer::kAccepted; };
    const auto chosen = ChooseDiagnoses(ws, *n, chooser);
    // When the chooser returns nothing, the count is asked again; only Esc at the count leaves the
    // set-up.
    if (chosen) return chosen;
  }
}

// Paired results do not qualify even though HasAnyResults may be true, since ChooseFromList needs
// positions that each lead to one disease. Such an analysis goes through the set-up instead.
bool UsesResultList(const Workstation& ws) {
  const auto& a = ws.analysis;
  return a.HasAnyResults() && a.ResultMode != engine::Analysis::kPaired &&
         a.ResultMode != engine::Analysis::kNone;
}

}  // namespace

Next DifferentialDiagnosis(Workstation& ws, ResearchSession& session) {
  EnterScreen(ws, ScreenId::kDifferential);
  const bool fromList = UsesResultList(ws);
  // Only the set-up needs its frame here; ChooseFromList draws its own with every page.
  if (!fromList) DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
  const auto chosen = fromList ? ChooseFromList(ws) : ChooseBySetUp(ws);
  if (!chosen) return fromList ? BackUp(ws) : Next::kMainMenu;
  // The choice is stored in the session because ShowDifferentialPairs takes its diagnoses from
  // there, which also lets it run again without asking.
  session.differential = *chosen;
  return ShowDifferentialPairs(ws, session);
}

Next ShowDifferentialPairs(Workstation& ws, ResearchSession& session) {
  EnterScreen(ws, ScreenId::kDifferential);
  const ResearchContext context = ContextOf(ws, session);
  const std::vector<int>& diagnoses = session.differential;
  // Each pair gets its own screen: four diagnoses give six, 1-2, 1-3, 1-4, 2-3, 2-4 and 3-4. The
  // pair holds positions counted from 1, hence the -1 when indexing.
  for (const auto& [k1, k2] : DiagnosisPairs(static_cast<int>(diagnoses.size()))) {
    const int left = diagnoses[k1 - 1], right = diagnoses[k2 - 1];
    UniqueAttributes unique;
    std::string leftName, rightName;
    std::vector<std::string> leftLines, rightLines;
    Read(ws, [&] {
      unique = UniqueToEach(context, left, right);
      leftName = DiseaseName(context, left);
      rightName = DiseaseName(context, right);
      leftLines.clear();
      rightLines.clear();
      for (int code : unique.left)
        leftLines.push_back(AttributeLine(AttributeName(context, code), code));
      for (int code : unique.right)
        rightLines.push_back(AttributeLine(AttributeName(context, code), code));
    });
    // Each side has its own index and wraps by itself. With 20 attributes on the left and 10 on
    // the right, the second page shows 15-20 beside 1-10 again.
    size_t leftFirst = 0, rightFirst = 0;
    const auto page = [&] {
      DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
      Write(ws, "Unique to ", 4, 1);
      WriteReverse(ws, leftName, 4, 11);
      Write(ws, "Unique to ", 4, 41);
      // From column 51, 29 characters end at column 79, so a long name stays on its row.
      WriteReverse(ws, rightName.substr(0, 29), 4, 51);
      const auto column = [&](const std::vector<int>& codes, const std::vector<std::string>& text,
                              size_t& first, int columnAt) {
        if (codes.empty()) {
          Write(ws, ws.Text(line::kNoUniqueAttributes), 6, columnAt);
          return;
        }
        if (first >= codes.size()) first = 0;
        size_t i = first;
        for (int row = 6; row <= 19 && i < codes.size(); ++row, ++i) {
          WriteMarked(ws, text[i], row, columnAt, engine::IsEssentialCode(codes[i]));
        }
        first = i;
      };
      column(unique.left, leftLines, leftFirst, 1);
      column(unique.right, rightLines, rightFirst, 41);
    };
    page();
    for (;;) {
      const int choice = RunGrid(ws);
      if (choice == 0) {
        page();
        continue;
      }
      // Caught before Serve, so on this screen cell 13 moves on to the next pair instead of
      // reaching the grid's dispatch. After the last pair it ends the loop and the screen backs
      // up.
      if (choice == 13) break;  // the next pair
      return Serve(ws, choice);
    }
  }
  return BackUp(ws);
}

// --- DRG and ICD-9-CM ---

void AskAgeGroup(Workstation& ws, ResearchSession& session) {
  fs::Console& console = ws.console;
  DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
  Write(ws, "Concerning the patient's ", 7, 16);
  WriteBright(ws, "age", 7, 41);
  Write(ws, " and the presence or", 7, 44);
  Write(ws, "absence of any ", 8, 16);
  WriteBright(ws, "complications", 8, 31);
  Write(ws, " or ", 8, 44);
  WriteBright(ws, "comorbidities", 8, 48);
  Write(ws, ":", 8, 61);
  Write(ws, "A)  Age >69 and/or C.C.", 12, 30);
  Write(ws, "B)  Age 18-69 w/o C.C", 14, 30);
  Write(ws, "C)  Age 0-17", 16, 30);
  fs::DisplayPromptCentered(console, ws.Text(line::kMenuPrompt));
  for (;;) {
    console.screen.HelpRecord = 134;
    fs::ReadKey(console);
    // An extended key is turned into 0 so that its code cannot pass for one of the letters.
    const int key = console.key.ExtendedKey ? 0 : console.key.KeyCode;
    if (key >= 'A' && key <= 'C') {
      // The letter's distance from 'A' is the enum value, B giving 1, so the order of AgeGroup
      // must match the three menu lines above.
      session.state.Group = static_cast<AgeGroup>(key - 'A');
      break;
    }
    console.machine.Beep();
  }
  // Comes after the group is stored, because the digits kept in ReportDRG are cut from the
  // disease's DRG record for that group.
  const ResearchContext context = ContextOf(ws, session);
  std::string drg;
  Read(ws, [&] { drg = DrgTextOf(context, ws.CurrentDisease); });
  session.state.ReportDRG = DrgDigits(drg, session.state.Group);
}

void WriteCodeColumns(Workstation& ws, ResearchSession& session, ScreenId screen, int disease,
                      int row, int icdColumn) {
  // Built anew for each line, so the columns can be written from outside this screen with only the
  // session at hand.
  const ResearchContext context = ContextOf(ws, session);
  if (!IsResearchDisease(context, disease)) return;  // the entry for all other diseases
  if (screen == ScreenId::kIcd) {
    std::string code;
    Read(ws, [&] { code = IcdCodeOf(context, disease); });
    Write(ws, code, row, icdColumn);
    return;
  }
  DrgFigures figures;
  // Uses the session's age group as it stands and does not ask for one. ShowCodeList asks before
  // its first page; another caller must see to that itself.
  Read(ws, [&] { figures = LookUpDrg(context, DrgTextOf(context, disease), session.state.Group); });
  Write(ws, figures.code, row, 43);
  Write(ws, figures.lengthOfStay, row, 54);
  Write(ws, figures.reimbursement, row, 67);
}

Next ShowCodeList(Workstation& ws, ResearchSession& session, ScreenId screen) {
  EnterScreen(ws, screen);
  // Asked before the first page because the DRG columns of every row depend on the group.
  if (screen == ScreenId::kDrg) AskAgeGroup(ws, session);
  const ResearchContext context = ContextOf(ws, session);
  const int count = ResultListCount(ws);
  ws.ListPosition = 0;
  // With this flag set, a research cell chosen under the list lets the user pick a diagnosis from
  // it first, instead of using the CurrentDisease left from earlier.
  ws.FromResultList = true;
  const auto page = [&] {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
    if (screen == ScreenId::kDrg) {
      WriteReverse(ws, "Possible diagnosis", 4, 7);
      WriteReverse(ws, "DRG", 4, 43);
      WriteReverse(ws, "LOS", 4, 55);
      WriteReverse(ws, "REIMBURSEMENT", 4, 64);
    } else {
      WriteReverse(ws, "Possible diagnosis", 4, 7);
      WriteReverse(ws, "ICD-9-CM", 4, 63);
    }
    // ListPosition is the last position shown, and each page adds up to 14. With 20 diagnoses it
    // stops at 14, then at 20, and the next page starts over. An empty list leaves only the
    // headings.
    if (ws.ListPosition >= count) ws.ListPosition = 0;
    for (int row = 6; row <= 19 && ws.ListPosition < count; ++row) {
      const int k = ++ws.ListPosition;
      const int disease = engine::DiseaseAtResultPosition(ws.analysis, k);
      std::string name;
      Read(ws, [&] {
        // DiseaseName gives an empty text for the entry of all other diseases, so its name is read
        // directly. Its row then has a name but no codes, since WriteCodeColumns skips it.
        name = disease == kOtherDiseases ? kb::ReadDiseaseName(ws.Kb(), kOtherDiseases)
                                         : DiseaseName(context, disease);
      });
      Write(ws, Picture("#### ", k), row, 2);
      WriteBright(ws, name, row, 7);
      WriteCodeColumns(ws, session, screen, disease, row);
    }
  };
  page();
  return ServeGrid(ws, page);
}

// Serves only the screens about CurrentDisease and its pair. The differential and the code lists
// have entry functions of their own, and asking for them here leads to the main menu.
Next ShowResearchScreen(Workstation& ws, ResearchSession& session, ScreenId screen) {
  switch (screen) {
    case ScreenId::kReference:
      return ShowReference(ws, session);
    case ScreenId::kComments:
      return ShowComments(ws, session);
    case ScreenId::kUnsupporting:
    case ScreenId::kOtherSupporting:
    case ScreenId::kSupporting:
      return ShowAttributeScreen(ws, session, screen);
    case ScreenId::kPredisposing:
      return ShowAssociations(ws, session, kb::Chain::kPredisposing);
    case ScreenId::kSimilar:
      return ShowAssociations(ws, session, kb::Chain::kSimilar);
    case ScreenId::kComplications:
      return ShowAssociations(ws, session, kb::Chain::kComplication);
    default:
      return Next::kMainMenu;
  }
}

}  // namespace zel::workstation::research

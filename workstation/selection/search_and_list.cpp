/*
 * Turns typed letters or the alphabetical index into a vector of disease numbers, and draws such a
 * vector page by page. The two sources need different contents of ws.NameIndex, so each loads its
 * own before reading it. The display keeps its place in ws.ListPosition between calls.
 */
#include <cmath>

#include "foundation/chooser.h"
#include "foundation/errors.h"
#include "foundation/screen.h"
#include "workstation/display/fields.h"
#include "workstation/display/message_lines.h"
#include "workstation/engine/bayesian_analysis.h"
#include "workstation/research/research_routes.h"
#include "workstation/selection/disease_names.h"
#include "workstation/selection/disease_selection.h"
#include "workstation/selection/name_index.h"

namespace zel::workstation {

bool TypedNumber(const Workstation& ws, const std::string& typed) {
  return !foundation::TypedLetters(typed, ws.Text(line::kNameLetters));
}

std::vector<int> SearchByLetters(Workstation& ws, const std::string& typed) {
  // An alphabetical list shown earlier may have displaced the codes that the match reads.
  RestoreNameCodes(ws);
  // Only the first three characters count: "DIAB" is matched as "DIA", though the message below
  // shows the whole entry.
  std::vector<int> matches = knowledge_base::MatchByLetters(
      ws.NameIndex, typed.substr(0, std::min<size_t>(typed.size(), 3)), ws.data.DiseaseCount,
      ws.Text(line::kNameLetters));
  if (matches.size() > kMaxLetterMatches) matches.resize(kMaxLetterMatches);
  ws.ShownList.clear();
  for (int d : matches) ws.ShownList.push_back(RightAligned(d, 4) + DiseaseName(ws, d));
  if (matches.empty())
    foundation::ShowMessageBox(ws.console, "No disease found which starts with " + typed + ";");
  return matches;
}

std::vector<int> AlphabeticalDiseases(Workstation& ws) {
  LoadAlphabeticalOrder(ws);
  std::vector<int> diseases;
  // The load runs under the error handler, so the kind is checked afterwards; otherwise name codes
  // could be read as disease numbers.
  if (ws.IndexLoaded != IndexKind::kAlphabeticalOrder) return diseases;
  // Element 0 holds the count and the numbers follow from element 1. The clamp turns a negative
  // count into 0 and keeps a large one within the array.
  const int count = std::clamp<int>(ws.NameIndex[0], 0, knowledge_base::kArrayElements - 1);
  for (int i = 1; i <= count; ++i) diseases.push_back(ws.NameIndex[i]);
  return diseases;
}

void ShowDiseaseList(Workstation& ws, const std::vector<int>& diseases, ScreenId screen) {
  foundation::Console& console = ws.console;
  const bool oneColumn = screen == ScreenId::kDrg || screen == ScreenId::kIcd;
  foundation::SetReverseColors(console);
  if (screen == ScreenId::kIcd) {
    foundation::WriteScreenText(console, "Disease", 4, 6);
    foundation::WriteScreenText(console, "ICD-9-CM Code", 4, 60);
  } else if (screen == ScreenId::kDrg) {
    foundation::WriteScreenText(console, "Disease", 4, 6);
    foundation::WriteScreenText(console, "DRG", 4, 43);
    foundation::WriteScreenText(console, "LOS", 4, 55);
    foundation::WriteScreenText(console, "REIMBURSEMENT", 4, 64);
  } else {
    foundation::WriteScreenText(console, "Disease", 4, 6);
    foundation::WriteScreenText(console, "Disease", 4, 46);
    if (screen == ScreenId::kBayesian) {
      foundation::WriteScreenText(console, "Prev.", 4, 35);
      foundation::WriteScreenText(console, "Prev.", 4, 75);
    }
  }
  foundation::SetNormalColors(console);
  const int n = static_cast<int>(diseases.size());
  // Past the end the list starts over. With 40 diseases in two columns, the pages show 1-32 and
  // 33-40, then 1-32 again.
  if (ws.ListPosition >= n) ws.ListPosition = 0;
  int row = 6;
  int offset = 0;
  while (ws.ListPosition < n) {
    const int d = diseases[ws.ListPosition];
    ++ws.ListPosition;
    foundation::WriteScreenText(console, RightAligned(d, 4) + " " + DiseaseName(ws, d), row,
                                offset + 1);
    if (screen == ScreenId::kBayesian)
      foundation::WriteScreenText(console, FractionField(engine::PriorProbability(ws.analysis, d)),
                                  row, offset + 34);
    else if (oneColumn)
      WriteResearchColumns(ws, screen, d, row);
    if (++row > 21) {
      // A page ends after row 21 of its last column: 16 entries in one column, 32 in two.
      // ListPosition already counts the entry just drawn, so the next call begins with the one
      // after it.
      if (oneColumn || offset != 0) break;
      offset = 40;
      row = 6;
    }
  }
}

}  // namespace zel::workstation

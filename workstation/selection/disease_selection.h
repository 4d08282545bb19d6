#pragma once
// Naming a disease that is not taken from a result list: by its number, by up to three
// leading letters of its name (matched through the name codes), or from the alphabetical
// list of all diseases.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workstation/workstation.h"

namespace zel::workstation {

inline constexpr int kMaxLetterMatches = 200;

// The diseases whose name begins with the typed letters, in disease-number order, at most
// 200; ShownList gets their lines. No match: the message box, and an empty result.
std::vector<int> SearchByLetters(Workstation& ws, const std::string& typed);

// Every disease in alphabetical order (loads "disorder.").
std::vector<int> AlphabeticalDiseases(Workstation& ws);

// One page of `diseases` from ListPosition + 1 on rows 6-21 (two columns of 16, one on the
// DRG and ICD-9-CM screens), with the heads of the screen on row 4.
void ShowDiseaseList(Workstation& ws, const std::vector<int>& diseases, ScreenId screen);

// True when the typed text is a number: none of its first three characters is a letter of
// the name-code alphabet.
bool TypedNumber(const Workstation& ws, const std::string& typed);

// The chooser of the main-menu research keys (M-U, V, W); the title is set. Returns the
// disease (its name index restored), or nothing for the main menu. V and W show their
// single lines here and always end at the main menu.
std::optional<int> ChooseDisease(Workstation& ws, ScreenId screen);

// What the caller of ChooseDiagnoses says to the k-th choice.
enum class ChoiceAnswer { kAccepted, kRefused, kAskAgain };
struct DiagnosisChooser {
  ScreenId screen = ScreenId::kBayesian;
  int numberHelp = 155;  // the number-or-letters prompt
  int listHelp = 164;    // the prompt under a list
  // Called with k and the disease; kRefused beeps and asks again, kAskAgain asks again.
  std::function<ChoiceAnswer(int k, int disease, const std::vector<int>& chosen)> accept;
};
// The set-up chooser for diagnoses #1 ... #n: nothing when Esc is pressed at #1.
std::optional<std::vector<int>> ChooseDiagnoses(Workstation& ws, int n,
                                                const DiagnosisChooser& chooser);

}  // namespace zel::workstation

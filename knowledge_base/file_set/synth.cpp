/*
 * Builds an artificial KbModel filled either to the size limits or just below them. Everything is
 * computed from counters, with no randomness, so the same shape gives the same model each time.
 * Fixed texts go in first, then classifications, attributes that refer to them, and diseases, and
 * last the findings that tie attributes to diseases through one running counter.
 */
#include "knowledge_base/file_set/synth.h"

#include <string>

#include "knowledge_base/arrays.h"

namespace zel::zelkb {
namespace kb = zel::knowledge_base;

void SetPlainTexts(KbModel& m) {
  // The escaped quotes are part of the stored text and enclose its trailing blanks.
  const char* set1[15] = {"Press a letter.",
                          "<Enter>",
                          "spare",
                          "press <Enter> to continue.",
                          "\"Deleting \"",
                          "\"Adding \"",
                          "\"Substituting \"",
                          "\"Creating \"",
                          "<Esc>=BU",
                          "<Space>=Scroll",
                          "<Enter>=End",
                          "\"Enter number to \"",
                          "\"Enter \"",
                          "\"Changing \"",
                          "One entry per line."};
  const char* set2[15] = {"Predisposing condition",
                          "Similarly presenting disease",
                          "Complication",
                          "Use the document (y/n) ?",
                          "\" is already present;\"",
                          "\"; the list is full;\"",
                          "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
                          "<Space>=More  <Esc>=Back",
                          "Prevalence",
                          "classification",
                          "DRG",
                          "ICD-9-CM code",
                          "\"               \"",
                          "Maximum number",
                          "\" reached;\""};
  for (int i = 0; i < 15; ++i) {
    m.set1[i] = set1[i];
    m.set2[i] = set2[i];
  }
  for (int i = 0; i < kWorkstationLines; ++i) m.workstation[i] = "Text " + std::to_string(i + 1);
  // Replaces the "Text 44" just stored, so it must follow both loops: the first fills set2, the
  // second would overwrite this entry.
  m.workstation[43] = m.set2[6];
  for (int n = 1; n <= 470; ++n) m.drg[n] = {"1.0000", "4.0"};
}

KbModel SynthesizeKnowledgeBase(SynthShape shape) {
  const bool below = shape == SynthShape::kBelowLimits;
  const int diseases = below ? kb::kMaxDiseases - 1 : kb::kMaxDiseases;
  const int attributes = below ? kb::kMaxAttributes - 1 : kb::kMaxAttributes;
  KbModel m;
  m.serial = "SYN01";
  m.standardAmount = "4500.00";
  SetPlainTexts(m);
  for (int c = 0; c < 50; ++c) m.classifications.push_back("Class" + std::to_string(100 + c));
  // The number keeps each wording unique, which matters because WriteSource names findings by
  // wording. Attribute 50 falls in Class100 and attribute 51 in Class101; multiples of 100 cost 0,
  // so their cost is not written.
  for (int a = 1; a <= attributes; ++a)
    m.attributes.push_back({"Finding " + std::to_string(a) + " of set " + std::to_string(a % 7),
                            static_cast<float>(a % 100), m.classifications[a % 50]});
  // At the limits: attributes 1-50 listed 400 times, 51-300 80 times, 301-1200 20 times,
  // 58000 references dealt in turn to diseases 1-1160, 50 each. Below them: 1-48 listed 399
  // times, 49-297 79 times, 298-1198 19 times and the highest, 1199, 400 times (49 long and
  // 249 medium slots), dealt to all 1199 diseases. Consecutive copies land on distinct diseases.
  m.diseases.resize(diseases);
  for (int d = 1; d <= diseases; ++d) {
    m.diseases[d - 1].name = "Disease " + std::to_string(d);
    // Spreads diseases over 50 consecutive codes, starting at the one for .0005; disease 50 is
    // back at the start.
    m.diseases[d - 1].prevalenceCode = kb::PrevalenceCode(".0005") + d % 50;
    m.diseases[d - 1].icd = "000.00";
    m.diseases[d - 1].drg = d % 2 ? "470" : "089090091";
    m.diseases[d - 1].chains[0] = {"Predisposing " + std::to_string(d)};
    // The second comment line is the paragraph mark, byte 255, alone.
    m.diseases[d - 1].chains[3] = {"Comment line one of " + std::to_string(d), "\xff"};
  }
  long item = 0;
  const int dealt = below ? diseases : 1160;
  for (int a = 1; a <= attributes; ++a) {
    // Below the limits this adds up to 56342 references, so diseases 1-1188 get 47 each and the
    // last 11 get 46.
    int copies = !below ? (a <= 50    ? 400
                           : a <= 300 ? 80
                                      : 20)
                        : (a == attributes ? 400
                           : a <= 48       ? 399
                           : a <= 297      ? 79
                                           : 19);
    for (int k = 0; k < copies; ++k, ++item) {
      // item runs on across attributes. At the limits attribute 1 goes to diseases 1-400 and
      // attribute 3 to 801-1160, then 1-40. No attribute has more copies than there are diseases
      // dealt to, so none repeats within a disease.
      int d = static_cast<int>(item % dealt) + 1;
      // Sensitivity cycles through 1 to 10, and every 13th reference, starting with the first, is
      // essential.
      m.diseases[d - 1].findings.push_back({a, static_cast<int>(item % 10) + 1, item % 13 == 0});
    }
  }
  m.help['d'] = {{1, {{"Synthetic help."}}}};
  m.help['m'] = {{1, {{"Synthetic help."}}}};
  m.help['t'] = {{1, {{"Synthetic help."}}}};
  return m;
}

}  // namespace zel::zelkb

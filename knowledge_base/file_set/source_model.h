#pragma once
// A knowledge base held in memory: what the source file says and what the files hold.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "knowledge_base/telecom_files.h"

namespace zel::zelkb {

struct AttributeDef {
  std::string wording;
  float cost = 0;
  std::string classification;  // stored form ("_" for blanks)
};

struct Finding {
  int attribute = 0;
  int sensitivity = 0;
  bool essential = false;
};

struct DiseaseDef {
  std::string name;
  int prevalenceCode = 0;
  std::string icd = "000.00";
  std::string drg = "470";
  std::vector<Finding> findings;
  std::array<std::vector<std::string>, 4> chains;  // predisposing, similar, complication, comment
};

struct HelpTopic {
  int record = 0;
  std::vector<std::vector<std::string>> pages;
};

struct DrgEntry {
  std::string weight;  // texts as stored; empty when the DRG carries no values
  std::string lengthOfStay;
};

struct Phone {
  std::string name;
  std::string number;
};

using knowledge_base::kComFields;
using knowledge_base::kComWidths;
inline constexpr int kWorkstationLines = 79;
using knowledge_base::kLogonRecords;
using knowledge_base::kTelephoneRecords;
inline constexpr int kPatientItems = 24;

struct KbModel {
  std::string name = "zel";
  std::string serial;
  std::string inferenceLimit = "0";  // as written in "key."
  int fixedDiseaseCount = 0;
  std::string otherDiseases = "All other diseases";
  std::string standardAmount = "0";
  std::string label = "Data Base";
  std::string drives = "C:,C:";
  int foreground = 7;
  int background = 0;
  std::string printLine = "LPT1:,10,6,8.5,11,,,,,1,,N,Y";
  std::array<std::string, kComFields> com{"COM1:", "1200", "N", "8", "1", "", "", "1", "1", "+"};
  std::vector<Phone> phones;
  std::vector<std::string> logons;
  std::vector<std::string> patientTemplate = std::vector<std::string>(kPatientItems);
  std::array<std::string, 15> set1;  // file lines as written (quotes included)
  std::array<std::string, 15> set2;
  std::vector<std::string> workstation = std::vector<std::string>(kWorkstationLines);
  std::vector<std::string> classifications;     // in source order
  std::vector<AttributeDef> attributes;         // attribute a at index a - 1
  std::vector<DiseaseDef> diseases;             // disease d at index d - 1
  std::array<DrgEntry, 471> drg;                // index = DRG number
  std::map<char, std::vector<HelpTopic>> help;  // by help letter, topics in record order
};

// Help letters of the programs: workstation, editors, telecommunications.
inline constexpr char kHelpLetters[] = {'d', 'm', 'p', 't'};

}  // namespace zel::zelkb

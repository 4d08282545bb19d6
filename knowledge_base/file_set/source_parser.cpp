/*
 * Turns source text into a KbModel and collects errors instead of stopping at the first.
 * ParseSource feeds a Parser line by line; Line sends each keyword to its handler, which decodes
 * the text, checks it and stores it only if it passes. Attributes and diseases wait in maps by
 * number until Finish, which must run last, checks what needs the whole source and moves them into
 * the model. DecodeText and EncodeText convert between the written and the stored form of a text.
 * CheckCodeTables then compares the optional code tables with the finished model's counts.
 */
#include "knowledge_base/file_set/source_parser.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "knowledge_base/arrays.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/drg_tables.h"
#include "knowledge_base/file_set/base_reader.h"
#include "knowledge_base/value_checks.h"
#include "platform/numeric_text.h"

namespace zel::zelkb {
namespace kb = zel::knowledge_base;

namespace {
// The two UTF-8 bytes of the paragraph sign, which the source shows for the stored byte 0xFF.
const std::string kPilcrow = "\xC2\xB6";

// The whole text must be one number: "12x", " 12", "+12" and a value too large for an int all
// fail. Use value only after true, since "12x" may already have set it to 12.
bool ParseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && p == text.data() + text.size();
}

using kb::IsPlainNumber;

// Dropping '\r' lets files with CR LF line ends parse alike. A blank that belongs to the end of a
// text must therefore be written \x20, as EncodeText does.
std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  return s;
}

// Splits "word rest" at the first blank.
std::pair<std::string, std::string> Head(const std::string& s) {
  // All blanks between the word and the rest are skipped: "7  fever" gives "7" and "fever". A tab
  // does not separate.
  size_t sp = s.find(' ');
  if (sp == std::string::npos) return {s, ""};
  size_t rest = s.find_first_not_of(' ', sp);
  return {s.substr(0, sp), rest == std::string::npos ? "" : s.substr(rest)};
}

// State carried from line to line. The member m refers into result, so a copied Parser would go on
// writing to the first one's model; keep one Parser per source.
struct Parser {
  std::string file;
  int line = 0;
  ParseResult result;
  KbModel& m = result.model;
  // Keyed by number, so the source may define attributes in any order; Finish reads them in
  // ascending order and finds gaps.
  std::map<int, AttributeDef> attributes;
  std::map<int, std::vector<int>> findingLines;  // by disease number, as its findings
  std::map<int, DiseaseDef> diseases;
  std::map<int, int> attributeLine, diseaseLine;
  std::map<std::string, int> wordingNumber;
  std::set<std::string> diseaseNames;
  // Empty before the first classification and after one whose name was refused.
  std::string currentClass;
  // The open disease, or null when a field line has nothing to belong to. It points into the map
  // diseases, whose elements stay in place when others are inserted.
  DiseaseDef* disease = nullptr;
  int diseaseNumber = 0;
  std::set<int> diseaseAttributes;
  // The open help topic. While it is set, Line passes everything but blank and comment lines to
  // HelpLine, so no topic can be added to the vector it points into.
  HelpTopic* topic = nullptr;
  char topicLetter = 0;
  std::set<std::string> seenKeys;
  std::set<int> set1Seen, set2Seen;
  bool phoneSeen = false, logonSeen = false, pfdataSeen = false;

  void Error(const std::string& sentence) { ErrorAt(line, sentence); }
  void ErrorAt(int at, const std::string& sentence) {
    result.errors.push_back(file + ":" + std::to_string(at) + ": " + sentence);
  }
  // Decodes a text and reports a failure at the current line. A caller that gets false just
  // returns, as the error is already recorded.
  bool Text(const std::string& source, std::string& bytes) {
    std::string problem;
    if (DecodeText(source, bytes, problem)) return true;
    Error(problem);
    return false;
  }
  // Measures the decoded bytes, so \x41 counts as one character. The message encodes the text
  // again to keep it printable.
  bool Fits(const std::string& what, const std::string& text, size_t width) {
    if (text.size() <= width) return true;
    Error(what + " \"" + EncodeText(text) + "\" is " + std::to_string(text.size()) +
          " characters long; at most " + std::to_string(width) + " fit.");
    return false;
  }
  // The value checks the editors and zelkb check share: what check would report is refused.
  bool Sound(const std::string& what, const std::string& text, const std::string& problem) {
    if (problem.empty()) return true;
    Error(what + " \"" + EncodeText(text) + "\" " + problem + ".");
    return false;
  }
  // The key is remembered even if its value is refused later, so a second line with it is an error
  // in either case.
  bool Once(const std::string& key) {
    if (seenKeys.insert(key).second) return true;
    Error("\"" + key + "\" is given twice.");
    return false;
  }

  // The order of the first tests matters: blank and comment lines are skipped even inside a help
  // topic, and an open topic takes its lines before any keyword is looked up, so help text cannot
  // be mistaken for one.
  void Line(const std::string& raw) {
    std::string s = TrimRight(raw);
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return;
    if (s[first] == '#') return;
    if (topic) return HelpLine(s.substr(first));
    auto [key, rest] = Head(s.substr(first));
    if (key == "database") return Database(rest);
    if (key == "serial") return Serial(rest);
    if (key == "inference-limit") return InferenceLimit(rest);
    if (key == "fixed-disease-count") return FixedCount(rest);
    if (key == "other-diseases") {
      Setting(key, rest, m.otherDiseases, kb::kNameWidth);
      // If Setting refused the line, this tests the value the model already had.
      Sound("other-diseases", m.otherDiseases, kb::NameProblem(m.otherDiseases));
      return;
    }
    if (key == "standard-amount") return StandardAmount(rest);
    if (key == "label") return Setting(key, rest, m.label, 78);
    if (key == "drives") return Setting(key, rest, m.drives, 78);
    if (key == "color") return Color(rest);
    if (key == "print") return Setting(key, rest, m.printLine, 250);
    if (key == "com") return Com(rest);
    if (key == "phone") return PhoneLine(rest);
    if (key == "logon") return Logon(rest);
    if (key == "pfdata") return Pfdata(rest);
    if (key == "message") return Message(rest);
    if (key == "workstation") return Workstation(rest);
    if (key == "drg-table") return DrgTable(rest);
    if (key == "classification") return Classification(rest);
    if (key == "attribute") return Attribute(rest);
    if (key == "disease") return Disease(rest);
    if (key == "help") return Help(rest);
    if (key == "prevalence" || key == "icd9" || key == "drg" || key == "finding" ||
        key == "essential" || key == "predisposing" || key == "similar" || key == "complication" ||
        key == "comment")
      return DiseaseField(key, rest);
    Error("unknown keyword \"" + key + "\".");
  }

  void Database(const std::string& rest) {
    if (!Once("database")) return;
    bool ok = !rest.empty() && rest.size() <= 8;
    // The cast matters: a negative char passed to isalnum would be undefined behaviour.
    for (char c : rest) ok = ok && std::isalnum(static_cast<unsigned char>(c));
    if (!ok) return Error("the data-base name must be 1 to 8 letters or digits.");
    m.name = rest;
  }
  // The target changes only if the text decodes and fits; otherwise it keeps the model's default.
  void Setting(const std::string& key, const std::string& rest, std::string& target, size_t width) {
    if (!Once(key)) return;
    std::string bytes;
    if (Text(rest, bytes) && Fits(key, bytes, width)) target = bytes;
  }
  void Serial(const std::string& rest) {
    if (!Once("serial")) return;
    std::string bytes;
    if (!Text(rest, bytes)) return;
    if (!IsSerial(bytes))
      return Error("the serial is one to five printable characters (printed on every report).");
    m.serial = bytes;
  }
  void InferenceLimit(const std::string& rest) {
    if (!Once("inference-limit")) return;
    if (!IsPlainNumber(rest)) return Error("inference-limit must be a decimal number.");
    m.inferenceLimit = rest;
  }
  void FixedCount(const std::string& rest) {
    if (!Once("fixed-disease-count")) return;
    int v;
    if (!ParseInt(rest, v) || v < 0 || v > kb::kMaxDiseases)
      return Error("fixed-disease-count must be a whole number from 0 to 1200.");
    m.fixedDiseaseCount = v;
  }
  void StandardAmount(const std::string& rest) {
    if (!Once("standard-amount")) return;
    if (!kb::StandardAmountProblem(rest).empty())
      return Error("standard-amount must be a number of at most 9 characters, e.g. 4500.00.");
    m.standardAmount = rest;
  }
  void Color(const std::string& rest) {
    if (!Once("color")) return;
    auto [f, b] = Head(rest);
    int fg, bg;
    // Equal colors are refused because the text would vanish into its background. A third word
    // stays in b and makes ParseInt fail.
    if (!ParseInt(f, fg) || !ParseInt(b, bg) || fg < 0 || fg > 7 || bg < 0 || bg > 7 || fg == bg)
      return Error("color needs two different colors from 0 to 7, foreground then background.");
    m.foreground = fg;
    m.background = bg;
  }
  void Com(const std::string& rest) {
    if (!Once("com")) return;
    std::vector<std::string> fields;
    std::stringstream ss(rest);
    std::string f;
    while (std::getline(ss, f, '|')) fields.push_back(f);
    // getline yields no empty field after a closing "|": "a|b|" gives only "a" and "b". The
    // missing third field is added here, so an empty last field still counts.
    if (!rest.empty() && rest.back() == '|') fields.push_back("");
    if (fields.size() != kComFields)
      return Error(
          "com needs 10 fields separated by \"|\": port, baud, parity, data bits, stop "
          "bits, line options, modem initialization, phone type, duplex, escape code.");
    for (int i = 0; i < kComFields; ++i) {
      std::string bytes;
      if (!Text(fields[i], bytes) ||
          !Fits("com field " + std::to_string(i + 1), bytes, kComWidths[i]))
        return;
      m.com[i] = bytes;
    }
  }
  void PhoneLine(const std::string& rest) {
    if (!phoneSeen) m.phones.clear();
    phoneSeen = true;
    // The first " | " divides the line, so a name cannot contain it. With nothing after the bar,
    // TrimRight has already removed the last blank and the line fails here.
    size_t bar = rest.find(" | ");
    if (bar == std::string::npos) return Error("phone needs a name, \" | \" and a number.");
    Phone p;
    if (!Text(rest.substr(0, bar), p.name) || !Text(rest.substr(bar + 3), p.number)) return;
    if (!Fits("service name", p.name, 30) || !Fits("telephone number", p.number, 32)) return;
    if (p.name.empty() || p.name[0] == '-')
      return Error(
          "a service name may not be empty or begin with \"-\" (that marks a free entry).");
    if (m.phones.size() == kTelephoneRecords)
      return Error("the directory holds 45 entries at most.");
    m.phones.push_back(p);
  }
  void Logon(const std::string& rest) {
    if (!logonSeen) m.logons.clear();
    logonSeen = true;
    std::string name;
    if (!Text(rest, name) || !Fits("log-on name", name, 30)) return;
    if (name.empty() || name[0] == '-' || name.find("  ") != std::string::npos)
      return Error("a log-on name may not be empty, begin with \"-\" or hold two blanks in a row.");
    if (m.logons.size() == kLogonRecords) return Error("15 log-on sequences at most.");
    m.logons.push_back(name);
  }
  void Pfdata(const std::string& rest) {
    // The model starts with kPatientItems empty items. The first pfdata line clears them, so the
    // given lines replace the defaults instead of following them.
    if (!pfdataSeen) m.patientTemplate.clear();
    pfdataSeen = true;
    std::string bytes;
    if (Text(rest, bytes)) m.patientTemplate.push_back(bytes);
  }
  void Message(const std::string& rest) {
    auto [id, text] = Head(rest);
    int set = 0, n = 0;
    // Set and number are read apart, not as a decimal: "1.15" is message 15 of set 1, stored at
    // index 14.
    size_t dot = id.find('.');
    if (dot == std::string::npos || !ParseInt(id.substr(0, dot), set) ||
        !ParseInt(id.substr(dot + 1), n) || set < 1 || set > 2 || n < 1 || n > 15)
      return Error("message needs a number 1.1 to 1.15 or 2.1 to 2.15.");
    // The number counts as seen before its text is decoded, so a bad text is not also reported as
    // a missing message by Finish.
    if (!(set == 1 ? set1Seen : set2Seen).insert(n).second)
      return Error("message " + id + " is given twice.");
    std::string bytes;
    if (Text(text, bytes)) (set == 1 ? m.set1 : m.set2)[n - 1] = bytes;
  }
  void Workstation(const std::string& rest) {
    auto [id, text] = Head(rest);
    int n;
    if (!ParseInt(id, n) || n < 1 || n > kWorkstationLines)
      return Error("workstation needs a line number from 1 to 79.");
    std::string bytes;
    if (Text(text, bytes)) m.workstation[n - 1] = bytes;
  }
  void DrgTable(const std::string& rest) {
    auto [id, values] = Head(rest);
    int n;
    if (!ParseInt(id, n) || n < 1 || n > kb::kDrgCount)
      return Error("drg-table needs a DRG number from 1 to 470.");
    auto [weight, more] = Head(values);
    auto [los, extra] = Head(more);
    // A third value is refused, but a comment may follow the two: in "12 1.0345 5.2 # note" extra
    // is "# note".
    if (!extra.empty() && extra[0] != '#')
      return Error("drg-table takes a DRG number, a weight and a length of stay.");
    if (weight.empty() != los.empty())
      return Error("drg-table needs both a weight and a length of stay, or neither.");
    if (!kb::WeightProblem(weight).empty())
      return Error(
          "a DRG weight is a number from 0 to 9.9999 of at most 6 characters, e.g. 1.0345.");
    if (!kb::LengthOfStayProblem(los).empty())
      return Error("a length of stay is a number from 0 to 99.9 of at most 4 characters.");
    // The table is indexed by the DRG number itself, so entry 0 stays unused.
    m.drg[n] = {weight, los};
  }
  void Classification(const std::string& rest) {
    // A classification closes the open disease; field lines after it need a new disease line.
    disease = nullptr;
    std::string bytes;
    if (!Text(rest, bytes)) return;
    std::string name = kb::NormalizeClassificationName(bytes);
    // Cleared before the checks below, so a name they refuse leaves no current class. Attribute
    // then skips the lines under it quietly if an earlier classification was accepted, which
    // spares one error per attribute.
    currentClass.clear();
    if (name.empty()) return Error("a classification needs a name.");
    if (!Fits("classification name", name, kb::kClassificationWidth)) return;
    for (unsigned char c : name)
      if (c < 0x20 || c >= 0x7F)
        return Error("a classification name may hold only printable ASCII.");
    if (!Sound("classification name", name, kb::ClassificationNameProblem(name))) return;
    if (kb::IsReservedClassificationName(name))
      return Error("classification \"" + name +
                   "\" would be named like a file of the data base "
                   "(its first eight characters); choose another name.");
    if (kb::IsDuplicateClassification(m.classifications, name))
      return Error("classification \"" + name +
                   "\" has the same first eight characters as "
                   "another classification.");
    if (m.classifications.size() == kb::kMaxClassifications)
      return Error("more than 50 classifications.");
    m.classifications.push_back(name);
    currentClass = name;
  }
  void Attribute(const std::string& rest) {
    disease = nullptr;
    if (currentClass.empty() && m.classifications.empty())
      return Error("an attribute must follow its classification line.");
    if (currentClass.empty()) return;  // its classification line was refused
    auto [id, text] = Head(rest);
    int n;
    if (!ParseInt(id, n) || n < 1 || n > kb::kMaxAttributes)
      return Error("attribute needs a number from 1 to 1200, then its wording.");
    AttributeDef a;
    a.classification = currentClass;
    // The "$" is looked for before decoding. A wording that itself begins with one is written
    // \x24, which passes this test and becomes "$" only in Text. For "$12.50 fever" the cost is
    // 12.50 and the wording "fever".
    if (text.size() > 1 && text[0] == '$') {
      auto [cost, wording] = Head(text.substr(1));
      double v = platform::NumericValue(cost);
      if (!IsPlainNumber(cost) || !kb::CostProblem(v).empty())
        return Error("a cost is $ and a number up to 9999.99.");
      a.cost = static_cast<float>(v);
      text = wording;
    }
    if (!Text(text, a.wording)) return;
    if (a.wording.empty()) return Error("attribute " + id + " has no wording.");
    if (!Fits("attribute wording", a.wording, 30)) return;
    // TrimRight has removed plain blanks, so only one written as \x20 can get here.
    if (a.wording.back() == ' ') return Error("a wording may not end with a blank.");
    if (!Sound("attribute wording", a.wording, kb::NameProblem(a.wording))) return;
    if (attributes.count(n))
      return Error("attribute number " + id + " is used twice (first at line " +
                   std::to_string(attributeLine[n]) + ").");
    if (wordingNumber.count(a.wording))
      return Error("attribute wording \"" + EncodeText(a.wording) + "\" is used twice.");
    // Entered under the decoded wording and only after all checks have passed, so a finding can
    // refer only to an accepted attribute.
    wordingNumber[a.wording] = n;
    attributeLine[n] = line;
    attributes[n] = a;
  }
  void Disease(const std::string& rest) {
    // Reset first: if this line is refused, the fields below it are reported instead of being
    // added to the disease before it.
    disease = nullptr;
    auto [id, text] = Head(rest);
    int n;
    if (!ParseInt(id, n) || n < 1 || n > kb::kMaxDiseases)
      return Error("disease needs a number from 1 to 1200, then its name.");
    DiseaseDef d;
    // Stands unless a prevalence line follows.
    d.prevalenceCode = kb::PrevalenceCode(kb::kDefaultPrevalence);
    if (!Text(text, d.name)) return;
    if (d.name.empty() || d.name == kb::kRemovedMark)
      return Error("disease " + id + " needs a name.");
    if (!Fits("disease name", d.name, 30)) return;
    if (d.name.back() == ' ') return Error("a disease name may not end with a blank.");
    if (!Sound("disease name", d.name, kb::NameProblem(d.name))) return;
    if (diseases.count(n))
      return Error("disease number " + id + " is used twice (first at line " +
                   std::to_string(diseaseLine[n]) + ").");
    // The last check, because it also enters the name; a disease refused above does not reserve
    // its name.
    if (!diseaseNames.insert(d.name).second)
      return Error("disease name \"" + EncodeText(d.name) + "\" is used twice.");
    diseaseLine[n] = line;
    disease = &(diseases[n] = d);
    diseaseNumber = n;
    // The set guards against an attribute listed twice within one disease, so it starts empty for
    // each.
    diseaseAttributes.clear();
  }
  // Adds one field to the open disease. A repeated prevalence, icd9 or drg line replaces the
  // earlier value, while findings and chain lines add up in source order.
  void DiseaseField(const std::string& key, const std::string& rest) {
    if (!disease) return Error("\"" + key + "\" must follow a disease line.");
    DiseaseDef& d = *disease;
    if (key == "prevalence") {
      double p = platform::NumericValue(rest);
      if (!IsPlainNumber(rest) || p > 1) return Error("a prevalence is a fraction from 0 to 1.");
      d.prevalenceCode = kb::PrevalenceCode(rest);
    } else if (key == "icd9") {
      std::string bytes;
      if (Text(rest, bytes) && Fits("ICD-9-CM code", bytes, 6)) d.icd = bytes;
    } else if (key == "drg") {
      bool ok = !rest.empty() && rest.size() % 3 == 0 && rest.size() <= 9;
      // Each group of three digits is tested by itself: "089090091" is read as 89, 90 and 91. The
      // text is stored as written, leading zeros included.
      for (size_t i = 0; ok && i < rest.size(); i += 3) {
        int v;
        ok = ParseInt(rest.substr(i, 3), v) && v >= 1 && v <= kb::kDrgCount;
      }
      if (!ok) return Error("a DRG is three digits (1-470), or nine for the age groups A, B, C.");
      d.drg = rest;
    } else if (key == "finding" || key == "essential") {
      auto [sens, wording] = Head(rest);
      int s;
      if (!ParseInt(sens, s) || s < 1 || s > 10)
        return Error("sensitivity \"" + sens + "\" is outside 1-10 (1 = 10% ... 10 = 100%).");
      std::string bytes;
      if (!Text(wording, bytes)) return;
      // Found by the decoded wording, so the spelling in the source may differ from that of the
      // attribute line, for example by an escape. The attribute line must come earlier in the
      // source.
      auto it = wordingNumber.find(bytes);
      if (it == wordingNumber.end())
        return Error("unknown attribute \"" + wording +
                     "\" (attributes must be defined before "
                     "the diseases that use them).");
      if (!diseaseAttributes.insert(it->second).second)
        return Error("attribute \"" + wording + "\" is listed twice for this disease.");
      if (d.findings.size() == 50)
        return Error("disease " + std::to_string(diseaseNumber) + " has more than 50 attributes.");
      d.findings.push_back({it->second, s, key == "essential"});
      // Added together with the finding, so both lists share one index; ListLimits relies on this
      // to cite the line of a reference.
      findingLines[diseaseNumber].push_back(line);
    } else {
      // The index follows the order of DiseaseDef::chains; 3 is the comment chain, which has a
      // wider line and may hold empty lines.
      int chain = key == "predisposing" ? 0 : key == "similar" ? 1 : key == "complication" ? 2 : 3;
      std::string bytes;
      if (!Text(rest, bytes)) return;
      if (!Fits(key + " line", bytes, chain == 3 ? 36 : 30)) return;
      if (bytes.find('\x7f') != std::string::npos) return Error("character 127 cannot be stored.");
      // The decoded paragraph sign is the byte 0xFF. As find gives the first one, a second mark
      // after it is refused too.
      size_t mark = bytes.find('\xff');
      if (mark != std::string::npos && (chain != 3 || mark + 1 != bytes.size()))
        return Error("the paragraph mark may only end a comment line.");
      if (chain < 3 &&
          (bytes.empty() || bytes.find("  ") != std::string::npos || bytes.back() == ' '))
        return Error(
            "an association line may not be empty, hold two blanks in a row or end "
            "with a blank (it would be cut there on reading).");
      d.chains[chain].push_back(bytes);
    }
  }
  void Help(const std::string& rest) {
    disease = nullptr;
    auto [letter, id] = Head(rest);
    int n;
    if (letter.size() != 1 ||
        std::string_view(kHelpLetters, std::size(kHelpLetters)).find(letter[0]) ==
            std::string_view::npos ||
        !ParseInt(id, n) || n < 1 || n > 32000)
      return Error("help needs a program letter (d, m, p or t) and a record number.");
    topicLetter = letter[0];
    auto& topics = m.help[topicLetter];
    for (auto& t : topics)
      if (t.record == n) return Error("help " + letter + " " + id + " is given twice.");
    // A topic starts with one empty page, so HelpLine can use pages.back() from the first line on.
    topics.push_back({n, {{}}});
    topic = &topics.back();
  }
  void HelpLine(const std::string& s) {
    if (s == "end") {
      // An empty last page means that "end" came right after the help line or after "page". The
      // topic is closed even after an error, so the lines that follow are read as keywords again.
      auto& pages = topic->pages;
      if (pages.back().empty())
        Error("a help topic or page may not be empty.");
      else if (pages.size() == 1 && pages[0].size() == 1 &&
               pages[0][0].find_first_not_of(' ') == std::string::npos)
        Error("a help topic may not be a single empty line.");
      topic = nullptr;
      return;
    }
    if (s == "page") {
      // Refusing here keeps empty pages out of the middle of a topic; the current page stays open
      // for more lines.
      if (topic->pages.back().empty()) return Error("a help page may not be empty.");
      topic->pages.emplace_back();
      return;
    }
    if (s[0] != '|') return Error("a help line starts with \"|\" (or is \"page\" or \"end\").");
    std::string text = s.substr(1);
    // One blank after the bar is part of the notation; further blanks are indentation. "|   x"
    // gives two blanks and "x".
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    std::string bytes;
    if (!Text(text, bytes) || !Fits("help line", bytes, 77)) return;
    if (topic->pages.back().size() == 4) return Error("a help page holds four lines at most.");
    topic->pages.back().push_back(bytes);
  }

  // Limits of the inverted lists. Each error cites the reference that crosses its limit,
  // reading the source from the top: the 401st of one attribute, or the one that makes the
  // 251st attribute of 21-80 references or the 51st of more than 80.
  void ListLimits() {
    // The map yields diseases by number, which need not be their order in the source. Each finding
    // has its own line, so sorting the pairs by line restores the order of reading.
    std::vector<std::pair<int, int>> references;  // (line, attribute)
    for (auto& [n, d] : diseases)
      for (size_t i = 0; i < d.findings.size(); ++i)
        references.push_back({findingLines[n][i], d.findings[i].attribute});
    std::sort(references.begin(), references.end());
    std::vector<int> listed(kb::kMaxAttributes + 1), seen(kb::kMaxAttributes + 1);
    for (auto [at, a] : references) ++listed[a];
    std::vector<int> line21(kb::kMaxAttributes + 1), line81(kb::kMaxAttributes + 1);
    for (auto [at, a] : references) {
      // The running count meets each limit once, so an attribute gets one error however far it
      // goes over. The lines of its 21st and 81st references are kept, as those are where it
      // outgrows a short and a medium list.
      int count = ++seen[a];
      if (count == kb::kShortSlots + 1) line21[a] = at;
      if (count == kb::kMediumSlots + 1) line81[a] = at;
      if (count == kb::kLongSlots + 1)
        ErrorAt(at, "attribute " + std::to_string(a) + " is listed by " +
                        std::to_string(listed[a]) + " diseases; at most 400 fit.");
    }
    std::vector<int> mediumLines, longLines;
    // An attribute counts only in its final class: with 90 references it takes a long list and no
    // medium one, though it passed 21 on the way.
    for (size_t a = 1; a < listed.size(); ++a) {
      if (listed[a] > kb::kMediumSlots)
        longLines.push_back(line81[a]);
      else if (listed[a] > kb::kShortSlots)
        mediumLines.push_back(line21[a]);
    }
    // The lines were gathered by attribute number. Once sorted, the entry at index kMaxMediumLists
    // is the first one too many as the source is read.
    std::sort(mediumLines.begin(), mediumLines.end());
    std::sort(longLines.begin(), longLines.end());
    if (mediumLines.size() > kb::kMaxMediumLists)
      ErrorAt(mediumLines[kb::kMaxMediumLists],
              std::to_string(mediumLines.size()) +
                  " attributes are listed by 21 to 80 diseases; at most 250 fit.");
    if (longLines.size() > kb::kMaxLongLists)
      ErrorAt(longLines[kb::kMaxLongLists],
              std::to_string(longLines.size()) +
                  " attributes are listed by more than 80 diseases; at most 50 fit.");
  }
  // Runs after the last line, even if errors were found. Error cites that last line here, since a
  // missing item has no line of its own.
  void Finish() {
    if (topic) Error("help topic without \"end\".");
    if (m.serial.empty()) Error("the serial is missing (\"serial\" and one to five characters).");
    for (int i = 0; i < 15; ++i) {
      if (!set1Seen.count(i + 1)) Error("message 1." + std::to_string(i + 1) + " is missing.");
      if (!set2Seen.count(i + 1)) Error("message 2." + std::to_string(i + 1) + " is missing.");
    }
    int expect = 1;
    // With the numbers 1, 2 and 4, the loop meets 4 while expecting 3, reports 3 and stops. The
    // model then holds only the first two, so it is complete only when there are no errors.
    for (auto& [n, a] : attributes) {
      if (n != expect) {
        Error("attribute numbers must run from 1 without gaps; " + std::to_string(expect) +
              " is missing.");
        break;
      }
      ++expect;
      m.attributes.push_back(a);
    }
    expect = 1;
    for (auto& [n, d] : diseases) {
      if (n != expect) {
        Error("disease numbers must run from 1 without gaps; " + std::to_string(expect) +
              " is missing.");
        break;
      }
      ++expect;
      m.diseases.push_back(d);
    }
    if (m.fixedDiseaseCount > static_cast<int>(m.diseases.size()))
      Error("fixed-disease-count is larger than the number of diseases.");
    ListLimits();
    for (char letter : kHelpLetters) {
      // The lookup creates an empty list for a letter without topics, so every help letter has an
      // entry afterwards.
      auto& topics = m.help[letter];
      std::sort(topics.begin(), topics.end(),
                [](const HelpTopic& a, const HelpTopic& b) { return a.record < b.record; });
      for (size_t i = 0; i + 1 < topics.size(); ++i) {
        // A topic fills one record per line from its own number on: six lines at record 10 take 10
        // to 15, so the next may start at 16 but not at 15. Sorting first makes the neighbour the
        // only one to compare.
        int size = 0;
        for (auto& p : topics[i].pages) size += static_cast<int>(p.size());
        if (topics[i].record + size > topics[i + 1].record)
          result.errors.push_back(file + ": help " + std::string(1, letter) + " " +
                                  std::to_string(topics[i].record) + " runs into help record " +
                                  std::to_string(topics[i + 1].record) + ".");
      }
    }
  }
};
}  // namespace

// Gives the stored bytes of a written text. It stops at the first fault with the reason in
// problem, and bytes then holds only the part before it.
bool DecodeText(const std::string& source, std::string& bytes, std::string& problem) {
  bytes.clear();
  for (size_t i = 0; i < source.size(); ++i) {
    unsigned char c = source[i];
    // Must come before the test for unprintable bytes, which would refuse the first byte of the
    // sign.
    if (source.compare(i, 2, kPilcrow) == 0) {
      bytes += '\xff';
      ++i;
    } else if (c == '\\') {
      if (i + 1 < source.size() && source[i + 1] == '\\') {
        bytes += '\\';
        ++i;
      } else if (i + 3 < source.size() && source[i + 1] == 'x' &&
                 std::isxdigit(static_cast<unsigned char>(source[i + 2])) &&
                 std::isxdigit(static_cast<unsigned char>(source[i + 3]))) {
        // "\x41" becomes the single byte 0x41; the loop's own step passes the fourth character.
        bytes += static_cast<char>(std::stoi(source.substr(i + 2, 2), nullptr, 16));
        i += 3;
      } else {
        problem = "a backslash starts \\\\ or \\xHH only.";
        return false;
      }
    } else if (c < 0x20 || c >= 0x7F) {
      problem = "only printable ASCII may be written as is; write other bytes as \\xHH.";
      return false;
    } else {
      bytes += static_cast<char>(c);
    }
  }
  return true;
}

// The reverse of DecodeText: decoding the result gives the same bytes again. A final blank is
// escaped because TrimRight would drop it, and a leading "$" because Attribute would take it for a
// cost.
std::string EncodeText(const std::string& bytes) {
  std::string out;
  static const char* hex = "0123456789ABCDEF";
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = bytes[i];
    bool lastBlank = c == ' ' && i + 1 == bytes.size();
    if (c == 0xFF)
      out += kPilcrow;
    else if (c == '\\')
      out += "\\\\";
    else if (c < 0x20 || c >= 0x7F || lastBlank || (c == '$' && i == 0)) {
      out += "\\x";
      // The unsigned c keeps both indexes within 0 to 15: 0xE9 gives 'E' and '9'.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Lines are counted before they are parsed, so messages number them from 1. The result is moved
// out of the Parser, which is not used again.
ParseResult ParseSource(const std::string& text, const std::string& fileName) {
  Parser p;
  p.file = fileName;
  std::stringstream ss(text);
  std::string raw;
  while (std::getline(ss, raw)) {
    ++p.line;
    p.Line(raw);
  }
  p.Finish();
  return std::move(p.result);
}

ParseResult ParseSourceFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // An unreadable file gives one error and a default model, so look at the errors before using
    // the model.
    ParseResult r;
    r.errors.push_back(path.string() + ": cannot be opened.");
    return r;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseSource(ss.str(), path.string());
}

namespace {
// The fields of one CSV line (double quotes honoured).
std::vector<std::string> CsvFields(const std::string& line) {
  // Starting with one field makes an empty line give one empty field. The quotes themselves are
  // dropped, and a comma between them stays in the field.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted)
      fields.emplace_back();
    else if (c != '\r')
      fields.back() += c;
  }
  return fields;
}

void CheckTable(const std::filesystem::path& path, const std::string& header, int limit,
                const std::string& what, std::vector<std::string>& errors) {
  std::ifstream in(path);
  // The tables are optional: one that cannot be opened adds no error.
  if (!in) return;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    std::string where = path.string() + ":" + std::to_string(n) + ": ";
    if (n == 1) {
      if (line != header && line != header + "\r")
        errors.push_back(where + "the header must be \"" + header + "\".");
      continue;
    }
    auto fields = CsvFields(line);
    int v;
    // A blank line has one field and is reported here too. The range test below is reached only
    // when v has been read.
    if (fields.size() != 2 || !ParseInt(fields[1], v))
      errors.push_back(where + "expected two fields, the second a number.");
    else if (v < 1 || v > limit)
      errors.push_back(where + what + " " + fields[1] + " does not exist (the source has " +
                       std::to_string(limit) + ").");
  }
}
}  // namespace

// Looks for the tables beside the source file and appends to errors. The limits are the model's
// counts, so the model should come from a parse without errors; a gap in the numbers would have
// cut it short.
void CheckCodeTables(const std::filesystem::path& sourcePath, const KbModel& model,
                     std::vector<std::string>& errors) {
  auto dir = sourcePath.parent_path();
  CheckTable(dir / "finding-codes.csv", "code,attribute", static_cast<int>(model.attributes.size()),
             "attribute", errors);
  CheckTable(dir / "condition-codes.csv", "condition,disease",
             static_cast<int>(model.diseases.size()), "disease", errors);
}

}  // namespace zel::zelkb

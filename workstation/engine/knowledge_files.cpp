/*
 * Serves the analyses with disease lists and attribute codes from the knowledge-base files,
 * loading tables and opening files at the latest on the first read that needs them. The steps
 * build on each other: the codes tables are read with the attribute count, and the list files are
 * opened with both counts and both tables. One constructor runs all steps at once, the other
 * leaves them to the caller or to the first read. Both kinds of read check attribute numbers
 * against the loaded count.
 */
#include "workstation/engine/knowledge_files.h"

#include <algorithm>
#include <string_view>

#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/key_file.h"
#include "workstation/engine/codes.h"

namespace zel::workstation::engine {
namespace kbf = knowledge_base::files;
namespace {

// Essential, sensitivity 100%, attribute 1200.
constexpr int kHighestPlainCode = kEssentialOffset + kRecordSlots * 9 + 1200;

// Trailing blanks are ignored, so the mark padded with spaces counts as removed, and so does a
// record of blanks only.
bool IsRemovedName(std::string_view record) {
  const auto end = record.find_last_not_of(' ');
  return end == std::string_view::npos || record.substr(0, end + 1) == knowledge_base::kRemovedMark;
}

platform::RandomFile OpenForReading(const knowledge_base::KnowledgeBase& kb,
                                    const knowledge_base::FileKind& kind) {
  return platform::OpenExistingRandomFile(kb.drives(), kb.FileName(kind), kind.recordLength);
}

}  // namespace

KnowledgeFiles::KnowledgeFiles(const knowledge_base::KnowledgeBase& kb, LoadStepByStep)
    : kb_(&kb) {}

KnowledgeFiles::KnowledgeFiles(const knowledge_base::KnowledgeBase& kb)
    : KnowledgeFiles(kb, LoadStepByStep{}) {
  EnsureCounts();
  EnsureListCodes();
  OpenListFiles();
  attributeLists_.emplace(OpenForReading(kb, kbf::kAttributeList));
  names_.emplace(OpenForReading(kb, kbf::kDisease));
}

void KnowledgeFiles::SetCounts(const knowledge_base::Counts& counts) {
  diseaseCount_ = counts.DiseaseCount;
  attributeCount_ = counts.AttributeCount;
  otherDiseaseLimit_ = static_cast<float>(counts.InferenceLimit);
  countsSet_ = true;
  // List files that are already open get the new counts too; otherwise OpenListFiles passes them
  // on opening.
  if (lists_) lists_->SetCounts(diseaseCount_, attributeCount_);
}

void KnowledgeFiles::SetListCodes(std::vector<int> medium, std::vector<int> large) {
  medium_ = std::move(medium);
  large_ = std::move(large);
  codesSet_ = true;
  lists_.reset();  // reopened with the new tables on the next read
}

void KnowledgeFiles::EnsureCounts() {
  if (!countsSet_) SetCounts(knowledge_base::ReadCounts(*kb_));
}

void KnowledgeFiles::EnsureListCodes() {
  if (codesSet_) return;
  EnsureCounts();
  std::vector<int> large = knowledge_base::ReadCodesFile(*kb_, kbf::kLongCodes, attributeCount_);
  std::vector<int> medium = knowledge_base::ReadCodesFile(*kb_, kbf::kMediumCodes, attributeCount_);
  SetListCodes(std::move(medium), std::move(large));
}

const std::string& KnowledgeFiles::OpenListFiles() {
  EnsureListCodes();
  // The old files are let go first, and lists_ is set again only after the serial has been read.
  // If a step throws, lists_ stays empty and the next list read tries again.
  lists_.reset();
  knowledge_base::DiseaseLists lists = knowledge_base::DiseaseLists::OpenForReading(
      *kb_, diseaseCount_, attributeCount_, medium_, large_);
  serial_ = lists.ReadShortRecord(kRecordSlots).substr(0, 5);
  lists_.emplace(std::move(lists));
  return serial_;
}

void KnowledgeFiles::ReadDiseaseList(int attribute, DiseaseList& list) {
  list.entries.clear();
  list.capacity = knowledge_base::kShortSlots;
  // Opening comes before the range check because attributeCount_ is 0 until the counts are loaded,
  // which would make every attribute look out of range.
  if (!lists_) OpenListFiles();
  if (attribute < 1 || attribute > attributeCount_) return;
  list.capacity = lists_->ReadReferences(attribute, list.entries);
}

std::vector<int16_t> KnowledgeFiles::ReadDiseaseAttributes(int disease) {
  std::vector<int16_t> codes;
  ReadDiseaseAttributesInto(disease, codes);
  return codes;
}

void KnowledgeFiles::ReadDiseaseAttributesInto(int disease, std::vector<int16_t>& codes) {
  codes.clear();
  if (disease < 1 || disease > kMaxDiseaseNumber) return;
  // The checks below need attributeCount_; with 0 no code could pass them.
  EnsureCounts();
  if (!names_) names_.emplace(OpenForReading(*kb_, kbf::kDisease));
  // record_ holds the name first and is then overwritten by the attribute list, so the name has to
  // be judged before the second read.
  names_->ReadInto(disease, record_);
  if (IsRemovedName(record_)) return;
  if (!attributeLists_) attributeLists_.emplace(OpenForReading(*kb_, kbf::kAttributeList));
  attributeLists_->ReadInto(disease, record_);
  // The entries before the first 8224, at most 50. A code in the range an editor writes
  // (1 ... 24019 but 12010) naming an attribute of the data base is its own encoding and is
  // taken as it is; any other goes through the record layout's decoding and its checks.
  const size_t end = std::min<size_t>(record_.size() & ~size_t{1}, 100);
  // Each code takes two bytes, so 100 bytes give the 50 codes; an odd last byte is dropped.
  for (size_t offset = 0; offset < end; offset += 2) {
    const int16_t value = platform::ReadInt16(record_, offset);
    if (value == knowledge_base::kListSentinel) break;
    // The remainder is the attribute number: 3608 = 3 x 1201 + 5 names attribute 5. Negative
    // values give no positive remainder and go on to the decoding.
    const int attribute = value % kRecordSlots;
    if (value > 0 && value <= kHighestPlainCode && value != kEssentialOffset && attribute >= 1 &&
        attribute <= attributeCount_) {
      codes.push_back(value);
      continue;
    }
    const knowledge_base::AttributeEntry entry = knowledge_base::AttributeEntry::Decode(value);
    if (entry.attribute < 1 || entry.attribute > attributeCount_ || entry.sensitivity < 1 ||
        entry.sensitivity > 10) {
      knowledge_base::ThrowDamaged(
          kb_->FileName(kbf::kAttributeList),
          "record " + std::to_string(disease) + " names an attribute outside the data base");
    }
    // Stored in the encoded form again, so callers can take the attribute as the remainder for
    // these codes as well.
    codes.push_back(entry.Encode());
  }
}

void LoadAnalysisData(AnalysisState& state, const knowledge_base::KnowledgeBase& kb,
                      const KnowledgeFiles& files) {
  const knowledge_base::IndexArray prevalence =
      knowledge_base::ReadArrayImage(kb, kbf::kPrevalence);
  for (int d = 0; d < knowledge_base::kArrayElements; ++d) state.PrevalenceTable[d] = prevalence[d];
  // Has to follow the copy, so that no value from the file remains in this element.
  state.PrevalenceTable[kOtherDiseases] = 0;
  // Reading the limit loads nothing: it is 0 unless the counts were set in files beforehand.
  state.OtherDiseaseLimit = files.OtherDiseaseLimit();
}

}  // namespace zel::workstation::engine

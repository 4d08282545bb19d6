/*
 * Supplies the analyses with the diseases of an attribute and the attribute codes of a disease.
 * ReadDiseaseList chooses among three list files by the tables given to SetListCodes and opens the
 * files itself if that has not been done. An attribute in neither table is read from the short
 * file, so the tables must be set before lists are read.
 */
#include "workstation/data/knowledge_files.h"

#include <algorithm>

#include "knowledge_base/disease_records.h"
#include "workstation/engine/codes.h"

namespace zel::workstation {

namespace kbf = knowledge_base::files;

std::string KnowledgeFiles::OpenListFiles() {
  const auto& drives = kb_.drives();
  shortLists_.reset();
  mediumLists_.reset();
  longLists_.reset();
  // All files and the serial are obtained in locals first; if one of these steps throws, the
  // members stay empty, ListFilesOpen remains false and a later call tries again.
  auto shortFile = platform::OpenExistingRandomFile(drives, kb_.FileName(kbf::kShortLists), 40);
  auto mediumFile = platform::OpenExistingRandomFile(drives, kb_.FileName(kbf::kMediumLists), 160);
  auto longFile = platform::OpenExistingRandomFile(drives, kb_.FileName(kbf::kLongLists), 800);
  std::string serial = shortFile.Read(engine::kRecordSlots).substr(0, 5);
  shortLists_.emplace(std::move(shortFile));
  mediumLists_.emplace(std::move(mediumFile));
  longLists_.emplace(std::move(longFile));
  return serial;
}

void KnowledgeFiles::SetListCodes(std::vector<int> medium, std::vector<int> large) {
  medium_ = std::move(medium);
  large_ = std::move(large);
}

void KnowledgeFiles::ReadDiseaseList(int attribute, engine::DiseaseList& list) {
  list.entries.clear();
  list.capacity = 20;
  if (attribute < 1 || attribute > engine::kMaxDiseaseNumber) return;
  if (!ListFilesOpen()) OpenListFiles();
  const platform::RandomFile* file = &*shortLists_;
  // The short file is indexed by the attribute number itself, the other two by the place in their
  // table: with large_ holding 7 and 40, attribute 40 is record 2 of the long file. The large
  // table is searched first and wins if a number is in both.
  long record = attribute;
  list.capacity = 20;
  if (auto it = std::find(large_.begin(), large_.end(), attribute); it != large_.end()) {
    file = &*longLists_;
    record = it - large_.begin() + 1;
    list.capacity = 400;
  } else if (auto m = std::find(medium_.begin(), medium_.end(), attribute); m != medium_.end()) {
    file = &*mediumLists_;
    record = m - medium_.begin() + 1;
    list.capacity = 80;
  }
  const std::string bytes = file->Read(record);
  // A reference takes two bytes, so records of 40, 160 and 800 bytes hold 20, 80 and 400; a
  // shorter read lowers the limit.
  const int slots = std::min<int>(list.capacity, static_cast<int>(bytes.size() / 2));
  for (int i = 0; i < slots; ++i) {
    const int16_t reference = platform::ReadInt16(bytes, 2 * i);
    if (reference == 0) break;
    // A reference to no disease of this data base is damage; it credits nobody.
    const int disease = engine::DiseaseOfReference(reference);
    // A bad reference is skipped and the reading goes on, whereas a zero ends the list. While
    // diseaseCount_ is 0, only the general maximum limits the number.
    if (reference < 0 || disease < 1 || disease > engine::kMaxDiseaseNumber ||
        (diseaseCount_ > 0 && disease > diseaseCount_))
      continue;
    list.entries.push_back(reference);
  }
}

std::vector<int16_t> KnowledgeFiles::ReadDiseaseAttributes(int disease) {
  std::vector<int16_t> codes;
  if (disease < 1 || disease > engine::kMaxDiseaseNumber) return codes;
  // A removed disease gives an empty result, just as a number out of range does, so callers cannot
  // tell the two apart.
  if (knowledge_base::IsRemovedDisease(kb_, disease)) return codes;
  for (const auto& entry :
       knowledge_base::ReadAttributeList(kb_, disease, engine::kMaxDiseaseNumber))
    codes.push_back(entry.Encode());
  return codes;
}

}  // namespace zel::workstation

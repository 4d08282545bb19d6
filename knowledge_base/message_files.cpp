/*
 * Loads the message texts value by value; the two numbered sets must be complete, while the
 * workstation's list may have any length. ReadMessageTexts also refuses a first set whose mode
 * markers could be confused.
 */
#include "knowledge_base/message_files.h"

#include "platform/files.h"

namespace zel::knowledge_base {

std::array<std::string, 15> ReadMessageSet(const KnowledgeBase& kb, const FileKind& kind) {
  const std::string name = kb.FileName(kind);
  platform::TextInput in(kb.drives(), name);
  std::array<std::string, 15> texts{};
  for (int i = 0; i < 15; ++i) {
    // Checked before each read, so a short file is reported with the number of texts found: `i` is
    // 0 for an empty file.
    if (in.AtEnd()) {
      ThrowDamaged(name, "it holds " + std::to_string(i) + " message texts instead of 15");
    }
    texts[static_cast<size_t>(i)] = in.ReadValue();
  }
  return texts;
}

MessageTexts ReadMessageTexts(const KnowledgeBase& kb) {
  MessageTexts texts;
  texts.set1 = ReadMessageSet(kb, files::kStrings1);
  texts.set2 = ReadMessageSet(kb, files::kStrings2);
  // The editor tells its modes apart by these texts.
  const std::string markers[3] = {texts.set1[kMsgDeleting], texts.set1[kMsgAdding],
                                  texts.set1[kMsgSubstituting]};
  for (int i = 0; i < 3; ++i) {
    const std::string& marker = markers[i];
    bool clash = marker.empty() || marker == "1" || marker == "2" || marker == "DA";
    // Comparing with the earlier markers alone covers all pairs: the third is checked against the
    // first and second.
    for (int j = 0; j < i; ++j) clash = clash || markers[j] == marker;
    if (clash) {
      ThrowDamaged(kb.FileName(files::kStrings1),
                   "its lines 5, 6 and 7 must differ from each other and from \"\", \"1\", "
                   "\"2\" and \"DA\"");
    }
  }
  return texts;
}

std::vector<std::string> ReadWorkstationTexts(const KnowledgeBase& kb) {
  platform::TextInput in(kb.drives(), kb.FileName(files::kWorkstationStrings));
  std::vector<std::string> texts;
  while (!in.AtEnd()) texts.push_back(in.ReadValue());
  return texts;
}

}  // namespace zel::knowledge_base

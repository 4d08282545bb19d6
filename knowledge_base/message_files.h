#pragma once
// The message-text files "string1." and "string2." (15 values each) and the workstation's
// own "stringd.".
#include <array>
#include <string>
#include <vector>

#include "knowledge_base/location.h"

namespace zel::knowledge_base {

// Index (0-14) of each text within its set.
enum FirstSetText : int {
  kMsgMenuPrompt,
  kMsgAcceptKey,
  kMsgSpare1,
  kMsgPressEnter,
  kMsgDeleting,
  kMsgAdding,
  kMsgSubstituting,
  kMsgCreating,
  kMsgBackUpHint,
  kMsgScrollHint,
  kMsgEndHint,
  kMsgNumberToHint,
  kMsgEnterWord,
  kMsgChanging,
  kMsgListPrompt,
};
enum SecondSetText : int {
  kMsgPredisposing,
  kMsgSimilar,
  kMsgComplication,
  kMsgDocumentQuestion,
  kMsgAlreadyPresent,
  kMsgCallSuffix,
  kNameKeyAlphabet,
  kMsgHelpLine,
  kMsgPrevalence,
  kMsgClassification,
  kMsgDrg,
  kMsgIcd,
  kMsgBlankOut,
  kMsgLimitStart,
  kMsgLimitEnd,
};

struct MessageTexts {
  std::array<std::string, 15> set1{};  // "string1."
  std::array<std::string, 15> set2{};  // "string2."
};

// Reads both files. Fewer than 15 values, or mode markers (MsgDeleting, MsgAdding,
// MsgSubstituting) equal to each other or to "", "1", "2" or "DA", raise a damaged-file error.
MessageTexts ReadMessageTexts(const KnowledgeBase& kb);
// One set of 15 values from a file (the check of the markers is ReadMessageTexts').
std::array<std::string, 15> ReadMessageSet(const KnowledgeBase& kb, const FileKind& kind);
// "stringd.": every value of every line in file order (a quoted value may hold commas).
std::vector<std::string> ReadWorkstationTexts(const KnowledgeBase& kb);

}  // namespace zel::knowledge_base

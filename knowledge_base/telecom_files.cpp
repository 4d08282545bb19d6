#include "knowledge_base/telecom_files.h"

namespace zel::knowledge_base {

std::string LogonSequenceFileName(const KnowledgeBase& kb, int sequence) {
  return kb.DataBaseDrive + "logon" + std::to_string(sequence) + "." + kb.DataBaseName;
}

}  // namespace zel::knowledge_base

/*
 * Builds the file names of one data base by joining drive, base name and data-base name, and words
 * the damaged-file error.
 */
#include "knowledge_base/location.h"

#include "platform/system_error.h"

namespace zel::knowledge_base {

std::string KnowledgeBase::FileName(const FileKind& kind) const {
  const std::string& drive = kind.drive == DriveRole::kProgram ? ProgramDrive : DataBaseDrive;
  return drive + kind.baseName + DataBaseName;
}

std::string KnowledgeBase::ClassFileName(std::string_view classification) const {
  return DataBaseDrive + std::string(classification.substr(0, 8)) + "." + DataBaseName;
}

// The problem is a clause without a full stop, as the sentence adds its own.
void ThrowDamaged(const std::string& fileName, const std::string& problem) {
  throw platform::SystemError(platform::kDamagedFile,
                              "The file " + fileName + " is damaged: " + problem + ".");
}

}  // namespace zel::knowledge_base

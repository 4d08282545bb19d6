// Which section of knowledge_base/FORMAT.md describes a file, for the check's messages.
#include <string_view>

#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/location.h"
#include "knowledge_base/telecom_files.h"

namespace zel::zelkb {
namespace kb = zel::knowledge_base;

std::string PlainFileName(const std::string& fileName) {
  // "C:" alone is left as it is, since nothing would remain after the drive.
  if (fileName.size() > 2 && fileName[1] == ':') return fileName.substr(2);
  return fileName;
}

std::string FormatSection(const std::string& fileName, const std::string& dataBaseName) {
  const std::string name = PlainFileName(fileName);
  if (name == "spec") return "spec";
  if (name == "pfdata.sav") return "pfdata.";
  // The five extra characters are "help" and one more: for the data base "zel", "helpzeld" has
  // eight.
  if (name.size() == dataBaseName.size() + 5 && name.rfind("help" + dataBaseName, 0) == 0)
    return "help files";
  const std::string ext = "." + dataBaseName;
  if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
    return name;
  // The base keeps its dot, because the tables below hold names in that form: "drg.zel" less
  // ".zel" plus one character is "drg.".
  const std::string base = name.substr(0, name.size() - ext.size() + 1);  // "drg."
  for (const kb::FileKind& kind : kb::files::kAll)
    if (base == kind.baseName) return base;
  for (const kb::FileKind& kind : kb::files::kTelecommunications)
    if (base == kind.baseName) return base;
  for (const char* own : {"stringd.", "drives.", "color.", "dsknam.", "print.", "pf.", "pfdata."})
    if (base == own) return base;
  // Only digits may stand between "logon" and the final dot: "logon3." matches, while "logon." is
  // too short and falls through to the class files.
  if (base.rfind("logon", 0) == 0 && base.size() > 6 &&
      base.find_first_not_of("0123456789", 5) == base.size() - 1)
    return "logon n";
  return "class files";
}

}  // namespace zel::zelkb

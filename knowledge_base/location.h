/*
 * Describes the file set as constants and joins it to one data base's location. A FileKind tells
 * which drive a file lies on and how it is laid out; KnowledgeBase supplies the drive texts and
 * the data-base name, and its FileName combines the two. Readers and writers take both, so a
 * file's place and record length are set here alone. ThrowDamaged is the shared way to report
 * contents that break the format.
 */
#pragma once
// Where the files of one data base lie: the drives, the data-base name, and the file set with
// each file's drive, organisation and record length.
#include <string>
#include <string_view>

#include "platform/drives.h"

namespace zel::knowledge_base {

// Picks the drive text in FileName: kProgram takes ProgramDrive, anything else DataBaseDrive.
enum class DriveRole { kProgram, kData };
// Of these, only kRandom files have a record length; the kinds below give 0 for the other two.
enum class Organisation { kText, kRandom, kArrayImage };

// The dot belongs to baseName, so FileName adds none between it and the data-base name; a base
// name without it would run into that name.
struct FileKind {
  const char* baseName;  // ends with a dot: "disease."
  DriveRole drive;
  Organisation organisation;
  int recordLength;  // random files only; 0 otherwise
};

// The file set of a data base (class files are named from their classification instead).
namespace files {
// With ProgramDrive "B:" and the data-base name "zel" this becomes "B:key.zel".
inline constexpr FileKind kKey{"key.", DriveRole::kProgram, Organisation::kText, 0};
inline constexpr FileKind kStrings1{"string1.", DriveRole::kData, Organisation::kText, 0};
inline constexpr FileKind kStrings2{"string2.", DriveRole::kData, Organisation::kText, 0};
inline constexpr FileKind kDisease{"disease.", DriveRole::kProgram, Organisation::kRandom, 30};
inline constexpr FileKind kAttributeList{"attribin.", DriveRole::kData, Organisation::kRandom, 100};
inline constexpr FileKind kChainStarts{"dispoint.", DriveRole::kData, Organisation::kRandom, 16};
inline constexpr FileKind kIcd{"icd9cm.", DriveRole::kData, Organisation::kRandom, 6};
inline constexpr FileKind kDrg{"drg.", DriveRole::kData, Organisation::kRandom, 9};
// The three 34-byte chain files hold a 4-byte number of the next record and 30 characters of text.
// A change of length here must go with ChainLineWidth.
inline constexpr FileKind kPredisposing{"predis.", DriveRole::kData, Organisation::kRandom, 34};
inline constexpr FileKind kSimilar{"simpre.", DriveRole::kData, Organisation::kRandom, 34};
inline constexpr FileKind kComplication{"compli.", DriveRole::kData, Organisation::kRandom, 34};
// Comments have wider lines: 4 bytes of link and 36 characters make 40.
inline constexpr FileKind kComment{"cmts.", DriveRole::kData, Organisation::kRandom, 40};
inline constexpr FileKind kWording{"attriran.", DriveRole::kProgram, Organisation::kRandom, 30};
inline constexpr FileKind kCost{"attrcost.", DriveRole::kData, Organisation::kRandom, 4};
inline constexpr FileKind kClass{"class.", DriveRole::kData, Organisation::kText, 0};
// The three list files differ in how many references a record takes: 20 here, 80 in "dm." and 400
// in "dl.", which is two bytes each (40, 160 and 800).
inline constexpr FileKind kShortLists{"ds.", DriveRole::kData, Organisation::kRandom, 40};
inline constexpr FileKind kMediumLists{"dm.", DriveRole::kData, Organisation::kRandom, 160};
inline constexpr FileKind kLongLists{"dl.", DriveRole::kData, Organisation::kRandom, 800};
inline constexpr FileKind kMediumCodes{"dmcodes.", DriveRole::kData, Organisation::kText, 0};
inline constexpr FileKind kLongCodes{"dlcodes.", DriveRole::kData, Organisation::kText, 0};
inline constexpr FileKind kPrevalence{"prev.", DriveRole::kData, Organisation::kArrayImage, 0};
inline constexpr FileKind kDiseaseKeys{"disindex.", DriveRole::kData, Organisation::kArrayImage, 0};
inline constexpr FileKind kDiseaseOrder{"disorder.", DriveRole::kData, Organisation::kArrayImage,
                                        0};
inline constexpr FileKind kFirstWordKeys{"atindex1.", DriveRole::kData, Organisation::kArrayImage,
                                         0};
inline constexpr FileKind kSecondWordKeys{"atindex2.", DriveRole::kData, Organisation::kArrayImage,
                                          0};
inline constexpr FileKind kAttributeOrder{"attorder.", DriveRole::kData, Organisation::kArrayImage,
                                          0};
inline constexpr FileKind kLengthOfStay{"los.", DriveRole::kData, Organisation::kRandom, 4};
inline constexpr FileKind kDrgWeight{"drgwght.", DriveRole::kData, Organisation::kRandom, 6};
inline constexpr FileKind kStandardAmount{"standard.", DriveRole::kData, Organisation::kText, 0};
// Not part of kAll below, so a loop over kAll passes this file by.
inline constexpr FileKind kWorkstationStrings{"stringd.", DriveRole::kData, Organisation::kText, 0};

// A new kind must be added here by hand, as nothing ties this array to the constants above.
inline constexpr FileKind kAll[] = {kKey,
                                    kStrings1,
                                    kStrings2,
                                    kDisease,
                                    kAttributeList,
                                    kChainStarts,
                                    kIcd,
                                    kDrg,
                                    kPredisposing,
                                    kSimilar,
                                    kComplication,
                                    kComment,
                                    kWording,
                                    kCost,
                                    kClass,
                                    kShortLists,
                                    kMediumLists,
                                    kLongLists,
                                    kMediumCodes,
                                    kLongCodes,
                                    kPrevalence,
                                    kDiseaseKeys,
                                    kDiseaseOrder,
                                    kFirstWordKeys,
                                    kSecondWordKeys,
                                    kAttributeOrder,
                                    kLengthOfStay,
                                    kDrgWeight,
                                    kStandardAmount};
}  // namespace files

// Limits fixed by the formats.
inline constexpr int kMaxDiseases = 1200;
// ReadCounts accepts an attribute count equal to this and treats a greater one as damage.
inline constexpr int kMaxAttributes = 1200;
inline constexpr int kMaxClassifications = 50;

// One data base: the drive directories, the two drive texts ("B:") and the data-base name.
class KnowledgeBase {
 public:
  // Only the address of `drives` is kept, so that object must outlive this one and its copies.
  KnowledgeBase(const platform::Drives& drives, std::string programDrive, std::string dataBaseDrive,
                std::string dataBaseName)
      : drives_(&drives),
        ProgramDrive(std::move(programDrive)),
        DataBaseDrive(std::move(dataBaseDrive)),
        DataBaseName(std::move(dataBaseName)) {}

  const platform::Drives& drives() const { return *drives_; }
  // Drive + base name + DataBaseName, e.g. "B:disease.zel".
  std::string FileName(const FileKind& kind) const;
  // The class file of a classification: DataBaseDrive + its first eight characters + "." +
  // DataBaseName.
  std::string ClassFileName(std::string_view classification) const;

 private:
  // Being a pointer and not a reference, it leaves the class assignable; copies share one Drives
  // object.
  const platform::Drives* drives_;

 public:
  // The three texts may be changed after construction: names are put together anew at each call,
  // so the next FileName uses the new value, while names fetched before keep the old one.
  std::string ProgramDrive;
  std::string DataBaseDrive;
  std::string DataBaseName;
};

// Raises SystemError(kDamagedFile) with a sentence naming `fileName`.
[[noreturn]] void ThrowDamaged(const std::string& fileName, const std::string& problem);

}  // namespace zel::knowledge_base

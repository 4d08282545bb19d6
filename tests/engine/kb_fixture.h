#pragma once
// Small knowledge bases on disk for the engine's tests and benchmarks, written through the
// knowledge-base library's writers.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "knowledge_base/disease_records.h"
#include "knowledge_base/location.h"
#include "platform/drives.h"
#include "tests/common/temp_dir.h"

namespace zel::workstation::engine::testing {

struct FixtureDisease {
  std::string name;
  std::vector<knowledge_base::AttributeEntry> findings;  // sensitivity 1-10
  int prevalenceCode = -32768 + 31;                      // .000496
};

// A fresh directory holding one data base "zel" on drive C:, both drives the same.
class KnowledgeBaseFixture {
 public:
  explicit KnowledgeBaseFixture(const std::string& tag);
  const knowledge_base::KnowledgeBase& kb() const { return *kb_; }
  const std::filesystem::path& dir() const { return dir_.path(); }

  // Writes "key.", the codes files, the list files, "attribin.", "disease.", "prev." and
  // "disindex.", and the serial in record 1201 of "ds.".
  void Write(const std::vector<FixtureDisease>& diseases, int attributeCount,
             double otherDiseaseLimit);

 private:
  zel::testing::TempDir dir_;
  std::unique_ptr<platform::Drives> drives_;
  std::unique_ptr<knowledge_base::KnowledgeBase> kb_;
};

}  // namespace zel::workstation::engine::testing

#pragma once
// Small data bases for the editor's tests, built by the knowledge-base tool's builder into one
// folder (both drives C:), and the edit of one of them as the editor makes it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "knowledge_base/disease_lists.h"
#include "knowledge_base/edit.h"
#include "knowledge_base/file_set/source_model.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/location.h"
#include "platform/drives.h"

namespace zel::kb_editor_testing {

// Three attributes in two classifications and two diseases:
//   1 "Cough" (Findings), 2 "Fever" (History), 3 "Rash" (Findings);
//   disease 1 "Beta fever": 2 at 50 %;  disease 2 "Alpha pox": 3 at 40 % essential, 1 at 20 %.
zelkb::KbModel TinyModel();

// `listed` attributes, attribute i listed by references[i - 1] diseases (numbered from 1 on,
// each disease holding at most 50 attributes), in one classification "Findings"; the
// attributes are "Finding 0001" ...
zelkb::KbModel ListedModel(const std::vector<int>& references);

// A data base built from a model, opened as the editor opens it.
class BuiltBase {
 public:
  BuiltBase(const zelkb::KbModel& model, const std::filesystem::path& dir);
  const std::filesystem::path& dir() const { return dir_; }
  platform::Drives& drives() { return drives_; }
  const knowledge_base::KnowledgeBase& kb() const { return kb_; }
  std::string Alphabet() const;
  std::string CallSuffix() const;
  // One change as the editor makes it: the counts and lists read now, the body run inside one
  // Edit and committed.
  void Change(
      const std::function<void(knowledge_base::Counts&, knowledge_base::DiseaseLists&)>& body);
  // The `record`-th record (1-based) of a random file of `length` bytes.
  std::string Record(const std::string& file, int record, int length) const;
  std::string File(const std::string& file) const;
  std::vector<std::string> Check() const;

 private:
  std::filesystem::path dir_;
  platform::Drives drives_;
  knowledge_base::KnowledgeBase kb_;
  std::optional<knowledge_base::WriterLock> lock_;
};

}  // namespace zel::kb_editor_testing

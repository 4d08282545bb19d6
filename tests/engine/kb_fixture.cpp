/*
 * Builds a small knowledge base in a temporary directory so that engine tests can read real files.
 * The constructor only sets up the directory, the drives and the knowledge base on them; the files
 * come from Write, which has to run before a reader opens them. Write stores each disease's
 * findings as given and also turns them round into one list of diseases per attribute, so that
 * both directions agree.
 */
#include "tests/engine/kb_fixture.h"

#include <stdexcept>

#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/key_file.h"
#include "platform/files.h"

namespace zel::workstation::engine::testing {
namespace kbf = knowledge_base::files;

KnowledgeBaseFixture::KnowledgeBaseFixture(const std::string& tag) : dir_("zel-engine-" + tag) {
  drives_ = std::make_unique<platform::Drives>(dir_.path());
  kb_ = std::make_unique<knowledge_base::KnowledgeBase>(*drives_, "C:", "C:", "zel");
}

void KnowledgeBaseFixture::Write(const std::vector<FixtureDisease>& diseases, int attributeCount,
                                 double otherDiseaseLimit) {
  knowledge_base::Counts counts;
  counts.DiseaseCount = static_cast<int>(diseases.size());
  counts.AttributeCount = attributeCount;
  counts.InferenceLimit = otherDiseaseLimit;
  knowledge_base::WriteCounts(*kb_, counts);
  // Opened and closed without a write: no attribute has a medium or long list yet.
  for (const auto* kind : {&kbf::kMediumCodes, &kbf::kLongCodes}) {
    platform::TextOutput codes(*drives_, kb_->FileName(*kind));
    codes.Close();
  }
  {
    platform::RandomFile shortLists(*drives_, kb_->FileName(kbf::kShortLists),
                                    kbf::kShortLists.recordLength);
    shortLists.Write(1201, "S0042");
  }

  // The references are added attribute by attribute, so that at most one list at a time is
  // on its way from a medium to a long slot.
  std::vector<std::vector<int16_t>> references(attributeCount + 1);
  knowledge_base::IndexArray prevalence{};
  for (int d = 1; d <= counts.DiseaseCount; ++d) {
    const FixtureDisease& disease = diseases[d - 1];
    knowledge_base::WriteDiseaseName(*kb_, d, disease.name);
    knowledge_base::WriteAttributeList(*kb_, d, disease.findings);
    for (const auto& finding : disease.findings) {
      // Diseases are visited in ascending number, so each attribute's list ascends too. An
      // attribute above attributeCount makes at() throw.
      references.at(finding.attribute)
          .push_back(knowledge_base::DiseaseReference(d, finding.sensitivity));
    }
    prevalence[d] = static_cast<int16_t>(disease.prevalenceCode);
  }
  knowledge_base::DiseaseLists lists(*kb_, counts.DiseaseCount, attributeCount, "");
  for (int a = 1; a <= attributeCount; ++a) {
    for (int16_t reference : references[a]) {
      // A refusal comes back as a text, not an exception; it is thrown here so that no test runs
      // on a list that lacks a reference.
      if (const auto refused = lists.AddReference(a, reference)) {
        throw std::runtime_error("fixture list refused: " + *refused);
      }
    }
  }
  knowledge_base::WriteArrayImage(*kb_, kbf::kPrevalence, prevalence);
  knowledge_base::WriteArrayImage(*kb_, kbf::kDiseaseKeys, knowledge_base::IndexArray{});
}

}  // namespace zel::workstation::engine::testing

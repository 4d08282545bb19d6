/*
 * Reads and writes the wording and the cost of one attribute, opening the file anew for each call
 * and using the attribute number as the record number. Costs are stored as four bytes in Microsoft
 * Binary Format and converted on the way in and out.
 */
#include "knowledge_base/attribute_records.h"

#include "knowledge_base/record_text.h"
#include "knowledge_base/value_checks.h"
#include "platform/mbf.h"

namespace zel::knowledge_base {

std::string ReadWording(const KnowledgeBase& kb, int attribute) {
  return TrimField(OpenForReading(kb, files::kWording).Read(attribute));
}

void WriteWording(const KnowledgeBase& kb, int attribute, const std::string& wording) {
  OpenForWriting(kb, files::kWording).Write(attribute, wording);
}

float ReadCost(const KnowledgeBase& kb, int attribute) {
  const std::string record = OpenForReading(kb, files::kCost).Read(attribute);
  // FromMbf gets a bare pointer without a length, so a shorter record must not reach it.
  if (record.size() < 4) return 0;
  const float cost = platform::FromMbf(reinterpret_cast<const uint8_t*>(record.data()));
  // An empty text means the cost is acceptable; otherwise the text completes the sentence of the
  // error.
  const std::string problem = CostProblem(cost);
  if (!problem.empty())
    ThrowDamaged(kb.FileName(files::kCost),
                 "the cost of attribute " + std::to_string(attribute) + " " + problem);
  return cost;
}

void WriteCost(const KnowledgeBase& kb, int attribute, float cost) {
  const auto bytes = platform::ToMbf(cost);
  OpenForWriting(kb, files::kCost).Write(attribute, std::string(bytes.begin(), bytes.end()));
}

}  // namespace zel::knowledge_base

#pragma once
// A disease's "attribin." record decoded strictly: the tool refuses what the editors never
// write, so that dump cannot turn a damaged record into a source that no longer builds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge_base/disease_records.h"

namespace zel::zelkb {

// The entries before the first sentinel. A value that is not the code of an attribute
// 1 … attributeCount (beyond the code range, or attribute 0) or an attribute listed twice
// raises a damaged-file error naming `fileName` and the record.
std::vector<knowledge_base::AttributeEntry> DecodeCheckedAttributeList(const std::string& record,
                                                                       int disease,
                                                                       int attributeCount,
                                                                       const std::string& fileName);
// The same into `entries`, whose storage is reused from one record to the next.
void DecodeCheckedAttributeList(std::string_view record, int disease, int attributeCount,
                                const std::string& fileName,
                                std::vector<knowledge_base::AttributeEntry>& entries);

// The same decoding for many records of one data base: every code an editor writes for the
// attribute count, in a table built once, so that a value costs one look.
class CheckedAttributeListDecoder {
 public:
  explicit CheckedAttributeListDecoder(int attributeCount);
  void Decode(std::string_view record, int disease, const std::string& fileName,
              std::vector<knowledge_base::AttributeEntry>& entries) const;

 private:
  int attributeCount_;
  // By value: the attribute (bits 0-10), the sensitivity (11-14) and the essential mark (15);
  // 0 for a value no editor writes.
  std::vector<uint16_t> codes_;
};

}  // namespace zel::zelkb

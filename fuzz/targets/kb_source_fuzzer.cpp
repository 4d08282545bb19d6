// The knowledge-base source as `zelkb build` reads it: a source that parses is written back
// to the same source, and the builder makes a file set of it or refuses it with a sentence.
#include <cstdlib>
#include <stdexcept>

#include "fuzz/fuzz_support.h"
#include "knowledge_base/file_set/base_reader.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/source_parser.h"
#include "platform/system_error.h"

namespace zk = zel::zelkb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zk::ParseResult parsed =
      zk::ParseSource(std::string(zel::fuzz::Bytes(data, size)), "fuzz.kbsrc");
  if (!parsed.errors.empty()) return 0;
  const std::string source = zk::WriteSource(parsed.model);
  const zk::ParseResult again = zk::ParseSource(source, "again.kbsrc");
  if (!again.errors.empty() || zk::WriteSource(again.model) != source) std::abort();
  const auto dir = zel::fuzz::EmptyDirectory("build");
  try {
    zk::WriteKnowledgeBase(parsed.model, dir, false);
  } catch (const zel::platform::SystemError&) {
  } catch (const std::runtime_error&) {
  }
  return 0;
}

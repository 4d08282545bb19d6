// The inputs of `zelkb evaluate`: the case file and the two mapping files. Input: one byte
// choosing the file (0: cases, 1: finding codes, 2: condition names), then its bytes.
#include <cstdlib>
#include <stdexcept>

#include "fuzz/fuzz_support.h"
#include "platform/system_error.h"
#include "tools/zelkb/evaluate_cases.h"

namespace ev = zel::zelkb::evaluate;

namespace {

// Read once, at the first input that needs them; later executions reuse the same maps.
const ev::CodeMaps& SampleMaps() {
  static const ev::CodeMaps maps = [] {
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    ev::CodeMaps m;
    m.findings = ev::ReadMappingFile(data / "finding-codes.csv", "code,attribute");
    m.conditions = ev::ReadMappingFile(data / "condition-codes.csv", "condition,disease");
    return m;
  }();
  return maps;
}

ev::DataBaseShape Shape() {
  ev::DataBaseShape shape;
  shape.attributeCount = 1200;
  // Entries 0 to 49, of which 1 to 49 are marked as existing.
  shape.diseaseExists.assign(50, true);
  shape.diseaseExists[0] = false;
  return shape;
}

}  // namespace

// Writes the input after its first byte to a file and gives it to the chosen reader. Refusing the
// input by one of the two caught exceptions is a normal outcome; accepting it with a value outside
// the limits aborts, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const auto dir = zel::fuzz::EmptyDirectory("cases");
  static const ev::DataBaseShape shape = Shape();
  const auto file = dir / "input.csv";
  // A one-byte input is valid and tests an empty file.
  zel::fuzz::PutFile(file, zel::fuzz::Bytes(data + 1, size - 1));
  try {
    // The remainder maps every byte to a reader: 7 gives 1, the finding codes.
    switch (data[0] % 3) {
      case 0: {
        const ev::CaseLibrary library = ev::ReadCaseFile(file, SampleMaps(), shape);
        // Accepted cases must respect the attribute limit and name a disease that exists in shape.
        for (const ev::Case& c : library.cases) {
          if (c.attributes.size() > ev::kCaseAttributeLimit) std::abort();
          if (!shape.HasDisease(c.diagnosis)) std::abort();
        }
        break;
      }
      case 1:
        for (const auto& [code, attribute] : ev::ReadMappingFile(file, "code,attribute"))
          if (attribute < 1 || attribute > 1200) std::abort();
        break;
      default:
        for (const auto& [name, disease] : ev::ReadMappingFile(file, "condition,disease"))
          if (disease < 1 || disease > 1200) std::abort();
        break;
    }
  } catch (const zel::platform::SystemError&) {
  } catch (const std::runtime_error&) {
  }
  return 0;
}

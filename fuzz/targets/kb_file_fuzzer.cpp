// One knowledge-base file kind, read as the programs read it, over the sample data base with
// that one file replaced by the input. Built once per kind: ZEL_FUZZ_KIND is the file's base
// name ("disease.", or "classfile" for the class file of the first classification). A damaged
// file may only raise SystemError, which every program's handler shows.
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "fuzz/fuzz_support.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/drg_tables.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/message_files.h"
#include "knowledge_base/text_chains.h"
#include "platform/numeric_text.h"
#include "platform/system_error.h"
#include "workstation/engine/knowledge_files.h"

namespace kb = zel::knowledge_base;
namespace kf = zel::knowledge_base::files;
using zel::workstation::engine::KnowledgeFiles;

namespace {

// Built afresh for each input and passed to the one reader the kind selects; base refers to a
// static object in the entry point, so it outlives the context.
struct Context {
  const kb::KnowledgeBase& base;
  kb::Counts counts;  // the sample's, or the fuzzed "key."'s
  // Counts from the input's size, not from its contents, so it caps the loops even when a fuzzed
  // count is very large.
  long records;       // records of the fuzzed file, and one past its end
};

// Each record of the fuzzed file once (the others are the sample's, read by other targets).
void EveryDisease(const Context& c, const std::function<void(int)>& read) {
  // Runs one past the count to try a record number the programs should not know. With 3 diseases
  // and 10 records d goes 1 to 4; with 2 records it stops at 2.
  for (int d = 1; d <= c.counts.DiseaseCount + 1 && d <= c.records; ++d) read(d);
}
void EveryAttribute(const Context& c, const std::function<void(int)>& read) {
  for (int a = 1; a <= c.counts.AttributeCount + 1 && a <= c.records; ++a) read(a);
}

// The analyses' reads: every attribute's disease list.
void Lists(const Context& c) {
  // The count comes from this object and not from c.counts. One list object serves every read, so
  // each call starts with what the previous one left in it.
  KnowledgeFiles files(c.base);
  zel::workstation::engine::DiseaseList list;
  for (int a = 1; a <= files.AttributeCount(); ++a) files.ReadDiseaseList(a, list);
}
// The analyses' reads of the diseases' attribute lists.
void DiseaseAttributes(const Context& c) {
  KnowledgeFiles files(c.base);
  EveryDisease(c, [&](int d) {
    // EveryDisease also hands over the number after the last disease; this test drops it, because
    // these reads are made for numbers within the object's own count.
    if (d <= files.DiseaseCount()) (void)files.ReadDiseaseAttributes(d);
  });
}

void Chains(const Context& c, kb::Chain chain) {
  EveryDisease(c, [&](int d) {
    // Caught per disease, so a damaged chain ends that one walk and the diseases after it are
    // still read. Without this the first error would leave the whole reader.
    try {
      (void)kb::ReadDiseaseChain(c.base, c.counts, d, chain);
    } catch (const zel::platform::SystemError&) {
    }
  });
}

// The callers pass numbers from 1 up; 0, which stands for no group, is filtered out before the
// call.
void Drg(const Context& c, int drg) {
  const std::string amount = kb::ReadStandardAmount(c.base);
  (void)kb::Reimbursement(kb::ReadWeight(c.base, drg), amount);
  (void)kb::ReadLengthOfStay(c.base, drg);
}

// The map is a function-local static, so the references returned here, and the one the entry point
// keeps to a single reader, stay valid for the whole run.
const std::map<std::string, std::function<void(const Context&)>>& Readers() {
  static const std::map<std::string, std::function<void(const Context&)>> readers = {
      {"key.",
       [](const Context& c) {
         // For this kind the counts in the context come from the input as well, so both the list
         // reads and the disease loop follow what the input claims.
         Lists(c);
         DiseaseAttributes(c);
       }},
      {"string1.", [](const Context& c) { (void)kb::ReadMessageTexts(c.base); }},
      {"string2.", [](const Context& c) { (void)kb::ReadMessageTexts(c.base); }},
      {"stringd.", [](const Context& c) { (void)kb::ReadWorkstationTexts(c.base); }},
      {"disease.",
       [](const Context& c) {
         // No handler here: the first SystemError goes up to the entry point and ends the input,
         // so the attribute lists are read after every record has passed.
         EveryDisease(c, [&](int d) {
           (void)kb::IsRemovedDisease(c.base, d);
           (void)kb::ReadDiseaseName(c.base, d);
         });
         DiseaseAttributes(c);
       }},
      {"attribin.",
       [](const Context& c) {
         EveryDisease(c, [&](int d) {
           // Handled per record, unlike in "disease.", so that one bad list does not keep the
           // later records or DiseaseAttributes from being reached.
           try {
             (void)kb::ReadAttributeList(c.base, d, c.counts.AttributeCount);
           } catch (const zel::platform::SystemError&) {
           }
         });
         DiseaseAttributes(c);
       }},
      {"dispoint.",
       [](const Context& c) {
         // All chain starts are read first without a handler; if one is refused, no chain is
         // walked for this input.
         EveryDisease(c, [&](int d) { (void)kb::ReadChainStarts(c.base, d); });
         for (int chain = 0; chain < 4; ++chain) Chains(c, static_cast<kb::Chain>(chain));
       }},
      {"icd9cm.",
       [](const Context& c) { EveryDisease(c, [&](int d) { (void)kb::ReadIcdCode(c.base, d); }); }},
      {"drg.",
       [](const Context& c) {
         EveryDisease(c, [&](int d) {
           const std::string text = kb::ReadDrgText(c.base, d);
           for (auto group : {kb::AgeGroup::kA, kb::AgeGroup::kB, kb::AgeGroup::kC}) {
             const int drg = kb::DrgNumber(kb::DrgForAgeGroup(text, group));
             // The number comes from fuzzed text and then selects records in other files, so it
             // must lie in 0 to kDrgCount: -1 or kDrgCount + 1 aborts, while 0 passes and skips
             // the table reads.
             if (drg < 0 || drg > kb::kDrgCount) std::abort();
             if (drg > 0) Drg(c, drg);
           }
         });
       }},
      {"predis.", [](const Context& c) { Chains(c, kb::Chain::kPredisposing); }},
      {"simpre.", [](const Context& c) { Chains(c, kb::Chain::kSimilar); }},
      {"compli.", [](const Context& c) { Chains(c, kb::Chain::kComplication); }},
      {"cmts.", [](const Context& c) { Chains(c, kb::Chain::kComment); }},
      {"attriran.",
       [](const Context& c) {
         EveryAttribute(c, [&](int a) { (void)kb::ReadWording(c.base, a); });
       }},
      {"attrcost.",
       [](const Context& c) { EveryAttribute(c, [&](int a) { (void)kb::ReadCost(c.base, a); }); }},
      {"class.",
       [](const Context& c) {
         // The names themselves come from the input, so a class file may well fail to open; the
         // handler moves on to the next name.
         for (const std::string& name : kb::ReadClassifications(c.base)) {
           try {
             (void)kb::ReadClassFile(c.base, name, c.counts.AttributeCount);
           } catch (const zel::platform::SystemError&) {
           }
         }
       }},
      {"classfile",
       [](const Context& c) {
         // The first classification is the one whose class file the entry point replaced.
         // Attribute numbers count from 1, so 0 is as wrong as one above the count.
         for (const auto& entry : kb::ReadClassFile(c.base, kb::ReadClassifications(c.base).front(),
                                                    c.counts.AttributeCount))
           if (entry.attribute < 1 || entry.attribute > c.counts.AttributeCount) std::abort();
       }},
      {"ds.",
       [](const Context& c) {
         (void)kb::ReadAllDiseaseLists(c.base, c.counts.DiseaseCount, c.counts.AttributeCount);
       }},
      {"dm.", [](const Context& c) { Lists(c); }},
      {"dl.", [](const Context& c) { Lists(c); }},
      {"dmcodes.", [](const Context& c) { Lists(c); }},
      {"dlcodes.", [](const Context& c) { Lists(c); }},
      {"prev.",
       [](const Context& c) { (void)kb::ReadDiseaseArrays(c.base, c.counts.DiseaseCount); }},
      {"disindex.",
       [](const Context& c) { (void)kb::ReadDiseaseArrays(c.base, c.counts.DiseaseCount); }},
      {"disorder.",
       [](const Context& c) { (void)kb::ReadDiseaseArrays(c.base, c.counts.DiseaseCount); }},
      {"atindex1.",
       [](const Context& c) { (void)kb::ReadAttributeArrays(c.base, c.counts.AttributeCount); }},
      {"atindex2.",
       [](const Context& c) { (void)kb::ReadAttributeArrays(c.base, c.counts.AttributeCount); }},
      {"attorder.",
       [](const Context& c) { (void)kb::ReadAttributeArrays(c.base, c.counts.AttributeCount); }},
      {"los.",
       [](const Context& c) {
         // Bounded by the DRG count and by the records the input can hold, so a short file is
         // still read one past its end.
         for (int drg = 1; drg <= kb::kDrgCount && drg <= c.records; ++drg)
           (void)kb::ReadLengthOfStay(c.base, drg);
       }},
      {"drgwght.",
       [](const Context& c) {
         for (int drg = 1; drg <= kb::kDrgCount && drg <= c.records; ++drg) Drg(c, drg);
       }},
      {"standard.",
       [](const Context& c) {
         (void)zel::platform::NumericValue(kb::ReadStandardAmount(c.base));
         // The amount does not depend on the DRG, so a single one is enough to take it through the
         // reimbursement.
         Drg(c, 1);
       }},
  };
  return readers;
}

}  // namespace

// The statics are set up in order on the first call, each using those before it. The sample counts
// and the file name must be taken before PutFile first overwrites a file, or they would come from
// the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string kind = ZEL_FUZZ_KIND;
  static const auto& reader = Readers().at(kind);
  static const zel::platform::Drives drives(zel::fuzz::SampleDataBase());
  static const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
  static const kb::Counts sampleCounts = kb::ReadCounts(base);
  // "disease." gives "disease.zel"; the class file's name has to be looked up through the list of
  // classifications.
  static const std::string fileName =
      kind == "classfile" ? base.ClassFileName(kb::ReadClassifications(base).front())
                          : kind + "zel";
  // A kind without a positive record length in kAll gets 1, so its record cap becomes the input's
  // size plus one.
  static const int recordLength = [] {
    for (const kb::FileKind& k : kf::kAll)
      if (kind == k.baseName && k.recordLength > 0) return k.recordLength;
    return 1;
  }();
  // Overwrites the same file on every call; the rest of the sample stays as it was laid out.
  zel::fuzz::PutFile(drives.Resolve(fileName), zel::fuzz::Bytes(data, size));
  try {
    // Stands inside the try because ReadCounts may refuse a fuzzed "key.". The division rounds
    // down: 95 bytes in records of 30 give 3 + 1 = 4, the cut-off record; 90 bytes also give 4,
    // the one past the end.
    Context context{base, kind == "key." ? kb::ReadCounts(base) : sampleCounts,
                    static_cast<long>(size) / recordLength + 1};
    reader(context);
  } catch (const zel::platform::SystemError&) {
  }
  return 0;
}

/*
 * Writes a knowledge base of three diseases and five attributes into a temporary directory and
 * offers it in two ways: as a bare research context for testing the computations, and as a
 * workstation for testing the screens. The constructor works in a fixed order: machine, console,
 * knowledge base, records, text chains, screen texts, and last the context that is put together
 * from them. Both ways use the same files, so a record that a test rewrites later is seen by the
 * workstation too. WriteRawComments goes past the normal chain writing to build damaged chains.
 */
#include "tests/research/research_fixture.h"

#include <unistd.h>

#include "knowledge_base/attribute_records.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/drg_tables.h"
#include "knowledge_base/text_chains.h"
#include "platform/files.h"
#include "workstation/profile.h"

namespace zel::workstation::research::testing {
namespace kb = knowledge_base;

namespace {

// Disease attribute codes straight from "attribin.".
class FileSource : public engine::KnowledgeSource {
 public:
  // Keeps a reference, so the knowledge base has to outlive the source; the fixture declares kb_
  // before source_ for that.
  explicit FileSource(const kb::KnowledgeBase& base) : kb_(base) {}
  // No disease lists are supplied: whatever the caller had in the list is cleared.
  void ReadDiseaseList(int, engine::DiseaseList& list) override { list.entries.clear(); }
  std::vector<int16_t> ReadDiseaseAttributes(int disease) override {
    std::vector<int16_t> codes;
    for (const kb::AttributeEntry& entry : kb::ReadAttributeList(kb_, disease, 1200)) {
      // The code packs number, sensitivity and the essential mark into one value: Pallor at 70%,
      // essential, is 1201 x 6 + 3 + 12010 = 19219. The largest, attribute 1200 at 100% and
      // essential, is 24019 and still fits 16 bits.
      codes.push_back(entry.Encode());
    }
    return codes;
  }

 private:
  const kb::KnowledgeBase& kb_;
};

// Sensitivity is given in tenths, so 7 means 70%.
kb::AttributeEntry Entry(int attribute, int sensitivity, bool essential = false) {
  return {attribute, sensitivity, essential};
}

}  // namespace

ResearchFixture::ResearchFixture() {
  machine_ = std::make_unique<platform::HeadlessMachine>(dir_.path());
  console_ = std::make_unique<foundation::Console>(machine_->machine(), workstation::Profile());
  console_->config.DataBaseName = "zel";
  console_->config.ProgramDrive = "C:";
  console_->config.DataBaseDrive = "C:";
  console_->config.ProgramDriveNumber = 3;
  console_->config.DataBaseDriveNumber = 3;
  console_->failure.MainMenuReached = true;
  kb_ = std::make_unique<kb::KnowledgeBase>(machine_->machine().drives(), "C:", "C:", "zel");
  const kb::KnowledgeBase& base = *kb_;

  const char* attributes[] = {"Fever", "Cough", "Pallor", "Fatigue", "Rash"};
  const float costs[] = {120.0f, 15.0f, 40.0f, 5.5f, 0.0f};
  // Attribute numbers start at 1 and the arrays at 0: attribute 3 is Pallor at 40.00.
  for (int a = 1; a <= 5; ++a) {
    kb::WriteWording(base, a, attributes[a - 1]);
    kb::WriteCost(base, a, costs[a - 1]);
  }
  // Anemia's attributes are stored neither by number nor by cost (40.00, 5.50, 120.00), so a test
  // of the cost order sees a real sort. DRG 91 and 999 are named here but get no figures below,
  // which provides the cases of codes without records.
  const struct {
    const char* name;
    std::vector<kb::AttributeEntry> entries;
    const char* drg;
    const char* icd;
  } diseases[] = {
      {"Anemia", {Entry(3, 7, true), Entry(4, 5), Entry(1, 3)}, "089090091", "285.9"},
      {"Bronchitis", {Entry(2, 9), Entry(1, 6), Entry(5, 2)}, "089", "490"},
      {"Cholera", {Entry(1, 8), Entry(5, 4)}, "999", "001.9"},
  };
  for (int d = 1; d <= 3; ++d) {
    kb::WriteDiseaseName(base, d, diseases[d - 1].name);
    kb::WriteAttributeList(base, d, diseases[d - 1].entries);
    kb::WriteDrgText(base, d, diseases[d - 1].drg);
    kb::WriteIcdCode(base, d, diseases[d - 1].icd);
    // A start of 0 means the disease has no such chain. This has to come before the StoreChain
    // calls, whose starts it would otherwise wipe out.
    kb::WriteChainStarts(base, d, {0, 0, 0, 0});
  }
  // Lies far beyond the disease count of 3: it has a name for the result lists but no attributes
  // or codes.
  kb::WriteDiseaseName(base, 1201, "All other diseases");
  kb::WriteLengthOfStay(base, 89, "5.2");
  kb::WriteWeight(base, 89, "1.2345");
  kb::WriteLengthOfStay(base, 90, "4.1");
  kb::WriteWeight(base, 90, "0.8");
  kb::WriteStandardAmount(base, "400.00");

  // Set before the first chain is stored, because StoreChain is handed the counts.
  counts.DiseaseCount = 3;
  counts.AttributeCount = 5;
  std::vector<std::string> comments;
  for (int i = 1; i <= 30; ++i) comments.push_back("Comment line " + std::to_string(i));
  kb::StoreChain(base, counts, 1, kb::Chain::kComment, comments);
  kb::StoreChain(base, counts, 2, kb::Chain::kComment, {"Usually viral.", "Rest."});
  kb::StoreChain(base, counts, 1, kb::Chain::kPredisposing, {"Blood loss", "Pregnancy"});

  texts.resize(80);
  // Text n sits at index n - 1, so texts[52] is text 53. Those not replaced below keep a
  // recognisable "Text n".
  for (int n = 1; n <= 80; ++n) texts[n - 1] = "Text " + std::to_string(n);
  texts[0] = "<Enter>";
  texts[24] = "F1=Help";
  texts[25] = "<Space>=Next";
  texts[26] = ": General Analysis";
  texts[27] = ": Paired Analysis";
  texts[28] = ": Reference";
  texts[29] = ": Comments";
  texts[30] = ": Unsupporting Attributes";
  texts[31] = ": Other Supporting Attributes";
  texts[32] = ": Supporting Attributes";
  texts[35] = ": Differential Diagnosis";
  texts[36] = ": Predisposing Conditions";
  texts[39] = ": DRG Code";
  texts[40] = ": ICD-9-CM Code";
  texts[41] = ": Print";
  texts[43] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  texts[48] = ": Document Data Base";
  texts[52] = "None recorded.";
  texts[53] = "No unsupporting attributes.";
  texts[54] = "No unique attributes.";
  texts[55] = "No other supporting";  // on screen
  texts[56] = "attributes found.";
  texts[57] = "No other supporting";  // printed
  texts[58] = "attributes found.";
  texts[60] = "Not for paired results;";

  source_ = std::make_unique<FileSource>(base);
  // The context sees later changes to `analysis`: tests add entered attributes after construction
  // and then compute through it.
  context_ = std::unique_ptr<ResearchContext>(
      new ResearchContext{*console_, base, counts, analysis, *source_, texts, "400.00", research});
}

ResearchFixture::~ResearchFixture() {
  // The context refers to the other members, so it goes before them.
  context_.reset();
}

std::unique_ptr<Workstation> ResearchFixture::MakeWorkstation() {
  auto ws = std::make_unique<Workstation>(machine_->machine());
  // The configuration holds the data base name and drives, so it is copied before the knowledge
  // base is bound.
  ws->console.config = console_->config;
  ws->console.failure.MainMenuReached = true;
  ws->BindKnowledgeBase();
  ws->Files().SetCounts(counts);
  ws->data.WorkstationText = texts;
  ws->data.DiseaseCount = counts.DiseaseCount;
  ws->data.AttributeCount = counts.AttributeCount;
  ws->data.StandardAmount = 400;
  ws->data.DataBaseSerial = "S0042";
  ws->data.PrinterSettings = {"PRN",   "10",    "6", "8.5", "11", "27 64", "",
                              "27 69", "27 70", "1", "",    "n",  "n"};
  return ws;
}

void ResearchFixture::WriteRawComments(int disease, const std::vector<long>& next) {
  platform::RandomFile file(kb_->drives(), kb_->FileName(kb::files::kComment), 40);
  for (size_t i = 0; i < next.size(); ++i) {
    // Records count from 1, so {2, 3, 1} links 1 to 2, 2 to 3 and 3 back to 1. Records are
    // overwritten from the first on, whichever disease they belonged to.
    file.Write(static_cast<long>(i + 1), kb::EncodeChainRecord(kb::Chain::kComment, next[i],
                                                               "line " + std::to_string(i + 1)));
  }
  // The fourth start is the comment chain. The zeros cut the disease off from its other three
  // chains.
  kb::WriteChainStarts(*kb_, disease, {0, 0, 0, 1});
}

}  // namespace zel::workstation::research::testing

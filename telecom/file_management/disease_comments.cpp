/*
 * Lets the user pick a disease and replaces its comment text in the data base.
 * ChooseCommentDisease loads the counts, name order and letter keys into comms, then gives the
 * foundation's chooser callbacks that look up names and matches. StoreDiseaseComments reads the
 * counts once more under the lock, as they may have changed since the choice was made.
 */
#include "telecom/file_management/disease_comments.h"

#include "foundation/chooser.h"
#include "foundation/screen.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/data_base_lock.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/edit.h"
#include "knowledge_base/message_files.h"
#include "knowledge_base/text_chains.h"
#include "telecom/menu/frame.h"

namespace zel::telecom {

namespace {

constexpr int kChooseHelp = 221;

std::string Alphabet(Comms& comms) {
  // A reference into the console's message set, so the alphabet read here stays there for later
  // calls.
  std::string& alphabet = comms.console.messages.set2[knowledge_base::kNameKeyAlphabet];
  if (alphabet.empty()) {
    alphabet = knowledge_base::ReadMessageSet(
        comms.Kb(), knowledge_base::files::kStrings2)[knowledge_base::kNameKeyAlphabet];
  }
  return alphabet;
}

}  // namespace

std::optional<int> ChooseCommentDisease(Comms& comms) {
  foundation::Console& console = comms.console;
  const knowledge_base::KnowledgeBase& kb = comms.Kb();
  comms.counts = knowledge_base::ReadCounts(kb);
  const int count = comms.counts.DiseaseCount;
  comms.DiseaseOrder =
      knowledge_base::ReadOrderArray(kb, knowledge_base::files::kDiseaseOrder, count);
  comms.DiseaseKeys = knowledge_base::ReadArrayImage(kb, knowledge_base::files::kDiseaseKeys);
  const std::string alphabet = Alphabet(comms);

  // The callbacks refer to locals of this function, so `source` must not be used after it returns.
  foundation::ChooserSource source;
  source.noun = "disease";
  source.prompt = "<Esc>=BU    <Enter>=List     NUMBER or up to 3 LETTERS of the disease:";
  source.promptColumn = 3;
  source.fieldColumn = 74;
  source.count = count;
  source.helpRecord = kChooseHelp;
  source.alphabet = alphabet;
  source.exists = [&](int number) { return number >= 1 && number <= count; };
  source.name = [&](int number) { return knowledge_base::ReadDiseaseName(kb, number); };
  source.inNameOrder = [&] {
    std::vector<int> numbers;
    // Element 0 holds how many follow.
    for (int i = 1; i <= comms.DiseaseOrder[0]; ++i) {
      numbers.push_back(comms.DiseaseOrder[static_cast<size_t>(i)]);
    }
    return numbers;
  };
  source.withLetters = [&](const std::string& typed) {
    return knowledge_base::MatchByLetters(comms.DiseaseKeys, typed, count, alphabet);
  };
  source.drawFrame = [&] {
    console.screen.ScreenTitle = ": Selecting a disease";
    comms.OpenLayout = true;
    DrawCommsFrame(comms);
  };
  source.drawFrame();
  return foundation::ChooseByNumberOrLetters(console, source);
}

void StoreDiseaseComments(Comms& comms, int disease, const std::vector<std::string>& lines) {
  const knowledge_base::KnowledgeBase& kb = comms.Kb();
  // Taken before the counts are read, so that no other writer holding to the lock changes them
  // before the commit. `edit` is declared later and therefore destroyed first, while the lock is
  // still held.
  knowledge_base::WriterLock lock(kb);
  knowledge_base::Counts counts = knowledge_base::ReadCounts(kb);
  knowledge_base::Edit edit(kb, lock);
  knowledge_base::StoreChain(kb, counts, disease, knowledge_base::Chain::kComment, lines);
  edit.Commit();
  // Copied after the commit: when a step above throws, comms keeps its former counts.
  comms.counts = counts;
}

}  // namespace zel::telecom

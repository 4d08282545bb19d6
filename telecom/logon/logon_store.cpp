/*
 * Keeps each recorded log-on sequence in a file of its own and the list of names in another, with
 * comms.LogonNames as the list in memory. Sequence n belongs to the name at index n - 1, so the
 * length of the list is also the number of sequences. Storing writes the sequence first, then the
 * names file, and replaces the list in memory last.
 */
#include "telecom/logon/logon_store.h"

#include "knowledge_base/telecom_files.h"
#include "telecom/failures.h"

namespace zel::telecom {

namespace {

namespace kb = knowledge_base;

constexpr int kStoreStatement = 700, kNamesStatement = 701, kReadStatement = 702;

}  // namespace

bool IsAcceptableLogonName(const std::string& name) {
  return name.empty() || name[0] != '-';
}

int StoreLogonSequence(Comms& comms, int sequence, const std::string& name,
                       const std::string& recorded) {
  const int count = static_cast<int>(comms.LogonNames.size());
  // With 3 sequences stored, 0 becomes 4; with 15 stored it becomes 16 and throws below, so a
  // caller has to see that there is room first. A number above count + 1 throws too, which keeps
  // the list free of gaps.
  if (sequence == 0) sequence = count + 1;
  if (sequence < 1 || sequence > count + 1 || sequence > kLogonLimit)
    throw std::logic_error("no log-on sequence " + std::to_string(sequence) + " to store");
  const kb::KnowledgeBase& base = comms.Kb();
  const bool written = CommsGuarded(
      comms,
      {.StatementNumber = kStoreStatement, .FileName = kb::LogonSequenceFileName(base, sequence)},
      [&] { kb::WriteLogonSequence(base, sequence, recorded); });
  if (!written) return 0;
  std::vector<std::string> names = comms.LogonNames;
  names.resize(static_cast<size_t>(std::max(count, sequence)));
  // Without a double blank find returns npos, and the cut falls at 30 characters instead; "AB  C"
  // is kept as "AB".
  names[static_cast<size_t>(sequence - 1)] = name.substr(0, std::min(name.find("  "), size_t{30}));
  if (!CommsGuarded(
          comms,
          {.StatementNumber = kNamesStatement, .FileName = base.FileName(kb::files::kLogonNames)},
          [&] { kb::WriteLogonNames(base, names); })) {
    return 0;
  }
  comms.LogonNames = std::move(names);
  return sequence;
}

std::optional<std::string> ReadLogonSequence(Comms& comms, int sequence) {
  std::string text;
  const kb::KnowledgeBase& base = comms.Kb();
  if (!CommsGuarded(comms,
                    {.StatementNumber = kReadStatement,
                     .FileName = kb::LogonSequenceFileName(base, sequence)},
                    [&] { text = kb::ReadLogonSequence(base, sequence); })) {
    return std::nullopt;
  }
  return text;
}

std::string MaskedLogon(const std::string& recorded) {
  std::string masked;
  // The start counts as the start of a part, so ">ab\r?cd" comes out as ">**\r?**".
  bool promptNext = true;
  for (const char c : recorded) {
    if (c == '\r') {
      masked.push_back(c);
      promptNext = true;
    } else if (promptNext || c == kb::kLogonEnd) {
      masked.push_back(c);
      promptNext = false;
    } else {
      masked.push_back('*');
    }
  }
  return masked;
}

}  // namespace zel::telecom

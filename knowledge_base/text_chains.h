#pragma once
// The chained text lines of "predis.", "simpre.", "compli." (30-character lines) and
// "cmts." (36-character comment lines padded with character 127).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge_base/disease_records.h"
#include "knowledge_base/key_file.h"

namespace zel::knowledge_base {

inline constexpr unsigned char kCommentPad = 127;
inline constexpr unsigned char kParagraphMark = 255;

const FileKind& ChainFile(Chain chain);
int ChainLineWidth(Chain chain);  // 30 or 36
long& NextFreeRecord(Counts& counts, Chain chain);

struct ChainContents {
  std::vector<std::string> lines;  // association lines cut at the first double blank;
                                   // comment lines with the 127 padding removed
  int contiguous = 0;              // lines in consecutive records from the start, counting the
                                   // line that leaves the run
};

// Follows the chain from `first` (0 gives no lines). A record seen before, below 1, past the
// file's end or at or above `nextFree`, or a pointer that is not a whole number, is damage.
ChainContents ReadChain(const KnowledgeBase& kb, Chain chain, long first, long nextFree);
// The same walk over the chain file's bytes in memory (`fileBytes`, records of the chain's
// length), raising the same errors but reading no line: for a check of every chain.
// `visited` (an entry per record + 1) is marked with `mark`, so that one table serves every
// chain when each walk has a mark of its own.
void FollowChain(std::string_view fileBytes, Chain chain, const std::string& fileName, long first,
                 long nextFree, std::vector<uint32_t>& visited, uint32_t mark);

// Writes line i at first + i - 1 linked to first + i, the last linked to 0; returns first + n.
// A line longer than its record is refused (damaged input, error 100); characters 127, and
// 255 other than as a comment's final paragraph mark, are dropped first.
long WriteNewChain(const KnowledgeBase& kb, Chain chain, long first,
                   const std::vector<std::string>& lines);
// Rewrites lines 1 … c in place (line c linked to nextFree), writes the rest from nextFree on;
// returns nextFree + n - c. Requires n > c.
long RewriteChain(const KnowledgeBase& kb, Chain chain, long first, int contiguous, long nextFree,
                  const std::vector<std::string>& lines);

// Stores the lines as the chain of `disease` by the system's five rules: empty list -> start
// 0; no chain -> new chain at the next-free number; c >= n -> in place; else RewriteChain.
// A new or lengthened chain starts at max(next-free of "key.", record count + 1). Rewrites
// "key." when a next-free number changed (counts updated) and "dispoint." when the start
// changed.
void StoreChain(const KnowledgeBase& kb, Counts& counts, int disease, Chain chain,
                const std::vector<std::string>& lines);

// The chain of a disease as its readers see it (none for a removed disease).
std::vector<std::string> ReadDiseaseChain(const KnowledgeBase& kb, const Counts& counts,
                                          int disease, Chain chain);

// Record image of one line (4-byte pointer + padded text); exposed for fixtures.
std::string EncodeChainRecord(Chain chain, long next, const std::string& line);

}  // namespace zel::knowledge_base

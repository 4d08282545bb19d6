/*
 * Stores a disease's texts as chains of fixed-length records, each holding the number of the next
 * one, with 0 at the end. Reading starts at the number kept for the disease and chain, and follows
 * the links under checks against the record count, the next-free number and loops. StoreChain
 * reuses the old chain's leading run of consecutive records and puts what does not fit at the free
 * end. It writes the lines first, then the counts, then the chain start, so that nothing refers to
 * records not yet written.
 */
#include "knowledge_base/text_chains.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "knowledge_base/record_text.h"
#include "platform/system_error.h"

namespace zel::knowledge_base {
namespace {

bool IsComment(Chain chain) {
  return chain == Chain::kComment;
}

// The first four bytes are the link. A comment is cut at its first pad character only if its last
// byte is one, as a full 36-character line has no padding; other texts end at their first double
// blank.
std::string DecodeLine(Chain chain, const std::string& record) {
  const std::string text = record.substr(4);
  if (IsComment(chain)) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) == kCommentPad) {
      return text.substr(0, text.find(static_cast<char>(kCommentPad)));
    }
    return text;
  }
  return text.substr(0, text.find("  "));
}

// The line as it will be stored: 127 dropped, and 255 except as a comment's final mark.
std::string CleanLine(Chain chain, const std::string& line) {
  std::string clean;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    // A pad character kept inside a comment could make DecodeLine cut the line there.
    if (c == kCommentPad) continue;
    if (c == kParagraphMark && !(IsComment(chain) && i + 1 == line.size())) continue;
    clean += line[i];
  }
  // Measured after the dropping, so a comment of 38 characters, two of them pad characters, still
  // fits the 36.
  if (clean.size() > static_cast<size_t>(ChainLineWidth(chain))) {
    throw platform::SystemError(platform::kFieldOverflow,
                                "A line of " + std::to_string(clean.size()) +
                                    " characters does not fit a record of " +
                                    std::to_string(ChainLineWidth(chain)) + ": " + clean);
  }
  return clean;
}

std::vector<std::string> CleanLines(Chain chain, const std::vector<std::string>& lines) {
  std::vector<std::string> clean;
  clean.reserve(lines.size());
  for (const std::string& line : lines) clean.push_back(CleanLine(chain, line));
  return clean;
}

// Writes lines[from] up to lines[to - 1] to consecutive records starting at `first`, which belongs
// to lines[from] and not to lines[0]. Three lines from record 40 with lastNext 0 get the links 41,
// 42 and 0.
void WriteLines(platform::RandomFile& file, Chain chain, long first,
                const std::vector<std::string>& lines, size_t from, size_t to, long lastNext) {
  for (size_t i = from; i < to; ++i) {
    const long record = first + static_cast<long>(i - from);
    const long next = i + 1 == to ? lastNext : record + 1;
    file.Write(record, EncodeChainRecord(chain, next, lines[i]));
  }
}

[[noreturn]] void ThrowBrokenChain(const std::string& name, long record, long count,
                                   long nextFree) {
  ThrowDamaged(name, "a chain leads to record " + std::to_string(record) + " of " +
                         std::to_string(count) + " (next free " + std::to_string(nextFree) + ")");
}

}  // namespace

const FileKind& ChainFile(Chain chain) {
  switch (chain) {
    case Chain::kPredisposing:
      return files::kPredisposing;
    case Chain::kSimilar:
      return files::kSimilar;
    case Chain::kComplication:
      return files::kComplication;
    case Chain::kComment:
      break;
  }
  return files::kComment;
}

// With the 4-byte link these widths make the record lengths 40 and 34 of the chain files.
int ChainLineWidth(Chain chain) {
  return IsComment(chain) ? 36 : 30;
}

// The reference points into `counts`, so assigning through it changes the caller's object; "key."
// changes only with WriteCounts.
long& NextFreeRecord(Counts& counts, Chain chain) {
  switch (chain) {
    case Chain::kPredisposing:
      return counts.NextPredisposingRecord;
    case Chain::kSimilar:
      return counts.NextSimilarRecord;
    case Chain::kComplication:
      return counts.NextComplicationRecord;
    case Chain::kComment:
      break;
  }
  return counts.NextCommentRecord;
}

std::string EncodeChainRecord(Chain chain, long next, const std::string& line) {
  std::string record(4, '\0');
  PutRecordNumber(record, 0, next);
  record += line;
  // Pads a short line and would silently cut a long one, so the writers pass lines through
  // CleanLines before this.
  record.resize(4 + static_cast<size_t>(ChainLineWidth(chain)),
                IsComment(chain) ? static_cast<char>(kCommentPad) : ' ');
  return record;
}

ChainContents ReadChain(const KnowledgeBase& kb, Chain chain, long first, long nextFree) {
  ChainContents contents;
  // Returns before the file is opened, so a disease without a chain needs no chain file.
  if (first == 0) return contents;
  const FileKind& kind = ChainFile(chain);
  const std::string name = kb.FileName(kind);
  platform::RandomFile file = OpenForReading(kb, kind);
  const long count = file.RecordCount();
  std::set<long> seen;
  bool inRun = true;
  for (long record = first; record != 0;) {
    // Each record may occur once; a second visit means a loop, which would otherwise never end.
    // The insertion comes last, after the range checks.
    if (record < 1 || record > count || record >= nextFree || !seen.insert(record).second) {
      ThrowBrokenChain(name, record, count, nextFree);
    }
    const std::string bytes = file.Read(record);
    const long next = RecordNumberField(bytes, 0, name);
    contents.lines.push_back(DecodeLine(chain, bytes));
    // Counts the leading records that lie one after another: for 10, 11, 12, 50, 51 it stops at 3,
    // because 12 links to 50, and the later step from 50 to 51 no longer counts.
    if (inRun) {
      ++contents.contiguous;
      inRun = next == record + 1;
    }
    record = next;
  }
  return contents;
}

// Checks the links as ReadChain does, but on a file already in memory and without decoding lines.
// Chains followed with the same mark may not share a record; a new mark lets `visited` be used
// again without clearing. The mark must not be 0, the value of unvisited entries.
void FollowChain(std::string_view fileBytes, Chain chain, const std::string& fileName, long first,
                 long nextFree, std::vector<uint32_t>& visited, uint32_t mark) {
  const size_t length = static_cast<size_t>(ChainFile(chain).recordLength);
  // The division leaves out an incomplete record at the end of the file.
  const long count = static_cast<long>(fileBytes.size() / length);
  if (visited.size() < static_cast<size_t>(count) + 1)
    visited.resize(static_cast<size_t>(count) + 1, 0);
  for (long record = first; record != 0;) {
    if (record < 1 || record > count || record >= nextFree ||
        visited[static_cast<size_t>(record)] == mark) {
      ThrowBrokenChain(fileName, record, count, nextFree);
    }
    visited[static_cast<size_t>(record)] = mark;
    record = RecordNumberField(fileBytes.substr(static_cast<size_t>(record - 1) * length, length),
                               0, fileName);
  }
}

// Writes the lines to consecutive records and ends the chain with 0. Returns the number after the
// last record written, or `first` itself when there are no lines.
long WriteNewChain(const KnowledgeBase& kb, Chain chain, long first,
                   const std::vector<std::string>& lines) {
  const std::vector<std::string> clean = CleanLines(chain, lines);
  if (clean.empty()) return first;
  platform::RandomFile file = OpenForWriting(kb, ChainFile(chain));
  WriteLines(file, chain, first, clean, 0, clean.size(), 0);
  return first + static_cast<long>(clean.size());
}

long RewriteChain(const KnowledgeBase& kb, Chain chain, long first, int contiguous, long nextFree,
                  const std::vector<std::string>& lines) {
  const std::vector<std::string> clean = CleanLines(chain, lines);
  const auto c = static_cast<size_t>(std::max(contiguous, 0));
  // Without a run there is no head to link from, and with no more lines than the run there is no
  // tail; StoreChain sends those cases to WriteNewChain.
  if (c == 0 || clean.size() <= c) {
    throw std::invalid_argument("RewriteChain needs more lines than the contiguous run");
  }
  platform::RandomFile file = OpenForWriting(kb, ChainFile(chain));
  WriteLines(file, chain, nextFree, clean, c, clean.size(), 0);  // the tail first: no dangling link
  WriteLines(file, chain, first, clean, 0, c, nextFree);
  return nextFree + static_cast<long>(clean.size() - c);
}

void StoreChain(const KnowledgeBase& kb, Counts& counts, int disease, Chain chain,
                const std::vector<std::string>& lines) {
  ChainStarts starts = ReadChainStarts(kb, disease);
  const long oldStart = starts[static_cast<size_t>(chain)];
  long newStart = oldStart;
  // A reference, so the new value assigned below is already in `counts` when WriteCounts saves it.
  long& next = NextFreeRecord(counts, chain);
  // No lines means only that the start becomes 0; the old records stay in the file and the
  // next-free number does not move.
  if (lines.empty()) {
    newStart = 0;
  } else {
    CleanLines(chain, lines);  // refuse before anything is written
    // Past every record present, so a stale "key." never overwrites another disease's lines.
    const long freeRecord = std::max(next, OpenForWriting(kb, ChainFile(chain)).RecordCount() + 1);
    int contiguous = 0;
    if (oldStart != 0) {
      try {
        // Uses freeRecord as the limit and not the stored number, so an old chain lying beyond a
        // stale "key." can still be read.
        contiguous = ReadChain(kb, chain, oldStart, freeRecord).contiguous;
      } catch (const platform::SystemError& failure) {
        // Only damage leads to a new chain; other failures go to the caller before anything is
        // written.
        if (failure.number() != platform::kDamagedFile) throw;
        contiguous = 0;  // an unreadable old chain is replaced by a new one
      }
    }
    if (contiguous == 0) {
      newStart = freeRecord;
      next = WriteNewChain(kb, chain, freeRecord, lines);
      // Saved before the chain start: if the work stops in between, the new records are unused but
      // will not be given out again.
      WriteCounts(kb, counts);
    } else if (static_cast<size_t>(contiguous) >= lines.size()) {
      // The lines fit into the run, so no new record is taken and "key." stays as it is. Two lines
      // over a run 10, 11, 12 leave 10 linked to 11 and 11 to 0.
      WriteNewChain(kb, chain, oldStart, lines);
    } else {
      next = RewriteChain(kb, chain, oldStart, contiguous, freeRecord, lines);
      WriteCounts(kb, counts);
    }
  }
  // A chain rewritten in place keeps its first record, so its start need not be written.
  if (newStart != oldStart) {
    starts[static_cast<size_t>(chain)] = newStart;
    WriteChainStarts(kb, disease, starts);
  }
}

std::vector<std::string> ReadDiseaseChain(const KnowledgeBase& kb, const Counts& counts,
                                          int disease, Chain chain) {
  const ChainStarts starts = ReadChainStarts(kb, disease);  // zeros for a removed disease
  // NextFreeRecord needs a Counts it may change, hence the copy; here the number only serves as
  // ReadChain's limit.
  Counts copy = counts;
  return ReadChain(kb, chain, starts[static_cast<size_t>(chain)], NextFreeRecord(copy, chain))
      .lines;
}

}  // namespace zel::knowledge_base

#pragma once
// The floor of an analysis: the records it reads, read with plain pread into one reused
// buffer through descriptors opened beforehand. The reads are recorded while the analysis
// runs (same attributes, same diseases, same order), so the floor is the system's least
// work for that analysis on a warm cache.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchmarks/common/timing.h"
#include "knowledge_base/location.h"
#include "workstation/engine/knowledge_files.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::engine::measure {

using zel::benchmarks::Median;
using zel::benchmarks::SecondsSince;

struct RecordedRead {
  bool diseaseAttributes = false;  // a disease's attribute list, otherwise an attribute's list
  int number = 0;
};

// Passes every read on and notes it.
class RecordingSource : public KnowledgeSource {
 public:
  explicit RecordingSource(KnowledgeSource& inner) : inner_(inner) {}
  void ReadDiseaseList(int attribute, DiseaseList& list) override {
    reads_.push_back({false, attribute});
    inner_.ReadDiseaseList(attribute, list);
  }
  std::vector<int16_t> ReadDiseaseAttributes(int disease) override {
    reads_.push_back({true, disease});
    return inner_.ReadDiseaseAttributes(disease);
  }
  const std::vector<RecordedRead>& reads() const { return reads_; }

 private:
  KnowledgeSource& inner_;
  std::vector<RecordedRead> reads_;
};

class ReadFloor {
 public:
  // Resolves each read to a descriptor, length and offset now, so that Read() is the reads.
  ReadFloor(const knowledge_base::KnowledgeBase& kb, const KnowledgeFiles& files,
            const std::vector<RecordedRead>& reads) {
    namespace kbf = knowledge_base::files;
    const int shortFd = Open(kb, kbf::kShortLists);
    const int mediumFd = Open(kb, kbf::kMediumLists);
    const int longFd = Open(kb, kbf::kLongLists);
    const int namesFd = Open(kb, kbf::kDisease);
    const int attributesFd = Open(kb, kbf::kAttributeList);
    auto slotOf = [](const std::vector<int>& owners, int attribute) {
      const auto at = std::find(owners.begin(), owners.end(), attribute);
      return at == owners.end() ? 0 : static_cast<int>(at - owners.begin()) + 1;
    };
    auto add = [&](int fd, const knowledge_base::FileKind& kind, int record) {
      const int length = kind.recordLength;
      reads_.push_back({fd, length, static_cast<off_t>(record - 1) * length});
    };
    for (const RecordedRead& r : reads) {
      if (r.diseaseAttributes) {
        // The name record tells a removed disease; then its attribute list.
        add(namesFd, kbf::kDisease, r.number);
        add(attributesFd, kbf::kAttributeList, r.number);
      } else if (const int l = slotOf(files.LargeListCodes(), r.number); l > 0) {
        add(longFd, kbf::kLongLists, l);
      } else if (const int m = slotOf(files.MediumListCodes(), r.number); m > 0) {
        add(mediumFd, kbf::kMediumLists, m);
      } else {
        add(shortFd, kbf::kShortLists, r.number);
      }
    }
  }
  ~ReadFloor() {
    for (int fd : fds_) ::close(fd);
  }
  ReadFloor(const ReadFloor&) = delete;
  ReadFloor& operator=(const ReadFloor&) = delete;

  void Read() {
    for (const Pread& r : reads_) {
      if (::pread(r.fd, buffer_.data(), static_cast<size_t>(r.length), r.offset) < 0) {
        throw std::runtime_error("pread failed");
      }
    }
  }
  const char* data() const { return buffer_.data(); }
  size_t ReadCount() const { return reads_.size(); }

 private:
  struct Pread {
    int fd;
    int length;
    off_t offset;
  };
  int Open(const knowledge_base::KnowledgeBase& kb, const knowledge_base::FileKind& kind) {
    const std::string path = kb.drives().Resolve(kb.FileName(kind)).string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    fds_.push_back(fd);
    return fd;
  }
  std::vector<int> fds_;
  std::vector<Pread> reads_;
  std::array<char, 800> buffer_{};
};

}  // namespace zel::workstation::engine::measure

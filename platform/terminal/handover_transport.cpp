/*
 * Serialises a handover into one byte string and carries it across execv in an in-memory file at a
 * fixed descriptor. The starting side encodes the record and places it; the started side peeks,
 * which checks the descriptor, reads the whole file and decodes it, and later discards it. Encoder
 * and decoder share no schema, only the same field order, so a change to one needs the same change
 * in the other. Decoding is all or nothing: a short read, a value out of range or a leftover byte
 * yields no record.
 */
#include "platform/terminal/handover_transport.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/system_error.h"

namespace zel::platform::terminal {

namespace {

constexpr char kMagic[8] = {'Z', 'E', 'L', 'H', 'N', 'D', 'V', '2'};
constexpr char kMemoryFileName[] = "zel-handover";
// 16 MiB (16 * 1048576 = 16777216 bytes), checked against the file size before PeekHandover
// allocates its buffer.
constexpr size_t kMaxHandoverBytes = 16u << 20;
constexpr uint32_t kMaxNotes = 1000;

// Lowest byte first, whatever the machine's byte order: 0x01020304 is written as 04 03 02 01.
void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A cursor over the bytes that refuses to run past the end. A failed read does not advance it, and
// pos_ never exceeds the size. The views it hands out point into the caller's bytes, so they must
// be copied before those go away.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool U32(uint32_t& value) {
    // Subtracting from the size cannot wrap because pos_ stays within it, whereas adding a huge
    // count to pos_ could.
    if (bytes_.size() - pos_ < 4) return false;
    value = 0;
    // The cast through uint8_t keeps a byte such as 0xFF from being sign-extended over the higher
    // bits.
    for (int i = 0; i < 4; ++i) value |= uint32_t(uint8_t(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool U8(uint8_t& value) {
    if (pos_ >= bytes_.size()) return false;
    value = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool Bytes(size_t count, std::string_view& out) {
    if (bytes_.size() - pos_ < count) return false;
    out = bytes_.substr(pos_, count);
    pos_ += count;
    return true;
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// True when the descriptor is one of our memory files (not some file the shell left open).
bool IsHandoverDescriptor() {
  struct stat st {};
  if (::fstat(kHandoverDescriptor, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  char link[128] = {};
  const std::string proc = "/proc/self/fd/" + std::to_string(kHandoverDescriptor);
  ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
  if (n <= 0) return false;
  const std::string expected = std::string("/memfd:") + kMemoryFileName;
  // Linux shows such a link as "/memfd:zel-handover (deleted)", so only the beginning is compared.
  return std::string_view(link, static_cast<size_t>(n)).substr(0, expected.size()) == expected;
}

}  // namespace

// Variable parts are preceded by their 32-bit length. Optional parts still write their flag and a
// zero length or number when absent, so the fields keep one fixed sequence.
std::string EncodeHandover(const Handover& handover, const std::string& terminalState,
                           uint32_t processId, const std::vector<std::string>& notes) {
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, processId);
  out.append(reinterpret_cast<const char*>(handover.video.bytes.data()), kVideoBytes);
  out += static_cast<char>(handover.video.cursorRow);
  out += static_cast<char>(handover.video.cursorColumn);
  out += static_cast<char>(handover.video.cursorVisible ? 1 : 0);
  out += static_cast<char>(handover.sharedState ? 1 : 0);
  const std::string& shared = handover.sharedState ? *handover.sharedState : std::string();
  PutU32(out, static_cast<uint32_t>(shared.size()));
  out += shared;
  // The lock travels only along with shared state; without it, ExecProgramStarter closes the lock
  // instead of passing it on.
  const bool passLock = handover.writerLock && handover.sharedState;
  out += static_cast<char>(passLock ? 1 : 0);
  PutU32(out, passLock ? static_cast<uint32_t>(*handover.writerLock) : 0);
  PutU32(out, static_cast<uint32_t>(terminalState.size()));
  out += terminalState;
  PutU32(out, static_cast<uint32_t>(notes.size()));
  for (const std::string& note : notes) {
    PutU32(out, static_cast<uint32_t>(note.size()));
    out += note;
  }
  out += static_cast<char>(handover.port ? 1 : 0);
  const std::string& port = handover.port ? handover.port->state : std::string();
  PutU32(out, static_cast<uint32_t>(port.size()));
  out += port;
  return out;
}

std::optional<HandoverRecord> DecodeHandover(std::string_view bytes, uint32_t processId) {
  Reader in(bytes);
  std::string_view magic, video, shared, terminal, port;
  uint32_t pid = 0, sharedLength = 0, terminalLength = 0, lock = 0, portLength = 0;
  uint8_t row = 0, column = 0, visible = 0, hasShared = 0, hasLock = 0, hasPort = 0;
  if (!in.Bytes(sizeof kMagic, magic) || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  // execv keeps the process id, so the started program finds its own id here; a record inherited
  // by a forked child fails this test.
  if (!in.U32(pid) || pid != processId) return std::nullopt;
  // The || chain stops at the first failure, so each length has been read before the Bytes call
  // that uses it.
  if (!in.Bytes(kVideoBytes, video) || !in.U8(row) || !in.U8(column) || !in.U8(visible) ||
      !in.U8(hasShared) || !in.U32(sharedLength) || !in.Bytes(sharedLength, shared) ||
      !in.U8(hasLock) || !in.U32(lock) || !in.U32(terminalLength) ||
      !in.Bytes(terminalLength, terminal)) {
    return std::nullopt;
  }
  std::vector<std::string> notes;
  uint32_t noteCount = 0;
  // The count is bounded before the loop, so a damaged number cannot make the list grow without
  // limit.
  if (!in.U32(noteCount) || noteCount > kMaxNotes) return std::nullopt;
  for (uint32_t i = 0; i < noteCount; ++i) {
    uint32_t length = 0;
    std::string_view note;
    if (!in.U32(length) || !in.Bytes(length, note)) return std::nullopt;
    notes.emplace_back(note);
  }
  if (!in.U8(hasPort) || !in.U32(portLength) || !in.Bytes(portLength, port) || !in.AtEnd()) {
    return std::nullopt;
  }
  // Flags must be 0 or 1, and an absent part must have length zero. hasLock > hasShared rejects 1
  // > 0, a lock without shared state.
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns || visible > 1 ||
      hasShared > 1 || (hasShared == 0 && sharedLength != 0) || hasLock > hasShared ||
      lock > 65535 || hasPort > 1 || (hasPort == 0 && portLength != 0)) {
    return std::nullopt;
  }
  HandoverRecord record;
  std::memcpy(record.handover.video.bytes.data(), video.data(), kVideoBytes);
  record.handover.video.cursorRow = row;
  record.handover.video.cursorColumn = column;
  record.handover.video.cursorVisible = visible == 1;
  if (hasShared) record.handover.sharedState = std::string(shared);
  if (hasLock) record.handover.writerLock = static_cast<int>(lock);
  record.terminalState = std::string(terminal);
  record.notes = std::move(notes);
  // The descriptor number is not in the record: the port is expected at kPortDescriptor, where the
  // starter's dup2 put it.
  if (hasPort) record.handover.port = PortHandover{kPortDescriptor, std::string(port)};
  return record;
}

std::optional<HandoverRecord> PeekHandover() {
  if (!IsHandoverDescriptor()) return std::nullopt;
  struct stat st {};
  if (::fstat(kHandoverDescriptor, &st) != 0 || st.st_size <= 0 ||
      static_cast<size_t>(st.st_size) > kMaxHandoverBytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  // pread leaves the file offset alone. The offset still stands at the end after PlaceHandover's
  // writes, and a peek can be repeated.
  while (done < bytes.size()) {
    ssize_t n = ::pread(kHandoverDescriptor, bytes.data() + done, bytes.size() - done,
                        static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before the size fstat reported, so the record is incomplete.
    if (n <= 0) return std::nullopt;
    done += static_cast<size_t>(n);
  }
  return DecodeHandover(bytes, static_cast<uint32_t>(::getpid()));
}

void DiscardHandover() {
  if (IsHandoverDescriptor()) ::close(kHandoverDescriptor);
}

void PlaceHandover(const std::string& bytes) {
  // The original descriptor is close-on-exec, so it cannot leak into a started program even if it
  // were still open.
  int fd = ::memfd_create(kMemoryFileName, MFD_CLOEXEC);
  if (fd < 0) throw SystemError(kDeviceIoError, "cannot create the program handover");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      throw SystemError(kDeviceIoError, "cannot write the program handover");
    }
    done += static_cast<size_t>(n);
  }
  // dup2 leaves the copy without close-on-exec: only this descriptor survives execv.
  if (::dup2(fd, kHandoverDescriptor) < 0) {
    ::close(fd);
    throw SystemError(kDeviceIoError, "cannot pass the program handover");
  }
  ::close(fd);
}

}  // namespace zel::platform::terminal

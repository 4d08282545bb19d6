/*
 * Serves a few DOS functions from Linux directories. CallDosInterrupt picks the function by AH and
 * answers in the registers; a drive failure goes into `result` instead. Find first stores the
 * whole list of matches in the DosSearchState, and find next steps through it, so both calls need
 * the same state object.
 */
#include "platform/dos_call.h"

#include "platform/files.h"
#include "platform/system_error.h"

namespace zel::platform {
namespace {

constexpr int kCriticalDriveNotReady = 2;
constexpr uint16_t kNoMoreFiles = 0x12;
constexpr uint16_t kBytesPerSector = 512;

// Splits a 16-bit value over two registers: 0x1234 gives 0x12 and 0x34. Higher bits are lost, so
// callers cap their values first.
void SetWord(uint16_t& high, uint16_t& low, uint32_t value) {
  high = static_cast<uint16_t>((value >> 8) & 0xFF);
  low = static_cast<uint16_t>(value & 0xFF);
}

void FreeSpace(const Drives& drives, int& result, DosRegisters& regs) {
  const int drive = regs.dl & 0xFF;  // 0 = the current drive
  if (drive > 26) {
    SetWord(regs.ah, regs.al, 0xFFFF);
    return;
  }
  // Drive 0 is served as C; 1 is A, 2 is B and so on up to 26.
  const char letter = drive == 0 ? 'C' : static_cast<char>('A' + drive - 1);
  uint64_t bytes = 0;
  try {
    bytes = drives.FreeBytes(letter);
  } catch (const SystemError&) {
    result = kCriticalDriveNotReady;
    return;
  }
  FreeSpaceRegisters(bytes, regs);
}

void FindFirst(const Drives& drives, DosSearchState& search, int& result, DosRegisters& regs,
               const std::string& pattern) {
  // Drops the previous search first, so find next finds nothing after a failed find first.
  search.found.clear();
  search.next = 0;
  try {
    search.found = ListDirectory(drives, pattern);
  } catch (const SystemError& failure) {
    if (failure.number() == kDiskNotReady) {
      result = kCriticalDriveNotReady;
      return;
    }
    regs.ah = 0;
    regs.al = 3;  // path not found
    return;
  }
  if (search.found.empty()) {
    regs.ah = 0;
    regs.al = kNoMoreFiles;
    return;
  }
  search.lastName = search.found[0];
  search.next = 1;
  regs.ah = 0;
  regs.al = 0;
}

void FindNext(DosSearchState& search, DosRegisters& regs) {
  regs.ah = 0;
  if (search.next >= search.found.size()) {
    regs.al = kNoMoreFiles;
    return;
  }
  search.lastName = search.found[search.next++];
  regs.al = 0;
}

}  // namespace

// Doubles the cluster until the count fits 16 bits. For 1 GiB, 32 sectors would give 65536
// clusters, one too many, so it settles on 64 sectors and 32768 clusters.
void FreeSpaceRegisters(uint64_t freeBytes, DosRegisters& regs) {
  uint32_t sectorsPerCluster = 1;
  while (freeBytes / (uint64_t{kBytesPerSector} * sectorsPerCluster) > 0xFFFF &&
         sectorsPerCluster < 0x8000) {
    sectorsPerCluster *= 2;
  }
  uint64_t clusters = freeBytes / (uint64_t{kBytesPerSector} * sectorsPerCluster);
  if (clusters > 0xFFFF) clusters = 0xFFFF;
  SetWord(regs.ah, regs.al, sectorsPerCluster);
  SetWord(regs.bh, regs.bl, static_cast<uint32_t>(clusters));
  SetWord(regs.ch, regs.cl, kBytesPerSector);
  SetWord(regs.dh, regs.dl, static_cast<uint32_t>(clusters));
}

void CallDosInterrupt(const Drives& drives, DosSearchState& search, int& result, int interrupt,
                      DosRegisters& regs, const std::string& pattern) {
  if (interrupt != 0x21) return;
  switch (regs.ah & 0xFF) {
    case 0x36:
      FreeSpace(drives, result, regs);
      break;
    case 0x1A:
      search = DosSearchState{};
      break;
    case 0x4E:
      FindFirst(drives, search, result, regs, pattern);
      break;
    case 0x4F:
      FindNext(search, regs);
      break;
    default:
      break;
  }
}

}  // namespace zel::platform

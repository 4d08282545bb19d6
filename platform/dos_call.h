#pragma once
// The few operating-system services the programs call by register, served from the
// Linux file system: free space (0x36), transfer area (0x1A), find first (0x4E), find next (0x4F).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/drives.h"

namespace zel::platform {

struct DosRegisters {
  uint16_t ah = 0, al = 0, bh = 0, bl = 0, ch = 0, cl = 0, dh = 0, dl = 0;
};

// State of one program's directory searches (the transfer area and the open search).
struct DosSearchState {
  std::vector<std::string> found;
  size_t next = 0;
  std::string lastName;  // the name found by the last successful call
};

// Loads the registers, performs interrupt `interrupt` (only 0x21 is served), writes them back.
// `result` is set to a critical-error code 0-12 (2 = drive not ready) when the drive fails,
// and left as the caller set it (255) otherwise. For find first, the pattern is `pattern`.
// Function 0x36 saturates counts above 16 bits instead of wrapping.
// The registers of function 0x36 for `freeBytes`: AX sectors per cluster, BX free clusters,
// CX bytes per sector, DX clusters. The cluster grows with the space so the counts fit 16 bits;
// beyond the largest cluster the counts saturate instead of wrapping.
void FreeSpaceRegisters(uint64_t freeBytes, DosRegisters& regs);

void CallDosInterrupt(const Drives& drives, DosSearchState& search, int& result, int interrupt,
                      DosRegisters& regs, const std::string& pattern = "");

}  // namespace zel::platform

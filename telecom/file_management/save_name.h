#pragma once
// The name a text is saved under (file management's S, its N after full-screen editing) or
// received text is captured in (command mode's Alt-S): the name with its drive, and for an
// existing file whether to append to it or overwrite it.
#include <optional>
#include <string>

#include "platform/system_error.h"
#include "telecom/comms.h"

namespace zel::telecom {

enum class SaveNameRequest {
  kCapture,  // command mode, on row 24
  kText,     // file management, on row 23, with the same-name warning
};

struct SaveName {
  std::string pcName;  // with its drive
  bool append = false;
};

// Asks until a usable name is given; nothing after Esc.
std::optional<SaveName> AskSaveName(Comms& comms, SaveNameRequest request);

// For an existing file: true to append to it, false to overwrite it; nothing after Esc.
// The screen is put back as it was.
std::optional<bool> AskAppendOrOverwrite(Comms& comms, SaveNameRequest request);

// A name given without a drive gets the document drive (the data base drive).
std::string WithDrive(const Comms& comms, const std::string& name);

// The message of a file that cannot be made under the name given; the caller asks again.
void ShowFileNameFailure(Comms& comms, const platform::SystemError& failure);

}  // namespace zel::telecom

#pragma once
// The start of comms: the common configuration start, its texts, printer settings, the disease
// name order and keys, the counts, the diskette checks, the port settings and log-on names,
// the port opened; or, back from the document editor, the return into file management.
#include <optional>

#include "platform/program_start.h"
#include "telecom/comms.h"

namespace zel::telecom {

// Start-up to the point where the main menu comes next; returns the first screen (the
// parameters menu when the port does not open with the settings of "com.").
CommsScreen StartComms(Comms& comms);

// The start (or the return from the editor), then the screens until the program ends;
// returns the exit status.
int RunComms(Comms& comms, std::optional<platform::Handover> handover);

// The screens from `first` on until the program ends (returns 0).
int RunScreens(Comms& comms, CommsScreen first);

}  // namespace zel::telecom

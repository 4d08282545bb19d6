#pragma once
// File management: retrieving, editing, saving and printing the captured or retrieved text,
// and storing it as the comments of a disease (main-menu key D, Alt-F in command mode).
#include "telecom/comms.h"

namespace zel::telecom {

// Runs file management until the user leaves it; returns where to go next.
CommsScreen FileManagement(Comms& comms);

// Back from the document editor with the shared state (comms.shared, already applied to
// the console): takes the edited lines back and goes on where full-screen editing left off.
CommsScreen ReturnFromEditor(Comms& comms);

}  // namespace zel::telecom

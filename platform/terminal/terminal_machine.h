#pragma once
// Runs a program on the user's terminal: sets the terminal up (or takes it over from the
// program that started this one), builds the Machine with the real devices, runs the
// program and puts the terminal back on every way out. Returns the exit status.
//
//   int main() { return zel::platform::terminal::RunOnTerminal(RunLauncher); }
//
// The video memory of a handover is already in machine.video when the program begins; the
// program still calls TakeHandover() for the shared state.
#include <functional>

#include "platform/machine.h"

namespace zel::platform::terminal {

int RunOnTerminal(std::function<int(Machine&)> program);

}  // namespace zel::platform::terminal

#pragma once
// The PC a program runs on: video memory, BIOS data, keyboard, clock, sound, drives,
// program start, printer and serial port. One Machine is passed to every routine that
// touches a device; there are no device globals.
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/program_start.h"
#include "platform/serial_port.h"
#include "platform/video_memory.h"

namespace zel::platform {

// What ended an event wait.
enum class WakeReason { kKey, kPort, kDeadline };

class Machine {
 public:
  Machine(Display& display, Keyboard& keyboard, Clock& clock, Sound& sound, Drives drives,
          ProgramStarter& starter, PrinterPort& printer, SerialPorts& serial)
      : display_(display),
        keyboard_(keyboard),
        clock_(clock),
        sound_(sound),
        drives_(std::move(drives)),
        starter_(starter),
        printer_(printer),
        serial_(serial) {
    bios.equipmentByte = display.SupportsColour() ? 0x20 : 0x30;
  }

  VideoMemory video;
  BiosData bios;

  // Shows the screen, then waits for a key. Every wait fills the open serial port's ring.
  PcKey WaitKey() {
    display_.Present(video);
    if (port_) Wait(std::nullopt, /*forKeys=*/true, /*forPort=*/false);
    return keyboard_.WaitKey();
  }
  bool KeyAvailable() {
    display_.Present(video);
    if (port_) port_->Pump();
    return keyboard_.KeyAvailable();
  }
  void PauseTicks(double ticks);
  void Present() { display_.Present(video); }
  void Beep() { sound_.Beep(); }
  void Tone(int hertz, double ticks);
  double Seconds() { return clock_.Seconds(); }
  // Seconds on the monotonic clock, for the deadlines of WaitEvent.
  double Monotonic() { return clock_.Monotonic(); }

  // The event wait: shows the screen, then waits until a key is waiting, the open serial
  // port has bytes (or a failure) to read, or the monotonic clock reaches `deadline`,
  // whichever comes first. Consumes neither keys nor bytes. Polls with a time-out: an idle
  // wait uses no processor time.
  WakeReason WaitEvent(std::optional<double> deadline) {
    display_.Present(video);
    return Wait(deadline, /*forKeys=*/true, /*forPort=*/true);
  }

  // The serial port (file 1 of the telecommunications program); one at a time. Opening
  // closes the one open before. `deviceText` is "COM1:1200,N,8,1,RS,CS0,DS0,CD0"; raises
  // SerialOpenError.
  SerialPort& OpenPort(const std::string& deviceText);
  SerialPort* port() { return port_.get(); }
  void ClosePort();
  // Takes a port opened elsewhere (the one a previous program handed over).
  void AdoptPort(std::unique_ptr<SerialPort> port);
  uint8_t KeyboardFlags() const { return keyboard_.Flags(); }
  bool LastKeyPasted() const { return keyboard_.LastKeyPasted(); }
  void SetCapsLock(bool on) { keyboard_.SetCapsLock(on); }

  Drives& drives() { return drives_; }
  const Drives& drives() const { return drives_; }
  // Starts another program; the video memory travels with it. Continued in (with the
  // shared state), the program also gets the open serial port, its lock and its call, and a
  // writer continuing in another writer passes on its lock (WriterLock::DescriptorToPassOn);
  // started anew, the port is closed first.
  void StartProgram(const std::string& pcName, std::optional<std::string> sharedState,
                    std::optional<int> writerLock = std::nullopt);
  PrinterPort& printer() { return printer_; }
  SerialPorts& serial() { return serial_; }
  Keyboard& keyboard() { return keyboard_; }

 private:
  Display& display_;
  Keyboard& keyboard_;
  Clock& clock_;
  Sound& sound_;
  Drives drives_;
  ProgramStarter& starter_;
  PrinterPort& printer_;
  SerialPorts& serial_;
  std::unique_ptr<SerialPort> port_;

  WakeReason Wait(std::optional<double> deadline, bool forKeys, bool forPort);
};

}  // namespace zel::platform

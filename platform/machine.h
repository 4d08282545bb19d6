#pragma once
// The PC a program runs on: video memory, BIOS data, keyboard, clock, sound, drives,
// program start, printer and serial port. One Machine is passed to every routine that
// touches a device; there are no device globals.
#include <memory>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/program_start.h"
#include "platform/serial_port.h"
#include "platform/video_memory.h"

namespace zel::platform {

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

  // Shows the screen, then waits for a key.
  PcKey WaitKey() {
    display_.Present(video);
    return keyboard_.WaitKey();
  }
  bool KeyAvailable() {
    display_.Present(video);
    return keyboard_.KeyAvailable();
  }
  void PauseTicks(double ticks) {
    display_.Present(video);
    clock_.PauseTicks(ticks);
  }
  void Present() { display_.Present(video); }
  void Beep() { sound_.Beep(); }
  void Tone(int hertz, double ticks) {
    display_.Present(video);
    sound_.Tone(hertz, ticks);
  }
  double Seconds() { return clock_.Seconds(); }
  uint8_t KeyboardFlags() const { return keyboard_.Flags(); }
  void SetCapsLock(bool on) { keyboard_.SetCapsLock(on); }

  Drives& drives() { return drives_; }
  const Drives& drives() const { return drives_; }
  // Starts another program; the video memory travels with it, and a writer continuing in
  // another writer passes on its lock (WriterLock::DescriptorToPassOn).
  void StartProgram(const std::string& pcName, std::optional<std::string> sharedState,
                    std::optional<int> writerLock = std::nullopt) {
    starter_.Start(drives_, pcName, Handover{video, std::move(sharedState), writerLock});
  }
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
};

}  // namespace zel::platform

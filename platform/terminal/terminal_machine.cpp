/*
 * Opens the terminal session, stacks the devices on it, runs the program with a Machine built from
 * them and turns each way of ending into an exit status. A record left by a preceding program,
 * when there is one, supplies the terminal state, the printer notes, the page and perhaps a serial
 * port. The devices refer to one another and to the session, so they are declared in order of
 * dependence and the session outlives them all.
 */
#include "platform/terminal/terminal_machine.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/printer_backend.h"
#include "platform/serial/linux_serial_ports.h"
#include "platform/system_error.h"
#include "platform/terminal/exec_starter.h"
#include "platform/terminal/handover_transport.h"
#include "platform/terminal/real_clock.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_session.h"

namespace zel::platform::terminal {

namespace {
constexpr int kStatusFailed = 70;
constexpr int kStatusRefused = 1;
constexpr int kStatusHangup = 129;
}  // namespace

int RunOnTerminal(std::function<int(Machine&)> program) {
  // Empty when no program handed over; the steps below then start from a fresh terminal and a
  // blank page.
  std::optional<HandoverRecord> inherited = PeekHandover();
  std::unique_ptr<TerminalSession> session;
  try {
    session = TerminalSession::Open(inherited ? inherited->terminalState : std::string());
  } catch (const TerminalRefused& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return kStatusRefused;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return kStatusFailed;
  }
  // The screen uses the size last asked; the keyboard asks again after each resize.
  auto size = [&session] { return session->Size(); };
  FdSink sink(session->fd());
  TerminalScreen screen(sink, session->profile(), size);
  ScreenRenderer renderer(screen, session->ColourCapable());
  RealClock clock;
  BellSound sound(sink, clock);
  KeyDecoder::Options keys;
  keys.utf8 = session->profile().utf8;
  TerminalKeyboard keyboard(
      session->fd(), keys, renderer, [&session] { return session->QuerySize(); }, sink,
      &session->resizeSignal());
  SystemPrinterPort printer;
  if (inherited) printer.KeepSpoolerMessages(inherited->notes);
  ExecProgramStarter starter(
      [&](const Handover& handover) {
        // The page must be on the output before the state is passed on, because the next program
        // may take it as already shown and draw only differences.
        renderer.Present(handover.video);
        return session->StateForHandover(screen.FitsPage());
      },
      [&] { session->Resume(); }, [&] { return printer.SpoolerMessages(); });
  serial::LinuxSerialPorts serial(std::filesystem::current_path());

  // Stays in force when the program throws anything but a hang-up, so those branches need only
  // print.
  int status = kStatusFailed;
  try {
    Machine machine(renderer, keyboard, clock, sound, Drives(std::filesystem::current_path()),
                    starter, printer, serial);
    if (inherited) {
      machine.video = inherited->handover.video;
      // Otherwise the renderer stays out of sync and the first Present() draws every cell.
      if (session->ScreenInherited() && screen.FitsPage()) renderer.AssumeShown(machine.video);
    } else {
      machine.video.Clear(0x07);  // the PC's blank page
    }
    if (inherited && inherited->handover.port) {
      // Continued in with the serial port: it is this program's now, restored on its way out.
      try {
        machine.AdoptPort(serial.Adopt(inherited->handover.port->state));
      } catch (const SystemError& e) {
        // A port that cannot be taken over costs only a message; the program still runs.
        std::fprintf(stderr, "%s\n", e.what());
      }
    }
    status = program(machine);
  } catch (const TerminalHangup&) {
    status = kStatusHangup;
  } catch (const SystemError& e) {
    // Restored before printing, so that the message is not written to the program's own screen;
    // the common Restore() below then runs a second time.
    session->Restore();
    std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
  } catch (const std::exception& e) {
    session->Restore();
    std::fprintf(stderr, "%s\n", e.what());
  } catch (...) {
    session->Restore();
    std::fprintf(stderr, "the program ended with an unknown failure\n");
  }
  session->Restore();
  // The spooler's refusals were shown on the screen; they stay readable after it is gone.
  for (const std::string& message : printer.SpoolerMessages()) {
    std::fprintf(stderr, "printer: %s\n", message.c_str());
  }
  return status;
}

}  // namespace zel::platform::terminal

/*
 * Translates line parameters into termios flags and back. LineTermios edits a copy of the device's
 * own settings, so whatever it does not touch stays as the device had it. A driver may accept a
 * request yet apply only part of it; SettingsDifference finds that by comparing the wanted
 * settings with those read back, using the small decoding functions to name the first mismatch.
 */
#include "platform/serial/termios_settings.h"

#include <array>
#include <utility>

namespace zel::platform::serial {

namespace {

// The B constants need not equal the numeric rates, so both directions go through this table.
constexpr std::array<std::pair<int, speed_t>, 10> kSpeeds = {{{75, B75},
                                                              {110, B110},
                                                              {150, B150},
                                                              {300, B300},
                                                              {600, B600},
                                                              {1200, B1200},
                                                              {1800, B1800},
                                                              {2400, B2400},
                                                              {4800, B4800},
                                                              {9600, B9600}}};

[[noreturn]] void Bad(const std::string& what) {
  throw SerialOpenError(SerialOpenError::Cause::kBadSettings, what);
}

std::string ParityName(char parity) {
  switch (parity) {
    case 'E':
      return "even parity";
    case 'O':
      return "odd parity";
    case 'M':
      return "mark parity";
    case 'S':
      return "space parity";
    default:
      return "no parity";
  }
}

}  // namespace

termios LineTermios(const termios& original, const LineParameters& params) {
  termios t = original;
  t.c_iflag &= ~static_cast<tcflag_t>(BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                                      IXOFF | IXANY | IMAXBEL | INPCK | IGNPAR | IUCLC);
  // With IGNBRK set, a received break puts no byte into the input.
  t.c_iflag |= IGNBRK;
  // A byte with a parity or framing error then arrives as 0xFF 0x00 and the byte, and a genuine
  // 0xFF arrives doubled. The reader has to undo this marking.
  if (params.options.parityCheck) t.c_iflag |= INPCK | PARMRK;
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN |
                                      NOFLSH | TOSTOP | ECHOCTL | ECHOPRT | ECHOKE);
  // CSIZE covers several bits, so the old size must be cleared before a new one is ORed in;
  // otherwise the two would mix.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  switch (params.dataBits) {
    case 5:
      t.c_cflag |= CS5;
      break;
    case 6:
      t.c_cflag |= CS6;
      break;
    case 7:
      t.c_cflag |= CS7;
      break;
    case 8:
      t.c_cflag |= CS8;
      break;
    default:
      Bad(std::to_string(params.dataBits) + " data bits cannot be set on a serial device");
  }
  switch (params.parity) {
    case 'N':
      break;
    case 'E':
      t.c_cflag |= PARENB;
      break;
    case 'O':
      t.c_cflag |= PARENB | PARODD;
      break;
    // CMSPAR makes the parity bit constant, and PARODD then selects its value: set for mark, clear
    // for space.
    case 'M':
      t.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case 'S':
      t.c_cflag |= PARENB | CMSPAR;
      break;
    default:
      Bad("parity " + std::string(1, params.parity) + " is not one of N, E, O, M, S");
  }
  if (params.stopBits == 2) {
    t.c_cflag |= CSTOPB;
  } else if (params.stopBits != 1) {
    Bad(std::to_string(params.stopBits) + " stop bits are not 1 or 2");
  }
  // CREAD enables the receiver, HUPCL drops the modem lines on the last close, and CLOCAL keeps
  // the driver from acting on carrier loss.
  t.c_cflag |= CREAD | HUPCL | CLOCAL;
  // In non-canonical mode this makes a read ready from the first byte, with no timer between
  // bytes.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  speed_t speed = 0;
  bool found = false;
  for (const auto& [baud, code] : kSpeeds) {
    if (baud == params.baud) {
      speed = code;
      found = true;
    }
  }
  // The rate must match a table entry exactly; it is not rounded to a neighbour.
  if (!found) Bad("baud rate " + std::to_string(params.baud) + " is not one of 75 to 9600");
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  return t;
}

int DataBitsOf(const termios& settings) {
  switch (settings.c_cflag & CSIZE) {
    case CS5:
      return 5;
    case CS6:
      return 6;
    case CS7:
      return 7;
    default:
      return 8;
  }
}

char ParityOf(const termios& settings) {
  const tcflag_t c = settings.c_cflag;
  if (!(c & PARENB)) return 'N';
  // Mark and space are tested before odd and even, because they use PARODD as well.
  if (c & CMSPAR) return (c & PARODD) ? 'M' : 'S';
  return (c & PARODD) ? 'O' : 'E';
}

int StopBitsOf(const termios& settings) {
  return (settings.c_cflag & CSTOPB) ? 2 : 1;
}

int BaudOf(const termios& settings) {
  const speed_t speed = cfgetospeed(&settings);
  for (const auto& [baud, code] : kSpeeds) {
    if (code == speed) return baud;
  }
  return 0;
}

// Specific mismatches come first so that the message names the setting the user chose: if both
// size and parity differ, the data bits are reported.
std::string SettingsDifference(const termios& wanted, const termios& got) {
  if (DataBitsOf(got) != DataBitsOf(wanted)) {
    return std::to_string(DataBitsOf(wanted)) + " data bits";
  }
  if (ParityOf(got) != ParityOf(wanted)) return ParityName(ParityOf(wanted));
  if (StopBitsOf(got) != StopBitsOf(wanted)) {
    return std::to_string(StopBitsOf(wanted)) + " stop bits";
  }
  if (cfgetospeed(&got) != cfgetospeed(&wanted) || cfgetispeed(&got) != cfgetispeed(&wanted)) {
    return std::to_string(BaudOf(wanted)) + " baud";
  }
  // Compares the complete flag words, so this also catches differences the earlier checks do not
  // name, such as a lost CLOCAL.
  if (got.c_iflag != wanted.c_iflag || got.c_oflag != wanted.c_oflag ||
      got.c_lflag != wanted.c_lflag || got.c_cflag != wanted.c_cflag ||
      got.c_cc[VMIN] != wanted.c_cc[VMIN] || got.c_cc[VTIME] != wanted.c_cc[VTIME]) {
    return "raw mode";
  }
  return {};
}

}  // namespace zel::platform::serial

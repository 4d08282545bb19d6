#pragma once
// The terminal settings of a serial line: raw bytes both ways (no canonical mode, echo,
// signals, CR/LF translation or output processing, no flow control by the driver: XON/XOFF
// on receive is the program's own, so 17 and 19 from the line are data), the rate, parity,
// data and stop bits, CREAD, HUPCL and CLOCAL (carrier detect is read by the program, it
// never hangs the line up in the driver).
#include <termios.h>

#include <string>

#include "platform/serial_port.h"

namespace zel::platform::serial {

// The settings for `params`, built on the device's `original` ones. Raises SerialOpenError
// (bad settings) for what no device can take (4 data bits).
termios LineTermios(const termios& original, const LineParameters& params);

// What of `wanted` the device did not take, in words ("7 data bits", "even parity"); empty
// when it took everything.
std::string SettingsDifference(const termios& wanted, const termios& got);

// The settings as a tty reports them, for comparisons in tests.
int DataBitsOf(const termios& settings);
char ParityOf(const termios& settings);
int StopBitsOf(const termios& settings);
int BaudOf(const termios& settings);  // 0 for a rate not in the list

}  // namespace zel::platform::serial

// The bits of the serial port's and the power register of the 8051 core, by their
// data-sheet names.
#pragma once

namespace tavrin::wizards::bits8051 {

// SCON: the mode in SM0:SM1 (mode 1 SM1, mode 2 SM0, mode 3 both)
inline constexpr int SM0 = 0x80;
inline constexpr int SM1 = 0x40;
inline constexpr int SM2 = 0x20;  // multiprocessor communication
inline constexpr int REN = 0x10;  // receive enable

// PCON
inline constexpr int SMOD = 0x80;   // doubled baud rate
inline constexpr int SMOD0 = 0x40;  // the Atmel and Dallas parts: SM0 reads as the frame-error bit

}  // namespace tavrin::wizards::bits8051

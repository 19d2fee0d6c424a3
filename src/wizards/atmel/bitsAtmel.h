// The bits of the Atmel controllers' SPI registers and of their own PCON bits, by their
// data-sheet names.
#pragma once

namespace tavrin::wizards::bitsAtmel {

// SPCR
inline constexpr int SPR0 = 0x01;  // SPR1:SPR0 the master clock divider
inline constexpr int SPR1 = 0x02;
inline constexpr int CPHA = 0x04;
inline constexpr int CPOL = 0x08;
inline constexpr int MSTR = 0x10;
inline constexpr int DORD = 0x20;  // LSB first
inline constexpr int SPE = 0x40;
inline constexpr int SPIE = 0x80;

// SPSR
inline constexpr int ENH = 0x01;    // enhanced mode
inline constexpr int DISSO = 0x02;  // slave output off

// PCON (AT89LP4052)
inline constexpr int PWDEX = 0x20;  // power-down left by external events

}  // namespace tavrin::wizards::bitsAtmel

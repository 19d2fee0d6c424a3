// The bits of the 8052 family's Timer 2 registers, by their data-sheet names, so a
// T2CON or T2MOD value reads as the bits it sets.
#pragma once

namespace tavrin::wizards::bits8052 {

// T2CON
inline constexpr int CP_RL2 = 0x01;  // capture instead of reload
inline constexpr int C_T2 = 0x02;    // count at pin T2
inline constexpr int TR2 = 0x04;
inline constexpr int EXEN2 = 0x08;   // T2EX captures or reloads
inline constexpr int TCLK = 0x10;    // Timer 2 clocks the serial transmitter
inline constexpr int RCLK = 0x20;    // and the receiver
inline constexpr int EXF2 = 0x40;
inline constexpr int TF2 = 0x80;

// T2MOD
inline constexpr int DCEN = 0x01;  // count up or down by T2EX
inline constexpr int T2OE = 0x02;  // clock output at T2

}  // namespace tavrin::wizards::bits8052

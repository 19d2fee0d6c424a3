// The bits of the C515 and C517 Timer 2 registers, by their data-sheet names.
#pragma once

namespace tavrin::wizards::bits5xx {

// T2CON
inline constexpr int T2I0 = 0x01;  // T2I1:T2I0 01 timer, 10 counter at T2, 11 gated by T2
inline constexpr int T2I1 = 0x02;
inline constexpr int T2CM = 0x04;
inline constexpr int T2R0 = 0x08;  // T2R1:T2R0 10 auto-reload, 11 reload by T2EX
inline constexpr int T2R1 = 0x10;
inline constexpr int I2FR = 0x20;
inline constexpr int I3FR = 0x40;
inline constexpr int T2PS = 0x80;  // clock divided by 24 instead of 12

// CTCON
inline constexpr int T2PS1 = 0x80;  // with T2PS: divided by 48 or 96

}  // namespace tavrin::wizards::bits5xx

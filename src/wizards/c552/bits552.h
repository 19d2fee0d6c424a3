// The bits of the 80C552's Timer 2, A/D converter and I2C registers, by their data-sheet
// names.
#pragma once

namespace tavrin::wizards::bits552 {

// TM2CON
inline constexpr int T2MS0 = 0x01;  // T2MS1:T2MS0 01 fosc/12, 11 pin T2
inline constexpr int T2MS1 = 0x02;
inline constexpr int T2P0 = 0x04;   // T2P1:T2P0 the prescaler
inline constexpr int T2P1 = 0x08;
inline constexpr int T2B0 = 0x10;   // 8-bit overflow flag
inline constexpr int T2ER = 0x20;   // external reset
inline constexpr int T2IS0 = 0x40;  // interrupt on the 8-bit overflow
inline constexpr int T2IS1 = 0x80;  // interrupt on the 16-bit overflow

// RTE: the toggle bits above the six reset bits
inline constexpr int TP46 = 0x40;

// ADCON
inline constexpr int ADCS = 0x08;  // start
inline constexpr int ADEX = 0x20;  // start also by STADC

// S1CON
inline constexpr int AA = 0x04;
inline constexpr int STA = 0x20;
inline constexpr int ENS1 = 0x40;
inline constexpr int CR2 = 0x80;  // CR2 with CR1:CR0 the bit rate

// S1ADR
inline constexpr int GC = 0x01;  // general call answered

}  // namespace tavrin::wizards::bits552

/* A small controller program: two interrupt handlers, a jump table from a dense
   switch, and a constant table in code memory. Built with
   sdcc -mmcs51 timer.c, then packihx timer.ihx > timer.hex */
#include <stdint.h>

__sfr __at(0x80) P0;
__sfr __at(0x90) P1;
__sfr __at(0xA8) IE;
__sfr __at(0x88) TCON;
__sfr __at(0x89) TMOD;
__sfr __at(0x8C) TH0;
__sfr __at(0x8A) TL0;
__sfr __at(0x99) SBUF;
__sfr __at(0x98) SCON;

static const uint8_t __code muster[8] = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};
static volatile uint8_t ticks;
static volatile uint8_t empfangen;

void timer0(void) __interrupt(1) {
  TH0 = 0x3C;
  TL0 = 0xB0;
  ticks++;
}

void seriell(void) __interrupt(4) {
  if (SCON & 0x01) {
    empfangen = SBUF;
    SCON &= ~0x01;
  }
}

static uint8_t befehl(uint8_t c, uint8_t wert) {
  switch (c) {
    case 0: return wert + 1;
    case 1: return wert - 1;
    case 2: return wert << 1;
    case 3: return wert >> 1;
    case 4: return ~wert;
    case 5: return wert ^ 0x55;
    case 6: return muster[wert & 7];
    case 7: return 0;
    default: return wert;
  }
}

void main(void) {
  uint8_t wert = 0;
  TMOD = 0x21;
  SCON = 0x50;
  TCON = 0x50;
  IE = 0x92;
  for (;;) {
    if (empfangen) {
      wert = befehl(empfangen & 7, wert);
      empfangen = 0;
    }
    P1 = wert;
    P0 = ticks;
  }
}

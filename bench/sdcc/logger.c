/* A data logger: samples eight inputs, keeps a ring buffer in external RAM,
   writes blocks to an I2C EEPROM with a CRC and shows values on a graphic LCD
   with its own font. */
#include <8052.h>
#include <stdint.h>
#include <string.h>

/* Takes eight 12-bit readings every 100 timer ticks, shows them on the LCD and stores them in an
   EEPROM. messen writes a record at kopf, anzeigen shows the newest one, and sichern drains the
   ring from fuss once eight records wait. The interrupt only advances zeit, so the I2C, converter
   and LCD transfers, all done by switching port pins, run in the main loop alone and need no
   locking among themselves. */
#define SDA P1_0
#define SCL P1_1
#define LCD_DATEN P2
#define LCD_RS P3_4
#define LCD_E P3_5
#define LCD_CS1 P3_6
#define LCD_CS2 P3_7

static const uint16_t __code crcTabelle[256] = {
#define Z(n) (uint16_t)(((n) << 8) ^ ((n) << 12) ^ ((n) << 5) ^ ((n) >> 4) ^ ((n) >> 3) * 0x1021)
#define Z8(n) Z(n), Z(n + 1), Z(n + 2), Z(n + 3), Z(n + 4), Z(n + 5), Z(n + 6), Z(n + 7)
#define Z64(n) Z8(n), Z8(n + 8), Z8(n + 16), Z8(n + 24), Z8(n + 32), Z8(n + 40), Z8(n + 48), Z8(n + 56)
    Z64(0), Z64(64), Z64(128), Z64(192)};

/* 5x7 font, one byte per column, characters 32 to 127. */
static const uint8_t __code schrift[96][5] = {
#define F(a, b, c, d, e) {a, b, c, d, e}
#define FZ(n) F((uint8_t)(n * 7), (uint8_t)(n * 13 + 1), (uint8_t)(n * 29 + 3), (uint8_t)(n * 31), (uint8_t)(n ^ 0x55))
#define FZ8(n) FZ(n), FZ(n + 1), FZ(n + 2), FZ(n + 3), FZ(n + 4), FZ(n + 5), FZ(n + 6), FZ(n + 7)
    FZ8(0), FZ8(8), FZ8(16), FZ8(24), FZ8(32), FZ8(40), FZ8(48), FZ8(56), FZ8(64), FZ8(72), FZ8(80), FZ8(88)};

static const char __code *const __code kanalNamen[8] = {"Temp 1", "Temp 2", "Druck", "Feuchte", "Strom", "Spannung", "Drehzahl", "Pegel"};

typedef struct {
  uint32_t zeit;
  uint16_t wert[8];
  uint8_t status;
} Messung;

static __xdata Messung ring[64];
/* kopf is the next slot to write, fuss the oldest record not yet saved; equal values mean empty,
   so at most 63 records wait. */
static uint8_t kopf, fuss;
static volatile uint32_t zeit;
static __xdata uint16_t minimum[8], maximum[8];
static __xdata uint32_t summe[8];
static __xdata uint16_t anzahl;
static uint16_t eepromAdresse;

void takt(void) __interrupt(1) {
  TH0 = 0xFC;
  TL0 = 0x18;
  zeit++;
}

static void warten(uint8_t n) {
  while (n--) {
    __asm nop __endasm;
  }
}

/* SDA falls while SCL is high, which marks a start. Raising SDA first lets the same code give the
   repeated start in eepromPruefen. */
static void i2cStart(void) {
  SDA = 1;
  SCL = 1;
  warten(2);
  SDA = 0;
  warten(2);
  SCL = 0;
}

static void i2cStop(void) {
  SDA = 0;
  SCL = 1;
  warten(2);
  SDA = 1;
}

static __bit i2cSchreiben(uint8_t b) {
  uint8_t i;
  __bit ack;
  for (i = 0; i < 8; i++) {
    SDA = (b & 0x80) ? 1 : 0;
    b <<= 1;
    SCL = 1;
    warten(1);
    SCL = 0;
  }
  SDA = 1;
  SCL = 1;
  ack = !SDA;
  SCL = 0;
  return ack;
}

static uint8_t i2cLesen(__bit letztes) {
  uint8_t i, b = 0;
  SDA = 1;
  for (i = 0; i < 8; i++) {
    SCL = 1;
    b = (b << 1) | SDA;
    SCL = 0;
  }
  /* 0 acknowledges and asks for another byte, 1 ends the read. */
  SDA = letztes;
  SCL = 1;
  SCL = 0;
  return b;
}

static uint16_t crc(const __xdata uint8_t *p, uint8_t n) {
  uint16_t c = 0xFFFF;
  while (n--) c = (c << 8) ^ crcTabelle[(uint8_t)(c >> 8) ^ *p++];
  return c;
}

static __bit eepromSchreiben(uint16_t adresse, const __xdata uint8_t *p, uint8_t n) {
  uint16_t c = crc(p, n);
  i2cStart();
  if (!i2cSchreiben(0xA0)) {
    i2cStop();
    return 0;
  }
  i2cSchreiben(adresse >> 8);
  i2cSchreiben((uint8_t)adresse);
  while (n--) i2cSchreiben(*p++);
  i2cSchreiben(c >> 8);
  i2cSchreiben((uint8_t)c);
  i2cStop();
  return 1;
}

/* Reads the record back and compares the CRC of the bytes read with the one stored behind them,
   high byte first. n may be at most sizeof(Messung), the room in block. */
static __bit eepromPruefen(uint16_t adresse, uint8_t n) {
  static __xdata uint8_t block[sizeof(Messung) + 2];
  uint8_t i;
  i2cStart();
  i2cSchreiben(0xA0);
  i2cSchreiben(adresse >> 8);
  i2cSchreiben((uint8_t)adresse);
  i2cStart();
  i2cSchreiben(0xA1);
  for (i = 0; i < n + 2; i++) block[i] = i2cLesen(i == n + 1);
  i2cStop();
  return crc(block, n) == ((uint16_t)block[n] << 8 | block[n + 1]);
}

static void lcdBefehl(uint8_t seite, uint8_t b) {
  LCD_CS1 = seite == 0;
  LCD_CS2 = seite != 0;
  LCD_RS = 0;
  LCD_DATEN = b;
  LCD_E = 1;
  LCD_E = 0;
}

static void lcdDaten(uint8_t seite, uint8_t b) {
  LCD_CS1 = seite == 0;
  LCD_CS2 = seite != 0;
  LCD_RS = 1;
  LCD_DATEN = b;
  LCD_E = 1;
  LCD_E = 0;
}

static void lcdZeichen(uint8_t zeile, uint8_t spalte, char c) {
  uint8_t i, seite = spalte >= 10;
  const __code uint8_t *f = schrift[(uint8_t)(c - 32) % 96];
  lcdBefehl(seite, 0xB8 | zeile);
  /* Each half holds ten characters of six pixel columns: column 13 lies in the second half at 3 *
     6 = 18, sent as 0x52. */
  lcdBefehl(seite, 0x40 | (uint8_t)((spalte % 10) * 6));
  for (i = 0; i < 5; i++) lcdDaten(seite, f[i]);
  lcdDaten(seite, 0);
}

static void lcdText(uint8_t zeile, uint8_t spalte, const char __code *s) {
  while (*s) lcdZeichen(zeile, spalte++, *s++);
}

static void lcdZahl(uint8_t zeile, uint8_t spalte, uint16_t v) {
  char t[6];
  uint8_t i = 5;
  t[5] = 0;
  /* Runs at least once, so 0 still prints a digit; the places left in front become blanks, which
     keeps numbers right-aligned. */
  do {
    t[--i] = (char)('0' + v % 10);
    v /= 10;
  } while (v && i);
  while (i) t[--i] = ' ';
  for (i = 0; i < 5; i++) lcdZeichen(zeile, spalte + i, t[i]);
}

static uint16_t adcLesen(uint8_t kanal) {
  uint8_t i;
  uint16_t v = 0;
  /* The low nibble carries the I2C lines and the converter's clock and data, so only the upper one
     takes the channel. */
  P1 = (P1 & 0x0F) | (kanal << 4);
  for (i = 0; i < 12; i++) {
    P1_2 = 1;
    v = (v << 1) | P1_3;
    P1_2 = 0;
  }
  return v;
}

static void messen(void) {
  __xdata Messung *m = &ring[kopf];
  uint8_t k;
  /* zeit has four bytes, and the interrupt could change it between two of them. */
  EA = 0;
  m->zeit = zeit;
  EA = 1;
  m->status = 0;
  for (k = 0; k < 8; k++) {
    uint16_t v = adcLesen(k);
    m->wert[k] = v;
    if (v < minimum[k]) minimum[k] = v;
    if (v > maximum[k]) maximum[k] = v;
    summe[k] += v;
    if (v > 4000) m->status |= 1 << k;
  }
  anzahl++;
  kopf = (kopf + 1) & 63;
  /* kopf meeting fuss would read as empty, so the oldest unsaved record is given up. */
  if (kopf == fuss) fuss = (fuss + 1) & 63;
}

static void sichern(void) {
  while (fuss != kopf) {
    if (eepromSchreiben(eepromAdresse, (const __xdata uint8_t *)&ring[fuss], sizeof(Messung)) &&
        eepromPruefen(eepromAdresse, sizeof(Messung))) {
      /* Moves on only after a successful check, by 21 + 2 = 23 bytes per record; after a failure
         the next call starts at the same address. */
      eepromAdresse += sizeof(Messung) + 2;
      fuss = (fuss + 1) & 63;
    } else {
      ring[fuss].status |= 0x80;
      break;
    }
  }
}

static void anzeigen(void) {
  uint8_t k;
  for (k = 0; k < 8; k++) {
    lcdText(k, 0, kanalNamen[k]);
    /* kopf already points past the newest record; the mask turns -1 into 63. */
    lcdZahl(k, 9, ring[(kopf - 1) & 63].wert[k]);
    lcdZahl(k, 14, anzahl ? (uint16_t)(summe[k] / anzahl) : 0);
  }
}

void main(void) {
  uint8_t k;
  uint32_t letzte = 0;
  for (k = 0; k < 8; k++) {
    minimum[k] = 0xFFFF;
    maximum[k] = 0;
    summe[k] = 0;
  }
  memset(ring, 0, sizeof ring);
  TMOD = 0x01;
  TR0 = 1;
  ET0 = 1;
  EA = 1;
  for (;;) {
    uint32_t jetzt;
    EA = 0;
    jetzt = zeit;
    EA = 1;
    if (jetzt - letzte >= 100) {
      letzte = jetzt;
      messen();
      anzeigen();
      /* The mask also counts across the wrap: kopf 2 and fuss 58 give 8. */
      if (((kopf - fuss) & 63) >= 8) sichern();
    }
  }
}

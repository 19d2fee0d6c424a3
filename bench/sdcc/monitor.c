/* A serial monitor: reads command lines, dumps and changes memory, converts
   numbers and evaluates a few functions in floating point. */
#include <8052.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ctype.h>

/* Reads a command line from the serial port, runs it and prompts again, without end. The serial
   interrupt hands over one received character at a time through empfangen and neu, while sending
   polls TI in putchar. befehl takes the first letter as the command and lets zahl consume the
   hexadecimal arguments one after another from the rest of the line. A timer interrupt counts
   seconds alongside. */
#define ZEILE 40

static __xdata char zeile[ZEILE];
static __xdata unsigned char puffer[256];
static volatile unsigned char empfangen;
static volatile __bit neu;
static unsigned long sekunden;
static unsigned char teiler;

int putchar(int c) {
  if (c == '\n') putchar('\r');
  TI = 0;
  SBUF = (char)c;
  while (!TI) {
  }
  return c;
}

void seriell(void) __interrupt(4) {
  /* This vector serves both directions; TI is left alone because putchar waits for it. */
  if (RI) {
    empfangen = SBUF;
    neu = 1;
    RI = 0;
  }
}

void takt(void) __interrupt(1) {
  TH0 = 0x3C;
  TL0 = 0xB0;
  /* Each reload of 0x3CB0 (15536) gives 50000 counts, so twenty make 1,000,000: one second at a
     count rate of 1 MHz. */
  if (++teiler == 20) {
    teiler = 0;
    sekunden++;
  }
}

static char lesen(void) {
  while (!neu) {
  }
  neu = 0;
  return (char)empfangen;
}

static unsigned char zeileLesen(void) {
  unsigned char n = 0;
  for (;;) {
    char c = lesen();
    if (c == '\r') break;
    if (c == 8 && n > 0) {
      n--;
      printf("\b \b");
      continue;
    }
    /* Keeps the last byte for the closing zero; further or unprintable characters are dropped
       without echo, as is a backspace on an empty line. */
    if (n < ZEILE - 1 && isprint((unsigned char)c)) {
      zeile[n++] = c;
      putchar(c);
    }
  }
  zeile[n] = 0;
  putchar('\n');
  return n;
}

static const char *leerzeichen(const char *p) {
  while (*p == ' ') p++;
  return p;
}

/* Moves the caller's pointer past the number, so repeated calls fetch successive arguments. A
   missing one gives 0, and only the low 16 bits are kept. */
static unsigned int zahl(const char **p) {
  char *ende;
  unsigned long v = strtoul(leerzeichen(*p), &ende, 16);
  *p = ende;
  return (unsigned int)v;
}

static void dump(unsigned int von, unsigned char n, __bit code) {
  unsigned char i, j;
  /* Prints whole rows, so a request for 20 bytes shows 32. */
  for (i = 0; i < n; i += 16) {
    printf("%04X ", von + i);
    for (j = 0; j < 16; j++) {
      unsigned char b = code ? ((__code unsigned char *)von)[i + j] : ((__xdata unsigned char *)von)[i + j];
      printf(" %02X", b);
    }
    printf("  ");
    for (j = 0; j < 16; j++) {
      unsigned char b = code ? ((__code unsigned char *)von)[i + j] : ((__xdata unsigned char *)von)[i + j];
      putchar(b >= 32 && b < 127 ? b : '.');
    }
    putchar('\n');
  }
}

/* Both ends are included: 1000 to 1003 writes four bytes, and bis below von writes none. */
static void fuellen(unsigned int von, unsigned int bis, unsigned char wert) {
  __xdata unsigned char *p = (__xdata unsigned char *)von;
  while (von++ <= bis) *p++ = wert;
}

static unsigned int pruefsumme(unsigned int von, unsigned int bis) {
  unsigned int s = 0;
  __code unsigned char *p = (__code unsigned char *)von;
  while (von++ <= bis) s += *p++;
  return s;
}

static void rechnen(const char *p) {
  float x = (float)atof(leerzeichen(p));
  long ganz = (long)x;
  printf("x=%ld.%03d\n", ganz, (int)((x - ganz) * 1000));
  /* Results are printed as scaled integers: x = 2 gives sqrt 141 for 1.41, while exp works on x /
     10. */
  printf("sqrt %d  sin %d  log %d  exp %d\n", (int)(sqrtf(x) * 100), (int)(sinf(x) * 100),
         (int)(logf(x) * 100), (int)(expf(x / 10) * 100));
  printf("atan %d  pow %d\n", (int)(atanf(x) * 1000), (int)(powf(x, 1.5f) * 10));
}

static void zeitAnzeigen(void) {
  unsigned long s;
  /* The interrupt must not change the four bytes of sekunden while they are copied. */
  EA = 0;
  s = sekunden;
  EA = 1;
  printf("%lu:%02u:%02u\n", s / 3600, (unsigned)(s / 60 % 60), (unsigned)(s % 60));
}

static void hilfe(void) {
  printf("d adr [n]   Speicher zeigen\n");
  printf("c adr [n]   Code zeigen\n");
  printf("f von bis w fuellen\n");
  printf("s von bis   Pruefsumme\n");
  printf("r zahl      rechnen\n");
  printf("t           Zeit\n");
  printf("p wert      Port 1\n");
}

static void befehl(void) {
  const char *p = zeile + 1;
  unsigned int a, b;
  switch (tolower((unsigned char)zeile[0])) {
    case 'd':
      a = zahl(&p);
      b = zahl(&p);
      /* Without a count, or with 0, 64 bytes are shown. */
      dump(a, b ? (unsigned char)b : 64, 0);
      break;
    case 'c':
      a = zahl(&p);
      b = zahl(&p);
      dump(a, b ? (unsigned char)b : 64, 1);
      break;
    case 'f':
      a = zahl(&p);
      b = zahl(&p);
      fuellen(a, b, (unsigned char)zahl(&p));
      break;
    case 's':
      a = zahl(&p);
      b = zahl(&p);
      printf("%04X\n", pruefsumme(a, b));
      break;
    case 'r': rechnen(p); break;
    case 't': zeitAnzeigen(); break;
    case 'p': P1 = (unsigned char)zahl(&p); break;
    case 'm':
      memset(puffer, 0, sizeof puffer);
      strncpy((char *)puffer, p, sizeof puffer - 1);
      printf("%u Zeichen\n", (unsigned)strlen((char *)puffer));
      break;
    default: hilfe(); break;
  }
}

void main(void) {
  SCON = 0x50;
  TMOD = 0x21;
  TH1 = 0xFD;
  TH0 = 0x3C;
  TL0 = 0xB0;
  TR1 = 1;
  TR0 = 1;
  ET0 = 1;
  ES = 1;
  EA = 1;
  TI = 1;
  printf("Monitor\n");
  for (;;) {
    putchar('>');
    if (zeileLesen()) befehl();
  }
}

/* A plant controller: many control loops, each with its own inputs, outputs and
   limits, so each loop gets its own functions; a parameter menu over the serial
   port; alarm texts and calibration tables in code memory. The largest of the
   images: it fills most of the 64 KiB code space. */
#include <8052.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* Runs 32 control loops from a single main loop. The timer interrupt only counts ticks; once ten
   have passed, main calls the step of each loop, which reads its converter, linearises and scales
   the value, runs a state machine, sends the output and logs changed alarms. In between, main
   gathers serial characters into a line for befehl, which changes or prints the same Regler
   records. Steps and commands run in turn, so a long printout delays the next control pass. */
#define KANAELE 32

typedef struct {
  int16_t soll, ist;
  /* Sum of the errors in state 2, held within -100000 to 100000 so that a lasting deviation cannot
     build up without end; state 0 clears it. */
  int32_t integral;
  int16_t letzterFehler;
  /* Gains in 1/256, as the summed terms are shifted right by 8. With the start values, an error of
     100 unchanged since the last pass and an integral of 6400, y is 25600 + 16 * 100 + 0 = 27200
     and the output 106. */
  int16_t kp, ki, kd;
  int16_t ausgang;
  /* 0 holds the output at zero until soll is nonzero, 1 drives a quarter of the upper limit for
     101 passes, 2 regulates, 3 holds zero while alarm bit 0 or 1 is set and then goes back to 0. */
  uint8_t zustand;
  /* One bit per alarm, rebuilt at the end of each pass, so states 2 and 3 act on the bits of the
     pass before. */
  uint8_t alarme;
  uint16_t zaehler;
  float kalibrierung;
} Regler;

static __xdata Regler regler[KANAELE];
static volatile uint16_t ticks;
static __xdata char eingabe[32];
static __xdata uint8_t eingabeLaenge;
static __xdata uint16_t protokoll[128];
static __xdata uint8_t protokollKopf;

/* 32 points per channel, 128 converter counts apart, which spans the 12-bit range of 4096. The
   formula is worked out at compile time: point 10 of channel 2 is 100 * 5 - 970 + 1022 = 552. */
static const int16_t __code kennlinie[KANAELE][32] = {
#define K(c, i) (int16_t)((i) * (i) * ((c) + 3) - (i) * 97 + (c) * 511)
#define K8(c, i) K(c, i), K(c, i + 1), K(c, i + 2), K(c, i + 3), K(c, i + 4), K(c, i + 5), K(c, i + 6), K(c, i + 7)
#define KZ(c) {K8(c, 0), K8(c, 8), K8(c, 16), K8(c, 24)}
    KZ(0), KZ(1), KZ(2), KZ(3), KZ(4), KZ(5), KZ(6), KZ(7), KZ(8), KZ(9), KZ(10), KZ(11),
    KZ(12), KZ(13), KZ(14), KZ(15), KZ(16), KZ(17), KZ(18), KZ(19), KZ(20), KZ(21), KZ(22), KZ(23),
    KZ(24), KZ(25), KZ(26), KZ(27), KZ(28), KZ(29), KZ(30), KZ(31)};

/* The index is the bit number in alarme: 0x05 prints the first and the third text. */
static const char __code *const __code alarmTexte[8] = {
    "Fuehler offen", "Fuehler Kurzschluss", "Obergrenze", "Untergrenze",
    "Stellglied klemmt", "Regelabweichung zu gross", "Kalibrierung fehlt", "Ueberlast"};

int putchar(int c) {
  /* TI must be cleared before SBUF is loaded: left set from an earlier byte, it would end the wait
     at once. */
  TI = 0;
  SBUF = (char)c;
  while (!TI) {
  }
  return c;
}

void takt(void) __interrupt(1) {
  /* Timer 0 runs in 16-bit mode, which does not reload itself. 0xF830 is 63536, so the next
     overflow comes 2000 counts later. */
  TH0 = 0xF8;
  TL0 = 0x30;
  ticks++;
}

/* Packs channel and alarm bits into one word: channel 3 with alarms 0x05 becomes 0x0305. The mask
   turns index 128 into 0, so a full log overwrites its oldest entry. */
static void protokollieren(uint8_t kanal, uint8_t ereignis) {
  protokoll[protokollKopf] = (uint16_t)kanal << 8 | ereignis;
  protokollKopf = (protokollKopf + 1) & 127;
}

/* Interpolates in integers: the top five bits of the 12-bit reading pick a point, the low seven
   the way to the next. Reading 2624 on channel 0 gives point 20 and remainder 64, so -740 rises
   towards -714 by 26 * 64 >> 7 = 13 to -727. The product needs 32 bits, as int has 16 here. */
static int16_t linearisieren(uint8_t kanal, uint16_t roh) {
  uint8_t i = roh >> 7;
  int16_t a = kennlinie[kanal][i & 31], b = kennlinie[kanal][(i + 1) & 31];
  return a + (int16_t)(((int32_t)(b - a) * (roh & 127)) >> 7);
}

/* One control loop: its input port bits, output register and limits are fixed
   per loop, as in a plant where every loop is wired differently. */
#define SCHLEIFE(n, PORT, MASKE, OBEN, UNTEN)                                        \
  static uint16_t lesen##n(void) {                                                  \
    uint8_t i;                                                                      \
    uint16_t v = 0;                                                                 \
    PORT = (PORT & ~(MASKE)) | ((n) & (MASKE));                                     \
    for (i = 0; i < 12; i++) {                                                      \
      P3_2 = 1;                                                                     \
      v = (v << 1) | P3_3;                                                          \
      P3_2 = 0;                                                                     \
    }                                                                               \
    return v;                                                                       \
  }                                                                                 \
  static void schreiben##n(int16_t v) {                                             \
    if (v > (OBEN)) v = (OBEN);                                                     \
    if (v < (UNTEN)) v = (UNTEN);                                                   \
    P2 = (uint8_t)(n);                                                              \
    P0 = (uint8_t)v;                                                                \
    P2 = (uint8_t)((n) | 0x80);                                                     \
    P0 = (uint8_t)(v >> 8);                                                         \
  }                                                                                 \
  static void alarmPruefen##n(__xdata Regler *r, uint16_t roh) {                    \
    uint8_t alt = r->alarme;                                                        \
    r->alarme = 0;                                                                  \
    if (roh == 0xFFF) r->alarme |= 1;                                               \
    if (roh == 0) r->alarme |= 2;                                                   \
    if (r->ist > (OBEN)) r->alarme |= 4;                                            \
    if (r->ist < (UNTEN)) r->alarme |= 8;                                           \
    if (r->ausgang == (OBEN) && r->ist < r->soll - 50) r->alarme |= 16;             \
    if (r->letzterFehler > 500 || r->letzterFehler < -500) r->alarme |= 32;         \
    if (r->kalibrierung == 0.0f) r->alarme |= 64;                                   \
    if (r->alarme != alt) protokollieren(n, r->alarme);                             \
  }                                                                                 \
  static void regeln##n(void) {                                                     \
    __xdata Regler *r = &regler[n];                                                 \
    uint16_t roh = lesen##n();                                                      \
    int16_t fehler;                                                                 \
    int32_t y;                                                                      \
    r->ist = (int16_t)(linearisieren(n, roh) * r->kalibrierung);                    \
    fehler = r->soll - r->ist;                                                      \
    switch (r->zustand) {                                                           \
      case 0:                                                                       \
        r->integral = 0;                                                            \
        r->ausgang = 0;                                                             \
        if (r->soll != 0) r->zustand = 1;                                           \
        break;                                                                      \
      case 1:                                                                       \
        r->ausgang = (OBEN) / 4;                                                    \
        if (++r->zaehler > 100) {                                                   \
          r->zaehler = 0;                                                           \
          r->zustand = 2;                                                           \
        }                                                                           \
        break;                                                                      \
      case 2:                                                                       \
        r->integral += fehler;                                                      \
        if (r->integral > 100000L) r->integral = 100000L;                           \
        if (r->integral < -100000L) r->integral = -100000L;                         \
        y = (int32_t)r->kp * fehler + (int32_t)r->ki * (r->integral >> 6) +         \
            (int32_t)r->kd * (fehler - r->letzterFehler);                           \
        r->ausgang = (int16_t)(y >> 8);                                             \
        if (r->alarme & 3) r->zustand = 3;                                          \
        break;                                                                      \
      case 3:                                                                       \
        r->ausgang = 0;                                                             \
        if (!(r->alarme & 3)) r->zustand = 0;                                       \
        break;                                                                      \
      default: r->zustand = 0; break;                                               \
    }                                                                               \
    r->letzterFehler = fehler;                                                      \
    schreiben##n(r->ausgang);                                                       \
    alarmPruefen##n(r, roh);                                                        \
  }                                                                                 \
  static void zeigen##n(void) {                                                     \
    __xdata Regler *r = &regler[n];                                                 \
    uint8_t a;                                                                      \
    printf("Kanal %2d: soll %6d ist %6d aus %6d Z%d\r\n", n, r->soll, r->ist,       \
           r->ausgang, r->zustand);                                                 \
    for (a = 0; a < 8; a++)                                                         \
      if (r->alarme & (1 << a)) printf("  %s\r\n", alarmTexte[a]);                  \
  }

/* The first argument selects the Regler record and the curve and must match the place in both
   tables below. Loop 5 puts 5 on the low four bits of P1, clocks in twelve bits, highest first,
   and limits what it sends to 0..2000; 1000 (0x03E8) goes out as 0xE8 with P2 at 0x05, then 0x03
   with P2 at 0x85. Masks on P3 must spare bits 0 to 3, which carry the serial port and the
   converter's clock and data. */
SCHLEIFE(0, P1, 0x07, 1000, 0)
SCHLEIFE(1, P1, 0x07, 1200, 0)
SCHLEIFE(2, P1, 0x07, 800, -200)
SCHLEIFE(3, P1, 0x07, 1500, 0)
SCHLEIFE(4, P1, 0x0F, 1000, -1000)
SCHLEIFE(5, P1, 0x0F, 2000, 0)
SCHLEIFE(6, P1, 0x0F, 600, 0)
SCHLEIFE(7, P1, 0x0F, 900, 100)
SCHLEIFE(8, P1, 0x1F, 1000, 0)
SCHLEIFE(9, P1, 0x1F, 1100, 0)
SCHLEIFE(10, P1, 0x1F, 1300, 50)
SCHLEIFE(11, P1, 0x1F, 1400, 0)
SCHLEIFE(12, P3, 0x30, 1000, 0)
SCHLEIFE(13, P3, 0x30, 700, -700)
SCHLEIFE(14, P3, 0x30, 1800, 0)
SCHLEIFE(15, P3, 0x30, 1000, 200)
SCHLEIFE(16, P1, 0xE0, 1000, 0)
SCHLEIFE(17, P1, 0xE0, 1600, 0)
SCHLEIFE(18, P1, 0xE0, 1000, -100)
SCHLEIFE(19, P1, 0xE0, 2500, 0)
SCHLEIFE(20, P3, 0xC0, 1000, 0)
SCHLEIFE(21, P3, 0xC0, 1200, 0)
SCHLEIFE(22, P3, 0xC0, 1000, 0)
SCHLEIFE(23, P3, 0xC0, 3000, -300)
SCHLEIFE(24, P1, 0x03, 1000, 0)
SCHLEIFE(25, P1, 0x03, 1900, -50)
SCHLEIFE(26, P1, 0x0C, 1000, 0)
SCHLEIFE(27, P1, 0x0C, 1250, 0)
SCHLEIFE(28, P3, 0x30, 1000, 0)
SCHLEIFE(29, P3, 0x30, 4000, 0)
SCHLEIFE(30, P1, 0x60, 1000, -400)
SCHLEIFE(31, P1, 0x60, 1700, 0)

typedef void (*Schritt)(void);
static const Schritt __code regelSchritte[KANAELE] = {
    regeln0, regeln1, regeln2, regeln3, regeln4, regeln5, regeln6, regeln7,
    regeln8, regeln9, regeln10, regeln11, regeln12, regeln13, regeln14, regeln15,
    regeln16, regeln17, regeln18, regeln19, regeln20, regeln21, regeln22, regeln23,
    regeln24, regeln25, regeln26, regeln27, regeln28, regeln29, regeln30, regeln31};
static const Schritt __code zeigeSchritte[KANAELE] = {
    zeigen0, zeigen1, zeigen2, zeigen3, zeigen4, zeigen5, zeigen6, zeigen7,
    zeigen8, zeigen9, zeigen10, zeigen11, zeigen12, zeigen13, zeigen14, zeigen15,
    zeigen16, zeigen17, zeigen18, zeigen19, zeigen20, zeigen21, zeigen22, zeigen23,
    zeigen24, zeigen25, zeigen26, zeigen27, zeigen28, zeigen29, zeigen30, zeigen31};

/* Stops at the first character that is not a digit and gives 0 if there is none. The number must
   fit int16_t. */
static int16_t zahlLesen(const char *p) {
  int16_t v = 0;
  __bit negativ = 0;
  if (*p == '-') {
    negativ = 1;
    p++;
  }
  while (*p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
  return negativ ? -v : v;
}

static void befehl(void) {
  /* The number ends at '=', so s5=300 sets soll of channel 5 to 300. The remainder keeps the index
     inside the tables: 37 also means channel 5. */
  uint8_t k = (uint8_t)zahlLesen(eingabe + 1) % KANAELE;
  const char *wert = strchr(eingabe, '=');
  __xdata Regler *r = &regler[k];
  switch (eingabe[0]) {
    case 's': if (wert) r->soll = zahlLesen(wert + 1); break;
    case 'p': if (wert) r->kp = zahlLesen(wert + 1); break;
    case 'i': if (wert) r->ki = zahlLesen(wert + 1); break;
    case 'd': if (wert) r->kd = zahlLesen(wert + 1); break;
    /* Given in thousandths, since zahlLesen knows only whole numbers: k5=1250 stores 1.25. */
    case 'k': if (wert) r->kalibrierung = zahlLesen(wert + 1) / 1000.0f; break;
    case 'z': zeigeSchritte[k](); break;
    case 'a':
      for (k = 0; k < KANAELE; k++) zeigeSchritte[k]();
      break;
    case 'l':
      for (k = 0; k < 128; k++)
        if (protokoll[k]) printf("%3d: %04X\r\n", k, protokoll[k]);
      break;
    default: printf("s p i d k z a l\r\n"); break;
  }
}

void main(void) {
  uint8_t k;
  uint16_t letzte = 0;
  for (k = 0; k < KANAELE; k++) {
    memset(&regler[k], 0, sizeof(Regler));
    regler[k].kp = 256;
    regler[k].ki = 16;
    regler[k].kd = 64;
    /* Needed after the memset: with a factor of zero, ist would stay 0 and alarm bit 6 would be
       set. */
    regler[k].kalibrierung = 1.0f;
  }
  SCON = 0x50;
  TMOD = 0x21;
  TH1 = 0xFD;
  TR1 = 1;
  TR0 = 1;
  ET0 = 1;
  EA = 1;
  TI = 1;
  for (;;) {
    /* The unsigned difference survives the wrap of ticks: with letzte at 65530 and ticks at 4 it
       is 10. */
    if (ticks - letzte >= 10) {
      /* Takes the current count instead of adding ten, so periods missed during a long printout
         are dropped, not made up. */
      letzte = ticks;
      for (k = 0; k < KANAELE; k++) regelSchritte[k]();
    }
    if (RI) {
      /* The byte is fetched before RI is cleared, since the receiver may store the next one once
         RI is 0. */
      char c = SBUF;
      RI = 0;
      if (c == '\r') {
        eingabe[eingabeLaenge] = 0;
        befehl();
        eingabeLaenge = 0;
      } else if (eingabeLaenge < sizeof eingabe - 1) {
        /* Stops at 31 characters to leave room for the closing zero; further ones are dropped. */
        eingabe[eingabeLaenge++] = c;
      }
    }
  }
}

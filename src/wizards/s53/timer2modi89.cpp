// The fourteen Timer 2 modes.
#include "wizards/s53/timer2modi89.h"

#include "wizards/framework/zahlen.h"
#include "wizards/s53/texte89.h"

namespace tavrin::wizards {

// Describes the Timer 2 modes in three parts that share one index: `timer2Modi89` says which
// controls of the page a mode uses, `timer2Einstellung89` gives its register values and German
// description, and `timer2Quellen89` names its interrupt requests. Nothing is stored between
// calls. A mode that is added or moved has to change in all three functions, in the text table and
// in `Timer2Baudmodus89`.
std::vector<Timer2Modus> timer2Modi89() {
  // The initialisers are positional, and fields left out keep the defaults of `Timer2Modus`. Modes
  // 4 and 9 disable the reload input because the capture writes the RCAP2 registers itself. Mode
  // 12 has no calculator, since its rate depends on the unknown frequency at T2.
  const auto& t = texte::T2Modi89;
  // text, calculator, reload disabled, T2EX box, direction, divider
  return {
      {t[0]},
      {t[1], true},
      {t[2], true},
      {t[3], true},
      {t[4], false, true},
      {t[5]},
      {t[6]},
      {t[7]},
      {t[8]},
      {t[9], false, true},
      {t[10], true, false, true, false, 4},
      {t[11], true, false, true, true, 32},
      {t[12], false, false, true, true},
      {t[13], true, false, true, true},
  };
}

namespace {
// The fragments are joined without separators, so each brings its own leading blank or
// punctuation. This one has no full stop: mode 0 adds it, while `Capture` begins with it.
constexpr const char* Aufwaerts = "Timer 2 ist ein 16-Bit Aufw\344rtsz\344hler";
constexpr const char* Nachladung = " mit automatischer Nachladung aus den Reload-Registern bei \334berlauf";
constexpr const char* T2exReload = " oder bei negativer Flanke am Eingang T2EX.";
constexpr const char* Capture =
    ". Eine negative Flanke am Eingang T2EX bewirkt, dass der Z\344hlerstand in die RCAP2-Register geschrieben wird.";
constexpr const char* TaktT2 = " Das Taktsignal stammt vom Eingang T2.";
constexpr const char* Ereigniszaehler = "Z\344hler 2 ist ein 16-Bit Ereignisz\344hler.";
constexpr const char* ZaehlerNachladung = " Bei \334berlauf wird der Z\344hler mit dem Inhalt der Reload-Register nachgeladen.";
// Ends in the middle of a sentence; modes 2 and 7 each append their own ending about FFFFh.
constexpr const char* Richtung =
    " Die Z\344hlrichtung wird \374ber den Eingang T2EX gesteuert (1 = aufw\344rts, 0 = abw\344rts). Als "
    "Aufw\344rtsz\344hler wird er bei \334berlauf aus den Reload-Registern automatisch nachgeladen, als "
    "Abw\344rtsz\344hler wird sein Inhalt mit den Reload-Registern verglichen. Bei Gleichheit wird ";

// "<wort> beträgt <f> Hz, die Periodendauer <1000/f> ms."
std::string frequenz(const char* wort, float f) {
  // Modes 0 to 4 and 10 come through here and so need a frequency other than 0. The other modes
  // print no period.
  return std::string(" Die ") + wort + " betr\344gt " + sig7(f) + " Hz, die Periodendauer " + sig7(periodendauer(f)) +
         " ms.";
}
}  // namespace

Timer2Einstellung timer2Einstellung89(int index, const Timer2Eingaben& e) {
  Timer2Einstellung m;
  // Number of counts from the reload value to the overflow: 65500 leaves 36. The reload must stay
  // below 65536, or the divisions by this value would have a divisor of 0.
  const double nachladen = 65536.0 - double(e.reload);
  const char* Ueberlauf = "\334berlauffrequenz";
  // Selects the baud clock bits of T2CON: 0 gives 10h (TCLK, sending), 1 gives 20h (RCLK,
  // receiving) and 2 gives 30h (both).
  const int d = 0x10 * (e.richtung + 1);
  auto baudgenerator = [&] { return "Timer 2 wird als Baudratengenerator f\374r " + e.richtungText + " verwendet."; };
  // For example, 11059200 Hz with reload 65500 gives 11059200 / (32 * 36) = 9600 Baud.
  auto baudrate = [&] {
    return " Die Baudrate betr\344gt " + sig7(static_cast<float>(double(e.fosc) / (32.0 * nachladen))) + " Baud.";
  };
  switch (index) {
    case 0:
      // Bit 0 (CP/RL2) selects capture instead of reload. Without bit 3 (EXEN2) no edge triggers a
      // capture, so the timer runs freely through all 65536 counts.
      m.t2con = 0x01;
      m.beschreibung = std::string(Aufwaerts) + "." + frequenz(Ueberlauf, ueberlauffrequenz(e.fosc, 65536));
      break;
    case 1:
      m.beschreibung = std::string(Aufwaerts) + Nachladung + "." + frequenz(Ueberlauf, ueberlauffrequenz(e.fosc, nachladen));
      break;
    case 2:
      // Bit 0 of T2MOD (DCEN) turns T2EX into the direction input. T2CON stays 0 and therefore
      // gets no line of its own.
      m.t2mod = 0x01;
      m.beschreibung = std::string("Timer 2 ist ein 16-Bit Aufw\344rts-/Abw\344rtsz\344hler.") + Richtung +
                       "er mit dem Wert FFFFh beschrieben." +
                       frequenz("\334ber-/Unterlauffrequenz", ueberlauffrequenz(e.fosc, nachladen));
      break;
    case 3:
      m.t2con = 0x08;
      m.beschreibung = std::string(Aufwaerts) + Nachladung + T2exReload + frequenz(Ueberlauf, ueberlauffrequenz(e.fosc, nachladen));
      break;
    case 4:
      // EXEN2 (8) plus CP/RL2 (1): an edge at T2EX now captures. The overflow still takes 65536
      // counts, so the reload value is left out of the frequency.
      m.t2con = 0x09;
      m.beschreibung = std::string(Aufwaerts) + Capture + frequenz(Ueberlauf, ueberlauffrequenz(e.fosc, 65536));
      break;
    case 5:
      // From here to mode 9, bit 1 (C/T2) makes the timer count edges at T2. The descriptions give
      // no frequency because it depends on that signal.
      m.t2con = 0x03;
      m.beschreibung = std::string(Ereigniszaehler) + TaktT2;
      break;
    case 6:
      m.t2con = 0x02;
      m.beschreibung = std::string(Ereigniszaehler) + TaktT2 + ZaehlerNachladung;
      break;
    case 7:
      m.t2con = 0x02;
      m.t2mod = 0x01;
      m.beschreibung = std::string("Z\344hler 2 ist ein 16-Bit Aufw\344rts-/Abw\344rts-Ereignisz\344hler.") + TaktT2 +
                       ZaehlerNachladung + Richtung + "der Z\344hler mit FFFFh beschrieben.";
      break;
    case 8:
      m.t2con = 0x0A;
      m.beschreibung = std::string("Z\344hler 2 ist ein 16-Bit Aufw\344rtsz\344hler") + Nachladung + T2exReload + TaktT2;
      break;
    case 9:
      m.t2con = 0x0B;
      m.beschreibung = std::string("Z\344hler 2 ist ein 16-Bit Aufw\344rtsz\344hler") + Capture + TaktT2;
      break;
    case 10:
      // T2EX is free in this mode, so EXEN2 is set only if it serves as an extra interrupt. T2MOD
      // bit 1 (T2OE) puts the clock on T2: 24 MHz with reload 65535 gives 24000000 / 4 = 6 MHz.
      m.t2con = 8 * e.t2ex;
      m.t2mod = 0x02;
      m.beschreibung = std::string("Timer 2 ist Taktgenerator. Das Signal wird an T2 ausgegeben. Er ist konfiguriert als "
                                   "16-Bit Aufw\344rtsz\344hler") +
                       Nachladung + "." +
                       frequenz("Ausgabefrequenz", static_cast<float>(double(e.fosc) / (4.0 * nachladen))) + e.note;
      break;
    case 11:
      m.t2con = d + 8 * e.t2ex;
      m.beschreibung = baudgenerator() + baudrate() + e.note;
      break;
    case 12:
      // The added 2 is C/T2, which takes the baud clock from T2. With both directions and T2EX in
      // use the value is 30h + 8 + 2 = 3Ah.
      m.t2con = d + 8 * e.t2ex + 2;
      m.beschreibung = baudgenerator() + " Die Baudrate h\344ngt von der Eingangsfrequenz an T2 ab." + e.note;
      break;
    case 13:
      m.t2con = d + 8 * e.t2ex;
      m.t2mod = 0x02;
      m.beschreibung = baudgenerator() + baudrate() + " Die Baudrate wird als Takt an T2 ausgegeben." + e.note;
      break;
    // An unknown index leaves both registers 0 and the description empty.
    default:
      break;
  }
  return m;
}

Timer2Quellen timer2Quellen89(int index, bool t2ex) {
  switch (index) {
    case 0: case 1: case 2: case 5: case 6: case 7:
      return {true, false};
    case 3: case 4: case 8: case 9:
      return {true, true};
    // As clock or baud generator the timer raises no overflow request, so only the optional T2EX
    // edge can call the routine.
    case 10: case 11: case 12: case 13:
      return {false, t2ex};
    default:
      return {};
  }
}

}  // namespace tavrin::wizards

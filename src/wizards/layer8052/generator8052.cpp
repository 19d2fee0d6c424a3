// The 8052 sections of the generated program.
#include "wizards/layer8052/generator8052.h"

#include "runtime/vbstring.h"
#include "wizards/framework/bits8051.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/bits8052.h"
#include "wizards/layer8052/seiten8052.h"
#include "wizards/layer8052/texte8052.h"

namespace tavrin::wizards {

using namespace platform;

namespace {
// Row of Timer 2 among the interrupt sources. It serves both the question whether the interrupt is
// enabled and the choice of the routine to replace, so it must match the order of the sources.
constexpr int Timer2Quelle = 5;
// A rate whose leading number is not above 0 counts as not given, and its baud block is left out.
bool usable(const std::string& rate) { return ohneUeberlauf(leadnum, rate) > 0; }
}  // namespace

void Systemzeilen52(Lauf& lauf, const SystemSeite& system) {
  Stack(lauf, system);
  RamLoeschen(lauf, system);
  Registerbank(lauf, system);
}

void Timerzeilen52(Lauf& lauf, TimerSeiten& timer) {
  Timer0(lauf, timer);
  Timer1(lauf, timer);
}

// ---- serial port

void Optionstitel52(Lauf& lauf, Seriell52Seite& s) {
  s.UOption1(0).setCaption(qtext("Modus 0, synchron, 8 Bit, " + sig7(lauf.fosc / 12.0f) + " Baud"));
  // A ticked doubling box turns 1 << 0 into 1 << 1, so fosc/64 becomes fosc/32: 187500 or 375000
  // baud at 12 MHz. SeriellerPort52 repeats this option's title behind the SCON line, so the
  // captions should be set before it runs.
  const double r2 = double(1 << s.UCheck4->value()) * double(lauf.fosc) / 64.0;
  s.UOption1(2).setCaption(qtext("Modus 2, asynchron, 11 Bit, " + sig15(r2) + " Baud"));
}

// Collects SM2 and REN with their notes first, then lets the mode add SM0 and SM1. Modes 1 and 3
// go on to choose the baud clock separately for receiving and sending. The doubling line comes
// last, outside the choice of mode.
void SeriellerPort52(Lauf& lauf, Seriell52Seite& s, TimerSeiten& timer, Timer2Seite& timer2,
                     SeriellOptionen optionen) {
  if (s.UCheck1->value() != 1) return;
  Programmtext& p = lauf.rumpf;
  p.leer().zeile("; Serieller Port");
  const int smod = s.UCheck4->value();
  float scon = 0;
  std::string notes;
  // A ticked but disabled box still counts unless sm2NurFreigegeben is set.
  if (angehakt(s.UCheck2) && (s.UCheck2->enabled() || !optionen.sm2NurFreigegeben)) {
    scon = bits8051::SM2;
    notes = ", " + titel(s.UCheck2);
  }
  if (angehakt(s.UCheck3)) {
    scon += bits8051::REN;
    notes += ", " + titel(s.UCheck3);
  }

  const Schreibweise& sw = lauf.schreibweise;
  auto timer1Block = [&](const std::string& rate) { Timer1Baudblock(lauf, ohneUeberlauf(number, rate), smod, timer); };
  // Writes the reload bytes before T2CON, because the T2CON values passed in contain TR2 and start
  // the timer at once. The bytes also go back into the Timer 2 page, so that it shows what the
  // program loads.
  auto timer2Block = [&](double baud, std::string_view t2con, std::string_view kommentar) {
    const Timer2Reload r = Timer2Baudreload(lauf.fosc, baud);
    // For example 65497 (FFD9h) is split into D9h and FFh.
    const int64_t low = r.rcap2 % 256, high = r.rcap2 / 256;
    p.zeile(sw.laden("RCAP2L", hex(low) + "h"), "\t; Reloadwerte f\374r");
    p.zeile(sw.laden("RCAP2H", hex(high) + "h"), "\t; ", sig7(r.rate), " Baud");
    p.zeile(sw.laden("T2CON", t2con), "\t; ", kommentar);
    timer2.T2Text4->setText(qtext(hex(low)));
    timer2.T2Text5->setText(qtext(hex(high)));
  };

  if (s.UOption1(0).value()) {
    p.zeile("; Modus 0 ist aktiv mit Baudrate = ", sig7(lauf.fosc / 12.0f));
  } else if (s.UOption1(2).value()) {
    p.zeile(sw.laden("SCON", hex(double(scon) + bits8051::SM0) + "h"), "\t; ", titel(s.UOption1(2)),
            optionen.notizenImModus2 ? notes : "");
  } else if (s.UOption1(1).value() || s.UOption1(3).value()) {
    const int modus = s.UOption1(1).value() ? 1 : 3;
    // SM1 alone selects mode 1, SM0 with SM1 mode 3. With REN ticked and SM2 not, that makes 50h
    // or D0h.
    p.zeile(sw.laden("SCON", hex(double(scon) + (modus == 1 ? bits8051::SM1 : bits8051::SM0 | bits8051::SM1)) + "h"), "\t; ", titel(s.UOption1(modus)),
            notes);
    const std::string empfang = ansi(s.UCombo3->text()), senden = ansi(s.UCombo4->text());
    // Source 1 is Timer 2; anything else is treated as Timer 1.
    const bool r2 = s.empfang() == 1, s2 = s.senden() == 1;
    // One timer gives one rate, so with a shared source only the receive rate is read. The same
    // holds for the last branch, where Timer 2 serves both directions.
    if (!r2 && !s2) {
      if (usable(empfang)) timer1Block(empfang);
    } else if (!r2 && s2) {
      // Remembers whether the receive block was written, so that the blank line before the send
      // block appears only between two blocks.
      bool teil = false;
      if (usable(empfang)) {
        p.leer().zeile("; Baudrate f\374r Empfang mit Timer 1 erzeugen.");
        timer1Block(empfang);
        teil = true;
      }
      if (usable(senden)) {
        if (teil) p.leer();
        p.zeile("; Baudrate f\374r Senden mit Timer 2 erzeugen:");
        // 14h is TCLK with TR2. The receiving counterpart below is 24h (RCLK with TR2), and 34h
        // sets both directions.
        timer2Block(ohneUeberlauf(number, senden), "14h", "Timer 2 als Baudratengenerator f\374r Senden, Timer 2 Run");
      }
    } else if (r2 && !s2) {
      bool teil = false;
      if (usable(empfang)) {
        p.leer().zeile("; Baudrate f\374r Empfang mit Timer 2 erzeugen:");
        timer2Block(ohneUeberlauf(leadnum, empfang), "24h", "Timer 2 als Baudratengenerator f\374r Empfang, Timer 2 Run");
        teil = true;
      }
      if (usable(senden)) {
        if (teil) p.leer();
        p.zeile("; Baudrate f\374r Senden mit Timer 1 erzeugen:");
        timer1Block(senden);
      }
    } else if (usable(empfang)) {
      timer2Block(ohneUeberlauf(number, empfang), "34h", "Timer 2 als Baudratengenerator, Timer 2 Run");
    }
  }
  // Asks for visible and enabled as well, since a hidden or locked box can still carry its tick.
  if (s.UCheck4->enabled() && s.UCheck4->visible() && s.UCheck4->value() == 1) Verdopplungszeile(lauf);
}

// ---- Timer 2

namespace {
// Null when nothing is selected or the index lies outside the window's table. The pointer leads
// into t.vorgaben.modi and holds only while that table is unchanged.
const Timer2Modus* gewaehlt(const Timer2Seite& t) {
  const int i = t.T2Combo1->listIndex();
  return i >= 0 && i < static_cast<int>(t.vorgaben.modi.size()) ? &t.vorgaben.modi[size_t(i)] : nullptr;
}
}  // namespace

void Timer2Abschnitt(Lauf& lauf, Timer2Seite& t, const InterruptSeite& interrupts, const Seriell52Seite& s) {
  Timer2Abschnitt(lauf, t, interrupts.freigegeben(Timer2Quelle), s);
}

// Builds T2CON, T2MOD and the description from the selected table row and shows the text on the
// page. Only a timer in its own use gets the full register block. Otherwise at most the EXEN2 line
// is written, and the text on the page is replaced by a note on the timer's role.
void Timer2Abschnitt(Lauf& lauf, Timer2Seite& t, bool t2int, const Seriell52Seite& s, Timer2Optionen optionen) {
  Programmtext& p = lauf.rumpf;
  const Schreibweise& sw = lauf.schreibweise;
  const bool eigen = t.inEigenerVerwendung();
  if (eigen) p.zeile("; Timer 2:");

  const bool t2ex = angehakt(t.T2Check1) && t.T2Check1->visible();
  // The leading line break matters: the program's comment is cut at the first one, so this note
  // appears on the page only.
  std::string note = "\r\n";
  if (t2ex) note += std::string(texte::T2exVerwendet) + (t2int ? texte::T2exLoestAus : texte::T2exKannAusloesen);
  else note += std::string(texte::T2exMoeglich) + (t2int ? "" : texte::T2InterruptFreigeben);

  // Low byte plus 256 times the high byte: D9h and FFh give 217 + 65280 = 65497, which leaves 39
  // counts in `rest`.
  const int64_t reload = int64_t(hexval(feldtext(t.T2Text4))) + 256 * int64_t(hexval(feldtext(t.T2Text5)));
  const double rest = 65536.0 - double(reload);
  float t2con = 0;
  int t2mod = 0;
  std::string beschreibung;
  if (const Timer2Modus* m = gewaehlt(t)) {
    t2con = float(m->t2con);
    t2mod = m->t2mod;
    // Bits are added, not or-ed, so a table row with t2exBit must not contain EXEN2 already, nor
    // one with `richtung` RCLK or TCLK; a bit added twice would carry into the next one.
    if (m->t2exBit) t2con += float(bits8052::EXEN2 * t.T2Check1->value());
    if (m->richtung) {
      // Both directions are the default; option 0 narrows it to TCLK, option 1 to RCLK.
      int d = bits8052::RCLK | bits8052::TCLK, richtung = 2;
      if (t.T2Option1(0).value()) d = bits8052::TCLK, richtung = 0;
      else if (t.T2Option1(1).value()) d = bits8052::RCLK, richtung = 1;
      t2con += float(d);
      beschreibung = "Timer 2 wird als Baudratengenerator f\374r " + titel(t.T2Option1(richtung)) + " verwendet. ";
    }
    beschreibung += m->beschreibung;
    // The cases differ in the counts per period: 65536 without reload, `rest` with it. For 12 MHz
    // and rest 39 the clock output gives 12000000 / (4 * 39), about 76923 Hz, and the baud case
    // 12000000 / (32 * 39), about 9615 baud.
    switch (m->frequenz) {
      case T2Frequenz::Keine:
        break;
      case T2Frequenz::Ueberlauf:
        beschreibung += " " + frequenzSatz(m->subjekt, ueberlauffrequenz(lauf.fosc, lauf.teiler[2], 65536));
        break;
      case T2Frequenz::UeberlaufReload:
        beschreibung += " " + frequenzSatz(m->subjekt, ueberlauffrequenz(lauf.fosc, lauf.teiler[2], rest));
        break;
      case T2Frequenz::Takt:
        beschreibung += " " + frequenzSatz(m->subjekt, static_cast<float>(double(lauf.fosc) / (4.0 * rest)));
        break;
      case T2Frequenz::Baud:
        beschreibung +=
            "Die Baudrate betr\344gt " + sig7(static_cast<float>(double(lauf.fosc) / (32.0 * rest))) + " Baud.";
        break;
    }
    beschreibung += m->nachsatz;
    if (m->hinweis) beschreibung += note;
  }
  t.T2Text1->setText(qtext(beschreibung));

  if (eigen) {
    // Without a line break find() returns npos, and substr then takes the whole text.
    const size_t ende = beschreibung.find("\r\n");
    p.zeile("; ", beschreibung.substr(0, ende));
    if (t2con != 0)
      p.zeile(sw.laden("T2CON", hex(double(t2con)) + "h"),
              (optionen.kommentarNurSichtbar ? t2ex : angehakt(t.T2Check1)) ? "\t; " + titel(t.T2Check1) : "");
    if (t2mod != 0) p.zeile(sw.laden("T2MOD", hex(int64_t(t2mod)) + "h"));
    const std::string rcap2l = feldtext(t.T2Text4), rcap2h = feldtext(t.T2Text5);
    const std::string tl2 = feldtext(t.T2Text2), th2 = feldtext(t.T2Text3);
    // Each option switches on one test. With both off, a reload byte other than 0 is written even
    // from a hidden or locked box.
    auto reloadZeigen = [&](const TextBox* box) {
      return (!optionen.reloadNurSichtbar || box->visible()) && (!optionen.reloadNurFreigegeben || box->enabled());
    };
    if (hexval(rcap2l) != 0 && reloadZeigen(t.T2Text4)) p.zeile(sw.laden("RCAP2L", rcap2l + "h"));
    if (hexval(rcap2h) != 0 && reloadZeigen(t.T2Text5)) p.zeile(sw.laden("RCAP2H", rcap2h + "h"));
    if (hexval(tl2) != 0) p.zeile(sw.laden("TL2", tl2 + "h"));
    if (hexval(th2) != 0) p.zeile(sw.laden("TH2", th2 + "h"));
    // Has to stay behind the reload and start values; set earlier, TR2 would let the timer count
    // before they are loaded.
    p.zeile("setb TR2\t; Timer 2 l\344uft.");
    return;
  }
  // If the text already names T2CON, as after a Timer 2 baud block, orl adds EXEN2 and keeps TCLK,
  // RCLK and TR2, which mov would clear. The serial section must therefore be written before this
  // one.
  if (t2ex) p.zeile(p.contains("T2CON") ? "orl" : "mov", " T2CON, ", sw.sofort("8"), "\t; ", titel(t.T2Check1));
  const bool baudgenerator = s.UCheck1->value() == 1 && s.nutzt(1);
  t.T2Text1->setText(qtext((baudgenerator ? texte::T2AlsBaudgenerator : texte::T2NichtAktiviert) + note));
}

// ---- interrupts, main program, routines

void Hauptprogramm52(Lauf& lauf, const InterruptSeite& interrupts, const Seriell52Seite& s) {
  Hauptprogramm(lauf, interrupts, angehakt(s.UCheck1));
}

// Works out which flags can have raised the interrupt and writes the branching form only when both
// can. In its own use the table row decides, together with the T2EX box where the mode has that
// bit; otherwise only the T2EX box counts.
void Timer2Routine(Lauf& lauf, const Timer2Seite& t, const std::function<void(Programmtext&)>& nachMarke) {
  Programmtext& p = lauf.rumpf;
  p.leer().zeile("Timer 2 Interrupt:");
  if (nachMarke) nachMarke(p);
  bool ueberlauf = false, trigger = false;
  const bool t2ex = angehakt(t.T2Check1);
  // Also null for a timer in its own use without a valid selection; then neither flag is assumed
  // and no clr line is written.
  const Timer2Modus* m = t.inEigenerVerwendung() ? gewaehlt(t) : nullptr;
  if (m) {
    ueberlauf = m->ueberlaufQuelle;
    trigger = m->triggerQuelle || (m->t2exBit && t2ex);
  } else if (!t.inEigenerVerwendung()) {
    trigger = t2ex;
  }
  if (ueberlauf && trigger) {
    // jbc clears the flag it jumps on, so the branches contain no clr. If both flags are set, the
    // overflow goes first and EXF2 stays pending, which raises the interrupt again after reti.
    p.zeile("\tjbc TF2, Timer 2 \334berlauf");
    p.zeile("\tjbc EXF2, T2EX Trigger");
    p.zeile("reti");
    p.zeile("Timer 2 \334berlauf:");
    p.zeile("\t; Befehle . .");
    p.zeile("reti");
    p.zeile("T2EX Trigger:");
    p.zeile("\t; Befehle . .");
    p.zeile("reti");
    return;
  }
  p.zeile("\t; Befehle . .");
  if (ueberlauf) p.zeile("\tclr TF2");
  if (trigger) p.zeile("\tclr EXF2");
  p.zeile("reti");
}

void Interruptroutinen52(Lauf& lauf, const InterruptSeite& interrupts, const Timer2Seite& t) {
  // For the Timer 2 row the callback writes the complete routine, including reti, and returns
  // true; for other rows it writes nothing and returns false.
  Interruptroutinen(lauf, interrupts, [&t](Lauf& l, int zeile) {
    if (zeile != Timer2Quelle) return false;
    Timer2Routine(l, t);
    return true;
  });
}

}  // namespace tavrin::wizards

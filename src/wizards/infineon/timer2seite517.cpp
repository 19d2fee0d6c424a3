// The C517's Timer 2 page, its block of the program and its interrupt routine body.
#include "wizards/infineon/timer2seite517.h"

#include <algorithm>
#include <initializer_list>

#include "runtime/numtext.h"
#include "runtime/vbstring.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/skelett.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"
#include "wizards/infineon/bits5xx.h"
#include "wizards/layer8052/sperrwert.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

using namespace bits5xx;

// One row per entry of T2Combo1. The row number is the mode number, which the page's static tests
// and the generator compare with literals.
struct Modus {
  const char* text;
  int t2con;
  const char* beschreibung;  // before the frequency, or the whole fixed text
  // False where the overflow does not follow from fosc alone: the timer stands (0), T2EX triggers
  // the reload (3, 6), or pin T2 supplies the clock (7 to 9).
  bool frequenz;             // the overflow frequency and period follow
};

constexpr const char* Laeuft = "Timer 2 l\344uft ";
// The leading blank separates this sentence from the mode's description, to which it is appended.
constexpr const char* Satz = " Die \334berlauffrequenz betr\344gt ";
constexpr const char* Extern =
    " Die \334berlauffrequenz und die Periodendauer h\344ngen von den externen Signalen an T2EX und vom Reloadwert ab.";

// The order carries meaning: rows 1 to 6 are clocked by fosc, rows 7 to 9 by pin T2, and within
// each group of three the reload goes from none to automatic to T2EX. A row inserted in between
// would shift reloadModus, t2exReload, timerModus and the mode numbers used below.
const Modus Modi[10] = {
    {"Timer 2 steht", 0, "", false},
    {"16-Bit Timer, kein Reload", T2I0, "als 16-Bit-Timer.", true},
    {"Timer, Autoreload-Modus", T2R1 | T2I0, "als 16-Bit-Timer im Autoreloadmodus.", true},
    {"Timer, extern getriggerter Reload  (T2EX)", T2R1 | T2R0 | T2I0,
     "als 16-Bit-Timer im extern getriggerten Reloadmodus (T2EX).", false},
    {"Timer, extern T2-gesteuert", T2I1 | T2I0, "mit T2 = 1 als 16-Bit-Timer, mit T2 = 0 steht der Timer.", true},
    {"Timer, extern T2-gesteuert mit Autoreload", T2R1 | T2I1 | T2I0,
     "mit T2 = 1 als 16-Bit-Timer im Autoreloadmodus, mit T2 = 0 steht der Timer.", true},
    {"Timer, extern T2-gesteuert mit T2EX-Reload", T2R1 | T2R0 | T2I1 | T2I0,
     "mit T2 = 1 als 16-Bit-Timer im extern getriggerten Reloadmodus (T2EX), mit T2 = 0 steht der Timer.", false},
    {"16-Bit Z\344hler, Eingang = T2", T2I1, "als externer Ereignisz\344hler. Das Taktsignal stammt vom Eingang T2.",
     false},
    {"Z\344hler, Autoreload-Modus", T2R1 | T2I1,
     "als externer Ereignisz\344hler im Autoreloadmodus. Das Taktsignal stammt vom Eingang T2.", false},
    {"Z\344hler, extern getriggerter Reload  (T2EX)", T2R1 | T2R0 | T2I1,
     "als externer Ereignisz\344hler im extern getriggerten Reloadmodus (T2EX). Das Taktsignal stammt vom Eingang T2.",
     false},
};

constexpr const char* T2Check1Text = "T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)";
// Entry k is the text for 12 << k. The calculator and the generator compute the divider that way,
// so text and number agree only in this order.
constexpr const char* Teiler[4] = {"12", "24", "48", "96"};

}  // namespace

Timer2Seite517::Timer2Seite517(AssistentBasis& wizard, Container& r, Codes c, Vorgaben v) : w(wizard), codes(c) {
  T2Label0 = new Label(&r, "T2Label0", -1, qtext("Timer 2 Modus"));
  T2Label0->setBounds(120, 150, 2400, 255);
  T2Combo1 = new ComboBox(&r, "T2Combo1", -1, ComboDropDownList);
  T2Combo1->setBounds(120, 420, 5100, 315);
  for (const Modus& m : Modi) T2Combo1->addItem(qtext(m.text));

  T2Frame1 = new Frame(&r, "T2Frame1", -1, qtext("Frequenzteiler"));
  T2Frame1->setBounds(120, 900, 1800, 735);
  T2Combo2 = new ComboBox(T2Frame1, "T2Combo2", -1, ComboDropDownList);
  T2Combo2->setBounds(120, 300, 1200, 315);
  // The clamp keeps at least one divider in the list and stops the loop from reading past Teiler.
  // With teiler = 2 the list holds "12" and "24".
  for (int i = 0; i < std::clamp(v.teiler, 1, 4); ++i) T2Combo2->addItem(Teiler[i]);
  T2Frame1->setVisible(false);

  T2Command1 = new CommandButton(&r, "T2Command1", -1, qtext("Freqenz vorgeben"));
  T2Command1->setBounds(2280, 1140, 2100, 375);
  T2Command1->setVisible(false);

  auto label = [&](const char* name, const char* text, int left, int top) {
    auto* l = new Label(&r, name, -1, qtext(text));
    l->setBounds(left, top, 2040, 255);
    return l;
  };
  auto hexbox = [&](const char* name, int left, int top) {
    auto* t = new TextBox(&r, name);
    t->setBounds(left, top, 495, 315);
    // A byte of 00 gives no line in the program, so untouched boxes add nothing.
    t->setText("00");
    t->setToolTipText(qtext("Hexzahl zwischen 00 und FF"));
    return t;
  };
  T2Label1 = label("T2Label1", "Timer 2 Low-Byte", 120, 1905);
  T2Text2 = hexbox("T2Text2", 2280, 1860);
  T2Label2 = label("T2Label2", "Timer 2 High-Byte", 120, 2325);
  T2Text3 = hexbox("T2Text3", 2280, 2280);
  T2Label3 = label("T2Label3", "Reload Register Low", 120, 2865);
  T2Text4 = hexbox("T2Text4", 2280, 2820);
  T2Label4 = label("T2Label4", "Reload Register High", 120, 3285);
  T2Text5 = hexbox("T2Text5", 2280, 3240);
  // Locked until T2Combo1_Click sees a reload mode; the generator skips the reload bytes while the
  // boxes are disabled.
  T2Text4->setEnabled(false);
  T2Text5->setEnabled(false);

  T2Check1 = new CheckBox(&r, "T2Check1", -1, qtext(T2Check1Text));
  T2Check1->setBounds(120, 3840, 5100, 495);

  T2Combo1->onClick = w.handler([this] { T2Combo1_Click(); });
  T2Combo2->onClick = w.erzeugen();
  T2Check1->onClick = w.erzeugen();
  T2Command1->onClick = w.handler([this] { T2Command1_Click(); });
  // An emptied box stays empty and counts as 0 (unless the wizard refills it).
  for (TextBox* t : {T2Text2, T2Text3, T2Text4, T2Text5}) bindeHexfeld(w, *t, v.leerErsatz);
  // T2Command1_Click reads the clock box through `system`, so the page needs verknuepfen() before
  // it is used.
  w.verlangeVerknuepfung("Timer2Seite517", [this] { return system.gesetzt(); });
}

// Sets what is visible and enabled first and calls w.aktualisiere() last, because Timer2Zeilen517
// decides by those states which lines to write.
void Timer2Seite517::T2Combo1_Click() {
  const int m = modus();
  // With a T2EX reload the pin already has its task, so the box for the extra interrupt goes away.
  // Its tick remains, which is why the generator also asks for visible().
  T2Check1->setVisible(!t2exReload(m));
  T2Frame1->setVisible(timerModus(m));
  // Only modes 2 and 5 reload by themselves at a clock derived from fosc, so only there can a
  // reload value be computed for a wanted frequency.
  T2Command1->setVisible(m == 2 || m == 5);
  const bool reload = reloadModus(m);
  if (crcFunktion) {
    crcFunktion->setEnabled(!reload);
    // The earlier choice is not kept: returning to a mode without reload unlocks the list but
    // leaves it at entry 0.
    if (reload) crcFunktion->setListIndex(0);
  }
  T2Text4->setEnabled(reload);
  T2Text5->setEnabled(reload);
  w.aktualisiere();
}

void Timer2Seite517::T2Command1_Click() {
  // Without a selection listIndex() is -1; the lower limit 0 then stands for divider 12.
  const int k = std::max(T2Combo2->listIndex(), 0);
  const int64_t r = reload16Vorgeben(qtext(texte::Timer2Autoreload), *system->SText1, 12 << k);
  // A negative result means there is no reload value, and both boxes keep their text.
  if (r < 0) return;
  {
    // Both bytes are written under codes.rechner. The inner braces end the lock's scope before
    // w.aktualisiere() runs.
    SperrwertSetzen lock(w.sperre, codes.rechner);
    // Splits the 16-bit value: 64536 (FC18h) gives the low byte 18h and the high byte FCh.
    T2Text4->setText(qtext(hex(r % 256)));
    T2Text5->setText(qtext(hex(r / 256)));
  }
  w.aktualisiere();
}

// Without a selection (-1) and in mode 0 the description and T2CON are left out, yet start bytes
// other than 0 and EXEN2 are still written.
void Timer2Zeilen517(Lauf& lauf, const Timer2Seite517& t2) {
  Programmtext& p = lauf.rumpf;
  const int m = t2.modus();
  const int k = std::max(t2.T2Combo2->listIndex(), 0);
  const double d = 12 << k;  // 12, 24, 48, 96
  auto wert = [](const TextBox* t) { return hexval(ansi(t->text())); };
  if (m > 0 && m < 10) {
    const Modus& modus = Modi[m];
    std::string text = std::string(Laeuft) + modus.beschreibung;
    if (modus.frequenz) {
      // Clocks from one overflow to the next: modes 2 and 5 start again at the reload value, modes
      // 1 and 4 at 0. Reload FC18h leaves 1000 counts, so 12 MHz with divider 12 gives 1000 Hz and
      // 1 ms.
      const double zaehlt = (m == 2 || m == 5) ? 65536.0 - (256.0 * wert(t2.T2Text5) + wert(t2.T2Text4)) : 65536.0;
      const float f = static_cast<float>(double(lauf.fosc) / (d * zaehlt));
      const float t = periodendauer(f);
      text += std::string(Satz) + runtime::CStr(f) + " Hz, die Periodendauer " + runtime::CStr(t) + " ms.";
    } else if (m == 3 || m == 6) {
      text += Extern;
    }
    const bool timer = Timer2Seite517::timerModus(m);
    if (timer) text += std::string(" Frequenzteiler = ") + Teiler[k];
    p.zeile("; ", text);
    // The divider is spread over two registers: odd k (24 and 96) sets T2PS here, and k from 2 up
    // (48 and 96) sets T2PS1 in CTCON below. The latter uses orl so that other CTCON bits stay as
    // they are.
    p.zeile("mov T2CON, #", hex(modus.t2con + (timer && k % 2 == 1 ? T2PS : 0)), "h");
    if (timer && k >= 2) p.zeile("orl CTCON, #", hex((k / 2) * T2PS1), "h");
  }
  if (wert(t2.T2Text2) != 0) p.zeile("mov TL2, #", feldtext(t2.T2Text2), "h");
  if (wert(t2.T2Text3) != 0) p.zeile("mov TH2, #", feldtext(t2.T2Text3), "h");
  // The boxes keep their text when the mode changes, so enabled() keeps a reload value from an
  // earlier mode out of the program.
  if (t2.T2Text4->enabled() && wert(t2.T2Text4) != 0) p.zeile("mov CRCL, #", feldtext(t2.T2Text4), "h");
  if (t2.T2Text5->enabled() && wert(t2.T2Text5) != 0) p.zeile("mov CRCH, #", feldtext(t2.T2Text5), "h");
  if (angehakt(t2.T2Check1) && t2.T2Check1->visible()) p.zeile("setb EXEN2\t; ", T2Check1Text);
}

void Timer2Routine517(Programmtext& p, const Timer2Seite517& t2) {
  const int m = t2.modus();
  const bool ueberlauf = m != 0;
  // Covers the T2EX reload modes 3, 6 and 9 and also a missing selection, for which both sources
  // are assumed. In the other modes the ticked box decides.
  const bool exf2 = (m < 0 || m > 8 || m == 3 || m == 6) || angehakt(t2.T2Check1);
  if (ueberlauf && exf2) {
    // jbc clears TF2 as it jumps, so the overflow branch needs no clr of its own. Falling through
    // means T2EX was the cause, and EXF2 has to be cleared by hand.
    p.zeile("\tjbc TF2, Timer 2 \334berlauf")
        .zeile("\tclr EXF2")
        .zeile("\t; Befehle f\374r T2EX Trigger . .")
        .zeile("reti")
        .zeile("Timer 2 \334berlauf:")
        .zeile("\t; Befehle . .");
    return;
  }
  p.zeile("\t; Befehle . .");
  // The hardware does not clear these flags on entry to the routine; left set, they would raise
  // the interrupt again right after reti.
  if (ueberlauf) p.zeile("\tclr TF2");
  if (exf2) p.zeile("\tclr EXF2");
}

}  // namespace tavrin::wizards

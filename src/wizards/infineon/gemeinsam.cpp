// What the C515 and C517 windows share.
#include "wizards/infineon/gemeinsam.h"

#include <cmath>

#include "runtime/error.h"
#include "wizards/framework/bits8051.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"
#include "wizards/infineon/texte5xx.h"

namespace tavrin::wizards {

using namespace platform;
namespace t = texte5xx;

// ---- frame and system page

Rahmenform rahmenform5xx(const char* klasse, const char* titel, const char* const* tabs, const char* const* tipps,
                         int seiten) {
  // Supplies the parts common to two wizard windows: frame layout, extra system controls, the
  // serial port 0 page, the interrupt page layout and the generator sections for them. The page
  // code keeps controls consistent with one another and then asks the wizard to regenerate; the
  // sections read the controls and append lines to the program text in lauf. TaktPositiv belongs
  // before SeriellerPort0, which computes baud rates from lauf.fosc. Timer 1 is contested between
  // the timer page and the serial port, and Timer1Verwenden and UCheck1_Click settle that from
  // their two sides.
  Rahmenform f;
  f.klasse = klasse;
  f.titel = qtext(titel);
  // Both arrays must hold at least seiten entries, because a tab and its tip are read by the same
  // index.
  for (int i = 0; i < seiten; ++i) {
    f.tabs.push_back(qtext(tabs[i]));
    f.tabTipps.push_back(qtext(tipps[i]));
  }
  f.tabsMehrzeilig = true;
  // Wider than the frame's default by as much as the watchdog row and the interrupt
  // captions need; the second row of tabs moves the pages, the preview and the buttons down.
  constexpr int mehr = 240;
  f.breite = 9600 + mehr;
  // These fields grow from the frame's defaults by the same amount, so the preview and the buttons
  // keep their distance from the widened pages.
  f.tabBreite += mehr;
  f.seiteBreite += mehr;
  f.vorschauLeft += mehr;
  f.uebernehmenLeft += mehr;
  f.abbrechenLeft += mehr;
  f.hoehe = 6375;
  f.tabTop = 60;
  f.seiteLeft = 120;
  f.seiteTop = 960;
  f.vorschauTop = 840;
  f.knopfTop = 5880;
  return f;
}

SystemSeite::Vorgaben systemVorgaben5xx(const char* takt) {
  SystemSeite::Vorgaben v;
  v.takt = takt;
  v.taktErsatz = "24";
  // Reserves the extra row that systemzeilen5xx fills through zusatzTop(0); the two must be used
  // together.
  v.zusatzzeilen = 1;
  return v;
}

void systemzeilen5xx(AssistentBasis& w, SystemSeite& system, Label*& SLabel7, CheckBox*& SCheck3, CheckBox** SCheck4,
                     CheckBox*& SCheck0) {
  // The new controls go into the container of the system page's clock box, so that page has to be
  // complete before this call.
  Container& r = *system.SText1->container();
  const int zeile = system.zusatzTop(0);
  SLabel7 = new Label(&r, "SLabel7", -1, qtext(t::SLabel7));
  SLabel7->setBounds(120, zeile + 30, 1800, 255);
  SCheck3 = new CheckBox(&r, "SCheck3", -1, qtext(t::SCheck3));
  SCheck3->setBounds(1980, zeile, 1620, 315);
  SCheck3->onClick = w.erzeugen();
  // A null pointer means the window does not want this box; otherwise the caller's pointer is
  // filled in.
  if (SCheck4) {
    *SCheck4 = new CheckBox(&r, "SCheck4", -1, qtext(t::SCheck4));
    (*SCheck4)->setBounds(3600, zeile, 1860, 315);
    (*SCheck4)->onClick = w.erzeugen();
  }
  SCheck0 = new CheckBox(&r, "SCheck0", -1, qtext(t::SCheck0));
  SCheck0->setBounds(2400, system.SCommand1->top(), 2940, 405);
  SCheck0->setToolTipText(qtext(t::SCheck0Tipp));
  SCheck0->onClick = w.erzeugen();
  // Removes whatever reaction the system page attached to these two controls. A window that needs
  // one must assign it after this call, or it is lost here.
  system.SText5->onChange = nullptr;
  system.SCommand1->onClick = nullptr;
}

// ---- serial port 0

Seriell0Seite::Seriell0Seite(AssistentBasis& wizard, Container& r0, Codes c, Vorgaben v) : w(wizard), codes(c) {
  UCheck1 = new CheckBox(&r0, "UCheck1", -1, qtext(t::UCheck1));
  UCheck1->setBounds(120, 120, 4980, 315);
  UCheck1->setFontBold(true);
  UFrame1 = new Frame(&r0, "UFrame1", -1, qtext(t::UFrame1));
  UFrame1->setBounds(120, 480, 4980, 2700);
  UFrame1->setEnabled(false);
  for (int i = 0; i < 4; ++i) {
    auto* o = new OptionButton(UFrame1, "UOption1", i, qtext(t::UOption1[i]));
    o->setBounds(120, 300 + 360 * i, 4740, 255);
    UOption1.add(o);
  }
  // Mode 0 is set before the handlers exist, so UOption1_Click does not run. The hidden source
  // frame and the greyed UCheck3 and UCheck4 are set by hand to match that mode.
  UOption1(0).setValue(true);
  UCheck2 = new CheckBox(UFrame1, "UCheck2", -1, qtext(t::UCheck2));
  UCheck2->setBounds(120, 1740, 4740, 255);
  UCheck3 = new CheckBox(UFrame1, "UCheck3", -1, qtext(t::UCheck3));
  UCheck3->setBounds(120, 2040, 4740, 255);
  UCheck3->setToolTipText(qtext(t::UCheck3Tipp));
  UCheck3->setEnabled(false);
  UCheck4 = new CheckBox(UFrame1, "UCheck4", -1, qtext(t::UCheck4));
  UCheck4->setBounds(120, 2340, 4740, 255);
  UCheck4->setEnabled(false);

  UFrame2 = new Frame(&r0, "UFrame2", -1, qtext(t::UFrame2));
  UFrame2->setBounds(120, 3300, 4980, 1200);
  UFrame2->setVisible(false);
  UOption2 = new OptionButton(UFrame2, "UOption2", -1, qtext(t::UOption2));
  UOption2->setBounds(120, 300, 2400, 255);
  UOption2->setValue(true);
  UOption3 = new OptionButton(UFrame2, "UOption3", -1, qtext(v.generator));
  UOption3->setBounds(120, 660, 2400, 255);
  ULabel2 = new Label(UFrame2, "ULabel2", -1, qtext(t::ULabel2));
  ULabel2->setBounds(2760, 300, 2100, 255);
  UCombo1 = new ComboBox(UFrame2, "UCombo1", -1, ComboDropDown);
  UCombo1->setBounds(2760, 600, 1500, 315);
  UCombo1->setToolTipText(qtext(t::UCombo1Tipp));
  // v.raten must not exceed the length of t::Raten0; it lets a window offer a shorter list from
  // the same table.
  for (int i = 0; i < v.raten; ++i) UCombo1->addItem(t::Raten0[i]);

  UCheck1->onClick = w.handler([this] { UCheck1_Click(); });
  UOption1.on(&Control::onClick, w.indexHandler([this](int i) { UOption1_Click(i); }));
  for (Control* k : std::initializer_list<Control*>{UCheck2, UCheck3, UCheck4, UOption2, UOption3})
    k->onClick = w.erzeugen();
  bindeBaudfeld(w, *UCombo1);
  // UCheck1_Click reads the timer page through this link, so it has to be set before the port can
  // be switched on.
  w.verlangeVerknuepfung("Seriell0Seite", [this] { return timer.gesetzt(); });
}

// Returns the index of the chosen option, which equals the serial mode, or -1 if none is chosen.
int Seriell0Seite::modus() const {
  for (int i = 0; i < 4; ++i)
    if (UOption1(i).value()) return i;
  return -1;
}

void Seriell0Seite::UCheck1_Click() {
  const bool an = UCheck1->value() == 1;
  UFrame1->setEnabled(an);
  UFrame2->setEnabled(an);
  if (!an) {
    w.aktualisiere();
    return;
  }
  // Timer 1 is already in use on the timer page, so the port is moved to its own generator and the
  // Timer 1 choice is greyed.
  if (timer->T1Check0->value() != 0) {
    UOption2->setEnabled(false);
    UOption3->setValue(true);
  } else {
    UOption2->setEnabled(true);
  }
  // Applies the current mode again, which sets visibility and enabling and also regenerates; no
  // separate aktualisiere is needed on this path.
  UOption1_Click(modus());
}

void Seriell0Seite::UOption1_Click(int i) {
  SperreHalter lock(w.sperre, codes.modus);
  // Modes 1 and 3 have a selectable rate and need a source; the rates of modes 0 and 2 follow from
  // the clock.
  UFrame2->setVisible(i == 1 || i == 3);
  UCheck3->setEnabled(i > 0);
  UCheck4->setEnabled(i > 0);
  // SM2 is offered in the nine-bit modes 2 and 3. The tick survives a change to a lower mode, so
  // SeriellerPort0 also tests whether the box is enabled.
  UCheck2->setEnabled(i >= 2);
  // Released by hand instead of at the end of the function, so that aktualisiere runs without this
  // lock.
  lock.freigeben();
  w.aktualisiere();
}

void Timer1Verwenden(AssistentBasis& w, TimerSeiten& timer, Seriell0Seite& s) {
  bool& abgelehnt = timer.konfliktAbgelehnt;
  const bool an = timer.T1Check0->value() != 0;
  // A conflict needs all of this: Timer 1 switched on, the port in use, a mode with a selectable
  // rate, and Timer 1 as its source. In modes 0 and 2 no question is asked.
  if (an && s.UCheck1->value() != 0 && (s.UOption1(1).value() || s.UOption1(3).value()) && s.UOption2->value()) {
    if (!konflikt(qtext(texte::Timer1Baudgenerator))) {
      abgelehnt = true;
      // Taking the tick back raises the click again. That nested call arrives with an false and
      // the flag set, clears the flag and returns below, so a refusal leaves the port and the
      // timer controls untouched.
      timer.T1Check0->setValue(0);
      return;
    }
    s.UOption3->setValue(true);
  }
  if (abgelehnt) {
    abgelehnt = false;
    return;
  }
  if (an) {
    // The port's source follows: a greyed "Timer 1" still chosen would set Timer 1 up twice.
    SperreHalter lock(w.sperre, timer.codes.verwenden);
    s.UOption2->setEnabled(false);
    if (s.UOption2->value()) s.UOption3->setValue(true);
  }
  // A notice and no refusal: the timer stays selected.
  if (an && timer.T0Combo1->listIndex() == 3) hinweis(qtext(texte::Timer1Modus3Hinweis));
  for (Control* c : std::initializer_list<Control*>{timer.T1Frame1, timer.T1Combo1, timer.T1Text1, timer.T1Text2,
                                                    timer.T1Check2, timer.T1Command1})
    c->setEnabled(an);
  if (!an) timer.T1Text3->setText(QString());
  if (!an && s.UCheck1->value() == 1) {
    SperreHalter lock(w.sperre, timer.codes.verwenden);
    // Switching the port off and on makes UCheck1_Click look at T1Check0 again. It is now clear,
    // so UOption2 becomes selectable, while the chosen source stays as it is.
    s.UCheck1->setValue(0);
    s.UCheck1->setValue(1);
  }
  w.aktualisiere();
}

// ---- interrupt pages

PrioritaetsForm prioritaetsseiten(const char* const* captions, const std::vector<Prioritaetszeile>& zeilen) {
  PrioritaetsForm f;
  constexpr int links = 1380, breite = 3940, schritt = 300;
  f.boxen.push_back({0, qtext(captions[0]), 0, links, 120, breite, true});
  // Next free position on either page. Page 0 starts lower because the global box stands at its
  // top.
  int top[2] = {540, 420};
  for (const Prioritaetszeile& z : zeilen) {
    const int erste = top[z.seite];
    for (int b : z.boxen) {
      f.boxen.push_back({b, qtext(captions[b]), z.seite, links, top[z.seite], breite});
      top[z.seite] += schritt;
    }
    // Centres the control on its group. Two boxes from 540 move top to 1140, so (540 + 1140 - 300)
    // / 2 = 690, midway between 540 and 840. A single box gives its own position, 540.
    const int mitte = (erste + top[z.seite] - schritt) / 2;
    // Controls 0 to 5 carry the mask of their own bit, such as 8 for number 3; higher numbers get
    // 0.
    f.regler.push_back({z.regler, z.seite, 120, mitte, z.regler < 6 ? 1 << z.regler : 0});
    // Two sources that share one priority control get a border around both boxes.
    if (z.boxen.size() == 2) f.rahmen.push_back({z.seite, 60, erste - 45, links + breite - 60, 2 * schritt + 30});
    top[z.seite] += 75;
  }
  f.titel = {{qtext(t::Prioritaet), 0, 1, 120, 120}, {qtext(t::Prioritaet), 1, 0, 120, 120}};
  f.reglerBreite = 900;
  return f;
}

// ---- generator sections

void TaktPositiv(Lauf& lauf, const SystemSeite& system) {
  Takt(lauf, system);
  // Written as a negated comparison so that NaN fails too; isfinite stops infinity. The sections
  // that follow can then divide fosc without further checks.
  if (!(lauf.fosc > 0) || !std::isfinite(lauf.fosc))
    throw runtime::Error(runtime::ErrInvalidCall, "Tavrin", "Die Taktfrequenz muss gr\366\337er als 0 sein");
}

void Resetherkunft(Lauf& lauf, std::string& bits, const char* name, int bit, bool ip0Gelesen) {
  lauf.rumpf.zeile("clr ", name);
  // The bit is tested in the accumulator because IP0 may be cleared below. A second call can pass
  // ip0Gelesen as true and still see the value first read, provided the program has not changed
  // the accumulator in between.
  if (!ip0Gelesen) lauf.rumpf.zeile("mov a, IP0");
  lauf.rumpf.zeile("if bit acc.", dec(bit), " then")
      .zeile("\tmov IP0, #0")
      .zeile("\tsetb ", name)
      .zeile("end if");
  // The name is added with a trailing ", ", which the caller has to deal with after the last one.
  bits += std::string(name) + ", ";
}

void Vektortabelle5xx(Lauf& lauf, const PrioritaetsSeite& i, const std::vector<Interruptquelle>& quellen) {
  lauf.vektoren = i.irgendeineGewaehlt();
  Schreibweise eingerueckt = lauf.schreibweise;
  eingerueckt.sprungEinzug = true;
  // The indented jump style is a copy put in force for the rest of this function, so the style of
  // later sections is unaffected.
  SchreibweiseFuer jumps(lauf, eingerueckt);
  Vektortabelle(lauf, benutzteQuellen(i, quellen));
}

void SeriellerPort0(Lauf& lauf, Seriell0Seite& s, TimerSeiten& timer, const char* scon, bool timer1,
                    const std::function<double()>& rate, const std::function<void(Lauf&, int smod)>& generator) {
  Programmtext& p = lauf.rumpf;
  const int smod = s.UCheck4->value() != 0 ? 1 : 0;
  // The captions are refreshed before the test of UCheck1, so the page shows rates for the present
  // clock even with the port off. At 24,000,000 Hz mode 0 shows 2000000 Baud, and mode 2 shows
  // 375000, or 750000 with doubling.
  s.UOption1(0).setCaption(qtext("Modus 0, synchron, 8 Bit, " + sig7(lauf.fosc / 12.0f) + " Baud"));
  s.UOption1(2).setCaption(
      qtext("Modus 2, asynchron, 9 Bit, " + sig15(double(1 << smod) * double(lauf.fosc) / 64.0) + " Baud"));
  if (s.UCheck1->value() != 1) return;
  p.zeile("; Serieller Port 0");
  int bits = 0;
  std::string optionen;
  if (angehakt(s.UCheck2) && s.UCheck2->enabled()) {
    bits = bits8051::SM2;
    optionen = ", " + titel(s.UCheck2);
  }
  // Not tested for being enabled, as UCheck2 is: the box is greyed in mode 0, and there bits are
  // not written at all.
  if (angehakt(s.UCheck3)) {
    bits += bits8051::REN;
    optionen += ", " + titel(s.UCheck3);
  }
  const int m = s.modus();
  const std::string mov = std::string("mov ") + scon + ", # ";
  if (m == 0) p.zeile("; Modus 0 ist aktiv mit Baudrate = ", sig7(lauf.fosc / 12.0f));
  if (m == 2) p.zeile(mov, hex(bits8051::SM0 + bits), "h\t; ", titel(s.UOption1(2)));
  if (m == 1 || m == 3) {
    // The flags are distinct bits, so adding equals ORing. Mode 3 with SM2 and REN gives 80h + 40h
    // + 20h + 10h = F0h; mode 1 with REN gives 50h.
    p.zeile(mov, hex((m == 1 ? bits8051::SM1 : bits8051::SM0 | bits8051::SM1) + bits), "h\t; ", titel(s.UOption1(m)), optionen);
    if (timer1) {
      // rate is called on this path alone, so an unused rate is not evaluated. A result of 0 or
      // less leaves out the Timer 1 block, but the mode line above is already written.
      const double baud = rate();
      if (baud > 0) Timer1Baudblock(lauf, baud, smod, timer);
    } else {
      generator(lauf, smod);
    }
  }
  // SMOD is bit 7 of PCON; ORing it in keeps the power control bits. A tick left over in mode 0,
  // where the box is greyed, is ignored.
  if (s.UCheck4->value() == 1 && s.UCheck4->enabled() && s.UCheck4->visible())
    p.zeile("orl PCON, # 80h\t; Bit SMOD f\374r Baudratenverdoppelung setzen");
}

void Interruptblock5xx(Lauf& lauf, const PrioritaetsSeite& i, const std::vector<Interruptquelle>& quellen,
                       const Freigabeform& form) {
  Programmtext& p = lauf.rumpf;
  auto an = [&](int b) { return i.gewaehlt(b); };
  auto titelVon = [&](int b) { return ansi(i.ICheck1(b).caption()); };
  auto stufe = [&](int n) {
    const std::string l = ansi(i.IPLabel(n).caption());
    return l == "0" ? std::string() : ", Priorit\344t " + l;
  };
  // form.mitGlobal decides whether the global box alone is enough to open the block, by counting
  // from box 0 or box 1.
  if (i.irgendeineGewaehlt(form.mitGlobal ? 0 : 1)) {
    p.leer().zeile("; Interrupts");
    for (const Interruptquelle& q : quellen) {
      if (!q.freigabe.bit) continue;
      const int erste = q.boxen.front();
      // The first box wins if both are ticked, the second counts if it stands alone, and -1 means
      // the source is unused. One enable line therefore serves both boxes.
      const int box = an(erste) ? erste : q.boxen.size() > 1 && an(q.boxen[1]) ? q.boxen[1] : -1;
      if (box < 0) continue;
      // The second box of a pair means the other edge, so the edge flag is set before the
      // interrupt is enabled.
      if (box != erste) p.zeile("setb ", q.flanke);
      p.zeile("setb ", q.freigabe.bit, "\t; ", q.freigabe.text ? q.freigabe.text : titelVon(box), stufe(q.regler));
    }
    if (form.zusatz) form.zusatz(lauf);
  }
  // Depends on the level labels alone, so priorities are written even for sources that are not
  // enabled. A page with all levels at "0" produces no heading.
  bool stufen = false;
  for (int n : i.IPLabel.indexes()) stufen = stufen || ansi(i.IPLabel(n).caption()) != "0";
  if (stufen) {
    p.zeile("; Interruptpriorit\344ten");
    const auto [ip0, ip1] = i.registerwerte();
    // IP0 also holds bits that are not priorities, so it is ORed; IP1 is simply overwritten.
    if (ip0 != 0) p.zeile("orl IP0, #", hex(ip0), "h");
    if (ip1 != 0) p.zeile("mov IP1, #", hex(ip1), "h");
  }
  // The global enable comes last, so no interrupt can strike before sources and priorities are set
  // up.
  if (an(0)) p.zeile("setb EAL\t; ", titelVon(0));
}

}  // namespace tavrin::wizards

// The AT89S8253 wizard window: its pages, start values, lock codes and the handlers
// that differ from the shared pages' (clock doubling in every clock figure).
#include "wizards/s8253/assistent8253.h"

#include <initializer_list>
#include <tuple>

#include "runtime/numtext.h"
#include "runtime/vbstring.h"
#include "wizards/atmel/texteAtmel.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/sperrwert.h"
#include "wizards/layer8052/texte8052.h"
#include "wizards/layer8052/timer2modi.h"
#include "wizards/s8253/texte8253.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// Assembles the AT89S8253 wizard window out of shared page objects plus a watchdog page and
// controller options of its own. The constructor builds the pages on the frame's numbered panels,
// links those that depend on each other, then adds this window's controls and attaches the
// handlers. Clock text and the X2 box together determine the SPI rates, the watchdog captions, and
// the timer divisors. Handlers change controls first and then ask for a new preview, while a
// shared lock value marks changes made by code rather than by the user.
SystemSeite::Vorgaben systemVorgaben() {
  SystemSeite::Vorgaben v;
  v.takt = v.taktErsatz = texte::Takt8253;
  v.ramText = texte::SCheck1_8253;
  v.maxLaengen = false;
  return v;
}

// The order of the tabs fixes the numbers used with Rahmen() in the constructor: system is 0,
// watchdog 1, up to the timebase at 8. Moving a tab here means renumbering the pages there.
Rahmenform form8253() {
  Rahmenform f;
  f.klasse = "Assistent8253";
  f.titel = qtext(texte::Titel8253);
  for (const char* tab : {texte::TabSystem, texte::TabWatchdog, texte::TabSeriell, texte::TabSpi, texte::TabTimer0,
                          texte::TabTimer1, texte::TabTimer2, texte::TabInterrupts, texte::TabBetriebssystem})
    f.tabs.push_back(qtext(tab));
  // Wider than the frame's default: nine tabs, and the long captions of the interrupt
  // and controller rows.
  const int mehr = 840;
  // Widths grow and the left edges of the preview and both buttons shift by the same amount, so
  // the gaps between them stay as they were.
  f.breite += mehr;
  f.tabBreite += mehr;
  f.seiteBreite += mehr;
  f.vorschauLeft += mehr;
  f.uebernehmenLeft += mehr;
  f.abbrechenLeft += mehr;
  return f;
}


}  // namespace

// ---- watchdog page

WatchdogSeite8253::WatchdogSeite8253(AssistentBasis& w, Container& r) {
  WFrame2 = new Frame(&r, "WFrame2", -1, qtext(texte::WFrame2));
  WFrame2->setBounds(120, 120, 4980, 2820);
  for (int i = 0; i < 8; ++i) {
    // The control index doubles as the power of two in perioden() and as the result of periode(),
    // so the buttons must stay in ascending order of time.
    auto* o = new OptionButton(WFrame2, "WOption1", i, qtext(texte::WOptionStart[i]));
    o->setBounds(240, 300 + 300 * i, 4500, 285);
    WOption1.add(o);
  }
  // Selected before the click handler is attached below, so that building the page does not ask
  // for a preview.
  WOption1(0).setValue(true);
  int top = 3060;
  // Each tuple carries the address of a member pointer, through which the loop stores the new box.
  // The tops run 3060, 3480, 3900, 4320.
  for (auto [box, name, caption] : {std::tuple{&WCkStart, "WCkStart", texte::WCkStart},
                                    std::tuple{&WCkHardware, "WCkHardware", texte::WCkHardware},
                                    std::tuple{&WCkReset, "WCkReset", texte::WCkReset},
                                    std::tuple{&WCkIdle, "WCkIdle", texte::WCkIdle}}) {
    *box = new CheckBox(&r, name, -1, qtext(caption));
    (*box)->setBounds(120, top, 4980, 315);
    (*box)->setToolTipText(qtext(texte::WCkTipp));
    (*box)->onClick = w.erzeugen();
    top += 420;
  }
  // The index is ignored because periode() looks up the selected button itself.
  WOption1.on(&Control::onClick, w.indexHandler([&w](int) { w.aktualisiere(); }));
}

// Rewrites the eight captions. x2 must be 0 or 1, since 2 would make the shift count negative, and
// mhz must not be zero; the window's clock callback returns early in that case.
void WatchdogSeite8253::perioden(double mhz, int x2) {
  for (int i = 0; i < 8; ++i) {
    // 16000 cycles of 12 clocks are 192000 clocks, hence 96 * 2 / MHz in milliseconds; doubling
    // halves that. At 24 MHz button 0 shows 8 ms, or 4 ms with X2, and button 7 shows 1024 ms
    // without it.
    const float ms = static_cast<float>(96.0 * double(1 << (1 - x2)) * double(1 << i) / mhz);
    const std::string periode = sig7(runtime::roundHalfEven(ms, 3));
    WOption1(i).setCaption(qtext(periode + " ms = " + dec(int64_t(16000) << i) + " Takte"));
  }
}

// Returns the exponent 0 to 7 of the selected time-out, and 0 as well when no button is selected.
int WatchdogSeite8253::periode() const {
  for (int i = 0; i < 8; ++i)
    if (WOption1(i).value()) return i;
  return 0;
}

// ---- window

// Lock codes: Form_Load 1, T2Check0 while it runs T2Combo1_Click 1, the timebase while
// it switches off 1, SCommand1 2, T0Check3 3, T1Check0 while it runs UCheck1_Click 4,
// T1Check2 5, T1Combo1 6, UCheck1 and T2Command1 9, T2Check0 while it switches the
// serial port 10, UOption1 11, UCombo1 98. The generator guards itself with `Laeuft`.
Assistent8253::Assistent8253()
    : LaufflagAssistent(form8253()),
      system(*this, Rahmen(0), systemVorgaben()),
      watchdog(*this, Rahmen(1)),
      seriell(*this, Rahmen(2), Seriell52Seite::Codes{9, 11, 98, 4}, true),
      spi(*this, Rahmen(3)),
      timer(*this, Rahmen(4), Rahmen(5), TimerSeiten::Codes{3, 4, 5, 6}),
      timer2(*this, Rahmen(6), Timer2Seite::Codes{1, 10, 9}, Timer2Seite::Vorgaben{timer2Modi14(), 11, 1}),
      interrupts(*this, {&Rahmen(7)}, atmelPrioritaeten(texte::ICheck1Timer2, 0x20)),
      betriebssystem(*this, Rahmen(8), Rahmen(4)) {
  TabStrip1->setTabToolTipText(4, qtext(texte::TabSpiTipp));
  // The links run both ways between the serial and Timer 2 pages, so they are made here, once all
  // the page members exist.
  timer.verknuepfen(system);
  seriell.verknuepfen(timer, timer2);
  timer2.verknuepfen(seriell, system);
  // The timebase's message stands under Timer 0's report box, not over it.
  timer.T0Text3->setHeight(840);
  timer.startberichte();

  // Creates SCkX2 and the other controller boxes. It has to run before the handlers below are
  // attached and before x2() is first called, as both go through those pointers.
  systemseiteAnordnen();

  // The SPI rates and the watchdog periods follow the clock and the doubling.
  taktabhaengig([this] {
    const double mhz = runtime::CDbl(ansi(system.SText1->text()));
    if (mhz == 0) return;
    spi.raten(mhz, x2());
    watchdog.perioden(mhz, x2());
  });
  // A change of the doubling counts as a change of the clock, so it takes the same path as typing
  // in the clock field.
  SCkX2->onClick = handler([this] { system.SText1_Change(); });
  system.zuruecksetzen = [this] {
    SCkX2->setValue(0);
    SCkALE->setValue(0);
    ACkIntel->setValue(0);
  };
  SCkALE->onClick = erzeugen();
  ACkIntel->onClick = erzeugen();
  SCheck3.on(&Control::onClick, indexHandler([this](int) { SCheck3_Click(); }));

  // The calculators count the doubled clock.
  timer.teilerVon = [this](int) { return 12.0 / double(1 << x2()); };
  timer2.T2Command1->onClick = handler([this] { T2Command1_Click(); });

  betriebssystem.beanspruchen = [this](bool an) { zeitbasis(an); };
}

Assistent8253::~Assistent8253() = default;

void Assistent8253::systemseiteAnordnen() {
  // The usual rows, the controller frame across the bottom.
  system.SLabel1->setBounds(120, 150, 2400, 255);
  system.SLabel1->setFontBold(true);
  system.SText1->setBounds(2640, 105, 960, 315);
  system.SLabel2->setCaption(qtext(texte::SLabel2_8253));
  system.SLabel2->setBounds(120, 600, 2400, 255);
  system.SText2->setBounds(2640, 555, 495, 315);
  // The RAM clearing in its frame; the frame lies under the page's controls.
  Frame1 = new Frame(&Rahmen(0), "Frame1", -1, qtext(texte::Frame1_8253));
  Frame1->setBounds(120, 930, 5700, 1260);
  // A frame created later would be stacked above the existing controls and cover them. They remain
  // children of the page, so their coordinates below are the page's, not the frame's.
  Frame1->widget()->lower();
  system.SCheck1->setBounds(240, 1200, 5460, 315);
  auto* ramText = new Label(&Rahmen(0), "SLabel", 0, qtext(texte::SLabel0_8253));
  ramText->setBounds(510, 1470, 5190, 255);
  SLabel.add(ramText);
  system.SLabel3->setBounds(510, 1815, 375, 255);
  system.SText3->setBounds(930, 1770, 495, 315);
  system.SLabel4->setBounds(1560, 1815, 375, 255);
  system.SText4->setBounds(1980, 1770, 495, 315);
  system.SLabel5->setBounds(120, 2280, 1335, 255);
  system.SCombo1->setBounds(1440, 2235, 780, 315);
  system.SCommand1->setBounds(3720, 2205, 2100, 375);
  system.SCheck2->setCaption(qtext(texte::SCheck2_8253));
  system.SCheck2->setBounds(120, 2700, 5700, 315);
  system.SLabel6->setBounds(120, 3090, 2400, 255);
  system.SText5->setBounds(120, 3330, 5700, 315);
  SFrame1 = new Frame(&Rahmen(0), "SFrame1", -1, qtext(texte::SFrame1));
  SFrame1->setBounds(120, 3780, 5700, 1440);
  SCkX2 = new CheckBox(SFrame1, "SCkX2", -1, qtext(texte::SCkX2));
  SCkALE = new CheckBox(SFrame1, "SCkALE", -1, qtext(texte::SCkALE));
  ACkIntel = new CheckBox(SFrame1, "ACkIntel", -1, qtext(texte::ACkIntel));
  int top = 300;
  for (CheckBox* c : {SCkX2, SCkALE, ACkIntel}) {
    c->setBounds(120, top, 3300, 315);
    top += 330;
  }
  // Labels and boxes interleave to read as one sentence downwards: label at 270, boxes at 540 and
  // 810, closing label at 1110. These positions are relative to SFrame1.
  for (int i = 0; i < 2; ++i) {
    auto* l = new Label(SFrame1, "SLabel7", i, qtext(texte::SLabel7[i]));
    l->setBounds(i == 0 ? 3480 : 3750, i == 0 ? 270 : 1110, 2160, 255);
    SLabel7.add(l);
    auto* c = new CheckBox(SFrame1, "SCheck3", i, qtext(texte::SCheck3[i]));
    c->setBounds(3480, i == 0 ? 540 : 810, 2160, 315);
    SCheck3.add(c);
  }
  // Matches the unchecked first box; SCheck3_Click() keeps the pair in step from then on.
  SCheck3(1).setEnabled(false);
}

void Assistent8253::startwerte() {
  system.SCombo1->setListIndex(0);
  seriell.startwerte();
  timer.T0Combo1->setListIndex(0);
  timer.T1Combo1->setListIndex(0);
  timer2.startwerte();
  spi.SPIList1->setListIndex(0);
}

// Writing to the EEPROM can be chosen only together with reading. Unchecking the first box also
// clears the second, so a disabled box does not keep a check mark that the user cannot remove.
void Assistent8253::SCheck3_Click() {
  SCheck3(1).setEnabled(SCheck3(0).value() != 0);
  if (SCheck3(0).value() == 0) SCheck3(1).setValue(0);
  aktualisiere();
}

void Assistent8253::T2Command1_Click() {
  const auto antwort =
      eingabe(qtext(texte::FrequenzFrage), qtext(texte::Timer2Autoreload), qtext(texte::FrequenzVorgabe));
  // A cancelled dialog becomes 0 and leaves through the same test as an unusable entry.
  const double f = antwort ? runtime::Val(ansi(*antwort)) : 0.0;
  const double mhz = number(ansi(system.SText1->text()));
  if (!(f > 0) || !(mhz > 0)) return;
  const int modus = timer2.T2Combo1->listIndex();
  const auto& modi = timer2.vorgaben.modi;
  // Without a valid mode selection the divisor falls back to 12.
  const int teiler = modus >= 0 && modus < int(modi.size()) ? modi[size_t(modus)].teiler : 12;
  const int64_t reload = reload16FuerFrequenz(static_cast<float>(mhz * 1000000.0 * (1 << x2())), teiler, f);
  // A negative result means no reload value, and both fields keep their contents.
  if (reload < 0) return;
  // Both bytes are written under the calculator's lock code, which is released before the preview
  // is requested, so the preview sees the complete pair. A reload of 61536 splits into F0 for the
  // high byte and 60 for the low one.
  SperreHalter lock(sperre, timer2.codes.rechner);
  timer2.T2Text5->setText(qtext(hex2(reload / 256)));
  timer2.T2Text4->setText(qtext(hex2(reload % 256)));
  lock.freigeben();
  aktualisiere();
}

void Assistent8253::zeitbasis(bool an) {
  if (an) {
    betriebssystem.T0Meldung->setVisible(true);
    // While the timebase owns Timer 0 its page is disabled, so the settings made below cannot be
    // altered by hand.
    Rahmen(4).setEnabled(false);
    timer.T0Option1(0).setValue(true);
    timer.T0Combo1->setListIndex(2);
    timer.T0Check1->setValue(0);
    timer.T0Check2->setValue(1);
    timer.T0Check3->setVisible(false);
    return;
  }
  betriebssystem.T0Meldung->setVisible(false);
  timer.T0Combo1->setListIndex(0);
  // The mode is reset before this lock value is set; the remaining resets run under it.
  SperrwertSetzen halten(sperre, 1);
  Rahmen(4).setEnabled(true);
  for (int i : {0, 3}) {
    interrupts.ICheck1(i).setValue(0);
    interrupts.ICheck1(i).setEnabled(true);
  }
  timer.T0Text1->setText("00");
  timer.T0Text2->setText("00");
  timer.T0Check2->setValue(0);
}

Assistent8253& oeffneAssistent8253() { return oeffneAssistent<Assistent8253>(); }

}  // namespace tavrin::wizards

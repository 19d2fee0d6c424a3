// The pages of the 80C320 wizard of its own, with their handlers.
#include "wizards/c320/seiten320.h"

#include <cmath>
#include <initializer_list>

#include "runtime/numtext.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/sperrwert.h"
#include "wizards/layer8052/texte8052.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// The MOVX durations in clocks of the entries of S2Combo1.
constexpr int MovxTakte[8] = {2, 4, 8, 12, 16, 20, 24, 28};

// The watchdog time-outs in oscillator clocks until the interrupt.
double wachhundTakte(int i) { return std::ldexp(1.0, 17 + 3 * i); }

// "0.####" in the user's locale.
QString vierStellen(double v) { return qtext(runtime::Format(v, "0.####")); }

// The umlauts are octal escapes, which end after three digits at most, so the letters that follow
// stay text. In "\337end" a hexadecimal escape would swallow the e.
const char* const MCErklaerung =
    "Zur Multicontroller Kommunikation muss der serielle Modus 2 oder \r\n"
    "3 gew\344hlt und die Multicontroller Kommunikation freigegeben sein. \r\n"
    "In diesem Fall zeigt das neunte, empfangene Bit mit einer Eins an, \r\n"
    "dass eine Adresse gesendet wurde, und l\366st den seriellen Interrupt \r\n"
    "aus. Eine Null im neunten Bit kann das nicht. Um anschlie\337end \r\n"
    "Daten zu empfangen, muss diie Multicontroller Kommunikation \r\n"
    "mit SM2 = 0 in SCON0/1 wieder abgeschaltet werden.\r\n"
    "\r\n"
    "Geben Sie unter \"Serielle Adresse\" das Bitmuster f\374r die Adresse \r\n"
    "Ihres Controllers ein. Soll der Controller nur auf diese Adresse \r\n"
    "reagieren, so muss die Adressmaske identisch mit der seriellen \r\n"
    "Adresse sein.\r\n"
    "N\344heres siehe Literatur.\r\n";

// The caption of a port's SM2 box in each mode.
QString sm2Text(int modus) {
  // Modes 2 and 3 share the last caption because both receive a ninth bit, which SM2 evaluates. In
  // mode 0 the same bit switches the shift clock from fosc/12 to fosc/4, hence the tripling.
  return qtext(modus == 0   ? "Verdreifachung der Baudrate in Modus 0"
               : modus == 1 ? "G\374ltiges Stoppbit erkennen"
                            : "Multicontroller Kommunikation freigeben");
}

}  // namespace

// ---- Systemeinstellungen 2

System2Seite320::System2Seite320(AssistentBasis& wizard, Container& r) : w(wizard) {
  S2Frame1 = new Frame(&r, "S2Frame1");
  S2Frame1->setCaption(qtext("Taktrate f\374r Timer"));
  S2Frame1->setBounds(120, 120, 4980, 2175);
  for (int i = 0; i < 3; ++i) {
    auto* c = new CheckBox(S2Frame1, "S2Check1", i, qtext("Timer " + std::to_string(i)));
    c->setBounds(240, 300 + 360 * i, 1500, 315);
    c->setToolTipText(qtext("H\366here Taktrate f\374r Timer " + std::to_string(i)));
    S2Check1.add(c);
  }
  Label2 = new Label(S2Frame1, "Label2", -1,
                     qtext("Jeder Timer kann statt mit 1/12  mit  1/4  der Oszillatorfrequenz getaktet werden. Der "
                           "Timer l\344uft dann dreimal so schnell wie \374blich. Dieses hat auch Auswirkung auf die "
                           "mit Timer 1 erzeugte Baudrate."));
  Label2->setBounds(1860, 300, 3000, 1755);
  Label2->setWordWrap(true);
  S2Label1 = new Label(&r, "S2Label1", -1, qtext("Dauer des MOVX-Befehls"));
  S2Label1->setBounds(120, 2580, 2400, 255);
  S2Combo1 = new ComboBox(&r, "S2Combo1", -1, ComboDropDownList);
  S2Combo1->setBounds(2640, 2535, 2340, 315);
  S2Combo1->setToolTipText(
      qtext("Die externen Bausteine m\374ssen eine k\374rzere Zugriffszeit haben als hier angegeben"));
  // The entries must stay in the order of MovxTakte, because taktTitel pairs them by index. The
  // times given here hold for 25 MHz: 2 clocks of 40 ns make 80 ns.
  for (const char* e : {"2 Takte = 80 ns", "4 Takte = 160 ns", "8 Takte = 320 ns", "12 Takte = 480 ns",
                        "16 Takte = 640 ns", "20 Takte = 800 ns", "24 Takte = 960 ns", "28 Takte = 1120 ns"})
    S2Combo1->addItem(e);
  // The handlers are attached after the list is filled, so building the page does not ask for a
  // new program.
  for (int i = 0; i < 3; ++i) S2Check1(i).onClick = w.erzeugen();
  S2Combo1->onClick = w.erzeugen();
}

void System2Seite320::taktTitel(double f) {
  for (int i = 0; i < S2Combo1->listCount(); ++i) {
    const int n = MovxTakte[i];
    // With f in MHz, 1000 / f is the length of a clock in nanoseconds. Adding 0.5 before floor
    // rounds to the nearest whole number: 2 clocks at 11.0592 MHz last 180.8 ns and are shown as
    // 181.
    const int64_t m = int64_t(std::floor(n * 1000.0 / f + 0.5));
    S2Combo1->setList(i, QString::number(n) + " Takte = " + QString::number(m) + " ns");
  }
}

// ---- Watchdog Timer

WatchdogSeite320::WatchdogSeite320(AssistentBasis& wizard, Container& r) : w(wizard) {
  WCheck1 = new CheckBox(&r, "WCheck1", -1, "Watchdog Timer starten");
  WCheck1->setBounds(120, 120, 4800, 315);
  WCheck1->setToolTipText("Aktiviert den Watchdogtimer");
  WFrame1 = new Frame(&r, "WFrame1");
  WFrame1->setCaption(qtext("Watchdog Timer r\374cksetzen im Interrupt von"));
  WFrame1->setToolTipText("Nur wirksam, wenn Interrupt freigegeben");
  WFrame1->setBounds(120, 600, 4980, 735);
  for (int i = 0; i < 3; ++i) {
    auto* c = new CheckBox(WFrame1, "WCheck2", i, qtext("Timer " + std::to_string(i)));
    c->setBounds(240 + 1560 * i, 300, 1320, 315);
    WCheck2.add(c);
  }
  WFrame2 = new Frame(&r, "WFrame2");
  WFrame2->setCaption(qtext("Watchdog \334berlaufzeiten"));
  WFrame2->setBounds(120, 1500, 4980, 2295);
  for (int i = 0; i < 2; ++i) {
    auto* l = new Label(WFrame2, "WLabel3", i, i == 0 ? "Zeit bis zum Interrupt" : "Zeit bis zum Reset");
    l->setBounds(600 + 2280 * i, 300, 2220, 255);
    WLabel3.add(l);
  }
  // Captions for 25 MHz, which taktTitel replaces with values computed from the current clock.
  const char* zeiten1[4] = {"5,243 ms", "41,94 ms", "335,54 ms", "2684,35 ms"};
  const char* zeiten2[4] = {"5,263 ms", "41,96 ms", "335,56 ms", "2684,38 ms"};
  for (int i = 0; i < 4; ++i) {
    // The buttons have no caption of their own: the two label columns beside them show the time to
    // the interrupt and the time to the reset for the same choice.
    auto* o = new OptionButton(WFrame2, "WOption1", i, QString());
    o->setBounds(240, 660 + 390 * i, 315, 315);
    WOption1.add(o);
    auto* l1 = new Label(WFrame2, "WLabel1", i, zeiten1[i]);
    l1->setBounds(600, 690 + 390 * i, 1800, 255);
    WLabel1.add(l1);
    auto* l2 = new Label(WFrame2, "WLabel2", i, zeiten2[i]);
    l2->setBounds(2880, 690 + 390 * i, 1800, 255);
    WLabel2.add(l2);
  }
  // One time-out is selected from the start. This comes before the click handlers are attached, so
  // the preset does not start the generator.
  WOption1(0).setValue(true);
  for (int i = 0; i < 3; ++i) WCheck2(i).onClick = w.erzeugen();
  WCheck1->onClick = w.erzeugen();
  for (int i = 0; i < 4; ++i) WOption1(i).onClick = w.erzeugen();
}

void WatchdogSeite320::taktTitel(double f) {
  for (int i = 0; i < 4; ++i) {
    // f * 1000 is the number of clocks in a millisecond. At 25 MHz the first entry gives 131072 /
    // 25000 = 5.2429 ms; each further entry is eight times as long.
    WLabel1(i).setCaption(vierStellen(wachhundTakte(i) / (f * 1000)) + " ms");
    // The reset follows the interrupt by 512 clocks, whichever time-out is chosen: at 25 MHz,
    // 131584 / 25000 = 5.2634 ms for the first entry.
    WLabel2(i).setCaption(vierStellen((wachhundTakte(i) + 512) / (f * 1000)) + " ms");
  }
}

// ---- Serieller Port 0: captions of the 80C320 and the framing-error box

Seriell320Seite::Seriell320Seite(AssistentBasis& w, Container& r, Codes codes, Vorgaben vorgaben)
    : Seriell52Seite(w, r, codes, vorgaben) {
  // The base constructor has already created these controls; only their texts change here for the
  // 80C320.
  UCheck4->setCaption(qtext(texte::UCheck4_52));
  UCheck4->setToolTipText("Nur bei Verwendung von Timer 1 oder in Modus 2");
  UCheck5 = new CheckBox(&r, "UCheck5", -1, "Framing Error erkennen");
  UCheck5->setBounds(120, UCheck4->top() + 495, 4980, 300);
  UCheck5->setToolTipText("Die Bits FE0 und FE1 in SCON0 und SCON1 werden zu Framing Error Bits.");
  // Stays disabled until a mode other than 0 is chosen: mode 0 is synchronous and has no stop bit
  // to check.
  UCheck5->setEnabled(false);
  UCheck1->setCaption("Seriellen Port 0 verwenden");
  UCheck2->setCaption("Verdreifachung der Baudrate in Modus 0");
}

// Adds to the base handler the one box it does not know. Only switching off is handled here;
// whether UCheck5 may be used again depends on the mode and is decided in UOption1_Click.
void Seriell320Seite::UCheck1_Click() {
  if (UCheck1->value() == 0) UCheck5->setEnabled(false);
  Seriell52Seite::UCheck1_Click();
}

// Brings the page into line with the chosen mode. Modes 1 and 3 need a timer as baud generator, so
// they open the rate fields; modes 0 and 2 derive their rate from the oscillator and close them.
// The lock code is held while the controls change and is given back before the single update at
// the end.
void Seriell320Seite::UOption1_Click(int index) {
  const bool getaktet = index % 2 == 1;
  w.sperre.setze(codes.modus);
  for (Control* c : std::initializer_list<Control*>{UCombo1, UCombo2, UCombo3, UCombo4}) c->setEnabled(getaktet);
  if (getaktet) timerFuerModusNehmen();
  // Timer 1 is set up as baud generator only if the mode needs a timer and the port uses Timer 1
  // for it. In mode 3 with another source the argument is false.
  timer->baudgenerator(getaktet && nutzt(0));
  UCheck2->setCaption(sm2Text(index));
  UCheck3->setEnabled(index != 0);
  // The baud-rate doubling also acts in mode 2, where it chooses between fosc/64 and fosc/32, so
  // that mode opens the box without any timer.
  UCheck4->setEnabled(index == 2 || (getaktet && nutzt(0)));
  UCheck5->setEnabled(index != 0);
  w.sperre.gib(codes.modus);
  w.aktualisiere();
}

bool Seriell320Seite::timer1Beansprucht() const {
  // Port 1 counts as well, since it has no other clock source than Timer 1. port1 is null until
  // the pages are linked; until then only port 0 decides.
  return Seriell52Seite::timer1Beansprucht() || (port1 && port1->getaktet());
}

// Both ports that Timer 1 clocks give it up.
void Seriell320Seite::timer1Abgeben() {
  SperrwertSetzen halten(w.sperre, codes.generator);
  // The base version is called on purpose: the override is also true when port 1 alone holds Timer
  // 1, and port 0 would then be switched off for nothing. A port in mode 0 or 2 stays on.
  if (Seriell52Seite::timer1Beansprucht()) UCheck1->setValue(0);
  if (port1 && port1->getaktet()) port1->U1Check1->setValue(0);
}

// Timer 1 given back: the port is switched off and on, so that its page is built
// afresh with Timer 1 free (the lock code is set whatever the lock held).
void Seriell320Seite::timer1Zurueck() {
  // The destructor gives the code back on every way out, even if one of the handlers started below
  // throws.
  struct Freigabe {
    Sperre& sperre;
    int16_t code;
    ~Freigabe() { sperre.gib(code); }
  } freigabe{w.sperre, codes.timer1Frei};
  w.sperre.setze(codes.timer1Frei);
  UCheck1->setValue(0);
  UCheck1->setValue(1);
}

// ---- Serieller Port 1

Seriell1Seite320::Seriell1Seite320(AssistentBasis& wizard, Container& r, Codes c) : w(wizard), codes(c) {
  U1Check1 = new CheckBox(&r, "U1Check1", -1, "Seriellen Port1 verwenden");
  U1Check1->setBounds(120, 120, 4800, 315);
  U1Check1->setFontBold(true);
  U1Frame1 = new Frame(&r, "U1Frame1");
  U1Frame1->setCaption("Serieller Modus");
  U1Frame1->setBounds(120, 540, 4980, 1935);
  const char* modi1[4] = {"Modus 0, synchron, 8 Bit, Baudrate fosc/12",
                          "Modus 1, asynchron, 10 Bit, Baudrate Timer 1 \334berlauf",
                          "Modus 2, asynchron, 11 Bit, Baudrate fosc/64 oder /32",
                          "Modus 3, asynchron, 11 Bit, Baudrate Timer 1 \334berlauf"};
  for (int i = 0; i < 4; ++i) {
    auto* o = new OptionButton(U1Frame1, "U1Option1", i, qtext(modi1[i]));
    o->setBounds(120, 300 + 330 * i, 4740, 315);
    U1Option1.add(o);
  }
  // Mode 0 is the starting choice because it needs no timer. It is set before the handlers are
  // attached.
  U1Option1(0).setValue(true);
  U1Check2 = new CheckBox(U1Frame1, "U1Check2", -1, "Verdreifachung der Baudrate in Modus 0");
  U1Check2->setBounds(120, 1560, 4740, 315);
  U1Frame1->setEnabled(false);
  U1Label1 = new Label(&r, "U1Label1", -1, "Baudrate");
  U1Label1->setBounds(120, 2655, 1200, 255);
  U1Combo1 = new ComboBox(&r, "U1Combo1", -1, ComboDropDown);
  U1Combo1->setBounds(1440, 2610, 1575, 315);
  U1Combo1->setToolTipText(qtext(" Baudrate w\344hlen oder beliebige Baudrate eingeben "));
  // startwerte in the wizard selects by position, so a rate inserted before 19200 would shift the
  // starting rate. The field is also editable and accepts rates that are not listed.
  for (const char* b : {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "28800"})
    U1Combo1->addItem(b);
  U1Label2 = new Label(&r, "U1Label2", -1,
                       qtext("Es steht nur Timer 1 f\374r die Baudratenerzeugung zur Verf\374gung."));
  U1Label2->setBounds(120, 3075, 4980, 255);
  U1Check3 = new CheckBox(&r, "U1Check3", -1, "Datenempfang freigeben");
  U1Check3->setBounds(120, 3480, 4980, 315);
  U1Check3->setToolTipText(" Setzt das Bit REN ");
  U1Check4 = new CheckBox(&r, "U1Check4", -1, qtext(texte::UCheck4));
  U1Check4->setBounds(120, 3900, 4980, 315);
  U1Check4->setToolTipText(qtext(" Nur f\374r die Modi 1 - 3 "));
  U1Check5 = new CheckBox(&r, "U1Check5", -1, "Framing Error erkennen");
  U1Check5->setBounds(120, 4320, 4980, 315);
  U1Check5->setToolTipText("Die Bits FE0 und FE1 in SCON0 und SCON1 werden zu Framing Error Bits.");
  U1Check5->setEnabled(false);
  // The handlers use both linked pages without testing for them, so verknuepfen must have run
  // before the window is used.
  w.verlangeVerknuepfung("Seriell1Seite320", [this] { return timer.gesetzt() && port0.gesetzt(); });
  U1Check1->onClick = w.handler([this] { U1Check1_Click(); });
  for (int i = 0; i < 4; ++i) U1Option1(i).onClick = w.handler([this, i] { U1Option1_Click(i); });
  // U1Check5 is left out here: its click has to reach port 0's box first and is wired in
  // verknuepfen.
  for (CheckBox* c : {U1Check2, U1Check3, U1Check4}) c->onClick = w.erzeugen();
  bindeBaudfeld(w, *U1Combo1);
}

// Connects the two ports in both directions: this page reads Timer 1 and port 0, while port 0
// needs port1 to know that Timer 1 may be claimed here. Both arguments are kept by reference and
// must live as long as this page.
void Seriell1Seite320::verknuepfen(TimerSeiten& t, Seriell320Seite& p0) {
  timer.setze(t);
  port0.setze(p0);
  p0.port1 = this;
  // One framing-error setting for both ports.
  p0.UCheck5->onClick = w.handler([this] {
    U1Check5->setValue(port0->UCheck5->value());
    w.neuErzeugen();
  });
  // A click here only passes the value on. The handler of UCheck5 writes the same value back and
  // asks for the new program, so that request stays in one place.
  U1Check5->onClick = w.handler([this] { port0->UCheck5->setValue(U1Check5->value()); });
  // While Timer 1 sends, port 1 shares port 0's sending rate.
  auto senderate = w.handler([this] {
    // If another timer sends for port 0, its rate says nothing about Timer 1, and port 1 keeps the
    // rate it has. The program is renewed in both cases, since port 0's rate has changed.
    if (port0->senden() == 0) U1Combo1->setText(port0->UCombo4->text());
    w.neuErzeugen();
  });
  // The same handler serves typed and selected rates.
  p0.UCombo4->onChange = senderate;
  p0.UCombo4->onClick = senderate;
}

int Seriell1Seite320::modus() const {
  for (int i = 0; i < 4; ++i)
    if (U1Option1(i).value()) return i;
  return -1;
}

// Switches the port on or off. Both ways end in one update of the program: directly when switching
// off, through U1Option1_Click when switching on.
void Seriell1Seite320::U1Check1_Click() {
  const bool an = U1Check1->value() != 0;
  U1Frame1->setEnabled(an);
  if (!an) {
    // Modes 1 and 3 may have been barred because Timer 1 was taken. The bar is lifted here and
    // decided anew the next time the port is switched on.
    U1Option1(1).setEnabled(true);
    U1Option1(3).setEnabled(true);
    for (Control* c : std::initializer_list<Control*>{U1Combo1, U1Check3, U1Check4, U1Check5}) c->setEnabled(false);
    w.aktualisiere();
    return;
  }
  if (timer->T1Check0->value() != 0) {
    U1Option1(1).setEnabled(false);
    U1Option1(3).setEnabled(false);
    // Mode 2 runs without Timer 1 and may stay; mode 1 or 3 falls back to mode 0. A port last used
    // in mode 3 therefore comes up in mode 0.
    if (!U1Option1(2).value()) U1Option1(0).setValue(true);
    hinweis(qtext("Die Modi 1 und 3 stehen nicht zur Verf\374gung, weil Timer 1 f\374r andere Zwecke verwendet "
                  "wird.\r\nGeben Sie Timer 1 frei."));
  }
  // The mode is read only now because the fallback above may have changed it. Running the mode's
  // handler sets the dependent controls, which were disabled while the port was off.
  const int m = modus();
  if (m >= 0) U1Option1_Click(m);
}

// A port that is switched off keeps its selected mode but claims no timer, so both conditions are
// needed. With no mode selected, modus gives -1 and the result is false.
bool Seriell1Seite320::getaktet() const {
  const int m = modus();
  return U1Check1->value() != 0 && (m == 1 || m == 3);
}

// The counterpart of port 0's mode handler, simpler because Timer 1 is the only possible baud
// generator: modes 1 and 3 claim it, modes 0 and 2 do not. The controls change under the lock
// code, and one update follows once it is released.
void Seriell1Seite320::U1Option1_Click(int index) {
  w.sperre.setze(codes.modus);
  const bool getaktet = index % 2 == 1;
  U1Combo1->setEnabled(getaktet);
  if (getaktet && timer->T1Check0->value() != 0) {
    // Only Timer 1 clocks this port: the mode takes it from its own use, as port 0's
    // modes do; port 0 keeps its settings meanwhile.
    struct Markiert {
      bool& b;
      ~Markiert() { b = false; }
    } markiert{port0->uebernahme};
    // The flag must be set before the box is cleared, because the box's click handler runs within
    // setValue. Markiert resets it at the end of the block, also on an exception.
    port0->uebernahme = true;
    timer->T1Check0->setValue(0);
  }
  // Must follow the clearing of T1Check0, so that Timer 1 is free of its own use before it becomes
  // the baud generator.
  timer->baudgenerator(getaktet);
  U1Check2->setCaption(sm2Text(index));
  for (Control* c : std::initializer_list<Control*>{U1Check3, U1Check4, U1Check5}) c->setEnabled(index != 0);
  w.sperre.gib(codes.modus);
  w.aktualisiere();
}

// ---- Multicontroller Kommunikation

MultiSeite320::MultiSeite320(AssistentBasis& wizard, Container& r) : w(wizard) {
  MCText0 = new TextBox(&r, "MCText0", -1, true);
  MCText0->setBounds(120, 120, 4980, 2580);
  MCText0->setText(qtext(MCErklaerung));
  MCText0->setBackColor(0x00E4FAE8);
  // The text keeps its own line breaks: a smaller letter keeps each line whole.
  MCText0->setFontSize(7);
  // Both ports are built alike, with control indices derived from p. Port 1 gets labels 4 to 7 and
  // fields 2 and 3: 2 * p is the address and 2 * p + 1 the mask, in the binary and the hex array
  // alike.
  for (int p = 0; p < 2; ++p) {
    auto* f = new Frame(&r, "MCFrame1", p);
    f->setCaption(qtext("Serieller Port " + std::to_string(p)));
    f->setFontBold(true);
    f->setBounds(120, 2760 + 1200 * p, 4980, 1155);
    (p == 0 ? MCFrame1 : MCFrame2) = f;
    auto* binaer = new Label(f, "MCLabel1", 4 * p + 2, qtext("bin\344r"));
    binaer->setBounds(1920, 240, 1200, 255);
    auto* hexKopf = new Label(f, "MCLabel1", 4 * p + 3, "hex");
    hexKopf->setBounds(3360, 240, 600, 255);
    for (int j = 0; j < 2; ++j) {
      const int i = 2 * p + j;
      auto* l = new Label(f, "MCLabel1", 4 * p + j, j == 0 ? "Serielle Adresse" : "Adressmaske");
      l->setBounds(120, 555 + 300 * j, 1740, 255);
      l->setFontBold(false);
      auto* b = new TextBox(f, "MCText1", i);
      b->setBounds(1920, 510 + 300 * j, 1200, 285);
      // Eight binary digits here and two hex digits below both cover exactly one byte.
      b->setMaxLength(8);
      b->setText("00000000");
      b->setFontName("Times New Roman");
      b->setFontSize(9.75);
      MCText1.add(b);
      auto* h = new TextBox(f, "MCText2", i);
      h->setBounds(3360, 510 + 300 * j, 495, 285);
      h->setMaxLength(2);
      h->setText("00");
      MCText2.add(h);
    }
    // The bold caption is the frame's own; its rows keep the normal weight.
    for (Control* c : std::initializer_list<Control*>{binaer, hexKopf, &MCText1(2 * p), &MCText1(2 * p + 1),
                                                      &MCText2(2 * p), &MCText2(2 * p + 1)})
      c->setFontBold(false);
  }

  // The handlers come in a second pass, after the fields have their zeros, so filling them starts
  // neither a conversion nor a new program.
  for (int i = 0; i < 4; ++i) {
    TextBox& b = MCText1(i);
    TextBox& h = MCText2(i);
    // The capture refers to the text box itself, not to the loop's local name, so it stays valid
    // after the loop for as long as the control exists.
    b.onKeyPress = [&b](int& key) { BinTaste(ansi(b.text()), b.selLength(), key); };
    h.onKeyPress = [&h](int& key) { HexTaste(ansi(h.text()), h.selLength(), key); };
    b.onChange = w.handler([this, i] { MCText1_Change(i); });
    h.onChange = w.handler([this, i] { MCText2_Change(i); });
    b.onLostFocus = [&b, &h] {
      // Pads on the left to eight digits: "101" becomes "00000101", and an empty field becomes
      // eight zeros. The binary field goes first because its change handler rewrites the hex
      // field, possibly with a single digit; padding that field before would be undone.
      b.setText(("00000000" + b.text()).right(8));
      h.setText(("0" + h.text()).right(2));
    };
    // An empty field becomes "00" and "A" becomes "0A".
    h.onLostFocus = [&h] { h.setText(("00" + h.text()).right(2)); };
  }
}

// Carries a binary entry over to the hex field: "10100000" is 160 and appears as A0. The flag is
// set around the write because setText triggers the other field's change handler, which would
// convert back and overwrite the digits being typed.
void MultiSeite320::MCText1_Change(int i) {
  if (abgleich_) return;
  abgleich_ = true;
  MCText2(i).setText(qtext(hex(int64_t(BinInDez(ansi(MCText1(i).text()))))));
  abgleich_ = false;
  w.neuErzeugen();
}

void MultiSeite320::MCText2_Change(int i) {
  if (abgleich_) return;
  abgleich_ = true;
  // The reverse direction: "A0" gives 10100000. right(8) keeps the result within the eight digits
  // of the binary field.
  MCText1(i).setText(qtext(HexInBin(ansi(MCText2(i).text()))).right(8));
  // The flag is cleared before the program is renewed, so the next entry in either field is
  // converted again.
  abgleich_ = false;
  w.neuErzeugen();
}

}  // namespace tavrin::wizards

// The AT89LP4052 pages: controls with their start states and the enabling rules that
// belong to one page alone. Timer claims between pages live in the window.
#include "wizards/lp4052/seiten4052.h"

#include <string>
#include <tuple>

#include "wizards/framework/assistent.h"
#include "wizards/framework/sperre.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/zahlen.h"
#include "wizards/lp4052/texte4052.h"

namespace tavrin::wizards {

using namespace platform;

// The notice starts hidden. The window's claim handlers show it while another page holds the
// resource, and a caller may set other bounds afterwards, as the PWM notices do.
Label* warnlabel(Container& r, const char* name, int index, const char* text, int top) {
  auto* l = new Label(&r, name, index, qtext(text));
  l->setBounds(120, top, SeitenBreite - 240, 255);
  l->setFontBold(true);
  l->setAlignment(2);
  // The colour value carries blue in its high byte and red in its low byte, so 0xC0 at the end
  // gives red.
  l->setForeColor(0x0000C0);  // RGB 192, 0, 0
  l->setVisible(false);
  return l;
}

namespace {

constexpr int Breite = SeitenBreite - 240;  // a row across the page

// Fills a list with the numbers 1 to 8, so list index i shows i + 1. Nothing is selected here;
// `startwerte` picks index 4, the entry "5", for both timers and both PWM channels.
ComboBox* vorteilerListe(Container* r, const char* name, int left, int top) {
  auto* c = new ComboBox(r, name);
  c->setBounds(left, top, 780, 315);
  for (int i = 1; i <= 8; ++i) c->addItem(QString::number(i));
  return c;
}

}  // namespace

// ---- watchdog

Watchdog4052::Watchdog4052(AssistentBasis& w, Container& r) {
  // The boxes land at 240, 660 and 1080. The frame below has the fixed top 1560, so a fourth box
  // would need it moved.
  int top = 240;
  // The tuple carries the address of the member pointer, so the loop fills in `WCheck1`,
  // `WCheckIdle` and `WCheckReset` themselves and not copies.
  for (auto [box, name, caption] : {std::tuple{&WCheck1, "WCheck1", texte4052::WCheck1},
                                    std::tuple{&WCheckIdle, "WCheckIdle", texte4052::WCheckIdle},
                                    std::tuple{&WCheckReset, "WCheckReset", texte4052::WCheckReset}}) {
    *box = new CheckBox(&r, name, -1, qtext(caption));
    (*box)->setBounds(120, top, Breite, 315);
    (*box)->setToolTipText(qtext(texte4052::WTipp));
    (*box)->onClick = w.erzeugen();
    top += 420;
  }
  WFrame2 = new Frame(&r, "WFrame2", -1, qtext(texte4052::WFrame2));
  WFrame2->setBounds(120, 1560, Breite, 2820);
  for (int i = 0; i < 8; ++i) {
    auto* o = new OptionButton(WFrame2, "WOption1", i, qtext(texte4052::WOption1[i]));
    o->setBounds(240, 300 + 300 * i, Breite - 480, 285);
    WOption1.add(o);
  }
  // Chosen before the handler is attached, so the start value starts no generator run while the
  // window is still being built.
  WOption1(0).setValue(true);
  WOption1.on(&Control::onClick, w.indexHandler([&w](int) { w.aktualisiere(); }));
}

// Returns the index of the chosen period, 0 to 7, and falls back to 0 when no option is set.
int Watchdog4052::periode() const {
  for (int i = 0; i < 8; ++i)
    if (WOption1(i).value()) return i;
  return 0;
}

// ---- serial port

Seriell4052::Seriell4052(AssistentBasis& w, Container& r) {
  UCheck1 = new CheckBox(&r, "UCheck1", -1, qtext(texte4052::UCheck1));
  UCheck1->setBounds(120, 120, Breite, 315);
  UCheck1->setFontBold(true);
  UFrame1 = new Frame(&r, "UFrame1", -1, qtext(texte4052::UFrame1));
  UFrame1->setBounds(120, 480, Breite, 1560);
  // The mode choice stays locked until the window's `UCheck1_Click` sees the box ticked.
  UFrame1->setEnabled(false);
  for (int i = 0; i < 4; ++i) {
    auto* o = new OptionButton(UFrame1, "UOption1", i, qtext(texte4052::UOption1[i]));
    o->setBounds(120, 300 + 300 * i, Breite - 240, 255);
    UOption1.add(o);
  }
  // The window attaches its mode handler only in its constructor body. By then the timer and PWM
  // pages, which that handler changes, exist.
  UOption1(0).setValue(true);
  auto* hinweis = new Label(&r, "ULabel1", 0, qtext(texte4052::ULabel1_0));
  hinweis->setBounds(120, 2100, Breite, 450);
  hinweis->setWordWrap(true);
  ULabel1.add(hinweis);
  ULabel2 = new Label(&r, "ULabel2", -1, qtext(texte4052::ULabel2));
  ULabel2->setBounds(120, 2640, 1200, 255);
  UCombo3 = new ComboBox(&r, "UCombo3", -1, ComboDropDown);
  UCombo3->setBounds(1440, 2595, 1335, 315);
  for (const char* t : texte4052::Baudraten4052) UCombo3->addItem(qtext(t));
  // The enabled state is more than looks: `T1Check0_Click` takes an enabled baud list as the sign
  // that the serial port holds Timer 1. It must therefore start disabled and be enabled only for
  // modes 1 and 3.
  UCombo3->setEnabled(false);
  int top = 3000;
  for (auto [box, name, caption] : {std::tuple{&UCheck2, "UCheck2", texte4052::UCheck2},
                                    std::tuple{&UCheck3, "UCheck3", texte4052::UCheck3},
                                    std::tuple{&UCheck4, "UCheck4", texte4052::UCheck4},
                                    std::tuple{&UCheck5, "UCheck5", texte4052::UCheck5}}) {
    *box = new CheckBox(&r, name, -1, qtext(caption));
    (*box)->setBounds(120, top, Breite, 315);
    (*box)->setEnabled(false);
    (*box)->onClick = w.erzeugen();
    top += 360;
  }
  UCheck4->setToolTipText(qtext(texte4052::UCheck4Tipp));
  // Index 0 of `ULabel1` is the hint above, so the address captions take 1 and 2, while the text
  // boxes count from 0.
  for (int i = 0; i < 2; ++i) {
    auto* l = new Label(&r, "ULabel1", i + 1, qtext(i == 0 ? "Slave Adresse, SADDR" : "Slave Adressmaske, SADEN"));
    l->setBounds(120, 4485 + 360 * i, 2700, 255);
    ULabel1.add(l);
    auto* t = new TextBox(&r, "UAdresse", i);
    t->setBounds(2880, 4440 + 360 * i, 450, 315);
    t->setText("00");
    UAdresse.add(t);
    bindeHexfeld(w, *t, "00");
  }
  // Shown while the Timer 1 page or PWM channel 1 holds the timer, which is when modes 1 and 3 are
  // locked.
  UBesetztmeldung = warnlabel(r, "UBesetztmeldung", -1, texte4052::UBesetzt, 5160);
  bindeBaudfeld(w, *UCombo3);
}

// Returns the serial mode 0 to 3 as the index of the chosen option. The choice survives switching
// the port off, so the result alone does not say that the port is in use.
int Seriell4052::modus() const {
  for (int i = 0; i < 4; ++i)
    if (UOption1(i).value()) return i;
  return 0;
}

// The tick is tested as well because a mode stays chosen while the port is off: mode 1 with an
// unticked `UCheck1` gives false.
bool Seriell4052::nutztTimer1() const { return UCheck1->value() != 0 && (modus() == 1 || modus() == 3); }

// ---- timers

Timer4052::Timer4052(AssistentBasis& w, Container& r, int nummer) : n(nummer) {
  const std::string t = std::to_string(n);
  // Puts the timer number into the control name: "Combo1" becomes "T0Combo1" or "T1Combo1".
  auto name = [&](const char* rest) { return QString::fromStdString("T" + t + rest); };
  int top = 120;
  if (n == 1) {
    Check0 = new CheckBox(&r, name("Check0"), -1, qtext(texte4052::T1Check0));
    Check0->setBounds(120, top, Breite, 315);
    Check0->setFontBold(true);
    top += 420;
  }
  auto* l0 = new Label(&r, name("Label"), 0, qtext(n == 0 ? "Timer 0 Modus" : "Timer 1 Modus"));
  l0->setBounds(120, top + 45, 1500, 255);
  Labels.add(l0);
  Combo1 = new ComboBox(&r, name("Combo1"));
  Combo1->setBounds(1680, top, 3420, 315);
  for (const char* m : n == 0 ? texte4052::T0Modi : texte4052::T1Modi) Combo1->addItem(qtext(m));
  top += 420;
  auto* l1 = new Label(&r, name("Label"), 1, qtext(texte4052::Vorteiler));
  l1->setBounds(120, top + 45, 1500, 255);
  Labels.add(l1);
  // The buffer behind `qPrintable` lasts only to the end of this statement, so the name has to be
  // used up within the call.
  Combo2 = vorteilerListe(&r, qPrintable(name("Combo2")), 1680, top);
  top += 420;
  Frame1 = new Frame(&r, name("Frame1"), -1, qtext(texte4052::Betriebsart));
  Frame1->setBounds(120, top, Breite, 1380);
  for (int i = 0; i < 2; ++i) {
    auto* o = new OptionButton(Frame1, name("Option1"), i, qtext(texte4052::TOption[n][i]));
    o->setBounds(120, 270 + 300 * i, Breite - 240, 255);
    Option1.add(o);
  }
  Option1(0).setValue(true);
  Check1 = new CheckBox(Frame1, name("Check1"), -1, qtext(texte4052::TGate[n]));
  Check1->setBounds(120, 870, Breite - 240, 450);
  top += 1500;
  Check2 = new CheckBox(&r, name("Check2"), -1, qtext(n == 0 ? texte4052::T0Check2 : texte4052::T1Check2));
  Check2->setBounds(120, top, 2400, 315);
  if (n == 0) {
    Check3 = new CheckBox(&r, "T0Check3", -1, qtext(texte4052::T0Check3));
    Check3->setBounds(2640, top, 2400, 315);
    Check3->setToolTipText(qtext(texte4052::HghTipp));
    // Only mode 3 shows this box; `modusZeigen` switches it.
    Check3->setVisible(false);
  } else {
    Check2->setToolTipText(qtext(texte4052::HghTipp));
  }
  top += 420;
  for (int i = 0; i < 4; ++i) {
    // Labels 0 and 1 are the mode and prescaler captions, so register i has label i + 2. Registers
    // 0 and 1 form the left column, 2 and 3 the right one: i = 3 puts its label at 2640 and its
    // box at 4440, both in the second row.
    auto* l = new Label(&r, name("Label"), i + 2, qtext(texte4052::TRegister[n][i]));
    l->setBounds(120 + 2520 * (i / 2), top + 45 + 360 * (i % 2), 1800, 255);
    Labels.add(l);
    auto* b = new TextBox(&r, name("Text"), i);
    b->setBounds(1920 + 2520 * (i / 2), top + 360 * (i % 2), 450, 315);
    b->setText("00");
    b->setToolTipText(qtext(texte4052::HexTipp));
    Text.add(b);
    // An emptied Timer 1 box gets a single 0, as it always did.
    bindeHexfeld(w, *b, n == 0 ? "00" : "0");
  }
  top += 780;
  Command1 = new CommandButton(&r, name("Command1"), -1, qtext(texte4052::TCommand[n]));
  Command1->setBounds(120, top, 2100, 375);
  Command1->setToolTipText(qtext(texte4052::FrequenzTipp));
  // Hidden until `modusZeigen` or `TOption1_Click` finds a timer in mode 1 or 2, the modes
  // `reloadRechner` can calculate.
  Command1->setVisible(false);
  Text3 = new TextBox(&r, name("Text3"), -1, true);
  Text3->setBounds(120, top + 420, Breite, 780);
  // The user cannot type here; the white background keeps the locked box looking like a normal
  // one.
  Text3->setLocked(true);
  Text3->setBackColor(0xFFFFFF);
  // Indexes 0 to 5 of this control name are taken by the captions above, so the notice needs a
  // number beyond them. It is reached through `Belegt` and is not part of `Labels`.
  Belegt = warnlabel(r, n == 0 ? "T0Label" : "T1Label", n == 0 ? 6 : 7, n == 0 ? texte4052::T0Belegt : texte4052::T1Belegt,
                     top + 1260);

  // The other handlers belong to the window: they reach into other pages.
  Check1->onClick = w.erzeugen();
  // Timer 1 starts switched off because `Check0` starts unticked. `T1Check0_Click` later switches
  // this same set of controls, so a control added here must be added there too.
  if (n == 1) {
    for (Control* c : {static_cast<Control*>(Combo1), static_cast<Control*>(Combo2), static_cast<Control*>(Frame1),
                       static_cast<Control*>(Check2)})
      c->setEnabled(false);
    for (int i = 0; i < 4; ++i) Text(i).setEnabled(false);
    Command1->setEnabled(false);
  }
}

// The word for the present operating mode, used in the titles `modusTitel` builds. The escape \344
// is the Latin-1 code of the umlaut a.
std::string Timer4052::wort() const { return zaehler() ? "Z\344hler" : "Timer"; }

// Reads register box i, 0 to 3 in the order of `TRegister`, as a hexadecimal number.
int64_t Timer4052::wert(int i) const { return hexval(feldtext(&Text(i))); }

// Fits the page to the chosen mode without starting the generator; the window's handlers do that
// after the call.
void Timer4052::modusZeigen() {
  const int m = modus();
  const bool oszillator = !zaehler();
  // The normal register names come back first and modes 2 and 3 overwrite them below. Without this
  // step, leaving mode 2 for mode 1 would keep the caption "Reloadwert".
  Labels(2).setCaption(qtext(texte4052::TRegister[n][0]));
  Labels(3).setCaption(qtext(texte4052::TRegister[n][1]));
  Labels(1).setVisible(m == 0);
  Combo2->setVisible(m == 0);
  // The calculator derives a reload value from the oscillator clock, so it is offered for a timer
  // and not for a counter of outside pulses.
  Command1->setVisible((m == 1 || m == 2) && oszillator);
  if (m == 2) {
    // In mode 2 the first box holds the running count and the second its reload value, the same
    // order in which `reloadRechner` fills them.
    Labels(2).setCaption(qtext("Timer " + std::to_string(n)));
    Labels(3).setCaption("Reloadwert");
  }
  // `Check3` exists on the Timer 0 page alone, so this test also keeps the split captions of mode
  // 3 off the Timer 1 page.
  if (Check3) {
    Check3->setVisible(m == 3);
    if (m == 3) {
      Labels(2).setCaption("Timer 0");
      Labels(3).setCaption("Timer 1");
    }
  }
}

// Rewrites the list entries that name the operating mode. A new prescaler touches only the mode 0
// title, so `alle` is false then; a switch between timer and counter passes true.
void Timer4052::modusTitel(bool alle) {
  const std::string w = wort(), nr = std::to_string(n);
  // The title's bit width is `vorteiler()` plus 9: a value of 4 gives "13-Bit".
  Combo1->setList(0, qtext("Modus 0, " + std::to_string(vorteiler() + 9) + "-Bit " + w));
  if (!alle) return;
  Combo1->setList(1, qtext("Modus 1, 16-Bit Autoreload " + w));
  Combo1->setList(2, qtext("Modus 2, 8-Bit Autoreload " + w));
  // Timer 0's fourth entry keeps the text it was built with.
  if (n == 1) Combo1->setList(3, qtext("Modus 3, " + w + " 1 steht."));
  Check1->setCaption(qtext("Gate Control. High-Pegel an INT" + nr + ": " + w + " " + nr + " l\344uft, Low-Pegel an INT" +
                           nr + ": " + w + " " + nr + " steht."));
}

// ---- PWM

// Two frames one above the other, each with its notice below it; the use box sits on
// its frame's top edge but belongs to the page, so it works while the frame is off.
Pwm4052::Pwm4052(AssistentBasis& w, Container& r) {
  // Start texts by `PWMLabel` index. Entries 1 and 3 are blank because no label is created with
  // those indexes. The escape \265 is the Latin-1 micro sign.
  const char* start[12] = {"High: 15 \265s, Low: 345,3 \265s, Tastvwerh\344ltnis: 5 : 250", "", "High: 15 \265s", "",
                           "31400 Hz", "500 \265s", "31400 Hz", "31400 Hz", "PWM-Frequenz:", "Periodendauer:",
                           "PWM-Frequenz:", "Periodendauer:"};
  for (int k = 0; k < 2; ++k) {
    const std::string p = "PWM" + std::to_string(k);
    const int top = 15 + 2625 * k;
    auto* f = new Frame(&r, "PWMFrame", k, qtext(texte4052::PWMFrame[k]));
    f->setBounds(120, top, Breite, 2370);
    f->setGreyedWhenDisabled(false);
    // `PWMVerwenden_Click` unlocks the frame when the channel takes its timer and locks it again
    // on release.
    f->setEnabled(false);
    PWMFrame.add(f);
    Verwenden[k] = new CheckBox(&r, QString::fromStdString(p + "Chkverwenden"), -1, qtext(texte4052::PWMVerwenden[k]));
    Verwenden[k]->setBounds(780, top - 15, 4440, 255);
    for (int i = 0; i < 2; ++i) {
      auto* o = new OptionButton(f, QString::fromStdString(p + "Option"), i, qtext(texte4052::PWMOption[k][i]));
      o->setBounds(120, 270 + 270 * i, 2100, 255);
      Option[k].add(o);
    }
    Option[k](0).setValue(true);
    // Captions 8/10 and 9/11, values 4/6 and 5/7, the duty text 0/2.
    auto label = [&](int i, int left, int y, int breite) {
      auto* l = new Label(f, "PWMLabel", i, qtext(start[i]));
      l->setBounds(left, y, breite, 225);
      // The labels are added out of index order, 8, 4, 9, 5, 0 for channel 0. Access such as
      // `PWMLabel(4)` therefore means the control's index, not its place in the order of adding.
      PWMLabel.add(l);
      return l;
    };
    // Mode 0 shows the list below the frequency caption, mode 1 the values beside both.
    label(8 + 2 * k, 2280, 300, 1380);
    // The three hidden labels match mode 0, the start choice. `layout` shows these same three in
    // mode 1, so both places must agree.
    label(4 + 2 * k, 3720, 300, Breite - 3840)->setVisible(false);
    label(9 + 2 * k, 2280, 570, 1380)->setVisible(false);
    label(5 + 2 * k, 3720, 570, Breite - 3840)->setVisible(false);
    label(2 * k, 120, 2115, Breite - 240);
    Combo[k] = vorteilerListe(f, (p + "Combo").c_str(), 2280, 525);
    // The list is widened to the frame and lies over the place of labels 9 and 5 (or 11 and 7), so
    // it and they must not be visible together.
    Combo[k]->setBounds(2280, 525, Breite - 2400, 315);
    Gate[k] = new CheckBox(f, QString::fromStdString(p + "ChkGate"), -1, qtext(texte4052::PWMGate[k]));
    Gate[k]->setBounds(120, 870, 3720, 255);
    Command[k] = new CommandButton(f, QString::fromStdString(k == 0 ? "PWM0Command" : "PWM1CmdFrequenz"), -1,
                                   qtext(texte4052::TCommand[1]));
    Command[k]->setBounds(Breite - 1920, 840, 1800, 330);
    Command[k]->setVisible(false);
    Slider[k] = new platform::Slider(f, QString::fromStdString(p + "Slider"));
    Slider[k]->setBounds(210, 1110, 4740, 285);
    Slider[k]->setRange(0, 255);
    Slider[k]->setSmallChange(1);
    Slider[k]->setLargeChange(16);
    Slider[k]->setTickFrequency(8);
    Slider[k]->setToolTipText(qtext(texte4052::PWMSliderTipp));
    // All three events lead to the generator, so the preview follows the slider whichever of them
    // a movement raises.
    Slider[k]->onChange = w.erzeugen();
    Slider[k]->onScroll = w.erzeugen();
    Slider[k]->onClick = w.erzeugen();
    // The pulse drawing: the high part, the falling edge and the low part, placed by `skizze`.
    for (int i = 0; i < 3; ++i) {
      auto* l = new Line(f, QString::fromStdString(p + "Line"), i);
      l->setBorderColor(0xC00000);  // RGB 0, 0, 192
      l->setBorderWidth(2);
      Linie[k].add(l);
    }
    // The period's bounds: markers 1 and 2 in the PWM0 frame, 0 and 3 in the PWM1 frame.
    for (int x : {320, 4840}) {
      auto* l = new Line(f, "PWMLine", k == 0 ? (x == 320 ? 1 : 2) : (x == 320 ? 0 : 3));
      l->setPoints(x, 1400, x, 2100);
      l->setBorderStyle(LineDot);
      PWMLine.add(l);
    }
    // Needs the three lines made above. With 0 the high part has no length and the whole period is
    // drawn low.
    skizze(k, 0);
    Meldung[k] = warnlabel(r, (p + "Meldung").c_str(), -1, k == 0 ? texte4052::T0Belegt : texte4052::T1Belegt,
                           top + 2385);
    // The height of 225 replaces the usual 255. The notice then ends at `top` + 2610, exactly
    // where the next channel's use box begins; 255 would overlap it.
    Meldung[k]->setBounds(120, top + 2385, Breite, 225);
  }
}

// Swaps the prescaler list of mode 0 for the frequency and period values and the calculator of
// mode 1. The frequency caption, 8 or 10, stays visible in both. `PWMOption_Click` calls this
// before it passes the mode on to the timer.
void Pwm4052::layout(int k) {
  const bool m1 = modus1(k);
  Command[k]->setVisible(m1);
  Combo[k]->setVisible(!m1);
  PWMLabel(4 + 2 * k).setVisible(m1);
  PWMLabel(9 + 2 * k).setVisible(m1);
  PWMLabel(5 + 2 * k).setVisible(m1);
}

// Draws one period with `v` of 256 parts high. The falling edge lies at 330 + 4540 * v / 256, cut
// to a whole number: v = 128 puts it at 2600.
void Pwm4052::skizze(int k, int v) {
  const int x = static_cast<int>(330.0f + 4540.0f * float(v) / 256.0f);
  // Coordinates grow downwards, so 1600 is the high level and 2000 the low one.
  Linie[k](0).setPoints(330, 1600, x, 1600);
  Linie[k](1).setPoints(x, 1980, x, 1600);
  Linie[k](2).setPoints(x, 2000, 4840, 2000);
}

// ---- ports

namespace {
// The high bit in `Fensterhintergrund` marks a system colour chosen by index; the other constants
// are literal colours.
constexpr OleColor Weiss = 0xFFFFFF, Fensterhintergrund = 0x80000005;
constexpr OleColor Markiert = 0x80FFFF;   // RGB 255, 255, 128
constexpr OleColor Pegelfarbe = 0xFFFFC0;  // RGB 192, 255, 255
constexpr OleColor Modusfarbe = 0xC0FFFF;  // RGB 255, 255, 192
// Ordered by the mode number `pinModus` returns, the first mode register's bit counting 2 and the
// second's 1. Mode 2, input only, thus has the first bit set and the second clear.
const char* const Modusnamen[4] = {"Input/Output: Quasi Bidirektional", "Output: Push.Pull",
                                   "Input Only (High Impedance)", "Output: Open Drain"};
int64_t boxwert(const TextBox& b) { return hexval(feldtext(&b)); }
constexpr int Zeile = 240, Port3Top = 2400, NameLeft = 90, PegelLeft = 1740, ModusLeft = 2010, TextLeft = 2280;
// The frames start at 60 and so end 780 before the page's right edge; the register boxes begin 90
// further on.
constexpr int PortBreite = SeitenBreite - 60 - 780, BoxLeft = SeitenBreite - 690;

void legendeBauen(Ports4052& s, Container& r) {
  // The legend below the frames, with lines up to the level and mode-number columns.
  const int unten = Port3Top + 360 + 7 * Zeile + 60;
  // Centre of each column: the frame's left edge 60, the column's own offset and half of the 210
  // wide field. The level column gives 1905, the mode column 2175.
  const int pegelX = 60 + PegelLeft + 105, modusX = 60 + ModusLeft + 105;
  for (int i = 0; i < 2; ++i) {
    auto* l = new Label(&r, "PLabel2", 6 + i, qtext(texte4052::Legende[i]));
    const int x = i == 1 ? pegelX : modusX, y = unten + 120 + 270 * (1 - i);
    l->setBounds(x + 120, y, 1080, 225);
    l->setBackColor(i == 1 ? Pegelfarbe : Modusfarbe);
    s.PLabel2.add(l);
    auto* senkrecht = new Line(&r, "PortLine", 2 * i);
    senkrecht->setPoints(x, unten, x, y + 112);
    s.PortLine.add(senkrecht);
    auto* waagrecht = new Line(&r, "PortLine", 2 * i + 1);
    // 112 is about half the caption's height of 225, so the line meets the caption at mid-height.
    waagrecht->setPoints(x, y + 112, x + 120, y + 112);
    s.PortLine.add(waagrecht);
  }
}

}  // namespace

// Port 1 above port 3, one row per pin (name, level, mode number, mode name); the six
// register boxes in a column on the right, the up-down control between their groups.
Ports4052::Ports4052(AssistentBasis& wizard, Container& r) : w(wizard) {
  Frame1 = new Frame(&r, "Frame1", -1, qtext(texte4052::PortRahmen[0]));
  Frame2 = new Frame(&r, "Frame2", -1, qtext(texte4052::PortRahmen[1]));
  // Only the frames' captions are large: the pin rows keep the page's font.
  // Resolved in full, so the rows keep it under the frames' own font.
  QFont normal = Frame1->font();
  normal.setResolveMask(QFont::AllPropertiesResolved);
  for (Frame* f : {Frame1, Frame2}) {
    f->setFontBold(true);
    f->setFontSize(12);
  }
  // Each height is 360 for the caption, the pin rows and 60 below. Port 1 ends at 2340, just above
  // `Port3Top`; port 3 needs one row less because pin 14 is not shown.
  Frame1->setBounds(60, 0, PortBreite, 360 + 8 * Zeile + 60);
  Frame2->setBounds(60, Port3Top, PortBreite, 360 + 7 * Zeile + 60);
  for (int i = 0; i < 6; ++i) {
    // Boxes 0 and 1 are the mode registers of port 1, 2 and 3 those of port 3, and 4 and 5 the
    // port registers, each third in its group. Box 5 gets group 1 and place 2, so its caption is
    // at 120 + 2400 + 1140 = 3660.
    const int gruppe = i == 0 || i == 1 || i == 4 ? 0 : 1;
    const int platz = i < 4 ? i % 2 : 2;
    const int top = 120 + Port3Top * gruppe + 570 * platz;
    auto* l = new Label(&r, "PLabel2", i, qtext(texte4052::PortRegister[i]));
    l->setBounds(BoxLeft, top, 570, 225);
    PLabel2.add(l);
    auto* t = new TextBox(&r, "PortText", i);
    t->setBounds(BoxLeft, top + 225, 510, 285);
    // Filled before `onChange` is attached: `PortText_Change` writes to pin labels that the next
    // loop has yet to create.
    t->setText(qtext(texte4052::PortStart[i]));
    t->setToolTipText(i < 4 ? "Port Modus Register" : "Port Register");
    if (i >= 4) t->setBackColor(Pegelfarbe);
    PortText.add(t);
    bindeHexfeld(w, *t, QString());
    // Set after `bindeHexfeld`, so these two handlers stand whatever that call attached to the
    // same events.
    t->onChange = w.handler([this, i] { PortText_Change(i); });
    t->onLostFocus = w.handler([this, i] { PortText_LostFocus(i); });
  }
  // Index i is port * 8 + bit, with port 3 as the second port. Index 14, bit 6 of port 3, gets
  // hidden labels so that this arithmetic holds without gaps, and pin 15 moves up into its row.
  for (int i = 0; i < 16; ++i) {
    Container* f = i < 8 ? Frame1 : Frame2;
    const int top = 360 + Zeile * (i == 15 ? 6 : i % 8);
    auto* name = new Label(f, "PLabel", i, qtext(texte4052::PinNamen[i]));
    name->setBounds(NameLeft, top, PegelLeft - NameLeft - 30, 210);
    PLabel.add(name);
    auto* pegel = new Label(f, "PortPegel", i, "1");
    pegel->setBounds(PegelLeft, top, 210, 210);
    pegel->setAlignment(2);
    pegel->setBackColor(Pegelfarbe);
    PortPegel.add(pegel);
    // This start mode has to agree with the start texts of the mode registers, because
    // `AktualisierePinModus` reads the present mode from this caption.
    auto* modus = new Label(f, "PLbl", i, "2");
    modus->setBounds(ModusLeft, top, 210, 210);
    modus->setAlignment(2);
    PLbl.add(modus);
    auto* text = new Label(f, "PPLabel", i, qtext(i == 14 ? "unsichtbar" : texte4052::PinModus2));
    text->setBounds(TextLeft, top, PortBreite - TextLeft - 60, 210);
    PPLabel.add(text);
    for (Label* l : {name, pegel, modus, text}) {
      l->setFont(normal);
      if (i == 14) l->setVisible(false);
    }
    modus->setBackColor(i == 0 ? Markiert : i == 1 ? Weiss : Fensterhintergrund);
    // The level field is left out because a click there toggles the level and does not select the
    // pin.
    for (Label* l : {name, modus, text}) l->onClick = w.handler([this, i] { auswaehlen(i); });
    pegel->onClick = w.handler([this, i] { PortPegel_Click(i); });
  }
  // The up-down control on a backdrop in the highlight colour, between the box groups.
  auto* hinter = new Label(&r, "PLabel2", 8, QString());
  // Fills the space between the port 1 boxes, which end at 1770, and the port 3 group, which
  // starts at 2520. The colour is that of the selected pin's mode number, the one the control
  // changes.
  hinter->setBounds(BoxLeft, 1860, 510, 540);
  hinter->setBackColor(Markiert);
  PLabel2.add(hinter);
  UpDown1 = new UpDown(&r, "UpDown1");
  UpDown1->setBounds(BoxLeft + 135, 1890, 240, 480);
  UpDown1->setToolTipText(qtext(texte4052::UpDownTipp));
  UpDown1->onUpClick = w.handler([this] { AktualisierePinModus(0); });
  UpDown1->onDownClick = w.handler([this] { AktualisierePinModus(1); });
  legendeBauen(*this, r);
}

// Combines the pin's bit from both mode registers of its port. Pin 9 is port 1, bit 1 in this
// count: with boxes 2 and 3 at "02" and "00" the mode is 2.
int Ports4052::pinModus(int i) const {
  const int port = i < 8 ? 0 : 1, bit = i % 8;
  const int64_t m0 = boxwert(PortText(2 * port)), m1 = boxwert(PortText(2 * port + 1));
  return int(2 * ((m0 >> bit) & 1) + ((m1 >> bit) & 1));
}

void Ports4052::PortText_Change(int j) {
  // While `AktualisierePinModus` holds the lock it writes two boxes in turn, and between the
  // writes they can show a wrong mode: from 1 to 2 they pass through 3. That state must reach
  // neither the labels nor the generator.
  if (w.sperre.wert() != 0) return;
  if (j < 4) {
    // One mode register covers a whole port, so all eight pins are read anew: boxes 0 and 1 for
    // pins 0 to 7, boxes 2 and 3 for pins 8 to 15.
    for (int i = j < 2 ? 0 : 8, ende = i + 8; i < ende; ++i) {
      const int m = pinModus(i);
      PLbl(i).setCaption(QString::number(m));
      PPLabel(i).setCaption(qtext(Modusnamen[m]));
    }
  } else {
    const int64_t v = boxwert(PortText(j));
    // Box 4 supplies the levels of pins 0 to 7, box 5 those of pins 8 to 15, lowest bit first.
    for (int i = 0; i < 8; ++i) PortPegel(8 * (j - 4) + i).setCaption((v >> i) & 1 ? "1" : "0");
  }
  w.aktualisiere();
}

void Ports4052::PortText_LostFocus(int j) {
  TextBox& box = PortText(j);
  if (box.text().isEmpty()) box.setText("00");
  TextBox& p3 = PortText(5);
  // Bit 6 of port 3, the pin without a row, is kept at 1 whichever box was left: "00" becomes
  // "40".
  p3.setText(qtext(hex2(boxwert(p3) | 0x40)));
  // Read only now, so that leaving box 5 takes up the value just written. The leading 0 and the
  // cut to the last two characters give a fixed width: "5" becomes "05" and "FF" stays "FF".
  const std::string t = "0" + feldtext(&box);
  box.setText(qtext(t.substr(t.size() - 2)));
}

// Clears the mark on every pin first, so exactly one stays marked. `auswahl` is the pin that the
// up-down control changes next.
void Ports4052::auswaehlen(int pin) {
  for (int i = 0; i < 16; ++i) PLbl(i).setBackColor(Weiss);
  PLbl(pin).setBackColor(Markiert);
  auswahl = pin;
  w.aktualisiere();
}

// Toggles one level and carries it into the port register. Pin 9 going low turns "FF" in box 5
// into "FD". There is no generator call here: the box's change handler `PortText_Change` brings
// the preview up to date.
void Ports4052::PortPegel_Click(int pin) {
  const bool eins = PortPegel(pin).caption() != "1";
  PortPegel(pin).setCaption(eins ? "1" : "0");
  TextBox& box = PortText(pin < 8 ? 4 : 5);
  const int64_t bit = int64_t(1) << (pin % 8);
  box.setText(qtext(hex2(eins ? (boxwert(box) | bit) : (boxwert(box) & ~bit))));
}

void Ports4052::AktualisierePinModus(int richtung) {
  {
    // The lock keeps `PortText_Change` out until both registers fit together. The inner block ends
    // before `w.aktualisiere`, so the lock is given back before the generator runs.
    SperreHalter lock(w.sperre, 1);
    const int i = auswahl;
    int m = PLbl(i).caption().toInt();
    // The steps stop at 0 and 3 and do not wrap round; at the end nothing is written.
    const bool ende = richtung != 0 ? m == 0 : m == 3;
    if (!ende) {
      m += richtung != 0 ? -1 : 1;
      PLbl(i).setCaption(QString::number(m));
      PPLabel(i).setCaption(qtext(Modusnamen[m]));
      const int port = i < 8 ? 0 : 1;
      const int64_t bit = int64_t(1) << (i % 8);
      TextBox &m0 = PortText(2 * port), &m1 = PortText(2 * port + 1);
      // Splits the mode over the two registers, the 2 into the first and the 1 into the second,
      // leaving other pins' bits alone. Pin 2 going to mode 2 turns "00" and "FF" into "04" and
      // "FB".
      const int64_t v0 = m >= 2 ? (boxwert(m0) | bit) : (boxwert(m0) & ~bit);
      const int64_t v1 = m % 2 ? (boxwert(m1) | bit) : (boxwert(m1) & ~bit);
      m0.setText(qtext(hex2(v0)));
      m1.setText(qtext(hex2(v1)));
    }
  }
  w.aktualisiere();
}

// ---- comparator

Comparator4052::Comparator4052(AssistentBasis& w, Container& r) {
  CaktivCheck = new CheckBox(&r, "CaktivCheck", -1, qtext(texte4052::CaktivCheck));
  CaktivCheck->setBounds(120, 120, Breite, 315);
  CaktivCheck->setFontBold(true);
  CCmdPin = new CommandButton(&r, "CCmdPin", -1, qtext(texte4052::CCmdPin));
  CCmdPin->setBounds(120, 540, Breite, 555);
  CCmdPin->setEnabled(false);
  CIdleCheck = new CheckBox(&r, "CIdleCheck", -1, qtext(texte4052::CIdleCheck));
  CIdleCheck->setBounds(120, 1200, Breite, 315);
  CIdleCheck->setEnabled(false);
  CFrame = new Frame(&r, "CFrame", -1, qtext(texte4052::CFrame));
  CFrame->setBounds(120, 1620, Breite, 3000);
  CFrame->setEnabled(false);
  for (int i = 0; i < 8; ++i) {
    auto* o = new OptionButton(CFrame, "COption", i, qtext(texte4052::COption[i]));
    o->setBounds(120, 300 + 300 * i, Breite - 240, 255);
    COption.add(o);
  }
  // Set before the handler below is attached, so building the page starts no generator run.
  COption(0).setValue(true);
  auto* l = new Label(CFrame, "CLabel", 0, qtext(texte4052::CLabel0));
  l->setBounds(120, 2670, Breite - 240, 255);
  CLabel.add(l);
  CaktivCheck->onClick = w.handler([this, &w] {
    const bool u = an();
    CCmdPin->setEnabled(true);
    CIdleCheck->setEnabled(u);
    CFrame->setEnabled(u);
    w.aktualisiere();
  });
  CIdleCheck->onClick = w.erzeugen();
  // AIN0 and AIN1 as input-only pins with a high latch.
  CCmdPin->onClick = w.handler([this] {
    // `ports` is linked by the window through `verknuepfen`; until then the button does nothing.
    if (!ports.gesetzt()) return;
    auto setze = [](TextBox& box, int64_t oder, int64_t und) {
      // Sets the bits in `oder`, then keeps only those in `und`; the mask 0xFF also holds the
      // value to one byte.
      const int64_t v = (int64_t(hexval(feldtext(&box))) | oder) & und;
      box.setText(qtext(hex2(v)));
    };
    // First register bits set and second clear is mode 2 for pins 0 and 1: "00" becomes "03" and
    // "FF" becomes "FC". No lock is taken, so the pin rows follow through `PortText_Change`.
    setze(ports->PortText(0), 3, 0xFF);
    setze(ports->PortText(1), 0, 0xFC);
    setze(ports->PortText(4), 3, 0xFF);
  });
  COption.on(&Control::onClick, w.indexHandler([&w](int) { w.aktualisiere(); }));
}

// Returns the index of the chosen comparator mode, 0 to 7, or 0 when none is set.
int Comparator4052::modus() const {
  for (int i = 0; i < 8; ++i)
    if (COption(i).value()) return i;
  return 0;
}

}  // namespace tavrin::wizards

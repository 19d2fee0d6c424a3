// The pages of the 80C552 wizard beyond the level-1 ones: Timer 2, capture/compare,
// PWM, watchdog, A/D converter and I²C bus, with their handlers.
#include "wizards/c552/seiten552.h"

#include <optional>

#include "runtime/numtext.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// The set high bit marks an OLE system colour, here the button face, so a label reset to it gets
// the system's colour and not a fixed one. `Markiert` is a plain colour in the order blue, green,
// red: a pale cyan.
constexpr OleColor Knopfflaeche = static_cast<OleColor>(0x8000000F);
constexpr OleColor Markiert = 0xFFFFC0;
constexpr const char* PfeiltastenTipp = "Zur exakten Einstellung verwenden Sie die Pfeiltasten";

// Makes member `i` of a control array inside `r` and hands it to `arr`. The numbers are left, top,
// width, height; further arguments go to the constructor of `T` after the index. The returned
// reference lets a caller set more properties in the same statement.
template <class T, class... A>
T& glied(ControlArray<T>& arr, Container* r, const char* name, int i, int l, int t, int b, int h, A&&... a) {
  auto* c = new T(r, name, i, std::forward<A>(a)...);
  c->setBounds(l, t, b, h);
  return arr.add(c);
}

// `text` goes through `qtext`, so umlauts stand in the literals as single-byte escapes such as
// `\334`, not as UTF-8.
Label& beschriftung(ControlArray<Label>& arr, Container* r, const char* name, int i, const char* text, int l, int t,
                    int b, int h = 255) {
  return glied(arr, r, name, i, l, t, b, h, qtext(text));
}

Line& linie(ControlArray<Line>& arr, Container* r, const char* name, int i, int x1, int y1, int x2, int y2) {
  auto* c = new Line(r, name, i);
  c->setPoints(x1, y1, x2, y2);
  return arr.add(c);
}

// Index -1 marks a control that stands alone, outside a control array. The caller sets the bounds.
Slider* schieber(Container* r, const char* name, int orientation, int max, int large, int ticks) {
  auto* s = new Slider(r, name, -1, orientation);
  s->setRange(0, max);
  s->setSmallChange(1);
  s->setLargeChange(large);
  // With `ticks` 0 the slider gets style 3, no tick marks; the compare slider with its 65536
  // positions uses this.
  if (ticks > 0) s->setTickFrequency(ticks);
  else s->setTickStyle(3);
  return s;
}

}  // namespace

// ---- Timer 2

Timer2Seite552::Timer2Seite552(AssistentBasis& wizard, Container& r) : w(wizard) {
  // The position in this list is the option's index, and `T2Option1_Click` depends on it: 0
  // stopped, 1 oscillator, 2 external. Reordering the texts would show the wrong frames.
  const char* optionen[] = {"Timer 2 steht", "16-Bit Timer, Takt vom Oszillator",
                            "Externer Ereigniszähler, Takt vom Eingang T2"};
  for (int i = 0; i < 3; ++i) {
    // This literal holds a plain UTF-8 umlaut, hence `fromUtf8` where the other captions use
    // `qtext`.
    auto* o = new OptionButton(&r, "T2Option1", i, QString::fromUtf8(optionen[i]));
    o->setBounds(120, 120 + 360 * i, 4980, 315);
    T2Option1.add(o);
  }
  // Chosen before the click handler is attached below: the handler reaches into `cc`, which is not
  // linked until `verknuepfen` has run. The disabled box and the hidden frame that follow are the
  // state the handler would give for index 0.
  T2Option1(0).setValue(true);
  T2Check1 = new CheckBox(&r, "T2Check1", -1, qtext("Timer 2 mit einer positiven Flanke an RT2 (P1.5) auf 0000 setzen"));
  T2Check1->setBounds(120, 1260, 4980, 495);
  T2Check1->setEnabled(false);
  T2Frame1 = new Frame(&r, "T2Frame1");
  T2Frame1->setBorderStyle(0);
  T2Frame1->setBounds(120, 1920, 4980, 3120);
  T2Frame1->setVisible(false);
  beschriftung(T2Label, T2Frame1, "T2Label", 0, "Oszillator", 120, 240, 1200);
  beschriftung(T2Label, T2Frame1, "T2Label", 1, "Teiler", 1800, 240, 1200);
  beschriftung(T2Label, T2Frame1, "T2Label", 2, "Timer 2", 3480, 240, 1200);
  T2Combo1 = new ComboBox(T2Frame1, "T2Combo1", -1, ComboDropDownList);
  T2Combo1->setBounds(1800, 600, 1200, 315);
  // The total divider: fosc/12 through the prescaler steps 1, 2, 4 and 8, so the last entry is 12
  // * 8 = 96.
  for (const char* d : {"12", "24", "48", "96"}) T2Combo1->addItem(d);
  beschriftung(T2Label, T2Frame1, "T2Label", 3, "\334berlauffrequenz 16-Bit:", 120, 1320, 2400);
  beschriftung(T2Label, T2Frame1, "T2Label", 4, "", 2520, 1320, 2400);
  // Label 6 is the text and label 5 its value field, so the indexes do not follow the layout here.
  // Labels 4 and 5 start empty.
  beschriftung(T2Label, T2Frame1, "T2Label", 6, "\334berlauffrequenz 8-Bit:", 120, 1740, 2400);
  beschriftung(T2Label, T2Frame1, "T2Label", 5, "", 2520, 1740, 2400);

  // `laden` runs this check and throws when the capture/compare page was not linked, so a missing
  // `verknuepfen` shows when the window loads and not at the first click. The lambda holds `this`:
  // the page must stay at its address as long as the wizard may call it.
  w.verlangeVerknuepfung("Timer2Seite552", [this] { return cc.gesetzt(); });
  T2Option1.on(&Control::onClick, w.indexHandler([this](int i) { T2Option1_Click(i); }));
  T2Check1->onClick = w.erzeugen();
  T2Combo1->onClick = w.erzeugen();
}

// Brings two pages in line with the chosen mode, then regenerates. The reset by RT2 is offered for
// both running modes, the divider and the compare part only for the oscillator: index 2 enables
// the box but hides both frames.
void Timer2Seite552::T2Option1_Click(int index) {
  T2Check1->setEnabled(index != 0);
  T2Frame1->setVisible(index == 1);
  cc->CCFrame1->setVisible(index == 1);
  // Our frames paint no background, so the hint would show through the compare part.
  cc->CCLabel(15).setVisible(index != 1);
  w.neuErzeugen();
}

// ---- capture/compare unit

CCSeite552::CCSeite552(AssistentBasis& wizard, Container& r) : w(wizard) {
  // `CCLabel` is one array over the page and its inner frame, so indexes must stay unique across
  // both. The loop below fills 3 to 10: pin names on the odd ones, register names on the even
  // ones.
  beschriftung(CCLabel, &r, "CCLabel", 1, "Timer 2 wird", 120, 120, 4980);
  beschriftung(CCLabel, &r, "CCLabel", 2, "aufgefangen in Capture-Register mit positiver/negativer Flanke an", 120,
               360, 4980, 435);
  const char* pins[] = {"CT0I (= P1.0)", "CT1I (= P1.1)", "CT2I (= P1.2)", "CT3I (= P1.3)"};
  const char* register_[] = {"CT0", "CT1", "CT2", "CT3"};
  for (int n = 0; n < 4; ++n) {
    const int top = 840 + 300 * n;
    beschriftung(CCLabel, &r, "CCLabel", 4 + 2 * n, register_[n], 120, top, 600);
    // Two boxes for a capture register, in the heading's order positive, negative: CT0 has 0 and
    // 1, CT3 has 6 and 7.
    glied(CCCheck1, &r, "CCCheck1", 2 * n, 960, top, 255, 255, QString());
    glied(CCCheck1, &r, "CCCheck1", 2 * n + 1, 1440, top, 255, 255, QString());
    beschriftung(CCLabel, &r, "CCLabel", 3 + 2 * n, pins[n], 1920, top, 1800);
  }
  // This hint lies in the area `CCFrame1` covers. `Timer2Seite552::T2Option1_Click` shows one or
  // the other, so it starts visible while the frame starts hidden.
  beschriftung(CCLabel, &r, "CCLabel", 15, "Zur Verwendung der Compare-Funktion m\374ssen Sie Timer 2 aktivieren.", 120,
               2400, 4980, 495)
      .setWordWrap(true);
  CCFrame1 = new Frame(&r, "CCFrame1");
  CCFrame1->setBorderStyle(0);
  CCFrame1->setBounds(0, 2040, 5220, 3120);
  CCFrame1->setVisible(false);
  Frame* f = CCFrame1;
  // The range is that of a 16-bit compare value. A large step of 50 is tiny against 65535, and the
  // tooltip points to the arrow keys, which move by 1.
  CCSlider1 = schieber(f, "CCSlider1", Horizontal, 65535, 50, 0);
  CCSlider1->setBounds(120, 0, 4980, 315);
  CCSlider1->setToolTipText(qtext(PfeiltastenTipp));
  // Set before `onChange` is attached, so building the page does not start the generator.
  CCSlider1->setValue(1);
  beschriftung(CCLabel, f, "CCLabel", 11, "Timer 2 Periode = ", 120, 360, 1800);
  beschriftung(CCLabel, f, "CCLabel", 12, "", 1920, 360, 1800);
  // One Timer 2 period from 240 to 4920: high, falling edge, low.
  linie(CCLine, f, "CCLine", 2, 240, 720, 240, 1200);
  linie(CCLine, f, "CCLine", 3, 4920, 720, 4920, 1200);
  // No length yet: the picture starts without a high part, to match the caption "High-Zeit = 0
  // ms". The falling edge therefore stands on the left limit and the low line spans the whole
  // period, 4920 - 240 = 4680.
  linie(CCLine, f, "CCLine", 5, 240, 780, 240, 780);
  linie(CCLine, f, "CCLine", 6, 240, 780, 240, 1140);
  linie(CCLine, f, "CCLine", 7, 240, 1140, 4920, 1140);
  linie(CCLine, f, "CCLine", 8, 4920, 780, 4920, 1140);
  linie(CCLine, f, "CCLine", 11, 240, 1200, 4920, 1200);
  CCLine(2).setBorderStyle(LineDot);
  CCLine(3).setBorderStyle(LineDot);
  beschriftung(CCLabel, f, "CCLabel", 13, "High-Zeit = 0 ms", 120, 1260, 2400);
  beschriftung(CCLabel, f, "CCLabel", 14, "Low-Zeit = ", 2640, 1260, 2400);
  beschriftung(CCLabel, f, "CCLabel", 16, "Signalausgabe an ", 120, 1680, 1500);
  // Three boxes to a row, the index being the port bit. P4.5 has column 2 and row 1, so it stands
  // at left 1680 + 1520 = 3200 and top 1980.
  for (int i = 0; i < 6; ++i)
    glied(CCCheck2, f, "CCCheck2", i, 1680 + 760 * (i % 3), 1680 + 300 * (i / 3), 760, 255,
          qtext("P4." + std::to_string(i)));
  beschriftung(CCLabel, f, "CCLabel", 17, "Alternierender Ausgang an", 120, 2340, 2100);
  // The index counts from P4.6 here: box 0 is P4.6, box 1 is P4.7.
  for (int i = 0; i < 2; ++i)
    glied(CCCheck3, f, "CCCheck3", i, 2400 + 760 * i, 2340, 760, 255, qtext("P4." + std::to_string(6 + i)));
  beschriftung(CCLabel, f, "CCLabel", 18, "CMH2", 120, 2760, 600);
  glied(CCText1, f, "CCText1", 0, 720, 2700, 480, 315, false);
  beschriftung(CCLabel, f, "CCLabel", 19, "CML2", 1440, 2760, 600);
  glied(CCText1, f, "CCText1", 1, 2040, 2700, 480, 315, false);
  for (int i = 0; i < 2; ++i) {
    CCText1(i).setText("00");
    bindeHexfeld(w, CCText1(i), "00");
  }
  // `neuErzeugen` reports its own errors, so these handlers need no `indexHandler` around them.
  CCCheck1.on(&Control::onClick, [this](int) { w.neuErzeugen(); });
  CCCheck2.on(&Control::onClick, [this](int) { w.neuErzeugen(); });
  CCCheck3.on(&Control::onClick, [this](int) { w.neuErzeugen(); });
  CCSlider1->onChange = w.erzeugen();
  CCSlider1->onClick = w.erzeugen();
}

// ---- PWM

PwmSeite552::PwmSeite552(AssistentBasis& wizard, Container& r) : w(wizard) {
  beschriftung(PWMLabel, &r, "PWMLabel", 0, "Konfiguration der pulsweitenmodulierten Ausg\344nge PWM0 und PWM1", 120, 120,
               4980, 480)
      .setFontBold(true);
  PWMLabel(0).setWordWrap(true);
  linie(PWMLine, &r, "PWMLine", 0, 120, 600, 5100, 600);
  beschriftung(PWMLabel, &r, "PWMLabel", 1, "Die Wiederholfrequenz betr\344gt", 120, 720, 2400);
  // `PWMCommand_Click` passes this caption on to the input dialog, so its text matters beyond
  // display.
  beschriftung(PWMLabel, &r, "PWMLabel", 2, "", 2520, 720, 2520);
  beschriftung(PWMLabel, &r, "PWMLabel", 5, "die Periodendauer", 120, 1020, 2400);
  beschriftung(PWMLabel, &r, "PWMLabel", 4, "", 2520, 1020, 2520);
  beschriftung(PWMLabel, &r, "PWMLabel", 3, "PWM-Vorteiler, PWMP", 120, 1380, 2040);
  PWMText1 = new TextBox(&r, "PWMText1");
  PWMText1->setBounds(2160, 1320, 480, 315);
  PWMText1->setText("00");
  PWMText1->setToolTipText(qtext("Hexzahl zwischen 0 und FF eingeben"));
  bindeHexfeld(w, *PWMText1, "00");
  PWMCommand = new CommandButton(&r, "PWMCommand", -1, qtext("Frequenz vorgeben"));
  PWMCommand->setBounds(3000, 1290, 1815, 375);
  // The calculator reads the clock from the system page; without the link `laden` refuses to load
  // the window.
  w.verlangeVerknuepfung("PwmSeite552", [this] { return system.gesetzt(); });
  PWMCommand->onClick = w.handler([this] { PWMCommand_Click(); });

  // Pointers to the two members, so that one loop can build both channels and still store the
  // sliders under their own names.
  Slider** schieberPaar[] = {&PWMSlider1, &PWMSlider2};
  for (int n = 0; n < 2; ++n) {
    const int top = 1800 + 1680 * n;
    beschriftung(PWMLabel, &r, "PWMLabel", 10 + n, n == 0 ? "Signalform an PWM0" : "Signalform an PWM1", 120, top,
                 4980);
    Slider* s = schieber(&r, n == 0 ? "PWMSlider1" : "PWMSlider2", Horizontal, 255, 16, 8);
    s->setBounds(120, top + 300, 4980, 420);
    s->setToolTipText(qtext(PfeiltastenTipp));
    s->onChange = w.erzeugen();
    s->onClick = w.erzeugen();
    *schieberPaar[n] = s;
    // The picture: dashed period limits, low part, rising edge, high part.
    const int oben = top + 780, unten = top + 1080, k = 5 * n;
    linie(PWMLine, &r, "PWMLine", 1 + k, 255, oben - 60, 255, unten + 60).setBorderStyle(LineDash);
    linie(PWMLine, &r, "PWMLine", 2 + k, 4935, oben - 60, 4935, unten + 60).setBorderStyle(LineDash);
    // The low part starts with no length, as its caption says 0 ms; the rising edge stands on the
    // left limit and the high part fills the period.
    linie(PWMLine, &r, "PWMLine", 3 + k, 255, unten, 255, unten);
    linie(PWMLine, &r, "PWMLine", 4 + k, 255, unten, 255, oben);
    linie(PWMLine, &r, "PWMLine", 5 + k, 255, oben, 4935, oben);
    beschriftung(PWMLabel, &r, "PWMLabel", 6 + 2 * n, "Low-Zeit = 0 ms", 120, unten + 120, 2400);
    beschriftung(PWMLabel, &r, "PWMLabel", 7 + 2 * n, "High-Zeit = ", 2640, unten + 120, 2400);
  }
}

// Repetition frequency f = fosc / (510 * (PWMP + 1)): the prescaler for a wanted f.
void PwmSeite552::PWMCommand_Click() {
  // The clock box is in MHz. For 12 the value is 12000000 Hz.
  const float fosc = static_cast<float>(number(feldtext(system->SText1)) * 1000000.0);
  // The limits come from the prescaler's ends: 510 * 256 = 130560 for PWMP = FF and 510 * 1 for
  // PWMP = 00. At 12 MHz the dialog names 91.91 Hz and 23529.41 Hz.
  const float fmin = static_cast<float>(runtime::roundHalfEven(double(fosc / 130560.0f), 2));
  const float fmax = static_cast<float>(runtime::roundHalfEven(double(fosc / 510.0f), 2));
  const std::string frage = "Geben Sie die gew\374nschte Wiederholfrequenz in Hz ein.\r\n"
                            "Verwenden Sie als Dezimaltrennzeichen den Punkt.\r\n"
                            "Die Frequenz kann zwischen " +
                            sig7(fmin) + " Hz und " + sig7(fmax) + " Hz liegen.";
  const auto antwort = eingabe(qtext(frage), qtext("PWM Wiederholfrequenz"), PWMLabel(2).caption());
  // A cancelled dialog counts as 0 and so ends at the next test, which leaves the prescaler as it
  // was. That test also keeps a zero clock or frequency out of the division.
  const double f = antwort ? leadnum(ansi(*antwort)) : 0.0;
  if (number(feldtext(system->SText1)) <= 0 || f <= 0) return;
  // At 12 MHz and a wanted 1000 Hz: 12000000 / 510000 - 1 = 22.53, rounded to 23, hex 17. The
  // frequency reached is then 12000000 / (510 * 24) = 980.4 Hz, since only whole prescaler values
  // exist.
  double p = runtime::roundHalfEven(double(fosc) / (f * 510.0) - 1.0);
  // Frequencies outside the named range are not refused but moved to the nearest end: 50 Hz at 12
  // MHz gives 470 and becomes 255, 50000 Hz gives -1 and becomes 0.
  if (p > 255) p = 255;
  if (p < 0) p = 0;
  PWMText1->setText(qtext(hex(int64_t(p))));
}

// ---- watchdog

WatchdogSeite552::WatchdogSeite552(AssistentBasis& wizard, Container& r) : w(wizard) {
  beschriftung(WDLabel, &r, "WDLabel", 0, "Der Watchdog ist ein 8-Bit Z\344hler, der mit", 120, 120, 4980);
  // Labels 1 and 2 with the line between them draw the fraction fosc / 24576. At 12 MHz one count
  // lasts 2.048 ms.
  beschriftung(WDLabel, &r, "WDLabel", 1, "fosc", 120, 420, 720).setAlignment(2);
  linie(WDLine, &r, "WDLine", 0, 120, 690, 840, 690);
  beschriftung(WDLabel, &r, "WDLabel", 2, "24576", 120, 720, 720).setAlignment(2);
  beschriftung(WDLabel, &r, "WDLabel", 3, "getaktet wird.", 960, 570, 2400);
  beschriftung(WDLabel, &r, "WDLabel", 4, "Damit liegt die \334berlauffrequenz bei", 120, 1140, 3000);
  beschriftung(WDLabel, &r, "WDLabel", 5, "", 3480, 1140, 1620);
  beschriftung(WDLabel, &r, "WDLabel", 6, "Die Zeit f\374r einen Watchdog\374berlauf  betr\344gt", 120, 1440, 3240);
  beschriftung(WDLabel, &r, "WDLabel", 7, "", 3480, 1440, 1620);
  auto* rahmen = new Frame(&r, "Frame1", -1, qtext("Watchdog r\374cksetzen in der Interruptroutine von"));
  rahmen->setBounds(120, 1920, 4980, 1680);
  beschriftung(WDLabel, rahmen, "WDLabel", 8, "Watchdog-Reloadwert", 120, 360, 2040);
  WDText1 = new TextBox(rahmen, "WDText1");
  WDText1->setBounds(2280, 300, 480, 315);
  // The counter runs up from the reload value, so 00 gives the longest time, 256 counts or about
  // 524 ms at 12 MHz, and FF the shortest, one count.
  WDText1->setText("00");
  WDText1->setToolTipText(qtext("Hexzahl von 0 bis FF eingeben"));
  bindeHexfeld(w, *WDText1, "00");
  // The index is the timer's number.
  for (int i = 0; i < 3; ++i)
    glied(WDCheck1, rahmen, "WDCheck1", i, 120 + 1560 * i, 900, 1440, 315, qtext("Timer " + std::to_string(i)));
  WDCheck1.on(&Control::onClick, [this](int) { w.neuErzeugen(); });
  beschriftung(WDLabel, &r, "WDLabel", 9, "F\374r die Aktivierung des Watchdog m\374ssen Sie extern den Pin EW an Masse legen.",
               120, 3840, 4980, 495)
      .setWordWrap(true);
}

// ---- A/D converter

ADSeite552::ADSeite552(AssistentBasis& wizard, Container& r) : w(wizard) {
  auto* rahmen = new Frame(&r, "ADFrame1", -1, qtext("A/D-Wandler Startmodus"));
  rahmen->setBounds(120, 120, 4980, 1560);
  glied(ADOption1, rahmen, "ADOption1", 0, 120, 300, 4740, 315, qtext("Startbefehl durch die Software"));
  glied(ADOption1, rahmen, "ADOption1", 1, 120, 660, 4740, 495,
        qtext("Startbefehl durch die Software und/oder positive Flanke am Pin STADC"));
  ADOption1(0).setValue(true);
  ADCheck1 = new CheckBox(rahmen, "ADCheck1", -1, qtext("A/D-Wandler sofort starten"));
  ADCheck1->setBounds(120, 1200, 4740, 315);
  beschriftung(ADLabel, &r, "ADLabel", 0, "Eingang f\374r A/D-Wandler", 120, 1860, 4980);
  // The slider's value is the channel number, 0 to 7. The labels beside it have indexes 1 to 8,
  // because 0 is the heading.
  ADSlider1 = schieber(&r, "ADSlider1", Vertical, 7, 2, 1);
  ADSlider1->setBounds(240, 2160, 495, 2760);
  for (int i = 0; i < 8; ++i)
    beschriftung(ADLabel, &r, "ADLabel", i + 1, (" ADC" + std::to_string(i) + " (P5." + std::to_string(i) + ") ").c_str(),
                 840, 2220 + 330 * i, 1500);
  // The thumb stops at the channel labels.
  ADSlider1->alignStops(2220 + 255 / 2, 330);
  // Channel 0 is marked by hand, as no slider event has run yet.
  ADLabel(1).setBackColor(Markiert);
  ADOption1.on(&Control::onClick, [this](int) { w.neuErzeugen(); });
  ADCheck1->onClick = w.erzeugen();
  // While the thumb is dragged only the mark moves; the program is regenerated on the change.
  ADSlider1->onScroll = [this] { MarkiereADKanal(); };
  ADSlider1->onChange = w.handler([this] {
    MarkiereADKanal();
    w.neuErzeugen();
  });
  ADSlider1->onClick = w.erzeugen();
}

void ADSeite552::MarkiereADKanal() {
  // The earlier channel is not remembered, so the eight labels are reset first. The loop starts at
  // 1 to leave the heading alone. Value 3 then marks label 4, " ADC3 (P5.3) ".
  for (int i = 1; i <= 8; ++i) ADLabel(i).setBackColor(Knopfflaeche);
  ADLabel(ADSlider1->value() + 1).setBackColor(Markiert);
}

// ---- I²C bus

IICSeite552::IICSeite552(AssistentBasis& wizard, Container& r) : w(wizard) {
  // The four boxes share one array though they lie on the page and in two frames: 0 is ENS1, 1 AA,
  // 2 STA, 3 the general call. The index follows neither the order of creation nor the position.
  glied(ICCheck1, &r, "ICCheck1", 0, 120, 120, 4980, 315, qtext("I\262C-Bus verwenden (setzt Bit ENS1)"));
  auto& master = glied(ICFrame, &r, "ICFrame", 0, 120, 540, 4980, 3000, qtext("Master-Modus"));
  // Both mode frames start disabled, in step with the cleared ENS1 box; `ICCheck1_Click` enables
  // them.
  master.setEnabled(false);
  glied(ICCheck1, &master, "ICCheck1", 2, 120, 300, 4740, 315, qtext("Startbedingung ausgeben (setzt Bit STA)"));
  beschriftung(ICLabel, &master, "ICLabel", 8, "I\262C-Taktrate im Mastermodus ist", 120, 720, 2640);
  beschriftung(ICLabel, &master, "ICLabel", 9, "", 2760, 720, 2040);
  ICSlider1 = schieber(&master, "ICSlider1", Vertical, 7, 1, 1);
  ICSlider1->setBounds(240, 1020, 495, 1920);
  // Ordered by the rate code CR2, CR1, CR0 and not by speed, so fosc / 960 stands at 4 (binary
  // 100) after fosc / 160. Code 5 gives 100 kHz at 12 MHz. Sorting this list would break the match
  // between slider value and code.
  const char* raten[] = {" fosc / 256 ", " fosc / 224 ", " fosc / 192 ", " fosc / 160 ",
                         " fosc / 960 ", " fosc / 120 ", " fosc / 60 ", " Timer 1 \334berlauf / 8 "};
  for (int i = 0; i < 8; ++i) beschriftung(ICLabel, &master, "ICLabel", i, raten[i], 840, 1080 + 225 * i, 2400, 225);
  ICSlider1->alignStops(1080 + 225 / 2, 225);
  // The rates occupy labels 0 to 7, so the slider value is the label index without an offset,
  // unlike on the A/D page.
  ICLabel(0).setBackColor(Markiert);
  auto& slave = glied(ICFrame, &r, "ICFrame", 1, 120, 3660, 4980, 1440, qtext("Slave-Modus"));
  slave.setEnabled(false);
  beschriftung(ICLabel, &slave, "ICLabel", 12, "Slave-Adresse", 120, 330, 1440);
  ICText1 = new TextBox(&slave, "ICText1");
  ICText1->setBounds(1560, 270, 480, 315);
  ICText1->setText("00");
  ICText1->setToolTipText(qtext("Hexzahl von 00 bis 7F eingeben"));
  bindeHexfeld(w, *ICText1, "00");
  glied(ICCheck1, &slave, "ICCheck1", 1, 120, 690, 4740, 315, qtext("Slave-Modus erlauben (setzt Bit AA)"));
  glied(ICCheck1, &slave, "ICCheck1", 3, 120, 1020, 4740, 315, qtext("General Call Adresse akzeptieren"));

  ICCheck1.on(&Control::onClick, [this](int) { ICCheck1_Click(); });
  ICSlider1->onScroll = [this] { MarkiereICBitrate(); };
  ICSlider1->onChange = w.handler([this] {
    MarkiereICBitrate();
    w.neuErzeugen();
  });
  ICSlider1->onClick = w.erzeugen();
  // Assigned after `bindeHexfeld`, so this handler is the one that stands on `onChange`; swapping
  // the two could lose the limit to seven bits.
  ICText1->onChange = w.handler([this] { ICText1_Change(); });
}

// Runs for any of the four boxes but looks only at box 0, so a click on another one just sets the
// frames to the state they have. Entries in a disabled frame are kept, not cleared.
void IICSeite552::ICCheck1_Click() {
  const bool an = ICCheck1(0).value() != 0;
  ICFrame(0).setEnabled(an);
  ICFrame(1).setEnabled(an);
  w.neuErzeugen();
}

void IICSeite552::MarkiereICBitrate() {
  for (int i = 0; i < 8; ++i) ICLabel(i).setBackColor(Knopfflaeche);
  ICLabel(ICSlider1->value()).setBackColor(Markiert);
}

// The own address has seven bits: a value above 7F loses its top bit.
void IICSeite552::ICText1_Change() {
  // S1ADR keeps its lowest bit for the general call, which leaves seven for the address. An entry
  // of 85 (133) becomes 133 % 128 = 5. Should the new text raise `onChange` again, the nested call
  // finds a value of at most 7F and does not write once more.
  const int64_t v = hexval(feldtext(ICText1));
  if (v > 127) ICText1->setText(qtext(hex(v % 128)));
  w.neuErzeugen();
}

}  // namespace tavrin::wizards

// The compare timer, CC4 and CM0 to CM7 pages of the C517 and their lines.
#include "wizards/c517/compare517.h"

#include <string>

#include "platform/colors.h"
#include "platform/dialogs.h"
#include "runtime/numtext.h"
#include "runtime/vbstring.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/skelett.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/sperrwert.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

constexpr const char* HexTippCT = "Hexzahl zwischen 00 und FF";
constexpr const char* HexTipp = "Hexzahl von 00 bis FF";
constexpr OleColor Rot = rgb(255, 0, 0);

// ---- compare timer texts
constexpr const char* CTCheck1Text = "Compare Timer verwenden";
// Entry i is the divider 2^(i+1), and its position is also the number that CompareTimerAbschnitt
// writes to CTCON: "16" is entry 3 and gives "orl CTCON, #3". The text itself is read back as a
// number for the frequency, so the order and the leading digits both count.
constexpr const char* CTTeiler[8] = {"2", "4", "8", "16", "32", "64", "128", "256"};
constexpr const char* CTLabel1Text =
    "Der Compare Timer ist ein selbstnachladender 16-Bit Aufw\344rtsz\344hler, der nach Beschreiben von CTRELL "
    "gestartet wird, er kann nicht wieder gestoppt werden.";
constexpr const char* CTLabel3Text = "Compare Timer Reload Register Low, CTRELL";
constexpr const char* CTLabel4Text = "Compare Timer Reload Register High, CTRELH";
// The umlauts are written as octal escapes because these end after three digits. A hex escape
// would take the "be" that follows here as further digits of its own.
constexpr const char* CTCommand1Text = "\334berlauffreqenz vorgeben";
constexpr const char* CTRechnerTitel = "Compare Timer Autorelaod";

// ---- CC4 texts
constexpr const char* CC4Modi[7] = {"Keine Funktion",
                                    "Capture durch positive Flanke an CC4",
                                    "Capture durch negative Flanke an CC4",
                                    "Capture durch Beschreiben von CCL4",
                                    "Compare, Modus 0, Ausgang ist CC4",
                                    "Compare, Modus 1, Ausgang ist CC4",
                                    "Compare, Modus 1, CC4 und zus\344tzliche Pins an P5"};
// The position is the meaning: PruefeCC4Modi, pinsBelegt and CC4Abschnitt test for 1 (interrupts
// without pins) and 2 (interrupts with pins of Port 5). The text also goes into the generated
// comment, where entry 2 must end in "P5" so that the pin range can follow it.
constexpr const char* Modus2[3] = {"Keine Funktion", "Nur Interrupterzeugung (ICR, ICS), keine Signale an P5",
                                   "Interrupterzeugung  (ICR, ICS) und Signale an P5"};
// Entry i names the register for the box CC4Text1(i). Entries 0 and 1 belong to CC4Frame2, entries
// 2 to 7 to CC4Frame3, and CC4Abschnitt writes them in this order, the high byte before the low
// one.
constexpr const char* CC4Register[8] = {"CCH4",    "CCL4",    "COMSETH", "COMSETL",
                                        "COMCLRH", "COMCLRL", "SETMSK",  "CLRMSK"};
constexpr const char* Port5FuerModus2 =
    "Port 5 ist bereits f\374r den Compare-Modus 2 reserviert. Soll die Reservierung aufgehoben werden und Port 5 "
    "f\374r das CC4-Register konfiguriert werden?";
constexpr const char* Port5FuerCC4 =
    "Port 5 ist bereits f\374r das CC4-Register reserviert. Soll die Reservierung aufgehoben werden und Port 5 f\374r "
    "den Compare-Modus 2 konfiguriert werden?";
// Indexed by the quelle of PruefeCC4Modi, which is 1 or 2; entry 0 merely fills the gap.
constexpr const char* NurModus1[3] = {"", "Es ist nur der CC4 Compare-Modus 1 mit dem Compare-Modus 2 kombinierbar.",
                                      "Diese Konfiguration ist nur mit dem CC4 Compare-Modus 1 m\366glich."};
constexpr const char* NichtMoeglich = "Diese Kombination ist nicht m\366glich.";

// ---- CM texts
constexpr const char* CMZeilen[3] = {"Zuordnung zum Compare Timer, Com- pare-Modus 0",
                                     "Zuordnung zu Timer 2, Com- pare-Modus 1", "Einschalten der Compare-Funtion"};

// A reload box left empty means 00, as the generator reads it.
void leerHeisstNull(AssistentBasis& w, TextBox& feld) { bindeHexfeld(w, feld, QStringLiteral("00")); }

}  // namespace

// ---- compare timer

CompareTimerSeite::CompareTimerSeite(AssistentBasis& wizard, Container& r, Codes c) : w(wizard), codes(c) {
  CTCheck1 = new CheckBox(&r, "CTCheck1", -1, qtext(CTCheck1Text));
  CTCheck1->setBounds(120, 120, 4980, 315);
  CTCheck1->setFontBold(true);
  CTLabel1 = new Label(&r, "CTLabel1", -1, qtext(CTLabel1Text));
  CTLabel1->setBounds(120, 540, 5220, 720);
  CTLabel1->setWordWrap(true);

  // The path of the clock: oscillator, divider, compare timer.
  auto* oszillator = new Label(&r, "CTLabel5", 0, qtext("Oszillator"));
  oszillator->setBounds(120, 1920, 1140, 375);
  auto* timer = new Label(&r, "CTLabel5", 1, qtext("Compare Timer"));
  timer->setBounds(3840, 1920, 1500, 375);
  for (Label* l : {oszillator, timer}) {
    l->setBorderStyle(1);
    l->setAlignment(2);
    CTLabel5.add(l);
  }
  auto* kasten = new Shape(&r, "CTShape1");
  kasten->setBounds(1620, 1440, 1860, 1080);
  CTLabel2 = new Label(&r, "CTLabel2", -1, qtext("Frequenzteiler"));
  CTLabel2->setBounds(1680, 1530, 1740, 255);
  CTLabel2->setAlignment(2);
  CTCombo1 = new ComboBox(&r, "CTCombo1", -1, ComboDropDownList);
  CTCombo1->setBounds(1920, 1920, 1260, 315);
  for (const char* t : CTTeiler) CTCombo1->addItem(t);
  // Half the height of the two bordered labels: 1920 + 375 / 2 = 2107. The arrows thus meet the
  // boxes in the middle, and their x values are the edges of the boxes: 120 + 1140 = 1260 and 1620
  // + 1860 = 3480.
  const int pfeilY = 2107;
  auto pfeil = [&](int index, int x1, int x2) {
    auto* l = new Line(&r, "CTLine" + QString::number(index));
    l->setPoints(x1, pfeilY, x2, pfeilY);
    auto* spitze = new Line(&r, "CTSpitze", index);
    spitze->setPoints(x2 - 90, pfeilY - 60, x2, pfeilY);
  };
  pfeil(1, 1260, 1620);
  pfeil(2, 3480, 3840);

  CTLabel3 = new Label(&r, "CTLabel3", -1, qtext(CTLabel3Text));
  CTLabel3->setBounds(120, 2850, 4260, 255);
  CTText1 = new TextBox(&r, "CTText1");
  CTText1->setBounds(4440, 2790, 600, 315);
  CTLabel4 = new Label(&r, "CTLabel4", -1, qtext(CTLabel4Text));
  CTLabel4->setBounds(120, 3330, 4260, 255);
  CTText2 = new TextBox(&r, "CTText2");
  CTText2->setBounds(4440, 3270, 600, 315);
  for (TextBox* t : {CTText1, CTText2}) {
    t->setText("00");
    t->setToolTipText(qtext(HexTippCT));
    leerHeisstNull(w, *t);
  }
  CTCommand1 = new CommandButton(&r, "CTCommand1", -1, qtext(CTCommand1Text));
  CTCommand1->setBounds(120, 3900, 2700, 375);

  CTLine4 = new Line(&r, "CTLine4");
  CTLine4->setPoints(360, 4800, 4800, 600);
  CTLine4->setBorderColor(Rot);
  CTLine4->setBorderWidth(2);

  CTCheck1->onClick = w.handler([this] { CTCheck1_Click(); });
  CTCombo1->onClick = w.erzeugen();
  CTCommand1->onClick = w.handler([this] { CTCommand1_Click(); });
  // CTCommand1_Click reads the clock through system, which the window links only after this
  // constructor has run. The condition is therefore handed over as a function and not tested here.
  w.verlangeVerknuepfung("CompareTimerSeite", [this] { return system.gesetzt(); });
}

// The generator writes the list index and the list text into the program, so the list needs a
// selection before the compare timer is switched on.
void CompareTimerSeite::startwerte() { CTCombo1->setListIndex(0); }

void CompareTimerSeite::CTCheck1_Click() {
  CTLine4->setVisible(!angehakt(CTCheck1));
  w.aktualisiere();
}

// Turns a wanted overflow frequency into the two reload bytes, using the clock from the system
// page and the divider chosen here. A cancelled dialog counts as 0 and, like an answer that is not
// above 0, leaves the boxes as they were; so does a clock that is not above 0.
void CompareTimerSeite::CTCommand1_Click() {
  const auto antwort = eingabe(qtext(texte::FrequenzFrage), qtext(CTRechnerTitel), qtext(texte::FrequenzVorgabe));
  const double f = antwort ? runtime::Val(ansi(*antwort)) : 0.0;
  if (!(f > 0)) return;
  const double mhz = number(feldtext(system->SText1));
  if (!(mhz > 0)) return;
  const int32_t reload = reload16FuerFrequenz(static_cast<float>(mhz * 1000000.0), leadnum(ansi(CTCombo1->text())), f);
  {
    // The lock code is held for just these two writes. The block ends before aktualisiere, so the
    // update runs without this code and finds both bytes in place.
    SperrwertLeihen halten(w.sperre, codes.rechner);
    // The 16-bit reload is split into bytes: 65336 gives 56 (38h) for the low box and 255 (FFh)
    // for the high box, and 255 * 256 + 56 is 65336 again.
    CTText1->setText(qtext(hex(int64_t(reload % 256))));
    CTText2->setText(qtext(hex(int64_t(reload / 256))));
  }
  w.aktualisiere();
}

// Adds nothing while the compare timer is not ticked. Otherwise it writes a comment with the
// resulting frequency and period, then the divider, then the reload value.
void CompareTimerAbschnitt(Lauf& lauf, const CompareTimerSeite& s) {
  if (!angehakt(s.CTCheck1)) return;
  Programmtext& p = lauf.rumpf;
  const std::string teiler = ansi(s.CTCombo1->text());
  std::string tief = feldtext(s.CTText1);
  // The low byte is written below whatever its value, and its text goes straight between "#" and
  // "h"; an empty box would leave an instruction without an operand.
  if (tief.empty()) tief = "00";
  const std::string hoch = feldtext(s.CTText2);
  // Each byte is masked, so the reload stays within 0 to 65535 and the count passed on below
  // within 1 to 65536. With FFh high and 00h low the reload is 65280, and the timer overflows
  // after 256 steps.
  const uint32_t reload = (hexval(hoch) & 0xFF) * 256 + (hexval(tief) & 0xFF);
  const float f = ueberlauffrequenz(lauf.fosc, leadnum(teiler), 65536.0 - reload);
  // The C517's comments keep the plain single-precision text, exponent included.
  p.zeile("; Compare Timer l\344uft. Die \334berlauffrequenz betr\344gt ", runtime::CStr(f), " Hz, die Periodendauer ",
          runtime::CStr(periodendauer(f)), " ms.");
  p.zeile("orl CTCON, #", dec(s.CTCombo1->listIndex()), "\t; Vorteiler = ", teiler);
  // A high byte of zero adds no line, whereas CTRELL is written even when it is 00, because
  // writing it starts the timer. For the same reason CTRELL comes last: by then the divider and
  // the high byte are set.
  if (hexval(hoch) != 0) p.zeile("mov CTRELH, #", hoch, "h");
  p.zeile("mov CTRELL, #", tief, "h");
}

// ---- CC4 and compare mode 2

namespace {

// Needs the slider with its bounds and range already set, since thumbCentre supplies the
// positions. Half the box width, 150, is taken off to centre each box. Only box 0 starts visible,
// which is what CC4Slider_Scroll shows for the value 0.
void pinsBauen(CC4Seite& s) {
  // One box under each stop of the thumb.
  for (int j = 0; j < 8; ++j) {
    auto* pin = new TextBox(s.CC4Frame1, "CC4Pin", j);
    pin->setBounds(s.CC4Slider->left() + s.CC4Slider->thumbCentre(j) - 150, 810, 300, 315);
    pin->setText(QString::number(j));
    pin->setLocked(true);
    pin->setAlignment(2);
    pin->setTabStop(false);
    pin->setBackColor(rgb(192, 255, 255));
    pin->setVisible(j == 0);
    s.CC4Pin.add(pin);
  }
}

}  // namespace

CC4Seite::CC4Seite(AssistentBasis& wizard, Container& r) : w(wizard) {
  // The labels are added in the order of the layout, not of their numbers. PruefeCC4Modi later
  // picks out 2, 11 and 12 by number, so these three must keep theirs.
  auto label = [&](Container* in, int index, const char* text, int left, int top, int width, int height = 255) {
    auto* l = new Label(in, "CC4Label", index, qtext(text));
    l->setBounds(left, top, width, height);
    CC4Label.add(l);
    return l;
  };
  auto hexfeld = [&](Container* in, int index, int left, int top) {
    auto* t = new TextBox(in, "CC4Text1", index);
    t->setBounds(left, top, 480, 315);
    t->setText("00");
    t->setToolTipText(qtext(HexTipp));
    // CCH4 and CCL4 have no length of their own; typing still stops at two digits.
    bindeHexfeld(w, *t, QStringLiteral("00"), index >= 2);
    CC4Text1.add(t);
  };

  label(&r, 0, "Compare/Capture-Modi des CC4-Registers", 120, 120, 5220);
  CC4Combo1 = new ComboBox(&r, "CC4Combo1", -1, ComboDropDownList);
  CC4Combo1->setBounds(120, 420, 5220, 315);
  for (const char* m : CC4Modi) CC4Combo1->addItem(qtext(m));
  CC4Frame2 = new Frame(&r, "CC4Frame2", -1, QString());
  CC4Frame2->setBounds(120, 780, 5220, 480);
  CC4Frame2->setVisible(false);
  label(CC4Frame2, 1, "Register CCH4", 120, 150, 1320);
  hexfeld(CC4Frame2, 0, 1500, 105);
  label(CC4Frame2, 4, "CCL4", 2340, 150, 600);
  hexfeld(CC4Frame2, 1, 3000, 105);

  label(&r, 3, "Compare-Modus 2 an Port 5", 120, 1380, 5220);
  CC4Combo2 = new ComboBox(&r, "CC4Combo2", -1, ComboDropDownList);
  CC4Combo2->setBounds(120, 1680, 5220, 315);
  for (const char* m : Modus2) CC4Combo2->addItem(qtext(m));
  CC4Frame3 = new Frame(&r, "CC4Frame3", -1, qtext("Register f\374r Compare-Modus 2"));
  CC4Frame3->setBounds(120, 2070, 5220, 1140);
  CC4Frame3->setVisible(false);
  // Three columns: COMSET, COMCLR, the masks; high or SET above, low or CLR below.
  const int labels[6] = {6, 5, 7, 8, 9, 10};
  // Fields 2 to 7 fill the grid column by column. Field 5, for example, gives spalte 1 and zeile
  // 1, so COMCLRL lands in the lower row of the middle column at left 1820, top 750.
  for (int i = 2; i < 8; ++i) {
    const int spalte = (i - 2) / 2, zeile = (i - 2) % 2;
    const int left = 120 + spalte * 1700, top = 330 + zeile * 420;
    label(CC4Frame3, labels[i - 2], CC4Register[i], left, top + 45, 1020);
    hexfeld(CC4Frame3, i, left + 1080, top);
  }

  // Lies beneath the pin frame: seen only while no unit uses the pins.
  label(&r, 12, "Port 5 steht f\374r I/O-Anwendungen zur Verf\374gung", 240, 3960, 4980);
  CC4Frame1 = new Frame(&r, "CC4Frame1", -1, QString());
  CC4Frame1->setBounds(120, 3300, 5220, 1380);
  CC4Frame1->setVisible(false);
  // The captions at the left point ("-->") at the slider.
  label(CC4Frame1, 11, "Compare-Modus 2 verwendet die Pins von Port 5, Pin -->", 120, 240, 1680, 960)->setWordWrap(true);
  label(CC4Frame1, 2, "Das CC4-Regis- ter ist zus\344tzlich verbunden mit Port 5, Pin -->", 120, 240, 1680, 960)
      ->setWordWrap(true);
  constexpr int reglerLeft = 1860, reglerBreite = 3240;
  CC4Slider = new Slider(CC4Frame1, "CC4Slider");
  CC4Slider->setBounds(reglerLeft, 300, reglerBreite, 450);
  CC4Slider->setRange(0, 7);
  CC4Slider->setSmallChange(1);
  CC4Slider->setLargeChange(1);
  CC4Slider->setTickFrequency(1);
  CC4Slider->setTickStyle(0);
  CC4Slider->setSelectRange(true);
  pinsBauen(*this);

  CC4Combo1->onClick = w.handler([this] { CC4Combo1_Click(); });
  CC4Combo2->onClick = w.handler([this] { CC4Combo2_Click(); });
  // Scrolling merely redraws the pin boxes; the program text is regenerated on the change event.
  CC4Slider->onScroll = [this] { CC4Slider_Scroll(); };
  CC4Slider->onChange = w.erzeugen();
}

// Index 0 in both lists is the state for which CC4Abschnitt writes nothing.
void CC4Seite::startwerte() {
  CC4Combo1->setListIndex(0);
  CC4Combo2->setListIndex(0);
}

// Entry 2 of the mode 2 list and entry 6 of the CC4 list are the two that drive pins of Port 5.
// The page uses this test to show the slider and the generator uses it to add the pin number, so
// both follow one rule.
bool CC4Seite::pinsBelegt() const { return CC4Combo2->listIndex() == 2 || CC4Combo1->listIndex() == 6; }

void CC4Seite::CC4Combo1_Click() {
  // The entries above 3 are the compare modes, which need a value in CCH4 and CCL4. In the capture
  // modes the unit fills these registers itself, so there is nothing to enter.
  CC4Frame2->setVisible(CC4Combo1->listIndex() > 3);
  PruefeCC4Modi(1);
}

void CC4Seite::CC4Combo2_Click() {
  // The registers are also shown for entry 1: without signals at the pins, the compare values
  // still decide when the interrupts come.
  CC4Frame3->setVisible(CC4Combo2->listIndex() != 0);
  PruefeCC4Modi(2);
}

// Keeps the two lists in a permitted combination. CC4 entry 5 goes with either mode 2 entry,
// entries 1 to 4 only with mode 2 entry 1, and entry 6 with neither. A conflict over Port 5 is put
// to the user; the other two cases show a note and take back the list just changed.
void CC4Seite::PruefeCC4Modi(int quelle) {
  // Each step reads the lists afresh: an earlier one may have reset one of them.
  auto a = [this] { return CC4Combo1->listIndex(); };
  auto b = [this] { return CC4Combo2->listIndex(); };
  ComboBox* geaendert = quelle == 1 ? CC4Combo1 : CC4Combo2;
  // Both units want the pins. If the CC4 list was just set to entry 6 (quelle 1), Yes sets the
  // mode 2 list to 0 and No sets the CC4 list to 0, so one claim remains either way.
  if (b() == 2 && a() == 6) {
    const bool ja = meldung(qtext(quelle == 1 ? Port5FuerModus2 : Port5FuerCC4), MsgYesNo | MsgQuestion,
                            qtext(texte::KonfliktTitel)) == MsgYes;
    // Yes gives Port 5 to the list just chosen, No takes that choice back.
    ComboBox* andere = quelle == 1 ? CC4Combo2 : CC4Combo1;
    (ja ? andere : geaendert)->setListIndex(0);
  }
  // Mode 2 with pins tolerates just CC4 entry 5 or no CC4 function. Entry 6 is settled by the
  // question above and need not be tested again.
  if (b() == 2 && a() >= 1 && a() <= 4) {
    hinweis(qtext(NurModus1[quelle]));
    geaendert->setListIndex(0);
  }
  if (b() == 1 && a() == 6) {
    hinweis(qtext(NichtMoeglich));
    geaendert->setListIndex(0);
  }
  // Done after the checks, so that the frame follows the lists as they were settled and not the
  // choice first made.
  CC4Frame1->setVisible(pinsBelegt());
  // The frame draws no background of its own: the note beneath would show through it.
  CC4Label(12).setVisible(!pinsBelegt());
  // Labels 2 and 11 occupy the same place in the frame. Both are hidden first, then the one for
  // the unit that holds the pins is shown.
  CC4Label(2).setVisible(false);
  CC4Label(11).setVisible(false);
  (a() == 6 ? CC4Label(2) : CC4Label(11)).setVisible(true);
  w.aktualisiere();
}

// Shows the boxes 0 to n and marks the same stretch on the slider: at value 3 the pins 0 to 3 are
// visible and the selection runs from 0 with length 3.
void CC4Seite::CC4Slider_Scroll() {
  const int n = CC4Slider->value();
  for (int j = 0; j < 8; ++j) CC4Pin(j).setVisible(j <= n);
  CC4Slider->setSelStart(0);
  CC4Slider->setSelLength(n);
}

// Writes a comment on the chosen modes, the CC4EN value that combines both lists with the pin
// number, and then the register values. An index of 0 or below counts as no function, so a list
// without a selection is harmless.
void CC4Abschnitt(Lauf& lauf, const CC4Seite& s) {
  const int a = s.CC4Combo1->listIndex(), b = s.CC4Combo2->listIndex();
  if (a <= 0 && b <= 0) return;
  const int n = s.CC4Slider->value();
  auto bereich = [n](bool mitPins) {
    if (!mitPins) return std::string();
    // Continues a list text that ends in "P5": n = 0 gives "P5.0", n = 3 gives "P5.0 bis P5.3".
    return ".0" + (n != 0 ? " bis P5." + dec(n) : std::string());
  };
  std::string kommentar;
  if (a > 0) kommentar += "; CC4-Modus: " + ansi(s.CC4Combo1->text()) + bereich(a == 6);
  if (b > 0) kommentar += "; Timer 2 Compare-Modus 2: " + ansi(s.CC4Combo2->text()) + bereich(b == 2);
  Programmtext& p = lauf.rumpf;
  p.zeile(kommentar);
  // The captures on a rising and on a falling edge share the value 2 in NachModus. This bit is
  // what tells them apart, so it is set for the rising edge.
  if (a == 1) p.zeile("setb I2FR");
  // The values for CC4EN, indexed by the positions in the CC4 list and in the mode 2 list; a new
  // list entry needs its value at the same position here.
  constexpr int NachModus[7] = {0, 2, 2, 6, 4, 5, 13};
  constexpr int NachModus2[3] = {0, 128, 140};
  // The last pin goes into bits 4 to 6, which the mode values leave free. CC4 entry 6 with n = 3
  // gives 48 + 13 = 61, written as 3Dh.
  int x = s.pinsBelegt() ? 16 * n : 0;
  if (a > 0 && a < 7) x += a == 5 && b == 2 ? 141 : NachModus[a];
  // Combined with OR because x may already hold these bits. CC4 entry 5 with mode 2 entry 2 starts
  // from 141, which contains 140; OR leaves it at 141, while adding would count the bits twice.
  if (b > 0 && b < 3) x |= NachModus2[b];
  p.zeile("mov CC4EN, #", hex(x), "h");
  for (int i = 0; i < 8; ++i) {
    // Values typed earlier stay in their boxes when a frame is hidden. Testing the frame keeps
    // them out of the program once their mode is no longer chosen.
    const bool gezeigt = (i < 2 ? s.CC4Frame2 : s.CC4Frame3)->visible();
    const std::string wert = feldtext(&s.CC4Text1(i));
    if (gezeigt && hexval(wert) != 0) p.zeile("mov ", CC4Register[i], ", #", wert, "h");
  }
}

// ---- CM0 to CM7

CMSeite::CMSeite(AssistentBasis& wizard, Container& r) : w(wizard) {
  auto label = [&](int index, const QString& text, int left, int top, int width, int height = 255) {
    auto* l = new Label(&r, "CMLabel", index, text);
    l->setBounds(left, top, width, height);
    CMLabel.add(l);
    return l;
  };
  auto linie = [&](int index, int x1, int y1, int x2, int y2) {
    auto* l = new Line(&r, "CMLine", index);
    l->setPoints(x1, y1, x2, y2);
    CMLine.add(l);
  };
  label(3, qtext("Register CM0 bis CM7"), 120, 120, 5220)->setFontBold(true);
  label(0, qtext("Bit"), 2040, 540, 420);
  constexpr int gitterLeft = 2460, spalte = 360, gitterTop = 480;
  constexpr int zeilen[3] = {300, 900, 1500};  // options, options, check boxes inside a frame
  // Column j carries the number 7 - j, so that bit 7 stands at the left as in a written byte. Each
  // column is a frame of its own with its own pair of options, and the lower one, Timer 2, is
  // preselected.
  for (int j = 0; j < 8; ++j) {
    auto* f = new Frame(&r, "CMFrame1", j, QString::number(7 - j));
    f->setBounds(gitterLeft + j * spalte, gitterTop, spalte, 1860);
    f->setFontBold(true);
    CMFrame1.add(f);
    for (int z = 0; z < 2; ++z) {
      auto* o = new OptionButton(f, "CMOption1", 2 * j + z);
      o->setBounds(60, zeilen[z], 240, 255);
      o->setValue(z == 1);
      CMOption1.add(o);
    }
    auto* c = new CheckBox(f, "CMCheck1", j);
    c->setBounds(60, zeilen[2], 240, 255);
    CMCheck1.add(c);
  }
  // The row captions at the left, each joined to its row.
  const int zeilenLabel[3] = {2, 1, 4};
  for (int z = 0; z < 3; ++z) {
    // The rows are measured from the top of the frames, the captions and lines from the page,
    // hence gitterTop. Row 0 has its middle at 480 + 300 + 127 = 907, and its caption of height
    // 630 starts at 592.
    const int mitte = gitterTop + zeilen[z] + 127;
    const int hoehe = z < 2 ? 630 : 420;
    label(zeilenLabel[z], qtext(CMZeilen[z]), 120, mitte - hoehe / 2, 1920, hoehe)->setWordWrap(true);
    linie(z, 2040, mitte, gitterLeft, mitte);
  }

  // The compare values: CM0 to CM3 on the left, CM4 to CM7 on the right.
  for (int block = 0; block < 2; ++block) {
    const int left = 120 + block * 2700;
    label(block == 0 ? 6 : 15, "high", left + 720, 2520, 540);
    label(block == 0 ? 7 : 16, "low", left + 1320, 2520, 540);
    for (int zeile = 0; zeile < 4; ++zeile) {
      // Register k owns the boxes 2k and 2k + 1. In the right block, zeile 2 gives k = 6, so CM6
      // has box 12 for the high byte and box 13 for the low one.
      const int k = 4 * block + zeile, top = 2820 + zeile * 420;
      label(k == 0 ? 5 : 7 + k, "CM" + QString::number(k), left, top + 45, 600);
      for (int b = 0; b < 2; ++b) {
        auto* t = new TextBox(&r, "CMText1", 2 * k + b);
        t->setBounds(left + 720 + 600 * b, top, 480, 315);
        t->setText("00");
        // No refill: an emptied box stays empty and writes no line.
        bindeHexfeld(w, *t, QString());
        CMText1.add(t);
      }
    }
  }

  CMCheck1.on(&Control::onClick, w.indexHandler([this](int j) { CMCheck1_Click(j); }));
  CMOption1.on(&Control::onClick, w.indexHandler([this](int) { w.aktualisiere(); }));
}

// The number above the column turns red while its compare function is switched on, and black again
// when it is switched off.
void CMSeite::CMCheck1_Click(int j) {
  CMFrame1(j).setForeColor(angehakt(&CMCheck1(j)) ? Rot : rgb(0, 0, 0));
  w.aktualisiere();
}

// Builds two masks with one bit for each register, then writes the compare values. A mask of zero
// adds no line.
void CMAbschnitt(Lauf& lauf, const CMSeite& s) {
  int sel = 0, en = 0;
  for (int i = 0; i < 8; ++i) {
    // CMi sits in column 7 - i, whose option for the compare timer has the index 2 * (7 - i) = 14
    // - 2i. CM2, for example, is read from option 10 and check box 5 and sets bit 2; CM0 and CM2
    // together give 5.
    if (s.CMOption1(14 - 2 * i).value()) sel += 1 << i;
    if (angehakt(&s.CMCheck1(7 - i))) en += 1 << i;
  }
  Programmtext& p = lauf.rumpf;
  if (sel != 0) p.zeile("mov CMSEL, #", hex(sel), "h");
  if (en != 0) p.zeile("mov CMEN, #", hex(en), "h");
  for (int i = 0; i < 16; ++i) {
    const std::string wert = feldtext(&s.CMText1(i));
    // Even boxes hold high bytes and odd ones low bytes: box 13 gives "mov CML6". The text is
    // written as typed, while its value decides whether the line is needed.
    if (hexval(wert) != 0) p.zeile("mov CM", i % 2 == 0 ? "H" : "L", dec(i / 2), ", #", wert, "h");
  }
}

}  // namespace tavrin::wizards

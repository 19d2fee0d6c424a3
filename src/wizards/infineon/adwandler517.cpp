// The A/D converter pages of the C517 and the C515, and the C517's A/D block.
#include "wizards/infineon/adwandler517.h"

#include <cstdlib>

#include "platform/colors.h"
#include "runtime/error.h"
#include "runtime/numtext.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/skelett.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// Builds the A/D converter pages of two wizard windows and writes the C517 program's converter
// block. Both pages start with everything but ADCheck0 and plain labels greyed. ADCheck0_Click
// enables the rest, and changes reach the generator through the wizard's handlers. The C517 page
// reads the clock from another page, so verknuepfen must run before ADCheck3 is clicked. The C515
// page derives its voltages and DAPR value from the two slider positions whenever they are asked
// for and keeps no copy of them.
constexpr const char* Verwenden = "A/D-Wandler verwenden";
constexpr const char* Kontinuierlich = "kontinuierliche Konvertierung w\344hlen";
constexpr const char* Adst = "Konvertierung mit negativer Flanke an ADST (P6.0) starten";
constexpr const char* Reduzieren = "A/D-Takt reduzieren (ist bei f > 16 MHz erforderlich) ";
constexpr const char* Sofort517 = "Konvertierung sofort starten ";
constexpr const char* Sofort515 = "Konvertierung sofort starten";

CheckBox* box(Container* r, const char* name, const char* caption, int top, int hoehe = 315) {
  auto* c = new CheckBox(r, name, -1, qtext(caption));
  c->setBounds(360, top, 4860, hoehe);
  return c;
}

// Pins are counted through across ports, eight to a port, with zahl0 as the number of the first.
// From 56, entry 0 is 56/8 and 56%8, so P7.0, and entry 8 is 64, so P8.0. The list position
// doubles as the channel number the generator writes, so the order of entries must not change.
ListBox* eingaenge(Container* r, const char* port, int anzahl, int zahl0, int top, int breite, int hoehe) {
  auto* l = new ListBox(r, "ADList1");
  l->setBounds(360, top, breite, hoehe);
  for (int i = 0; i < anzahl; ++i) {
    const int pin = zahl0 + i;
    l->addItem(qtext("AIN " + std::to_string(i) + ", " + port + std::to_string(pin / 8) + "." +
                     std::to_string(pin % 8)));
  }
  return l;
}

}  // namespace

// ---- C517

AdWandlerSeite517::AdWandlerSeite517(AssistentBasis& wizard, Container& r) : w(wizard) {
  ADCheck0 = new CheckBox(&r, "ADCheck0", -1, qtext(Verwenden));
  ADCheck0->setBounds(120, 120, 4980, 315);
  ADCheck0->setFontBold(true);
  Line1 = new Line(&r, "Line1");
  Line1->setPoints(120, 510, 5340, 510);
  ADCheck1 = box(&r, "ADCheck1", Kontinuierlich, 660);
  ADCheck2 = box(&r, "ADCheck2", Adst, 1020);
  ADCheck3 = box(&r, "ADCheck3", Reduzieren, 1380);
  // Set before onClick is assigned below, so ADCheck3_Click, which reads the linked system page,
  // cannot run while that link is still missing.
  ADCheck3->setValue(1);
  ADLabel1 = new Label(&r, "ADLabel1", -1, qtext("Analogeingang w\344hlen"));
  ADLabel1->setBounds(360, 1860, 2400, 255);
  // Inputs 0-7 on port 7, 8-11 on port 8.
  ADList1 = eingaenge(&r, "P", 12, 56, 2130, 2160, 2400);
  ADCheck4 = box(&r, "ADCheck4", Sofort517, 4680);
  for (Control* c : std::initializer_list<Control*>{ADCheck1, ADCheck2, ADCheck3, ADCheck4, ADList1})
    c->setEnabled(false);

  ADCheck0->onClick = w.handler([this] { ADCheck0_Click(); });
  ADCheck3->onClick = w.handler([this] { ADCheck3_Click(); });
  // ADCheck3 is left out because its own handler regenerates after checking the clock.
  for (Control* c : std::initializer_list<Control*>{ADCheck1, ADCheck2, ADCheck4, ADList1}) c->onClick = w.erzeugen();
  // taktUeber16 goes through system without testing it, so the wizard is given this check that
  // verknuepfen has been called.
  w.verlangeVerknuepfung("AdWandlerSeite517", [this] { return system.gesetzt(); });
}

void AdWandlerSeite517::verknuepfen(SystemSeite& s) {
  system.setze(s);
  // On leaving the clock box: an unreadable text fails here, and the box's own
  // fallback refills the clock.
  s.nachTaktpruefung = [this] {
    // This only ticks the box: a clock lowered to 16 or less leaves ADCheck3 as it was, and the
    // user may then untick it. Exactly 16 does not tick it.
    if (runtime::CSng(ansi(system->SText1->text())) > 16) ADCheck3->setValue(1);
  };
}

void AdWandlerSeite517::ADCheck0_Click() {
  const bool u = ADCheck0->value() != 0;
  // Greying keeps the values, so unticking and ticking ADCheck0 brings back the former choices.
  // The generator therefore tests ADCheck0 first.
  for (Control* c : std::initializer_list<Control*>{ADCheck1, ADCheck2, ADCheck3, ADCheck4, ADList1})
    c->setEnabled(u);
  w.aktualisiere();
}

bool AdWandlerSeite517::taktUeber16() const {
  try {
    // The conversion error is caught here, unlike in the leave hook, so a click on ADCheck3 still
    // reaches aktualisiere while the clock text is unreadable.
    return runtime::CSng(ansi(system->SText1->text())) > 16;
  } catch (const runtime::Error&) {
    return false;
  }
}

void AdWandlerSeite517::ADCheck3_Click() {
  // Above 16 MHz the reduced clock is required: unticking ticks it again.
  if (taktUeber16()) ADCheck3->setValue(1);
  w.aktualisiere();
}

void AdWandlerZeilen517(Lauf& lauf, const AdWandlerSeite517& ad) {
  if (!angehakt(ad.ADCheck0)) return;
  Programmtext& p = lauf.rumpf;
  // Continuous conversion adds 8 and the ADST start 32, so both together give 40, written as 28h.
  const int a0 = (angehakt(ad.ADCheck1) ? 8 : 0) + (angehakt(ad.ADCheck2) ? 32 : 0);
  // The low bits carry the channel and 128 selects the reduced clock: entry 9 with ADCheck3 ticked
  // gives 137, or 89h. A list without a selection reports a negative index, which max turns into
  // channel 0.
  const int a1 = std::max(ad.ADList1->listIndex(), 0) + (angehakt(ad.ADCheck3) ? 128 : 0);
  p.zeile("; A/D-Wandler: ", angehakt(ad.ADCheck1) ? titel(ad.ADCheck1) + ", " : std::string("Einzelkonvertierung, "),
          angehakt(ad.ADCheck2) ? titel(ad.ADCheck2) : std::string("Start per Software"));
  // The value is ORed in so that the other ADCON0 bits survive. With neither option chosen there
  // is nothing to set and the line is dropped.
  if (a0 != 0) p.zeile("orl ADCON0, #", hex(a0), "h");
  p.zeile("mov ADCON1, #", hex(a1), "h\t; Analogeingang ist ", ansi(ad.ADList1->text()));
  // The write to ADDATL starts the conversion, so it has to follow the ADCON1 line that selects
  // channel and clock.
  if (angehakt(ad.ADCheck4)) p.zeile("mov ADDATL, a\t; ", titel(ad.ADCheck4));
}

// ---- C515

AdWandlerSeite515::AdWandlerSeite515(AssistentBasis& wizard, Container& r) : w(wizard) {
  ADCheck0 = new CheckBox(&r, "ADCheck0", -1, qtext(Verwenden));
  ADCheck0->setBounds(120, 120, 4980, 315);
  ADCheck0->setFontBold(true);
  auto* linie = new Line(&r, "ADLine1", 0);
  linie->setPoints(120, 510, 5100, 510);
  ADLine1.add(linie);
  ADCheck1 = box(&r, "ADCheck1", Kontinuierlich, 660);
  ADCheck4 = box(&r, "ADCheck4", Sofort515, 1020);
  // The index passed here is how the label is found later, not its order of creation: ZeigeUgnd
  // writes label 1 and ZeigeUref label 6.
  auto label = [&](Container* in, int index, const char* text, int left, int top, int breite) {
    auto* l = new Label(in, "ADLabel1", index, qtext(text));
    l->setBounds(left, top, breite, 255);
    ADLabel1.add(l);
    return l;
  };
  label(&r, 0, "Analogeingang", 360, 1500, 2000);
  ADList1 = eingaenge(&r, "P", 8, 48, 1770, 1740, 1860);

  constexpr int rahmenLeft = 2280;
  ADFrame1 = new Frame(&r, "ADFrame1", -1, qtext("Interne Referenzspannungen"));
  ADFrame1->setBounds(rahmenLeft, 1440, 2940, 2700);
  // Scale marks at the ends of the sliders, the sliders between them.
  label(ADFrame1, 3, "+5 V", 120, 360, 600);
  label(ADFrame1, 2, "0 V", 120, 2040, 600);
  for (int i = 1; i <= 2; ++i) {
    auto* l = new Line(ADFrame1, "ADLine1", i);
    const int y = i == 1 ? 480 : 2160;
    l->setPoints(720, y, 2280, y);
    ADLine1.add(l);
  }
  auto regler = [&](const char* name, int left, int wert) {
    auto* s = new Slider(ADFrame1, name, -1, Vertical);
    s->setBounds(left, 300, 540, 1980);
    // Position 0 is the top end, beside "+5 V", so a smaller value means a higher voltage. One
    // step is 5/16 V, or 0.3125 V.
    s->setRange(0, 12);
    s->setSmallChange(1);
    s->setLargeChange(4);
    s->setTickFrequency(1);
    s->setValue(wert);
    return s;
  };
  // Positions 12 and 0 stand for 0 V and 5 V. The captions of labels 1 and 6 below are fixed texts
  // and must match these start values.
  ADSlider1 = regler("ADSlider1", 840, 12);
  ADSlider2 = regler("ADSlider2", 1620, 0);
  label(ADFrame1, 5, "Vgnd", 780, 2340, 660);
  label(ADFrame1, 7, "Vref+", 1560, 2340, 720);
  label(&r, 1, "0 V", rahmenLeft + 720, 4200, 900);
  label(&r, 6, "5 V", rahmenLeft + 1500, 4200, 900);
  Label& regel = *label(&r, 4, "Die Differenz der Referenzspannungen darf nie kleiner als 1,25 V werden.", 120,
                        4560, 4980);
  regel.setWordWrap(true);
  regel.setBounds(120, 4560, 4980, 480);

  for (Control* c : std::initializer_list<Control*>{ADCheck1, ADCheck4, ADList1, ADFrame1}) c->setEnabled(false);

  ADCheck0->onClick = w.handler([this] { ADCheck0_Click(); });
  for (Control* c : std::initializer_list<Control*>{ADCheck1, ADCheck4, ADList1}) c->onClick = w.erzeugen();
  // The wheel moves a slider without Click or KeyUp: its Change regenerates as well.
  ADSlider1->onChange = w.handler([this] {
    ZeigeUgnd();
    w.neuErzeugen();
  });
  ADSlider2->onChange = w.handler([this] {
    ZeigeUref();
    w.neuErzeugen();
  });
  // Scroll shows the voltage and pushes the other slider but does not call the generator itself;
  // that is left to Change, Click and KeyUp.
  ADSlider1->onScroll = [this] { ADSlider1_Scroll(); };
  ADSlider2->onScroll = [this] { ADSlider2_Scroll(); };
  for (Slider* s : {ADSlider1, ADSlider2}) {
    s->onClick = w.erzeugen();
    s->onKeyUp = [this](int&, int) { w.neuErzeugen(); };
  }
}

void AdWandlerSeite515::ADCheck0_Click() {
  const bool u = ADCheck0->value() != 0;
  for (Control* c : std::initializer_list<Control*>{ADCheck1, ADCheck4, ADList1, ADFrame1}) c->setEnabled(u);
  w.aktualisiere();
}

void AdWandlerSeite515::ZeigeUgnd() { ADLabel1(1).setCaption(qtext(ugndText())); }

void AdWandlerSeite515::ZeigeUref() { ADLabel1(6).setCaption(qtext(urefText())); }

void AdWandlerSeite515::ADSlider1_Scroll() {
  ZeigeUgnd();
  const int s1 = ADSlider1->value();
  // The voltage difference is (4 + g - u) * 5/16 V, so holding g at or above u keeps it at 1.25 V
  // or more. If this slider goes to 5 while the other stands at 8, the other is set to 5, giving
  // 2.1875 V and 3.4375 V.
  if (s1 < ADSlider2->value()) ADSlider2->setValue(s1);
}

void AdWandlerSeite515::ADSlider2_Scroll() {
  ZeigeUref();
  const int s2 = ADSlider2->value();
  // The same limit from the other side: raising u above g takes g along.
  if (s2 > ADSlider1->value()) ADSlider1->setValue(s2);
}

// The high nibble holds the upper voltage and the low nibble the lower one, both in sixteenths of
// 5 V. With g and u at 5 this is 11 * 16 + 7 = 183, or B7h. At the start u = 0 gives 256, which
// the modulo turns into 0, so a high nibble of 0 means the full 5 V.
int AdWandlerSeite515::dapr() const { return ((16 - u()) * 16 + (12 - g())) % 256; }

// The divisor 16.0 keeps the fraction: g = 5 gives 35/16.0 = 2.1875, where an integer division
// would give 2.
std::string AdWandlerSeite515::ugndText() const { return sig15(std::abs(12 - g()) * 5 / 16.0) + " V"; }
std::string AdWandlerSeite515::urefText() const { return sig15((16 - u()) * 5 / 16.0) + " V"; }

}  // namespace tavrin::wizards

// The pages of the Atmel layer.
#include <cmath>
#include <initializer_list>

#include "runtime/numtext.h"
#include "wizards/atmel/seitenAtmel.h"
#include "wizards/atmel/texteAtmel.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/spibild.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

// Builds the controls of the Atmel wizards' pages: the interrupt page as a layout form, the SPI
// page, the extra serial controls and the timebase page. atmelPrioritaeten only fills in a
// PrioritaetsForm, while the constructors create controls inside the containers they are handed
// and connect the click handlers. A handler first brings the dependent controls into a matching
// state and then asks the wizard to update the program. raten stands outside that path and only
// rewrites the rate list for a given clock.
PrioritaetsForm atmelPrioritaeten(const char* zeile9, int bit5) {
  PrioritaetsForm f;
  constexpr int links = 1380, oben = 540, schritt = 400, breite = 4560;
  // Row 1 starts at 540 and each further row 400 lower, so row 4 is at 1740 and row 9 at 3740.
  auto top = [&](int zeile) { return oben + (zeile - 1) * schritt; };
  f.boxen.push_back({0, qtext(texte::IAtmel[0]), 0, links, 120, breite, true});
  // IAtmel ends at index 8, so row 9 has to take its text from zeile9.
  for (int i = 1; i <= 9; ++i)
    f.boxen.push_back({i, qtext(i < 9 ? texte::IAtmel[i] : zeile9), 0, links, top(i), breite});
  // Slider n beside its source's rows: a pair's slider midway between them.
  const int zeilen[6][2] = {{1, 2}, {3, 3}, {4, 5}, {6, 6}, {7, 8}, {9, 9}};
  const int bits[6] = {1, 2, 4, 8, 0x10, bit5};
  // Slider 0 serves the rows at 540 and 940 and sits at 740; a single row is entered twice in
  // zeilen, which makes the mean its own top.
  for (int n = 0; n < 6; ++n)
    f.regler.push_back({n, 0, 120, (top(zeilen[n][0]) + top(zeilen[n][1])) / 2, bits[n]});
  // A frame starts 60 above the first row of a pair and is 775 high, enough to take in the second
  // row 400 further down.
  for (int z : {1, 4, 7}) f.rahmen.push_back({0, 60, top(z) - 60, links + breite - 60, schritt + 375});
  f.paare = {{1, 2}, {4, 5}};
  f.folgen = {{8, 7}};
  f.titel = {{qtext(texte::Prioritaet), 0, 1, 120, 120}};
  return f;
}

// ---- SPI

namespace {

void bitfolgeBauen(SpiSeite& s) {
  // The bit order in a borderless frame of its own: a group apart from the waveforms.
  auto* reihenfolge = new Frame(&s.SPIFrame1(1), "SPIFrame1", 2);
  reihenfolge->setBorderStyle(0);
  reihenfolge->setBounds(3480, 1560, 2100, 615);
  s.SPIFrame1.add(reihenfolge);
  for (int i = 0; i < 2; ++i) {
    auto* o = new OptionButton(reihenfolge, "SPIOption1", i, qtext(texte::SPIOption1[i]));
    // Index 1 stands above index 0. The pointer ends 1680 and 2010 keep the same distance of 330
    // as the two buttons, so both places must be moved together.
    o->setBounds(0, i == 1 ? 0 : 330, 2100, 255);
    s.SPIOption1.add(o);
    auto* zeiger = new Line(&s.SPIFrame1(1), "SPILine2", i);
    zeiger->setPoints(SpiDatenRechts, SpiDatenMitte, 3460, i == 1 ? 1680 : 2010);
    zeiger->setBorderColor(0x0000C0);
    zeiger->setVisible(i == 1);
    s.SPILine2.add(zeiger);
  }
  // No click handler is attached yet, so the choice set here has to agree with the pointer made
  // visible in the loop.
  s.SPIOption1(1).setValue(true);
}

}  // namespace

SpiSeite::SpiSeite(AssistentBasis& wizard, Container& r) : w(wizard) {
  SPICheck1 = new CheckBox(&r, "SPICheck1", -1, qtext(texte::SPICheck1));
  SPICheck1->setBounds(120, 240, 5700, 315);
  SPICheck1->setFontBold(true);

  for (int i = 0; i < 2; ++i) {
    auto* f = new Frame(&r, "SPIFrame1", i, qtext(texte::SPIFrame1[i]));
    // Both frames stay disabled until SPICheck1_Click finds the SPI switched on.
    f->setEnabled(false);
    SPIFrame1.add(f);
  }
  SPIFrame1(0).setBounds(120, 660, 5700, 1215);
  SPIFrame1(1).setBounds(120, 1980, 5700, 2655);
  for (int i = 0; i < 2; ++i) {
    auto* o = new OptionButton(&SPIFrame1(0), "SPIOption2", i, qtext(texte::SPIOption2[i]));
    o->setBounds(240, 360 + 360 * i, 1200, 255);
    SPIOption2.add(o);
  }
  // Slave is the starting choice, which is why the rate list below starts disabled.
  SPIOption2(1).setValue(true);
  SPIList1 = new ListBox(&SPIFrame1(0), "SPIList1");
  SPIList1->setBounds(2640, 240, 1695, 840);
  for (const char* t : texte::SPIListeStart) SPIList1->addItem(qtext(t));
  SPIList1->setEnabled(false);

  Shape4 = zeichneSpiBild(SPIFrame1(1), SPIOption3, SPILine1, SPILabel1);
  SPIOption3(2).setValue(true);
  bitfolgeBauen(*this);

  SPICkEnhanced = new CheckBox(&r, "SPICkEnhanced", -1, qtext(texte::SPICkEnhanced));
  SPICkEnhanced->setBounds(120, 4740, 3000, 315);
  SPICkEnhanced->setEnabled(false);
  SPICkSOD = new CheckBox(&r, "SPICkSOD", -1, qtext(texte::SPICkSOD));
  SPICkSOD->setBounds(3240, 4740, 2580, 315);
  SPICkSOD->setEnabled(false);

  // The handlers are attached last, after all controls exist and the starting values are set, so
  // building the page does not run them.
  SPICheck1->onClick = w.handler([this] { SPICheck1_Click(); });
  SPIOption2.on(&Control::onClick, w.indexHandler([this](int i) { SPIOption2_Click(i); }));
  SPIOption1.on(&Control::onClick, w.indexHandler([this](int i) { SPIOption1_Click(i); }));
  SPIOption3.on(&Control::onClick, w.indexHandler([this](int) { w.aktualisiere(); }));
  SPIList1->onClick = w.erzeugen();
  SPICkEnhanced->onClick = w.erzeugen();
  SPICkSOD->onClick = w.erzeugen();
}

void SpiSeite::SPICheck1_Click() {
  const bool u = SPICheck1->value() != 0;
  SPICkEnhanced->setEnabled(u);
  // The slave output box needs both the SPI and the slave choice; testing only u would open it for
  // a master.
  SPICkSOD->setEnabled(u && SPIOption2(1).value());
  SPIFrame1(0).setEnabled(u);
  SPIFrame1(1).setEnabled(u);
  // Switching off clears the two options, but the master or slave choice, the rate and the
  // waveform stay for the next time.
  if (!u) {
    SPICkEnhanced->setValue(0);
    SPICkSOD->setValue(0);
  }
  w.aktualisiere();
}

void SpiSeite::SPIOption2_Click(int index) {
  SPIList1->setEnabled(index == 0);
  SPICkSOD->setEnabled(index != 0);
  // A disabled box would keep its tick, so a change to master also clears it.
  if (index == 0) SPICkSOD->setValue(0);
  w.aktualisiere();
}

void SpiSeite::SPIOption1_Click(int index) {
  SPILine2(index).setVisible(true);
  // Exactly one pointer is visible; 1 - index names the other one of the two.
  SPILine2(1 - index).setVisible(false);
  w.aktualisiere();
}

void SpiSeite::raten(double mhz, int x2) {
  const double fosc = runtime::roundHalfEven(mhz * 1000000.0);
  const int teiler[4] = {2, 8, 32, 64};
  for (int i = 0; i < 4; ++i) {
    // Without doubling the divisors become 4, 16, 64 and 128. At 3.579545 MHz the first row is
    // 3579545 / 4 = 894886.25, shown as 894886 Baud.
    const double d = double(teiler[i]) * (x2 ? 1 : 2);
    SPIList1->setList(i, qtext(dec(static_cast<int64_t>(std::floor(fosc / d))) + " Baud"));
  }
}

// ---- serial page extras

SeriellExtras::SeriellExtras(AssistentBasis& w, Container& r, int top, int adressTop) {
  UCkFrameError = new CheckBox(&r, "UCkFrameError", -1, qtext(texte::UCkFrameError));
  UCkFrameError->setBounds(3000, top, 2820, 315);
  UCkFrameError->setEnabled(false);
  UCkFrameError->onClick = w.erzeugen();
  for (int i = 0; i < 2; ++i) {
    // The labels carry the control indices 1 and 2, while their text boxes carry 0 and 1.
    auto* l = new Label(&r, "ULabel1", i + 1, qtext(texte::UAdresseLabel[i]));
    l->setBounds(i == 0 ? 120 : 2880, adressTop + 45, i == 0 ? 2160 : 2700, 255);
    ULabel1.add(l);
    auto* t = new TextBox(&r, "UAdresse", i);
    t->setBounds(i == 0 ? 2280 : 5580, adressTop, 450, 315);
    t->setText("00");
    UAdresse.add(t);
    // No leave handler: an emptied box stays empty and counts as 0.
    bindeHexfeld(w, *t, QString());
  }
}

// ---- timebase

BetriebssystemSeite::BetriebssystemSeite(AssistentBasis& wizard, Container& r, Container& timer0) : w(wizard) {
  BCheckTakt = new CheckBox(&r, "BCheckTakt", -1, qtext(texte::BCheckTakt));
  BCheckTakt->setBounds(120, 240, 4800, 315);
  BCheckTakt->setFontBold(true);
  auto* rahmen = new Frame(&r, "BFrame1", 0, qtext(texte::BFrame1));
  rahmen->setBounds(2760, 720, 2340, 2880);
  BFrame1.add(rahmen);
  BList = new ListBox(rahmen, "BList", -1, MultiSelectSimple);
  BList->setBounds(120, 300, 2100, 2460);
  for (const char* t : texte::BList) BList->addItem(qtext(t));
  auto* hinweis = new Label(&r, "BLabel", 0, qtext(texte::BLabel0));
  hinweis->setBounds(120, 780, 2520, 1500);
  hinweis->setWordWrap(true);
  BLabel.add(hinweis);

  // The notice belongs to the Timer 0 page's container, although this page holds the pointer; it
  // starts hidden.
  T0Meldung = new Label(&timer0, "T0Meldung", -1, qtext(texte::T0Meldung));
  T0Meldung->setBounds(120, 4800, 4980, 255);
  T0Meldung->setFontBold(true);
  T0Meldung->setForeColor(0x000080);
  T0Meldung->setVisible(false);

  BCheckTakt->onClick = w.handler([this] { BCheckTakt_Click(); });
  BList->onClick = w.erzeugen();
}

void BetriebssystemSeite::BCheckTakt_Click() {
  // beanspruchen may be unset, and calling an empty std::function throws. The claim comes before
  // the update, so that the update already finds Timer 0 taken or released.
  if (beanspruchen) beanspruchen(an());
  w.aktualisiere();
}

}  // namespace tavrin::wizards

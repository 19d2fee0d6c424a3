// The SPI page: on/off, interrupt, master or slave with the master's bit rate, bit
// order and the four clock waveforms, drawn beside their options.
#include <cmath>
#include <vector>

#include "platform/colors.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/spibild.h"
#include "wizards/framework/zahlen.h"
#include "wizards/s53/seiten89.h"
#include "wizards/s53/texte89.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// Builds the SPI page and keeps its controls in step with each other. The constructor leaves the
// page switched off, as slave and with the MSB first, and only binds the references to the
// interrupt and serial pages. After that the click handlers decide which controls are usable, pass
// the interrupt choice on to the interrupt page and end with `aktualisiere`. `ratenSetzen`
// rewrites the rate list for another clock, and `signalform` returns the waveform choice as a
// number.
constexpr int ReiheZeiger = 3110;

// The bit order in a borderless frame of its own, with the arrow from the data line.
void bitfolgeBauen(SpiSeite89& s, Container* signale) {
  // This becomes entry 2 of `SPIFrame1`, so the constructor must have added frames 0 and 1 before
  // it calls this function.
  auto* reihe = new Frame(signale, "SPIFrame1", 2);
  reihe->setBorderStyle(0);
  reihe->setBounds(3120, 1920, 1785, 615);
  s.SPIFrame1.add(reihe);
  auto* msb = new OptionButton(reihe, "SPIOption1", 1, qtext(texte89::SPIOption1[1]));
  msb->setBounds(0, 0, 1785, 255);
  auto* lsb = new OptionButton(reihe, "SPIOption1", 0, qtext(texte89::SPIOption1[0]));
  lsb->setBounds(0, 400, 1785, 255);
  // The MSB button is created first and stands on top, but the array is filled in index order: 0
  // is LSB first, 1 is MSB first, as `SPIOption1_Click` expects.
  s.SPIOption1.add(lsb);
  s.SPIOption1.add(msb);
  // The drawing leaves the bit order a narrow column.
  for (OptionButton* o : {lsb, msb}) o->setFontSize(8);
  msb->setValue(true);
  // The arrow from the data trace to the chosen order.
  for (int i = 0; i < 2; ++i) {
    auto* l = new Line(signale, "SPILine2", i);
    l->setPoints(SpiDatenRechts, SpiDatenMitte, ReiheZeiger, i == 0 ? SpiDatenMitte : 1920 + 130);
    l->setBorderColor(rgb(0xC0, 0, 0));
    l->setBorderWidth(2);
    s.SPILine2.add(l);
  }
  s.SPILine2(0).setVisible(false);
}

}  // namespace

SpiSeite89::SpiSeite89(AssistentBasis& wizard, Container& r, InterruptSeite& i, Seriell52Seite& s)
    : w(wizard), interrupts(i), seriell(s) {
  SPICheck1 = new CheckBox(&r, "SPICheck1", -1, qtext(texte89::SPICheck1));
  SPICheck1->setBounds(360, 240, 4815, 315);
  SPICheck2 = new CheckBox(&r, "SPICheck2", -1, qtext(texte89::SPICheck2));
  SPICheck2->setBounds(360, 720, 4815, 315);
  SPICheck2->setEnabled(false);

  auto* rolle = new Frame(&r, "SPIFrame1", 0, qtext(texte89::SPIFrame1[0]));
  rolle->setBounds(120, 1200, 4935, 1215);
  SPIFrame1.add(rolle);
  auto* master = new OptionButton(rolle, "SPIOption2", 0, qtext(texte89::SPIOption2[0]));
  master->setBounds(960, 360, 1215, 315);
  auto* slave = new OptionButton(rolle, "SPIOption2", 1, qtext(texte89::SPIOption2[1]));
  slave->setBounds(960, 720, 1215, 315);
  SPIOption2.add(master);
  SPIOption2.add(slave);
  slave->setValue(true);
  SPIList1 = new ListBox(rolle, "SPIList1");
  SPIList1->setBounds(2640, 240, 1695, 840);
  // These are the rates for 24 MHz, for example 24000000 / 16 = 1500000. `ratenSetzen` later
  // overwrites entries 0 to 3 in place, so all four must exist.
  for (const char* rate : {"6000000 Baud", "1500000 Baud", "375000 Baud", "187500 Baud"}) SPIList1->addItem(rate);
  SPIList1->setListIndex(0);
  // Slave is preset and the bit rate belongs to the master, so the list stays disabled until
  // `SPIOption2_Click` gets index 0.
  SPIList1->setEnabled(false);

  auto* signale = new Frame(&r, "SPIFrame1", 1, qtext(texte89::SPIFrame1[1]));
  // Up close to the role frame: the page ends inside the tab strip's frame.
  signale->setBounds(120, 2475, 4935, 2655);
  SPIFrame1.add(signale);
  Shape4 = zeichneSpiBild(*signale, SPIOption3, SPILine1, SPILabel1);
  SPIOption3(2).setValue(true);

  bitfolgeBauen(*this, signale);

  for (int i : {0, 1}) SPIFrame1(i).setEnabled(false);

  // The handlers are attached after the start values are set, so none of the `setValue` calls
  // above can reach the other pages, which may not be built yet.
  SPICheck1->onClick = w.handler([this] { SPICheck1_Click(); });
  SPICheck2->onClick = w.handler([this] { SPICheck2_Click(); });
  SPIOption1.on(&Control::onClick, w.indexHandler([this](int i) { SPIOption1_Click(i); }));
  SPIOption2.on(&Control::onClick, w.indexHandler([this](int i) { SPIOption2_Click(i); }));
  SPIOption3.on(&Control::onClick, w.indexHandler([this](int) { w.aktualisiere(); }));
  SPIList1->onClick = w.erzeugen();
}

void SpiSeite89::SPICheck1_Click() {
  const bool u = SPICheck1->value() != 0;
  SPICheck2->setEnabled(u);
  SPIFrame1(0).setEnabled(u);
  SPIFrame1(1).setEnabled(u);
  if (!u) SPICheck2->setValue(0);
  w.aktualisiere();
}

void SpiSeite89::SPICheck2_Click() {
  // SPI and the serial port share interrupt box 4. Ticking sets it in any case; unticking clears
  // it only while the serial port is off, since a port in use may still need it.
  if (SPICheck2->value() != 0) interrupts.ICheck1(4).setValue(1);
  else if (seriell.UCheck1->value() == 0) interrupts.ICheck1(4).setValue(0);
  w.aktualisiere();
}

void SpiSeite89::SPIOption1_Click(int index) {
  SPILine2(index).setVisible(true);
  SPILine2(1 - index).setVisible(false);
  w.aktualisiere();
}

void SpiSeite89::SPIOption2_Click(int index) {
  SPIList1->setEnabled(index == 0);
  w.aktualisiere();
}

void SpiSeite89::ratenSetzen(double mhz) {
  // The clock select bits divide by 4, 16, 64 and 128.
  const float f = static_cast<float>(mhz * 250000.0);
  // `f` is already fosc/4, so these are the remaining factors up to 128. Adding 0.5 before `floor`
  // rounds to the nearest Baud: 3.579545 MHz gives 894886.25, and a quarter of that, 223721.5625,
  // is shown as 223722.
  const double teiler[4] = {1, 4, 16, 32};
  for (int i = 0; i < 4; ++i)
    SPIList1->setList(i, qtext(dec(static_cast<int64_t>(std::floor(double(f) / teiler[i] + 0.5))) + texte89::Baud));
}

int SpiSeite89::signalform() const {
  for (int k = 0; k < 4; ++k)
    if (SPIOption3(k).value()) return k;
  return 0;
}

}  // namespace tavrin::wizards

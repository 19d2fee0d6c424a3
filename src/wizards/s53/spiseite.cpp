// The SPI page: on/off, interrupt, master or slave with the master's bit rate, bit
// order and the four clock waveforms, drawn beside their options.
#include <cmath>
#include <vector>

#include "platform/colors.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/zahlen.h"
#include "wizards/s53/seiten89.h"
#include "wizards/s53/texte89.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// The drawing, in twips inside the waveform frame: one SCK row per option, the data
// trace below them, the two sampling instants as dotted lines.
constexpr int SckLinks = 960, SckRechts = 3120, Pegel = 240;
constexpr int Abtastung[2] = {2160, 2880};
constexpr int HalbeTaktperiode = 360;
constexpr int OptionTop[4] = {390, 870, 1350, 1830};
constexpr int DatenOben = 2410, DatenUnten = 2530, DatenLinks = 1320, DatenRechts = 2940;
constexpr int ReiheZeiger = 3110;

struct Strecke {
  int x1, y1, x2, y2;
};

// SCK of one option: idle at the clock polarity, edges every half period; with phase 1
// the first edge comes half a period before the first sampling instant.
void sckReihe(int option, std::vector<Strecke>& out) {
  const int cpol = option % 2, cpha = option / 2;
  const int tief = OptionTop[option] + 180, hoch = tief - Pegel;
  std::vector<int> flanken;
  for (int x = Abtastung[0] - cpha * HalbeTaktperiode; x <= Abtastung[1]; x += HalbeTaktperiode) flanken.push_back(x);
  bool oben = cpol == 1;
  int x = SckLinks;
  for (int flanke : flanken) {
    const int y = oben ? hoch : tief;
    out.push_back({x, y, flanke, y});
    out.push_back({flanke, hoch, flanke, tief});
    oben = !oben;
    x = flanke;
  }
  const int y = oben ? hoch : tief;
  out.push_back({x, y, SckRechts, y});
}

// The data bus: its value changes half a period before each sampling instant.
void datenspur(std::vector<Strecke>& out) {
  int x = DatenLinks;
  for (int abtastung : Abtastung) {
    const int wechsel = abtastung - HalbeTaktperiode;
    out.push_back({x, DatenOben, wechsel - 60, DatenOben});
    out.push_back({x, DatenUnten, wechsel - 60, DatenUnten});
    out.push_back({wechsel - 60, DatenOben, wechsel + 60, DatenUnten});
    out.push_back({wechsel - 60, DatenUnten, wechsel + 60, DatenOben});
    x = wechsel + 60;
  }
  out.push_back({x, DatenOben, DatenRechts, DatenOben});
  out.push_back({x, DatenUnten, DatenRechts, DatenUnten});
}

}  // namespace

namespace {

// The bit order in a borderless frame of its own, with the arrow from the data line.
void bitfolgeBauen(SpiSeite89& s, Container* signale) {
  auto* reihe = new Frame(signale, "SPIFrame1", 2);
  reihe->setBorderStyle(0);
  reihe->setBounds(3120, 1920, 1785, 615);
  s.SPIFrame1.add(reihe);
  auto* msb = new OptionButton(reihe, "SPIOption1", 1, qtext(texte89::SPIOption1[1]));
  msb->setBounds(0, 0, 1785, 255);
  auto* lsb = new OptionButton(reihe, "SPIOption1", 0, qtext(texte89::SPIOption1[0]));
  lsb->setBounds(0, 400, 1785, 255);
  s.SPIOption1.add(lsb);
  s.SPIOption1.add(msb);
  // The drawing leaves the bit order a narrow column.
  for (OptionButton* o : {lsb, msb}) o->setFontSize(8);
  msb->setValue(true);
  const int mitte = (DatenOben + DatenUnten) / 2;
  const Strecke zeiger[2] = {{DatenRechts, mitte, ReiheZeiger, mitte}, {DatenRechts, mitte, ReiheZeiger, 1920 + 130}};
  for (int i = 0; i < 2; ++i) {
    auto* l = new Line(signale, "SPILine2", i);
    l->setPoints(zeiger[i].x1, zeiger[i].y1, zeiger[i].x2, zeiger[i].y2);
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
  for (const char* rate : {"6000000 Baud", "1500000 Baud", "375000 Baud", "187500 Baud"}) SPIList1->addItem(rate);
  SPIList1->setListIndex(0);
  SPIList1->setEnabled(false);

  auto* signale = new Frame(&r, "SPIFrame1", 1, qtext(texte89::SPIFrame1[1]));
  signale->setBounds(120, 2520, 4935, 2655);
  SPIFrame1.add(signale);
  for (int k = 0; k < 4; ++k) {
    auto* o = new OptionButton(signale, "SPIOption3", k);
    o->setBounds(600, OptionTop[k], 195, 195);
    SPIOption3.add(o);
  }
  SPIOption3(2).setValue(true);

  std::vector<Strecke> strecken;
  for (int k = 0; k < 4; ++k) sckReihe(k, strecken);
  datenspur(strecken);
  for (int x : Abtastung) strecken.push_back({x, 240, x, DatenUnten + 60});
  const size_t abtastlinien = strecken.size() - 2;
  for (size_t i = 0; i < strecken.size(); ++i) {
    auto* l = new Line(signale, "SPILine1", static_cast<int>(i));
    l->setPoints(strecken[i].x1, strecken[i].y1, strecken[i].x2, strecken[i].y2);
    if (i >= abtastlinien) l->setBorderStyle(LineDot);
    SPILine1.add(l);
  }
  auto* daten = new Label(signale, "SPILabel1", 0, qtext(texte89::SPILabel1[0]));
  daten->setBounds(360, DatenOben - 30, 600, 255);
  auto* inaktiv = new Label(signale, "SPILabel1", 1, qtext(texte89::SPILabel1[1]));
  inaktiv->setBounds(SckLinks + 60, 2100, 720, 255);
  SPILabel1.add(daten);
  SPILabel1.add(inaktiv);
  Shape4 = new Shape(signale, "Shape4");
  Shape4->setBounds(SckLinks - 60, 300, 1740 - SckLinks + 60, 1800);
  Shape4->setBorderStyle(LineDot);

  bitfolgeBauen(*this, signale);

  for (int i : {0, 1}) SPIFrame1(i).setEnabled(false);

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

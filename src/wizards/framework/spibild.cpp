#include "wizards/framework/spibild.h"

#include <vector>

#include "wizards/framework/felder.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// One SCK row per option, the data trace below them, the two sampling instants.
constexpr int SckLinks = 960, SckRechts = 3120, Pegel = 240;
constexpr int Abtastung[2] = {2160, 2880};
constexpr int HalbeTaktperiode = 360;
constexpr int OptionTop[4] = {390, 870, 1350, 1830};
constexpr int DatenOben = 2410, DatenUnten = 2530, DatenLinks = 1320;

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
  out.push_back({x, DatenOben, SpiDatenRechts, DatenOben});
  out.push_back({x, DatenUnten, SpiDatenRechts, DatenUnten});
}

}  // namespace

Shape* zeichneSpiBild(Container& rahmen, ControlArray<OptionButton>& SPIOption3, ControlArray<Line>& SPILine1,
                      ControlArray<Label>& SPILabel1) {
  for (int k = 0; k < 4; ++k) {
    auto* o = new OptionButton(&rahmen, "SPIOption3", k);
    o->setBounds(600, OptionTop[k], 195, 195);
    SPIOption3.add(o);
  }
  std::vector<Strecke> strecken;
  for (int k = 0; k < 4; ++k) sckReihe(k, strecken);
  datenspur(strecken);
  for (int x : Abtastung) strecken.push_back({x, 240, x, DatenUnten + 60});
  const size_t abtastlinien = strecken.size() - 2;
  for (size_t i = 0; i < strecken.size(); ++i) {
    auto* l = new Line(&rahmen, "SPILine1", static_cast<int>(i));
    l->setPoints(strecken[i].x1, strecken[i].y1, strecken[i].x2, strecken[i].y2);
    if (i >= abtastlinien) l->setBorderStyle(LineDot);
    SPILine1.add(l);
  }
  auto* daten = new Label(&rahmen, "SPILabel1", 0, qtext("Daten"));
  daten->setBounds(360, DatenOben - 30, 600, 255);
  auto* inaktiv = new Label(&rahmen, "SPILabel1", 1, qtext("Inaktiv"));
  inaktiv->setBounds(SckLinks + 60, 2100, 720, 255);
  SPILabel1.add(daten);
  SPILabel1.add(inaktiv);
  auto* ruhe = new Shape(&rahmen, "Shape4");
  ruhe->setBounds(SckLinks - 60, 300, 1740 - SckLinks + 60, 1800);
  ruhe->setBorderStyle(LineDot);
  return ruhe;
}

}  // namespace tavrin::wizards

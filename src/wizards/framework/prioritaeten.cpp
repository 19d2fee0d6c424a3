// The interrupt page with four priority levels.
#include "wizards/framework/prioritaeten.h"

#include <algorithm>

#include "runtime/numtext.h"
#include "runtime/vbstring.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

PrioritaetsSeite::PrioritaetsSeite(AssistentBasis& wizard, std::vector<Container*> seiten, PrioritaetsForm f)
    : w(wizard), form(std::move(f)) {
  auto seite = [&](int i) { return seiten.at(size_t(i)); };
  for (const auto& titel : form.titel) {
    auto* t = new Label(seite(titel.seite), "ILabel1", titel.index, titel.text);
    t->setBounds(titel.left, titel.top, 1200, 255);
    ILabel1.add(t);
  }
  for (size_t i = 0; i < form.rahmen.size(); ++i) {
    const auto& r = form.rahmen[i];
    auto* s = new Shape(seite(r.seite), "IShape1", int(i));
    s->setBounds(r.left, r.top, r.breite, r.hoehe);
    IShape1.add(s);
  }
  for (const auto& b : form.boxen) {
    auto* c = new CheckBox(seite(b.seite), "ICheck1", b.index, b.text);
    c->setBounds(b.left, b.top, b.breite, 255);
    if (b.fett) c->setFontBold(true);
    ICheck1.add(c);
  }
  for (const auto& r : form.regler) {
    auto* s = new Slider(seite(r.seite), "IPSlider", r.index);
    s->setBounds(r.left, r.top, form.reglerBreite, form.reglerHoehe);
    s->setRange(0, 3);
    s->setSmallChange(1);
    s->setLargeChange(1);
    s->setValue(0);
    IPSlider.add(s);
    auto* l = new Label(seite(r.seite), "IPLabel", r.index, "0");
    l->setBounds(r.left + form.reglerBreite + 60, r.top, form.labelBreite, form.reglerHoehe);
    IPLabel.add(l);
  }
  ICheck1.on(&Control::onClick, w.indexHandler([this](int i) { ICheck1_Click(i); }));
  IPSlider.on(&Control::onChange, w.indexHandler([this](int i) { IPSlider_Change(i); }));
  IPSlider.on(&Control::onClick, w.indexHandler([this](int i) { IPSlider_Change(i); }));
}

void PrioritaetsSeite::ICheck1_Click(int index) {
  if (klicksperre_) return;
  {
    struct Frei {
      bool& f;
      ~Frei() { f = false; }
    } frei{klicksperre_};
    klicksperre_ = true;
    for (const auto& [a, b] : form.paare) {
      if (index == a) ICheck1(b).setValue(0);
      if (index == b) ICheck1(a).setValue(0);
    }
    for (const auto& [a, b] : form.folgen) {
      if (index == a && gewaehlt(a)) ICheck1(b).setValue(1);
      if (index == b && !gewaehlt(b)) ICheck1(a).setValue(0);
    }
  }
  w.aktualisiere();
}

void PrioritaetsSeite::IPSlider_Change(int index) {
  if (gruppensperre_) return;
  const int v = IPSlider(index).value();
  std::vector<int> mitglieder{index};
  for (const auto& g : form.gruppen)
    if (std::find(g.begin(), g.end(), index) != g.end()) mitglieder = g;
  {
    struct Frei {
      bool& f;
      ~Frei() { f = false; }
    } frei{gruppensperre_};
    gruppensperre_ = true;
    for (int m : mitglieder) {
      IPSlider(m).setValue(v);
      IPLabel(m).setCaption(QString::number(v));
    }
  }
  w.aktualisiere();
}

bool PrioritaetsSeite::gewaehlt(int index) const { return ICheck1.exists(index) && ICheck1(index).value() != 0; }

bool PrioritaetsSeite::irgendeineGewaehlt(int ab) const {
  for (int i : ICheck1.indexes())
    if (i >= ab && gewaehlt(i)) return true;
  return false;
}

int PrioritaetsSeite::stufe(int n) const {
  return static_cast<int>(runtime::roundHalfEven(runtime::Val(ansi(IPLabel(n).caption()))));
}

std::pair<int, int> PrioritaetsSeite::registerwerte() const {
  int ip = 0, iph = 0;
  for (const auto& r : form.regler) {
    const int l = stufe(r.index);
    if (l & 1) ip |= r.bit;
    if (l & 2) iph |= r.bit;
  }
  return {ip, iph};
}

}  // namespace tavrin::wizards

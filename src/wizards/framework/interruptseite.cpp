// The interrupt page, built from the wizard's rows over one or two pages.
#include "platform/colors.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/texte.h"

namespace tavrin::wizards {

using namespace platform;

namespace {
constexpr int ZeilenHoehe = 390, AusloeserHoehe = 660;
// A two-line row: the check box holds two lines of its caption.
constexpr int BoxHoehe2 = 465, ZeilenHoehe2 = 540;
constexpr int SpalteLeft = 3780, SpalteBreite = 1320, TabelleLeft = 60, TabelleBreite = 5100;
constexpr OleColor Schattierung = rgb(224, 224, 224);

// The top of each row and of the extra box, and the bottom of the rows, per page.
struct Anordnung {
  std::vector<int> top;
  int zusatzTop = 0;
  int kopfTop[2] = {540, 120};
  int ende[2] = {0, 0};
};

Anordnung anordnen(const Interruptform& f) {
  Anordnung a;
  int top[2] = {900, 480};
  const Zusatzbox& z = f.zusatz;
  auto zusatzHier = [&](int seite) {
    a.zusatzTop = top[seite];
    top[seite] += ZeilenHoehe;
  };
  for (size_t i = 0; i < f.zeilen.size(); ++i) {
    const Interruptzeile& zeile = f.zeilen[i];
    const int s = zeile.seite != 0 ? 1 : 0;
    a.top.push_back(top[s]);
    top[s] += zeile.zweizeilig ? ZeilenHoehe2 : ZeilenHoehe;
    if (zeile.ausloeser) top[s] += AusloeserHoehe;
    if (z.text && z.nachZeile == static_cast<int>(i)) zusatzHier(s);
  }
  if (z.text && (z.nachZeile < 0 || z.nachZeile >= static_cast<int>(f.zeilen.size())))
    zusatzHier(z.seite != 0 ? 1 : 0);
  a.ende[0] = top[0];
  a.ende[1] = top[1];
  return a;
}

// The frame around the rows and the shaded priority column, under the page's controls.
void tabelleZeichnen(Container& r, int seite, int kopfTop, int ende, std::vector<Shape*>& tabelle) {
  auto* spalte = new Shape(&r, "IPrioritaet", seite, ShapeRectangle);
  spalte->setBounds(SpalteLeft, kopfTop - 60, SpalteBreite, ende - kopfTop + 30);
  spalte->setBorderStyle(LineTransparent);
  spalte->setFillStyle(0);
  spalte->setFillColor(Schattierung);
  auto* rahmen = new Shape(&r, "ITabelle", seite, ShapeRectangle);
  rahmen->setBounds(TabelleLeft, kopfTop - 60, TabelleBreite, ende - kopfTop + 30);
  tabelle.push_back(spalte);
  tabelle.push_back(rahmen);
}
}  // namespace

InterruptSeite::InterruptSeite(AssistentBasis& wizard, Container& r) : InterruptSeite(wizard, interrupts8051(), r) {}

InterruptSeite::InterruptSeite(AssistentBasis& wizard, const Interruptform& f, Container& r, Container* r2)
    : w(wizard), form(f) {
  const Anordnung a = anordnen(form);
  bool zweiSeiten = false;
  for (const Interruptzeile& z : form.zeilen) zweiSeiten = zweiSeiten || z.seite != 0;
  if (zweiSeiten && !r2) throw std::logic_error("InterruptSeite: rows on a second page, but no second page");
  Container* seiten[2] = {&r, r2};

  tabelleZeichnen(r, 0, a.kopfTop[0], a.ende[0], tabelle);
  if (zweiSeiten) tabelleZeichnen(*r2, 1, a.kopfTop[1], a.ende[1], tabelle);

  ICheck0 = new CheckBox(&r, "ICheck0", -1, qtext(texte::ICheck0));
  ICheck0->setBounds(120, 120, 4200, 315);
  ICheck0->setFontBold(true);
  Label1 = new Label(&r, "Label1", -1, qtext(texte::HohePrioritaet));
  Label1->setBounds(3840, a.kopfTop[0], 1260, 255);
  if (zweiSeiten) {
    kopf2 = new Label(r2, form.kopf2, -1, qtext(texte::HohePrioritaet));
    kopf2->setBounds(3840, a.kopfTop[1], 1260, 255);
  }

  for (size_t i = 0; i < form.zeilen.size(); ++i) {
    const Interruptzeile& z = form.zeilen[i];
    const int row = static_cast<int>(i);
    Container& seite = *seiten[z.seite != 0 ? 1 : 0];
    const int top = a.top[i];
    auto* use = new CheckBox(&seite, "ICheck1", row, qtext(z.text));
    const int hoehe = z.zweizeilig ? BoxHoehe2 : 315;
    use->setBounds(120, top, 3600, hoehe);
    if (z.tipp) use->setToolTipText(qtext(z.tipp));
    ICheck1.add(use);
    auto* prio = new CheckBox(&seite, "ICheck2", row);
    prio->setBounds(4320, top + (hoehe - 315) / 2, 315, 315);
    if (z.prioritaetVersteckt) prio->setVisible(false);
    ICheck2.add(prio);
    if (!z.ausloeser) continue;
    const bool erste = !IPicture1;
    auto* pic = new PictureBox(&seite, z.ausloeser->bild);
    pic->setBounds(480, top + (z.zweizeilig ? ZeilenHoehe2 : ZeilenHoehe) - 30, 3240, 630);
    auto& options = erste ? IOption1 : IOption2;
    for (int k = 0; k < 2; ++k) {
      auto* o = new OptionButton(pic, z.ausloeser->optionen, k, qtext(z.ausloeser->texte[k]));
      o->setBounds(0, 300 * k, 3240, 300);
      options.add(o);
    }
    options(0).setValue(true);
    (erste ? IPicture1 : IPicture2) = pic;
  }

  if (form.zusatz.text) {
    const Zusatzbox& z = form.zusatz;
    const bool eingerueckt = z.nachZeile >= 0 && z.nachZeile < static_cast<int>(form.zeilen.size());
    ICheck3 = new CheckBox(seiten[z.seite != 0 && r2 ? 1 : 0], "ICheck3", -1, qtext(z.text));
    ICheck3->setBounds(eingerueckt ? 480 : 120, a.zusatzTop, eingerueckt ? 3240 : 3600, 315);
    if (z.tipp) ICheck3->setToolTipText(qtext(z.tipp));
    ICheck3->onClick = w.erzeugen();
  }

  ICheck0->onClick = w.erzeugen();
  const auto regenerate = w.indexHandler([this](int) { w.aktualisiere(); });
  ICheck1.on(&Control::onClick, regenerate);
  ICheck2.on(&Control::onClick, regenerate);
  IOption1.on(&Control::onClick, regenerate);
  IOption2.on(&Control::onClick, regenerate);
}

bool InterruptSeite::freigegeben(int i) const { return ICheck1.exists(i) && ICheck1(i).value() != 0; }
bool InterruptSeite::prioritaet(int i) const { return ICheck2.exists(i) && ICheck2(i).value() != 0; }

bool InterruptSeite::benutzt(int i) const {
  if (i == Zusatzzeile) return ICheck3 && form.zusatz.istQuelle && ICheck3->value() != 0;
  return freigegeben(i) || prioritaet(i);
}

bool InterruptSeite::irgendeineBenutzt() const {
  for (int i : ICheck1.indexes())
    if (benutzt(i)) return true;
  return benutzt(Zusatzzeile);
}

const ControlArray<OptionButton>* InterruptSeite::ausloeser(int zeile) const {
  if (zeile < 0 || zeile >= static_cast<int>(form.zeilen.size()) || !form.zeilen[size_t(zeile)].ausloeser)
    return nullptr;
  int vorher = 0;
  for (int i = 0; i < zeile; ++i) vorher += form.zeilen[size_t(i)].ausloeser ? 1 : 0;
  return vorher == 0 ? &IOption1 : &IOption2;
}

}  // namespace tavrin::wizards

// Input families and the reload calculator.
#include "wizards/framework/felder.h"

#include "platform/text.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/dialoge.h"
#include "runtime/tasten.h"
#include "runtime/vbstring.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

std::string ansi(const QString& text) { return platform::toAnsi(text); }
QString qtext(std::string_view ansiText) { return platform::fromAnsi(ansiText); }

std::string feldtext(const platform::TextBox* t) { return ansi(t->text()); }
std::string titel(const platform::CheckBox* c) { return ansi(c->caption()); }
std::string titel(const platform::OptionButton& o) { return ansi(o.caption()); }
bool angehakt(const platform::CheckBox* c) { return c->value() != 0; }

void bindeHexfeld(AssistentBasis& w, platform::TextBox& feld, const QString& ersatz, bool maxLaenge2) {
  if (maxLaenge2) feld.setMaxLength(2);
  feld.onChange = w.erzeugen();
  platform::TextBox* f = &feld;
  feld.onKeyPress = [f](int& key) { HexTaste(ansi(f->text()), f->selLength(), key); };
  if (!ersatz.isNull())
    feld.onLostFocus = w.handler([f, ersatz] {
      if (f->text().isEmpty()) f->setText(ersatz);
    });
}

void bindeBaudfeld(AssistentBasis& w, platform::ComboBox& feld) {
  feld.onChange = w.erzeugen();
  feld.onClick = w.erzeugen();
  bindeDezfeld(feld);
  platform::ComboBox* f = &feld;
  feld.onLostFocus = w.handler([f] {
    if (!(ohneUeberlauf(leadnum, ansi(f->text())) > 0)) f->setText(qtext(texte::BaudLeerErsatz));
  });
}

void bindeDezfeld(platform::Control& feld) {
  feld.onKeyPress = [](int& key) { DezTaste(key); };
}

void frequenzVorgeben(const QString& titel, const platform::TextBox& takt, platform::TextBox& ziel, double teiler) {
  const auto antwort = eingabe(qtext(texte::FrequenzFrage), titel, qtext(texte::FrequenzVorgabe));
  const double frequenz = antwort ? leadnum(ansi(*antwort)) : 0.0;
  const double mhz = number(ansi(takt.text()));
  const int32_t reload = reloadFuerFrequenz(mhz, teiler, frequenz);
  if (reload < 0) return;
  ziel.setText(qtext(hex2(reload)));
}

int32_t reload16Vorgeben(const QString& titel, const platform::TextBox& takt, double teiler) {
  const auto antwort = eingabe(qtext(texte::FrequenzFrage), titel, qtext(texte::FrequenzVorgabe));
  const double f = antwort ? runtime::Val(ansi(*antwort)) : 0.0;
  const double mhz = number(ansi(takt.text()));
  if (!(f > 0) || !(mhz > 0)) return -1;
  return reload16FuerFrequenz(static_cast<float>(mhz * 1000000.0), teiler, f);
}

}  // namespace tavrin::wizards

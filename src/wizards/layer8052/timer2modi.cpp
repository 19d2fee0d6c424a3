// The Timer 2 mode table.
#include "wizards/layer8052/timer2modi.h"

#include "wizards/layer8052/bits8052.h"
#include "wizards/layer8052/texte8052.h"

namespace tavrin::wizards {

namespace {

using namespace bits8052;

// Builds one table of fourteen Timer 2 modes and hands out copies of it as mode lists. Three local
// builders (timer, counter, generator) fill in what their group shares and return a pointer,
// through which single entries are then adjusted.
constexpr const char* Ueberlauf = "Die \334berlauffrequenz";

Timer2Modus modus(const char* text, int t2con, const char* beschreibung) {
  Timer2Modus m{text};
  m.t2con = t2con;
  m.beschreibung = beschreibung;
  return m;
}

// The entries must be added in the order of `T2Art`, whose values index this table, and of the
// text arrays.
std::vector<Timer2Modus> tabelle() {
  const auto& t = texte::T2Modi;
  const auto& b = texte::T2Beschreibung;
  std::vector<Timer2Modus> v;
  // Five timers, five counters and four generators; a further mode must raise this number.
  v.reserve(14);  // the builders hand out pointers into it
  auto timer = [&](int i, int t2con, T2Frequenz f) {
    Timer2Modus m = modus(t[i], t2con, b[i]);
    m.frequenz = f;
    m.subjekt = Ueberlauf;
    m.ueberlaufQuelle = true;
    v.push_back(m);
    return &v.back();
  };
  // CP/RL2 without EXEN2 selects capture without a trigger, so the timer runs through 16 bits and
  // is not reloaded.
  timer(0, CP_RL2, T2Frequenz::Ueberlauf);
  timer(1, 0, T2Frequenz::UeberlaufReload)->rechner = true;
  Timer2Modus* aufAb = timer(2, 0, T2Frequenz::UeberlaufReload);
  aufAb->rechner = true;
  aufAb->t2mod = DCEN;
  aufAb->subjekt = "Die \334ber-/Unterlauffrequenz";
  Timer2Modus* reloadT2ex = timer(3, EXEN2, T2Frequenz::UeberlaufReload);
  reloadT2ex->rechner = reloadT2ex->triggerQuelle = true;
  Timer2Modus* capture = timer(4, EXEN2 | CP_RL2, T2Frequenz::Ueberlauf);
  capture->reloadGesperrt = capture->triggerQuelle = true;

  auto zaehler = [&](int i, int t2con) {
    Timer2Modus m = modus(t[i], t2con, b[i]);
    m.ueberlaufQuelle = true;
    v.push_back(m);
    return &v.back();
  };
  zaehler(5, C_T2 | CP_RL2);
  zaehler(6, C_T2);
  zaehler(7, C_T2)->t2mod = DCEN;
  zaehler(8, C_T2 | EXEN2)->triggerQuelle = true;
  Timer2Modus* zCapture = zaehler(9, C_T2 | EXEN2 | CP_RL2);
  zCapture->reloadGesperrt = zCapture->triggerQuelle = true;

  // Clock output and baud generators: EXF2 raises the interrupt only with T2EX in use.
  auto generator = [&](int i, int t2con, T2Frequenz f, int teiler) {
    Timer2Modus m = modus(t[i], t2con, b[i]);
    m.frequenz = f;
    m.teiler = teiler;
    m.rechner = teiler != 0;
    m.t2ex = m.t2exBit = m.hinweis = true;
    m.richtung = true;
    v.push_back(m);
    return &v.back();
  };
  Timer2Modus* takt = generator(10, 0, T2Frequenz::Takt, 4);
  takt->richtung = false;
  takt->t2mod = T2OE;
  takt->subjekt = "Die Ausgabefrequenz";
  generator(11, 0, T2Frequenz::Baud, 32);
  Timer2Modus* extern_ = generator(12, C_T2, T2Frequenz::Keine, 0);
  // Set afterwards on purpose: passing 12 to the builder would also switch on `rechner`.
  extern_->teiler = 12;
  Timer2Modus* ausgabe = generator(13, 0, T2Frequenz::Baud, 32);
  ausgabe->t2mod = T2OE;
  ausgabe->nachsatz = " Die Baudrate wird als Takt an T2 ausgegeben.";
  return v;
}

}  // namespace

const Timer2Modus& timer2Modus(T2Art art) {
  // Built once, on the first call, so the returned references stay valid.
  static const std::vector<Timer2Modus> alle = tabelle();
  return alle[std::size_t(art)];
}

std::vector<Timer2Modus> timer2Modi14() {
  std::vector<Timer2Modus> v;
  for (int i = 0; i <= int(T2Art::BaudAusgabe); ++i) v.push_back(timer2Modus(T2Art(i)));
  return v;
}

std::vector<Timer2Modus> timer2Modi8052() {
  std::vector<Timer2Modus> v;
  // The order gives the list indexes: TimerReload is 1 and BaudOszillator 8, the defaults for
  // `timerModus` and `baudModus`. BaudT2 must stay last, because its text is replaced through
  // back().
  for (T2Art a : {T2Art::Timer16, T2Art::TimerReload, T2Art::TimerReloadT2ex, T2Art::TimerCapture, T2Art::Zaehler16,
                  T2Art::ZaehlerReload, T2Art::ZaehlerReloadT2ex, T2Art::ZaehlerCapture, T2Art::BaudOszillator,
                  T2Art::BaudT2})
    v.push_back(timer2Modus(a));
  // The 80C52 names the reload registers in its external-clock baud mode.
  v.back().beschreibung = texte::T2BaudT2_8052;
  return v;
}

}  // namespace tavrin::wizards

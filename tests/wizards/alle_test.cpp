// Rules every wizard keeps the same way, checked over all of them: each window opened by
// its class name as the menu does, settings made as the user makes them.
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "simulator.h"
#include "wizard_test.h"
#include "wizards/assistenten.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/registry.h"

namespace tavrin::wizards::test {
namespace {

// The wizards the registry holds, in menu order.
std::vector<std::string> registrierteKlassen() {
  registriereAlleAssistenten();
  std::vector<std::string> k;
  for (const Assistenteintrag& e : assistenten()) k.push_back(e.klasse.toStdString());
  return k;
}

// A rule's rows for each registered wizard (a wizard may have several): a wizard without
// a row, or a row for no wizard, fails, so a new wizard cannot slip past the rule.
template <class Zeile>
std::vector<std::pair<std::string, const Zeile*>> jeAssistent(const std::multimap<std::string, Zeile>& tabelle) {
  std::vector<std::pair<std::string, const Zeile*>> folge;
  const std::vector<std::string> klassen = registrierteKlassen();
  for (const std::string& k : klassen) {
    auto [von, bis] = tabelle.equal_range(k);
    EXPECT_NE(von, bis) << k << " hat keine Zeile";
    for (; von != bis; ++von) folge.emplace_back(k, &von->second);
  }
  for (const auto& [k, zeile] : tabelle)
    EXPECT_NE(std::find(klassen.begin(), klassen.end(), k), klassen.end()) << k << " ist nicht registriert";
  return folge;
}

// Opens one wizard after the other; "Konflikt" questions are answered No, notes with OK.
class AlleAssistenten : public ::testing::Test {
 protected:
  void SetUp() override {
    registriereAlleAssistenten();
    Dialogantworten a;
    a.meldung = [](const QString&, int style, const QString&) {
      return (style & 7) == platform::MsgYesNo ? int(platform::MsgNo) : int(platform::MsgOk);
    };
    a.eingabe = [](const QString&, const QString&, const QString&) { return std::optional<QString>(); };
    setDialogantworten(std::move(a));
  }
  void TearDown() override {
    schliessen();
    setDialogantworten({});
  }
  AssistentBasis& oeffne(const char* klasse) {
    schliessen();
    w = oeffneAssistent(QString::fromLatin1(klasse));
    EXPECT_NE(w, nullptr) << klasse;
    return *w;
  }
  void schliessen() {
    if (w && !w->isUnloaded()) w->unload();
    w = nullptr;
    flushDeletes();
  }
  // Applies a setting the user can reach; false when the control is out of reach.
  bool setze(const std::string& s) {
    QString error;
    return einstellen(*w, QString::fromStdString(s), &error);
  }
  std::string programm() const { return runtime::cp1252ToUtf8(w->Text1->Text()); }

  runtime::ScopedLocale locale{runtime::germanLocale()};
  runtime::ScopedClock clock{testZeit()};
  AssistentBasis* w = nullptr;
};

// A Timer 1 the user runs for own use keeps running whatever serial mode is clicked,
// before or after the port is switched on, with the "Konflikt" answered No (where a
// mode takes it as baud generator without asking, it runs as that).
TEST_F(AlleAssistenten, Timer1InEigenerVerwendungLaeuftWeiter) {
  struct Port {
    const char *schalter, *modus;
  };
  const std::multimap<std::string, Port> ports = {
      {"Assistent51", {"UCheck1", "UOption1"}},    {"Assistent52", {"UCheck1", "UOption1"}},
      {"Assistent89S53", {"UCheck1", "UOption1"}}, {"Assistent8253", {"UCheck1", "UOption1"}},
      {"Assistent4052", {"UCheck1", "UOption1"}},  {"Assistent320", {"UCheck1", "UOption1"}},
      {"Assistent320", {"U1Check1", "U1Option1"}}, {"Assistent517", {"UCheck1", "UOption1"}},
      {"Assistent515", {"UCheck1", "UOption1"}},   {"Assistent552", {"UCheck1", "UOption1"}},
  };
  const std::vector<std::string> timer1 = {"T1Check0=1", "T1Combo1=#1", "T1Check2=1"};
  for (const auto& [klasse, port] : jeAssistent(ports)) {
    const Port& p = *port;
    for (bool portZuerst : {false, true}) {
      for (int m = 0; m < 4; ++m) {
        oeffne(klasse.c_str());
        std::vector<std::string> folge = timer1;
        folge.insert(portZuerst ? folge.begin() : folge.end(), std::string(p.schalter) + "=1");
        for (const std::string& s : folge) ASSERT_TRUE(setze(s)) << klasse << " " << s;
        const std::string modus = std::string(p.modus) + "(" + std::to_string(m) + ")=1";
        if (!setze(modus)) continue;  // the modes Timer 1 clocks are locked while it is the user's
        const std::string text = programm();
        EXPECT_NE(text.find("setb TR1\t; Timer 1 "), std::string::npos)
            << klasse << " " << p.schalter << (portZuerst ? " zuerst, " : " danach, ") << modus;
        // Run to the main program: TR1 (TCON.6) is set.
        if (simulatorDa() && m == 0 && !portZuerst) {
          EXPECT_EQ(speicherNach(w->Text1->Text(), "")['s'][0x88] & 0x40, 0x40) << klasse << " " << p.schalter;
        }
      }
    }
  }
}

// RAM holds anything at power-on: every busy bit a send routine waits on is cleared
// before the main loop starts.
TEST_F(AlleAssistenten, SendebitsSindVorDerHauptschleifeFrei) {
  struct Fall {
    std::vector<std::string> settings;
    std::vector<const char*> bits;
  };
  const std::multimap<std::string, Fall> faelle = {
      {"Assistent51", {{"UCheck1=1", "ICheck1(4)=1"}, {"Sendebusy"}}},
      {"Assistent52", {{"UCheck1=1", "ICheck1(4)=1"}, {"Sendebusy"}}},
      {"Assistent89S53", {{"UCheck1=1", "ICheck1(4)=1"}, {"Sendebusy"}}},
      {"Assistent8253", {{"UCheck1=1", "ICheck1(7)=1"}, {"Sendebusy"}}},
      {"Assistent4052", {{"UCheck1=1", "ICheck1(7)=1"}, {"Sendebusy"}}},
      {"Assistent320", {{"UCheck1=1", "U1Check1=1", "ICheck1(4)=1", "ICheck1(6)=1"}, {"Sendebusy 0", "Sendebusy 1"}}},
      {"Assistent517", {{"ICheck1(7)=1", "ICheck1(15)=1"}, {"Sendebusy 0", "Sendebusy 1"}}},
      {"Assistent515", {{"ICheck1(7)=1"}, {"Sendebusy"}}},
      {"Assistent552", {{"UCheck1=1", "ICheck1(4)=1"}, {"Sendebusy"}}},
  };
  for (const auto& [klasse, f] : jeAssistent(faelle)) {
    oeffne(klasse.c_str());
    for (const std::string& s : f->settings) ASSERT_TRUE(setze(s)) << klasse << " " << s;
    const std::string text = programm();
    const size_t schleife = text.find("\r\nloop");
    ASSERT_NE(schleife, std::string::npos) << klasse;
    for (const char* bit : f->bits) {
      EXPECT_NE(text.find("\tjb " + std::string(bit) + ", hier"), std::string::npos) << klasse << " " << bit;
      EXPECT_LT(text.find("\r\nclr " + std::string(bit) + "\t"), schleife) << klasse << " " << bit;
    }
  }
}

// The pages by keyboard, from a box on the first page, as a tab control does.
TEST_F(AlleAssistenten, SeitenwechselMitStrgTab) {
  auto taste = [](platform::Control& c, Qt::Key key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier);
    c.typeKey(e);
  };
  for (const QString& klasse : assistentenklassen()) {
    oeffne(klasse.toLatin1().constData());
    auto* takt = w->find<platform::TextBox>("SText1");
    ASSERT_NE(takt, nullptr) << klasse.toStdString();
    takt->setFocus();
    taste(*takt, Qt::Key_Tab);
    EXPECT_EQ(w->TabStrip1->selectedIndex(), 2) << klasse.toStdString();
    taste(*w->TabStrip1, Qt::Key_PageUp);
    taste(*w->TabStrip1, Qt::Key_PageUp);
    EXPECT_EQ(w->TabStrip1->selectedIndex(), w->TabStrip1->tabCount()) << klasse.toStdString();
  }
}

// A read-only box that the Tab key stops at shows where the focus is: its caret, which
// the caret keys move and select with; a typed letter changes nothing.
TEST_F(AlleAssistenten, LesefelderZeigenDenFokus) {
  auto taste = [](platform::Control& c, Qt::Key key, Qt::KeyboardModifiers mod, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, key, mod, text);
    c.typeKey(e);
  };
  for (const QString& klasse : assistentenklassen()) {
    oeffne(klasse.toLatin1().constData());
    int geprueft = 0;
    for (platform::Control* c : w->controls()) {
      auto* t = dynamic_cast<platform::TextBox*>(c);
      // A disabled box (or one in a disabled frame) is no tab stop for now.
      if (!t || !t->locked() || !t->tabStop() || !t->widget()->isEnabled() || t->text().isEmpty()) continue;
      const std::string name = klasse.toStdString() + " " + t->path().toStdString();
      const QString vorher = t->text();
      t->setFocus();
      taste(*t, Qt::Key_End, Qt::ControlModifier);
      taste(*t, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
      EXPECT_GT(t->selLength(), 0) << name;
      taste(*t, Qt::Key_End, Qt::ControlModifier);
      taste(*t, Qt::Key_X, Qt::NoModifier, "x");
      EXPECT_EQ(t->text(), vorher) << name;
      ++geprueft;
    }
    EXPECT_GE(geprueft, 1) << klasse.toStdString();
  }
}

// The SPI pages draw one picture: clock rows, data trace, sampling marks, the idle
// levels' rectangle, the labels "Daten" and "Inaktiv".
TEST_F(AlleAssistenten, SpiSeitenZeichnenDasselbeBild) {
  auto bild = [this](const char* klasse) {
    oeffne(klasse);
    std::vector<std::string> teile;
    for (int i = 0;; ++i) {
      auto* l = w->find<platform::Line>("SPILine1", i);
      if (!l) break;
      teile.push_back(std::to_string(l->x1()) + "," + std::to_string(l->y1()) + "-" + std::to_string(l->x2()) + "," +
                      std::to_string(l->y2()));
    }
    for (int i = 0; i < 2; ++i)
      if (auto* t = w->find<platform::Label>("SPILabel1", i)) teile.push_back(t->caption().toStdString());
    if (auto* s = w->find<platform::Shape>("Shape4")) teile.push_back("Shape4 " + std::to_string(s->height()));
    return teile;
  };
  const auto vorlage = bild("Assistent89S53");
  EXPECT_GT(vorlage.size(), 40u);
  // Every wizard with an SPI picture, as the registry lists them.
  int mitSpi = 0;
  for (const std::string& klasse : registrierteKlassen()) {
    const auto b = bild(klasse.c_str());
    if (b.empty()) continue;
    ++mitSpi;
    EXPECT_EQ(b, vorlage) << klasse;
  }
  EXPECT_GE(mitSpi, 3);
}

// A rate typed key by key far beyond the range of a double: the value is clamped and
// the user sees at most one message for the whole edit, leaving the box included.
TEST_F(AlleAssistenten, LangeBaudrateOhneMeldungsflut) {
  struct Feld {
    std::vector<std::string> einschalten;
    const char* box;
  };
  const std::multimap<std::string, Feld> felder = {
      {"Assistent51", {{"UCheck1=1", "UOption1(1)=1"}, "UCombo1"}},
      {"Assistent515", {{"UCheck1=1", "UOption1(1)=1"}, "UCombo1"}},
      {"Assistent517", {{"UCheck1=1", "UOption1(1)=1"}, "UCombo1"}},
      {"Assistent517", {{"U1Check0=1"}, "U1Combo1"}},
      {"Assistent552", {{"UCheck1=1", "UOption1(1)=1"}, "UCombo1"}},
      {"Assistent52", {{"UCheck1=1", "UOption1(1)=1"}, "UCombo3"}},
      {"Assistent89S53", {{"UCheck1=1", "UOption1(1)=1"}, "UCombo3"}},
      {"Assistent320", {{"UCheck1=1", "UOption1(1)=1"}, "UCombo3"}},
      {"Assistent8253", {{"UCheck1=1", "UOption1(1)=1"}, "UCombo3"}},
      {"Assistent4052", {{"UCheck1=1", "UOption1(1)=1"}, "UCombo3"}},
  };
  const std::string ziffern(1000, '1');
  for (const auto& [klasse, f] : jeAssistent(felder)) {
    oeffne(klasse.c_str());
    for (const std::string& s : f->einschalten) ASSERT_TRUE(setze(s)) << klasse << " " << s;
    platform::DialogScript::install();
    setDialogantworten({});
    for (int i = 0; i < 1000; ++i) platform::DialogScript::pushMessageBoxAnswer(platform::MsgOk);
    EXPECT_TRUE(setze(std::string(f->box) + "=" + ziffern)) << klasse;
    w->Text1->setFocus();  // the box's LostFocus
    flushDeletes();
    EXPECT_LE(platform::DialogScript::log().size(), 1u) << klasse << " " << f->box;
    platform::DialogScript::uninstall();
    SetUp();
  }
}

// ---- one user per timer

bool haken(AssistentBasis& w, const char* name) {
  auto* c = w.find<platform::CheckBox>(name);
  return c && c->value() != 0;
}
bool gewaehlt(AssistentBasis& w, const char* name, int index = -1) {
  auto* o = w.find<platform::OptionButton>(name, index);
  return o && o->value();
}
// A port is switched on in a mode that a timer clocks (1 or 3).
bool getaktet(AssistentBasis& w, const char* schalter, const char* modus) {
  return haken(w, schalter) && (gewaehlt(w, modus, 1) || gewaehlt(w, modus, 3));
}
int liste(AssistentBasis& w, const char* name) { return w.find<platform::ComboBox>(name)->listIndex(); }

// A page's claim on a timer: the clicks that make it, the first one switching the page
// on, and whether the window shows the claim.
struct Anspruch {
  std::string name;
  std::vector<std::string> schritte;
  std::function<bool(AssistentBasis&)> haelt;
};
struct Timerpaar {
  Anspruch a, b;
};

Anspruch timer1Seite() {
  return {"Timer 1", {"T1Check0=1", "T1Combo1=#1", "T1Check2=1"}, [](AssistentBasis& w) { return haken(w, "T1Check0"); }};
}
Anspruch timer2Seite() {
  return {"Timer 2", {"T2Check0=1", "T2Combo1=#0"}, [](AssistentBasis& w) { return haken(w, "T2Check0"); }};
}
Anspruch port51() {
  return {"Port", {"UCheck1=1", "UOption1(1)=1"}, [](AssistentBasis& w) { return getaktet(w, "UCheck1", "UOption1"); }};
}
// The 8052 family's port with both generators on Timer 1 (t = 0) or Timer 2 (t = 1).
Anspruch port52(int t) {
  const std::string g = "#" + std::to_string(t);
  return {"Port mit Timer " + std::to_string(t + 1),
          {"UCheck1=1", "UOption1(1)=1", "UCombo1=" + g, "UCombo2=" + g},
          [t](AssistentBasis& w) {
            return getaktet(w, "UCheck1", "UOption1") && (liste(w, "UCombo1") == t || liste(w, "UCombo2") == t);
          }};
}
// Timer 2's own use in a mode that clocks the serial port (`modus`, its index in the
// wizard's list), which Timer 1 as the port's generator rules out.
Anspruch timer2Baudmodus(int modus) {
  return {"Timer 2 als Baudgenerator",
          {"T2Check0=1", "T2Combo1=#" + std::to_string(modus)},
          [](AssistentBasis& w) { return haken(w, "T2Check0") && w.find<platform::Frame>("T2Frame1")->visible(); }};
}
Anspruch port1_320() {
  return {"Port 1", {"U1Check1=1", "U1Option1(1)=1"},
          [](AssistentBasis& w) { return getaktet(w, "U1Check1", "U1Option1"); }};
}
Anspruch port5xx() {
  return {"Port mit Timer 1", {"UCheck1=1", "UOption1(1)=1", "UOption2=1"},
          [](AssistentBasis& w) { return getaktet(w, "UCheck1", "UOption1") && gewaehlt(w, "UOption2"); }};
}
Anspruch pwm4052(int k) {
  const std::string box = "PWM" + std::to_string(k) + "Chkverwenden";
  return {"PWM" + std::to_string(k), {box + "=1"}, [box](AssistentBasis& w) { return haken(w, box.c_str()); }};
}
Anspruch zeitbasis() {
  return {"Betriebssystem", {"BCheckTakt=1"}, [](AssistentBasis& w) { return haken(w, "BCheckTakt"); }};
}

// The serial port's baud clock in the program is the generator its page shows: after
// the start-up code RCLK and TCLK of T2CON name Timer 2 for the directions whose list
// shows "Timer 2" and Timer 1 for the others; Timer 2 runs when it clocks one, and so
// does Timer 1, as an 8-bit reload timer. Empty when they agree (or the window has no
// generator lists), else the difference; a run that gives no registers back is one too.
// Needs s51: the callers skip this check without it. Runs are remembered by program,
// since most clicks leave it as it was.
std::string baudtaktAbweichung(AssistentBasis& w, std::map<std::string, std::map<int, int>>& sfrVon) {
  if (!w.find<platform::ComboBox>("UCombo2") || !getaktet(w, "UCheck1", "UOption1")) return {};
  const std::string text = runtime::cp1252ToUtf8(w.Text1->Text());
  auto [it, neu] = sfrVon.try_emplace(text);
  if (neu) it->second = speicherNach(w.Text1->Text(), "")['s'];
  const std::map<int, int>& sfr = it->second;
  constexpr int TCON = 0x88, TMOD = 0x89, T2CON = 0xC8;
  if (!sfr.count(TCON) || !sfr.count(TMOD) || !sfr.count(T2CON)) return "s51 gab keine SFR-Werte aus";
  const int t2con = sfr.at(T2CON), tcon = sfr.at(TCON), tmod = sfr.at(TMOD);
  const int soll = (liste(w, "UCombo1") == 1 ? 0x20 : 0) | (liste(w, "UCombo2") == 1 ? 0x10 : 0);
  char b[120];
  if ((t2con & 0x30) != soll || (soll != 0 && (t2con & 0x04) == 0)) {
    std::snprintf(b, sizeof b, "T2CON %02Xh im Programm, das Fenster zeigt RCLK/TCLK %02Xh", t2con, soll);
    return b;
  }
  if (soll != 0x30 && ((tmod & 0x70) != 0x20 || (tcon & 0x40) == 0)) {
    std::snprintf(b, sizeof b, "TMOD %02Xh, TCON %02Xh im Programm, das Fenster zeigt Timer 1 als Baudgenerator", tmod,
                  tcon);
    return b;
  }
  return {};
}

// The orders in which two pages are clicked: one after the other, or one switched on,
// the other claiming, and then the first one's remaining clicks.
std::vector<std::vector<std::string>> reihenfolgen(const Anspruch& a, const Anspruch& b) {
  std::vector<std::vector<std::string>> r;
  for (const auto* p : {&a, &b}) {
    const Anspruch& erster = *p;
    const Anspruch& zweiter = p == &a ? b : a;
    std::vector<std::string> nacheinander = erster.schritte;
    nacheinander.insert(nacheinander.end(), zweiter.schritte.begin(), zweiter.schritte.end());
    r.push_back(nacheinander);
    if (erster.schritte.size() > 1) {
      std::vector<std::string> verschraenkt = {erster.schritte.front()};
      verschraenkt.insert(verschraenkt.end(), zweiter.schritte.begin(), zweiter.schritte.end());
      verschraenkt.insert(verschraenkt.end(), erster.schritte.begin() + 1, erster.schritte.end());
      r.push_back(verschraenkt);
    }
  }
  return r;
}

// A timer has one user at a time: whichever page is clicked first and however a
// "Konflikt" is answered, the window never shows two pages holding one timer, and the
// program clocks the serial port from the generators the window shows.
TEST_F(AlleAssistenten, EinTimerHatEinenNutzer) {
  const std::multimap<std::string, Timerpaar> paare = {
      {"Assistent51", {timer1Seite(), port51()}},
      {"Assistent552", {timer1Seite(), port51()}},
      {"Assistent52", {timer1Seite(), port52(0)}},
      {"Assistent52", {timer2Seite(), port52(1)}},
      {"Assistent52", {timer2Baudmodus(8), port52(0)}},
      {"Assistent89S53", {timer1Seite(), port52(0)}},
      {"Assistent89S53", {timer2Seite(), port52(1)}},
      {"Assistent89S53", {timer2Baudmodus(11), port52(0)}},
      {"Assistent8253", {timer1Seite(), port52(0)}},
      {"Assistent8253", {timer2Seite(), port52(1)}},
      {"Assistent8253", {timer2Baudmodus(11), port52(0)}},
      {"Assistent320", {timer1Seite(), port52(0)}},
      {"Assistent320", {timer2Seite(), port52(1)}},
      {"Assistent320", {timer2Baudmodus(11), port52(0)}},
      {"Assistent320", {timer1Seite(), port1_320()}},
      {"Assistent4052", {timer1Seite(), port51()}},
      {"Assistent4052", {pwm4052(1), port51()}},
      {"Assistent4052", {pwm4052(1), timer1Seite()}},
      {"Assistent4052", {pwm4052(0), zeitbasis()}},
      {"Assistent515", {timer1Seite(), port5xx()}},
      {"Assistent517", {timer1Seite(), port5xx()}},
  };
  int geprueft = 0;
  const bool s51 = simulatorDa();
  std::map<std::string, std::map<int, int>> sfrVon;
  for (const auto& [klasse, paar] : jeAssistent(paare)) {
    for (const std::vector<std::string>& folge : reihenfolgen(paar->a, paar->b)) {
      for (int antwort : {int(platform::MsgNo), int(platform::MsgYes)}) {
        int fragen = 0;
        Dialogantworten a;
        a.meldung = [&fragen, antwort](const QString&, int style, const QString&) {
          if ((style & 7) != platform::MsgYesNo) return int(platform::MsgOk);
          // A question that keeps coming back is cut short by a Yes.
          return ++fragen > 20 ? int(platform::MsgYes) : antwort;
        };
        setDialogantworten(std::move(a));
        oeffne(klasse.c_str());
        std::string weg = klasse + (antwort == platform::MsgYes ? ", Ja:" : ", Nein:");
        // After every click: one user, one question at most, the lock free.
        for (const std::string& s : folge) {
          fragen = 0;
          weg += (setze(s) ? " " : " (gesperrt)") + s;
          EXPECT_FALSE(paar->a.haelt(*w) && paar->b.haelt(*w)) << weg << ": " << paar->a.name << " und " << paar->b.name;
          EXPECT_LE(fragen, 1) << weg;
          EXPECT_EQ(w->sperre.wert(), 0) << weg;
          if (s51) {
            EXPECT_EQ(baudtaktAbweichung(*w, sfrVon), "") << weg;
          }
        }
        ++geprueft;
      }
    }
  }
  SetUp();
  EXPECT_GE(geprueft, 100);
  if (!s51) GTEST_SKIP() << "s51 fehlt: der Baudtakt der Programme ist nicht geprüft";
}

// Timer 2 taken for own use with a Yes while it sends for the port keeps its baud mode;
// the port switched on again runs from Timer 1, and Timer 2 leaves that mode with it.
TEST_F(AlleAssistenten, PortWiederAnNachTimer2Ja) {
  Dialogantworten a;
  a.meldung = [](const QString&, int style, const QString&) {
    return (style & 7) == platform::MsgYesNo ? int(platform::MsgYes) : int(platform::MsgOk);
  };
  setDialogantworten(std::move(a));
  const bool s51 = simulatorDa();
  std::map<std::string, std::map<int, int>> sfrVon;
  const std::vector<std::pair<const char*, int>> faelle = {
      {"Assistent52", 8}, {"Assistent89S53", 11}, {"Assistent8253", 11}, {"Assistent320", 11}};
  for (const auto& [klasse, baudmodus] : faelle) {
    oeffne(klasse);
    for (const char* s : {"UCheck1=1", "UOption1(1)=1", "UCombo2=#1", "T2Check0=1"})
      ASSERT_TRUE(setze(s)) << klasse << " " << s;
    ASSERT_TRUE(timer2Baudmodus(baudmodus).haelt(*w)) << klasse;
    ASSERT_TRUE(setze("UCheck1=1")) << klasse;
    EXPECT_TRUE(port52(0).haelt(*w)) << klasse;
    EXPECT_FALSE(timer2Baudmodus(baudmodus).haelt(*w)) << klasse;
    if (s51) {
      EXPECT_EQ(baudtaktAbweichung(*w, sfrVon), "") << klasse;
    }
  }
  SetUp();
  if (!s51) GTEST_SKIP() << "s51 fehlt: der Baudtakt der Programme ist nicht geprüft";
}

// A Timer 1 that the serial port and its own page both want runs as the port's baud
// generator: auto-reload, started, not stopped in mode 3.
TEST_F(AlleAssistenten, Timer1FuerBeideLaeuft) {
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  struct Fall {
    const char* klasse;
    std::vector<std::string> folge;
    int timer1Modus;  // TMOD's high nibble
  };
  // The port's mode takes Timer 1 as baud generator (mode 2); the C517's port moves to
  // its own baud-rate generator and Timer 1 stays the user's (mode 1).
  const std::vector<Fall> faelle = {
      {"Assistent89S53", {"UCheck1=1", "T1Check0=1", "T1Combo1=#1", "UOption1(1)=1"}, 0x20},
      {"Assistent8253", {"UCheck1=1", "T1Check0=1", "T1Combo1=#1", "UOption1(1)=1"}, 0x20},
      {"Assistent320", {"UCheck1=1", "T1Check0=1", "T1Combo1=#1", "UOption1(1)=1"}, 0x20},
      {"Assistent320", {"U1Check1=1", "T1Check0=1", "T1Combo1=#1", "U1Option1(1)=1"}, 0x20},
      {"Assistent517", {"UCheck1=1", "T1Check0=1", "T1Combo1=#1", "T1Check2=1", "UOption1(1)=1"}, 0x10},
  };
  for (const Fall& f : faelle) {
    oeffne(f.klasse);
    for (const std::string& s : f.folge) ASSERT_TRUE(setze(s)) << f.klasse << " " << s;
    auto sfr = speicherNach(w->Text1->Text(), "")['s'];
    EXPECT_EQ(sfr[0x89] & 0xF0, f.timer1Modus) << f.klasse << " " << f.folge.front() << ": TMOD";
    EXPECT_EQ(sfr[0x88] & 0x40, 0x40) << f.klasse << " " << f.folge.front() << ": TR1";
  }
}

// "Nein" to a baud generator's "Konflikt" is asked once and ends: the window is left
// with no timer held twice.
TEST_F(AlleAssistenten, NeinZurTimerfrageEndet) {
  struct Fall {
    const char* klasse;
    std::vector<std::string> folge;
  };
  const std::vector<Fall> faelle = {
      {"Assistent52", {"UCheck1=1", "T1Check0=1", "T2Check0=1", "UOption1(1)=1", "UCombo1=#1"}},
      {"Assistent89S53", {"UCheck1=1", "T1Check0=1", "T2Check0=1", "UOption1(1)=1", "UCombo1=#1"}},
      {"Assistent8253", {"UCheck1=1", "T1Check0=1", "T2Check0=1", "UOption1(1)=1", "UCombo2=#0"}},
      {"Assistent320", {"UCheck1=1", "T1Check0=1", "T2Check0=1", "UOption1(3)=1", "UCombo2=#0"}},
  };
  for (const Fall& f : faelle) {
    int fragen = 0;
    Dialogantworten a;
    a.meldung = [&fragen](const QString&, int style, const QString&) {
      if ((style & 7) != platform::MsgYesNo) return int(platform::MsgOk);
      return ++fragen > 20 ? int(platform::MsgYes) : int(platform::MsgNo);
    };
    setDialogantworten(std::move(a));
    oeffne(f.klasse);
    for (const std::string& s : f.folge) ASSERT_TRUE(setze(s)) << f.klasse << " " << s;
    EXPECT_LE(fragen, 1) << f.klasse;
    EXPECT_EQ(w->sperre.wert(), 0) << f.klasse;
    for (int t : {0, 1})
      EXPECT_FALSE(port52(t).haelt(*w) && haken(*w, t == 0 ? "T1Check0" : "T2Check0")) << f.klasse << " Timer " << t + 1;
    // The program is the one the window shows: a run forced now changes nothing.
    const std::string text = programm();
    w->aktualisiere();
    EXPECT_EQ(text, programm()) << f.klasse;
  }
  SetUp();
}

// ---- sliders

std::vector<platform::Slider*> schieber(const AssistentBasis& w) {
  std::vector<platform::Slider*> s;
  for (platform::Control* c : w.controls())
    if (auto* r = dynamic_cast<platform::Slider*>(c)) s.push_back(r);
  return s;
}

bool senkrecht(const platform::Slider& s) {
  return static_cast<QSlider*>(s.widget())->orientation() == Qt::Vertical;
}

// The point on the track where the thumb's centre stands at value v, in the slider's pixels.
QPointF spurpunkt(const platform::Slider& s, int v) { return QRectF(s.thumbRect(v)).center(); }

void maus(platform::Slider& s, QEvent::Type typ, QPointF p, Qt::MouseButtons gedrueckt) {
  QMouseEvent e(typ, p, s.widget()->mapToGlobal(p), Qt::LeftButton, gedrueckt, Qt::NoModifier);
  QCoreApplication::sendEvent(s.widget(), &e);
}

struct Schieberweg {
  const char* name;
  std::function<void(AssistentBasis&, platform::Slider&)> bewege;
};

// Every way a user moves a slider; each starts from the middle of the range.
const std::vector<Schieberweg>& schieberwege() {
  static const std::vector<Schieberweg> wege = {
      {"Mausrad",
       [](AssistentBasis&, platform::Slider& s) {
         const QPointF p = spurpunkt(s, s.value());
         QWheelEvent e(p, s.widget()->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(s.widget(), &e);
       }},
      {"Klick auf die Spur",
       [](AssistentBasis&, platform::Slider& s) {
         const QPointF p = spurpunkt(s, s.max());
         maus(s, QEvent::MouseButtonPress, p, Qt::LeftButton);
         maus(s, QEvent::MouseButtonRelease, p, Qt::NoButton);
       }},
      {"Taste",
       [](AssistentBasis&, platform::Slider& s) {
         s.setFocus();
         QKeyEvent e(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
         s.typeKey(e);
       }},
      {"Ziehen",
       [](AssistentBasis&, platform::Slider& s) {
         const QPointF von = spurpunkt(s, s.value()), nach = spurpunkt(s, s.max());
         maus(s, QEvent::MouseButtonPress, von, Qt::LeftButton);
         maus(s, QEvent::MouseMove, (von + nach) / 2, Qt::LeftButton);
         maus(s, QEvent::MouseMove, nach, Qt::LeftButton);
         maus(s, QEvent::MouseButtonRelease, nach, Qt::NoButton);
       }},
      {"Treiber",
       [](AssistentBasis& w, platform::Slider& s) {
         QString fehler;
         EXPECT_TRUE(einstellen(w, s.path() + "=" + QString::number(s.max()), &fehler)) << fehler.toStdString();
       }},
  };
  return wege;
}

// However a slider is moved, the program follows at once: a run forced afterwards
// changes nothing. The settings make every slider of the window reachable.
TEST_F(AlleAssistenten, SchieberErzeugenAufJedemWeg) {
  const std::multimap<std::string, std::vector<std::string>> erreichbarDurch = {
      {"Assistent51", {}},
      {"Assistent52", {}},
      {"Assistent89S53", {}},
      {"Assistent320", {}},
      {"Assistent8253", {}},
      {"Assistent4052", {"PWM0Chkverwenden=1", "PWM1Chkverwenden=1"}},
      {"Assistent515", {"ADCheck0=1"}},
      {"Assistent517", {"ADCheck0=1", "CC4Combo2=#2"}},
      {"Assistent552", {"ICCheck1(0)=1", "T2Option1(1)=1"}},
  };
  int geprueft = 0;
  for (const auto& [klasse, settings] : jeAssistent(erreichbarDurch)) {
    oeffne(klasse.c_str());
    for (const std::string& s : *settings) ASSERT_TRUE(setze(s)) << klasse << " " << s;
    for (platform::Slider* s : schieber(*w)) {
      const std::string wo = klasse + " " + s->path().toStdString();
      if (!erreichbar(*s)) {
        ADD_FAILURE() << wo << " ist nicht erreichbar";
        continue;
      }
      ++geprueft;
      for (const Schieberweg& weg : schieberwege()) {
        s->setValue((s->min() + s->max()) / 2);
        w->aktualisiere();
        const int vorher = s->value();
        weg.bewege(*w, *s);
        flushDeletes();
        EXPECT_NE(s->value(), vorher) << wo << ", " << weg.name;
        const std::string text = programm();
        w->aktualisiere();
        EXPECT_EQ(text, programm()) << wo << ", " << weg.name;
      }
    }
  }
  EXPECT_GE(geprueft, 10);
}

// Labels beside a slider, one a stop, stand at the thumb's stops: thumb and labels
// share one spacing.
TEST_F(AlleAssistenten, SchieberstufenStehenAnIhrenBeschriftungen) {
  int geprueft = 0;
  for (const std::string& klasse : registrierteKlassen()) {
    oeffne(klasse.c_str());
    for (platform::Slider* s : schieber(*w)) {
      const bool hoch = senkrecht(*s);
      std::vector<int> mitten;  // along the track, container twips
      for (platform::Control* c : w->controls()) {
        if (c->container() != s->container()) continue;
        if (!dynamic_cast<platform::Label*>(c) && !dynamic_cast<platform::TextBox*>(c)) continue;
        // Right of a vertical track, under a horizontal one.
        const int kante = hoch ? s->left() + s->width() : s->top() + s->height();
        const int abstand = (hoch ? c->left() : c->top()) - kante;
        const int mitte = hoch ? c->top() + c->height() / 2 : c->left() + c->width() / 2;
        const int anfang = hoch ? s->top() : s->left(), ende = anfang + (hoch ? s->height() : s->width());
        if (abstand >= -60 && abstand <= 900 && mitte >= anfang - 300 && mitte <= ende + 300) mitten.push_back(mitte);
      }
      if (int(mitten.size()) != s->max() - s->min() + 1) continue;
      std::sort(mitten.begin(), mitten.end());
      ++geprueft;
      for (int v = s->min(); v <= s->max(); ++v)
        EXPECT_NEAR(mitten[v - s->min()], (hoch ? s->top() : s->left()) + s->thumbCentre(v), platform::TwipsPerPixel)
            << klasse << " " << s->path().toStdString() << " bei " << v;
    }
  }
  EXPECT_GE(geprueft, 3);
}

// ---- the window and the keyboard

QWidget* fokus(const AssistentBasis& w) { return w.frameWidget()->window()->focusWidget(); }

void tab(const AssistentBasis& w, bool vor) {
  QWidget* f = fokus(w);
  QTest::keyClick(f ? f : w.surface(), vor ? Qt::Key_Tab : Qt::Key_Backtab, vor ? Qt::NoModifier : Qt::ShiftModifier);
}

// Where the user can see it: not on a page behind the one in front, shown and enabled.
bool imBlick(const AssistentBasis& w, const QWidget* x) {
  const int vorn = w.TabStrip1->selectedIndex() - 1;
  for (int i : w.Rahmen.indexes())
    if (i != vorn && w.Rahmen(i).widget()->isAncestorOf(x)) return false;
  return w.surface()->isAncestorOf(x) && x->isVisibleTo(w.surface()) && x->isEnabledTo(w.surface());
}

// The control a widget shows (or is part of).
std::string name(const AssistentBasis& w, const QWidget* x) {
  for (const QWidget* p = x; p; p = p->parentWidget())
    for (const platform::Control* c : w.controls())
      if (c->widget() == p) return c->path().toStdString();
  return x ? x->metaObject()->className() : "nichts";
}

// Tab and Shift+Tab go round the controls in sight only, from the tabs through the page
// in front to the preview and the two buttons and back to the tabs; every control the
// page shows is on the way. The row names the first control after the tabs on "System".
TEST_F(AlleAssistenten, TabGehtNurDurchWasZuSehenIst) {
  const std::multimap<std::string, const char*> erstes = {
      {"Assistent51", "SText1"},   {"Assistent52", "SText1"},  {"Assistent89S53", "SText1"},
      {"Assistent8253", "SText1"}, {"Assistent4052", "SText1"}, {"Assistent320", "SText1"},
      {"Assistent517", "SText1"},  {"Assistent515", "SText1"},  {"Assistent552", "SText1"},
  };
  for (const auto& [klasse, feld] : jeAssistent(erstes)) {
    oeffne(klasse.c_str());
    QApplication::setActiveWindow(w->frameWidget()->window());
    QWidget* reiter = w->TabStrip1->widget();
    for (int seite = 1; seite <= w->TabStrip1->tabCount(); ++seite) {
      const std::string wo = klasse + " Seite " + std::to_string(seite);
      w->TabStrip1->setSelectedIndex(seite);
      w->TabStrip1->setFocus();
      ASSERT_EQ(fokus(*w), reiter) << wo;
      std::vector<QWidget*> weg;
      for (int n = 0; n < 200 && (weg.empty() || weg.back() != reiter); ++n) {
        tab(*w, true);
        weg.push_back(fokus(*w));
      }
      ASSERT_EQ(weg.back(), reiter) << wo << ": Tab kommt nicht zu den Reitern zurück, bleibt bei "
                                    << name(*w, weg.back());
      weg.pop_back();
      for (QWidget* x : weg) EXPECT_TRUE(x && imBlick(*w, x)) << wo << ": " << name(*w, x) << " ist nicht zu sehen";
      ASSERT_GE(weg.size(), 4u) << wo;
      EXPECT_TRUE(w->Text1->widget()->isAncestorOf(weg[weg.size() - 3])) << wo << ": " << name(*w, weg[weg.size() - 3]);
      EXPECT_EQ(weg[weg.size() - 2], w->Command2->widget()) << wo;
      EXPECT_EQ(weg.back(), w->Command1->widget()) << wo;
      if (seite == 1) {
        EXPECT_EQ(name(*w, weg.front()), *feld) << wo;
      }
      // Every control in sight that takes the focus by Tab is on the way.
      for (platform::Control* c : w->controls()) {
        QWidget* x = c->widget();
        if (!w->Rahmen(seite - 1).widget()->isAncestorOf(x) || !imBlick(*w, x) || x->focusProxy()) continue;
        if ((x->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
        EXPECT_NE(std::find(weg.begin(), weg.end(), x), weg.end()) << wo << ": " << c->path().toStdString();
      }
      // Shift+Tab walks the same way back.
      std::vector<QWidget*> zurueck;
      for (size_t n = 0; n < weg.size(); ++n) {
        tab(*w, false);
        zurueck.push_back(fokus(*w));
      }
      std::reverse(zurueck.begin(), zurueck.end());
      EXPECT_EQ(zurueck, weg) << wo;
      tab(*w, false);
      EXPECT_EQ(fokus(*w), reiter) << wo;
    }
  }
}

// The 80C51 on "System": from the comment box two Tabs and Space tick nothing on the
// serial page behind it, and nothing asks.
TEST_F(AlleAssistenten, LeertasteNachTabAendertKeineVerdeckteSeite) {
  oeffne("Assistent51");
  QApplication::setActiveWindow(w->frameWidget()->window());
  w->find<platform::TextBox>("SText5")->setFocus();
  const std::string vorher = programm();
  tab(*w, true);
  tab(*w, true);
  QTest::keyClick(fokus(*w), Qt::Key_Space);
  EXPECT_EQ(w->find<platform::CheckBox>("UCheck1")->value(), 0);
  EXPECT_EQ(programm(), vorher);
}

// The wizard windows have a fixed border: dragging an edge changes nothing, and the
// client area is the window's own.
TEST_F(AlleAssistenten, FensterHabenFesteGroesse) {
  for (const std::string& klasse : registrierteKlassen()) {
    oeffne(klasse.c_str());
    QWidget* rahmen = w->frameWidget();
    const QSize groesse = rahmen->size();
    for (const QSize& um : {QSize(300, 200), QSize(-300, -200), QSize(0, -100)}) {
      rahmen->resize(groesse + um);
      EXPECT_EQ(rahmen->size(), groesse) << klasse;
    }
    EXPECT_NEAR(w->scaleWidth(), w->form().breite, platform::TwipsPerPixel) << klasse;
    EXPECT_NEAR(w->scaleHeight(), w->form().hoehe, platform::TwipsPerPixel) << klasse;
  }
}

// The program's own font on the main frame and the wizards in it, for a test of what
// the user sees; the test program's font again after it.
struct Programmschrift {
  QWidget* oben = platform::MdiFrame::instance()->frameWidget()->window();
  QFont vorher = oben->font();
  Programmschrift() { oben->setFont(platform::uiFont()); }
  ~Programmschrift() { oben->setFont(vorher); }
};

// The tab strip's frame holds every page with its controls: the page lies inside the
// strip's client area, below the tabs, and holds its controls whole.
TEST_F(AlleAssistenten, ReiterrahmenUmschliesstDieSeiten) {
  Programmschrift schrift;
  for (const std::string& klasse : registrierteKlassen()) {
    oeffne(klasse.c_str());
    const platform::TabStrip& t = *w->TabStrip1;
    const QRect innen(t.clientLeft(), t.clientTop(), t.clientWidth(), t.clientHeight());
    for (int i : w->Rahmen.indexes()) {
      w->TabStrip1->setSelectedIndex(i + 1);
      const platform::PictureBox& p = w->Rahmen(i);
      const QRect seite(p.left(), p.top(), p.width(), p.height());
      EXPECT_TRUE(innen.contains(seite)) << klasse << " Seite " << i << ": (" << seite.left() << ", " << seite.top()
                                         << ", " << seite.right() << ", " << seite.bottom() << ") in (" << innen.left()
                                         << ", " << innen.top() << ", " << innen.right() << ", " << innen.bottom() << ")";
      for (const platform::Control* c : w->controls()) {
        if (c->container() == &p && c->visible()) {
          EXPECT_LE(c->top() + c->height(), p.height()) << klasse << " " << c->path().toStdString() << " ragt unten heraus";
        }
      }
    }
  }
}

// "Internes EEPROM" of the AT89S8252 (and of the AT89S8253, which repeats the page)
// shows whole inside its frame, in the program's font and in the system's sans font
// that stands in for it where that font is missing.
TEST_F(AlleAssistenten, InternesEepromStehtGanz) {
  for (bool eigene : {true, false}) {
    std::optional<Programmschrift> schrift;
    if (eigene) schrift.emplace();
    for (const char* klasse : {"Assistent89S53", "Assistent8253"}) {
      oeffne(klasse);
      auto* l = w->find<platform::Label>("SLabel7", 0);
      ASSERT_NE(l, nullptr) << klasse;
      ASSERT_EQ(l->caption(), "Internes EEPROM");
      const QFontMetrics fm(l->widget()->font());
      EXPECT_LE(fm.horizontalAdvance(l->caption()), l->widget()->contentsRect().width())
          << klasse << " " << l->widget()->font().family().toStdString();
      const QRect r = l->widget()->geometry();
      EXPECT_TRUE(r.left() > 0 && r.right() < l->widget()->parentWidget()->width() - 1) << klasse << " ragt aus dem Rahmen";
    }
  }
}

}  // namespace
}  // namespace tavrin::wizards::test

// The AT89S53/AT89S8252 wizard's handler cascades: the start state, the controller
// choice with the EEPROM option, the clock and the SPI rates, the SPI page, the
// watchdog page, the serial mode choice that runs Timer 1 itself, the Timer 2 page
// with its fourteen modes and calculator, the "Konflikt" prompts, and a failing run.
#include "platform/controls.h"
#include "wizard_test.h"
#include "wizards/s53/assistent89s53.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::ComboBox;
using platform::DialogScript;
using platform::ListBox;
using platform::OptionButton;
using platform::TextBox;

class W89 : public WizardTest<Assistent89S53> {
 protected:
  int wert(const char* name, int index = -1) { return ctl<CheckBox>(name, index).value(); }
  std::vector<QString> raten() {
    std::vector<QString> r;
    for (int i = 0; i < 4; ++i) r.push_back(ctl<ListBox>("SPIList1").list(i));
    return r;
  }
};

TEST_F(W89, FormLoadGivesTheStartState) {
  EXPECT_EQ(w->caption(), "Assistent AT89S53 / AT89S8252");
  const char* tabs[] = {"System", "Watchdog", "Serieller Port", "Serial Peripheral Interface",
                        "Timer 0", "Timer 1", "Timer 2", "Interrupts"};
  ASSERT_EQ(w->TabStrip1->tabCount(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(w->TabStrip1->tab(i + 1).caption, tabs[i]) << i;
  EXPECT_EQ(w->sperre.wert(), 0);
  EXPECT_EQ(w->erzeugungen(), 1);
  EXPECT_EQ(vorschau(),
            "; 05.05.2024 14:03:07\n\n#cpu = 89S53\t; @24 MHz\n\n\n; Initialisierung\n\nend\n"
            "; * * * Hauptprogramm Ende * * *\n");

  // System page: 24 MHz, the 89S53, the EEPROM group grey and unticked.
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "24");
  EXPECT_TRUE(ctl<OptionButton>("SOption1", 0).value());
  for (const char* name : {"SLabel7", "SCheck3"})
    for (int i : {0, 1}) EXPECT_FALSE(aktiv(name, i)) << name << i;
  EXPECT_EQ(wert("SCheck3", 0) + wert("SCheck3", 1), 0);
  EXPECT_EQ(ctl<CheckBox>("SCheck1").caption(),
            u("Nach eine Power On Reset internes RAM löschen, d.h. alle Bit- und Bytevariablen auf Null setzen."));
  EXPECT_EQ(ctl<TextBox>("SText1").maxLength(), 0);

  // Serial page: both rates "19200" of fourteen.
  EXPECT_EQ(ctl<ComboBox>("UCombo3").text(), "19200");
  EXPECT_EQ(ctl<ComboBox>("UCombo4").text(), "19200");
  EXPECT_EQ(ctl<ComboBox>("UCombo3").listCount(), 14);
  EXPECT_EQ(ctl<ComboBox>("UCombo3").list(13), "256000");

  // SPI page: off, slave, first rate, MSB first, waveform 2; rates for 24 MHz already.
  EXPECT_EQ(raten(), (std::vector<QString>{"6000000 Baud", "1500000 Baud", "375000 Baud", "187500 Baud"}));
  EXPECT_EQ(ctl<ListBox>("SPIList1").listIndex(), 0);
  EXPECT_FALSE(aktiv("SPIList1"));
  EXPECT_FALSE(aktiv("SPICheck2"));
  EXPECT_FALSE(aktiv("SPIFrame1", 0));
  EXPECT_FALSE(aktiv("SPIFrame1", 1));
  EXPECT_TRUE(ctl<OptionButton>("SPIOption2", 1).value());
  EXPECT_TRUE(ctl<OptionButton>("SPIOption1", 1).value());
  EXPECT_TRUE(ctl<OptionButton>("SPIOption3", 2).value());
  EXPECT_TRUE(sichtbar("SPILine2", 1));
  EXPECT_FALSE(sichtbar("SPILine2", 0));

  // Watchdog page.
  EXPECT_EQ(wert("WCheck1"), 0);
  EXPECT_FALSE(aktiv("WFrame2"));
  EXPECT_TRUE(ctl<OptionButton>("WOption1", 0).value());
  EXPECT_EQ(ctl<OptionButton>("WOption1", 7).caption(), "2048 ms");
  EXPECT_EQ(ctl<TextBox>("WText1").text().size(), 204);
  EXPECT_TRUE(aktiv("WFrame1"));

  // Timer 2 page: fourteen modes, "Timer, Autoreload-Modus".
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").listCount(), 14);
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").text(), "Timer, Autoreload-Modus");
  EXPECT_TRUE(sichtbar("T2Check1"));
  EXPECT_EQ(ctl<CheckBox>("ICheck1", 5).caption(), "Timer 2 Interrupt");
}

TEST_F(W89, ControllerChoiceAndEepromOptions) {
  setze({"SOption1(1)=1"});
  EXPECT_TRUE(enthaelt("#cpu = 89S8252\t; @24 MHz"));
  EXPECT_TRUE(aktiv("SLabel7", 0));
  EXPECT_TRUE(aktiv("SLabel7", 1));
  EXPECT_TRUE(aktiv("SCheck3", 0));
  EXPECT_FALSE(aktiv("SCheck3", 1));
  setze({"SCheck3(0)=1"});
  EXPECT_TRUE(aktiv("SCheck3", 1));
  EXPECT_TRUE(enthaelt("orl WMCON, # 8h\t; Internes EEPROM zum Lesen verwenden.\n"));
  setze({"SCheck3(1)=1"});
  EXPECT_TRUE(enthaelt("orl WMCON, # 18h\t; Internes EEPROM zum Lesen und zum Schreiben verwenden.\n"));
  setze({"SCheck3(0)=0"});
  EXPECT_EQ(wert("SCheck3", 1), 0);
  EXPECT_FALSE(aktiv("SCheck3", 1));
  EXPECT_FALSE(enthaelt("WMCON"));

  // Back to the 89S53: all grey and unticked, in one regeneration.
  setze({"SCheck3(0)=1", "SCheck3(1)=1"});
  const long vorher = w->erzeugungen();
  setze({"SOption1(0)=1"});
  EXPECT_EQ(w->erzeugungen(), vorher + 1);
  EXPECT_EQ(w->sperre.wert(), 0);
  for (int i : {0, 1}) {
    EXPECT_FALSE(aktiv("SLabel7", i));
    EXPECT_FALSE(aktiv("SCheck3", i));
    EXPECT_EQ(wert("SCheck3", i), 0);
  }
  EXPECT_TRUE(enthaelt("#cpu = 89S53\t"));
  setze({"SOption1(1)=1"});
  EXPECT_EQ(wert("SCheck3", 0) + wert("SCheck3", 1), 0);
}

TEST_F(W89, ClockRewritesTheSpiRates) {
  struct Fall {
    const char* takt;
    std::vector<QString> raten;
  };
  for (const Fall& f : std::vector<Fall>{
           {"12", {"3000000 Baud", "750000 Baud", "187500 Baud", "93750 Baud"}},
           {"11.0592", {"2764800 Baud", "691200 Baud", "172800 Baud", "86400 Baud"}},
       }) {
    setze({(std::string("SText1=") + f.takt).c_str()});
    EXPECT_EQ(raten(), f.raten) << f.takt;
  }
  // An emptied box or a 0 leaves the list; the master comment follows the list.
  setze({"SText1=0"});
  EXPECT_EQ(raten()[3], "86400 Baud");
  ctl<TextBox>("SText1").setText("");
  EXPECT_EQ(raten()[3], "86400 Baud");
  // Leaving the emptied box puts 24 MHz back, with its rates.
  ctl<TextBox>("SText1").setFocus();
  ctl<TextBox>("SText5").setFocus();
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "24");
  EXPECT_EQ(raten()[0], "6000000 Baud");
  setze({"SPICheck1=1", "SPIOption2(0)=1", "SPIList1=#3"});
  EXPECT_TRUE(enthaelt("Master-Modus bei 187500 Baud, CPOL = 0, CPHA = 1\n"));
}

TEST_F(W89, SpiPage) {
  setze({"SPICheck1=1"});
  EXPECT_TRUE(aktiv("SPICheck2"));
  EXPECT_TRUE(aktiv("SPIFrame1", 0));
  EXPECT_TRUE(aktiv("SPIFrame1", 1));
  EXPECT_FALSE(aktiv("SPIList1"));

  // The SPI interrupt ticks the serial interrupt; unticked with the port off, it
  // unticks it; with the port on, the serial interrupt stays.
  setze({"SPICheck2=1"});
  EXPECT_EQ(wert("ICheck1", 4), 1);
  EXPECT_TRUE(enthaelt("mov SPCR, # C4h\t"));
  setze({"SPICheck2=0"});
  EXPECT_EQ(wert("ICheck1", 4), 0);
  setze({"UCheck1=1", "SPICheck2=1", "SPICheck2=0"});
  EXPECT_EQ(wert("ICheck1", 4), 1);

  // Master enables the rate list, slave disables it and keeps the selection.
  setze({"SPIOption2(0)=1", "SPIList1=#2"});
  EXPECT_TRUE(aktiv("SPIList1"));
  setze({"SPIOption2(1)=1"});
  EXPECT_FALSE(aktiv("SPIList1"));
  EXPECT_EQ(ctl<ListBox>("SPIList1").listIndex(), 2);

  // The bit-order pointer.
  setze({"SPIOption1(0)=1"});
  EXPECT_TRUE(sichtbar("SPILine2", 0));
  EXPECT_FALSE(sichtbar("SPILine2", 1));
  setze({"SPIOption1(1)=1"});
  EXPECT_FALSE(sichtbar("SPILine2", 0));
  EXPECT_TRUE(sichtbar("SPILine2", 1));

  // Switching the SPI off unticks its interrupt and greys the frames; choices stay.
  setze({"SPICheck2=1", "SPIOption3(1)=1", "SPICheck1=0"});
  EXPECT_EQ(wert("SPICheck2"), 0);
  EXPECT_FALSE(aktiv("SPICheck2"));
  EXPECT_FALSE(aktiv("SPIFrame1", 0));
  EXPECT_FALSE(aktiv("SPIFrame1", 1));
  EXPECT_TRUE(ctl<OptionButton>("SPIOption3", 1).value());
  EXPECT_FALSE(enthaelt("SPCR"));
}

// The four SCK rows: each idles at its polarity; phase 1 starts half a period earlier.
TEST_F(W89, SpiWaveformsShowPolarityAndPhase) {
  auto* rahmen = w->find<platform::Frame>("SPIFrame1", 1);
  ASSERT_NE(rahmen, nullptr);
  std::vector<platform::Line*> linien;
  for (auto* c : w->controls())
    if (auto* l = dynamic_cast<platform::Line*>(c); l && c->name() == "SPILine1") linien.push_back(l);
  const int tops[4] = {390, 870, 1350, 1830};
  for (int k = 0; k < 4; ++k) {
    const int tief = tops[k] + 180, hoch = tief - 240;
    int erstesX = 100000, startY = -1;
    for (auto* l : linien) {
      const bool inReihe = l->y1() >= hoch && l->y1() <= tief && l->y2() >= hoch && l->y2() <= tief;
      if (!inReihe) continue;
      if (l->x1() == 960) startY = l->y1();
      if (l->x1() == l->x2() && l->x1() < erstesX) erstesX = l->x1();
    }
    EXPECT_EQ(startY, k % 2 ? hoch : tief) << k;
    EXPECT_EQ(erstesX, k / 2 ? 1800 : 2160) << k;
  }
}

TEST_F(W89, WatchdogPage) {
  setze({"WCheck1=1"});
  EXPECT_TRUE(aktiv("WFrame2"));
  setze({"WOption1(4)=1"});
  EXPECT_TRUE(enthaelt("mov WCON, # 81h\t; Watchdog Timer starten, Watchdog Timeout 256 ms\n"));
  // Each period k of 16 ms * 2^k goes into bits 7 to 5 beside the enable bit.
  const char* werte[8] = {"1", "21", "41", "61", "81", "A1", "C1", "E1"};
  for (int k = 0; k < 8; ++k) {
    setze({("WOption1(" + std::to_string(k) + ")=1").c_str()});
    const std::string zeile = std::string("mov WCON, # ") + werte[k] +
                              "h\t; Watchdog Timer starten, Watchdog Timeout " + std::to_string(16 << k) + " ms\n";
    EXPECT_TRUE(enthaelt(zeile.c_str())) << zeile;
  }
  setze({"WOption1(4)=1", "WCheck1=0"});
  EXPECT_FALSE(aktiv("WFrame2"));
  EXPECT_TRUE(ctl<OptionButton>("WOption1", 4).value());
  EXPECT_FALSE(enthaelt("Watchdog"));
  setze({"WCheck1=1", "SOption1(1)=1", "ICheck1(3)=1", "WCheck2(1)=1"});
  EXPECT_TRUE(enthaelt("mov WMCON, # 81h\t"));
  EXPECT_TRUE(enthaelt("Timer 1 Interrupt:\n\torl WMCON, #2\t; Watchdogtimer rücksetzen\n"));
}

TEST_F(W89, SerialModesRunTimer1ThemselvesWhileItIsFree) {
  setze({"UCheck1=1", "UOption1(1)=1"});
  EXPECT_EQ(ctl<ComboBox>("T1Combo1").listIndex(), 2);
  EXPECT_EQ(wert("T1Check2"), 1);
  EXPECT_EQ(wert("T0Check3"), 1);
  for (const char* modus : {"UOption1(0)=1", "UOption1(2)=1"}) {
    setze({"UOption1(1)=1", modus});
    EXPECT_EQ(wert("T1Check2"), 0) << modus;
    EXPECT_EQ(wert("T0Check3"), 0) << modus;
    EXPECT_EQ(ctl<ComboBox>("T1Combo1").listIndex(), 2) << modus;
  }
  EXPECT_TRUE(aktiv("UCheck4"));  // mode 2
  setze({"UOption1(1)=1", "UCombo1=#1", "UCombo2=#1", "UOption1(3)=1"});
  EXPECT_EQ(wert("T1Check2"), 0);
  EXPECT_EQ(wert("T0Check3"), 0);
  EXPECT_FALSE(aktiv("UCheck4"));
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").listIndex(), 11);
  EXPECT_TRUE(ctl<OptionButton>("T2Option1", 2).value());
  EXPECT_EQ(w->sperre.wert(), 0);
}

// Timer 1 in the user's own use keeps its run boxes and its "setb TR1" through any
// mode click while the port runs on Timer 2.
TEST_F(W89, SerialModeClickLeavesTheUsersTimer1Alone) {
  setze({"T1Check0=1", "T1Check2=1", "UCheck1=1"});
  ASSERT_EQ(ctl<ComboBox>("UCombo1").listIndex(), 1);
  for (const char* modus : {"UOption1(1)=1", "UOption1(3)=1", "UOption1(2)=1", "UOption1(0)=1"}) {
    setze({modus});
    EXPECT_EQ(wert("T1Check0"), 1) << modus;
    EXPECT_EQ(wert("T1Check2"), 1) << modus;
    EXPECT_TRUE(enthaelt("setb TR1\t; Timer 1 läuft.")) << modus;
  }
}

// A Timer 2 baud mode of the user's own gives way when the port takes Timer 1, so the
// program never sets up two baud generators for one port.
TEST_F(W89, PortOnTimer1EndsATimer2BaudModeOfTheUsersOwn) {
  setze({"T2Check0=1", "T2Combo1=#11", "UCheck1=1", "UOption1(1)=1"});
  EXPECT_EQ(ctl<ComboBox>("UCombo1").listIndex(), 0);
  EXPECT_EQ(wert("T2Check0"), 0);
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").listIndex(), 1);
  EXPECT_FALSE(enthaelt("; Timer 2:"));
  EXPECT_FALSE(enthaelt("T2CON"));
  EXPECT_TRUE(enthaelt("mov TMOD, # 20h\t; Timer 1 Autoreloadmodus\n"));
}

TEST_F(W89, GeneratorOnTheUsersTimer1AsksKonflikt) {
  setze({"T1Check0=1", "UCheck1=1", "UOption1(1)=1"});
  ASSERT_EQ(ctl<ComboBox>("UCombo1").listIndex(), 1);
  antworte(platform::MsgNo);
  setze({"UCombo1=#0"});
  EXPECT_EQ(DialogScript::log().back().title, "Konflikt");
  EXPECT_EQ(ctl<ComboBox>("UCombo1").listIndex(), 1);
  EXPECT_EQ(wert("T1Check0"), 1);

  antworte(platform::MsgYes);
  setze({"UCombo1=#0"});
  EXPECT_EQ(wert("T1Check0"), 0);
  EXPECT_EQ(ctl<ComboBox>("T1Combo1").listIndex(), 2);
  EXPECT_EQ(wert("T1Check2"), 1);
  EXPECT_EQ(wert("T0Check3"), 1);
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").listIndex(), 11);
  EXPECT_TRUE(ctl<OptionButton>("T2Option1", 0).value());
  EXPECT_EQ(w->sperre.wert(), 0);
}

// Timer 2 between the serial page and its own page, both ways and both answers.
TEST_F(W89, Timer2KonfliktBothWays) {
  setze({"T2Check0=1", "UCheck1=1", "UOption1(1)=1"});
  ASSERT_EQ(ctl<ComboBox>("UCombo2").listIndex(), 0);
  antworte(platform::MsgNo);
  setze({"UCombo2=#1"});
  EXPECT_EQ(DialogScript::log().back().title, "Konflikt");
  EXPECT_EQ(ctl<ComboBox>("UCombo2").listIndex(), 0);
  EXPECT_EQ(wert("T2Check0"), 1);

  antworte(platform::MsgYes);
  setze({"UCombo2=#1"});
  EXPECT_EQ(wert("T2Check0"), 0);
  EXPECT_EQ(wert("UCheck1"), 1);
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").listIndex(), 11);
  EXPECT_TRUE(ctl<OptionButton>("T2Option1", 0).value());
  EXPECT_TRUE(enthaelt("mov T2CON, # 14h\t; Timer 2 als Baudratengenerator für Senden, Timer 2 Run\n"));
  EXPECT_EQ(w->sperre.wert(), 0);

  // Taking Timer 2 back on its own page: No keeps the port, Yes switches it off.
  antworte(platform::MsgNo);
  setze({"T2Check0=1"});
  EXPECT_EQ(DialogScript::log().back().prompt,
            u("Timer 2 wird bereits als Baudratengenerator verwendet.\r\nMöchten Sie diese Zuordnung aufheben?"));
  EXPECT_EQ(wert("T2Check0"), 0);
  EXPECT_EQ(wert("UCheck1"), 1);
  antworte(platform::MsgYes);
  setze({"T2Check0=1"});
  EXPECT_EQ(wert("T2Check0"), 1);
  EXPECT_EQ(wert("UCheck1"), 0);
  EXPECT_FALSE(enthaelt("Serieller Port"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W89, ReceiveOnTimer2SendOnTimer1) {
  setze({"UCheck1=1", "UOption1(1)=1", "UCombo1=#1"});
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").text(), "Baudratengenerator, Taktquelle = Osziillator");
  EXPECT_TRUE(ctl<OptionButton>("T2Option1", 1).value());
  EXPECT_TRUE(enthaelt("mov T2CON, # 24h\t; Timer 2 als Baudratengenerator für Empfang, Timer 2 Run\n"));
}

TEST_F(W89, Timer2ModesAndCalculator) {
  setze({"T2Check0=1"});
  struct Fall {
    const char* modus;
    bool rechner, reload, t2ex, richtung;
  };
  for (const Fall& f : std::vector<Fall>{{"#0", false, true, false, false},
                                         {"#2", true, true, false, false},
                                         {"#4", false, false, false, false},
                                         {"#9", false, false, false, false},
                                         {"#10", true, true, true, false},
                                         {"#12", false, true, true, true},
                                         {"#13", true, true, true, true}}) {
    setze({(std::string("T2Combo1=") + f.modus).c_str()});
    EXPECT_EQ(sichtbar("T2Command1"), f.rechner) << f.modus;
    EXPECT_EQ(aktiv("T2Text4"), f.reload) << f.modus;
    EXPECT_EQ(aktiv("T2Text5"), f.reload) << f.modus;
    EXPECT_EQ(sichtbar("T2Check1"), f.t2ex) << f.modus;
    EXPECT_EQ(sichtbar("T2Frame1"), f.richtung) << f.modus;
  }
  // 24 MHz: the divider is 4 for the clock output, 32 for both oscillator-clocked baud
  // generators (the timer then counts at fosc/2, never at fosc/12), 12 else.
  struct Rechnung {
    const char* modus;
    const char* antwort;
    const char *high, *low;
  };
  for (const Rechnung& r : std::vector<Rechnung>{{"#10", "10000", "FD", "A8"},
                                                 {"#11", "19200", "FF", "D9"},
                                                 {"#13", "10000", "FF", "B5"},
                                                 {"#1", "10000", "FF", "38"}}) {
    setze({(std::string("T2Combo1=") + r.modus).c_str()});
    DialogScript::pushInputBoxAnswer(r.antwort);
    const long vorher = w->erzeugungen();
    setze({"T2Command1=1"});
    EXPECT_EQ(ctl<TextBox>("T2Text5").text(), r.high) << r.modus;
    EXPECT_EQ(ctl<TextBox>("T2Text4").text(), r.low) << r.modus;
    EXPECT_EQ(w->erzeugungen(), vorher + 1) << r.modus;
  }
  const QString beschreibung = ctl<TextBox>("T2Text1").text();
  EXPECT_TRUE(beschreibung.endsWith(u("Die Überlauffrequenz beträgt 10000 Hz, die Periodendauer 0,1 ms.")))
      << beschreibung.toStdString();
}

// A run that fails (the clock 0 makes a period a division by zero) keeps the last
// program, frees the lock and reports the error.
TEST_F(W89, FailingRunKeepsThePreviewAndFreesTheLock) {
  const std::string vorher = vorschau();
  ctl<TextBox>("SText1").setText("0");
  antworte(platform::MsgOk);
  setze({"WCheck1=1"});
  EXPECT_EQ(vorschau(), vorher);
  EXPECT_EQ(w->sperre.wert(), 0);
  ASSERT_FALSE(DialogScript::log().empty());
  EXPECT_TRUE(DialogScript::log().back().prompt.startsWith("Fehler Nummer 11"));
  setze({"SText1=12"});
  EXPECT_TRUE(enthaelt("#cpu = 89S53\t; @12 MHz"));
  EXPECT_TRUE(enthaelt("Watchdog Timer starten"));
}

}  // namespace
}  // namespace tavrin::wizards::test

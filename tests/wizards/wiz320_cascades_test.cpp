// The 80C320 wizard's window and handler cascades: the start state and the captions
// that follow the clock, who holds Timer 1 and Timer 2 between serial port 0, serial
// port 1, the Timer 1 and the Timer 2 page (the "Konflikt" prompts answered both ways),
// and the runs that must not fail.
#include <utility>

#include "platform/controls.h"
#include "wizard_test.h"
#include "wizards/c320/assistent320.h"
#include "wizards/framework/dialoge.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::DialogScript;
using platform::ComboBox;
using platform::Label;
using platform::OptionButton;
using platform::TextBox;

class W320 : public WizardTest<Assistent320> {
 protected:
  int R() { return ctl<ComboBox>("UCombo1").listIndex(); }
  int S() { return ctl<ComboBox>("UCombo2").listIndex(); }
};

TEST_F(W320, FormLoadGivesElevenPagesOneProgramAndCaptionsForTheClock) {
  EXPECT_EQ(w->caption(), "Assistent 80C320");
  ASSERT_EQ(w->TabStrip1->tabCount(), 11);
  EXPECT_EQ(w->TabStrip1->tab(6).caption, "Multicontroller Kommunikation");
  EXPECT_EQ(w->TabStrip1->tab(11).caption, "Interrupt 2");
  EXPECT_EQ(w->erzeugungen(), 1);
  EXPECT_EQ(w->sperre.wert(), 0);
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "25");
  EXPECT_EQ(ctl<ComboBox>("S2Combo1").text(), "4 Takte = 160 ns");
  EXPECT_EQ(ctl<ComboBox>("UCombo3").text(), "19200");
  EXPECT_EQ(ctl<ComboBox>("U1Combo1").text(), "19200");
  EXPECT_FALSE(aktiv("U1Combo1"));
  EXPECT_FALSE(aktiv("UCheck5"));
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").listIndex(), 1);
  EXPECT_TRUE(w->find<platform::Control>("T2Check1")->visible());
  // The start-up captions are computed for the loaded clock, not left as drawn.
  EXPECT_EQ(ctl<Label>("WLabel1", 0).caption(), "5,2429 ms");
  EXPECT_EQ(ctl<Label>("WLabel2", 0).caption(), "5,2634 ms");
  EXPECT_EQ(ctl<Label>("WLabel2", 3).caption(), "2684,375 ms");

  // A new clock rewrites the MOVX entries and the watchdog times.
  setze({"SText1=33"});
  const char* movx[8] = {"2 Takte = 61 ns",   "4 Takte = 121 ns",  "8 Takte = 242 ns",  "12 Takte = 364 ns",
                         "16 Takte = 485 ns", "20 Takte = 606 ns", "24 Takte = 727 ns", "28 Takte = 848 ns"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ctl<ComboBox>("S2Combo1").list(i), movx[i]);
  const char* bisInterrupt[4] = {"3,9719 ms", "31,775 ms", "254,2002 ms", "2033,6019 ms"};
  const char* bisReset[4] = {"3,9874 ms", "31,7905 ms", "254,2158 ms", "2033,6175 ms"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ctl<Label>("WLabel1", i).caption(), bisInterrupt[i]);
    EXPECT_EQ(ctl<Label>("WLabel2", i).caption(), bisReset[i]);
  }
  EXPECT_TRUE(enthaelt("#cpu = 80C320\t; @33 MHz"));
}

// Timer 1 page against serial port 0 on Timer 1.
TEST_F(W320, Timer1PageAgainstPort0Konflikt) {
  setze({"UCheck1=1", "UOption1(1)=1"});
  ASSERT_TRUE(enthaelt("setb TR1\t; Timer 1 Start"));
  const std::string vorher = vorschau();
  antworte(platform::MsgNo);
  setze({"T1Check0=1"});
  erwarteKonflikt(KonfliktT1Seite);
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 0);
  EXPECT_EQ(vorschau(), vorher);

  antworte(platform::MsgYes);
  setze({"T1Check0=1"});
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 0);
  EXPECT_TRUE(aktiv("T1Combo1"));
  EXPECT_FALSE(enthaelt("Serieller Port 0"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

// Port 0 switched on while Timer 1 is the user's: both generators go to Timer 2; asking
// for Timer 1 then raises the question.
TEST_F(W320, Port0GeneratorOnTimer1InOwnUseAsksKonflikt) {
  setze({"T1Check0=1", "UCheck1=1", "UOption1(1)=1"});
  EXPECT_EQ(R(), 1);
  EXPECT_EQ(S(), 1);
  EXPECT_EQ(meldungen(), 0u);
  EXPECT_TRUE(enthaelt("mov T2CON, # 34h"));

  antworte(platform::MsgNo);
  setze({"UCombo1=#0"});
  erwarteKonflikt(KonfliktT1Generator);
  EXPECT_EQ(R(), 1);
  EXPECT_EQ(S(), 1);
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 1);

  antworte(platform::MsgYes);
  setze({"UCombo1=#0"});
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 0);
  EXPECT_EQ(R(), 0);
  EXPECT_TRUE(enthaelt("; Baudrate für Empfang mit Timer 1 erzeugen."));
  EXPECT_EQ(w->sperre.wert(), 0);
}

// "Ja" to the Timer 1 question frees Timer 1 from both ports it clocks: a reload typed
// on the Timer 1 page then stays as typed, and Timer 1 is set up once.
TEST_F(W320, Timer1PageTakesTimer1FromBothPorts) {
  setze({"UCheck1=1", "UOption1(1)=1", "U1Check1=1", "U1Option1(1)=1"});
  antworte(platform::MsgYes);
  setze({"T1Check0=1"});
  erwarteKonflikt(KonfliktT1Seite);
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 0);
  EXPECT_EQ(ctl<CheckBox>("U1Check1").value(), 0);
  setze({"T1Combo1=#2", "T1Text2=80", "T1Check2=1"});
  EXPECT_EQ(ctl<TextBox>("T1Text2").text(), "80");
  const std::string p = vorschau();
  EXPECT_EQ(p.find("mov TH1, #"), p.rfind("mov TH1, #"));
  EXPECT_NE(p.find("mov TH1, #80h\t; Reloadwert"), std::string::npos);
  EXPECT_EQ(w->sperre.wert(), 0);

  // Port 1 alone in a mode of Timer 1 raises the question too.
  setze({"T1Check0=0", "U1Check1=1", "U1Option1(3)=1"});
  antworte(platform::MsgNo);
  setze({"T1Check0=1"});
  erwarteKonflikt(KonfliktT1Seite);
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 0);
  EXPECT_EQ(ctl<CheckBox>("U1Check1").value(), 1);
}

// A "Nein" that would hand the port to a timer the user holds as well leaves the port
// without a timer-clocked mode, asked once.
TEST_F(W320, NeinMitBeidenTimernInEigenerVerwendungFragtEinmal) {
  setze({"UCheck1=1", "UOption1(3)=1"});
  // Both timers the user's while the port is in mode 3: only reachable by bypassing the
  // pages' own rules, which is what the refusal must survive.
  for (const char* name : {"T1Check0", "T2Check0"}) {
    CheckBox& c = ctl<CheckBox>(name);
    auto klick = std::exchange(c.onClick, nullptr);
    c.setValue(1);
    c.onClick = klick;
  }
  int fragen = 0;
  Dialogantworten a;
  a.meldung = [&fragen](const QString&, int style, const QString&) {
    if ((style & 7) != platform::MsgYesNo) return int(platform::MsgOk);
    return ++fragen > 20 ? int(platform::MsgYes) : int(platform::MsgNo);  // a loop ends here
  };
  setDialogantworten(std::move(a));
  setze({"UCombo2=#1"});
  setDialogantworten({});
  EXPECT_EQ(fragen, 1);
  EXPECT_TRUE(ctl<OptionButton>("UOption1", 0).value());
  EXPECT_FALSE(aktiv("UOption1", 1));
  EXPECT_FALSE(aktiv("UOption1", 3));
  EXPECT_FALSE(aktiv("UCombo1"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

// Timer 2 in its own use keeps its reload boxes when a refused generator goes back.
TEST_F(W320, Port0GeneratorOnTimer2InOwnUseAsksKonflikt) {
  setze({"T2Check0=1", "T2Text4=38", "T2Text5=FF", "UCheck1=1", "UOption1(1)=1"});
  EXPECT_EQ(R(), 0);
  EXPECT_EQ(S(), 0);
  antworte(platform::MsgNo);
  setze({"UCombo2=#1"});
  erwarteKonflikt(KonfliktT2Generator);
  EXPECT_EQ(S(), 0);
  EXPECT_EQ(ctl<CheckBox>("T2Check0").value(), 1);
  EXPECT_TRUE(aktiv("T2Text4"));
  EXPECT_TRUE(aktiv("T2Text5"));
  EXPECT_TRUE(enthaelt("mov RCAP2L, # 38h"));

  antworte(platform::MsgYes);
  setze({"UCombo2=#1"});
  EXPECT_EQ(ctl<CheckBox>("T2Check0").value(), 0);
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").listIndex(), 11);
  EXPECT_TRUE(enthaelt("mov T2CON, # 14h\t; Timer 2 als Baudratengenerator für Senden, Timer 2 Run"));
}

TEST_F(W320, Timer2PageAgainstPort0Konflikt) {
  setze({"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1"});
  const std::string vorher = vorschau();
  antworte(platform::MsgNo);
  setze({"T2Check0=1"});
  erwarteKonflikt(KonfliktT2Seite);
  EXPECT_EQ(ctl<CheckBox>("T2Check0").value(), 0);
  EXPECT_EQ(vorschau(), vorher);

  antworte(platform::MsgYes);
  setze({"T2Check0=1"});
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 0);
  EXPECT_TRUE(aktiv("T2Text4"));
  EXPECT_TRUE(enthaelt("; Timer 2:"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

// In mode 0 the port's lists claim nothing, whatever they show.
TEST_F(W320, Timer2PageAsksNothingWhilePort0IsInMode0) {
  setze({"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1", "UOption1(0)=1", "T2Check0=1"});
  EXPECT_EQ(meldungen(), 0u);
  EXPECT_TRUE(aktiv("T2Combo1"));
  EXPECT_TRUE(enthaelt("; Timer 2:"));
}

// Port 1 has only Timer 1: with Timer 1 in use elsewhere it keeps modes 0 and 2.
TEST_F(W320, Port1WithTimer1InOwnUseOffersModes0And2) {
  setze({"U1Check1=1", "U1Option1(3)=1", "U1Check1=0", "T1Check0=1"});
  antworte(platform::MsgOk);
  setze({"U1Check1=1"});
  ASSERT_EQ(meldungen(), 1u);
  EXPECT_EQ(letzteMeldung().prompt,
            u("Die Modi 1 und 3 stehen nicht zur Verfügung, weil Timer 1 für andere Zwecke verwendet wird.\r\n"
              "Geben Sie Timer 1 frei."));
  EXPECT_FALSE(aktiv("U1Option1", 1));
  EXPECT_FALSE(aktiv("U1Option1", 3));
  EXPECT_TRUE(ctl<OptionButton>("U1Option1", 0).value());
  EXPECT_FALSE(aktiv("U1Combo1"));
  setze({"U1Check1=0"});
  EXPECT_TRUE(aktiv("U1Option1", 1));
}

// Port 1 on Timer 1 sets up Timer 1 once, by what port 0 did in this run, not by the
// text it wrote: in Timer 0's mode 3 port 0 writes no "setb TR1" and still owns Timer 1.
TEST_F(W320, Port1SharesTimer1WithPort0) {
  setze({"UCheck1=1", "UOption1(1)=1", "U1Check1=1", "U1Option1(1)=1"});
  EXPECT_EQ(ctl<ComboBox>("U1Combo1").text(), "19200");
  const std::string p = vorschau();
  EXPECT_EQ(p.find("mov TMOD, # 20h"), p.rfind("mov TMOD, # 20h"));
  // SMOD doubles port 0 only, SMOD_1 port 1 only.
  setze({"UCheck4=1"});
  EXPECT_EQ(ctl<ComboBox>("U1Combo1").text(), "9600");
  setze({"U1Check4=1"});
  EXPECT_EQ(ctl<ComboBox>("U1Combo1").text(), "19200");
  setze({"UCheck4=0", "U1Check4=0"});

  antworte(platform::MsgOk);
  setze({"T0Combo1=#3"});
  const std::string q = vorschau();
  EXPECT_EQ(q.find("setb TR1\t; Timer 1 Start"), std::string::npos);
  EXPECT_EQ(q.find("mov TMOD, # 20h"), q.rfind("mov TMOD, # 20h"));
  EXPECT_NE(q.find("mov SCON1, # 40h"), std::string::npos);
}

// Port 1 keeps its own rate while port 0 runs on Timer 2 alone; with Timer 1 sending
// for port 0 it takes that rate.
TEST_F(W320, Port1KeepsItsRateUnlessPort0UsesTimer1) {
  setze({"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1"});
  setze({"U1Check1=1", "U1Option1(1)=1", "U1Combo1=4800", "UCheck3=1"});
  EXPECT_EQ(ctl<ComboBox>("U1Combo1").text(), "4800");
  EXPECT_TRUE(enthaelt("mov TH1, # F2h"));
  setze({"UCombo2=#0", "UCombo4=9600"});
  EXPECT_EQ(ctl<ComboBox>("U1Combo1").text(), "9600");
}

// Giving Timer 1 back from a "Konflikt" Yes switches port 0 off and on: the port's
// mode then sets Timer 1 up as its baud generator (8-bit reload, both run boxes).
TEST_F(W320, Timer1GivenBackRebuildsPort0) {
  setze({"T1Check0=1", "T1Combo1=#1", "UCheck1=1", "UOption1(3)=1"});
  ASSERT_EQ(R(), 1);
  antworte(platform::MsgYes);
  setze({"UCombo1=#0"});
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 0);
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 1);
  EXPECT_TRUE(aktiv("UCombo1"));
  EXPECT_EQ(ctl<ComboBox>("T1Combo1").listIndex(), 2);
  EXPECT_EQ(ctl<CheckBox>("T1Check2").value(), 1);
  EXPECT_EQ(ctl<CheckBox>("T0Check3").value(), 1);
  EXPECT_EQ(w->sperre.wert(), 0);
}

// The fourteen modes of the Timer 2 page and what each shows.
TEST_F(W320, Timer2PageFollowsItsMode) {
  setze({"T2Check0=1"});
  struct Zeile {
    bool rechner, t2ex, richtung, reload;
  } tabelle[14] = {
      {false, false, false, true}, {true, false, false, true},  {true, false, false, true},
      {true, false, false, true},  {false, false, false, false}, {false, false, false, true},
      {false, false, false, true}, {false, false, false, true}, {false, false, false, true},
      {false, false, false, false}, {true, true, false, true},  {true, true, true, true},
      {false, true, true, true},   {true, true, true, true}};
  ASSERT_EQ(ctl<ComboBox>("T2Combo1").listCount(), 14);
  for (int i = 0; i < 14; ++i) {
    setze({QString("T2Combo1=#%1").arg(i).toUtf8().constData()});
    EXPECT_EQ(sichtbar("T2Command1"), tabelle[i].rechner) << i;
    EXPECT_EQ(sichtbar("T2Check1"), tabelle[i].t2ex) << i;
    EXPECT_EQ(sichtbar("T2Frame1"), tabelle[i].richtung) << i;
    EXPECT_EQ(aktiv("T2Text4"), tabelle[i].reload) << i;
    EXPECT_EQ(aktiv("T2Text5"), tabelle[i].reload) << i;
  }
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").list(11), u("Baudratengenerator, Taktquelle = Osziillator"));
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").list(3), u("Timer, Autoreload und extern getriggerter Reload  (T2EX)"));
}

// The Timer 2 lines and descriptions: T2CON and T2MOD by mode, the T2EX comment only
// while its box shows, no RCAP2 lines from greyed boxes.
TEST_F(W320, Timer2LinesAndDescriptions) {
  setze({"T2Check0=1", "T2Text5=FF", "T2Text4=30"});
  EXPECT_EQ(ctl<TextBox>("T2Text1").text(),
            u("Timer 2 ist ein 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei "
              "Überlauf. Die Überlauffrequenz beträgt 10016,03 Hz, die Periodendauer 0,09984 ms."));
  EXPECT_TRUE(enthaelt("Periodendauer 0,09984 ms.\nmov RCAP2L, # 30h\nmov RCAP2H, # FFh\nsetb TR2\t; Timer 2 läuft."));
  EXPECT_FALSE(enthaelt("T2CON"));

  // Capture: the reload boxes are greyed and write nothing; a hidden T2EX box adds no comment.
  setze({"T2Combo1=#11", "T2Check1=1", "T2Combo1=#4"});
  EXPECT_TRUE(enthaelt("\nmov T2CON, # 9h\nsetb TR2"));
  EXPECT_FALSE(enthaelt("mov RCAP2"));
  setze({"T2Combo1=#0"});
  EXPECT_TRUE(enthaelt("Periodendauer 31,45728 ms.\nmov T2CON, # 1h\nmov RCAP2L"));

  const std::string t2ex = "\t; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)";
  setze({"T2Combo1=#12"});
  EXPECT_TRUE(enthaelt(("mov T2CON, # 3Ah" + t2ex + "\n").c_str()));
  setze({"T2Check1=0", "T2Combo1=#10"});
  EXPECT_FALSE(enthaelt("T2CON"));
  EXPECT_TRUE(enthaelt("mov T2MOD, # 2h"));
  setze({"T2Combo1=#11", "T2Text5=FF", "T2Text4=AF", "T2Option1(1)=1", "T2Check1=1"});
  EXPECT_TRUE(enthaelt(("mov T2CON, # 28h" + t2ex + "\n").c_str()));
  EXPECT_EQ(ctl<TextBox>("T2Text1").text(),
            u("Timer 2 wird als Baudratengenerator für Empfang verwendet. Die Baudrate beträgt 9645,062 Baud.\r\n"
              "Sie verwenden den Eingang T2EX als zusätzlichen externen Interrupt. Eine negative Flanke an T2EX setzt "
              "das Bit EXF2. Dieses kann den Timer 2 Interrupt auslösen. Geben Sie dazu den Timer 2 Interrupt "
              "frei."));
  // The comment line takes the description without the note.
  EXPECT_TRUE(enthaelt("; Timer 2 wird als Baudratengenerator für Empfang verwendet. Die Baudrate beträgt "
                       "9645,062 Baud.\nmov T2CON"));

  // Given back while port 0 sends with it: "orl", the description of a baud generator.
  setze({"T2Check0=0", "UCheck1=1", "UOption1(1)=1", "UCombo2=#1"});
  EXPECT_TRUE(enthaelt(("orl T2CON, # 8" + t2ex + "\n").c_str()));
  EXPECT_EQ(ctl<TextBox>("T2Text1").text().left(48), u("Timer 2 wird als Baudratengenerator verwendet.\r\n"));
}

// The Timer 2 calculator: its divider by mode and timer clock; a request faster than
// the reload can give takes the fastest reload, FFFFh.
TEST_F(W320, Timer2Calculator) {
  setze({"T2Check0=1"});
  struct Fall {
    int modus;
    const char* schnell;
    const char* antwort;
    const char *high, *low;
  } faelle[] = {{1, "S2Check1(2)=0", "10000", "FF", "30"},     {11, "S2Check1(2)=0", "9600", "FF", "AF"},
                {10, "S2Check1(2)=0", "1000", "E7", "96"},     {10, "S2Check1(2)=0", "1000000000", "FF", "FF"},
                {1, "S2Check1(2)=1", "10000", "FD", "8F"},     {13, "S2Check1(2)=1", "9600", "FF", "AF"}};
  for (const Fall& f : faelle) {
    setze({f.schnell, QString("T2Combo1=#%1").arg(f.modus).toUtf8().constData()});
    DialogScript::pushInputBoxAnswer(f.antwort);
    setze({"T2Command1=1"});
    EXPECT_EQ(ctl<TextBox>("T2Text5").text(), f.high) << f.modus << " " << f.antwort;
    EXPECT_EQ(ctl<TextBox>("T2Text4").text(), f.low) << f.modus << " " << f.antwort;
  }
  EXPECT_EQ(letzteMeldung().title, "Timer 2 Autorelaod");
  EXPECT_TRUE(enthaelt("mov RCAP2L, # AFh\nmov RCAP2H, # FFh"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

// Timer 0 in mode 3: its high byte counts at Timer 0's clock (fosc/4 with T0M), also
// while the low byte counts pins.
TEST_F(W320, Timer0Mode3ReportsTheHighByteAtItsClock) {
  setze({"S2Check1(0)=1", "T0Combo1=#3"});
  EXPECT_EQ(ctl<TextBox>("T0Text3").text(),
            u("Die Überlauffrequenz des Timer 0 beträgt 24414,06 Hz, die Periodendauer 0,04096 ms.\r\n"
              "Die Überlauffrequenz des Timer 1 beträgt 24414,06 Hz, die Periodendauer 0,04096 ms.\r\n"));
  const char* hoch = "Die Überlauffrequenz des Timer 1 beträgt 24414,06 Hz, die Periodendauer 0,04096 ms.";
  setze({"T0Option1(1)=1"});
  EXPECT_TRUE(ctl<TextBox>("T0Text3").text().endsWith(u(hoch)));
  EXPECT_TRUE(enthaelt((std::string("; ") + hoch + "\n").c_str()));
  setze({"S2Check1(0)=0"});
  EXPECT_TRUE(ctl<TextBox>("T0Text3").text().endsWith(
      u("Die Überlauffrequenz des Timer 1 beträgt 8138,021 Hz, die Periodendauer 0,12288 ms.")));
}

// Port 0's generator lists drive the rate rows and the Timer 2 page.
TEST_F(W320, Port0GeneratorsMoveTheRateRowsAndTheTimer2Page) {
  setze({"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1"});
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").listIndex(), 11);
  EXPECT_TRUE(ctl<OptionButton>("T2Option1", 2).value());
  EXPECT_FALSE(aktiv("UCheck4"));
  EXPECT_FALSE(sichtbar("UCombo4"));
  EXPECT_EQ(ctl<ComboBox>("UCombo3").top(), 3645);
  setze({"UCombo2=#0"});
  EXPECT_TRUE(sichtbar("UCombo4"));
  EXPECT_EQ(ctl<ComboBox>("UCombo3").top(), 3405);
  EXPECT_EQ(ctl<ComboBox>("UCombo4").top(), 3885);
  EXPECT_TRUE(ctl<OptionButton>("T2Option1", 1).value());
  EXPECT_TRUE(aktiv("UCheck4"));
  setze({"UCombo1=#0"});
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").listIndex(), 1);
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "00");
  EXPECT_FALSE(aktiv("T2Text4"));
  EXPECT_TRUE(sichtbar("T2Check1"));
  EXPECT_EQ(ctl<ComboBox>("UCombo3").top(), 3645);
  // Modes 0 and 2 leave Timer 1 alone; 1 and 3 put it into its 8-bit reload mode.
  EXPECT_EQ(ctl<ComboBox>("T1Combo1").listIndex(), 2);
  EXPECT_EQ(ctl<CheckBox>("T1Check2").value(), 1);
  setze({"UOption1(2)=1"});
  EXPECT_EQ(ctl<CheckBox>("T1Check2").value(), 0);
  EXPECT_EQ(ctl<CheckBox>("T0Check3").value(), 0);
  EXPECT_EQ(ctl<CheckBox>("UCheck2").caption(), "Multicontroller Kommunikation freigeben");
}

// The reload lines of both ports at the Part's rates (25 MHz).
TEST_F(W320, BaudReloadLines) {
  struct Fall {
    std::initializer_list<const char*> settings;
    const char* zeilen;
  } faelle[] = {
      {{"UCheck1=1", "UOption1(1)=1", "UCheck4=1"},
       "mov TH1, # F9h\t; Reloadwert für Baudrate 18601,19\nsetb TR1\t; Timer 1 Start\n"
       "orl PCON, # 80h\t; Bit SMOD für Baudratenverdoppelung setzen\n"},
      {{"UCheck1=1", "UOption1(1)=1", "UCombo3=110"}, "mov TH1, # 0h\t; Reloadwert für Baudrate 254,3132\n"},
      {{"UCheck1=1", "UOption1(3)=1", "UCombo1=#1", "UCombo2=#1", "UCombo3=300"},
       "mov RCAP2L, # D4h\t; Reloadwerte für\nmov RCAP2H, # F5h\t; 300,0192 Baud\n"},
      // Receiving on Timer 1 without a rate: only the sending block.
      {{"UCheck1=1", "UOption1(1)=1", "UCombo2=#1", "UCombo3=0"},
       "Überlauf\n\n; Baudrate für Senden mit Timer 2 erzeugen:\nmov RCAP2L"},
      // The framing bit comes last, after both SCON lines: port 1 sets it beside port 0 as
      // well; port 0 keeps SMOD in its own PCON line.
      {{"U1Check1=1", "U1Option1(1)=1", "U1Check5=1"}, "setb TR1\t; Timer 1 Start\norl PCON, # 40h\t; Framing Error erkennen\n\n"},
      {{"U1Check1=1", "U1Option1(1)=1", "U1Check5=1", "UCheck1=1", "UOption1(3)=1", "UCheck4=1"},
       "setb TR1\t; Timer 1 Start\norl PCON, # 80h\t; Bit SMOD für Baudratenverdoppelung setzen\n\n; Serieller Port 1\n"
       "mov SCON1, # 40h\t; Modus 1, asynchron, 10 Bit, Baudrate Timer 1 Überlauf\norl PCON, # 40h\t; Framing Error "
       "erkennen\n\n"},
  };
  for (const Fall& f : faelle) {
    w->unload();
    flushDeletes();
    w = new Assistent320();
    w->laden();
    setze(f.settings);
    EXPECT_TRUE(enthaelt(f.zeilen)) << f.zeilen << "\n" << vorschau();
  }
  setze({"SText1=40", "U1Check2=1", "U1Option1(0)=1"});
  EXPECT_TRUE(ctl<OptionButton>("U1Option1", 0).caption().endsWith("1E+07 Baud"));
}

// "Frequenz vorgeben" of Timer 0 divides by Timer 0's clock.
TEST_F(W320, Timer0CalculatorUsesItsClock) {
  setze({"T0Combo1=#2"});
  DialogScript::pushInputBoxAnswer("10000");
  setze({"T0Command1=1"});
  EXPECT_EQ(ctl<TextBox>("T0Text2").text(), "30");
  setze({"S2Check1(0)=1"});
  DialogScript::pushInputBoxAnswer("10000");
  setze({"T0Command1=1"});
  EXPECT_EQ(ctl<TextBox>("T0Text2").text(), "00");
}

// A baud mode of the user's own Timer 2 would clock the port that Timer 1 clocks.
TEST_F(W320, OwnTimer2BaudModeAgainstPort0OnTimer1) {
  setze({"UCheck1=1", "UOption1(1)=1", "T2Check0=1"});
  EXPECT_EQ(meldungen(), 0u);
  antworte(platform::MsgNo);
  setze({"T2Combo1=#11"});
  EXPECT_EQ(letzteMeldung().title, "Konflikt");
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").listIndex(), 1);
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 1);
  antworte(platform::MsgYes);
  setze({"T2Combo1=#11"});
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").listIndex(), 11);
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 0);
  EXPECT_TRUE(enthaelt("mov T2CON, # 30h\n"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

// Runs that must not fail or leave the lock held.
TEST_F(W320, HardInputsKeepTheWindowUsable) {
  // Timer 2 at fosc/16 and faster: the reload stays in 16 bits.
  setze({"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1", "UCombo3=2000000"});
  EXPECT_TRUE(enthaelt("mov RCAP2L, # FFh\t; Reloadwerte für\nmov RCAP2H, # FFh"));
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "FF");
  // A clock typed into no number: the input error, the preview of the last number
  // kept, the lock free.
  antworte(platform::MsgOk);
  antworte(platform::MsgOk);
  setze({"SText1=1,2,3"});
  EXPECT_EQ(letzteMeldung().prompt.left(13), u("Fehler Nummer"));
  EXPECT_TRUE(enthaelt("@1,2 MHz"));
  EXPECT_EQ(w->sperre.wert(), 0);
  setze({"SText1=20"});
  EXPECT_TRUE(enthaelt("@20 MHz"));
}

// The two views of a slave address stay in step.
TEST_F(W320, SlaveAddressViewsFollowEachOther) {
  setze({"MCText1(1)=101"});
  EXPECT_EQ(ctl<TextBox>("MCText2", 1).text(), "5");
  EXPECT_TRUE(enthaelt("mov SADEN0, # 5h"));
  setze({"MCText2(2)=F"});
  EXPECT_EQ(ctl<TextBox>("MCText1", 2).text(), "00001111");
  EXPECT_TRUE(enthaelt("mov SADDR1, # Fh"));
}

}  // namespace
}  // namespace tavrin::wizards::test

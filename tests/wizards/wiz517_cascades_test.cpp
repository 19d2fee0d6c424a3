// The C517 window's rules: the serial pages' enabled states, Timer 1 against serial
// port 0's baud source, the interrupt pages' exclusive pairs and priority groups, and
// runs that fail on a clock of 0 without touching the preview or keeping the lock.
#include "wizard_test.h"
#include "wizards/c517/assistent517.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::ComboBox;
using platform::DialogScript;
using platform::Label;
using platform::OptionButton;
using platform::Slider;
using platform::TextBox;

using Cascades517 = WizardTest<Assistent517>;

TEST_F(Cascades517, SerialModesSetEnabledStates) {
  setze({"UCheck1=1"});
  struct Fall {
    int modus;
    bool frame2, multi, empfang, doppelt;
  };
  for (const Fall f : {Fall{0, false, false, false, false}, Fall{1, true, false, true, true},
                       Fall{2, false, true, true, true}, Fall{3, true, true, true, true}}) {
    setze({f.modus == 0 ? "UOption1(0)=1" : f.modus == 1 ? "UOption1(1)=1" : f.modus == 2 ? "UOption1(2)=1" : "UOption1(3)=1"});
    EXPECT_EQ(sichtbar("UFrame2"), f.frame2) << f.modus;
    EXPECT_EQ(aktiv("UCheck2"), f.multi) << f.modus;
    EXPECT_EQ(aktiv("UCheck3"), f.empfang) << f.modus;
    EXPECT_EQ(aktiv("UCheck4"), f.doppelt) << f.modus;
  }
  // A disabled multiprocessor box keeps its tick but loses SM2.
  setze({"UCheck2=1", "UCheck3=1", "UOption1(1)=1"});
  EXPECT_EQ(ctl<CheckBox>("UCheck2").value(), 1);
  EXPECT_TRUE(enthaelt("mov S0CON, # 50h\t; Modus 1, asynchron, 8 Bit, Datenempfang freigeben\n"));
  // Port 1: the frame and the red line follow its box; mode B disables multiprocessing.
  EXPECT_TRUE(sichtbar("U1Line1"));
  setze({"U1Check0=1", "U2Option2=1"});
  EXPECT_FALSE(sichtbar("U1Line1"));
  EXPECT_TRUE(aktiv("U1Frame1"));
  EXPECT_FALSE(aktiv("U1Check1"));
}

TEST_F(Cascades517, RateBoxesRefilledOnLeaving) {
  setze({"UCheck1=1", "UOption1(1)=1", "U1Check0=1", "UCombo1=", "U1Combo1="});
  w->seriell.UCombo1->setFocus();
  w->seriell.U1Combo1->setFocus();
  verlasse();
  EXPECT_EQ(w->seriell.UCombo1->text(), "300");
  EXPECT_EQ(w->seriell.U1Combo1->text(), "19200");
}

TEST_F(Cascades517, Timer1AgainstSerialBaudSource) {
  setze({"UCheck1=1", "UOption1(1)=1"});
  EXPECT_EQ(ctl<TextBox>("T1Text2").text(), "FD");
  // No: Timer 1 stays free, nothing regenerates.
  antworte(platform::MsgNo);
  EXPECT_EQ(laeufe("T1Check0=1"), 0);
  erwarteKonflikt("Timer 1 wird bereits als Baudratengenerator verwendet. Möchten Sie diese Zuordnung aufheben?");
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 0);
  EXPECT_TRUE(ctl<OptionButton>("UOption2").value());
  // Yes: the port takes its own generator and the Timer 1 option is locked.
  antworte(platform::MsgYes);
  setze({"T1Check0=1"});
  EXPECT_TRUE(ctl<OptionButton>("UOption3").value());
  EXPECT_FALSE(aktiv("UOption2"));
  EXPECT_TRUE(enthaelt("setb BD\t; Taktquelle = Baudratengenerator\n"));
  // Releasing Timer 1 frees the option again.
  setze({"T1Check0=0"});
  EXPECT_TRUE(aktiv("UOption2"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(Cascades517, ExclusivePairsRegenerateOnce) {
  for (auto [a, b] : {std::pair{"ICheck1(1)=1", "ICheck1(2)=1"}, std::pair{"ICheck1(10)=1", "ICheck1(20)=1"},
                      std::pair{"ICheck1(21)=1", "ICheck1(11)=1"}}) {
    setze({a});
    EXPECT_EQ(laeufe(b), 1) << b;
  }
  EXPECT_EQ(ctl<CheckBox>("ICheck1", 1).value(), 0);
  EXPECT_EQ(ctl<CheckBox>("ICheck1", 2).value(), 1);
  EXPECT_EQ(ctl<CheckBox>("ICheck1", 10).value(), 0);
  EXPECT_EQ(ctl<CheckBox>("ICheck1", 21).value(), 0);
  EXPECT_TRUE(enthaelt("setb I2FR\nsetb EX2\t; Externer Interrupt 2, positive Flanke\n"));
  EXPECT_TRUE(enthaelt("setb EX3\t; Externer Interrupt 3, negative Flanke\n"));
}

TEST_F(Cascades517, SliderGroupsShareOneLevel) {
  setze({"IPSlider(6)=3"});
  for (int n : {0, 6, 12}) {
    EXPECT_EQ(ctl<Slider>("IPSlider", n).value(), 3) << n;
    EXPECT_EQ(ctl<Label>("IPLabel", n).caption(), "3") << n;
  }
  EXPECT_EQ(ctl<Slider>("IPSlider", 1).value(), 0);
  setze({"IPSlider(13)=2"});
  EXPECT_EQ(ctl<Label>("IPLabel", 2).caption(), "2");
  EXPECT_EQ(ctl<Label>("IPLabel", 8).caption(), "2");
  EXPECT_TRUE(enthaelt("; Interruptprioritäten\norl IP0, #1h\nmov IP1, #5h\n"));
}

TEST_F(Cascades517, BothInterruptPagesHeadTheirSliders) {
  // "Interrupt 1" carries ILabel1(1), "Interrupt 2" ILabel1(0).
  for (auto [index, seite] : {std::pair{1, 13}, std::pair{0, 14}}) {
    Label& titel = ctl<Label>("ILabel1", index);
    EXPECT_EQ(titel.caption(), QString::fromUtf8("Priorität"));
    EXPECT_EQ(titel.widget()->parentWidget(), w->Rahmen(seite).widget()) << index;
  }
}

TEST_F(Cascades517, ClockZeroStopsTheRunAndFreesTheLock) {
  const std::string vorher = programm();
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  ctl<TextBox>("SText1").setText("0");  // typed, not yet left
  setze({"SCheck0=1"});
  EXPECT_EQ(programm(), vorher);
  EXPECT_EQ(w->sperre.wert(), 0);
  EXPECT_EQ(programm().find("inf"), std::string::npos);
  EXPECT_EQ(ctl<CheckBox>("SCheck0").value(), 1);
  // Leaving the box refills the clock and the next run goes through.
  ctl<TextBox>("SText1").setFocus();
  verlasse();
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "24");
  EXPECT_TRUE(enthaelt("setb CLK\t; Systemtakt ausgeben\n"));
}

}  // namespace
}  // namespace tavrin::wizards::test

// The C515 window's rules: serial port 0 against Timer 1, the Timer 2 page's modes and
// calculator, the watchdog period, the tab pages, the interrupt pages' pairs and
// groups, and runs that fail (an unreadable clock or a pasted rate) without ending the
// program, touching the preview or keeping the lock.
#include "wizard_test.h"
#include "wizards/c515/assistent515.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::ComboBox;
using platform::DialogScript;
using platform::Label;
using platform::OptionButton;
using platform::Slider;
using platform::TextBox;

using Cascades515 = WizardTest<Assistent515>;

TEST_F(Cascades515, StartState) {
  EXPECT_EQ(w->caption(), "Asisstent C515");
  EXPECT_EQ(w->TabStrip1->tabCount(), 10);
  EXPECT_EQ(w->TabStrip1->tab(6).caption, "CC-Register,");
  EXPECT_EQ(ctl<OptionButton>("UOption1", 0).caption(), "Modus 0, synchron, 8 Bit, 1333333 Baud");
  EXPECT_EQ(ctl<OptionButton>("UOption1", 2).caption(), "Modus 2, asynchron, 9 Bit, 250000 Baud");
  EXPECT_EQ(ctl<TextBox>("T0Text3").text(),
            u("Die Überlauffrequenz des Timer 0 beträgt 162,7604 Hz, die Periodendauer 6,144 ms."));
  EXPECT_EQ(ctl<Label>("WDLabel", 1).caption(), "49,152 ms.");
  EXPECT_FALSE(sichtbar("T2Frame1"));
  EXPECT_FALSE(aktiv("T2Text4"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(Cascades515, TabsMovePagesInAndOut) {
  setze({"WDCheck2=1", "TabStrip1=#8"});
  for (int i = 0; i < 10; ++i) EXPECT_EQ(w->Rahmen(i).left(), i == 7 ? 120 : -20000) << i;
  setze({"TabStrip1=#1", "TabStrip1=#8"});
  EXPECT_EQ(ctl<CheckBox>("WDCheck2").value(), 1);
}

TEST_F(Cascades515, Timer1AgainstSerialBaudSource) {
  setze({"UCheck1=1", "UOption1(1)=1"});
  EXPECT_EQ(ctl<TextBox>("T1Text2").text(), "FE");
  antworte(platform::MsgNo);
  EXPECT_EQ(laeufe("T1Check0=1"), 0);
  erwarteKonflikt(KonfliktT1Seite);
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 0);
  antworte(platform::MsgYes);
  setze({"T1Check0=1"});
  EXPECT_TRUE(ctl<OptionButton>("UOption3").value());
  EXPECT_FALSE(aktiv("UOption2"));
  EXPECT_FALSE(sichtbar("UCombo1"));
  EXPECT_EQ(ctl<Label>("ULabel2").caption(), "Baudrate = 6410 Baud");
  EXPECT_TRUE(enthaelt("setb BD\t; verwendet den Baudratengenerator, Baudrate = 6410 Baud\n"));
  // Releasing Timer 1 frees the option; the source stays the generator.
  setze({"T1Check0=0"});
  EXPECT_TRUE(aktiv("UOption2"));
  EXPECT_TRUE(ctl<OptionButton>("UOption3").value());
  setze({"UOption2=1"});
  EXPECT_TRUE(sichtbar("UCombo1"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

// Timer 1 taken while the port runs in mode 0 moves the port to its own generator and
// locks "Timer 1"; mode 1 then asks nothing and must not stop Timer 1 or overwrite its value.
TEST_F(Cascades515, LockedTimer1SourceLeavesTimer1Alone) {
  setze({"UCheck1=1", "T1Check0=1", "T1Combo1=#1", "T1Text2=12", "T1Check2=1"});
  EXPECT_TRUE(ctl<OptionButton>("UOption3").value());
  EXPECT_FALSE(aktiv("UOption2"));
  setze({"UOption1(1)=1"});
  EXPECT_EQ(meldungen(), 0u);
  EXPECT_EQ(ctl<TextBox>("T1Text2").text(), "12");
  EXPECT_FALSE(enthaelt("mov TMOD, # 20h"));
  EXPECT_FALSE(enthaelt("mov TH1, # FEh"));
  EXPECT_TRUE(enthaelt("setb BD\t; verwendet den Baudratengenerator, Baudrate = 6410 Baud\n"));
  EXPECT_TRUE(enthaelt("orl TMOD, # 10h\t; Timer 1 als 16-Bit Timer. \n"));
  EXPECT_TRUE(enthaelt("mov TH1, # 12h\nsetb TR1\t; Timer 1 läuft.\n"));
}

TEST_F(Cascades515, FailedRunsKeepThePreviewAndFreeTheLock) {
  setze({"UCheck1=1", "UOption1(1)=1"});
  const std::string vorher = programm();
  struct Fall {
    const char* box;
    const char* text;
  };
  // A pasted rate, a clock that is no number, one too large for single precision.
  for (const Fall f : {Fall{"UCombo1", "96x0"}, Fall{"SText1", ","}, Fall{"SText1", "9E35"}}) {
    DialogScript::pushMessageBoxAnswer(platform::MsgOk);
    const size_t meldungenVorher = meldungen();
    if (std::string(f.box) == "UCombo1") ctl<ComboBox>(f.box).setText(f.text);
    else ctl<TextBox>(f.box).setText(f.text);
    EXPECT_EQ(programm(), vorher) << f.text;
    EXPECT_EQ(w->sperre.wert(), 0) << f.text;
    ASSERT_EQ(meldungen(), meldungenVorher + 1) << f.text;
    EXPECT_TRUE(letzteMeldung().prompt.startsWith("Fehler Nummer")) << f.text;
    EXPECT_TRUE(letzteMeldung().prompt.endsWith(u(": Überprüfen Sie Ihre Eingaben."))) << f.text;
    if (std::string(f.box) == "UCombo1") ctl<ComboBox>(f.box).setText("19200");
  }
  // Leaving the clock box: an unreadable clock becomes 12 MHz, an empty one 24 MHz.
  ctl<TextBox>("SText1").setFocus();
  verlasse();
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "12");
  EXPECT_TRUE(enthaelt("#cpu = C515\t; @12 MHz\n"));
  ctl<TextBox>("SText1").setFocus();
  ctl<TextBox>("SText1").setText("");
  verlasse();
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "24");
  EXPECT_EQ(ctl<Label>("WDLabel", 1).caption(), "32,768 ms.");
}

// A clock so large that the generator's whole numbers leave every integer range.
TEST_F(Cascades515, HugeClockIsLimitedBeforeWholeNumbers) {
  setze({"UCheck1=1", "UOption1(1)=1", "UOption3=1"});
  ctl<TextBox>("SText1").setText("9E30");  // pasted
  EXPECT_EQ(w->sperre.wert(), 0);
  EXPECT_TRUE(enthaelt("#cpu = C515\t; @9E30 MHz\n"));
  EXPECT_TRUE(enthaelt("setb BD\t; verwendet den Baudratengenerator, Baudrate = 9000000000000000 Baud\n"));
}

TEST_F(Cascades515, Timer2ModesShowAndLock) {
  struct Fall {
    int modus;
    bool t2ex, teiler, rechner, reload;
  };
  for (const Fall f : {Fall{0, true, false, false, false}, Fall{1, true, true, false, false},
                       Fall{2, true, true, true, true}, Fall{3, false, true, false, true},
                       Fall{5, true, true, true, true}, Fall{6, false, true, false, true},
                       Fall{7, true, false, false, false}, Fall{9, false, false, false, true}}) {
    const std::string s = "T2Combo1=#" + std::to_string(f.modus);
    setze({s.c_str()});
    EXPECT_EQ(sichtbar("T2Check1"), f.t2ex) << f.modus;
    EXPECT_EQ(sichtbar("T2Frame1"), f.teiler) << f.modus;
    EXPECT_EQ(sichtbar("T2Command1"), f.rechner) << f.modus;
    EXPECT_EQ(aktiv("T2Text4"), f.reload) << f.modus;
    EXPECT_EQ(aktiv("T2Text5"), f.reload) << f.modus;
  }
}

// CRC is Timer 2's reload register: a reload mode takes it from the compare/capture page,
// and a compare choice there clears the reload boxes.
TEST_F(Cascades515, Timer2AndCompareShareCrc) {
  setze({"CCCombo1(0)=#1", "T2Combo1=#2", "T2Text4=12", "T2Text5=34"});
  EXPECT_FALSE(aktiv("CCCombo1", 0));
  EXPECT_EQ(ctl<ComboBox>("CCCombo1", 0).listIndex(), 0);
  EXPECT_TRUE(enthaelt("mov CRCL, #12h\nmov CRCH, #34h\n"));
  setze({"CCCombo1(1)=#2"});
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "00");
  EXPECT_EQ(ctl<TextBox>("T2Text5").text(), "00");
  setze({"T2Combo1=#1"});
  EXPECT_TRUE(aktiv("CCCombo1", 0));
  EXPECT_EQ(ctl<ComboBox>("CCCombo1", 0).listIndex(), 0);
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(Cascades515, Timer2Calculator) {
  struct Fall {
    const char* takt;
    int teiler;
    const char* antwort;
    const char *low, *high;
  };
  setze({"T2Combo1=#2"});
  for (const Fall f : {Fall{"12", 0, "10000", "9C", "FF"}, Fall{"24", 1, "50", "E0", "B1"},
                       Fall{"16", 0, "1", "0", "0"}, Fall{"12", 0, "2000000", "FF", "FF"}}) {
    ctl<TextBox>("SText1").setText(f.takt);
    ctl<ComboBox>("T2Combo2").setListIndex(f.teiler);
    DialogScript::pushInputBoxAnswer(f.antwort);
    EXPECT_EQ(laeufe("T2Command1=1"), 1) << f.antwort;
    EXPECT_EQ(ctl<TextBox>("T2Text4").text(), f.low) << f.antwort;
    EXPECT_EQ(ctl<TextBox>("T2Text5").text(), f.high) << f.antwort;
  }
  // Cancel and a frequency so low that the reload leaves 32 bits change nothing.
  DialogScript::pushInputBoxCancel();
  setze({"T2Command1=1"});
  DialogScript::pushInputBoxAnswer("0.0000001");
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  setze({"T2Command1=1"});
  EXPECT_TRUE(letzteMeldung().prompt.startsWith("Fehler Nummer"));
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "FF");
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(Cascades515, SerialModesSetEnabledStates) {
  setze({"UCheck1=1"});
  struct Fall {
    const char* option;
    bool frame2, multi, empfang, doppelt;
  };
  for (const Fall f : {Fall{"UOption1(0)=1", false, false, false, false}, Fall{"UOption1(1)=1", true, false, true, true},
                       Fall{"UOption1(2)=1", false, true, true, true}, Fall{"UOption1(3)=1", true, true, true, true}}) {
    setze({f.option});
    EXPECT_EQ(sichtbar("UFrame2"), f.frame2) << f.option;
    EXPECT_EQ(aktiv("UCheck2"), f.multi) << f.option;
    EXPECT_EQ(aktiv("UCheck3"), f.empfang) << f.option;
    EXPECT_EQ(aktiv("UCheck4"), f.doppelt) << f.option;
  }
}

TEST_F(Cascades515, InterruptPairsAndGroups) {
  setze({"ICheck1(10)=1"});
  EXPECT_EQ(laeufe("ICheck1(15)=1"), 1);
  EXPECT_EQ(ctl<CheckBox>("ICheck1", 10).value(), 0);
  setze({"IPSlider(9)=2"});
  EXPECT_EQ(ctl<Slider>("IPSlider", 3).value(), 2);
  EXPECT_EQ(ctl<Label>("IPLabel", 3).caption(), "2");
  EXPECT_TRUE(enthaelt("setb I2FR\nsetb EX2\t; Externer Interrupt 2, positive Flanke\n"));
  EXPECT_TRUE(enthaelt("; Interruptprioritäten\nmov IP1, #8h\n"));
}

TEST_F(Cascades515, SystemBoxesRefilledOnLeaving) {
  setze({"SCheck1=1", "SText3=", "SText4=", "T1Check0=1", "T1Text1=", "T0Text2="});
  ctl<TextBox>("SText3").setFocus();
  ctl<TextBox>("SText4").setFocus();
  ctl<TextBox>("T1Text1").setFocus();
  ctl<TextBox>("T0Text2").setFocus();
  verlasse();
  EXPECT_EQ(ctl<TextBox>("SText3").text(), "0");
  EXPECT_EQ(ctl<TextBox>("SText4").text(), "0");
  EXPECT_EQ(ctl<TextBox>("T1Text1").text(), "00");
  EXPECT_EQ(ctl<TextBox>("T0Text2").text(), "00");
}

}  // namespace
}  // namespace tavrin::wizards::test

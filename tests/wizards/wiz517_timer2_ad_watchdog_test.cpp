// The C517's Timer 2, A/D converter and watchdog pages: their programs (golden, and
// assembled without a diagnostic), the page rules, the two calculators, the Timer 2
// interrupt routine and the watchdog refresh, and runs on a clock of 0.
#include <vector>

#include "golden_programs.h"
#include "wizards/c517/assistent517.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::ComboBox;
using platform::DialogScript;
using platform::Label;
using platform::TextBox;

const std::vector<GoldenCase>& goldenCases() {
  static const std::vector<GoldenCase> cases = {
      {"adwandler_standard", {"ADCheck0=1"}},
      {"adwandler_alles", {"ADCheck0=1", "ADCheck1=1", "ADCheck2=1", "ADList1=#11", "ADCheck4=1"}},
      {"timer2_modus1", {"T2Combo1=#1"}},
      {"timer2_autoreload_ff00", {"T2Combo1=#2", "T2Text5=FF"}},
      // 60000 Hz: a period of 1/60 ms in the exponent form.
      {"timer2_periode_exponent", {"SText1=18", "T2Combo1=#5", "T2Text4=E7", "T2Text5=FF"}},
      {"timer2_reload", {"T2Combo1=#2", "T2Text5=FF", "T2Text2=5", "T2Check1=1", "T2Combo2=#1"}},
      {"timer2_t2ex_teiler96", {"T2Combo1=#6", "T2Combo2=#3", "T2Text4=12"}},
      {"timer2_zaehler_teiler48", {"T2Combo1=#1", "T2Combo2=#2", "T2Combo1=#7", "T2Text3=A"}},
      {"watchdog_start", {"WDCheck1=1", "WDCheck2=1"}},
      {"interrupts_timer_routinen",
       {"WDCheck1=1", "WDCheck3(0)=1", "WDCheck3(2)=1", "WDCheck3(3)=1", "T2Combo1=#1", "T2Check1=1",
        "ICheck1(3)=1", "ICheck1(6)=1", "ICheck1(8)=1", "ICheck1(9)=1", "ICheck1(17)=1", "ADCheck0=1"}},
  };
  return cases;
}

TAVRIN_GOLDEN_SUITE(Golden517Seiten, Assistent517, "golden517", goldenCases());

class Seiten517 : public WizardTest<Assistent517> {
 protected:
  std::string zwischen(const std::string& von, const std::string& bis) {
    const std::string p = programm();
    const size_t a = p.find(von);
    if (a == std::string::npos) return "<fehlt>";
    return p.substr(a, p.find(bis, a + von.size()) - a);
  }
  void takt(const char* mhz) {
    ctl<TextBox>("SText1").setFocus();
    ctl<TextBox>("SText1").setText(mhz);
    verlasse();
  }
};

// ---- A/D converter

TEST_F(Seiten517, AdPageFollowsItsSwitchAndKeepsValues) {
  EXPECT_FALSE(aktiv("ADList1"));
  setze({"ADCheck0=1", "ADCheck1=1", "ADList1=#3"});
  EXPECT_TRUE(enthaelt("; A/D-Wandler: kontinuierliche Konvertierung wählen, Start per Software\n"
                       "orl ADCON0, #8h\nmov ADCON1, #83h\t; Analogeingang ist AIN 3, P7.3\n"));
  setze({"ADCheck0=0"});
  for (const char* c : {"ADCheck1", "ADCheck2", "ADCheck3", "ADCheck4", "ADList1"}) EXPECT_FALSE(aktiv(c)) << c;
  EXPECT_EQ(programm().find("ADCON"), std::string::npos);
  setze({"ADCheck0=1"});
  EXPECT_TRUE(enthaelt("mov ADCON1, #83h"));
}

TEST_F(Seiten517, ReducedAdClockRequiredAbove16MHz) {
  setze({"ADCheck0=1"});
  // 24 MHz: unticking ticks it again.
  setze({"ADCheck3=0"});
  EXPECT_EQ(ctl<CheckBox>("ADCheck3").value(), 1);
  // 12 MHz: the box follows the user; channel 0 without the reduction is 0.
  takt("12");
  setze({"ADCheck3=0"});
  EXPECT_EQ(ctl<CheckBox>("ADCheck3").value(), 0);
  EXPECT_TRUE(enthaelt("mov ADCON1, #0h\t; Analogeingang ist AIN 0, P7.0\n"));
  // 16 leaves it alone (strictly above 16); 20 ticks it on leaving the clock box, and
  // going back to 12 keeps it.
  takt("16");
  EXPECT_EQ(ctl<CheckBox>("ADCheck3").value(), 0);
  takt("20");
  EXPECT_EQ(ctl<CheckBox>("ADCheck3").value(), 1);
  takt("12");
  EXPECT_EQ(ctl<CheckBox>("ADCheck3").value(), 1);
  EXPECT_TRUE(enthaelt("mov ADCON1, #80h"));
  // An unreadable clock is refilled with 24 on leaving.
  antworte(platform::MsgOk);
  takt(",");
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "24");
  EXPECT_EQ(w->sperre.wert(), 0);
}

// ---- Timer 2

TEST_F(Seiten517, Timer2ModesSetThePage) {
  ComboBox& crc = ctl<ComboBox>("CCCombo1", 0);
  struct Fall {
    int modus;
    bool t2ex, teiler, rechner, reload;
  };
  for (const Fall f : {Fall{0, true, false, false, false}, Fall{1, true, true, false, false},
                       Fall{2, true, true, true, true}, Fall{3, false, true, false, true},
                       Fall{5, true, true, true, true}, Fall{6, false, true, false, true},
                       Fall{7, true, false, false, false}, Fall{9, false, false, false, true}}) {
    if (!f.reload) crc.setListIndex(2);
    ctl<ComboBox>("T2Combo1").setListIndex(f.modus);
    EXPECT_EQ(sichtbar("T2Check1"), f.t2ex) << f.modus;
    EXPECT_EQ(sichtbar("T2Frame1"), f.teiler) << f.modus;
    EXPECT_EQ(sichtbar("T2Command1"), f.rechner) << f.modus;
    EXPECT_EQ(aktiv("T2Text4"), f.reload) << f.modus;
    EXPECT_EQ(aktiv("T2Text5"), f.reload) << f.modus;
    // A reload mode takes CRC as its reload register; leaving it frees the list as it is.
    EXPECT_EQ(crc.enabled(), !f.reload) << f.modus;
    EXPECT_EQ(crc.listIndex(), f.reload ? 0 : 2) << f.modus;
  }
}

TEST_F(Seiten517, Timer2LinesFollowModeAndBoxes) {
  // Leaving a reload mode keeps the reload text but drops its line; T2EX box hidden
  // in mode 3 drops EXEN2, mode 1 brings it back.
  setze({"T2Combo1=#2", "T2Text4=38", "T2Check1=1", "T2Combo1=#1"});
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "38");
  EXPECT_EQ(programm().find("CRCL"), std::string::npos);
  EXPECT_TRUE(enthaelt("setb EXEN2\t; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)\n"));
  setze({"T2Combo1=#3"});
  EXPECT_EQ(programm().find("EXEN2"), std::string::npos);
  EXPECT_TRUE(enthaelt("mov CRCL, #38h\n"));
  // Dividers: 24 gives T2PS, 48 the CTCON bit, 96 both.
  struct Fall {
    const char* teiler;
    const char* zeilen;
  };
  setze({"T2Combo1=#1"});
  for (const Fall f : {Fall{"#1", "mov T2CON, #81h\nsetb"}, Fall{"#2", "mov T2CON, #1h\norl CTCON, #80h\n"},
                       Fall{"#3", "mov T2CON, #81h\norl CTCON, #80h\n"}}) {
    ctl<ComboBox>("T2Combo2").setListIndex(f.teiler[1] - '0');
    EXPECT_TRUE(enthaelt(f.zeilen)) << f.teiler;
  }
  // An emptied register box stays empty and counts as 0.
  setze({"T2Text2=5"});
  EXPECT_TRUE(enthaelt("mov TL2, #5h\n"));
  ctl<TextBox>("T2Text2").setText("");
  ctl<TextBox>("T2Text2").setFocus();
  verlasse();
  EXPECT_EQ(ctl<TextBox>("T2Text2").text(), "");
  EXPECT_EQ(programm().find("TL2"), std::string::npos);
}

TEST_F(Seiten517, Timer2ReloadCalculator) {
  setze({"T2Combo1=#2"});
  struct Fall {
    const char* antwort;  // nullptr: Cancel
    const char *low, *high;
  };
  for (const Fall f : {Fall{"10000", "38", "FF"}, Fall{"0", "38", "FF"}, Fall{nullptr, "38", "FF"},
                       Fall{"5000000", "FF", "FF"}, Fall{"30", "0", "0"}, Fall{"1000", "30", "F8"}}) {
    if (f.antwort) DialogScript::pushInputBoxAnswer(f.antwort);
    else DialogScript::pushInputBoxCancel();
    setze({"T2Command1=1"});
    EXPECT_EQ(ctl<TextBox>("T2Text4").text(), f.low) << (f.antwort ? f.antwort : "Abbrechen");
    EXPECT_EQ(ctl<TextBox>("T2Text5").text(), f.high) << (f.antwort ? f.antwort : "Abbrechen");
  }
  EXPECT_EQ(letzteMeldung().title, "Timer 2 Autorelaod");
  EXPECT_TRUE(enthaelt("Die Überlauffrequenz beträgt 1000 Hz, die Periodendauer 1 ms."));
  EXPECT_TRUE(enthaelt("mov CRCL, #30h\nmov CRCH, #F8h\n"));
  EXPECT_EQ(w->sperre.wert(), 0);
  // A frequency so low that the reload leaves 32 bits: the error message, no change.
  DialogScript::pushInputBoxAnswer("0.0001");
  antworte(platform::MsgOk);
  setze({"T2Command1=1"});
  EXPECT_TRUE(letzteMeldung().prompt.startsWith("Fehler Nummer 6 wurde ausgel"));
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "30");
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(Seiten517, Timer2RoutineTellsOverflowFromT2ex) {
  setze({"ICheck1(8)=1"});
  const std::string einfach = "Timer 2 Interrupt:\n\t; Befehle . .\n";
  const std::string zwei =
      "Timer 2 Interrupt:\n\tjbc TF2, Timer 2 Überlauf\n\tclr EXF2\n\t; Befehle für T2EX Trigger . .\nreti\n"
      "Timer 2 Überlauf:\n\t; Befehle . .\nreti\n";
  struct Fall {
    int modus;
    bool t2ex;
    std::string body;
  };
  for (const Fall& f : {Fall{0, false, einfach + "reti\n"}, Fall{0, true, einfach + "\tclr EXF2\nreti\n"},
                        Fall{1, false, einfach + "\tclr TF2\nreti\n"}, Fall{1, true, zwei},
                        Fall{8, false, einfach + "\tclr TF2\nreti\n"}, Fall{3, false, zwei},
                        Fall{9, false, zwei}}) {
    ctl<ComboBox>("T2Combo1").setListIndex(f.modus);
    ctl<CheckBox>("T2Check1").setValue(f.t2ex ? 1 : 0);
    EXPECT_EQ(zwischen("Timer 2 Interrupt:", "\nend") , f.body) << f.modus << " " << f.t2ex;
  }
}

// ---- watchdog

TEST_F(Seiten517, WatchdogPeriodCalculator) {
  struct Fall {
    const char* mhz;
    const char* antwort;
    const char *reload, *teiler, *periode, *zeile;
  };
  for (const Fall f : {Fall{"24", "32.768", "78h", "384", "32,768 ms.", "mov WDTREL, #F8h\n"},
                       Fall{"12", "10", "6Ch", "24", "10,24 ms.", "mov WDTREL, #6Ch\n"},
                       Fall{"12", "1000", "6h", "384", "999,424 ms.", "mov WDTREL, #86h\n"},
                       Fall{"12", "0.1", "7Fh", "24", "0,512 ms.", "mov WDTREL, #7Fh\n"},
                       // 1,152 ms is nearer 1 ms than 0,768 ms (steps of 6,144 / 16 ms).
                       Fall{"16", "1", "7Dh", "24", "1,152 ms.", "mov WDTREL, #7Dh\n"},
                       // "," is no decimal point here: 32 ms, made exactly with 24.
                       Fall{"24", "32,768", "3h", "24", "32 ms.", "mov WDTREL, #3h\n"}}) {
    takt(f.mhz);
    DialogScript::pushInputBoxAnswer(f.antwort);
    setze({"WDCheck1=1", "WDCommand1=1"});
    EXPECT_EQ(ctl<Label>("WDLabel", 2).caption(), f.reload) << f.antwort;
    EXPECT_EQ(ctl<Label>("WDLabel", 4).caption(), f.teiler) << f.antwort;
    EXPECT_EQ(ctl<Label>("WDLabel", 1).caption(), f.periode) << f.antwort;
    EXPECT_TRUE(enthaelt((std::string("; Watchdog: Watchdog Periode ist ") + f.periode + "\n" + f.zeile).c_str()))
        << f.antwort;
  }
  EXPECT_EQ(letzteMeldung().title, "Watchdog Timer Überlaufperiode");
  // Cancel and 0 change nothing; the period text follows the clock even when unused.
  DialogScript::pushInputBoxCancel();
  setze({"WDCommand1=1", "WDCheck1=0"});
  EXPECT_EQ(ctl<Label>("WDLabel", 2).caption(), "3h");
  takt("12");
  EXPECT_EQ(ctl<Label>("WDLabel", 1).caption(), "64 ms.");
  EXPECT_EQ(programm().find("Watchdog"), std::string::npos);
  // A product of clock and period beyond 32 bits: the error message, no change.
  setze({"WDCheck1=1"});
  DialogScript::pushInputBoxAnswer("999999999999");
  antworte(platform::MsgOk);
  setze({"WDCommand1=1"});
  EXPECT_TRUE(letzteMeldung().prompt.startsWith("Fehler Nummer 6 wurde ausgel"));
  EXPECT_EQ(ctl<Label>("WDLabel", 2).caption(), "3h");
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(Seiten517, WatchdogFrameAndRefreshLines) {
  EXPECT_TRUE(sichtbar("WDLine", 0));
  EXPECT_FALSE(aktiv("WDFrame1"));
  // Refresh boxes ticked while the watchdog is unused give no line.
  setze({"WDCheck1=1", "WDCheck3(0)=1", "WDCheck1=0", "ICheck1(3)=1"});
  EXPECT_EQ(zwischen("Timer 0 Interrupt:", "\nend"), "Timer 0 Interrupt:\n\t; Befehle ...\nreti\n");
  setze({"WDCheck1=1"});
  EXPECT_FALSE(sichtbar("WDLine", 0));
  EXPECT_EQ(zwischen("Timer 0 Interrupt:", "\nend"),
            "Timer 0 Interrupt:\n\tsetb WDT: setb SWDT\t; Watchdog rücksetzen\n\t; Befehle ...\nreti\n");
  // R = 0 with divider 24: the comment only.
  EXPECT_TRUE(enthaelt("; Watchdog: Watchdog Periode ist 32,768 ms.\n\n; Interrupts"));
}

// A clock of 0 or one that is no number never reaches a division: the run stops, the
// preview keeps its program, nothing reads "inf", and the lock is free again.
TEST_F(Seiten517, ClockZeroOrUnreadableStopsEveryPage) {
  setze({"T2Combo1=#1", "WDCheck1=1", "ADCheck0=1"});
  const std::string vorher = programm();
  for (const char* t : {"0", ","}) {
    const bool zahl = t[0] == '0';
    if (!zahl) antworte(platform::MsgOk);  // the clock box's own message while typing
    ctl<TextBox>("SText1").setText(t);
    antworte(platform::MsgOk);
    setze({"T2Combo1=#4"});
    EXPECT_EQ(programm(), vorher) << t;
    EXPECT_EQ(w->sperre.wert(), 0) << t;
    EXPECT_EQ(ctl<Label>("WDLabel", 1).caption().indexOf("inf"), -1) << t;
    // The calculators end silently on a clock of 0, with the error message on text.
    DialogScript::pushInputBoxAnswer("10");
    if (!zahl) antworte(platform::MsgOk);
    setze({"WDCommand1=1"});
    EXPECT_EQ(ctl<Label>("WDLabel", 2).caption(), "00h") << t;
    EXPECT_EQ(w->sperre.wert(), 0) << t;
  }
  EXPECT_EQ(letzteMeldung().prompt.left(13), "Fehler Nummer");
}

}  // namespace
}  // namespace tavrin::wizards::test

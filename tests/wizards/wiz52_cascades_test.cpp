// The 80C52/80C32 wizard's handler cascades: the window's start state, who holds
// Timer 1 and Timer 2 between the serial page and the timer pages (with the "Konflikt"
// prompts answered both ways), the Timer 2 page, its calculator and its description.
#include "platform/controls.h"
#include "platform/text.h"
#include "wizard_test.h"
#include "wizards/c52/assistent52.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::ComboBox;
using platform::CommandButton;
using platform::DialogScript;
using platform::Frame;
using platform::OptionButton;
using platform::TextBox;

// The accessors read the controls afresh at each call, so they show what a cascade left behind. In
// the tests, setze() takes settings as "control=value" and works through them in order; "#n" picks
// a list index, and a control array's index stands in parentheses. The order within one list
// matters, because each setting acts on the state the earlier ones produced.
class W52 : public WizardTest<Assistent52> {
 protected:
  // Receive and send generators: 0 "Timer 1", 1 "Timer 2".
  int R() { return ctl<ComboBox>("UCombo1").listIndex(); }
  int S() { return ctl<ComboBox>("UCombo2").listIndex(); }
  // List index of the Timer 2 mode, 0 to 9. Index 1 is the autoreload timer the page starts with;
  // 8 and 9 are the baud rate modes.
  int t2Modus() { return ctl<ComboBox>("T2Combo1").listIndex(); }
  // Index 0 is sending, 1 receiving, 2 both directions. Exactly which one is set shows which
  // directions Timer 2 clocks for the serial port.
  bool richtung(int i) { return ctl<OptionButton>("T2Option1", i).value(); }
};

// ---- the window

TEST_F(W52, FormLoadGivesTheStartStateAndOneProgram) {
  EXPECT_EQ(w->caption(), "Assistent 80C52 / 80C32");
  ASSERT_EQ(w->TabStrip1->tabCount(), 6);
  const char* tabs[] = {"System", "Serieller Port", "Timer 0", "Timer 1", "Timer 2", "Interrupts"};
  // The tab strip counts from 1, the array from 0.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w->TabStrip1->tab(i + 1).caption, tabs[i]) << i;
  // This counter has to be back at 0 once the handlers are through. The tests below check it again
  // after cascades, also after refused and failing ones.
  EXPECT_EQ(w->sperre.wert(), 0);
  // laeufe() counts the regenerations of the program. Loading the form sets many controls but may
  // produce the program only once.
  EXPECT_EQ(laeufe(), 1);
  // The header carries date and time, so this comparison of the whole text needs the fixed clock
  // the tests run with.
  EXPECT_EQ(programm(),
            "; 05.05.2024 14:03:07\n\n#cpu = 80C32\t; @12 MHz\n\n\n; Initialisierung\n\nend\n"
            "; * * * Hauptprogramm Ende * * *\n");
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "12");

  // Serial page: off, both generators Timer 1, one rate box "2400" in the middle.
  EXPECT_EQ(R(), 0);
  EXPECT_EQ(S(), 0);
  EXPECT_EQ(ctl<ComboBox>("UCombo3").text(), "2400");
  EXPECT_EQ(ctl<ComboBox>("UCombo4").text(), "2400");
  EXPECT_FALSE(sichtbar("UCombo4"));
  // 3405 is the position of the single rate box; with two boxes it moves up to 3165.
  EXPECT_EQ(ctl<ComboBox>("UCombo3").top(), 3405);
  for (const char* name : {"UFrame1", "UCombo1", "UCombo2", "UCombo3", "UCombo4", "UCheck3", "UCheck4"})
    EXPECT_FALSE(aktiv(name)) << name;
  EXPECT_TRUE(ctl<OptionButton>("UOption1", 0).value());
  // Mode 0 shifts at a twelfth of the oscillator: 12 MHz / 12 = 1000000 Baud. Mode 2 without
  // doubling uses 12 MHz / 64 = 187500 Baud.
  EXPECT_EQ(ctl<OptionButton>("UOption1", 0).caption(), "Modus 0, synchron, 8 Bit, 1000000 Baud");
  EXPECT_EQ(ctl<OptionButton>("UOption1", 2).caption(), "Modus 2, asynchron, 11 Bit, 187500 Baud");

  // Timer 2 page: not in own use, "Timer, Autoreload-Modus", only the two boxes usable.
  EXPECT_EQ(t2Modus(), 1);
  EXPECT_EQ(ctl<ComboBox>("T2Combo1").text(), "Timer, Autoreload-Modus");
  EXPECT_TRUE(aktiv("T2Check0"));
  EXPECT_TRUE(aktiv("T2Check1"));
  EXPECT_TRUE(sichtbar("T2Check1"));
  for (const char* name : {"T2Combo1", "T2Command1", "T2Frame1", "T2Text2", "T2Text3", "T2Text4", "T2Text5"})
    EXPECT_FALSE(aktiv(name)) << name;
  // The direction frame belongs to the baud rate modes 8 and 9 and is hidden in mode 1, although
  // its option for both directions is already set.
  EXPECT_FALSE(sichtbar("T2Frame1"));
  EXPECT_TRUE(richtung(2));
  for (const char* name : {"T2Text2", "T2Text3", "T2Text4", "T2Text5"}) EXPECT_EQ(ctl<TextBox>(name).text(), "00");
  EXPECT_EQ(ctl<TextBox>("T2Text1").text(),
            u("Timer 2 ist nicht aktiviert.\r\nSie können den Eingang T2EX als zusätzlichen externen Interrupt "
              "verwenden. Dieser verwendet den Interruptvektor des Timer 2. Geben Sie dazu den Timer 2 Interrupt "
              "frei."));
  EXPECT_EQ(ctl<CheckBox>("ICheck1", 5).caption(), "Timer 2 Interrupt");
}

TEST_F(W52, SerialPortOnThenModeOneEnablesTheGeneratorsAndOneRateBox) {
  // The port comes on in mode 0, which has a fixed rate, so the frame opens while the generator
  // boxes stay locked.
  setze({"UCheck1=1"});
  EXPECT_TRUE(aktiv("UFrame1"));
  EXPECT_FALSE(aktiv("UCombo1"));
  EXPECT_FALSE(aktiv("UCheck3"));
  const long vorher = laeufe();
  setze({"UOption1(1)=1"});
  // The mode change enables five controls, yet the program is regenerated only once.
  EXPECT_EQ(laeufe(), vorher + 1);
  for (const char* name : {"UCombo1", "UCombo2", "UCombo3", "UCheck3", "UCheck4"}) EXPECT_TRUE(aktiv(name)) << name;
  EXPECT_FALSE(aktiv("UCheck2"));
  EXPECT_FALSE(sichtbar("UCombo4"));
  EXPECT_EQ(ctl<ComboBox>("UCombo3").text(), "2400");
  // Unlike the 8051 page, the mode leaves Timer 1's page alone while it is free.
  EXPECT_EQ(ctl<CheckBox>("T1Check2").value(), 0);
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W52, ModesZeroAndTwoLeaveTheTimersAlone) {
  // With reception on Timer 2, the Timer 2 page stands in baud mode 8. The loop then checks that
  // changing the serial mode neither resets that page nor the generator choice, even while the
  // generator boxes are locked.
  setze({"UCheck1=1", "UOption1(1)=1", "UCombo1=#1"});
  ASSERT_EQ(t2Modus(), 8);
  for (int mode : {0, 2, 3}) {
    setze({mode == 0 ? "UOption1(0)=1" : mode == 2 ? "UOption1(2)=1" : "UOption1(3)=1"});
    // Only modes 1 and 3 take their rate from a timer. Mode 3 comes last, so it also proves that
    // the boxes locked by modes 0 and 2 open again with the old choice.
    const bool t = mode == 3;
    for (const char* name : {"UCombo1", "UCombo2", "UCombo3", "UCombo4"}) EXPECT_EQ(aktiv(name), t) << mode << name;
    EXPECT_EQ(aktiv("UCheck3"), mode != 0) << mode;
    EXPECT_EQ(aktiv("UCheck2"), mode >= 2) << mode;
    EXPECT_EQ(t2Modus(), 8) << mode;
    EXPECT_EQ(R(), 1) << mode;
  }
}

// ---- the generators and the Timer 2 page

TEST_F(W52, DifferentGeneratorsShowTwoRateBoxesAndTimer2ForOneDirection) {
  setze({"UCheck1=1", "UOption1(1)=1", "UCombo1=#1"});  // receive Timer 2, send Timer 1
  EXPECT_TRUE(sichtbar("UCombo4"));
  EXPECT_EQ(ctl<ComboBox>("UCombo3").top(), 3165);
  // Timer 1 still clocks sending here, so the doubling bit SMOD has something to act on.
  EXPECT_TRUE(aktiv("UCheck4"));
  EXPECT_EQ(t2Modus(), 8);
  EXPECT_TRUE(richtung(1));  // "Empfang"
  EXPECT_FALSE(aktiv("T2Text4"));
  EXPECT_FALSE(aktiv("T2Text5"));
  EXPECT_FALSE(aktiv("T2Frame1"));
  EXPECT_EQ(ctl<TextBox>("T2Text1").text(),
            u("Timer 2 wird als Baudratengenerator verwendet.\r\nSie können den Eingang T2EX als zusätzlichen "
              "externen Interrupt verwenden. Dieser verwendet den Interruptvektor des Timer 2. Geben Sie dazu den "
              "Timer 2 Interrupt frei."));
  // 12 MHz / (32 * 2400) = 156.25, rounded to 156; 65536 - 156 = 65380 = FF64h. T2Text4 holds the
  // low byte and T2Text5 the high byte.
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "64");  // the generator's reload for 2400 Baud
  EXPECT_EQ(ctl<TextBox>("T2Text5").text(), "FF");

  setze({"UCombo1=#0", "UCombo2=#1"});  // receive Timer 1, send Timer 2
  EXPECT_TRUE(richtung(0));             // "Senden"

  // Sending is on Timer 2 already from the step before, so this one change puts both directions
  // there and a single rate box is enough again.
  setze({"UCombo1=#1"});  // both Timer 2
  EXPECT_FALSE(sichtbar("UCombo4"));
  EXPECT_EQ(ctl<ComboBox>("UCombo3").top(), 3405);
  EXPECT_TRUE(richtung(2));
  // SMOD doubles rates made with Timer 1 but not those made with Timer 2. With both directions on
  // Timer 2 the box is therefore locked in modes 1 and 3, while mode 2 divides the oscillator and
  // does depend on SMOD.
  EXPECT_FALSE(aktiv("UCheck4"));
  setze({"UOption1(3)=1"});
  EXPECT_FALSE(aktiv("UCheck4"));
  setze({"UOption1(2)=1"});
  EXPECT_TRUE(aktiv("UCheck4"));
  setze({"UOption1(1)=1"});

  // Once neither direction uses Timer 2, its page returns to the start state: autoreload mode with
  // reload 0000h. The values the generator had entered must not stay behind.
  setze({"UCombo1=#0", "UCombo2=#0"});  // both Timer 1: Timer 2 goes back
  EXPECT_EQ(t2Modus(), 1);
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "00");
  EXPECT_EQ(ctl<TextBox>("T2Text5").text(), "00");
  EXPECT_TRUE(sichtbar("T2Check1"));
  EXPECT_FALSE(aktiv("T2Text4"));
  EXPECT_TRUE(aktiv("UCheck4"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W52, Timer2PageFollowsItsMode) {
  setze({"T2Check0=1"});
  // One row per Timer 2 mode, in list order: calculator button visible, reload boxes usable, T2EX
  // box visible, direction frame visible. Modes 3 and 7 have no reload, and only the baud modes 8
  // and 9 offer T2EX and a direction.
  struct Zeile {
    bool rechner, reload, t2ex, richtung;
  } tabelle[] = {{false, true, false, false}, {true, true, false, false},  {true, true, false, false},
                 {false, false, false, false}, {false, true, false, false}, {false, true, false, false},
                 {false, true, false, false}, {false, false, false, false}, {true, true, true, true},
                 {false, true, true, true}};
  // Running through the modes in order also tests the way back: mode 4 has to enable the reload
  // boxes that mode 3 locked, and mode 8 those locked by mode 7.
  for (int i = 0; i < 10; ++i) {
    setze({QString("T2Combo1=#%1").arg(i).toUtf8().constData()});
    EXPECT_EQ(sichtbar("T2Command1"), tabelle[i].rechner) << i;
    EXPECT_EQ(aktiv("T2Text4"), tabelle[i].reload) << i;
    EXPECT_EQ(aktiv("T2Text5"), tabelle[i].reload) << i;
    EXPECT_EQ(sichtbar("T2Check1"), tabelle[i].t2ex) << i;
    EXPECT_EQ(sichtbar("T2Frame1"), tabelle[i].richtung) << i;
  }
  setze({"T2Combo1=#0"});
  EXPECT_TRUE(aktiv("T2Text4"));  // mode 0 after a capture mode enables them again
  setze({"T2Check0=0"});
  for (const char* name : {"T2Combo1", "T2Text2", "T2Text3", "T2Text4", "T2Text5", "T2Command1", "T2Frame1"})
    EXPECT_FALSE(aktiv(name)) << name;
  // With Timer 2 not in own use, T2EX is free as an extra external interrupt, so its box shows
  // again although mode 0 hid it.
  EXPECT_TRUE(sichtbar("T2Check1"));
}

TEST_F(W52, Timer2DescriptionsAndT2exNote) {
  setze({"T2Check0=1"});
  // With reload 0000h the timer counts 65536 steps of 1 µs at 12 MHz, which makes 65.536 ms or
  // 15.25879 Hz. The text uses the decimal comma.
  EXPECT_EQ(ctl<TextBox>("T2Text1").text(),
            u("Timer 2 ist ein 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei "
              "Überlauf. Die Überlauffrequenz beträgt 15,25879 Hz, die Periodendauer 65,536 ms."));
  setze({"T2Combo1=#8", "T2Option1(0)=1", "T2Check1=1"});
  // In baud mode the timer counts at half the oscillator and the port divides by 16: 12 MHz / (32
  // * 65536) = 5.722046 Baud.
  EXPECT_EQ(ctl<TextBox>("T2Text1").text(),
            u("Timer 2 wird als Baudratengenerator für Senden verwendet. Die Baudrate beträgt 5,722046 Baud.\r\n"
              "Sie verwenden den Eingang T2EX als zusätzlichen externen Interrupt. Eine negative Flanke an T2EX "
              "setzt das Bit EXF2. Dieses kann den Timer 2 Interrupt auslösen. Geben Sie dazu den Timer 2 Interrupt "
              "frei."));
  // 18h is TCLK (10h) for sending plus EXEN2 (08h) for the T2EX input. The blank after "#" marks
  // lines from the Timer 2 page; the serial port's own T2CON lines are written without it, and the
  // searches in this file rely on that difference.
  EXPECT_TRUE(enthaelt("; Timer 2 wird als Baudratengenerator für Senden verwendet. Die Baudrate beträgt 5,722046 "
                       "Baud.\nmov T2CON, # 18h\t; T2EX-Eingang"));
  // Enabling the Timer 2 interrupt on the interrupt page rewrites the note on the Timer 2 page:
  // the request to enable it gives way to the statement that it is triggered.
  setze({"ICheck1(5)=1"});
  EXPECT_TRUE(ctl<TextBox>("T2Text1").text().endsWith(u("Dieses löst den Timer 2 Interrupt aus.")));
}

// ---- who holds the timers

TEST_F(W52, SerialPortOnWithBothTimersInOwnUse) {
  // Mode 1 is chosen first and the port switched off again, so both timers can be claimed without
  // a question and the port later comes back on in a mode it can no longer have.
  setze({"UCheck1=1", "UOption1(1)=1", "UCheck1=0", "T1Check0=1", "T2Check0=1"});
  // Answers are queued before the action, because the dialog opens and closes inside setze().
  antworte(platform::MsgOk);
  setze({"UCheck1=1"});
  EXPECT_EQ(letzteMeldung().prompt,
            u("Die Modi 1 und 3 stehen nicht zur Verfügung, weil Timer 1 und Timer 2 für andere Zwecke verwendet "
              "werden.\r\nGeben Sie einen dieser Timer frei."));
  EXPECT_TRUE(ctl<OptionButton>("UOption1", 0).value());
  EXPECT_FALSE(aktiv("UOption1", 1));
  EXPECT_FALSE(aktiv("UOption1", 3));
  EXPECT_FALSE(aktiv("UCombo1"));
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 1);
  EXPECT_EQ(ctl<CheckBox>("T2Check0").value(), 1);

  // With mode 2 the mode stays.
  setze({"UOption1(2)=1", "UCheck1=0"});
  EXPECT_TRUE(aktiv("UOption1", 1));
  antworte(platform::MsgOk);
  setze({"UCheck1=1"});
  EXPECT_TRUE(ctl<OptionButton>("UOption1", 2).value());
  EXPECT_FALSE(aktiv("UOption1", 3));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W52, SerialPortOnMovesTheGeneratorsToTheFreeTimer) {
  // Timer 1 is claimed before the port comes on, so both generators go to Timer 2. This happens
  // even though the port is still in mode 0, and without a message.
  setze({"T1Check0=1", "UCheck1=1"});
  EXPECT_EQ(R(), 1);
  EXPECT_EQ(S(), 1);
  EXPECT_EQ(t2Modus(), 8);
  EXPECT_TRUE(richtung(2));
  EXPECT_EQ(meldungen(), 0u);
  setze({"UOption1(1)=1"});
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 1);  // Timer 1 stays the user's
  // 34h is RCLK (20h) and TCLK (10h) for both directions plus TR2 (04h), which starts the timer.
  EXPECT_TRUE(enthaelt("mov T2CON, #34h"));

  // Giving Timer 1 up recomputes the page; the generators stay at Timer 2.
  setze({"T1Check0=0"});
  // A timer becoming free does not pull the generators back; they move only when their own timer
  // is taken or the user chooses.
  EXPECT_EQ(R(), 1);
  EXPECT_EQ(S(), 1);
  EXPECT_TRUE(ctl<OptionButton>("UOption1", 1).value());
  EXPECT_FALSE(aktiv("T1Combo1"));

  // The mirrored case: now Timer 2 is in own use and Timer 1 is free, so switching the port on
  // moves both generators to Timer 1.
  setze({"UCheck1=0", "T2Check0=1", "T2Combo1=#0", "UCheck1=1"});
  EXPECT_EQ(R(), 0);
  EXPECT_EQ(S(), 0);
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W52, ModeWithATimerInOwnUseTakesItSilently) {
  // Timer 1: the generators name it while the port runs in mode 0.
  setze({"UCheck1=1", "T1Check0=1", "T1Combo1=#1"});
  setze({"UOption1(1)=1"});
  EXPECT_EQ(meldungen(), 0u);
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 0);
  // The serial port needs Timer 1 in mode 2, 8 bits with automatic reload, and replaces the user's
  // mode 1.
  EXPECT_EQ(ctl<ComboBox>("T1Combo1").listIndex(), 2);
  EXPECT_EQ(ctl<CheckBox>("T1Check2").value(), 1);
  EXPECT_EQ(ctl<CheckBox>("T0Check3").value(), 1);
  EXPECT_FALSE(aktiv("T1Combo1"));
  // 12 MHz / (12 * 32 * 2400) = 13.02, rounded to 13; 256 - 13 = 243 = F3h.
  EXPECT_TRUE(enthaelt("mov TH1, #F3h"));

  // Timer 2: the receive generator names it; the page goes back to the baud mode.
  setze({"UCombo1=#1", "UOption1(0)=1", "T2Check0=1", "T2Combo1=#0"});
  ASSERT_EQ(ctl<CheckBox>("T2Check0").value(), 1);
  setze({"UOption1(3)=1"});
  EXPECT_EQ(meldungen(), 0u);
  EXPECT_EQ(ctl<CheckBox>("T2Check0").value(), 0);
  EXPECT_EQ(t2Modus(), 8);
  EXPECT_TRUE(richtung(1));  // "Empfang"
  // 24h is RCLK (20h) plus TR2 (04h): Timer 2 clocks reception only, while sending stays on Timer
  // 1.
  EXPECT_TRUE(enthaelt("mov T2CON, #24h"));
  // This heading opens the Timer 2 page's own block. It must be gone once the serial port holds
  // the timer, or the program would set up Timer 2 twice.
  EXPECT_FALSE(enthaelt("; Timer 2:"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

// A baud mode of Timer 2's own while the port clocks from Timer 1 would make the port
// run at Timer 2's rate: the choice asks, and the program never holds both claims.
TEST_F(W52, Timer2BaudModeAgainstThePortOnTimer1) {
  constexpr const char* Frage = "Der serielle Port erzeugt seine Baudrate mit Timer 1.\r\nMöchten Sie diese Zuordnung aufheben?";
  // Mode 3 is no baud mode, so Timer 2 can be in own use beside a port clocked by Timer 1. The
  // conflict starts only with mode 8 or 9.
  setze({"SText1=11.0592", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCombo3=9600", "T2Check0=1", "T2Combo1=#3"});
  antworte(platform::MsgNo);
  setze({"T2Combo1=#8"});
  erwarteKonflikt(Frage);
  EXPECT_EQ(t2Modus(), 3);  // back to the mode before
  // 11.0592 MHz / (12 * 32 * 9600) is exactly 3, so the reload is 256 - 3 = FDh.
  EXPECT_TRUE(enthaelt("mov TH1, #FDh\t; Reloadwert für Baudrate 9600"));
  // The prefix stands for RCLK and TCLK both set, so it catches either baud mode of the Timer 2
  // page for both directions.
  EXPECT_FALSE(enthaelt("T2CON, # 3"));
  EXPECT_EQ(w->sperre.wert(), 0);

  antworte(platform::MsgYes);
  setze({"T2Combo1=#9"});
  erwarteKonflikt(Frage);
  EXPECT_EQ(t2Modus(), 9);
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 0);
  EXPECT_FALSE(enthaelt("TH1"));
  // 32h is RCLK and TCLK plus C/T2 (02h): in mode 9 the timer counts pulses at its external input
  // instead of the oscillator.
  EXPECT_TRUE(enthaelt("mov T2CON, # 32h"));
  EXPECT_EQ(w->sperre.wert(), 0);

  // The port comes back on Timer 1: Timer 2 leaves its baud mode, silently.
  const size_t n = meldungen();
  // Here the later action wins without a question: RCLK and TCLK left set by the Timer 2 page
  // would override Timer 1 as the port's clock, so the page has to give Timer 2 up.
  setze({"UCheck1=1"});
  EXPECT_EQ(meldungen(), n);
  EXPECT_EQ(ctl<CheckBox>("T2Check0").value(), 0);
  EXPECT_EQ(R(), 0);
  EXPECT_TRUE(enthaelt("mov TH1, #FDh"));
  EXPECT_FALSE(enthaelt("; Timer 2:"));
  EXPECT_FALSE(enthaelt("T2CON"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W52, GeneratorOnTimer1InOwnUseAsksKonflikt) {
  setze({"T1Check0=1", "UCheck1=1", "UOption1(1)=1"});
  ASSERT_EQ(R(), 1);
  // A refusal has to leave the program identical, not just put the generator box back.
  const std::string vorher = programm();
  antworte(platform::MsgNo);
  setze({"UCombo1=#0"});
  erwarteKonflikt(KonfliktT1Generator);
  EXPECT_EQ(R(), 1);
  EXPECT_EQ(S(), 1);
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 1);
  EXPECT_EQ(programm(), vorher);

  antworte(platform::MsgYes);
  // The same choice is repeated with the other answer. Only reception moves to Timer 1; sending
  // stays on Timer 2, hence two rate boxes and the direction set to sending.
  setze({"UCombo1=#0"});
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 0);
  EXPECT_FALSE(aktiv("T1Combo1"));
  EXPECT_EQ(R(), 0);
  EXPECT_EQ(S(), 1);
  EXPECT_TRUE(sichtbar("UCombo4"));
  EXPECT_TRUE(richtung(0));
  EXPECT_TRUE(enthaelt("; Baudrate für Empfang mit Timer 1 erzeugen."));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W52, GeneratorOnTimer2InOwnUseAsksKonflikt) {
  // The reload values are deliberately different from 00 and from any rate's reload, so an
  // overwritten box would show. Low byte 12 and high byte 34 make 3412h.
  setze({"T2Check0=1", "T2Combo1=#0", "T2Text4=12", "T2Text5=34", "UCheck1=1", "UOption1(1)=1"});
  ASSERT_EQ(S(), 0);
  antworte(platform::MsgNo);
  setze({"UCombo2=#1"});
  erwarteKonflikt(KonfliktT2Generator);
  EXPECT_EQ(R(), 0);
  EXPECT_EQ(S(), 0);
  // The user's Timer 2 keeps its mode, values and usable boxes.
  EXPECT_EQ(ctl<CheckBox>("T2Check0").value(), 1);
  // The refused choice must not leave traces of baud mode 8 on the page, such as locked reload
  // boxes or a visible T2EX box.
  EXPECT_EQ(t2Modus(), 0);
  EXPECT_TRUE(aktiv("T2Text4"));
  EXPECT_TRUE(aktiv("T2Text5"));
  EXPECT_FALSE(sichtbar("T2Check1"));
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "12");
  EXPECT_EQ(ctl<TextBox>("T2Text5").text(), "34");
  EXPECT_TRUE(enthaelt("mov RCAP2H, # 34h"));

  antworte(platform::MsgYes);
  setze({"UCombo2=#1"});
  EXPECT_EQ(ctl<CheckBox>("T2Check0").value(), 0);
  EXPECT_EQ(S(), 1);
  EXPECT_EQ(t2Modus(), 8);
  EXPECT_TRUE(richtung(0));
  EXPECT_FALSE(aktiv("T2Text4"));
  EXPECT_FALSE(aktiv("T2Frame1"));
  // 14h is TCLK (10h) plus TR2 (04h): Timer 2 clocks sending only.
  EXPECT_TRUE(enthaelt("mov T2CON, #14h"));
  EXPECT_FALSE(enthaelt("; Timer 2:"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W52, Timer1PageAgainstTheSerialPortKonflikt) {
  setze({"UCheck1=1", "UOption1(1)=1"});
  const std::string vorher = programm();
  const long laeufeVorher = laeufe();
  antworte(platform::MsgNo);
  setze({"T1Check0=1"});
  erwarteKonflikt(KonfliktT1Seite);
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 0);
  EXPECT_FALSE(aktiv("T1Combo1"));
  EXPECT_EQ(programm(), vorher);
  // After "No" the check box is taken back without even regenerating the program.
  EXPECT_EQ(laeufe(), laeufeVorher);

  antworte(platform::MsgYes);
  setze({"T1Check0=1"});
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 0);
  EXPECT_FALSE(aktiv("UCombo1"));
  EXPECT_TRUE(aktiv("T1Combo1"));
  EXPECT_TRUE(aktiv("T1Frame1"));
  EXPECT_FALSE(enthaelt("Serieller Port"));
  EXPECT_EQ(w->sperre.wert(), 0);

  // In mode 0 the serial port claims no timer: no question.
  setze({"T1Check0=0", "UCheck1=1", "UOption1(0)=1", "T1Check0=1"});
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 1);
  // Two counts the questions answered above with "No" and "Yes"; a third would mean that mode 0
  // had asked.
  EXPECT_EQ(meldungen(), 2u);
}

TEST_F(W52, Timer2PageAgainstTheSerialPortKonflikt) {
  // One direction on Timer 2 is enough for the claim to be a conflict.
  setze({"UCheck1=1", "UOption1(1)=1", "UCombo2=#1"});  // sending with Timer 2
  const std::string vorher = programm();
  antworte(platform::MsgNo);
  setze({"T2Check0=1"});
  erwarteKonflikt(KonfliktT2Seite);
  EXPECT_EQ(ctl<CheckBox>("T2Check0").value(), 0);
  EXPECT_FALSE(aktiv("T2Combo1"));
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 1);
  EXPECT_EQ(programm(), vorher);

  antworte(platform::MsgYes);
  setze({"T2Check0=1"});
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 0);
  // The serial port had locked these controls; after "Yes" they belong to the user and have to be
  // usable.
  for (const char* name : {"T2Combo1", "T2Text2", "T2Text3", "T2Text4", "T2Text5", "T2Frame1"})
    EXPECT_TRUE(aktiv(name)) << name;
  EXPECT_TRUE(enthaelt("; Timer 2:"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W52, Timer2GivenUpReRunsTheSwitchOnRules) {
  setze({"T1Check0=1", "T2Check0=1", "T2Combo1=#0"});
  antworte(platform::MsgOk);
  setze({"UCheck1=1"});  // both timers in own use: only modes 0 and 2
  ASSERT_FALSE(aktiv("UOption1", 1));
  // Giving Timer 2 up while the port is on applies the rules again as if it had just been switched
  // on. Timer 1 is still in own use, so the generators go to Timer 2 and modes 1 and 3 open.
  setze({"T2Check0=0"});
  EXPECT_TRUE(aktiv("UOption1", 1));
  EXPECT_EQ(R(), 1);
  EXPECT_EQ(S(), 1);
  EXPECT_EQ(t2Modus(), 8);
  EXPECT_TRUE(richtung(2));
  EXPECT_FALSE(aktiv("T2Text4"));
  // The one message came from switching the port on; applying the rules again must not add
  // another.
  EXPECT_EQ(meldungen(), 1u);
  EXPECT_EQ(w->sperre.wert(), 0);
}

// Switching the port on while Timer 2 is the user's own moves the generators to
// Timer 1 without touching the Timer 2 page.
TEST_F(W52, SerialPortLeavesTheUsersTimer2Alone) {
  setze({"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1"});
  antworte(platform::MsgYes);
  setze({"T2Check0=1"});  // the serial port gives Timer 2 up
  ASSERT_EQ(ctl<CheckBox>("UCheck1").value(), 0);
  // The generator boxes were last set to Timer 2. These entries would be lost if switching the
  // port on first applied that old choice to the Timer 2 page.
  setze({"T2Combo1=#0", "T2Text4=12", "T2Text5=34"});
  setze({"UCheck1=1"});
  EXPECT_EQ(R(), 0);
  EXPECT_EQ(S(), 0);
  EXPECT_EQ(t2Modus(), 0);
  EXPECT_TRUE(aktiv("T2Text4"));
  EXPECT_TRUE(aktiv("T2Text5"));
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "12");
  EXPECT_EQ(ctl<TextBox>("T2Text5").text(), "34");
  EXPECT_FALSE(sichtbar("T2Frame1"));
  EXPECT_TRUE(enthaelt("mov RCAP2L, # 12h\nmov RCAP2H, # 34h"));
  EXPECT_TRUE(enthaelt("mov TH1, #F3h"));
}


// A rate box emptied while typing leaves its block out; the other part then follows
// the SCON line directly.
TEST_F(W52, EmptyRateBoxLeavesItsBlockOut) {
  setze({"UCheck1=1", "UOption1(1)=1"});
  ctl<ComboBox>("UCombo3").setText("");
  EXPECT_TRUE(enthaelt("Baudrate Timer 1/2 Überlauf\n\nend\n"));
  setze({"UCheck4=1"});
  ctl<ComboBox>("UCombo3").setText("");
  EXPECT_TRUE(enthaelt("Baudrate Timer 1/2 Überlauf\norl PCON, #80h\t; Bit SMOD"));

  setze({"UCheck4=0", "UCombo3=2400", "UCombo1=#1"});  // receive Timer 2, send Timer 1
  EXPECT_TRUE(enthaelt("Überlauf\n\n; Baudrate für Empfang mit Timer 2 erzeugen:"));
  setze({"UCombo3="});
  // With two rate boxes UCombo3 belongs to reception. Emptying it removes only the Timer 2 block,
  // and the Timer 1 block for sending moves up; TMOD 20h sets Timer 1 to mode 2.
  EXPECT_TRUE(enthaelt("Überlauf\n; Baudrate für Senden mit Timer 1 erzeugen:\nmov TMOD, #20h"));
  EXPECT_FALSE(enthaelt("RCAP2"));
  verlasse();  // the box left empty becomes 300
  EXPECT_EQ(ctl<ComboBox>("UCombo3").text(), "300");
  EXPECT_TRUE(enthaelt("; Baudrate für Empfang mit Timer 2 erzeugen:"));
}

// ---- the calculator

TEST_F(W52, FrequenzVorgeben) {
  setze({"T2Check0=1"});
  // The cases share one window and build on each other: the cancelled and the unreadable answer
  // must leave D8F0h from the case before them.
  struct Case {
    const char* takt;
    int modus;
    const char* antwort;  // nullptr: cancelled
    const char* high;
    const char* low;
  } cases[] = {
      {"12", 1, "10000", "FF", "9C"},  {"11,0592", 8, "9600", "FF", "DC"}, {"12", 1, "1", "00", "00"},
      {"12", 2, "100.5", "D9", "22"},  {"12", 2, "100,5", "D8", "F0"},    {"12", 1, nullptr, "D8", "F0"},
      {"12", 1, "abc", "D8", "F0"},    {"12", 8, "1000000", "FF", "FF"},
  };
  // Modes 1 and 2 count at oscillator / 12: 1000000 / 10000 = 100 steps, 65536 - 100 = FF9Ch. Mode
  // 8 divides by 32: 11059200 / (32 * 9600) = 36 gives FFDCh. At 1 Hz the 1000000 steps do not
  // fit, so the reload stays at 0000h, the longest period. For 1000000 Baud only 0.375 steps
  // result, and the reload stops at FFFFh. "100,5" is read up to the comma, as 100, and yields
  // D8F0h.
  for (const Case& c : cases) {
    ctl<TextBox>("SText1").setText(c.takt);
    ctl<ComboBox>("T2Combo1").setListIndex(c.modus);
    if (c.antwort) DialogScript::pushInputBoxAnswer(c.antwort);
    else DialogScript::pushInputBoxCancel();
    setze({"T2Command1=1"});
    EXPECT_EQ(ctl<TextBox>("T2Text5").text(), c.high) << c.takt << " " << (c.antwort ? c.antwort : "-");
    EXPECT_EQ(ctl<TextBox>("T2Text4").text(), c.low) << c.takt << " " << (c.antwort ? c.antwort : "-");
  }
  const auto frage = letzteMeldung();
  EXPECT_EQ(frage.kind, platform::DialogKind::InputBox);
  EXPECT_EQ(frage.title, "Timer 2 Autorelaod");
  EXPECT_EQ(frage.prompt,
            u("Geben Sie die gewünschte Frequenz in Hz ein.\r\nVerwenden Sie als Dezimaltrennzeichen den Punkt."));
  EXPECT_EQ(w->sperre.wert(), 0);
}

// Only the high byte changes (FF9C, then FE9C): the preview must show it all the same,
// after exactly one regeneration.
TEST_F(W52, CalculatorRegeneratesOnceAlsoWhenOnlyTheHighByteChanges) {
  setze({"T2Check0=1"});
  DialogScript::pushInputBoxAnswer("10000");
  setze({"T2Command1=1"});
  EXPECT_TRUE(enthaelt("mov RCAP2L, # 9Ch\nmov RCAP2H, # FFh"));
  const long vorher = laeufe();
  // 1000000 / 2809 = 355.998, rounded to 356; 65536 - 356 = FE9Ch. The low byte equals the one
  // before, so a regeneration tied to a change of the low box alone would miss it.
  DialogScript::pushInputBoxAnswer("2809");
  setze({"T2Command1=1"});
  EXPECT_EQ(ctl<TextBox>("T2Text5").text(), "FE");
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "9C");
  // The calculator fills two boxes, yet the program may be regenerated only once, after both hold
  // their new values.
  EXPECT_EQ(laeufe(), vorher + 1);
  EXPECT_TRUE(enthaelt("mov RCAP2L, # 9Ch\nmov RCAP2H, # FEh"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W52, CalculatorOverflowShowsTheInputErrorAndChangesNothing) {
  setze({"T2Check0=1", "T2Text4=12"});
  const long vorher = laeufe();
  // 1000000 / 0.0000001 makes 10^13 steps, too large for a 32-bit integer. So the calculation
  // fails with the overflow error instead of ending at 0000h as it does for 1 Hz.
  DialogScript::pushInputBoxAnswer("0.0000001");
  antworte(platform::MsgOk);
  setze({"T2Command1=1"});
  const auto m = letzteMeldung();
  EXPECT_TRUE(m.prompt.startsWith("Fehler Nummer 6 wurde ausgel")) << m.prompt.toStdString();
  EXPECT_TRUE(m.prompt.endsWith(u(": Überprüfen Sie Ihre Eingaben."))) << m.prompt.toStdString();
  EXPECT_EQ(ctl<TextBox>("T2Text4").text(), "12");
  EXPECT_EQ(laeufe(), vorher);
  // The error path must bring the counter back to 0 just as the normal one does.
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W52, Timer2HexBoxesRefillWithZeros) {
  setze({"T2Check0=1", "T2Text3="});
  // The zeros are filled in when the box is left, not while it is being edited, so the empty box
  // needs this step.
  verlasse();
  EXPECT_EQ(ctl<TextBox>("T2Text3").text(), "00");
  QString error;
  // The call reports failure because the box does not end up with the requested text; the 7 is
  // still accepted.
  EXPECT_FALSE(einstellen(*w, "T2Text5=g7", &error));  // the key filter refuses the g
  EXPECT_EQ(ctl<TextBox>("T2Text5").text(), "7");
}

}  // namespace
}  // namespace tavrin::wizards::test

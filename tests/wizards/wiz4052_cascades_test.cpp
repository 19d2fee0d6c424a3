// The AT89LP4052 window's rules: per-pin mode stepping and the register boxes, the
// comparator's pin button, the claims of Timer 0 (timebase, PWM0) and Timer 1 (serial
// port, Timer 1 page, PWM1), the calculators, the captions that follow the clock, and a
// clock of 0.
#include "wizard_test.h"
#include "wizards/lp4052/assistent4052.h"

namespace tavrin::wizards::test {
namespace {

using platform::TextBox;

class Cascades4052 : public WizardTest<Assistent4052> {
 protected:
  QString box(int i) { return w->ports.PortText(i).text(); }
  QString modus(int pin) { return w->ports.PPLabel(pin).caption(); }
  QString t0(int i) { return w->timer0.Text(i).text(); }
  QString t1(int i) { return w->timer1.Text(i).text(); }
  bool icheck(int i) { return w->interrupts.ICheck1(i).value() != 0; }
  // A click on a calculator button with this answer (nullptr: Cancel).
  void rechne(const char* knopf, const char* antwort) {
    if (antwort) platform::DialogScript::pushInputBoxAnswer(u(antwort));
    else platform::DialogScript::pushInputBoxCancel();
    ctl<platform::CommandButton>(knopf).press();
  }
};

// A PWM frame out of use blocks its controls but draws them as in use.
TEST_F(Cascades4052, PwmFrameOutOfUseKeepsItsLook) {
  auto& rahmen = ctl<platform::Frame>("PWMFrame", 0);
  QWidget* option = ctl<platform::OptionButton>("PWM0Option", 0).widget();
  ASSERT_FALSE(rahmen.enabled());
  EXPECT_FALSE(option->isEnabled()) << "input goes through";
  const QImage aus = option->grab().toImage();
  rahmen.setEnabled(true);
  EXPECT_EQ(option->grab().toImage(), aus);
}

TEST_F(Cascades4052, PinModeStepsWithinItsRange) {
  // P1.0 is selected at the start: up to open drain, then no further.
  w->AktualisierePinModus(0);
  EXPECT_EQ(box(0), "FF");
  EXPECT_EQ(box(1), "01");
  EXPECT_EQ(modus(0), "Output: Open Drain");
  const std::string vorher = programm();
  w->AktualisierePinModus(0);
  EXPECT_EQ(programm(), vorher);
  // Down three times: push-pull, quasi-bidirectional, then the end of the range.
  for (int i = 0; i < 4; ++i) w->AktualisierePinModus(1);
  EXPECT_EQ(box(0), "FE");
  EXPECT_EQ(box(1), "00");
  EXPECT_EQ(modus(0), "Input/Output: Quasi Bidirektional");
  EXPECT_TRUE(enthaelt("P1M0 = #FEh\n\t; AIN0, P1.0: Input/Output: Quasi Bidirektional"));
  // The lock is free again: every other control still regenerates.
  setze({"SText5=x"});
  EXPECT_TRUE(enthaelt("; x, "));
}

TEST_F(Cascades4052, LeavingABoxNormalisesIt) {
  // A single digit gets its leading 0; P3.6 has no pin, its latch bit stays 1.
  setze({"PortText(4)=5"});
  w->ports.PortText_LostFocus(4);
  EXPECT_EQ(box(4), "05");
  setze({"PortText(5)=00"});
  w->ports.PortText_LostFocus(5);
  EXPECT_EQ(box(5), "40");
  EXPECT_EQ(w->ports.PortPegel(15).caption(), "0");
  setze({"PortText(1)="});
  w->ports.PortText_LostFocus(1);
  EXPECT_EQ(box(1), "00");
}

TEST_F(Cascades4052, RegisterBoxesSetPinDisplays) {
  setze({"PortText(0)=0F"});
  EXPECT_EQ(modus(3), "Input Only (High Impedance)");
  EXPECT_EQ(modus(4), "Input/Output: Quasi Bidirektional");
  EXPECT_EQ(w->ports.PLbl(7).caption(), "0");
  setze({"PortText(5)=7F"});
  EXPECT_EQ(w->ports.PortPegel(15).caption(), "0");
  EXPECT_TRUE(enthaelt("; I/O Port 3\nP3 = #7Fh\n"));
  // A level click writes its latch bit back.
  w->ports.PortPegel_Click(0);
  EXPECT_EQ(box(4), "FE");
}

TEST_F(Cascades4052, ComparatorPinButtonMakesAinInputs) {
  setze({"PortText(0)=00", "PortText(1)=FF", "PortText(4)=00", "CaktivCheck=1", "CCmdPin=1"});
  EXPECT_EQ(box(0), "03");
  EXPECT_EQ(box(1), "FC");
  EXPECT_EQ(box(4), "03");
  EXPECT_EQ(modus(0), "Input Only (High Impedance)");
  // The button stays usable when the comparator is switched off again.
  setze({"CaktivCheck=0"});
  EXPECT_TRUE(aktiv("CCmdPin"));
  EXPECT_FALSE(aktiv("CIdleCheck"));
}

TEST_F(Cascades4052, SerialPortClaimsTimer1AndReleasesIt) {
  setze({"UCheck1=1", "UOption1(1)=1"});
  EXPECT_TRUE(sichtbar("T1Label", 7));
  EXPECT_TRUE(sichtbar("PWM1Meldung"));
  EXPECT_FALSE(aktiv("PWM1Chkverwenden"));
  EXPECT_EQ(w->timer1.Combo1->listIndex(), 1);
  setze({"UOption1(2)=1"});
  EXPECT_FALSE(sichtbar("T1Label", 7));
  EXPECT_TRUE(aktiv("PWM1Chkverwenden"));
}

TEST_F(Cascades4052, Timer1ConflictWithTheSerialPort) {
  setze({"UCheck1=1", "UOption1(1)=1"});
  // No: the serial port keeps Timer 1 and the box stays unticked.
  antworte(platform::MsgNo);
  w->timer1.Check0->setValue(1);
  erwarteKonflikt(KonfliktT1Seite);
  EXPECT_EQ(w->timer1.Check0->value(), 0);
  EXPECT_EQ(w->seriell.UCheck1->value(), 1);
  EXPECT_TRUE(enthaelt("TMOD = #10h\t; Timer 1 16-Bit Autoreloadmodus"));
  // Yes: the serial port goes off and the Timer 1 page takes the timer.
  antworte(platform::MsgYes);
  w->timer1.Check0->setValue(1);
  EXPECT_EQ(w->seriell.UCheck1->value(), 0);
  EXPECT_EQ(w->timer1.Check0->value(), 1);
  EXPECT_TRUE(aktiv("T1Combo1"));
  // The page holds the timer now: usable, without the serial port's notice.
  EXPECT_TRUE(w->Rahmen(5).enabled());
  EXPECT_FALSE(sichtbar("T1Label", 7));
  EXPECT_TRUE(sichtbar("UBesetztmeldung"));
  EXPECT_FALSE(aktiv("PWM1Chkverwenden"));
  EXPECT_FALSE(enthaelt("Serieller Port"));
  EXPECT_FALSE(aktiv("UOption1", 1));
  EXPECT_FALSE(aktiv("UOption1", 3));
}

TEST_F(Cascades4052, GivingTimer1BackReappliesTheSerialMode) {
  // The Timer 1 page holds the timer: the serial port stays in its even modes.
  setze({"T1Check0=1", "UCheck1=1", "UOption1(2)=1"});
  EXPECT_FALSE(aktiv("UOption1", 1));
  setze({"T1Check0=0"});
  EXPECT_TRUE(aktiv("UOption1", 1));
  EXPECT_TRUE(aktiv("UOption1", 3));
  EXPECT_EQ(w->seriell.UCheck1->value(), 1);
  EXPECT_TRUE(aktiv("UCheck2"));
  EXPECT_FALSE(sichtbar("UBesetztmeldung"));
  EXPECT_TRUE(w->sperre.frei());
}

TEST_F(Cascades4052, TimebaseClaimsTimer0AndReleasesIt) {
  setze({"BCheckTakt=1"});
  EXPECT_TRUE(sichtbar("T0Label", 6));
  EXPECT_EQ(w->timer0.Belegt->caption(), u("Timer 0 wird vom Betriebssystem verwendet."));
  EXPECT_FALSE(w->Rahmen(4).enabled());
  EXPECT_EQ(w->timer0.modus(), 1);
  EXPECT_EQ(w->timer0.Check2->value(), 1);
  EXPECT_FALSE(aktiv("PWM0Chkverwenden"));
  EXPECT_TRUE(sichtbar("PWM0Meldung"));
  EXPECT_TRUE(icheck(0) && icheck(3));
  EXPECT_FALSE(aktiv("ICheck1", 0));
  // 65536 - 20000 = B1E0h, the timer starts with its reload.
  EXPECT_EQ(t0(2), "E0");
  EXPECT_EQ(t0(3), "B1");
  EXPECT_EQ(t0(0), "E0");
  EXPECT_EQ(t0(1), "B1");
  setze({"SText1=11,0592"});
  EXPECT_EQ(t0(2), "CD");
  EXPECT_EQ(t0(3), "D4");
  // 1 Hz counts 4 Hz events: 4 Hz comes along.
  setze({"BList=#8"});
  EXPECT_TRUE(w->betriebssystem.BList->selected(6));
  EXPECT_TRUE(enthaelt("#Bit 4 Hz, 1 Hz\n#Byte 4 Hz Teiler, 1 Hz Teiler\n"));
  EXPECT_TRUE(enthaelt("Initialisierung:\n4 Hz Teiler = #250: 1 Hz Teiler = #4\n"));
  setze({"BCheckTakt=0"});
  EXPECT_FALSE(sichtbar("T0Label", 6));
  EXPECT_TRUE(w->Rahmen(4).enabled());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t0(i), "00");
  EXPECT_EQ(w->timer0.Check2->value(), 0);
  EXPECT_EQ(w->timer0.modus(), 0);
  EXPECT_FALSE(icheck(0) || icheck(3));
  EXPECT_TRUE(aktiv("ICheck1", 3));
  EXPECT_TRUE(aktiv("PWM0Chkverwenden"));
  EXPECT_FALSE(enthaelt("Timer 0"));
  EXPECT_TRUE(w->sperre.frei());
}

TEST_F(Cascades4052, TimebaseAboveItsClockRangeIsClamped) {
  setze({"SText1=65,535", "BCheckTakt=1"});
  EXPECT_EQ(t0(2), "01");
  EXPECT_EQ(t0(3), "00");
  EXPECT_EQ(meldungen(), 0u);
  // No 16-bit reload ticks at 1 kHz any more: the slowest one, and the note.
  antworte(platform::MsgOk);
  setze({"SText1=70"});
  EXPECT_EQ(letzteMeldung().prompt, u("Taktfrequenz ist zur Erzeugung des Betriebssystems zu hoch."));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t0(i), "00");
  EXPECT_FALSE(enthaelt("RL0 ="));
}

TEST_F(Cascades4052, Pwm0AndTheTimebaseExcludeEachOther) {
  setze({"PWM0Chkverwenden=1"});
  EXPECT_FALSE(aktiv("BCheckTakt"));
  EXPECT_TRUE(sichtbar("BLabel", 1));
  EXPECT_EQ(w->timer0.Belegt->caption(), u("Timer 0 wird von PWM0 verwendet."));
  EXPECT_TRUE(sichtbar("T0Label", 6));
  EXPECT_EQ(w->timer0.Check2->value(), 1);
  setze({"ICheck1(0)=1", "PWM0Chkverwenden=0"});
  EXPECT_TRUE(aktiv("BCheckTakt"));
  EXPECT_FALSE(sichtbar("BLabel", 1));
  EXPECT_FALSE(sichtbar("T0Label", 6));
  // The release clears the global enable even when the user ticked it.
  EXPECT_FALSE(icheck(0));
  EXPECT_EQ(w->timer0.Check2->value(), 0);
}

TEST_F(Cascades4052, Pwm1AndTheSerialPortShareTimer1) {
  setze({"UCheck1=1", "UOption1(1)=1", "UCheck1=0", "PWM1Chkverwenden=1"});
  EXPECT_TRUE(sichtbar("UBesetztmeldung"));
  EXPECT_EQ(w->timer1.Belegt->caption(), u("Timer 1 wird von PWM1 verwendet."));
  EXPECT_FALSE(w->Rahmen(5).enabled());
  // The port comes on in mode 0: its Timer 1 modes are taken.
  setze({"UCheck1=1"});
  EXPECT_TRUE(w->seriell.UOption1(0).value());
  EXPECT_FALSE(aktiv("UOption1", 1));
  EXPECT_FALSE(w->Rahmen(5).enabled());
  setze({"PWM1Chkverwenden=0"});
  EXPECT_TRUE(aktiv("UOption1", 3));
  EXPECT_FALSE(sichtbar("UBesetztmeldung"));
  EXPECT_EQ(w->timer1.Belegt->caption(), u("Timer 1 wird vom seriellen Port verwendet."));
  EXPECT_FALSE(sichtbar("T1Label", 7));
}

TEST_F(Cascades4052, PwmListsDutyTextAndRegisterBoxes) {
  const char* eintraege[8] = {"39062,5 Hz, T = 25,6 µs",     "19531,25 Hz, T = 51,2 µs",   "9765,625 Hz, T = 102,4 µs",
                              "4882,812 Hz, T = 204,8 µs",   "2441,406 Hz, T = 409,6 µs",  "1220,703 Hz, T = 819,2 µs",
                              "610,352 Hz, T = 1638,4 µs",   "305,176 Hz, T = 3276,8 µs"};
  const long perioden[8] = {26, 51, 102, 205, 410, 819, 1638, 3277};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(w->pwm.Combo[1]->list(i), u(eintraege[i]));
    EXPECT_EQ(w->pwm.Combo[0]->itemData(i), perioden[i]);
  }
  EXPECT_EQ(w->pwm.PWMLabel(0).caption(), u("High: 0 µs, Low: 410 µs, Tastverhältnis: 0:256"));
  // In use: the slider goes into RH0; the times come from the whole-µs period 410.
  setze({"PWM0Chkverwenden=1", "PWM0Slider=128"});
  EXPECT_EQ(t0(3), "80");
  EXPECT_EQ(w->pwm.PWMLabel(0).caption(), u("High: 205,8 µs, Low: 204,2 µs, Tastverhältnis: 128:128"));
  EXPECT_EQ(w->pwm.Linie[0](0).x2(), 330 + 4540 / 2);
  setze({"PWM0Slider=255"});
  EXPECT_EQ(w->pwm.PWMLabel(0).caption(), u("High: 410 µs, Low: 0 µs, Tastverhältnis: 255:1"));
  // The channel's list is the Timer 0 prescaler.
  setze({"PWM0Combo=#7"});
  EXPECT_EQ(w->timer0.Combo2->listIndex(), 7);
  EXPECT_TRUE(enthaelt("TCONB = #67h\t; Timer 0 ist Pulsweitenmodulator. \n\t; High: 3277 µs, Low: 0 µs"));
  // Not in use: the slider moves the times only.
  w->pwm.Slider[1]->setValue(64);
  EXPECT_EQ(t1(3), "00");
  EXPECT_EQ(w->pwm.PWMLabel(2).caption(), u("High: 102,9 µs, Low: 307,1 µs, Tastverhältnis: 0:256"));
}

// A channel claimed again keeps the gate box the user sees, and the program follows it.
TEST_F(Cascades4052, PwmGateSurvivesReleaseAndClaim) {
  struct Fall {
    const char *verwenden, *gate, *slider, *tmod;
  };
  // PWM1 first: Timer 1's nibble leaves TMOD with its channel, Timer 0's stays.
  for (const Fall& f : {Fall{"PWM1Chkverwenden", "PWM1ChkGate", "PWM1Slider=10", "TMOD = #80h"},
                        Fall{"PWM0Chkverwenden", "PWM0ChkGate", "PWM0Slider=10", "TMOD = #8h"}}) {
    SCOPED_TRACE(f.verwenden);
    const std::string an = std::string(f.verwenden) + "=1", aus = std::string(f.verwenden) + "=0";
    setze({an.c_str(), (std::string(f.gate) + "=1").c_str(), f.slider, aus.c_str(), an.c_str()});
    EXPECT_EQ(ctl<platform::CheckBox>(f.gate).value(), 1);
    EXPECT_TRUE(enthaelt(f.tmod));
    setze({aus.c_str()});
  }
}

TEST_F(Cascades4052, PwmCalculatorHoldsItsRange) {
  setze({"PWM1Chkverwenden=1", "PWM1Option(1)=1"});
  EXPECT_EQ(w->timer1.modus(), 1);
  EXPECT_TRUE(sichtbar("PWM1CmdFrequenz"));
  EXPECT_FALSE(sichtbar("PWM1Combo"));
  struct Fall {
    const char* antwort;
    const char* rl;
    const char* frequenz;
    const char* periode;
  };
  for (const Fall& f : {Fall{"1000", "B2", "1001,6 Hz", "998,4 µs"}, Fall{"500", "64", "500,8 Hz", "1996,8 µs"},
                        Fall{"100000", "FF", "78125 Hz", "12,8 µs"}, Fall{"1", "00", "305,18 Hz", "3276,8 µs"},
                        Fall{"1000.7", "B2", "1001,6 Hz", "998,4 µs"}}) {
    SCOPED_TRACE(f.antwort);
    rechne("PWM1CmdFrequenz", f.antwort);
    EXPECT_EQ(t1(2), f.rl);
    EXPECT_EQ(w->pwm.PWMLabel(6).caption(), u(f.frequenz));
    EXPECT_EQ(w->pwm.PWMLabel(7).caption(), u(f.periode));
  }
  EXPECT_EQ(letzteMeldung().prompt,
            u("Geben Sie die gewünschte PWM-Frequenz ein. Sie muss zwischen 305,18 und 78125 Hz liegen."));
  // Cancel and an answer without a number change nothing.
  rechne("PWM1CmdFrequenz", nullptr);
  rechne("PWM1CmdFrequenz", "x");
  EXPECT_EQ(t1(2), "B2");
  // The Timer 1 report quotes the channel's frequency.
  EXPECT_TRUE(enthaelt("Die Überlauffrequenz des Timer 1 beträgt 1001,6 Hz"));
}

TEST_F(Cascades4052, TimerCalculatorsAndTheirLimits) {
  setze({"T0Combo1=#1"});
  rechne("T0Command1", "10000");
  EXPECT_EQ(t0(2), "30");
  EXPECT_EQ(t0(3), "F8");
  EXPECT_EQ(t0(0), "30");
  EXPECT_EQ(t0(1), "F8");
  EXPECT_EQ(letzteMeldung().title, "Timer 0 Autorelaod");
  setze({"T0Combo1=#2"});
  rechne("T0Command1", "8000000");  // 256 - 2,5 goes to the even 254
  EXPECT_EQ(t0(1), "FE");
  EXPECT_EQ(t0(0), "FE");
  setze({"T1Check0=1", "T1Combo1=#2"});
  rechne("T1Command1", "100000");
  EXPECT_EQ(t1(1), "38");
  EXPECT_EQ(t1(0), "38");
  EXPECT_TRUE(enthaelt("Die Überlauffrequenz des Timer 1 beträgt 100000 Hz, die Periodendauer 0,01 ms."));
  rechne("T1Command1", "10000");  // slower than the timer can: 00
  EXPECT_EQ(t1(1), "00");
  // The calculator reads the clock text itself: one that is no number leaves the boxes.
  setze({"T1Combo1=#1"});
  w->system.SText1->setText("1,2,3");
  rechne("T1Command1", "10000");
  EXPECT_EQ(t1(2), "00");
}

TEST_F(Cascades4052, TimerModeRulesAndNotices) {
  setze({"T0Combo2=#0", "T0Option1(1)=1"});
  EXPECT_EQ(w->timer0.Combo1->list(0), u("Modus 0, 9-Bit Zähler"));
  EXPECT_EQ(w->timer0.Combo1->list(2), u("Modus 2, 8-Bit Autoreload Zähler"));
  EXPECT_EQ(w->pwm.Combo[0]->listIndex(), 0);
  setze({"T0Combo1=#2"});
  EXPECT_FALSE(sichtbar("T0Command1"));
  EXPECT_EQ(w->timer0.Labels(3).caption(), "Reloadwert");
  setze({"T0Option1(0)=1"});
  EXPECT_TRUE(sichtbar("T0Command1"));
  // Timer 1 in mode 3 stops: both run boxes go off while Timer 0 is not in mode 3.
  setze({"T1Check0=1", "T1Check2=1"});
  EXPECT_EQ(w->timer0.Check3->value(), 1);
  setze({"T1Combo1=#3"});
  EXPECT_EQ(w->timer1.Check2->value(), 0);
  EXPECT_EQ(w->timer0.Check3->value(), 0);
  EXPECT_FALSE(aktiv("T1Check2"));
  EXPECT_EQ(meldungen(), 0u);
  // Timer 0 in mode 3 while Timer 1 is in use: the notice, and the mode all the same.
  antworte(platform::MsgOk);
  setze({"T0Combo1=#3"});
  EXPECT_TRUE(letzteMeldung().prompt.startsWith(u("Timer 1 wird bereits für andere Zwecke verwendet.")));
  EXPECT_TRUE(sichtbar("T0Check3"));
  EXPECT_EQ(w->timer0.Labels(3).caption(), "Timer 1");
  // Ticking "Timer 1 verwenden" with Timer 0 in mode 3 shows the six-line note.
  setze({"T1Check0=0"});
  antworte(platform::MsgOk);
  setze({"T1Check0=1"});
  EXPECT_TRUE(letzteMeldung().prompt.startsWith(u("Beachten Sie:\r\nFür Timer 0 ist Modus 3 gewählt.")));
  EXPECT_TRUE(w->sperre.frei());
}

TEST_F(Cascades4052, Pwm1InMode0CarriesItsPrescalerIntoTconb) {
  // The Timer 1 prescaler counts for PWM1 although the Timer 1 page stays off.
  w->timer1.Combo2->setListIndex(7);
  EXPECT_FALSE(enthaelt("TCONB"));
  setze({"PWM1Chkverwenden=1"});
  EXPECT_TRUE(enthaelt("TCONB = #BCh\t; Timer 1 ist Pulsweitenmodulator. \n"));
  setze({"PWM0Chkverwenden=1"});
  EXPECT_TRUE(enthaelt("TCONB = #FCh\t; Timer 0 und 1 sind Pulsweitenmodulator.\n\t; T0: "));
}

TEST_F(Cascades4052, ClockCaptionsAndAClockOfZero) {
  EXPECT_EQ(w->spi.SPIList1->list(0), "5000000 Baud");
  EXPECT_EQ(w->spi.SPIList1->list(3), "312500 Baud");
  EXPECT_EQ(w->watchdog.WOption1(0).caption(), "0,8 ms = 16000 Takte");
  setze({"SText1=12"});
  EXPECT_EQ(w->watchdog.WOption1(0).caption(), "1,333 ms = 16000 Takte");
  // A clock of 0 keeps the last program and writes no "inf" or "nan" anywhere.
  const std::string vorher = programm();
  w->system.SText1->setText("0");
  w->Aktualisiere4052();
  EXPECT_EQ(programm(), vorher);
  EXPECT_FALSE(w->laeuft());
  // A text that starts with no number is a clock of 0 too: no run, no message.
  const size_t meldungenVorher = meldungen();
  w->system.SText1->setText("abc");
  w->Aktualisiere4052();
  EXPECT_EQ(programm(), vorher);
  EXPECT_EQ(meldungen(), meldungenVorher);
  EXPECT_FALSE(w->laeuft());
  auto endlich = [](const QString& t) { return !t.contains("inf") && !t.contains("nan"); };
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(endlich(w->watchdog.WOption1(i).caption()));
    EXPECT_TRUE(endlich(w->pwm.Combo[0]->list(i)));
  }
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(endlich(w->spi.SPIList1->list(i)));
  EXPECT_TRUE(endlich(w->pwm.PWMLabel(0).caption()));
  // The PWM calculator asks nothing without a clock.
  const size_t vorherMeldungen = meldungen();
  w->pwm.Command[0]->press();
  EXPECT_EQ(meldungen(), vorherMeldungen);
  // Leaving the box refills 20.
  verlasse();
  EXPECT_EQ(w->system.SText1->text(), "20");
}

// The clock is the number the text starts with; the header shows the text as typed.
TEST_F(Cascades4052, ClockIsTheLeadingNumber) {
  setze({"SText1=1,2,3"});
  EXPECT_EQ(meldungen(), 0u);
  EXPECT_TRUE(enthaelt("#cpu = 89LP4052\t; @1,2,3 MHz\n"));
  EXPECT_EQ(w->spi.SPIList1->list(0), "300000 Baud");
  verlasse();
  EXPECT_EQ(w->system.SText1->text(), "1,2,3");
  EXPECT_EQ(meldungen(), 0u);
}

TEST_F(Cascades4052, ARunThatFailsClearsTheRunningFlag) {
  // The timebase reads the clock text itself: two separators end the run.
  setze({"BCheckTakt=1"});
  const std::string vorher = programm();
  antworte(platform::MsgOk);
  w->system.SText1->setText("1,2,3");
  // Another change runs the generator, which fails inside: the input-error message.
  antworte(platform::MsgOk);
  const size_t vorherMeldungen = meldungen();
  setze({"SText5=x"});
  EXPECT_EQ(meldungen(), vorherMeldungen + 1);
  EXPECT_TRUE(letzteMeldung().prompt.startsWith("Fehler Nummer 13"));
  EXPECT_EQ(programm(), vorher);
  EXPECT_FALSE(w->laeuft());
  EXPECT_TRUE(w->sperre.frei());
  // A readable clock regenerates again.
  setze({"SText1=12"});
  EXPECT_TRUE(enthaelt("TL0 = #20h: TH0 = #D1h: RL0 = #20h: RH0 = #D1h"));
}

}  // namespace
}  // namespace tavrin::wizards::test


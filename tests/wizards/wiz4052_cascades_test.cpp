// The AT89LP4052 window's rules: per-pin mode stepping and the register boxes, the
// comparator's pin button, the serial port's claim of Timer 1, the SPI rates and
// watchdog captions that follow the clock, and a clock of 0.
#include "wizard_test.h"
#include "wizards/lp4052/assistent4052.h"

namespace tavrin::wizards::test {
namespace {

using platform::TextBox;

class Cascades4052 : public WizardTest<Assistent4052> {
 protected:
  QString box(int i) { return w->ports.PortText(i).text(); }
  QString modus(int pin) { return w->ports.PPLabel(pin).caption(); }
};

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
  erwarteKonflikt("Timer 1 wird bereits als Baudratengenerator verwendet. Möchten Sie diese Zuordnung aufheben?");
  EXPECT_EQ(w->timer1.Check0->value(), 0);
  EXPECT_EQ(w->seriell.UCheck1->value(), 1);
  EXPECT_TRUE(enthaelt("TMOD = #10h\t; Timer 1 16-Bit Autoreloadmodus"));
  // Yes: the serial port goes off and the Timer 1 page takes the timer.
  antworte(platform::MsgYes);
  w->timer1.Check0->setValue(1);
  EXPECT_EQ(w->seriell.UCheck1->value(), 0);
  EXPECT_EQ(w->timer1.Check0->value(), 1);
  EXPECT_TRUE(aktiv("T1Combo1"));
  EXPECT_TRUE(sichtbar("UBesetztmeldung"));
  EXPECT_FALSE(aktiv("PWM1Chkverwenden"));
  EXPECT_FALSE(enthaelt("Serieller Port"));
  EXPECT_FALSE(aktiv("UOption1", 1));
  EXPECT_FALSE(aktiv("UOption1", 3));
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
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(w->watchdog.WOption1(i).caption().contains("inf"));
  // Leaving the box refills 20.
  verlasse();
  EXPECT_EQ(w->system.SText1->text(), "20");
}

}  // namespace
}  // namespace tavrin::wizards::test

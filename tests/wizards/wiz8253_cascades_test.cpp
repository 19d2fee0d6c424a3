// The AT89S8253 window's rules: captions that follow the clock (at first show too), the
// interrupt page's pair and follow rules with one regeneration per click, the sliders,
// the timebase's claim of Timer 0, the SPI and serial enabling rules, the calculators
// with clock doubling, and the running flag after a failed run.
#include "wizard_test.h"
#include "wizards/s8253/assistent8253.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::ComboBox;
using platform::DialogScript;
using platform::ListBox;
using platform::OptionButton;
using platform::TextBox;

class Cascades8253 : public WizardTest<Assistent8253> {
 protected:
  std::vector<QString> spiListe() {
    std::vector<QString> out;
    for (int i = 0; i < 4; ++i) out.push_back(w->spi.SPIList1->list(i));
    return out;
  }
  QString periode(int i) { return w->watchdog.WOption1(i).caption(); }
  // Runs of the generator that one setting causes.
  long laeufe(const char* setting) {
    const long vorher = w->laeufe();
    setze({setting});
    return w->laeufe() - vorher;
  }
};

// The system page as drawn: the clock caption bold, the RAM clearing in its frame;
// Timer 1's report box holds its start text until Timer 1 is used.
TEST_F(Cascades8253, SystemPageAndStartReport) {
  EXPECT_TRUE(ctl<platform::Label>("SLabel1").font().bold());
  auto& rahmen = ctl<platform::Frame>("Frame1");
  EXPECT_EQ(rahmen.caption(), "Internes RAM");
  const QRect innen(rahmen.left(), rahmen.top(), rahmen.width(), rahmen.height());
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &ctl<CheckBox>("SCheck1"), &ctl<platform::Label>("SLabel", 0), &ctl<TextBox>("SText3"), &ctl<TextBox>("SText4")})
    EXPECT_TRUE(innen.contains(QRect(c->left(), c->top(), c->width(), c->height()))) << c->path().toStdString();
  EXPECT_EQ(ctl<TextBox>("T1Text3").text(), u("Die Überlauffrequenz beträgt 1465 \r\nHz, die Periodendauer 0,68 ms.\r\n"));
}

// The timebase's message on the Timer 0 page covers nothing of the report box.
TEST_F(Cascades8253, TimebaseMessageBesideTheReport) {
  setze({"BCheckTakt=1"});
  auto& meldung = ctl<platform::Label>("T0Meldung");
  auto& bericht = ctl<platform::TextBox>("T0Text3");
  ASSERT_TRUE(meldung.visible());
  const QRect m(meldung.left(), meldung.top(), meldung.width(), meldung.height());
  const QRect b(bericht.left(), bericht.top(), bericht.width(), bericht.height());
  EXPECT_FALSE(m.intersects(b));
  EXPECT_LE(m.bottom(), w->Rahmen(4).height());
}

TEST_F(Cascades8253, ClockCaptionsAtFirstShowAndWithDoubling) {
  EXPECT_EQ(spiListe(), (std::vector<QString>{"6000000 Baud", "1500000 Baud", "375000 Baud", "187500 Baud"}));
  EXPECT_EQ(periode(0), "8 ms = 16000 Takte");
  EXPECT_EQ(periode(7), "1024 ms = 2048000 Takte");
  setze({"SCkX2=1"});
  EXPECT_EQ(spiListe(), (std::vector<QString>{"12000000 Baud", "3000000 Baud", "750000 Baud", "375000 Baud"}));
  EXPECT_EQ(periode(0), "4 ms = 16000 Takte");
  setze({"SCkX2=0", "SText1=11.0592"});
  EXPECT_EQ(spiListe(), (std::vector<QString>{"2764800 Baud", "691200 Baud", "172800 Baud", "86400 Baud"}));
  EXPECT_EQ(periode(0), "17,361 ms = 16000 Takte");
  EXPECT_EQ(periode(7), "2222,222 ms = 2048000 Takte");
  setze({"SText1=7"});
  EXPECT_EQ(periode(0), "27,429 ms = 16000 Takte");
  // "Werte zurücksetzen" unchecks the doubling and relabels, with one run.
  setze({"SText1=24", "SCkX2=1"});
  EXPECT_EQ(laeufe("SCommand1=1"), 1);
  EXPECT_EQ(w->SCkX2->value(), 0);
  EXPECT_EQ(periode(0), "8 ms = 16000 Takte");
}

TEST_F(Cascades8253, DoublingWithAnEmptyClockChangesNothing) {
  // Set from code: a click would first refill the box on leaving it.
  w->system.SText1->setText("");
  const QString vorher = periode(0);
  const long laeufeVorher = w->laeufe();
  w->SCkX2->setValue(1);
  EXPECT_EQ(w->laeufe(), laeufeVorher);
  EXPECT_EQ(periode(0), vorher);
}

TEST_F(Cascades8253, PairAndFollowRulesRegenerateOncePerClick) {
  auto box = [&](int i) { return w->interrupts.ICheck1(i).value(); };
  EXPECT_EQ(laeufe("ICheck1(2)=1"), 1);
  EXPECT_EQ(laeufe("ICheck1(1)=1"), 1);
  EXPECT_EQ(box(1), 1);
  EXPECT_EQ(box(2), 0);
  EXPECT_EQ(laeufe("ICheck1(5)=1"), 1);
  EXPECT_EQ(laeufe("ICheck1(4)=1"), 1);
  EXPECT_EQ(box(5), 0);
  // SPI needs the serial interrupt; dropping SPI leaves it.
  EXPECT_EQ(laeufe("ICheck1(8)=1"), 1);
  EXPECT_EQ(box(7), 1);
  EXPECT_EQ(laeufe("ICheck1(8)=0"), 1);
  EXPECT_EQ(box(7), 1);
  setze({"ICheck1(8)=1"});
  EXPECT_EQ(laeufe("ICheck1(7)=0"), 1);
  EXPECT_EQ(box(8), 0);
}

TEST_F(Cascades8253, SlidersWriteTheirLabelsAndCountWithoutTheirSource) {
  EXPECT_EQ(laeufe("IPSlider(4)=3"), 1);
  setze({"IPSlider(1)=2"});
  EXPECT_EQ(w->interrupts.IPLabel(4).caption(), "3");
  EXPECT_EQ(w->interrupts.registerwerte(), (std::pair<int, int>{0x10, 0x12}));
  // No source chosen: no interrupt block at all.
  EXPECT_EQ(vorschau().find("IP"), std::string::npos);
  setze({"ICheck1(6)=1"});
  EXPECT_NE(vorschau().find("setb ET1\t; Timer 1 Interrupt freigeben, Priorität 0\nIP = #10h: IPH = #12h\n"),
            std::string::npos);
}

TEST_F(Cascades8253, TimebaseTakesTimerZeroAndGivesItBack) {
  setze({"BCheckTakt=1"});
  EXPECT_FALSE(w->Rahmen(4).enabled());
  EXPECT_TRUE(w->betriebssystem.T0Meldung->visible());
  EXPECT_EQ(w->timer.T0Combo1->listIndex(), 2);
  EXPECT_EQ(w->timer.T0Check2->value(), 1);
  EXPECT_FALSE(w->timer.T0Check3->visible());
  EXPECT_EQ(w->timer.T0Text1->text(), "9C");
  EXPECT_EQ(w->timer.T0Text2->text(), "9C");
  for (int i : {0, 3}) {
    EXPECT_EQ(w->interrupts.ICheck1(i).value(), 1);
    EXPECT_FALSE(w->interrupts.ICheck1(i).enabled());
  }
  EXPECT_NE(vorschau().find("Timer 0:\t; Timer 0 Interrupt\n\tajmp Timer 0 Interrupt\n"), std::string::npos);
  // 1 Hz brings 4 Hz along, which stays when 1 Hz goes.
  setze({"BList=#8"});
  EXPECT_TRUE(w->betriebssystem.BList->selected(6));
  setze({"BList=#8"});
  EXPECT_TRUE(w->betriebssystem.BList->selected(6));

  setze({"BCheckTakt=0"});
  EXPECT_TRUE(w->Rahmen(4).enabled());
  EXPECT_FALSE(w->betriebssystem.T0Meldung->visible());
  EXPECT_EQ(w->timer.T0Combo1->listIndex(), 0);
  EXPECT_EQ(w->timer.T0Check2->value(), 0);
  EXPECT_EQ(w->timer.T0Text1->text(), "00");
  EXPECT_EQ(w->timer.T0Text2->text(), "00");
  for (int i : {0, 3}) {
    EXPECT_EQ(w->interrupts.ICheck1(i).value(), 0);
    EXPECT_TRUE(w->interrupts.ICheck1(i).enabled());
  }
  EXPECT_EQ(w->sperre.wert(), 0);
  EXPECT_EQ(vorschau().find("ajmp"), std::string::npos);
}

TEST_F(Cascades8253, TimebaseReloadFollowsTheClock) {
  struct Fall {
    const char* takt;
    bool x2;
    const char* reload;
  };
  setze({"BCheckTakt=1"});
  for (const Fall& f : {Fall{"24", true, "38"}, Fall{"12", false, "CE"}, Fall{"11.0592", false, "D2"},
                        Fall{"33", false, "76"}, Fall{"60", false, "06"}, Fall{"0.1", false, "00"}}) {
    setze({"SCkX2=0"});
    setze({(std::string("SText1=") + f.takt).c_str()});
    if (f.x2) setze({"SCkX2=1"});
    EXPECT_EQ(w->timer.T0Text2->text(), f.reload) << f.takt;
  }
}

TEST_F(Cascades8253, TooFastClockForTheTimebaseWarnsAtEveryRun) {
  setze({"BCheckTakt=1", "SText1=6"});
  for (int i = 0; i < 8; ++i) DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  const long laeufeVorher = w->laeufe();
  setze({"SText1=64", "SCkALE=1"});
  EXPECT_EQ(w->timer.T0Text2->text(), "00");
  // One message per run at the too fast clock: all but the first run, at the typed "6".
  EXPECT_GE(w->laeufe() - laeufeVorher, 3);
  EXPECT_EQ(8 - long(DialogScript::pending()), w->laeufe() - laeufeVorher - 1);
}

TEST_F(Cascades8253, SpiEnablingRules) {
  setze({"SPICheck1=1"});
  EXPECT_TRUE(w->spi.SPICkEnhanced->enabled());
  EXPECT_TRUE(w->spi.SPICkSOD->enabled());
  setze({"SPICkSOD=1", "SPICkEnhanced=1", "SPIOption2(0)=1"});
  EXPECT_EQ(w->spi.SPICkSOD->value(), 0);
  EXPECT_FALSE(w->spi.SPICkSOD->enabled());
  EXPECT_TRUE(w->spi.SPIList1->enabled());
  setze({"SPIList1=#2", "SPICheck1=0"});
  EXPECT_EQ(w->spi.SPICkEnhanced->value(), 0);
  EXPECT_FALSE(w->spi.SPICkEnhanced->enabled());
  EXPECT_FALSE(w->spi.SPIFrame1(0).enabled());
  EXPECT_FALSE(w->spi.SPIFrame1(1).enabled());
  EXPECT_EQ(w->spi.SPIList1->listIndex(), 2);
  EXPECT_TRUE(w->spi.SPIOption2(0).value());
}

TEST_F(Cascades8253, FrameErrorFollowsTheModeAndAddressBoxesTakeHexOnly) {
  CheckBox& fe = *w->seriell.extras->UCkFrameError;
  EXPECT_FALSE(fe.enabled());
  setze({"UCheck1=1", "UOption1(1)=1"});
  EXPECT_TRUE(fe.enabled());
  setze({"UCkFrameError=1"});
  EXPECT_NE(vorschau().find("orl PCON, #40h\t; Frame Error Erkennung\n"), std::string::npos);
  setze({"UOption1(0)=1"});
  EXPECT_FALSE(fe.enabled());
  EXPECT_EQ(vorschau().find("PCON"), std::string::npos);
  TextBox& adresse = w->seriell.extras->UAdresse(0);
  setze({"UAdresse(0)="});
  const long vorher = w->laeufe();
  QString fehler;
  EXPECT_FALSE(einstellen(*w, "UAdresse(0)=g", &fehler));
  setze({"UAdresse(0)=a5"});
  EXPECT_EQ(adresse.text(), "A5");
  EXPECT_EQ(w->laeufe() - vorher, 2);
}

TEST_F(Cascades8253, SerialModeSetsTimerOneUpButLeavesTheUsersOwn) {
  setze({"UCheck1=1", "UOption1(1)=1"});
  EXPECT_EQ(w->timer.T1Combo1->listIndex(), 2);
  EXPECT_EQ(w->timer.T1Check2->value(), 1);
  EXPECT_EQ(w->timer.T0Check3->value(), 1);
  setze({"UOption1(2)=1"});
  EXPECT_EQ(w->timer.T1Check2->value(), 0);
  EXPECT_TRUE(w->seriell.UCheck4->enabled());
  // Timer 1 in own use, the port on Timer 2: a mode click keeps "Run Timer 1".
  setze({"UOption1(1)=1", "UCombo1=#1", "UCombo2=#1", "T1Check0=1", "T1Check2=1", "UOption1(3)=1"});
  EXPECT_EQ(w->timer.T1Check2->value(), 1);
  EXPECT_NE(vorschau().find("setb TR1\t; Timer 1 läuft.\n"), std::string::npos);
}

TEST_F(Cascades8253, CalculatorsCountTheDoubledClock) {
  setze({"SText1=12", "SCkX2=1", "T0Combo1=#2"});
  DialogScript::pushInputBoxAnswer("10000");
  setze({"T0Command1=1"});
  EXPECT_EQ(w->timer.T0Text2->text(), "38");
  setze({"SCkX2=0", "SText1=24", "T2Check0=1", "T2Combo1=#10"});
  DialogScript::pushInputBoxAnswer("10000");
  setze({"T2Command1=1"});
  EXPECT_EQ(w->timer2.T2Text5->text(), "FD");
  EXPECT_EQ(w->timer2.T2Text4->text(), "A8");
}

TEST_F(Cascades8253, EepromWritingNeedsReading) {
  setze({"SCheck3(0)=1", "SCheck3(1)=1"});
  EXPECT_NE(vorschau().find("orl EECON, #18h\t; Internes EEPROM zum Lesen und Schreiben verwenden\n"),
            std::string::npos);
  setze({"SCheck3(0)=0"});
  EXPECT_EQ(w->SCheck3(1).value(), 0);
  EXPECT_FALSE(w->SCheck3(1).enabled());
}

// A run that fails clears the running flag: the preview stays, later changes regenerate.
TEST_F(Cascades8253, FailedRunLeavesTheGeneratorUsable) {
  const std::string vorher = vorschau();
  // From code, as another handler's cascade could leave the clock: its own handler
  // reports the text, then the run of the next change fails on it.
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  w->system.SText1->setText(",");
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  w->SCkALE->setValue(1);
  EXPECT_EQ(DialogScript::pending(), 0u);
  EXPECT_FALSE(w->laeuft());
  EXPECT_EQ(vorschau(), vorher);
  w->system.SText1->setText("24");
  EXPECT_NE(vorschau().find("AUXR = #1\n"), std::string::npos);
}

}  // namespace
}  // namespace tavrin::wizards::test

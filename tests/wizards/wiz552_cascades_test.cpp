// The 80C552 window's own rules: its pages and start values, the service-routine box
// that follows the I²C source and the file it reads, the Timer 2 mode that shows the
// compare part, the seven-bit slave address, the PWM calculator, the slider marks,
// and a failing run that leaves the preview and frees the lock.
#include <QDir>
#include <QTemporaryDir>

#include "runtime/textfile.h"
#include "wizard_test.h"
#include "wizards/c552/assistent552.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::Label;
using platform::Line;
using platform::TextBox;

// The window reads c552iic.dat from `verzeichnis` when it is built.
class Wizard552 : public WizardTest<Assistent552> {
 protected:
  explicit Wizard552(std::string verzeichnis = std::string(TAVRIN_SOURCE_DIR) + "/data") {
    Assistent552::iicVerzeichnis() = std::move(verzeichnis);
  }
};

class Wizard552OhneDatei : public Wizard552 {
 protected:
  Wizard552OhneDatei() : Wizard552(std::string(TAVRIN_SOURCE_DIR) + "/tests/wizards/golden552") {}
};

TEST_F(Wizard552, PagesAndStartValues) {
  EXPECT_EQ(w->caption(), QString(" Assistent 80C552"));
  ASSERT_EQ(w->TabStrip1->tabCount(), 12);
  EXPECT_EQ(w->form().tabs[5], u("Capture/Compare-Einheit, CCU"));
  EXPECT_EQ(w->form().tabs[9], u("I²C-Bus"));
  EXPECT_EQ(w->form().tabs[11], u("Interrupt 2"));
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "16");
  EXPECT_EQ(w->timer2.T2Combo1->text(), "12");
  EXPECT_EQ(w->cc.CCLine(6).x1(), 240);
  EXPECT_FALSE(sichtbar("ICheck2", 15));
  EXPECT_TRUE(sichtbar("ICheck2", 14));
  EXPECT_FALSE(aktiv("ICheck3"));
  EXPECT_FALSE(w->IICServiceRoutine.empty());
}

TEST_F(Wizard552, ServiceRoutineBoxFollowsTheIicSource) {
  setze({"ICheck1(5)=1"});
  EXPECT_TRUE(aktiv("ICheck3"));
  setze({"ICheck3=1"});
  EXPECT_TRUE(enthaelt("I²C Interrupt:\n\t; I2C-Service-Routine"));
  const long vorher = laeufe();
  setze({"ICheck1(5)=0"});
  EXPECT_EQ(laeufe(), vorher + 1);
  EXPECT_FALSE(aktiv("ICheck3"));
  EXPECT_EQ(ctl<CheckBox>("ICheck3").value(), 0);
  EXPECT_FALSE(enthaelt("I²C"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(Wizard552OhneDatei, MissingFileKeepsTheBoxDisabled) {
  EXPECT_TRUE(w->IICServiceRoutine.empty());
  setze({"ICheck1(5)=1"});
  EXPECT_FALSE(aktiv("ICheck3"));
  EXPECT_TRUE(enthaelt("I²C Interrupt:\n\tclr SI\n\t; Befehle..\nreti\n"));
}

// A routine without a final line end gets one, so the program ends on a line end.
class Wizard552OhneZeilenende : public Wizard552 {
 protected:
  Wizard552OhneZeilenende() : Wizard552(schreibe()) {}
  static std::string schreibe() {
    static QTemporaryDir dir;
    const std::string pfad = dir.path().toStdString();
    runtime::writeFileBytes(pfad + "/c552iic.dat", "\tnop\r\nreti");
    return pfad;
  }
};

TEST_F(Wizard552OhneZeilenende, MissingFinalLineEndIsAdded) {
  EXPECT_EQ(w->IICServiceRoutine, "\tnop\r\nreti\r\n");
  setze({"ICheck1(5)=1", "ICheck3=1"});
  const std::string text = w->Text1->Text();
  const std::string ende = "* * *\r\n\r\nI\262C Interrupt:\r\n\tnop\r\nreti\r\n";
  ASSERT_GE(text.size(), ende.size());
  EXPECT_EQ(text.substr(text.size() - ende.size()), ende);
}

TEST_F(Wizard552, Timer2ModeShowsTheComparePart) {
  setze({"T2Option1(2)=1"});
  EXPECT_TRUE(aktiv("T2Check1"));
  EXPECT_FALSE(sichtbar("T2Frame1"));
  EXPECT_FALSE(sichtbar("CCFrame1"));
  EXPECT_TRUE(sichtbar("CCLabel", 15));
  setze({"T2Check1=1", "T2Option1(1)=1", "CCSlider1=32768"});
  EXPECT_TRUE(sichtbar("CCFrame1"));
  EXPECT_FALSE(sichtbar("CCLabel", 15));
  EXPECT_EQ(w->cc.CCLine(6).x1(), 240 + 2340);
  EXPECT_EQ(w->cc.CCLabel(13).caption(), u("High-Zeit = 24,576 ms"));
  setze({"T2Option1(0)=1"});
  EXPECT_FALSE(aktiv("T2Check1"));
  EXPECT_EQ(ctl<CheckBox>("T2Check1").value(), 1);
  EXPECT_FALSE(enthaelt("TM2CON"));
  EXPECT_FALSE(enthaelt("CMH1"));
}

TEST_F(Wizard552, SlaveAddressKeepsSevenBits) {
  setze({"ICCheck1(0)=1"});
  for (auto [eingabe, ergebnis] : {std::pair{"9A", "1A"}, {"80", "0"}, {"7F", "7F"}}) {
    w->iic.ICText1->setText(eingabe);
    EXPECT_EQ(w->iic.ICText1->text(), ergebnis) << eingabe;
  }
  EXPECT_TRUE(aktiv("ICFrame", 0));
  EXPECT_TRUE(enthaelt("mov S1ADR, #FEh\t; Slave-Adresse ist 7Fh"));
}

TEST_F(Wizard552, PwmCalculator) {
  platform::DialogScript::pushInputBoxAnswer("1000");
  setze({"PWMCommand=1"});
  EXPECT_EQ(w->pwm.PWMText1->text(), "1E");
  EXPECT_TRUE(letzteMeldung().prompt.endsWith(u("zwischen 122,55 Hz und 31372,55 Hz liegen.")));
  const long vorher = laeufe();
  platform::DialogScript::pushInputBoxCancel();
  setze({"PWMCommand=1"});
  EXPECT_EQ(w->pwm.PWMText1->text(), "1E");
  EXPECT_EQ(laeufe(), vorher);
  platform::DialogScript::pushInputBoxAnswer("100000");
  setze({"PWMCommand=1"});
  EXPECT_EQ(w->pwm.PWMText1->text(), "0");
}

TEST_F(Wizard552, ScrollingMarksOnlyChangeRegenerates) {
  const long vorher = laeufe();
  w->ad.ADSlider1->setValue(3);
  EXPECT_EQ(w->ad.ADLabel(4).backColor(), platform::OleColor(0xFFFFC0));
  EXPECT_NE(w->ad.ADLabel(1).backColor(), platform::OleColor(0xFFFFC0));
  EXPECT_GT(laeufe(), vorher);
}

// A clock that is no number: the input-error message, the preview kept, the lock free.
TEST_F(Wizard552, FailingRunKeepsPreviewAndFreesLock) {
  for (int i = 0; i < 5; ++i) antworte(platform::MsgOk);
  setze({"SText1=1,2,3"});
  EXPECT_TRUE(letzteMeldung().prompt.startsWith(u("Fehler Nummer 13")));
  EXPECT_TRUE(enthaelt("@1,2 MHz"));  // the last run that succeeded
  EXPECT_EQ(w->sperre.wert(), 0);
  setze({"SText5=weiter"});
  EXPECT_TRUE(enthaelt("; weiter, "));
}

}  // namespace
}  // namespace tavrin::wizards::test

// Rules every wizard keeps the same way, checked over all of them: each window opened by
// its class name as the menu does, settings made as the user makes them.
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "wizard_test.h"
#include "wizards/assistenten.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/registry.h"

namespace tavrin::wizards::test {
namespace {

// Opens one wizard after the other; "Konflikt" questions are answered No, notes with OK.
class AlleAssistenten : public ::testing::Test {
 protected:
  void SetUp() override {
    registriereAlleAssistenten();
    Dialogantworten a;
    a.meldung = [](const QString&, int style, const QString&) {
      return (style & 7) == platform::MsgYesNo ? int(platform::MsgNo) : int(platform::MsgOk);
    };
    a.eingabe = [](const QString&, const QString&, const QString&) { return std::optional<QString>(); };
    setDialogantworten(std::move(a));
  }
  void TearDown() override {
    schliessen();
    setDialogantworten({});
  }
  AssistentBasis& oeffne(const char* klasse) {
    schliessen();
    w = oeffneAssistent(QString::fromLatin1(klasse));
    EXPECT_NE(w, nullptr) << klasse;
    return *w;
  }
  void schliessen() {
    if (w && !w->isUnloaded()) w->unload();
    w = nullptr;
    flushDeletes();
  }
  // Applies a setting the user can reach; false when the control is out of reach.
  bool setze(const std::string& s) {
    QString error;
    return einstellen(*w, QString::fromStdString(s), &error);
  }
  std::string programm() const { return runtime::cp1252ToUtf8(w->Text1->Text()); }

  runtime::ScopedLocale locale{runtime::germanLocale()};
  runtime::ScopedClock clock{testZeit()};
  AssistentBasis* w = nullptr;
};

// A Timer 1 the user runs for own use keeps running whatever serial mode is clicked,
// before or after the port is switched on, with the "Konflikt" answered No (where a
// mode takes it as baud generator without asking, it runs as that).
TEST_F(AlleAssistenten, Timer1InEigenerVerwendungLaeuftWeiter) {
  struct Port {
    const char *klasse, *schalter, *modus;
  };
  const std::vector<Port> ports = {
      {"Assistent51", "UCheck1", "UOption1"},     {"Assistent52", "UCheck1", "UOption1"},
      {"Assistent89S53", "UCheck1", "UOption1"},  {"Assistent8253", "UCheck1", "UOption1"},
      {"Assistent4052", "UCheck1", "UOption1"},   {"Assistent320", "UCheck1", "UOption1"},
      {"Assistent320", "U1Check1", "U1Option1"},  {"Assistent517", "UCheck1", "UOption1"},
      {"Assistent515", "UCheck1", "UOption1"},    {"Assistent552", "UCheck1", "UOption1"},
  };
  const std::vector<std::string> timer1 = {"T1Check0=1", "T1Combo1=#1", "T1Check2=1"};
  for (const Port& p : ports) {
    for (bool portZuerst : {false, true}) {
      for (int m = 0; m < 4; ++m) {
        oeffne(p.klasse);
        std::vector<std::string> folge = timer1;
        folge.insert(portZuerst ? folge.begin() : folge.end(), std::string(p.schalter) + "=1");
        for (const std::string& s : folge) ASSERT_TRUE(setze(s)) << p.klasse << " " << s;
        const std::string modus = std::string(p.modus) + "(" + std::to_string(m) + ")=1";
        if (!setze(modus)) continue;  // the modes Timer 1 clocks are locked while it is the user's
        const std::string text = programm();
        EXPECT_NE(text.find("setb TR1\t; Timer 1 "), std::string::npos)
            << p.klasse << " " << p.schalter << (portZuerst ? " zuerst, " : " danach, ") << modus;
      }
    }
  }
}

// RAM holds anything at power-on: every busy bit a send routine waits on is cleared
// before the main loop starts.
TEST_F(AlleAssistenten, SendebitsSindVorDerHauptschleifeFrei) {
  struct Fall {
    const char* klasse;
    std::vector<std::string> settings;
    std::vector<const char*> bits;
  };
  const std::vector<Fall> faelle = {
      {"Assistent51", {"UCheck1=1", "ICheck1(4)=1"}, {"Sendebusy"}},
      {"Assistent52", {"UCheck1=1", "ICheck1(4)=1"}, {"Sendebusy"}},
      {"Assistent89S53", {"UCheck1=1", "ICheck1(4)=1"}, {"Sendebusy"}},
      {"Assistent8253", {"UCheck1=1", "ICheck1(7)=1"}, {"Sendebusy"}},
      {"Assistent4052", {"UCheck1=1", "ICheck1(7)=1"}, {"Sendebusy"}},
      {"Assistent320", {"UCheck1=1", "U1Check1=1", "ICheck1(4)=1", "ICheck1(6)=1"}, {"Sendebusy 0", "Sendebusy 1"}},
      {"Assistent517", {"ICheck1(7)=1", "ICheck1(15)=1"}, {"Sendebusy 0", "Sendebusy 1"}},
      {"Assistent515", {"ICheck1(7)=1"}, {"Sendebusy"}},
      {"Assistent552", {"UCheck1=1", "ICheck1(4)=1"}, {"Sendebusy"}},
  };
  for (const Fall& f : faelle) {
    oeffne(f.klasse);
    for (const std::string& s : f.settings) ASSERT_TRUE(setze(s)) << f.klasse << " " << s;
    const std::string text = programm();
    const size_t schleife = text.find("\r\nloop");
    ASSERT_NE(schleife, std::string::npos) << f.klasse;
    for (const char* bit : f.bits) {
      EXPECT_NE(text.find("\tjb " + std::string(bit) + ", hier"), std::string::npos) << f.klasse << " " << bit;
      EXPECT_LT(text.find("\r\nclr " + std::string(bit) + "\t"), schleife) << f.klasse << " " << bit;
    }
  }
}

}  // namespace
}  // namespace tavrin::wizards::test

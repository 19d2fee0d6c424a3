// Random sequences of user actions on the 80C51 wizard with random answers to its
// questions: the lock is free after every action, nothing escapes the handlers, and
// once the last box is left the program assembles without a diagnostic.
#include <random>
#include <vector>

#include "../assembler/test_host.h"
#include "platform/controls.h"
#include "wizard_test.h"
#include "wizards/c51/assistent51.h"
#include "wizards/framework/dialoge.h"

namespace tavrin::wizards::test {
namespace {

const std::vector<const char*>& aktionen() {
  static const std::vector<const char*> a = {
      "SText1=11.0592", "SText1=8", "SText1=0", "SText1=,", "SText1=1,2,3", "SText1=", "SText1=99999999",
      "SText2=30", "SText2=", "SText2=7", "SCheck1=1", "SCheck1=0", "SText3=", "SText3=FF", "SText3=20",
      "SText4=", "SText4=05", "SText4=7F", "SCombo1=#1", "SCombo1=#3", "SCheck2=1", "SCheck2=0", "SText5=Test;x",
      "SCommand1=1", "UCheck1=1", "UCheck1=0", "UOption1(0)=1", "UOption1(1)=1", "UOption1(2)=1",
      "UOption1(3)=1", "UCheck2=1", "UCheck2=0", "UCheck3=1", "UCheck3=0", "UCheck4=1", "UCheck4=0",
      "UCombo1=#0", "UCombo1=#9", "UCombo1=57600", "UCombo1=", "UCombo1=1", "T0Combo1=#0", "T0Combo1=#1",
      "T0Combo1=#2", "T0Combo1=#3", "T0Option1(0)=1", "T0Option1(1)=1", "T0Check1=1", "T0Check1=0",
      "T0Text1=", "T0Text1=A5", "T0Text2=9C", "T0Text2=", "T0Check2=1", "T0Check2=0", "T0Check3=1",
      "T0Check3=0", "T0Command1=1", "T1Check0=1", "T1Check0=0", "T1Combo1=#0", "T1Combo1=#1", "T1Combo1=#2",
      "T1Combo1=#3", "T1Option1(0)=1", "T1Option1(1)=1", "T1Check1=1", "T1Text1=", "T1Text1=12", "T1Text2=FF",
      "T1Text2=", "T1Check2=1", "T1Check2=0", "T1Command1=1", "ICheck0=1", "ICheck0=0", "ICheck1(0)=1",
      "ICheck1(1)=1", "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck1(4)=0", "ICheck2(0)=1",
      "ICheck2(3)=1", "ICheck2(4)=1", "IOption1(1)=1", "IOption2(1)=1", "TabStrip1=#2", "TabStrip1=#5",
  };
  return a;
}

TEST(Robustness, RandomActionsKeepTheWizardConsistent) {
  runtime::ScopedLocale locale(runtime::germanLocale());
  runtime::ScopedClock clock(testZeit());
  std::mt19937 rng(8051);
  Dialogantworten antworten;
  antworten.meldung = [&rng](const QString&, int style, const QString&) {
    if ((style & 7) == platform::MsgYesNo) return rng() % 2 ? int(platform::MsgYes) : int(platform::MsgNo);
    return int(platform::MsgOk);
  };
  antworten.eingabe = [&rng](const QString&, const QString&, const QString&) -> std::optional<QString> {
    static const char* answers[] = {"10000", "1000", "2,5", "abc", "", "3000000"};
    const unsigned pick = rng() % 7;
    if (pick == 6) return std::nullopt;
    return QString(answers[pick]);
  };
  setDialogantworten(antworten);

  int applied = 0;
  for (int sequence = 0; sequence < 60; ++sequence) {
    auto* w = new Assistent51();
    w->laden();
    std::string trace;
    for (int step = 0; step < 25; ++step) {
      const char* a = aktionen()[rng() % aktionen().size()];
      if (einstellen(*w, QString::fromUtf8(a), nullptr)) {
        trace += std::string(a) + " ";
        ++applied;
      }
      ASSERT_EQ(w->sperre.wert(), 0) << trace;
    }
    w->find<platform::TextBox>("SText5")->setFocus();  // the last box is left
    if (w->find<platform::TextBox>("SText5")->hasFocus()) w->find<platform::ComboBox>("SCombo1")->setFocus();
    ASSERT_EQ(w->sperre.wert(), 0) << trace;

    const std::string text = w->Text1->Text();
    asm51::test::TestHost host;
    asm51::Assembler assembler(host);
    ASSERT_EQ(host.run(assembler, text), asm51::RunResult::Complete) << trace;
    for (const auto& row : assembler.Zeilentabelle)
      EXPECT_EQ(row[1].find_first_not_of(' '), std::string::npos)
          << runtime::cp1252ToUtf8(row[4] + " " + row[1]) << "\nafter: " << trace;
    w->unload();
    flushDeletes();
  }
  setDialogantworten({});
  EXPECT_GT(applied, 600);  // most actions reach their control
}

}  // namespace
}  // namespace tavrin::wizards::test

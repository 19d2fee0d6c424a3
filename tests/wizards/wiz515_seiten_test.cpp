// The Infineon family's pages in the C515 form, on a window of their own: the A/D
// converter page (its switch, the reference voltages with the sliders that never come
// closer than 1,25 V, and when it regenerates) and the Timer 2 page in its C515 form.
#include <QSlider>

#include "wizard_test.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/zahlen.h"
#include "wizards/infineon/adwandler517.h"
#include "wizards/infineon/timer2seite517.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::Label;
using platform::Slider;

Rahmenform form515() {
  Rahmenform f;
  f.klasse = "AdFenster515";
  f.titel = "A/D";
  f.tabs = {"A/D-Wandler", "System", "Timer 2"};
  return f;
}

// The page as the C515 window places it; the program is what its generator reads.
class AdFenster515 : public AssistentBasis {
 public:
  AdFenster515()
      : AssistentBasis(form515()),
        ad(*this, Rahmen(0)),
        system(*this, Rahmen(1)),
        timer2(*this, Rahmen(2), Timer2Seite517::Codes{1}, Timer2Seite517::Vorgaben{2, "00"}) {
    timer2.verknuepfen(system);
  }
  AdWandlerSeite515 ad;
  SystemSeite system;
  Timer2Seite517 timer2;

 protected:
  std::string erzeugeProgramm() override {
    return std::to_string(ad.ADCheck0->value()) + " " + ansi(ad.ADList1->text()) + " DAPR " + hex(ad.dapr()) +
           " Uref = " + ad.urefText() + ", Ugnd = " + ad.ugndText();
  }
  void startwerte() override {
    ad.ADList1->setListIndex(0);
    timer2.T2Combo1->setListIndex(0);
    timer2.T2Combo2->setListIndex(0);
  }
};

class AdWandler515 : public WizardTest<AdFenster515> {
 protected:
  std::string spannungen() {
    return ansi(ctl<Label>("ADLabel1", 6).caption()) + " / " + ansi(ctl<Label>("ADLabel1", 1).caption());
  }
  void ziehe(const char* setting) {
    setze({setting});
    ctl<Slider>(setting[8] == '1' ? "ADSlider1" : "ADSlider2").onClick();  // the mouse let go
  }
};

TEST_F(AdWandler515, SwitchEnablesPageAndLabelsKeepTheirText) {
  EXPECT_EQ(programm(), "0 AIN 0, P6.0 DAPR 0 Uref = 5 V, Ugnd = 0 V");
  for (const char* c : {"ADCheck1", "ADCheck4", "ADList1", "ADFrame1"}) EXPECT_FALSE(aktiv(c)) << c;
  setze({"ADCheck0=1", "ADList1=#7"});
  for (const char* c : {"ADCheck1", "ADCheck4", "ADList1", "ADFrame1"}) EXPECT_TRUE(aktiv(c)) << c;
  EXPECT_EQ(programm(), "1 AIN 7, P6.7 DAPR 0 Uref = 5 V, Ugnd = 0 V");
  EXPECT_EQ(ansi(ctl<CheckBox>("ADCheck4").caption()), "Konvertierung sofort starten");
  setze({"ADCheck0=0"});
  EXPECT_FALSE(aktiv("ADFrame1"));
  EXPECT_EQ(spannungen(), "5 V / 0 V");
}

// Scroll shows the voltage and pushes the other slider along; the program follows each
// move at once, also one that raises no click (the wheel, the driver).
TEST_F(AdWandler515, SlidersKeepTheReferencesApart) {
  setze({"ADCheck0=1"});
  struct Schritt {
    const char* setting;
    int s1, s2;
    const char* text;  // Vref+ / Vgnd
  };
  for (const Schritt s : {Schritt{"ADSlider1=8", 8, 0, "5 V / 1,25 V"}, Schritt{"ADSlider2=4", 8, 4, "3,75 V / 1,25 V"},
                          Schritt{"ADSlider2=9", 9, 9, "2,1875 V / 0,9375 V"},
                          Schritt{"ADSlider1=0", 0, 0, "5 V / 3,75 V"},
                          Schritt{"ADSlider2=12", 12, 12, "1,25 V / 0 V"},
                          Schritt{"ADSlider1=11", 11, 11, "1,5625 V / 0,3125 V"}}) {
    setze({s.setting});
    const int dapr = ((16 - s.s2) * 16 + (12 - s.s1)) % 256;
    EXPECT_NE(programm().find(" DAPR " + hex(dapr) + " "), std::string::npos) << s.setting << ": " << programm();
    EXPECT_EQ(ctl<Slider>("ADSlider1").value(), s.s1) << s.setting;
    EXPECT_EQ(ctl<Slider>("ADSlider2").value(), s.s2) << s.setting;
    EXPECT_EQ(spannungen(), s.text) << s.setting;
  }
  ziehe("ADSlider1=8");
  // The upper slider follows down to 8: (16 - 8) * 16 + (12 - 8) = 132 = 84h.
  EXPECT_EQ(programm(), "1 AIN 0, P6.0 DAPR 84 Uref = 2,5 V, Ugnd = 1,25 V");
  EXPECT_EQ(w->sperre.wert(), 0);
}

// A drag ends with the slider's click while the thumb is still held, before its Scroll
// and Change: code and comment of that run both follow the thumb.
TEST_F(AdWandler515, DragGivesCodeAndCommentOfOnePosition) {
  setze({"ADCheck0=1"});
  Slider& regler = ctl<Slider>("ADSlider2");
  auto* daumen = static_cast<QSlider*>(regler.widget());
  daumen->setSliderDown(true);
  daumen->setSliderPosition(6);
  regler.onClick();  // the mouse let go
  EXPECT_EQ(programm(), "1 AIN 0, P6.0 DAPR A0 Uref = 3,125 V, Ugnd = 0 V");
  daumen->setSliderDown(false);
  EXPECT_EQ(spannungen(), "3,125 V / 0 V");
}

// The C515 form: two dividers, emptied boxes refilled with "00", the calculator with
// the divider 24.
TEST_F(AdWandler515, Timer2PageInItsC515Form) {
  EXPECT_EQ(ctl<platform::ComboBox>("T2Combo2").listCount(), 2);
  setze({"T2Combo1=#2", "T2Combo2=#1", "T2Text2=5"});
  ctl<platform::TextBox>("T2Text2").setText("");
  ctl<platform::TextBox>("T2Text2").setFocus();
  ctl<platform::TextBox>("T2Text3").setFocus();
  EXPECT_EQ(ctl<platform::TextBox>("T2Text2").text(), "00");
  platform::DialogScript::pushInputBoxAnswer("10000");
  setze({"T2Command1=1"});
  // 65536 - 12000000 / 24 / 10000 = 65486 = FFCE.
  EXPECT_EQ(ctl<platform::TextBox>("T2Text4").text(), "CE");
  EXPECT_EQ(ctl<platform::TextBox>("T2Text5").text(), "FF");
}

}  // namespace
}  // namespace tavrin::wizards::test

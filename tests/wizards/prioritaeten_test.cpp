// The four-level priority page as the wizards with shared priority bits use it: rows on
// two pages, slider groups of two and three members that always show one level, the
// exclusive pairs, and the level registers from each group's first slider.
#include "wizard_test.h"
#include "wizards/framework/laufflag.h"
#include "wizards/framework/prioritaeten.h"

namespace tavrin::wizards::test {
namespace {

PrioritaetsForm zweiSeiten() {
  PrioritaetsForm f;
  f.boxen = {{0, "Global", 0, 900, 120, 3000, true}, {1, "A tief", 0, 900, 480}, {2, "A Flanke", 0, 900, 780},
             {3, "B", 0, 900, 1080},                 {4, "C", 1, 900, 480},      {5, "D", 1, 900, 780}};
  // Group 0: sliders 0, 2 and 3 share bit 1; group 1: sliders 1 and 4 share bit 2.
  f.regler = {{0, 0, 60, 600, 1}, {1, 0, 60, 1080, 2}, {2, 1, 60, 480}, {3, 1, 60, 780}, {4, 1, 60, 1080}};
  f.gruppen = {{0, 2, 3}, {1, 4}};
  f.paare = {{1, 2}};
  return f;
}

class Testfenster : public LaufflagAssistent {
 public:
  Testfenster() : LaufflagAssistent(form()), seite(*this, {&Rahmen(0), &Rahmen(1)}, zweiSeiten()) {}
  PrioritaetsSeite seite;

 protected:
  std::string erzeugeProgramm() override { return "; " + std::to_string(laeufe()) + "\r\n"; }

 private:
  static Rahmenform form() {
    Rahmenform f;
    f.klasse = "Prioritaetstest";
    f.titel = "Test";
    f.tabs = {"Interrupt 1", "Interrupt 2"};
    return f;
  }
};

class Prioritaeten : public WizardTest<Testfenster> {};

TEST_F(Prioritaeten, GroupsShowOneLevelAndRegenerateOnce) {
  PrioritaetsSeite& s = w->seite;
  const long vorher = w->laeufe();
  setze({"IPSlider(3)=3"});
  EXPECT_EQ(w->laeufe() - vorher, 1);
  for (int n : {0, 2, 3}) {
    EXPECT_EQ(s.IPSlider(n).value(), 3) << n;
    EXPECT_EQ(s.IPLabel(n).caption(), "3") << n;
  }
  EXPECT_EQ(s.IPSlider(1).value(), 0);
  setze({"IPSlider(1)=2"});
  EXPECT_EQ(s.IPLabel(4).caption(), "2");
  EXPECT_EQ(s.registerwerte(), (std::pair<int, int>{1, 3}));
}

TEST_F(Prioritaeten, PairsAcrossTheRowsAndPlainBoxes) {
  PrioritaetsSeite& s = w->seite;
  setze({"ICheck1(1)=1", "ICheck1(2)=1"});
  EXPECT_EQ(s.ICheck1(1).value(), 0);
  EXPECT_TRUE(s.gewaehlt(2));
  const long vorher = w->laeufe();
  setze({"ICheck1(5)=1"});
  EXPECT_EQ(w->laeufe() - vorher, 1);
  EXPECT_TRUE(s.gewaehlt(5));
  EXPECT_FALSE(s.gewaehlt(7));  // no such box
}

}  // namespace
}  // namespace tavrin::wizards::test

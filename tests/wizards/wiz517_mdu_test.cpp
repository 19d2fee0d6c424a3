// The C517 arithmetic unit page: its routines as whole programs (each assembles without
// a diagnostic), the count boxes' clamp on leaving, their key filter, and pasted counts.
#include <vector>

#include "golden_programs.h"
#include "wizards/c517/assistent517.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::TextBox;

const std::vector<GoldenCase>& mduFaelle() {
  static const std::vector<GoldenCase> cases = {
      {"mdu_alle", {"MDU1=1", "MDU2=1", "MDU3=1", "MDU4=1", "MDU5=1", "MDU6=1"}},
      // After the interrupt routines; "Exponent" in the "#Byte " line above the bits.
      {"mdu_nach_interrupts", {"ICheck1(3)=1", "SCheck3=1", "MDU4=1", "MDU3=1"}},
      {"mdu_shift_31", {"MDU5=1", "MDU6=1", "MDUText1=31", "MDUText2=31"}},
      {"mdu_shift_007", {"MDU5=1", "MDU6=1", "MDUText1=007", "MDUText2=007"}},
      {"mdu_shift_7_und_13", {"MDU5=1", "MDU6=1", "MDUText1=7", "MDUText2=13"}},
  };
  return cases;
}

TAVRIN_GOLDEN_SUITE(Golden517Mdu, Assistent517, "golden517", mduFaelle());

class Mdu517 : public WizardTest<Assistent517> {};

TEST_F(Mdu517, NothingCheckedAddsNothing) {
  EXPECT_FALSE(enthaelt("ARCON"));
  EXPECT_FALSE(enthaelt("Exponent"));
  setze({"MDUText1=5", "MDUText2=9"});
  EXPECT_FALSE(enthaelt("Shift"));
}

// A count of 0, an empty box or one above 31 gives no routine while it stands; leaving
// the box corrects it and switches its routine off. A valid count stays as typed.
TEST_F(Mdu517, CountClampedOnLeaving) {
  struct Fall {
    const char *box, *partner, *label, *getippt, *danach;
    bool bleibtAn;
  };
  for (const Fall f : {Fall{"MDUText1", "MDU5", "Shift left:", "", "1", false},
                       Fall{"MDUText2", "MDU6", "Shift right:", "40", "31", false},
                       Fall{"MDUText1", "MDU5", "Shift left:", "0", "1", false},
                       Fall{"MDUText2", "MDU6", "Shift right:", "000", "1", false},
                       Fall{"MDUText1", "MDU5", "Shift left:", "32", "31", false},
                       Fall{"MDUText2", "MDU6", "Shift right:", "31", "31", true},
                       Fall{"MDUText1", "MDU5", "Shift left:", "05", "05", true}}) {
    SCOPED_TRACE(std::string(f.box) + "=" + f.getippt);
    setze({(std::string(f.partner) + "=1").c_str(), (std::string(f.box) + "=" + f.getippt).c_str()});
    EXPECT_EQ(enthaelt(f.label), f.bleibtAn);
    const long vorher = laeufe();
    verlasse();
    EXPECT_EQ(ctl<TextBox>(f.box).text(), f.danach);
    EXPECT_EQ(ctl<CheckBox>(f.partner).value(), f.bleibtAn ? 1 : 0);
    EXPECT_EQ(enthaelt(f.label), f.bleibtAn);
    if (!f.bleibtAn) {
      EXPECT_GT(laeufe(), vorher);
    }
    setze({(std::string(f.partner) + "=0").c_str()});
  }
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(Mdu517, CountBoxesTakeDigitsOnly) {
  for (const char* box : {"MDUText1", "MDUText2"}) {
    QString fehler;
    EXPECT_FALSE(einstellen(*w, QString(box) + "=1a -.,5", &fehler)) << box;
    EXPECT_EQ(ctl<TextBox>(box).text(), "15") << box;
  }
}

// Pasted text skips the key filter: the leading number counts, and the program still
// assembles.
TEST_F(Mdu517, PastedCountTakesItsLeadingNumber) {
  setze({"MDU5=1", "MDU6=1"});
  w->mdu.MDUText1->setText("12abc");
  w->mdu.MDUText2->setText(" 3x");
  EXPECT_TRUE(enthaelt("\tmov ARCON, #12\n\tnop: nop\t; Berechnung abwarten\n"));
  EXPECT_TRUE(enthaelt("\tmov ARCON, #35\n\tnop\t; Berechnung abwarten\n"));
  expectAssemblesCleanly("eingefuegt", w->Text1->Text());
  w->mdu.MDUText1->setText("99999999999999999999");
  EXPECT_FALSE(enthaelt("Shift left:"));
}

}  // namespace
}  // namespace tavrin::wizards::test

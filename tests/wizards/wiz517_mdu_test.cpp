// The C517 arithmetic unit page: its routines as whole programs (each assembles without
// a diagnostic), the count boxes' clamp on leaving, their key filter, pasted counts, and
// the routines called with operands in the simulator's C517 model.
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "golden_programs.h"
#include "simulator.h"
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

// Each routine called from the main program with operands in r0.., its results stored
// from 50h up, computed by the simulator's multiply/divide unit. s51 takes the direction
// bit ARCON.5 the other way round (set: left); the shifts are checked for their counts
// and for opposite directions.
TEST(Mdu517Simulator, RoutinesComputeWithTheirOperands) {
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  auto le = [](uint64_t v, int n) {
    std::vector<int> b;
    for (int i = 0; i < n; ++i) b.push_back(int(v >> (8 * i)) & 0xFF);
    return b;
  };
  auto und = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Aufruf {
    const char* routine;
    std::vector<int> register_;   // r0, r1, ...
    std::vector<int> ergebnis;    // r0, r1, ... afterwards (the normalisation: and Exponent)
    std::vector<int> gespiegelt;  // a shift the other way
  };
  const uint32_t d = 0x12345678, n = 0x00012345, s = 0x89ABCDEF;
  const std::vector<Aufruf> aufrufe = {
      {"16div16", {0xE8, 0x03, 0x07, 0x00}, {0x8E, 0x00, 0x06, 0x00}, {}},  // 1000 / 7
      {"32div16", und(le(d, 4), le(0xABCD, 2)), und(le(d / 0xABCD, 4), le(d % 0xABCD, 2)), {}},
      {"16mul16", und(le(0xABCD, 2), le(0x1234, 2)), le(uint64_t(0xABCD) * 0x1234, 4), {}},
      {"Normalisierung", le(n, 4), und(le(n << 15, 4), {15}), {}},
      {"Shift left", le(d, 4), le(uint32_t(d << 4), 4), le(d >> 4, 4)},
      {"Shift right", le(s, 4), le(s >> 7, 4), le(uint32_t(s << 7), 4)},
  };
  auto hex = [](int v) {
    char b[16];
    std::snprintf(b, sizeof b, "0%02Xh", unsigned(v & 0xFF));
    return std::string(b);
  };
  std::string treiber;
  int adresse = 0x50;
  for (const Aufruf& a : aufrufe) {
    for (size_t r = 0; r < a.register_.size(); ++r)
      treiber += "\tmov r" + std::to_string(r) + ", #" + hex(a.register_[r]) + "\r\n";
    treiber += std::string("\tlcall ") + a.routine + "\r\n";
    for (size_t r = 0; r < a.ergebnis.size(); ++r)
      treiber += "\tmov " + hex(adresse++) + ", " + (r < 4 || r < a.register_.size() ? "r" + std::to_string(r) : "Exponent") +
                 "\r\n";
  }
  std::string programm = generateProgram<Assistent517>(
      {"sim", {"MDU1=1", "MDU2=1", "MDU3=1", "MDU4=1", "MDU5=1", "MDU6=1", "MDUText1=4", "MDUText2=7"}});
  const size_t ende = programm.find("\r\nend\r\n");
  ASSERT_NE(ende, std::string::npos);
  programm.insert(ende + 2, treiber);
  asm51::test::TestHost host;
  asm51::Assembler assembler(host);
  ASSERT_EQ(host.run(assembler, programm), asm51::RunResult::Complete);
  ASSERT_EQ(assembler.FehlerNr, 0);

  const std::string ausgabe = simuliere("C517", intelHex(assembler), "step 2000\ndi 0x50 0x7f\n");
  std::map<int, int> ram = dumpReihen(ausgabe);
  ASSERT_EQ(ram.count(0x7F), 1u) << ausgabe;
  adresse = 0x50;
  int gespiegelt = 0;
  for (const Aufruf& a : aufrufe) {
    std::vector<int> ist;
    for (size_t r = 0; r < a.ergebnis.size(); ++r) ist.push_back(ram[adresse++]);
    if (ist == a.gespiegelt) ++gespiegelt;
    else EXPECT_EQ(ist, a.ergebnis) << a.routine;
  }
  EXPECT_TRUE(gespiegelt == 0 || gespiegelt == 2) << "both shifts went the same way";
}

}  // namespace
}  // namespace tavrin::wizards::test

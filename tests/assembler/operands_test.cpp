// Operand classes, bit addresses, relative offsets and the CPU definition file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "../rechte.h"
#include "runtime/textfile.h"
#include "test_host.h"

namespace tavrin::asm51::test {
namespace {

// Feeds short operands and small CPU files to the assembler and checks what comes back: a kind and
// a value for operands, table rows for CPU files, error numbers and host messages for failures.
// The fixture resets the assembler and loads TEST51 before each test, so names such as P1 and TI
// resolve from its tables; a test that reads another CPU file changes them for its later steps.
// The last two tests run whole sources and check the rows a failed CPU statement leaves.
class Operands : public ::testing::Test {
 protected:
  void SetUp() override {
    a.reset();
    readCpu("CPU", "TEST51");
  }
  // Clears the error number first, so FehlerNr tells of this call alone; host.boxes is not cleared
  // and grows from call to call.
  void readCpu(std::string first, std::string second) {
    a.FehlerNr = 0;
    a.CpuDateiLesen(first, second);
  }
  // The value goes in as well as out, so a form without a number hands back what the caller
  // passed: A with 42 gives (2, 42).
  std::pair<int16_t, int32_t> typ(std::string op, int32_t value = 0) {
    int16_t k = 0;
    a.OperandTyp(op, k, value);
    return {k, value};
  }
  std::pair<int16_t, int32_t> bit(std::string op) {
    int16_t k = 0;
    int32_t v = 0;
    a.BitAdresse(op, k, v);
    return {k, v};
  }
  TestHost host;
  Assembler a{host};
};

using P = std::pair<int16_t, int32_t>;

TEST_F(Operands, OperandTyp) {
  EXPECT_EQ(typ("R3"), P(1, 3));
  EXPECT_EQ(typ("@R1"), P(3, 1));
  EXPECT_EQ(typ("#12"), P(5, 12));
  EXPECT_EQ(typ(""), P(0, 0));
  EXPECT_EQ(typ("#"), P(0, 0));
  EXPECT_EQ(typ("ACC"), P(4, 0xE0));
  EXPECT_EQ(typ("A", 42), P(2, 42));
  EXPECT_EQ(typ("DPTR", 9), P(9, 9));
  EXPECT_EQ(typ("#UNBEKANNT"), P(0, 0));
  EXPECT_EQ(typ("R8"), P(0, 0));
  EXPECT_EQ(typ("@R2"), P(0, 0));
  EXPECT_EQ(typ("B"), P(4, 0xF0));
}

// Kind 8 marks a bit. In bytes 20h to 2Fh its address is (byte - 20h) * 8 + bit, so 2FH.7 is 15 *
// 8 + 7 = 7Fh; for a special register it is byte + bit, so ACC.7 is E0h + 7 = E7h. SP is 81h, not
// a multiple of 8, and has no bit addresses.
TEST_F(Operands, BitAdresse) {
  EXPECT_EQ(bit("TI"), P(8, 0x99));
  EXPECT_EQ(a.BitTabelle[static_cast<size_t>(a.BitTabelle.find("TI"))][2], "1");
  EXPECT_EQ(bit("ACC.7"), P(8, 0xE7));
  EXPECT_EQ(bit("PSW.8").first, 0);
  EXPECT_EQ(bit("ACC.").first, 0);
  EXPECT_EQ(bit("P1.10").first, 0);
  EXPECT_EQ(bit("SP.1").first, 0);
  EXPECT_EQ(bit("20H.0"), P(8, 0x00));
  EXPECT_EQ(bit("2FH.7"), P(8, 0x7F));
  // A refused operand can still leave a number behind, here the byte address, so callers must go
  // by the kind.
  EXPECT_EQ(bit("30H.0"), P(0, 0x30));
  EXPECT_EQ(bit("90H"), P(8, 0x90));
  EXPECT_EQ(bit("144"), P(8, 0x90));
  EXPECT_EQ(bit("P1"), P(8, 0x90));
  EXPECT_EQ(bit("UNBEKANNT"), P(0, 8));
  EXPECT_EQ(bit("100H.1"), P(8, 0x101));
  // The table holds decimal text: 33 is 21h, so bit 2 is 1 * 8 + 2 = 0Ah.
  a.ByteTabelle.append({"FLAGS", "33", "", "Flags"});
  EXPECT_EQ(bit("FLAGS.2"), P(8, 0x0A));
}

// Offsets count from the end of the two-byte instruction, 102h: 181h - 102h = 7Fh is the furthest
// forward, 82h - 102h = -80h, given as 80h, the furthest back. One step further either way gives 0
// and error 21.
TEST_F(Operands, RelativeAdresse) {
  a.Programmzaehler = 0x100;
  struct F {
    int32_t ziel, ergebnis;
    int16_t fehler;
  } faelle[] = {{0x181, 0x7F, 0}, {0x82, 0x80, 0}, {0x102, 0, 0}, {0x100, 0xFE, 0}, {0x182, 0, 21}, {0x81, 0, 21}};
  for (const F& f : faelle) {
    a.FehlerNr = 0;
    EXPECT_EQ(a.RelativeAdresse(f.ziel, 2), f.ergebnis) << f.ziel;
    EXPECT_EQ(a.FehlerNr, f.fehler) << f.ziel;
  }
}

TEST_F(Operands, CpuFileFillsTheTables) {
  EXPECT_EQ(a.VektorAnzahl, 7);
  EXPECT_EQ(a.LabelTabelle[2][0], "TIMER0");
  EXPECT_EQ(a.LabelTabelle[2][1], "11");
  EXPECT_EQ(a.LabelTabelle[2][2], "1");
  EXPECT_EQ(a.SfrTabelle[0][0], "P0");
  EXPECT_EQ(a.SfrTabelle[0][1], "80");
  EXPECT_EQ(a.CpuBitEnde, static_cast<int16_t>(a.BitTabelle.size() - 1));
  EXPECT_EQ(a.FehlerNr, 0);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(Operands, CpuFileForms) {
  std::string app = host.appPath();
  // Text before the first section word is ignored, and the second SFR section replaces the first,
  // so P1 alone remains. 1B is hex and is stored as decimal 27.
  runtime::writeFileBytes(app + "Zwei.cpu",
                          "Kopf wird ignoriert\r\nSFR\r\n80 P0\r\n81 SP\r\n\tSFR ; zweiter Abschnitt\r\n90 P1\r\n"
                          "VECTOR\r\n1B\tTIMER1 ; Kommentar\r\n");
  readCpu("cpu=", "Zwei");
  EXPECT_EQ(a.FehlerNr, 0);
  EXPECT_EQ(a.SfrTabelle.size(), 1u);
  EXPECT_EQ(a.SfrTabelle[0][0], "P1");
  EXPECT_EQ(a.VektorAnzahl, 1);
  EXPECT_EQ(a.LabelTabelle[0][0], "TIMER1");
  EXPECT_EQ(a.LabelTabelle[0][1], "27");
  // The name is taken without a case change; the file is still found in another case.
  readCpu("cpu=zwei", "");
  EXPECT_EQ(a.FehlerNr, 0);
  // A path with a backslash is used as a path.
  std::string unter = host.sourceDirectory() + "cpus/";
  std::filesystem::create_directories(unter);
  runtime::writeFileBytes(unter + "Eigen.cpu", "BIT\r\nD7 CY\r\n");
  // Dropping the closing slash lets a backslash take its place; the quotes and the missing .cpu
  // ending are left to the reader.
  readCpu("CPU", "'" + unter.substr(0, unter.size() - 1) + "\\Eigen'");
  EXPECT_EQ(a.FehlerNr, 0);
  EXPECT_EQ(a.BitTabelle[0][0], "CY");
  readCpu("CPU", "cpus\\Eigen");
  EXPECT_EQ(a.FehlerNr, 0);
  // An empty file changes nothing.
  runtime::writeFileBytes(app + "Leer.cpu", "");
  size_t sfr = a.SfrTabelle.size();
  readCpu("CPU", "Leer");
  EXPECT_EQ(a.FehlerNr, 0);
  EXPECT_EQ(a.SfrTabelle.size(), sfr);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(Operands, CpuFileFailures) {
  size_t sfr = a.SfrTabelle.size();
  readCpu("CPU", "FEHLT");
  EXPECT_EQ(a.FehlerNr, 199);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].first, "Fehler  53: Datei nicht gefunden.\r\n" + pfadText(host.appPath()) + "FEHLT.cpu");
  EXPECT_EQ(host.boxes[0].second, Assembler::kAnwendungstitel);
  EXPECT_EQ(a.SfrTabelle.size(), sfr);

  // A folder that may not be entered, or that is missing, is said as such.
  const std::string zu = host.appPath() + "zu";
  ASSERT_EQ(::mkdir(zu.c_str(), 0000), 0);
  {
    // Root passes mode checks, so the 0000 folder would refuse nothing if these calls kept root's
    // rights.
    tavrin::testsupport::OhneRootRechte ohneRoot;
    readCpu("CPU", zu + "/8032");
    readCpu("CPU", host.appPath() + "fehlt/8032");
  }
  ::chmod(zu.c_str(), 0700);
  ASSERT_EQ(host.boxes.size(), 3u);
  EXPECT_EQ(host.boxes[1].first, "Fehler  70: Zugriff verweigert.\r\n" + pfadText(zu) + "/8032.cpu");
  EXPECT_EQ(host.boxes[2].first, "Fehler  76: Pfad nicht gefunden.\r\n" + pfadText(host.appPath()) + "fehlt/8032.cpu");
  host.boxes.resize(1);

  // The third line has an address but no name. Reading stops there, so EXTI0 is kept and EXTI1 is
  // not reached.
  runtime::writeFileBytes(host.appPath() + "Kaputt.cpu", "VECTOR\r\n0003 EXTI0\r\n000B\r\n0013 EXTI1\r\n");
  readCpu("CPU", "Kaputt");
  EXPECT_EQ(a.FehlerNr, 199);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[1].first, "Fehler  5: Ung\374ltiger Prozeduraufruf oder ung\374ltiges Argument.\r\n000B");
  EXPECT_EQ(a.VektorAnzahl, 1);  // the rows before the failure stay
  EXPECT_EQ(a.LabelTabelle[0][0], "EXTI0");

  // Twelve hex digits need more than 32 bits, so the conversion overflows.
  runtime::writeFileBytes(host.appPath() + "Riesig.cpu", "VECTOR\r\n123456789ABC X\r\n");
  readCpu("CPU", "Riesig");
  EXPECT_EQ(a.FehlerNr, 199);
  EXPECT_NE(host.boxes.back().first.find("Fehler  6: \334berlauf."), std::string::npos);
}

// A CPU statement that fails leaves 199, which refuses the rest of its line; the
// row says why, keeps its message through pass 2 and gets no code at address 0000.
TEST(CpuStatement, FailureRefusesTheRestOfTheLine) {
  TestHost host;
  Assembler a(host);
  // The three-byte ljmp makes 0003h the next free address; the nop landing there shows that the
  // refused mov took no room.
  ASSERT_EQ(host.run(a, "\tljmp 100h\r\n\tcpu FEHLT : mov a,#1\r\n\tnop\r\n"), RunResult::Complete);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(a.Codezeile[0], "0000\t02\t01\t00");
  EXPECT_EQ(a.Codezeile[1], "");             // the CPU statement: four TABs, trimmed
  EXPECT_EQ(a.Codezeile[2], "");             // mov a,#1 refused, no code
  EXPECT_EQ(a.Zeilentabelle[2][1], ";>err199: CPU-Datei nicht gelesen");
  EXPECT_EQ(a.Zeilentabelle[2][0], "?");
  EXPECT_EQ(a.Codezeile[3], "0003\t00");
}

// Every statement behind the failing one is refused, each on a listing row that
// keeps the four code columns of a row without code.
TEST(CpuStatement, FailureRefusesEveryFurtherStatement) {
  TestHost host;
  Assembler a(host);
  RunOptions o = TestHost::quiet();
  o.listing = true;
  ASSERT_EQ(host.run(a, "#cpu = fehlt : nop : inc a\r\n\tnop\r\n", o), RunResult::Complete);
  EXPECT_EQ(a.Zeilentabelle[1][1], ";>err199: CPU-Datei nicht gelesen");
  EXPECT_EQ(a.Zeilentabelle[2][1], ";>err199: CPU-Datei nicht gelesen");
  EXPECT_EQ(a.Codezeile[3], "0000\t00");
  std::string liste;
  ASSERT_TRUE(runtime::readFileBytes(host.sourceDirectory() + "Test.l51", liste));
  EXPECT_NE(liste.find("\r\n\t\t\t\t1:1\tinc a\t;>err199"), std::string::npos) << liste;
}

}  // namespace
}  // namespace tavrin::asm51::test

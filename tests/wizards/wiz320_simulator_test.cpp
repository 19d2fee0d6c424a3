// A generated 80C320 program run in the simulator's DS320 model: after the
// initialisation CKCON, SCON1, RCAP2 and TH1 hold what the comments promise, both
// serial ports run in the modes the window shows, and port 1's baud box shows the rate
// the shared Timer 1 gives port 1.
#include <cmath>
#include <initializer_list>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "golden_programs.h"
#include "simulator.h"
#include "wizard_test.h"
#include "wizards/c320/assistent320.h"

namespace tavrin::wizards::test {
namespace {

// The SFR values after `steps` instructions of the simulator.
std::map<int, int> sfrWerte(const std::string& hex, int steps, std::initializer_list<int> sfrs, std::string& output) {
  std::string cmds = "step " + std::to_string(steps) + "\n";
  for (int s : sfrs) cmds += "dump sfr " + std::to_string(s) + " " + std::to_string(s) + "\n";
  output = simuliere("DS320", hex, cmds);
  return registerWerte(output);
}

TEST(Assistent320Simulator, RegistersHoldTheGeneratedValues) {
  if (!simulatorDa()) GTEST_SKIP() << "no simulator";
  // Timer 1 at fosc/4 with 12-clock MOVX; port 0 on Timer 2 at 19200; port 1 in mode 1
  // with reception at 9600 on Timer 1.
  const std::string program = generateProgram<Assistent320>(
      {"sim", {"S2Check1(1)=1", "S2Combo1=#3", "UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1",
               "U1Check1=1", "U1Option1(1)=1", "U1Check3=1", "U1Combo1=9600"}});
  ASSERT_NE(program.find("mov CKCON, #13h"), std::string::npos);
  ASSERT_NE(program.find("mov TH1, # ECh"), std::string::npos);
  asm51::test::TestHost host;
  asm51::Assembler a(host);
  ASSERT_EQ(host.run(a, program), asm51::RunResult::Complete);
  std::string log;
  const auto sfr = sfrWerte(intelHex(a), 40, {0x8E, 0xC0, 0xCA, 0xCB, 0x8D}, log);
  ASSERT_EQ(sfr.size(), 5u) << log << intelHex(a);
  EXPECT_EQ(sfr.at(0x8E), 0x13);  // CKCON
  EXPECT_EQ(sfr.at(0xC0), 0x50);  // SCON1
  EXPECT_EQ(sfr.at(0xCA), 0xD7);  // RCAP2L
  EXPECT_EQ(sfr.at(0xCB), 0xFF);  // RCAP2H
  EXPECT_EQ(sfr.at(0x8D), 0xEC);  // TH1
}

constexpr int PCON = 0x87, TH1 = 0x8D, CKCON = 0x8E, SCON0 = 0x98, SCON1 = 0xC0, WDCON = 0xD8;

// A fresh window per case; a setting out of the user's reach is reported, not asserted.
class Sim320 : public WizardTest<Assistent320> {
 protected:
  void neu() {
    w->unload();
    flushDeletes();
    w = new Assistent320();
    w->laden();
  }
  bool versuche(const std::string& s) { return einstellen(*w, QString::fromStdString(s), nullptr); }
  double zahl(const char* box) {
    std::string t = ctl<platform::ComboBox>(box).text().toStdString();
    for (char& c : t)
      if (c == ',') c = '.';
    return std::stod(t);
  }
};

// With PCON.6 (SMOD0) set, bit 7 of SCON0 and SCON1 is the framing-error flag and no
// longer SM0, so both SCON lines must come before the line that sets the bit. s51's
// DS320 keeps SM0 writable under SMOD0, so the order is read from the program text and
// the simulator confirms the values the SCON lines leave. The order needs no simulator:
// without s51 it is checked all the same and only the values are skipped.
TEST_F(Sim320, FramingBitFollowsBothSconLines) {
  const bool s51 = simulatorDa();
  static const std::regex pconZeile(R"(^orl PCON, # ([0-9A-F]+)h)");
  static const std::regex sconZeile(R"(^(mov|orl|anl) SCON[01],)");
  int geprueft = 0, mitFraming = 0;
  for (int m0 = -1; m0 < 4; ++m0)
    for (int m1 = -1; m1 < 4; ++m1)
      for (const char* framing : {"", "UCheck5=1", "U1Check5=1"}) {
        neu();
        std::string fall;
        if (m0 >= 0) fall += "UCheck1=1 UOption1(" + std::to_string(m0) + ")=1 ";
        if (m1 >= 0) fall += "U1Check1=1 U1Option1(" + std::to_string(m1) + ")=1 ";
        std::istringstream schritte(fall);
        for (std::string s; schritte >> s;) ASSERT_TRUE(versuche(s)) << fall << s;
        if (*framing && !versuche(framing)) continue;  // the box is greyed in this mode
        fall += framing;
        ++geprueft;
        mitFraming += *framing != 0;

        // Text: no SCON line after the framing bit.
        const std::string text = vorschau();
        std::istringstream zeilen(text);
        bool feGesetzt = false;
        std::smatch m;
        for (std::string z; std::getline(zeilen, z);) {
          if (std::regex_search(z, m, pconZeile) && (std::stoi(m[1], nullptr, 16) & 0x40)) feGesetzt = true;
          EXPECT_FALSE(feGesetzt && std::regex_search(z, sconZeile)) << fall << ": " << z << " nach SMOD0\n" << text;
        }
        EXPECT_EQ(feGesetzt, *framing != 0) << fall << "\n" << text;

        // Simulator: the mode bits the window shows, the framing bit as chosen.
        if (!s51) continue;
        auto sfr = speicherNach(w->Text1->Text(), "", "DS320")['s'];
        ASSERT_EQ(sfr.count(SCON1), 1u) << fall;
        EXPECT_EQ(sfr[SCON0] & 0xC0, m0 > 0 ? m0 << 6 : 0) << fall;
        EXPECT_EQ(sfr[SCON1] & 0xC0, m1 > 0 ? m1 << 6 : 0) << fall;
        EXPECT_EQ(sfr[PCON] & 0x40, *framing ? 0x40 : 0) << fall;
      }
  // 25 port settings without the framing box, 15 with it set on each page (modes 1 to 3
  // of that page's port enable it).
  EXPECT_EQ(geprueft, 55);
  EXPECT_EQ(mitFraming, 30);
  if (!s51) GTEST_SKIP() << "s51 fehlt: die Reihenfolge ist geprüft, die Registerwerte nicht";
}

// Port 1 shares Timer 1 with port 0: SMOD doubles port 0 only, SMOD_1 port 1 only. Its
// baud box shows port 1's rate in the terms port 0's box uses: port 0's rate times
// the ratio of the two ports' rates that the program's registers give.
TEST_F(Sim320, Port1BoxShowsTheRateOfTheSharedTimer1) {
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  const double fosc = 25e6;
  int geprueft = 0;
  for (int m0 : {1, 3})
    for (int m1 : {1, 3})
      for (auto [empfang, senden] : std::initializer_list<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}})
        for (int smod : {0, 1})
          for (int smod1 : {0, 1}) {
            neu();
            const std::string fall = "Port 0 Modus " + std::to_string(m0) + ", Timer " + std::to_string(empfang + 1) +
                                     "/" + std::to_string(senden + 1) + ", SMOD " + std::to_string(smod) +
                                     ", Port 1 Modus " + std::to_string(m1) + ", SMOD_1 " + std::to_string(smod1);
            std::vector<std::string> schritte = {"UCheck1=1", "UOption1(" + std::to_string(m0) + ")=1",
                                                 "UCombo1=#" + std::to_string(empfang),
                                                 "UCombo2=#" + std::to_string(senden), "UCombo3=9600"};
            if (empfang != senden) schritte.push_back("UCombo4=4800");
            for (std::string s : {"UCheck4=" + std::to_string(smod), std::string("U1Check1=1"),
                                  "U1Option1(" + std::to_string(m1) + ")=1", "U1Check4=" + std::to_string(smod1)})
              schritte.push_back(s);
            for (const std::string& s : schritte) {
              ASSERT_TRUE(versuche(s)) << fall << ": " << s;
            }
            const double b0 = zahl(empfang == 0 ? "UCombo3" : "UCombo4");

            auto sfr = speicherNach(w->Text1->Text(), "", "DS320")['s'];
            ASSERT_EQ(sfr.count(WDCON), 1u) << fall;
            const double ueberlauf = fosc / ((sfr[CKCON] & 0x10) ? 4 : 12) / (256 - sfr[TH1]);
            const double port0 = ueberlauf * ((sfr[PCON] & 0x80) ? 2 : 1) / 32;
            const double port1 = ueberlauf * ((sfr[WDCON] & 0x80) ? 2 : 1) / 32;
            // The registers hold the window's doubling and a rate near port 0's box.
            EXPECT_EQ(sfr[PCON] >> 7, smod) << fall;
            EXPECT_EQ(sfr[WDCON] >> 7, smod1) << fall;
            EXPECT_NEAR(port0 / b0, 1.0, 0.05) << fall;
            EXPECT_NEAR(zahl("U1Combo1"), b0 * port1 / port0, 1e-6) << fall;
            ++geprueft;
          }
  EXPECT_EQ(geprueft, 48);
}

}  // namespace
}  // namespace tavrin::wizards::test

// The expression evaluator: notations, operators, selectors, modes and symbols.
#include <gtest/gtest.h>

#include "runtime/error.h"
#include "test_host.h"

namespace tavrin::asm51::test {
namespace {

class Expressions : public ::testing::Test {
 protected:
  void SetUp() override {
    a.reset();
    a.Programmzaehler = 0x120;
    std::string first = "CPU", second = "TEST51";
    a.CpuDateiLesen(first, second);
    defineLabel("X", 0x40);
    defineLabel("LOOP-1", 0x300);
    a.ByteTabelle.append({"FLAGS", "33", "", "Flags"});
    a.WordTabelle.append({"ZAEHLER", "48", "", "Zaehler"});
    a.KonstantenTabelle.append({"K", "-7"});
    a.KonstantenTabelle.append({"MAX", "1000"});
    a.Programmzaehler = 0x120;
  }
  void defineLabel(const std::string& name, int32_t address) {
    a.Programmzaehler = address;
    std::string n = name + ":", pos = "1:1";
    a.LabelDefinieren(n, pos);
  }
  // Evaluates text in mode; returns success and leaves value and FehlerNr.
  bool eval(std::string text, int32_t mode, int32_t& value) {
    a.FehlerNr = 0;
    value = mode;
    int16_t ok = 0;
    a.AusdruckBerechnen(text, value, ok);
    return ok != 0;
  }
  TestHost host;
  Assembler a{host};
};

struct Fall {
  const char* text;
  int32_t mode;
  bool ok;
  int32_t value;  // the result, or the value left on failure
  int16_t error;
};

TEST_F(Expressions, Table) {
  const Fall faelle[] = {
      {"10", 0, true, 10, 0},           {"10D", 0, true, 10, 0},          {"0AH", 0, true, 10, 0},
      {"1010B", 0, true, 10, 0},        {"AH", 0, true, 10, 0},           {"D", 0, true, 0, 0},
      {"12D3", 0, false, 0, 0},         {"111111111B", 0, false, 0, 0},   {"FFFFFFFFH", 0, true, -1, 0},
      {"-1", 0, true, 255, 0},          {"+5", 0, true, 5, 0},            {"-5-3", 0, true, 248, 0},
      {"0-300", 0, true, -44, 0},       {"7/2", 0, true, 3, 0},           {"2*3+4", 0, true, 10, 0},
      {"2+3*4", 0, true, 14, 0},        {"8/2/2", 0, true, 2, 0},         {"8/2*3", 0, true, 12, 0},
      {"K/2", 0, true, -4, 0},          {"MAX*2", 0, true, 2000, 0},      {"5--3", 0, false, 0, 39},
      {"2*-3", 0, false, 0, 39},        {"5+", 0, false, 0, 39},          {"*5", 0, false, 0, 39},
      {"UNBEKANNT+1", 0, false, 0, 7},  {"UNBEKANNT", 0, false, 0, 0},    {"10/0", 0, true, 0, 40},
      {"1+10/0", 0, true, 1, 40},       {"10/0", 7, true, 7, 40},         {"UNBEKANNT+10/0", 0, false, 0, 40},
      {"LOW(1234H)", 0, true, 0x34, 0}, {"HIGH(1234H)", 0, true, 0x12, 0}, {"LOW(X+1)", 0, false, 0, 7},
      {"LOW(X)+1", 0, true, 0x41, 0},   {"LOW()", 0, true, 0, 0},         {"HIGH(P1)", 0, true, 0x90, 0},
      {"HIGH(FLAGS)", 0, true, 33, 0},  {"HIGH(ZAEHLER)", 0, true, 0, 0}, {"LOW(K)", 0, true, -7, 0},
      {"HIGH(K)", 0, true, -1, 0},      {"HIER", 0, true, 0x120, 0},      {"HIER+2", 7, true, 0x122, 0},
      {"P1", 0, true, 0x90, 0},         {"ACC", 0, true, 0xE0, 0},        {"FLAGS", 0, true, 33, 0},
      {"FLAGS", 7, false, 7, 0},        {"ZAEHLER", 7, false, 7, 0},      {"ZAEHLER+1", 0, true, 49, 0},
      {"X", 0, true, 0x40, 0},          {"TIMER0", 0, true, 0x0B, 0},     {"LOOP-1", 7, true, 0x300, 0},
      {"LOOP-1+2", 7, true, 0x302, 0},  {"LOOP-1", 0, false, 0, 7},       {"HIER", 8, true, 0x120, 0},
      {"P1+1", 8, true, 0x91, 0},       {"FLAGS", 8, false, 8, 0},        {"X", 8, false, 8, 0},
      {"", 0, false, 0, 0},             {"ACH", 0, true, 0xAC, 0},        {"10B", 0, true, 2, 0},
  };
  for (const Fall& f : faelle) {
    int32_t v = 0;
    bool ok = eval(f.text, f.mode, v);
    EXPECT_EQ(ok, f.ok) << f.text << " mode " << f.mode;
    EXPECT_EQ(v, f.value) << f.text << " mode " << f.mode;
    EXPECT_EQ(a.FehlerNr, f.error) << f.text << " mode " << f.mode;
  }
}

TEST_F(Expressions, SelectorShortensTheCallersText) {
  std::string t = "LOW(1234H)";
  int32_t v = 0;
  int16_t ok = 0;
  a.AusdruckBerechnen(t, v, ok);
  EXPECT_EQ(t, "1234H");
  t = "LOW(X)+1";
  a.AusdruckBerechnen(t, v, ok);
  EXPECT_EQ(t, "LOW(X)+1");
}

TEST_F(Expressions, LookupsMarkSymbolsUsedEvenWhenTheExpressionFails) {
  int32_t v = 0;
  EXPECT_FALSE(eval("X+FLAGS+ZAEHLER+UNBEKANNT", 0, v));
  EXPECT_EQ(a.LabelTabelle[static_cast<size_t>(a.LabelTabelle.find("X"))][2], "1");
  EXPECT_EQ(a.ByteTabelle[static_cast<size_t>(a.ByteTabelle.find("FLAGS"))][2], "1");
  EXPECT_EQ(a.WordTabelle[static_cast<size_t>(a.WordTabelle.find("ZAEHLER"))][2], "1");
}

TEST_F(Expressions, NumbersBeyond32BitsOverflow) {
  for (const char* t : {"12345678901234567890123456789012345678901", "2147483648", "123456789H",
                        "2147483647+1", "65536*65536"}) {
    int32_t v = 0;
    try {
      eval(t, 0, v);
      ADD_FAILURE() << t << " did not overflow";
    } catch (const runtime::Error& e) {
      EXPECT_EQ(e.Number, 6) << t;
    }
  }
  int32_t v = 0;
  EXPECT_TRUE(eval("0FFFFFFFFH", 0, v));  // nine digits that fit
  EXPECT_EQ(v, -1);
}

// Long operator chains cost time in proportion to their length, also as jump targets.
TEST_F(Expressions, LongChainsEvaluate) {
  std::string t;
  for (int i = 0; i < 200000; ++i) t += "1+";
  t += "1";
  int32_t v = 0;
  EXPECT_TRUE(eval(t, 7, v));
  EXPECT_EQ(v, 200001);
  std::string s(100000, '-');
  EXPECT_FALSE(eval(s + "1", 0, v));
  EXPECT_EQ(a.FehlerNr, 39);
}

}  // namespace
}  // namespace tavrin::asm51::test

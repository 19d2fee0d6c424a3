// The C517's compare unit: the compare timer with its reload calculator, the
// compare/capture registers (also as the C515 window builds them), CC4 with compare
// mode 2 and its Port 5 conflicts, and CM0 to CM7. Whole programs are golden texts that
// assemble without a diagnostic against data/C517.cpu.
#include <optional>
#include <vector>

#include "golden_programs.h"
#include "simulator.h"
#include "wizard_test.h"
#include "wizards/c517/assistent517.h"
#include "wizards/infineon/ccregister.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/skelett.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::ComboBox;
using platform::DialogScript;
using platform::Label;
using platform::TextBox;

const std::vector<GoldenCase>& compareCases() {
  static const std::vector<GoldenCase> cases = {
      // Compare timer: 24 MHz, divider 2, reload 0; divider 256; reload FF38.
      {"ct_teiler2", {"CTCheck1=1"}},
      {"ct_teiler256", {"CTCheck1=1", "CTCombo1=#7"}},
      {"ct_reload_ff38", {"CTCheck1=1", "CTText2=FF", "CTText1=38"}},
      // Compare/capture registers.
      {"cc_crc_compare", {"CCCombo1(0)=#2", "CCText1(0)=12"}},
      {"cc_crc_cc1_schreiben", {"CCCombo1(0)=#2", "CCCombo1(1)=#3"}},
      {"cc_cc3_schreiben", {"CCCombo1(3)=#3"}},
      {"cc_modus1", {"CCCombo1(1)=#2", "CCText1(2)=AB", "CCText1(3)=5", "CCCombo1(2)=#1", "CCOption1(1)=1"}},
      {"cc_cc0_positiv", {"CCCombo1(0)=#1", "CCOption3=1"}},
      // CC4 and compare mode 2.
      {"cc4_capture_positiv", {"CC4Combo1=#1"}},
      {"cc4_modus2_pins7", {"CC4Combo2=#2", "CC4Slider=7", "CC4Text1(2)=12", "CC4Text1(7)=F"}},
      {"cc4_pins3", {"CC4Combo1=#6", "CC4Slider=3", "CC4Text1(0)=5"}},
      {"cc4_modus1_mit_modus2", {"CC4Combo1=#5", "CC4Combo2=#2", "CC4Slider=2", "CC4Text1(1)=80"}},
      {"cc4_nur_interrupts", {"CC4Combo1=#3", "CC4Combo2=#1"}},
      // CM0 to CM7.
      {"cm_beispiel", {"CMCheck1(4)=1", "CMOption1(0)=1", "CMOption1(14)=1", "CMText1(1)=34", "CMText1(14)=A"}},
      {"cm_alle",
       {"CMOption1(0)=1", "CMOption1(2)=1", "CMOption1(4)=1", "CMOption1(6)=1", "CMOption1(8)=1", "CMOption1(10)=1",
        "CMOption1(12)=1", "CMOption1(14)=1", "CMCheck1(0)=1", "CMCheck1(1)=1", "CMCheck1(2)=1", "CMCheck1(3)=1",
        "CMCheck1(4)=1", "CMCheck1(5)=1", "CMCheck1(6)=1", "CMCheck1(7)=1"}},
      // The whole unit together, with its interrupt routines.
      {"compare_alles",
       {"CTCheck1=1", "CTCombo1=#3", "CTText1=50", "CTText2=FB", "CCCombo1(0)=#2", "CCText1(1)=10", "CCCombo1(3)=#1",
        "CC4Combo1=#5", "CC4Combo2=#2", "CC4Slider=1", "CMCheck1(7)=1", "CMText1(0)=FF", "ICheck1(16)=1",
        "ICheck1(17)=1", "ICheck1(18)=1", "ICheck1(19)=1", "ICheck1(0)=1"}},
  };
  return cases;
}

TAVRIN_GOLDEN_SUITE(GoldenCompare517, Assistent517, "golden517", compareCases());

// The whole unit run in the simulator to the main loop: every register holds what the
// pages asked for (T2CM is bit 2 of T2CON).
TEST(Compare517Simulator, RegistersHoldThePagesValues) {
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  const std::string programm = generateProgram<Assistent517>(
      {"sim",
       {"CTCheck1=1", "CTCombo1=#3", "CTText1=50", "CTText2=FB", "CCCombo1(0)=#2", "CCText1(0)=12", "CCText1(1)=34",
        "CCCombo1(3)=#3", "CCOption1(1)=1", "CC4Combo1=#5", "CC4Combo2=#2", "CC4Slider=3", "CC4Text1(2)=A5",
        "CMOption1(0)=1", "CMCheck1(7)=1", "CMText1(0)=AB", "CMText1(1)=CD"}});
  asm51::test::TestHost host;
  asm51::Assembler assembler(host);
  ASSERT_EQ(host.run(assembler, programm), asm51::RunResult::Complete);
  ASSERT_EQ(assembler.FehlerNr, 0);
  const std::string ausgabe = simuliere("C517", intelHex(assembler),
                                        "step 300\ndump sfr 0xc1 0xc1\ndump sfr 0xc8 0xcb\ndump sfr 0xe1 0xe1\n"
                                        "dump sfr 0xde 0xdf\ndump sfr 0xa2 0xa2\ndump sfr 0xd2 0xd3\ndump sfr 0xf6 0xf7\n");
  // (address, bytes as s51 lists them)
  for (const char* erwartet : {"0xc1                      c2 ",       // CCEN
                               "0xc8 T2CON:               0b00000100",  // T2CM
                               "0xc9                      bd ",       // CC4EN
                               "0x34 '4'", "0x12 '.'",                // CRCL, CRCH
                               "0xe1                      03 ",       // CTCON
                               "0xde                      50 fb ",    // CTRELL, CTRELH
                               "0xa2                      a5 ",       // COMSETH
                               "0xd2                      cd ab ",    // CML0, CMH0
                               "0xf6                      01 80 "})   // CMEN, CMSEL
    EXPECT_NE(ausgabe.find(erwartet), std::string::npos) << erwartet << "\n" << ausgabe;
}

class Compare517 : public WizardTest<Assistent517> {
 protected:
  // The calculator's input box answers with `antwort` (nullopt: cancelled).
  void rechne(std::optional<QString> antwort) {
    setDialogantworten({nullptr, [antwort](const QString&, const QString& titel, const QString&) {
                          EXPECT_EQ(titel, "Compare Timer Autorelaod");
                          return antwort;
                        }});
    setze({"CTCommand1=1"});
    setDialogantworten({});
  }
  TextBox& box(const char* name, int index = -1) { return ctl<TextBox>(name, index); }
};

TEST_F(Compare517, CompareTimerEmptyReloadCountsAsZeroAndIsRefilled) {
  setze({"CTCheck1=1"});
  EXPECT_FALSE(sichtbar("CTLine4"));
  setze({"CTText1="});
  EXPECT_TRUE(enthaelt("mov CTRELL, #00h\n"));
  EXPECT_FALSE(enthaelt("#h"));
  box("CTText1").setFocus();
  verlasse();
  EXPECT_EQ(box("CTText1").text(), "00");
  // Unticked: no line, the red line again, the values kept.
  setze({"CTText2=12", "CTCheck1=0"});
  EXPECT_FALSE(enthaelt("CTCON"));
  EXPECT_TRUE(sichtbar("CTLine4"));
  EXPECT_EQ(box("CTText2").text(), "12");
}

TEST_F(Compare517, ReloadCalculator) {
  setze({"CTCheck1=1"});
  rechne(QStringLiteral("10000"));
  EXPECT_EQ(box("CTText1").text(), "50");
  EXPECT_EQ(box("CTText2").text(), "FB");
  EXPECT_TRUE(enthaelt("mov CTRELH, #FBh\nmov CTRELL, #50h\n"));
  EXPECT_EQ(w->sperre.wert(), 0);
  // Cancel, 0 and a clock of 0 change nothing and ask nothing more.
  for (const auto& [takt, antwort] : std::vector<std::pair<const char*, std::optional<QString>>>{
           {"24", std::nullopt}, {"24", QStringLiteral("0")}, {"0", QStringLiteral("10000")}}) {
    antworte(platform::MsgOk);  // the run at a clock of 0 reports itself
    w->system.SText1->setText(takt);
    box("CTText1").setText("11");
    DialogScript::clearLog();
    rechne(antwort);
    EXPECT_EQ(box("CTText1").text(), "11") << takt;
    EXPECT_EQ(meldungen(), 0u) << takt;
    EXPECT_EQ(w->sperre.wert(), 0);
  }
  // A clock that is no number: the input-error message, the boxes as they were.
  antworte(platform::MsgOk);
  w->system.SText1->setText(",");
  DialogScript::clearLog();
  antworte(platform::MsgOk);
  rechne(QStringLiteral("10000"));
  ASSERT_EQ(meldungen(), 1u);
  EXPECT_TRUE(letzteMeldung().prompt.endsWith(u(": Überprüfen Sie Ihre Eingaben.")));
  EXPECT_EQ(box("CTText1").text(), "11");
  EXPECT_EQ(w->sperre.wert(), 0);
}

// A clock of 0 with the compare timer in use never reaches the division: the run
// stops, the preview stays, the lock is free for the next change.
TEST_F(Compare517, ZeroClockLeavesPreviewAndLock) {
  setze({"CTCheck1=1"});
  const std::string vorher = programm();
  antworte(platform::MsgOk);
  w->system.SText1->setText("0");
  EXPECT_EQ(programm(), vorher);
  EXPECT_EQ(w->sperre.wert(), 0);
  EXPECT_EQ(programm().find("inf"), std::string::npos);
  w->system.SText1->setText("12");
  EXPECT_TRUE(enthaelt("91,55273 Hz"));
}

TEST_F(Compare517, CompareChoiceShowsBoxesAndFrames) {
  setze({"CCCombo1(0)=#1"});
  EXPECT_TRUE(sichtbar("CCFrame2"));
  EXPECT_FALSE(sichtbar("CCFrame1"));
  setze({"CCCombo1(2)=#2", "CCText1(4)=7"});
  EXPECT_TRUE(sichtbar("CCText1", 4));
  EXPECT_TRUE(sichtbar("CCText1", 5));
  EXPECT_FALSE(sichtbar("CCText1", 0));
  EXPECT_TRUE(sichtbar("CCFrame1"));
  EXPECT_TRUE(sichtbar("CCLabel", 6));
  // The compare item follows the mode in every list; the comment takes the new text.
  setze({"CCOption1(1)=1"});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ctl<ComboBox>("CCCombo1", i).list(2), "Compare-Modus 1");
  EXPECT_TRUE(enthaelt("setb T2CM\nmov CCH2, #7h\n; CRC-Register: Capture bei Signal an CC0/P1.0, CC2-Register: "
                       "Compare-Modus 1\nmov CCEN, #21h\n"));
  // Out of compare mode: boxes and frame hidden, the values kept but silent; an
  // emptied C517 box stays empty.
  setze({"CCText1(5)="});
  box("CCText1", 5).setFocus();
  verlasse();
  EXPECT_EQ(box("CCText1", 5).text(), "");
  setze({"CCCombo1(2)=#0", "CCCombo1(0)=#0"});
  EXPECT_FALSE(sichtbar("CCFrame1"));
  EXPECT_FALSE(sichtbar("CCFrame2"));
  EXPECT_FALSE(enthaelt("CCEN"));
  EXPECT_FALSE(enthaelt("T2CM"));
  EXPECT_EQ(box("CCText1", 4).text(), "7");
}

// In a reload mode CRC holds Timer 2's reload: a compare choice elsewhere clears it.
TEST_F(Compare517, CompareChoiceClearsTimer2Reload) {
  setze({"T2Combo1=#2", "T2Text4=38", "T2Text5=FF"});
  EXPECT_TRUE(enthaelt("mov CRCL, #38h\n"));
  EXPECT_FALSE(aktiv("CCCombo1", 0));
  const long vorher = laeufe();
  setze({"CCCombo1(1)=#2"});
  EXPECT_EQ(laeufe() - vorher, 1);
  EXPECT_EQ(box("T2Text4").text(), "00");
  EXPECT_EQ(box("T2Text5").text(), "00");
  EXPECT_FALSE(enthaelt("CRCL"));
  EXPECT_FALSE(enthaelt("CRCH"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(Compare517, Port5ConflictsAnsweredBothWays) {
  const char* fuerCC4 =
      "Port 5 ist bereits für den Compare-Modus 2 reserviert. Soll die Reservierung aufgehoben werden und Port 5 für "
      "das CC4-Register konfiguriert werden?";
  const char* fuerModus2 =
      "Port 5 ist bereits für das CC4-Register reserviert. Soll die Reservierung aufgehoben werden und Port 5 für den "
      "Compare-Modus 2 konfiguriert werden?";
  auto erwarteFrage = [&](const char* text) {
    const auto m = letzteMeldung();
    EXPECT_EQ(m.title, "Konflikt");
    EXPECT_EQ(m.style, platform::MsgYesNo | platform::MsgQuestion);
    EXPECT_EQ(m.prompt, u(text));
  };
  ComboBox& cc4 = ctl<ComboBox>("CC4Combo1");
  ComboBox& modus2 = ctl<ComboBox>("CC4Combo2");
  struct Fall {
    const char* zuerst;
    const char* dann;
    int antwort;
    const char* frage;
    int cc4, modus2;
  };
  for (const Fall& f : {Fall{"CC4Combo2=#2", "CC4Combo1=#6", platform::MsgNo, fuerCC4, 0, 2},
                        Fall{"CC4Combo2=#2", "CC4Combo1=#6", platform::MsgYes, fuerCC4, 6, 0},
                        Fall{"CC4Combo1=#6", "CC4Combo2=#2", platform::MsgYes, fuerModus2, 0, 2},
                        Fall{"CC4Combo1=#6", "CC4Combo2=#2", platform::MsgNo, fuerModus2, 6, 0}}) {
    setze({"CC4Combo1=#0", "CC4Combo2=#0", f.zuerst});
    antworte(f.antwort);
    setze({f.dann});
    erwarteFrage(f.frage);
    EXPECT_EQ(cc4.listIndex(), f.cc4) << f.dann << " " << f.antwort;
    EXPECT_EQ(modus2.listIndex(), f.modus2) << f.dann << " " << f.antwort;
    // The pin range stays with the unit that kept Port 5, and its caption shows.
    EXPECT_TRUE(sichtbar("CC4Frame1"));
    EXPECT_EQ(sichtbar("CC4Label", 2), f.cc4 == 6);
    EXPECT_EQ(sichtbar("CC4Label", 11), f.cc4 != 6);
    EXPECT_EQ(sichtbar("CC4Frame3"), f.modus2 != 0);
    EXPECT_EQ(w->sperre.wert(), 0);
  }
}

TEST_F(Compare517, CombinationsThatCannotStandAreTakenBack) {
  struct Fall {
    const char* zuerst;
    const char* dann;
    const char* meldung;
    int cc4, modus2;
  };
  for (const Fall& f :
       {Fall{"CC4Combo1=#3", "CC4Combo2=#2", "Diese Konfiguration ist nur mit dem CC4 Compare-Modus 1 möglich.", 3, 0},
        Fall{"CC4Combo2=#2", "CC4Combo1=#4", "Es ist nur der CC4 Compare-Modus 1 mit dem Compare-Modus 2 kombinierbar.",
             0, 2},
        Fall{"CC4Combo2=#1", "CC4Combo1=#6", "Diese Kombination ist nicht möglich.", 0, 1},
        Fall{"CC4Combo1=#6", "CC4Combo2=#1", "Diese Kombination ist nicht möglich.", 6, 0}}) {
    setze({"CC4Combo1=#0", "CC4Combo2=#0", f.zuerst});
    DialogScript::clearLog();
    antworte(platform::MsgOk);
    setze({f.dann});
    ASSERT_EQ(meldungen(), 1u) << f.dann;
    EXPECT_EQ(letzteMeldung().prompt, u(f.meldung));
    EXPECT_EQ(letzteMeldung().style, platform::MsgOkOnly);
    EXPECT_EQ(ctl<ComboBox>("CC4Combo1").listIndex(), f.cc4) << f.dann;
    EXPECT_EQ(ctl<ComboBox>("CC4Combo2").listIndex(), f.modus2) << f.dann;
  }
  // Compare mode 1 of CC4 goes with compare mode 2 without a word.
  setze({"CC4Combo1=#0", "CC4Combo2=#2", "CC4Slider=3"});
  DialogScript::clearLog();
  setze({"CC4Combo1=#5"});
  EXPECT_EQ(meldungen(), 0u);
  EXPECT_TRUE(enthaelt("mov CC4EN, #BDh\n"));
}

TEST_F(Compare517, SliderShowsItsPinsAndHiddenValuesStaySilent) {
  setze({"CC4Combo2=#2", "CC4Slider=5"});
  for (int j = 0; j < 8; ++j) EXPECT_EQ(sichtbar("CC4Pin", j), j <= 5) << j;
  EXPECT_EQ(w->cc4.CC4Slider->selLength(), 5);
  setze({"CC4Slider=2"});
  for (int j = 0; j < 8; ++j) EXPECT_EQ(sichtbar("CC4Pin", j), j <= 2) << j;
  EXPECT_TRUE(enthaelt("; Timer 2 Compare-Modus 2: Interrupterzeugung  (ICR, ICS) und Signale an P5.0 bis P5.2\n"));
  // CCH4 behind a capture mode writes nothing; an emptied box is refilled on leaving.
  setze({"CC4Combo2=#0", "CC4Combo1=#5", "CC4Text1(0)=3", "CC4Combo1=#2"});
  EXPECT_FALSE(enthaelt("CCH4"));
  setze({"CC4Combo1=#0"});
  EXPECT_TRUE(sichtbar("CC4Label", 12));
  EXPECT_FALSE(sichtbar("CC4Frame1"));
  setze({"CC4Combo2=#2", "CC4Text1(3)="});
  box("CC4Text1", 3).setFocus();
  verlasse();
  EXPECT_EQ(box("CC4Text1", 3).text(), "00");
}

TEST_F(Compare517, CMSwitchMarksItsBitAndEmptiedBoxStaysEmpty) {
  setze({"CMCheck1(4)=1"});
  EXPECT_EQ(ctl<platform::Frame>("CMFrame1", 4).foreColor(), platform::rgb(255, 0, 0));
  EXPECT_EQ(ctl<platform::Frame>("CMFrame1", 4).caption(), "3");
  // Only the bit number turns red: the switches inside the column keep their colours.
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &ctl<platform::CheckBox>("CMCheck1", 4), &ctl<platform::OptionButton>("CMOption1", 8),
           &ctl<platform::OptionButton>("CMOption1", 9)})
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      EXPECT_NE(c->widget()->palette().color(r), QColor(255, 0, 0)) << c->name().toStdString() << " " << int(r);
  EXPECT_TRUE(enthaelt("mov CMEN, #8h\n"));
  EXPECT_FALSE(enthaelt("CMSEL"));
  setze({"CMCheck1(4)=0"});
  EXPECT_EQ(ctl<platform::Frame>("CMFrame1", 4).foreColor(), platform::rgb(0, 0, 0));
  setze({"CMText1(3)=", "CMText1(2)=5"});
  box("CMText1", 3).setFocus();
  verlasse();
  EXPECT_EQ(box("CMText1", 3).text(), "");
  EXPECT_TRUE(enthaelt("mov CMH1, #5h\n"));
}

// The compare/capture page as the C515 window builds it: on a frame of its own, every
// box limited and refilled, and a compare choice clearing its Timer 2 reload boxes.
class CCFenster : public AssistentBasis {
 public:
  CCFenster()
      : AssistentBasis(form()), seite(*this, Rahmen(0), CCRegisterSeite::Vorgaben{true, 1}) {
    for (TextBox** t : {&T2Text4, &T2Text5}) {
      *t = new TextBox(&Rahmen(1), t == &T2Text4 ? "T2Text4" : "T2Text5");
      (*t)->setText("00");
      (*t)->onChange = erzeugen();
    }
    seite.verknuepfen(*T2Text4, *T2Text5);
  }
  CCRegisterSeite seite;
  TextBox *T2Text4, *T2Text5;

 protected:
  void startwerte() override { seite.startwerte(); }
  std::string erzeugeProgramm() override {
    Lauf lauf;
    CCRegisterAbschnitt(lauf, seite);
    return lauf.rumpf.text();
  }

 private:
  static Rahmenform form() {
    Rahmenform f;
    f.klasse = "CCTest";
    f.titel = "Test";
    f.tabs = {"CC-Register", "Timer 2"};
    return f;
  }
};

class CCRegister515 : public WizardTest<CCFenster> {};

TEST_F(CCRegister515, CompareClearsReloadAndEmptiedBoxesAreRefilled) {
  setze({"T2Text4=38", "T2Text5=FF"});
  const long vorher = laeufe();
  setze({"CCCombo1(1)=#2"});
  EXPECT_EQ(w->T2Text4->text(), "00");
  EXPECT_EQ(w->T2Text5->text(), "00");
  EXPECT_EQ(laeufe() - vorher, 1);
  EXPECT_EQ(w->sperre.wert(), 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ctl<TextBox>("CCText1", i).maxLength(), 2) << i;
  setze({"CCText1(2)="});
  w->seite.CCText1(2).setFocus();
  w->T2Text4->setFocus();
  EXPECT_EQ(w->seite.CCText1(2).text(), "00");
  // A capture choice leaves the reload alone.
  setze({"T2Text4=38", "CCCombo1(2)=#3"});
  EXPECT_EQ(w->T2Text4->text(), "38");
  EXPECT_EQ(programm(), "; CC1-Register: Compare-Modus 0, CC2-Register: Capture bei Schreibbefehl in CCL2\nmov CCEN, #38h\n");
}

}  // namespace
}  // namespace tavrin::wizards::test

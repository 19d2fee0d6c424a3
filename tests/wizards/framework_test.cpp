// The wizard framework as a new wizard uses it: the notation of the generated lines,
// the interrupt page built from rows over one or two pages, and a page that misses a
// control it needs failing when the window is built.
#include "platform/controls.h"
#include "runtime/codec.h"
#include "wizard_test.h"
#include "wizards/c51/assistent51.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/skelett.h"
#include "wizards/layer8052/generator8052.h"
#include "wizards/layer8052/seiten8052.h"

namespace tavrin::wizards::test {
namespace {

// Turns the generator's CP1252 text into UTF-8 and drops every carriage return, so the expected
// literals below can be written with plain \n and with umlauts as they stand in this source.
std::string utf8(const std::string& cp1252) {
  std::string out;
  for (char c : runtime::cp1252ToUtf8(cp1252))
    if (c != '\r') out += c;
  return out;
}

// Runs single sections of the 80C51 wizard without going through the whole program, so one set of
// controls can be written out in several notations and compared.
class Notation : public WizardTest<Assistent51> {
 protected:
  // Stack, register bank, Timer 0 and the vector table of the window in one notation.
  std::string abschnitte(Schreibweise s) {
    // The run owns its notation from here on; the sections append to its body in the order they
    // are called, which is the line order the expected texts rely on.
    Lauf lauf(std::move(s));
    lauf.fosc = 12e6f;
    Vektortabelle(lauf, w->interrupts);
    Stack(lauf, w->system);
    Registerbank(lauf, w->system);
    Timer0(lauf, w->timer);
    return utf8(lauf.rumpf.text());
  }
};

TEST_F(Notation, EverySectionWritesTheRunsNotation) {
  // The values show up in the expected lines. Stack start 30h becomes 2Fh, because the CPU
  // increments SP before it stores a byte. Entry 2 of the bank list gives 2 * 8 = 10h for PSW.
  // Timer mode 1 plus the gate bit 08h gives 09h for TMOD.
  setze({"SText2=30", "SCombo1=#2", "T0Combo1=#1", "T0Check1=1", "T0Text1=F0", "ICheck1(1)=1"});
  struct Case {
    const char* name;
    Schreibweise s;
    const char* text;
  };
  Schreibweise eingerueckt = Schreibweise::ohneBlank();
  // Only the jump inside the vector table gains a tab from this; the first jump to Initialisierung
  // stays at the left margin in all three notations.
  eingerueckt.sprungEinzug = true;
  const Case cases[] = {
      {"mitBlank", Schreibweise::mitBlank(),
       "\najmp Initialisierung\n\nTimer 0:\t; Timer 0 Interrupt\najmp Timer 0 Interrupt\n"
       "mov SP, # 2Fh\t; Stackbeginn\norl PSW, # 10h\t; Registerbank 2\n"
       "orl TMOD, # 09h\t; Timer 0 als 16-Bit Timer. \n"},
      {"ohneBlank, jumps indented", eingerueckt,
       "\najmp Initialisierung\n\nTimer 0:\t; Timer 0 Interrupt\n\tajmp Timer 0 Interrupt\n"
       "mov SP, #2Fh\t; Stackbeginn\norl PSW, #10h\t; Registerbank 2\n"
       "orl TMOD, #09h\t; Timer 0 als 16-Bit Timer. \n"},
      {"alsZuweisung", Schreibweise::alsZuweisung(),
       "\najmp Initialisierung\n\nTimer 0:\t; Timer 0 Interrupt\najmp Timer 0 Interrupt\n"
       "SP = #2Fh\t; Stackbeginn\norl PSW, #10h\t; Registerbank 2\n"
       "orl TMOD, #9\t; Timer 0 als 16-Bit Timer. \n"},
  };
  for (const Case& c : cases) {
    const std::string t = abschnitte(c.s);
    // Only the start of the text is compared in full, up to the TMOD line. What follows is covered
    // by the search for the TL0 line alone.
    EXPECT_EQ(t.substr(0, std::string(c.text).size()), c.text) << c.name;
    // An assignment notation is tested first because it changes the whole form of the line. The
    // other two differ only in the blank after the # sign, so raute decides between them.
    const char* tl0 = c.s.zuweisung ? "\nTL0 = #F0h\n" : c.s.raute == "#" ? "\nmov TL0, #F0h\n" : "\nmov TL0, # F0h\n";
    EXPECT_NE(t.find(tl0), std::string::npos) << c.name << "\n" << t;
  }
}

// A section written under another notation leaves the run's own for the next one.
TEST_F(Notation, SwitchForOneSectionOnly) {
  // Entry 1 of the bank list selects register bank 1, which is 1 * 8 = 8h in PSW.
  setze({"SText2=30", "SCombo1=#1"});
  Lauf lauf(Schreibweise::ohneBlank());
  {
    // The inner block matters: the switch lasts as long as this object, and its destructor must
    // run before Registerbank is called. The result shows both notations, "# 2Fh" inside the block
    // and "#8h" after it.
    SchreibweiseFuer blank(lauf, Schreibweise::mitBlank());
    Stack(lauf, w->system);
  }
  Registerbank(lauf, w->system);
  EXPECT_EQ(utf8(lauf.rumpf.text()), "mov SP, # 2Fh\t; Stackbeginn\norl PSW, #8h\t; Registerbank 1\n");
}

// ---- a wizard put together from the framework's pieces

const Ausloeser ausloeserTest{"IPicture1", "IOption1", {"Low-Pegel an P3.2", "negative Flanke an P3.2"}, "IT0"};

// Three rows on the first page, two on the second (one with a hidden priority box),
// and a power-fail box of its own that comes third in the vector table.
Interruptform zweiSeiten() {
  Interruptform f;
  // The octal escapes are CP1252 bytes: \366 is ö, \344 is ä, \374 is ü. After the source, a row
  // may give its trigger choice, its page (1 is the second one), a tool tip and a flag that hides
  // the priority box; the first three rows leave the page at its default, the first page.
  f.zeilen = {
      {"Externer Interrupt 0, Ausl\366ser:",
       {"INT0:", "externer Interrupt 0", "Externer Interrupt 0", {"EX0", "externen Interrupt 0 freigeben"},
        {"PX0", "Priorit\344t f\374r externen Interrupt 0"}},
       &ausloeserTest},
      {"Timer 0 Interrupt",
       {"TF0:", "Timer 0 Interrupt", "Timer 0 Interrupt", {"ET0", "Timer 0 Interrupt freigeben"},
        {"PT0", "Priorit\344t f\374r Timer 0 Interrupt"}}},
      {"Serieller Interrupt 0",
       {"S0INT:", "serieller Interrupt 0", "Serieller Interrupt 0", {"ES0", "seriellen Interrupt 0 freigeben"},
        {"PS0", "Priorit\344t f\374r seriellen Interrupt 0"}}},
      {"Serieller Interrupt 1",
       {"S1INT:", "serieller Interrupt 1", "Serieller Interrupt 1", {"ES1", "seriellen Interrupt 1 freigeben"},
        {"PS1", "Priorit\344t f\374r seriellen Interrupt 1"}},
       nullptr, 1},
      {"Watchdog Interrupt",
       {"WDTI:", "Watchdog Interrupt", "Watchdog Interrupt", {"EWDI", "Watchdog Interrupt freigeben"},
        {"PWDI", "Priorit\344t f\374r Watchdog Interrupt"}},
       nullptr, 1, "Benutzen Sie nicht den Watchdog Interrupt f\374r einen Watchdog Reset.", true},
  };
  f.zusatz.text = "Power Fail Interrupt";
  f.zusatz.seite = 1;
  // This makes the extra box more than a check box: it gets a vector, an enable line and a routine
  // like the rows. Its source names no priority bit, unlike those of the rows.
  f.zusatz.istQuelle = true;
  f.zusatz.quelle = {"PFI:", "Power Fail Interrupt", "Power Fail Interrupt", {"EPFI", "Power Fail Interrupt freigeben"}};
  // Row indices in the order of the vector table, with Zusatzzeile standing for the extra box. The
  // order is independent of the layout: PFI is shown last on the second page but comes between TF0
  // and S0INT in the table.
  f.vektorfolge = {0, 1, Zusatzzeile, 2, 3, 4};
  f.kopf2 = "Label3";
  // Index of the serial row, counted from 0, so 2 is "Serieller Interrupt 0".
  f.seriell = 2;
  return f;
}

// Shared by the windows put together in this file. There are three tabs but only two tool tips; a
// tab beyond the end of that list gets an empty one.
Rahmenform formTest() {
  Rahmenform f;
  f.klasse = "Testassistent";
  f.titel = "Testassistent";
  f.tabs = {"System", "Interrupt 1", "Interrupt 2"};
  f.tabTipps = {"", "Interrupts 0 bis 5"};
  return f;
}

// The base is constructed first and provides the frames, then the pages are built in the order
// they are declared. The constructor body may therefore ask the finished system page where its
// extra row lies.
class Testassistent : public AssistentBasis {
 public:
  Testassistent()
      : AssistentBasis(formTest()),
        system(*this, Rahmen(0), [] {
          // A lambda called on the spot, since the page needs its settings complete while the
          // member is being initialised. The one extra row reserved here is the place of the
          // Maschinentakt label.
          SystemSeite::Vorgaben v;
          v.takt = v.taktErsatz = "24";
          v.zusatzzeilen = 1;
          return v;
        }()),
        interrupts(*this, zweiSeiten(), Rahmen(1), &Rahmen(2)) {
    Maschinentakt = new platform::Label(&Rahmen(0), "Maschinentakt");
    Maschinentakt->setBounds(120, system.zusatzTop(0), 3000, 255);
    // Registers the caption as dependent on the clock. The box holds MHz and a machine cycle takes
    // 12 clocks: 24 gives 24 * 1e6 / 12 = 2000000 Hz.
    taktabhaengig([this] {
      Maschinentakt->setCaption(qtext(sig7(float(number(ansi(system.SText1->text())) * 1e6 / 12)) + " Hz"));
    });
  }
  SystemSeite system;
  InterruptSeite interrupts;
  platform::Label* Maschinentakt;

 protected:
  std::string erzeugeProgramm() override {
    Lauf lauf(Schreibweise::ohneBlank());
    Takt(lauf, system);
    Vektortabelle(lauf, interrupts);
    Interruptfreigaben(lauf, interrupts);
    Interruptroutinen(lauf, interrupts);
    return lauf.text();
  }
};

class Aufbau : public WizardTest<Testassistent> {};

// The clock's captions are current at first show and follow the clock; an emptied
// clock box is refilled with the wizard's clock.
TEST_F(Aufbau, ClockCaptionsAtFirstShowAndRefill) {
  EXPECT_EQ(w->Maschinentakt->caption(), "2000000 Hz");
  setze({"SText1=12"});
  EXPECT_EQ(w->Maschinentakt->caption(), "1000000 Hz");
  w->system.SText1->setText("");
  // The handler is called by hand, as a user leaving the box would trigger it. The clock that
  // returns is the 24 of the form's settings, not the 12 entered before.
  w->system.SText1_LostFocus();
  EXPECT_EQ(w->system.SText1->text(), "24");
  EXPECT_EQ(w->Maschinentakt->caption(), "2000000 Hz");
  // The reserved row pushes the rest of the system page down, so this label has to lie below the
  // extra one.
  EXPECT_GT(w->system.SLabel6->top(), w->Maschinentakt->top());
}

TEST_F(Aufbau, TabToolTips) {
  // Tabs count from 1, frames from 0: tab(1) belongs to Rahmen(0).
  EXPECT_EQ(w->TabStrip1->tab(1).toolTipText, "");
  EXPECT_EQ(w->TabStrip1->tab(2).toolTipText, "Interrupts 0 bis 5");
  EXPECT_EQ(w->TabStrip1->tab(3).toolTipText, "");
}

// The rows fall on their pages; the hidden priority box exists; the extra box is a
// source with its own place in the vector table and its enable line after the rows.
TEST_F(Aufbau, InterruptRowsOverTwoPages) {
  auto& s = w->interrupts;
  EXPECT_EQ(s.zeilen(), 5);
  EXPECT_EQ(s.ICheck1(1).container(), &w->Rahmen(1));
  EXPECT_EQ(s.ICheck1(3).container(), &w->Rahmen(2));
  EXPECT_EQ(s.ICheck3->container(), &w->Rahmen(2));
  ASSERT_NE(s.kopf2, nullptr);
  EXPECT_EQ(s.kopf2->name(), "Label3");
  EXPECT_FALSE(s.ICheck2(4).visible());
  EXPECT_EQ(s.ICheck1(4).toolTipText(),
            QString::fromUtf8("Benutzen Sie nicht den Watchdog Interrupt für einen Watchdog Reset."));
  EXPECT_GT(s.ICheck1(4).top(), s.ICheck1(3).top());
  EXPECT_GT(s.ICheck3->top(), s.ICheck1(4).top());
  EXPECT_EQ(s.tabelle.size(), 4u);  // frame and shaded column on each page

  // Timer 0 gets only its priority box, not its enable box. That is enough for a vector, as the
  // TF0 check below needs, and it yields a PT0 line without an ET0 line.
  setze({"ICheck1(4)=1", "ICheck3=1", "ICheck1(0)=1", "IOption1(1)=1", "ICheck2(1)=1", "ICheck0=1"});
  const std::string p = vorschau();
  const auto at = [&](const char* t) { return p.find(t); };
  EXPECT_LT(at("\nINT0:"), at("\nTF0:"));
  EXPECT_LT(at("\nTF0:"), at("\nPFI:"));
  EXPECT_LT(at("\nPFI:"), at("\nWDTI:"));
  // The enable lines follow the rows, not the vector table: EPFI comes after EWDI although its
  // vector comes before, and EA is last.
  EXPECT_NE(p.find("setb EX0\t; externen Interrupt 0 freigeben\nsetb IT0\t; Auslöser: negative Flanke an P3.2\n"
                   "setb PT0\t; Priorität für Timer 0 Interrupt\nsetb EWDI\t; Watchdog Interrupt freigeben\n"
                   "setb EPFI\t; Power Fail Interrupt freigeben\nsetb EA\t; globale Interruptfreigabe\n"),
            std::string::npos)
      << p;
  EXPECT_NE(p.find("\nPower Fail Interrupt:\n\t; Befehle ...\nreti\n"), std::string::npos);
}

// A form with rows on a second page needs that page: building fails at once.
TEST(AufbauFehler, SecondPageMissing) {
  platform::DialogScript::install();
  struct Ohne : AssistentBasis {
    // The second page is left out here, although two rows and the extra box of zweiSeiten() ask
    // for it.
    Ohne() : AssistentBasis(formTest()), interrupts(*this, zweiSeiten(), Rahmen(1)) {}
    InterruptSeite interrupts;
    std::string erzeugeProgramm() override { return {}; }
  };
  EXPECT_THROW(Ohne{}, std::logic_error);
  flushDeletes();
  platform::DialogScript::uninstall();
}

// A page left unwired stops the window before it is used, naming the page.
TEST(AufbauFehler, PageLeftUnwired) {
  platform::DialogScript::install();
  struct Halb : AssistentBasis {
    Halb()
        : AssistentBasis(formTest()),
          system(*this, Rahmen(0)),
          seriell(*this, Rahmen(1)),
          timer(*this, Rahmen(1), Rahmen(2)) {
      timer.verknuepfen(system, seriell);  // the serial page is forgotten
    }
    SystemSeite system;
    SeriellSeite seriell;
    TimerSeiten timer;
    std::string erzeugeProgramm() override { return {}; }
  };
  // Construction must succeed, so it stays outside the try block; only laden() is expected to
  // throw. The window is not deleted here but leaves through unload() and flushDeletes().
  auto* h = new Halb;
  try {
    h->laden();
    ADD_FAILURE() << "laden() accepted an unwired page";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("SeriellSeite"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(h->geladen());
  h->unload();
  flushDeletes();
  platform::DialogScript::uninstall();
}

// A second serial port is the same page with other names and lower rows.
TEST(AufbauZweiterPort, SameCodeOtherNames) {
  platform::DialogScript::install();
  struct Zwei : AssistentBasis {
    Zwei()
        : AssistentBasis(formTest()),
          system(*this, Rahmen(0)),
          timer(*this, Rahmen(0), Rahmen(0)),
          timer2(*this, Rahmen(0)),
          port0(*this, Rahmen(1)),
          port1(*this, Rahmen(2), Seriell52Seite::Codes{}, [] {
            // The prefix takes the place of the "U" in the control names, so "UCheck1" becomes
            // "U1Check1" and both ports can be found by name in one window.
            Seriell52Seite::Vorgaben v;
            v.praefix = "U1";
            v.empfangTop = 3405, v.mitteTop = 3645, v.sendenTop = 3885;
            return v;
          }()) {
      // Wired only after all pages exist, because the references form a ring: the ports need Timer
      // 2, and Timer 2 needs port0.
      timer.verknuepfen(system);
      port0.verknuepfen(timer, timer2);
      port1.verknuepfen(timer, timer2);
      timer2.verknuepfen(port0, system);
    }
    SystemSeite system;
    TimerSeiten timer;
    Timer2Seite timer2;
    Seriell52Seite port0, port1;
    std::string erzeugeProgramm() override { return {}; }
  };
  auto* z = new Zwei;
  z->laden();
  EXPECT_EQ(z->find<platform::CheckBox>("U1Check1"), z->port1.UCheck1);
  EXPECT_EQ(z->find<platform::CheckBox>("UCheck1"), z->port0.UCheck1);
  EXPECT_EQ(z->port1.UCombo1->top(), 3405);
  EXPECT_EQ(z->port1.UCombo2->top(), 3885);
  EXPECT_EQ(z->port1.UCombo3->top(), 3645);  // alone, midway
  EXPECT_EQ(z->port0.UCombo3->top(), 3405);
  z->unload();
  flushDeletes();
  platform::DialogScript::uninstall();
}

// ---- the fourteen Timer 2 modes on the 8052 layer's page and section

class Vierzehn : public AssistentBasis {
 public:
  // Timer 2 is built before the serial page it refers to, so the two are joined in the body, once
  // both exist.
  Vierzehn()
      : AssistentBasis(formTest()),
        system(*this, Rahmen(0)),
        timer(*this, Rahmen(0), Rahmen(0)),
        timer2(*this, Rahmen(1), Timer2Seite::Codes{}, [] {
          Timer2Seite::Vorgaben v;
          v.modi = timer2Modi14();
          return v;
        }()),
        seriell(*this, Rahmen(2)),
        interrupts(*this, interrupts8052(), Rahmen(2)) {
    timer.verknuepfen(system);
    seriell.verknuepfen(timer, timer2);
    timer2.verknuepfen(seriell, system);
  }
  SystemSeite system;
  TimerSeiten timer;
  Timer2Seite timer2;
  Seriell52Seite seriell;
  InterruptSeite interrupts;

 protected:
  // Timer 2 is handed to the interrupt routines too, since its mode decides which of the flags TF2
  // and EXF2 the routine has to clear.
  std::string erzeugeProgramm() override {
    Lauf lauf;
    Takt(lauf, system);
    Vektortabelle(lauf, interrupts);
    Timer2Abschnitt(lauf, timer2, interrupts, seriell);
    Interruptroutinen52(lauf, interrupts, timer2);
    return lauf.rumpf.text();
  }
  void startwerte() override {
    seriell.startwerte();
    timer2.startwerte();
  }
};

class Timer2Tabelle : public WizardTest<Vierzehn> {};

// The CPU does not clear TF2 or EXF2 by itself, so the routine must. In T2CON, 38h is RCLK, TCLK
// and EXEN2 together, and 9h is EXEN2 with capture; in T2MOD, 1h lets the timer count down and 2h
// puts the clock out at T2.
TEST_F(Timer2Tabelle, T2conT2modAndTheRoutinesSources) {
  struct Case {
    int modus;
    const char* t2ex;
    const char* zeilen;   // the lines after the description
    const char* routine;  // the routine's body
  } cases[] = {
      {1, nullptr, "\nsetb TR2", "\t; Befehle . .\n\tclr TF2\n"},
      {2, nullptr, "\nmov T2MOD, # 1h\nsetb TR2", "\t; Befehle . .\n\tclr TF2\n"},
      {4, nullptr, "\nmov T2CON, # 9h\nsetb TR2", "\tjbc TF2, Timer 2 Überlauf\n"},
      {10, "0", "mov T2MOD, # 2h\nsetb TR2", "\t; Befehle . .\nreti"},
      {10, "1", "mov T2CON, # 8h\t; T2EX-Eingang", "\t; Befehle . .\n\tclr EXF2\n"},
      {13, "1", "mov T2CON, # 38h\t; T2EX-Eingang", "\t; Befehle . .\n\tclr EXF2\n"},
  };
  // These settings stay in force for every case. A case with a null t2ex leaves the T2EX box as it
  // was.
  setze({"T2Check0=1", "ICheck1(5)=1"});
  for (const Case& c : cases) {
    setze({("T2Combo1=#" + std::to_string(c.modus)).c_str()});
    if (c.t2ex) setze({(std::string("T2Check1=") + c.t2ex).c_str()});
    const std::string p = vorschau();
    EXPECT_NE(p.find(c.zeilen), std::string::npos) << c.modus << "\n" << p;
    EXPECT_NE(p.find("Timer 2 Interrupt:\n" + std::string(c.routine)), std::string::npos) << c.modus << "\n" << p;
  }
  // Reload FFFFh is one step before the overflow, so 12 MHz / 32 / 1 gives the 375000 baud
  // expected below. The T2EX box is still set from the last case, hence 38h and not 30h.
  setze({"T2Combo1=#13", "T2Text4=FF", "T2Text5=FF"});
  EXPECT_NE(vorschau().find("mov T2CON, # 38h\t; T2EX-Eingang als externen Interrupt verwenden (negative Flanke "
                            "setzt EXF2)\nmov T2MOD, # 2h\n"),
            std::string::npos);
  EXPECT_TRUE(w->timer2.T2Text1->text().startsWith(
      u("Timer 2 wird als Baudratengenerator für Senden + Empfang verwendet. Die Baudrate beträgt 375000 Baud.")))
      << w->timer2.T2Text1->text().toStdString();
  EXPECT_NE(w->timer2.T2Text1->text().indexOf(u(" Die Baudrate wird als Takt an T2 ausgegeben.\r\n")), -1);
}

}  // namespace
}  // namespace tavrin::wizards::test

// The 80C51 wizard's handler cascades: the frame (Form_Load, pages, lock, hide and
// show, close box, hand-over), the system, serial, timer and interrupt pages with their
// "Konflikt" questions, calculators and refills, and the coloured preview.
#include <QTextEdit>
#include <stdexcept>

#include "platform/controls.h"
#include "platform/richtext.h"
#include "platform/text.h"
#include "wizard_test.h"
#include "wizards/c51/assistent51.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/uebergabe.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::ComboBox;
using platform::CommandButton;
using platform::DialogScript;
using platform::Label;
using platform::OptionButton;
using platform::TextBox;

using W51 = WizardTest<Assistent51>;

// ---- frame

TEST_F(W51, FormLoadBuildsTheDefaultProgramOnce) {
  // A free lock reads 0. Form_Load sets many controls, and their handlers must not each build a
  // program, so the test wants the lock released and a run count of exactly 1.
  EXPECT_EQ(w->sperre.wert(), 0);
  EXPECT_EQ(laeufe(), 1);
  EXPECT_EQ(programm(),
            "; 05.05.2024 14:03:07\n\n#cpu = 80C31\t; @12 MHz\n\n\n; Initialisierung\n\nend\n"
            "; * * * Hauptprogramm Ende * * *\n");
  EXPECT_EQ(w->Rahmen(0).left(), 225);
  // Pages that are not showing stay loaded but are parked far left at -20000. Here that is frames
  // 1 to 4, while frame 0 sits at 225.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(w->Rahmen(i).left(), -20000) << i;
  EXPECT_EQ(ctl<ComboBox>("UCombo1").text(), "4800");
  EXPECT_FALSE(ctl<platform::Frame>("UFrame1").enabled());
  // At 12 MHz, mode 0 shifts at clock / 12 = 1000000 baud and mode 2 runs at clock / 64 = 187500
  // baud. Both captions are computed from the clock, so changing the default clock changes these
  // strings.
  EXPECT_EQ(ctl<OptionButton>("UOption1", 0).caption(), "Modus 0, synchron, 8 Bit, 1000000 Baud");
  EXPECT_EQ(ctl<OptionButton>("UOption1", 2).caption(), "Modus 2, asynchron, 9 Bit, 187500 Baud");
  // Timer 0 starts in the 13-bit mode: 12 MHz / 12 gives 1000000 counts per second, and 1000000 /
  // 8192 = 122,0703 overflows per second, or 8,192 ms each.
  EXPECT_EQ(ctl<TextBox>("T0Text3").text(),
            u("Die Überlauffrequenz des Timer 0 beträgt 122,0703 Hz, die Periodendauer 8,192 ms."));
  platform::RichTextBox& rtb = w->Text1->richText();
  rtb.setSelStart(rtb.TextLength());  // the paragraph format reaches the last line
  EXPECT_EQ(rtb.SelTabCount(), 5);
  EXPECT_EQ(rtb.SelTabs(0), 260);
  EXPECT_EQ(rtb.SelTabs(4), 1060);
  EXPECT_EQ(rtb.SelIndent(), 60);
  EXPECT_EQ(rtb.SelHangingIndent(), 300);
  EXPECT_TRUE(rtb.Locked());
  EXPECT_EQ(w->caption(), "Assistent 51");
  EXPECT_EQ(w->scaleWidth(), 9615);
}

TEST_F(W51, TabsMovePagesInAndOutOfSight) {
  // Tabs count from 1 and frames from 0, so tab 4 brings Rahmen(3) into sight.
  setze({"TabStrip1=#4"});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w->Rahmen(i).left(), i == 3 ? 225 : -20000) << i;
  EXPECT_EQ(laeufe(), 1);  // a page switch builds nothing
}

TEST_F(W51, OneRegenerationPerHandlerWhateverItChanges) {
  setze({"SText2=30", "SCheck1=1", "SCheck2=1", "SCombo1=#2"});
  // The counter is read after the set-up steps, because those cause runs of their own. Only the
  // reset button's single run may show up in the difference.
  long vorher = laeufe();
  setze({"SCommand1=1"});  // four changes under lock 2
  EXPECT_EQ(laeufe(), vorher + 1);
  vorher = laeufe();
  setze({"UCheck1=1"});  // UCheck1_Click runs UOption1_Click(0)
  EXPECT_EQ(laeufe(), vorher + 1);
  vorher = laeufe();
  setze({"UOption1(1)=1"});  // Timer 1 mode and both run boxes under lock 6
  EXPECT_EQ(laeufe(), vorher + 1);
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W51, LockHeldByAnotherOwnerIsLeftToIt) {
  // The test takes the lock itself with code 6, playing a handler that is still busy. A nested
  // handler must then neither release the lock nor build the program.
  w->sperre.setze(6);
  const long vorher = laeufe();
  ctl<CheckBox>("T0Check3").setValue(1);  // T0Check3_Click: code 2 cannot take it
  // The coupled run box is still changed although the lock was not obtained: the lock holds back
  // the regeneration, not the handler's effect on other controls.
  EXPECT_EQ(ctl<CheckBox>("T1Check2").value(), 1);
  EXPECT_EQ(w->sperre.wert(), 6);
  EXPECT_EQ(laeufe(), vorher);
  // The lock must be given back with the code that took it. Releasing it builds nothing in this
  // test, so the pending change reaches the preview through the explicit Aktualisiere31 call.
  w->sperre.gib(6);
  w->Aktualisiere31();
  EXPECT_EQ(laeufe(), vorher + 1);
}

TEST_F(W51, GeneratorFailureKeepsThePreviewAndFreesTheLock) {
  const std::string vorher = programm();
  // Answers for scripted dialogs have to be queued before the step that opens the dialog.
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  setze({"SText1=,"});  // a lone separator: the input-error message while typing
  EXPECT_EQ(programm(), vorher);
  EXPECT_EQ(w->sperre.wert(), 0);
  const auto m = letzteMeldung();
  EXPECT_EQ(m.title, "Tavrin Assembler V4");
  EXPECT_TRUE(m.prompt.startsWith("Fehler Nummer 13 wurde ausgel")) << m.prompt.toStdString();
  EXPECT_TRUE(m.prompt.endsWith(u(": Überprüfen Sie Ihre Eingaben."))) << m.prompt.toStdString();
  verlasse();  // leaving the clock box restores 12 without a message
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "12");
  // Nothing left in the queue shows that the one queued answer was used while typing.
  EXPECT_EQ(DialogScript::pending(), 0u);
  EXPECT_EQ(programm(), vorher);
}

TEST_F(W51, PointLocaleTypesAndWritesPoints) {
  runtime::ScopedLocale english(runtime::englishLocale());
  // The comma in the step is entered as the active locale's separator, so the box shows 11.0592
  // under the English locale.
  setze({"SText1=11,0592", "UCheck1=1", "UOption1(1)=1", "UCombo1=#7"});  // 14400 baud
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "11.0592");
  EXPECT_TRUE(enthaelt("#cpu = 80C31\t; @11.0592 MHz"));
  // 11059200 / 384 / 14400 = 2 exactly, so the reload is 256 - 2 = 254 = FEh and the baud rate in
  // the comment has no rounding error.
  EXPECT_TRUE(enthaelt("mov TH1, # FEh\t; Reloadwert für Baudrate 14400"));
  EXPECT_EQ(ctl<OptionButton>("UOption1", 0).caption(), "Modus 0, synchron, 8 Bit, 921600 Baud");
  // 11059200 / 12 = 921600 counts per second, and 921600 / 8192 = 112.5 Hz. The expected text
  // carries points because the wizard formats its numbers with the active locale too.
  EXPECT_EQ(ctl<TextBox>("T0Text3").text(),
            u("Die Überlauffrequenz des Timer 0 beträgt 112.5 Hz, die Periodendauer 8.888889 ms."));
}

TEST_F(W51, ClockZeroDoesNotRegenerateUntilLeft) {
  // Starting from 8 instead of the default makes the later return to 12 visible; with 12 already
  // in place, the refill could not be told from a box that never changed.
  setze({"SText1=8"});
  EXPECT_TRUE(enthaelt("; @8 MHz"));
  const long vorher = laeufe();
  setze({"SText1=0,0"});
  EXPECT_EQ(laeufe(), vorher);  // typing 0, ",", 0: no run
  verlasse();
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "12");
  EXPECT_TRUE(enthaelt("; @12 MHz"));
  // An empty clock box is treated like a zero one: leaving it restores 12.
  setze({"SText1="});
  verlasse();
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "12");
}

TEST_F(W51, PreviewCommentsAreColoured) {
  // Ticking this run box puts a setb TR0 line with a trailing comment into the program, giving one
  // line that needs both colours.
  setze({"T0Check2=1"});
  const std::string t = w->Text1->Text();
  const platform::OleColor gruen = kommentarfarbe();
  // Reads the colour of one character by selecting it, which moves the preview's selection. The
  // position is an offset into t, and this works because the text has one byte per character and
  // keeps its \r\n pairs.
  auto farbe = [&](size_t pos) {
    w->Text1->select(static_cast<int>(pos), 1);
    return w->Text1->SelColor();
  };
  const size_t setb = t.find("setb TR0");
  const size_t comment = t.find(';', setb);
  EXPECT_EQ(farbe(setb), platform::Black);
  EXPECT_EQ(farbe(comment), gruen);
  // The \344 is the single Latin-1 byte for a-umlaut. A UTF-8 literal would take two bytes and not
  // be found in t.
  EXPECT_EQ(farbe(t.find("l\344uft.")), gruen);
  EXPECT_EQ(farbe(t.find("end\r\n")), platform::Black);
  EXPECT_EQ(farbe(t.rfind("Ende")), gruen);  // last line
}

TEST_F(W51, ColouringKeepsTheCaretAndEndsAtTheText) {
  Vorschau& v = *w->Text1;
  // The second line ends in a comment with no line break after it, so the colouring has to stop at
  // the end of the text instead of at a \r\n.
  v.setText("mov a, b\r\nnop ; Kommentar ohne Zeilenende");
  // The caret is put inside the first line, away from both ends, so that a colouring pass that
  // failed to restore it would show up in SelStart.
  v.setSelStart(3);
  VorschauKommentareFaerben(v);
  EXPECT_EQ(v.SelStart(), 3);
  EXPECT_EQ(v.SelLength(), 0);
  v.select(v.TextLength() - 1, 1);
  EXPECT_EQ(v.SelColor(), kommentarfarbe());
  v.select(0, 1);
  EXPECT_EQ(v.SelColor(), platform::Black);
  setKommentarfarbeQuelle([] { return platform::rgb(0, 0, 255); });  // the settings' colour, read each time
  VorschauKommentareFaerben(v);
  v.select(v.TextLength() - 1, 1);
  EXPECT_EQ(v.SelColor(), platform::rgb(0, 0, 255));
  // The colour source is set through a free function and does not belong to the wizard, so it is
  // cleared here; otherwise the blue would carry over into later tests.
  setKommentarfarbeQuelle(nullptr);
  v.setText("ohne Kommentar");
  VorschauKommentareFaerben(v);
  // Text without a semicolon must stay black, even though the control held coloured text just
  // before.
  v.select(5, 1);
  EXPECT_EQ(v.SelColor(), platform::Black);
}

// A document stand-in for the hand-over.
struct Dokument : Dokumentziel {
  std::string inhalt = "alter Text\r\n";
  // Starts at -1, a value the hand-over does not set, so a 0 afterwards proves that setSelStart
  // was called.
  int caret = -1;
  int markiert = 0;
  bool kaputt = false;
  std::string text() const override { return inhalt; }
  void setText(std::string_view t) override {
    // Throws before the assignment, so inhalt keeps its old text and the failure test can check
    // that nothing was lost.
    if (kaputt) throw std::runtime_error("kein Ziel");
    inhalt = std::string(t);
  }
  void setSelStart(int p) override { caret = p; }
  void makiereKommentare() override { ++markiert; }
};

TEST_F(W51, UebernehmenPutsTheProgramInFrontOfTheDocument) {
  Dokument doc;
  // The callback captures doc by reference, so it has to be unset before doc goes out of scope;
  // the last line of the test does that.
  setAktivesDokument([&doc]() -> Dokumentziel* { return &doc; });
  w->show();
  // The expected text is taken before the click. The hand-over puts it directly in front of the
  // old content with no separator, and the old text must survive behind it.
  const std::string program = w->Text1->Text();
  setze({"Command2=1"});
  EXPECT_EQ(doc.inhalt, program + "alter Text\r\n");
  EXPECT_EQ(doc.markiert, 1);
  EXPECT_EQ(doc.caret, 0);
  EXPECT_FALSE(w->visible());
  setAktivesDokument(nullptr);
}

// The same with a document's rich-text control: its Change tells the document it was edited.
TEST_F(W51, UebernehmenIntoARichTextDocument) {
  platform::Window doc("frmNotePad", platform::WindowKind::MdiChild);
  auto* rtb = new platform::RichTextBox(doc.surface());
  rtb->setText("alter Text\r\n");
  // The caret starts at 5, so finding it at 0 later shows that the hand-over moved it to the top.
  rtb->setSelStart(5);
  int changes = 0, marked = 0;
  // Connected after the initial setText, so that edit is not counted. The whole hand-over must
  // then raise Change exactly once.
  QObject::connect(rtb, &platform::RichTextBox::Change, [&] { ++changes; });
  RichTextZiel ziel(*rtb, [&](platform::RichTextBox& r) {
    EXPECT_EQ(&r, rtb);
    ++marked;
  });
  setAktivesDokument([&ziel]() -> Dokumentziel* { return &ziel; });
  w->show();
  setze({"Command2=1"});
  EXPECT_EQ(rtb->Text(), w->Text1->Text() + "alter Text\r\n");
  EXPECT_EQ(rtb->SelStart(), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(marked, 1);
  EXPECT_FALSE(w->visible());
  setAktivesDokument(nullptr);
}

TEST_F(W51, UebernehmenWithoutDocumentDoesNothing) {
  // Here a source is installed but reports no document. That case is silent: no message, and the
  // wizard stays open, unlike the failing target further down, which does bring up a message.
  setAktivesDokument([]() -> Dokumentziel* { return nullptr; });
  w->show();
  setze({"Command2=1"});
  EXPECT_TRUE(w->visible());
  EXPECT_TRUE(DialogScript::log().empty());
  setAktivesDokument(nullptr);
}

TEST_F(W51, UebernehmenFailureKeepsTheWizardOpen) {
  Dokument doc;
  doc.kaputt = true;
  setAktivesDokument([&doc]() -> Dokumentziel* { return &doc; });
  w->show();
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  setze({"Command2=1"});
  EXPECT_TRUE(w->visible());
  EXPECT_EQ(letzteMeldung().prompt,
            u("Problem: Ich weiß nicht wohin mit den Daten. Markieren Sie das Zielfenster und klicken Sie "
              "erneut auf übernehmen."));
  EXPECT_EQ(doc.inhalt, "alter Text\r\n");
  setAktivesDokument(nullptr);
}

// The menu's instance: hiding keeps everything, the close box starts afresh.
TEST(Assistent51Instance, HideKeepsSettingsCloseBoxResetsThem) {
  // This test does not use the fixture, so it sets up the scripted dialogs and the German locale
  // itself before the wizard is opened.
  platform::ScriptedDialogs dialogs;
  runtime::ScopedLocale locale(runtime::germanLocale());
  Assistent51& a = oeffneAssistent51();
  ASSERT_TRUE(einstellen(a, "SText2=30", nullptr));
  ASSERT_TRUE(einstellen(a, "TabStrip1=#3", nullptr));
  const std::string program = a.Text1->Text();
  // The run count belongs to the instance. If it is unchanged after reopening, the hidden window
  // was shown again without rebuilding its program.
  const long runs = a.erzeugungen();
  ASSERT_TRUE(einstellen(a, "Command1=1", nullptr));
  EXPECT_FALSE(a.visible());
  Assistent51& again = oeffneAssistent51();
  EXPECT_EQ(&again, &a);
  EXPECT_TRUE(again.visible());
  EXPECT_EQ(again.find<TextBox>("SText2")->text(), "30");
  EXPECT_EQ(again.TabStrip1->selectedIndex(), 3);
  EXPECT_EQ(again.Text1->Text(), program);
  EXPECT_EQ(again.erzeugungen(), runs);  // Form_Load did not run again

  again.frameWidget()->close();  // the close box
  // Carries out the deferred deletion before reopening. The references a and again belong to the
  // closed window and must not be used from here on.
  flushDeletes();
  Assistent51& fresh = oeffneAssistent51();
  EXPECT_EQ(fresh.find<TextBox>("SText2")->text(), "08");
  EXPECT_EQ(fresh.TabStrip1->selectedIndex(), 1);
  EXPECT_EQ(fresh.erzeugungen(), 1);
  // Unloads the menu's instance, so its settings do not carry over to whatever opens the wizard
  // next.
  fresh.unload();
  flushDeletes();
}

// ---- system page

TEST_F(W51, RamClearRangeFields) {
  EXPECT_FALSE(ctl<TextBox>("SText3").enabled());
  setze({"SCheck1=1"});
  EXPECT_TRUE(ctl<TextBox>("SText3").enabled());
  EXPECT_EQ(ctl<TextBox>("SText3").text(), "01");
  EXPECT_EQ(ctl<TextBox>("SText4").text(), "FF");
  // With FF as the last address to clear, the loop counter wraps from FFh to 0h after that cell,
  // which is why the end condition compares with 0h.
  EXPECT_TRUE(enthaelt("until r0 = # 0h"));
  struct Case {
    const char* start;
    const char* ende;
    const char* startDanach;
    const char* endeDanach;
  } cases[] = {{"00", "FF", "01", "FF"}, {"FF", "FF", "FE", "FF"}, {"10", "05", "10", "11"},
               {"1F", "1F", "1F", "20"}, {"", "", "01", "02"}};
  // After both boxes are left, the start lies from 01 to FE and the end is above it. For example,
  // start 10 with end 05 becomes 10 and 11, FF with FF becomes FE and FF, and two empty boxes
  // become 01 and 02.
  for (const Case& c : cases) {
    auto& s3 = ctl<TextBox>("SText3");
    auto& s4 = ctl<TextBox>("SText4");
    // Focus comes before the text, as with a user, so that moving on to the next box raises the
    // LostFocus handler that corrects the value.
    s3.setFocus();
    s3.setText(c.start);
    s4.setFocus();  // SText3_LostFocus
    s4.setText(c.ende);
    verlasse();     // SText4_LostFocus
    EXPECT_EQ(s3.text(), c.startDanach) << c.start << " " << c.ende;
    EXPECT_EQ(s4.text(), c.endeDanach) << c.start << " " << c.ende;
  }
}

TEST_F(W51, StackRefillAndReset) {
  setze({"SText2="});
  verlasse();
  EXPECT_EQ(ctl<TextBox>("SText2").text(), "0");
  // The chip raises SP before it stores a byte, so SP is loaded with the stack's first address
  // minus one. For the refilled 0 this wraps round to FFh.
  EXPECT_TRUE(enthaelt("mov SP, # FFh\t; Stackbeginn"));
  setze({"SText1=11.0592", "SText2=30", "SCheck1=1", "SCheck2=1", "SCombo1=#2"});
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "11,0592");  // the point arrives as the locale's comma
  setze({"SCommand1=1"});
  EXPECT_EQ(ctl<TextBox>("SText2").text(), "08");
  EXPECT_EQ(ctl<CheckBox>("SCheck1").value(), 0);
  EXPECT_FALSE(ctl<TextBox>("SText3").enabled());
  EXPECT_EQ(ctl<CheckBox>("SCheck2").value(), 0);
  EXPECT_EQ(ctl<ComboBox>("SCombo1").listIndex(), 0);
  // The reset button leaves the clock alone: 11,0592 stays while the stack, the RAM clearing and
  // the combo box go back to their defaults.
  EXPECT_EQ(ctl<TextBox>("SText1").text(), "11,0592");
  // A stack starting at 08 needs SP = 07h, which the chip already holds after a reset, so no mov
  // SP line is written.
  EXPECT_FALSE(enthaelt("mov SP"));
}

// ---- serial page

TEST_F(W51, SerialModesSetTheirDependents) {
  auto& combo = ctl<ComboBox>("UCombo1");
  auto& ren = ctl<CheckBox>("UCheck3");
  auto& smod = ctl<CheckBox>("UCheck4");
  auto& sm2 = ctl<CheckBox>("UCheck2");
  auto& run1 = ctl<CheckBox>("T1Check2");
  auto& run0 = ctl<CheckBox>("T0Check3");
  setze({"UCheck1=1"});
  EXPECT_TRUE(ctl<platform::Frame>("UFrame1").enabled());
  EXPECT_FALSE(combo.enabled());
  EXPECT_FALSE(ren.enabled());
  EXPECT_FALSE(smod.enabled());
  EXPECT_FALSE(sm2.enabled());
  // Both boxes hold 0 or 1 here, so a sum of 0 means that neither is ticked. Mode 0 takes its baud
  // rate from the clock and needs no Timer 1.
  EXPECT_EQ(run1.value() + run0.value(), 0);
  EXPECT_TRUE(enthaelt("; Modus 0 ist aktiv mit Baudrate = 1000000"));

  setze({"UOption1(1)=1"});
  EXPECT_TRUE(combo.enabled() && ren.enabled() && smod.enabled());
  EXPECT_FALSE(sm2.enabled());
  // Mode 1 takes its baud rate from Timer 1, so the wizard puts that timer into 8-bit autoreload
  // (entry 2) and ticks its run boxes.
  EXPECT_EQ(ctl<ComboBox>("T1Combo1").listIndex(), 2);
  EXPECT_EQ(run1.value(), 1);
  EXPECT_EQ(run0.value(), 1);
  // 12000000 / 384 = 31250, and 31250 / 4800 = 6.51 is rounded to 7, so the reload is 256 - 7 =
  // 249 = F9h. The program comment shows the rate really reached, 31250 / 7 = 4464,286.
  EXPECT_EQ(ctl<TextBox>("T1Text2").text(), "F9");  // 4800 baud at 12 MHz
  EXPECT_TRUE(enthaelt("mov TH1, # F9h\t; Reloadwert für Baudrate 4464,286"));

  setze({"UOption1(3)=1"});
  EXPECT_TRUE(sm2.enabled());
  setze({"UOption1(2)=1"});
  EXPECT_TRUE(sm2.enabled() && ren.enabled() && smod.enabled());
  // Mode 2 derives its rate from the clock, so the baud box is locked and Timer 1 is stopped
  // again, while SM2, REN and SMOD stay available.
  EXPECT_FALSE(combo.enabled());
  EXPECT_EQ(run1.value() + run0.value(), 0);

  setze({"UCheck1=0"});
  EXPECT_FALSE(combo.enabled() || ren.enabled() || smod.enabled());
  // Switching the port off disables the dependent boxes but not the mode button itself; that
  // happens when Timer 1 is taken for something else.
  EXPECT_TRUE(ctl<OptionButton>("UOption1", 1).enabled());
  EXPECT_FALSE(enthaelt("Serieller Port"));
}

TEST_F(W51, BaudBox) {
  setze({"UCheck1=1", "UOption1(1)=1", "UCombo1=57600"});
  // 31250 / 57600 is below one count, so the reload stops at FFh, one count, and the rate shown is
  // 31250.
  EXPECT_TRUE(enthaelt("mov TH1, # FFh\t; Reloadwert für Baudrate 31250"));  // too fast: FF
  QString error;
  EXPECT_FALSE(einstellen(*w, "UCombo1=96.00", &error));  // the point cannot be typed
  setze({"UCombo1="});
  EXPECT_FALSE(enthaelt("mov TMOD, # 20h"));  // empty: the SCON line alone
  verlasse();
  EXPECT_EQ(ctl<ComboBox>("UCombo1").text(), "300");
  // The refill to 300 gives 31250 / 300 = 104.2, rounded to 104, so the reload is 256 - 104 = 152
  // = 98h and the real rate is 31250 / 104 = 300,4808.
  EXPECT_TRUE(enthaelt("mov TH1, # 98h\t; Reloadwert für Baudrate 300,4808"));
  setze({"UCombo1=110"});
  // 110 baud would need 284 counts, more than the 256 an 8-bit reload can give. The reload stops
  // at 0h, and 31250 / 256 = 122,0703 is the slowest rate at this clock.
  EXPECT_TRUE(enthaelt("mov TH1, # 0h\t; Reloadwert für Baudrate 122,0703"));
}

TEST_F(W51, SerialModeOneAgainstTimer1Konflikt) {
  setze({"UCheck1=1", "T1Check0=1"});  // mode 0: Timer 1 is free
  DialogScript::pushMessageBoxAnswer(platform::MsgNo);
  setze({"UOption1(1)=1"});
  const auto frage = letzteMeldung();
  EXPECT_EQ(frage.title, "Konflikt");
  EXPECT_EQ(frage.style, platform::MsgYesNo | platform::MsgExclamation);
  EXPECT_EQ(frage.prompt, u("Timer 1 wird bereits für andere Zwecke verwendet. Möchten Sie diese Zuordnung aufheben?"));
  // Answering No takes the mode choice back to 0 and leaves Timer 1 with its present user.
  EXPECT_TRUE(ctl<OptionButton>("UOption1", 0).value());
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 1);

  DialogScript::pushMessageBoxAnswer(platform::MsgYes);
  setze({"UOption1(1)=1"});
  EXPECT_TRUE(ctl<OptionButton>("UOption1", 1).value());
  // Answering Yes frees Timer 1 for the serial port, then the mode change goes through as if there
  // had been no conflict.
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 0);
  EXPECT_TRUE(ctl<ComboBox>("UCombo1").enabled());
  EXPECT_TRUE(enthaelt("setb TR1\t; Timer 1 Start"));
  EXPECT_EQ(w->sperre.wert(), 0);
}

TEST_F(W51, SerialPortOnWhileTimer1IsUsed) {
  setze({"T1Check0=1"});
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  setze({"UCheck1=1"});
  EXPECT_EQ(letzteMeldung().prompt,
            u("Die Modi 1 und 3 stehen nicht zur Verfügung, weil Timer 1 für andere Zwecke verwendet wird.\r\n"
              "Geben Sie Timer 1 frei."));
  EXPECT_FALSE(ctl<OptionButton>("UOption1", 1).enabled());
  EXPECT_FALSE(ctl<OptionButton>("UOption1", 3).enabled());
  QString error;
  // A step aimed at a disabled control is refused, so einstellen returns false.
  EXPECT_FALSE(einstellen(*w, "UOption1(3)=1", &error));
}

// ---- Timer 0 and Timer 1 pages

TEST_F(W51, Timer0ModeLabelsAndCalculatorButton) {
  auto& knopf = ctl<CommandButton>("T0Command1");
  setze({"T0Combo1=#2"});
  // The calculator works out an 8-bit reload, so its button shows when Timer 0 is in mode 2 and
  // counts the clock. As a counter, its overflow rate depends on the signal at T0, and the button
  // goes away.
  EXPECT_TRUE(knopf.visible());
  EXPECT_EQ(ctl<Label>("T0Label2").caption(), "Timer 0");
  EXPECT_EQ(ctl<Label>("T0Label3").caption(), "Reloadwert");
  setze({"T0Option1(1)=1"});
  EXPECT_FALSE(knopf.visible());
  EXPECT_EQ(ctl<ComboBox>("T0Combo1").list(0), u("Modus 0, 13-Bit Zähler"));
  EXPECT_EQ(ctl<ComboBox>("T0Combo1").list(2), u("Modus 2, 8-Bit Autoreload Zähler"));
  EXPECT_EQ(ctl<ComboBox>("T0Combo1").list(3), u("Modus 3, zwei 8-Bit Timer oder Timer/Zähler"));
  EXPECT_EQ(ctl<CheckBox>("T0Check1").caption(),
            u("Gate Control. High-Pegel an INT0: Zähler 0 läuft, Low-Pegel an INT0: Zähler 0 steht."));
  EXPECT_EQ(ctl<TextBox>("T0Text3").text(),
            u("Die Überlauffrequenz des Zähler 0 hängt vom Eingangssignal an T0 und vom Reloadwert ab."));
  setze({"T0Option1(0)=1"});
  EXPECT_TRUE(knopf.visible());
  EXPECT_EQ(ctl<ComboBox>("T0Combo1").list(1), "Modus 1, 16-Bit Timer");
  setze({"T0Combo1=#1"});
  EXPECT_FALSE(knopf.visible());
  EXPECT_EQ(ctl<Label>("T0Label2").caption(), "Timer 0 Lowbyte");
  EXPECT_EQ(ctl<Label>("T0Label3").caption(), "Timer 0 Highbyte");
}

TEST_F(W51, FrequenzVorgeben) {
  setze({"T0Combo1=#2"});
  struct Case {
    const char* takt;
    const char* antwort;  // nullptr: cancelled
    const char* feld;
  } cases[] = {{"12", "10000", "9C"}, {"12", "1000", "00"}, {"12", "3000000", "FF"},
               {"0,01", "4,9", "30"},  // only the 4 is read
               {"12", "abc", "30"},   {"12", nullptr, "30"}, {"12", "0", "30"}};
  // The reload is 256 minus clock / 12 / frequency, held between 00 and FF. At 12 MHz, 10000 Hz
  // needs 100 counts, giving 9C; 1000 Hz would need 1000 and stops at 00; 3000000 Hz needs less
  // than one and stops at FF. At 0,01 MHz, 833.3 / 4 = 208 counts gives 30. The last three rows
  // must leave that 30 in place, so the order of the rows matters.
  for (const Case& c : cases) {
    auto& takt = ctl<TextBox>("SText1");
    takt.setText(c.takt);
    if (c.antwort) DialogScript::pushInputBoxAnswer(c.antwort);
    else DialogScript::pushInputBoxCancel();
    setze({"T0Command1=1"});
    EXPECT_EQ(ctl<TextBox>("T0Text2").text(), c.feld) << c.takt << " " << (c.antwort ? c.antwort : "-");
  }
  // The last dialog is still the input box, which shows that the answer 0 was ignored without a
  // message.
  const auto frage = letzteMeldung();
  EXPECT_EQ(frage.kind, platform::DialogKind::InputBox);
  EXPECT_EQ(frage.title, "Timer 0 Autorelaod");
  EXPECT_EQ(frage.prompt,
            u("Geben Sie die gewünschte Frequenz in Hz ein.\r\nVerwenden Sie als Dezimaltrennzeichen den Punkt."));

  ctl<TextBox>("SText1").setText("12");
  DialogScript::pushInputBoxAnswer("10000");
  setze({"T0Command1=1"});
  // 100 counts of one microsecond each make 0,1 ms, so 10000 Hz is met exactly.
  EXPECT_TRUE(enthaelt("beträgt 10000 Hz, die Periodendauer 0,1 ms."));
  EXPECT_NE(ctl<TextBox>("T0Text3").text().indexOf("Sie sollten Timer 0 mit dem Reloadwert beschreiben."), -1);
  setze({"T1Check0=1", "T1Combo1=#2"});
  DialogScript::pushInputBoxAnswer("10000");
  setze({"T1Command1=1"});
  EXPECT_EQ(letzteMeldung().title, "Timer 1 Autorelaod");
  EXPECT_EQ(ctl<TextBox>("T1Text2").text(), "9C");
}

TEST_F(W51, HexBoxRefills) {
  setze({"T0Text1="});
  const long vorher = laeufe();
  verlasse();
  // The two timers refill an emptied box differently: Timer 0 writes 00, while Timer 1 writes a
  // single 0.
  EXPECT_EQ(ctl<TextBox>("T0Text1").text(), "00");
  EXPECT_EQ(laeufe(), vorher + 1);
  setze({"T1Check0=1", "T1Text1="});
  verlasse();
  EXPECT_EQ(ctl<TextBox>("T1Text1").text(), "0");
  // No verlasse() is needed here: the step for SText5 takes the focus away from T1Text2, and that
  // triggers the refill.
  setze({"T1Text2=", "SText5=x"});
  EXPECT_EQ(ctl<TextBox>("T1Text2").text(), "0");
}

TEST_F(W51, Timer1AgainstTheSerialPortKonflikt) {
  setze({"UCheck1=1", "UOption1(1)=1"});
  const std::string vorher = programm();
  const long laeufeVorher = laeufe();
  DialogScript::pushMessageBoxAnswer(platform::MsgNo);
  setze({"T1Check0=1"});
  EXPECT_EQ(letzteMeldung().title, "Konflikt");
  EXPECT_EQ(letzteMeldung().prompt,
            u("Timer 1 wird bereits als Baudratengenerator verwendet. Möchten Sie diese Zuordnung aufheben?"));
  EXPECT_EQ(ctl<CheckBox>("T1Check0").value(), 0);
  EXPECT_FALSE(ctl<ComboBox>("T1Combo1").enabled());
  EXPECT_EQ(programm(), vorher);
  // After a No the tick is undone without any regeneration, so both the preview and the run count
  // stay as they were.
  EXPECT_EQ(laeufe(), laeufeVorher);

  DialogScript::pushMessageBoxAnswer(platform::MsgYes);
  setze({"T1Check0=1"});
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 0);
  EXPECT_TRUE(ctl<ComboBox>("T1Combo1").enabled());
  EXPECT_TRUE(ctl<platform::Frame>("T1Frame1").enabled());
  EXPECT_FALSE(enthaelt("Serieller Port"));
  EXPECT_TRUE(enthaelt("Timer 1 im 8-Bit Autoreload-Modus"));  // the serial port left it in mode 2

  setze({"T1Check0=0"});
  EXPECT_EQ(ctl<TextBox>("T1Text3").text(), "");
  EXPECT_FALSE(ctl<ComboBox>("T1Combo1").enabled());
  EXPECT_FALSE(ctl<TextBox>("T1Text2").enabled());
}

TEST_F(W51, Timer1OffWhileTheSerialPortRunsOffersModesOneAndThreeAgain) {
  setze({"T1Check0=1"});
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  setze({"UCheck1=1"});
  EXPECT_FALSE(ctl<OptionButton>("UOption1", 1).enabled());
  const long vorher = laeufe();
  setze({"T1Check0=0"});  // the serial port is switched off and on again under lock 3
  EXPECT_TRUE(ctl<OptionButton>("UOption1", 1).enabled());
  EXPECT_EQ(ctl<CheckBox>("UCheck1").value(), 1);
  // Switching the port off and on again would otherwise cost extra runs; the lock folds the whole
  // sequence into one.
  EXPECT_EQ(laeufe(), vorher + 1);
}

TEST_F(W51, Mode3CouplingOfTheRunBoxes) {
  auto& run0 = ctl<CheckBox>("T0Check3");
  auto& run1 = ctl<CheckBox>("T1Check2");
  setze({"T1Check0=1"});
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  setze({"T0Combo1=#3"});
  EXPECT_TRUE(letzteMeldung().prompt.startsWith(
      u("Timer 1 wird bereits für andere Zwecke verwendet. Sie erzeugen in Modus 3")));
  EXPECT_EQ(letzteMeldung().prompt.count("\r\n"), 4);
  EXPECT_TRUE(run0.visible());
  EXPECT_EQ(ctl<Label>("T0Label3").caption(), "Timer 1");
  const long vorher = laeufe();
  setze({"T0Check3=1"});
  // While Timer 0 is in mode 3, its high byte is started by TR1, the run bit of Timer 1. The two
  // boxes therefore stand for one bit and have to follow each other in both directions.
  EXPECT_EQ(run1.value(), 1);
  EXPECT_EQ(laeufe(), vorher + 1);
  setze({"TabStrip1=#4", "T1Check2=0"});
  EXPECT_EQ(run0.value(), 0);
  EXPECT_EQ(laeufe(), vorher + 2);

  // Timer 1 switched on while Timer 0 is in mode 3: the six-line note.
  setze({"T1Check0=0"});
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  setze({"T1Check0=1"});
  EXPECT_TRUE(letzteMeldung().prompt.startsWith(u("Beachten Sie:\r\nFür Timer 0 ist Modus 3 gewählt.")));
  EXPECT_EQ(letzteMeldung().prompt.count("\r\n"), 5);
}

TEST_F(W51, Timer1Mode3StopsBothRunBoxesWhileTimer0IsNotInMode3) {
  setze({"T0Combo1=#1", "T1Check0=1", "T1Check2=1"});
  // The run boxes are kept equal even when Timer 0 is not in mode 3, so ticking the one on the
  // Timer 1 page ticks its partner.
  EXPECT_EQ(ctl<CheckBox>("T0Check3").value(), 1);
  setze({"T1Combo1=#3"});
  // Timer 1 stands still in mode 3, so its run box is cleared and locked, and the coupled box on
  // the Timer 0 page is cleared with it.
  EXPECT_EQ(ctl<CheckBox>("T1Check2").value(), 0);
  EXPECT_EQ(ctl<CheckBox>("T0Check3").value(), 0);
  EXPECT_FALSE(ctl<CheckBox>("T1Check2").enabled());
  EXPECT_EQ(ctl<TextBox>("T1Text3").text(), u("Timer 1 steht. Modus 3 ist für Timer 1 nicht verfügbar.\r\n"));
  setze({"T1Combo1=#2"});
  EXPECT_TRUE(ctl<CheckBox>("T1Check2").enabled());
}

TEST_F(W51, HiddenRunBoxKeepsItsValueAndTheGeneratorReadsItsOwnFlags) {
  setze({"T0Combo1=#3", "T0Check3=1"});
  EXPECT_TRUE(enthaelt("setb TR1\t; High-Byte Timer 0 läuft separat als 8-Bit Timer"));
  setze({"TabStrip1=#1"});  // the Timer 0 page out of sight: its flags still hold
  w->Aktualisiere31();
  EXPECT_TRUE(enthaelt("setb TR1\t; High-Byte"));
  setze({"T0Combo1=#0"});
  EXPECT_FALSE(ctl<CheckBox>("T0Check3").visible());
  // The box is hidden with its tick still set, yet the setb TR1 line disappears. The generator
  // must therefore go by the timer mode as well and not by the box's value alone.
  EXPECT_EQ(ctl<CheckBox>("T0Check3").value(), 1);
  EXPECT_FALSE(enthaelt("setb TR1"));
}

// ---- interrupt page

TEST_F(W51, InterruptTriggersAreSeparateGroups) {
  setze({"ICheck1(0)=1", "ICheck1(2)=1", "IOption1(1)=1"});
  // Choosing the edge trigger for the first external interrupt must not clear the second one's
  // choice, so the latter stays on its low-level default.
  EXPECT_TRUE(ctl<OptionButton>("IOption2", 0).value());
  EXPECT_TRUE(enthaelt("setb IT0\t; Auslöser: negative Flanke an P3.2"));
  EXPECT_TRUE(enthaelt("; Auslöser: Low-Pegel an P3.3"));
}

}  // namespace
}  // namespace tavrin::wizards::test

// The file extensions dialog, the controller choice and the CPU-file view.
#include <functional>

#include "dialogtest.h"
#include "platform/text.h"
#include "shell/controllerwahl.h"
#include "shell/endungsdialog.h"

namespace tavrin::shell::test {
namespace {

using namespace platform;

// Tests three small windows against the settings they read and write. modal queues an action,
// calls the function that shows the dialog, and the action fills in the controls and closes it;
// what was stored is checked after modal returns. Message box answers are queued as well and have
// to be there before the click that raises the message. The CPU-file window is not modal: its
// tests call CpuDateiZeigen directly and then look for the loaded window.
template <class T>
void modal(std::function<void(T&)> aktion, void (*zeigen)()) {
  DialogScript::pushModalAction([aktion](Window& w) { aktion(dynamic_cast<T&>(w)); });
  zeigen();
  flushDeletes();
}

// ---- file extensions ----------------------------------------------------------------

TEST(Dateiendungen, OkStoresTheBoxesAsTypedAndOpensWithThem) {
  TestUmgebung u;
  einstellungen().Farben[9] = 0x00ABCD;
  // The dialog type has to be named, because T cannot be deduced from a lambda passed as
  // std::function<void(T&)>.
  modal<frmEndungen>([](frmEndungen& d) {
    EXPECT_EQ(d.caption(), "Dateiendungen");
    EXPECT_EQ(d.Shape1->backColor(), 0x00ABCDu);
    EXPECT_EQ(d.Beschriftung[2]->caption(), "&Bin\u00E4rcode");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d.Text[i]->text(), QString::fromLatin1(StandardEndungen[size_t(i)]));
    // eingeben takes the outer quotes as delimiters, so the box receives .asm without them. That
    // is also how an empty text or one with blanks at its ends is written.
    eingeben(*d.Text[0], "\".asm\"");   // the dot stays
    eingeben(*d.Text[1], "\"\"");       // empty is allowed
    eingeben(*d.Text[3], "\" hex \"");  // not trimmed
    eingeben(*d.Text[5], "s\u00FCm");
    klick(*d.Command1);
  }, DateiendungenZeigen);
  // Extensions are stored as Latin-1 bytes: the typed U+00FC becomes the single byte \374. Entries
  // 2 and 4 were not touched and keep their standard values.
  const std::array<std::string, 6> erwartet{".asm", "", "b51", " hex ", "d51", "s\374m"};
  EXPECT_EQ(einstellungen().Endungen, erwartet);

  modal<frmEndungen>([](frmEndungen& d) {
    // The way back: the stored byte \374 has to appear as the same letter again.
    EXPECT_EQ(d.Text[5]->text(), "s\u00FCm");
    klick(*d.Command4);
    d.unload(UnloadCloseBox);  // like "&Abbrechen"
  }, DateiendungenZeigen);
  EXPECT_EQ(einstellungen().Endungen, erwartet);
  ASSERT_EQ(HelpService::calls().size(), 1u);
  EXPECT_EQ(HelpService::calls()[0].context, 110);
}

TEST(Dateiendungen, StandardThenCancelKeepsTheExtensions) {
  TestUmgebung u;
  // Differs from the standard "d51", so a standard value that got through despite the cancel would
  // show.
  einstellungen().Endungen[4] = "dis";
  modal<frmEndungen>([](frmEndungen& d) {
    klick(*d.Command3);
    EXPECT_EQ(d.Text[4]->text(), "d51");
    klick(*d.Command2);
  }, DateiendungenZeigen);
  EXPECT_EQ(einstellungen().Endungen[4], "dis");
}

TEST(Dateiendungen, ADoubleQuoteIsRefusedWithAMessageAndTheDialogStaysOpen) {
  TestUmgebung u;
  modal<frmEndungen>([](frmEndungen& d) {
    eingeben(*d.Text[2], "b\"51");
    eingeben(*d.Text[0], "src");
    DialogScript::pushMessageBoxAnswer(MsgOk);
    klick(*d.Command1);
    EXPECT_FALSE(d.isUnloaded());
    // The box with the refused text becomes the active one. Real focus depends on the window being
    // active, so the dialog's own record of the active control counts too.
    EXPECT_TRUE(d.Text[2]->hasFocus() || d.activeControl() == d.Text[2]);
    // Inside the lambda ASSERT leaves only the lambda, so on failure the second Ok below would not
    // be clicked.
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_TRUE(meldungen()[0].contains("Anf\u00FChrungszeichen"));
    eingeben(*d.Text[2], "bin");
    klick(*d.Command1);
  }, DateiendungenZeigen);
  EXPECT_EQ(einstellungen().Endungen[0], "src");
  EXPECT_EQ(einstellungen().Endungen[2], "bin");
  // What the dialog stores reads back from the configuration file.
  const std::string pfad = QFile::encodeName(u.appPfad).toStdString();
  ASSERT_TRUE(KonfigurationSchreiben(einstellungen(), pfad).ok());
  // Starts from the standard extensions, so "src" and "bin" have to come from the file.
  Einstellungen gelesen = standardEinstellungen(pfad);
  ASSERT_EQ(KonfigurationLesen(gelesen, pfad).Status, LeseStatus::Gelesen);
  EXPECT_EQ(gelesen.Endungen, einstellungen().Endungen);
}

// ---- controller choice --------------------------------------------------------------

TEST(Controllerwahl, ListsTheCpuFilesSortedWithoutCaseAndPreselectsTheType) {
  TestUmgebung u;
  // Six files, four entries: notiz.txt is no CPU file, and x.CPU is left out because of its
  // capital extension.
  for (const char* n : {"8032.cpu", "80C552.cpu", "at89.cpu", "C515.cpu", "notiz.txt", "x.CPU"}) u.datei(n, "");
  einstellungen().Farben[9] = 0x0A0B0C;
  modal<frmControllerwahl>([](frmControllerwahl& d) {
    EXPECT_EQ(d.caption(), "Controllerwahl");
    ASSERT_EQ(d.Combo1->listCount(), 4);
    EXPECT_EQ(d.Combo1->list(0), "8032");
    EXPECT_EQ(d.Combo1->list(1), "80C552");
    // at89 before C515 shows the order without case; by character code the small a would come
    // after the capital C.
    EXPECT_EQ(d.Combo1->list(2), "at89");
    EXPECT_EQ(d.Combo1->list(3), "C515");
    // The type is still the initial "8032", which is entry 0.
    EXPECT_EQ(d.Combo1->listIndex(), 0);
    EXPECT_EQ(d.backColor(), 0x0A0B0Cu);
    eingeben(*d.Combo1, "\"C515\"");
    klick(*d.Command1);
  }, ControllerwahlZeigen);
  EXPECT_EQ(einstellungen().CpuTyp, "C515");
  // Ok also updates the label in the main window, not only the setting.
  EXPECT_EQ(u.Label1->caption(), "C515");

  // "&Abbrechen" changes neither the type nor the label.
  modal<frmControllerwahl>([](frmControllerwahl& d) {
    EXPECT_EQ(d.Combo1->listIndex(), 3);
    eingeben(*d.Combo1, "\"8032\"");
    klick(*d.Command2);
  }, ControllerwahlZeigen);
  EXPECT_EQ(einstellungen().CpuTyp, "C515");
  EXPECT_EQ(u.Label1->caption(), "C515");
  EXPECT_TRUE(meldungen().empty());
}

TEST(Controllerwahl, OpensCentredOverTheMainWindow) {
  TestUmgebung u;
  u.datei("8051.cpu", "");
  u.frame.setBounds(1500, 1500, 7500, 6000);
  QRect seen;
  modal<frmControllerwahl>([&seen](frmControllerwahl& d) {
    // Copied while the dialog is open, for the comparison after it has closed.
    seen = d.frameWidget()->frameGeometry();
    klick(*d.Command2);
  }, ControllerwahlZeigen);
  const QPoint owner = u.frame.frameWidget()->frameGeometry().center();
  EXPECT_LE((seen.center() - owner).manhattanLength(), 30)
      << "dialog at " << seen.x() << "," << seen.y() << ", main window centre " << owner.x() << "," << owner.y();
}

TEST(Controllerwahl, OkWithoutAChoiceKeepsTheOldType) {
  TestUmgebung u;
  u.datei("8051.cpu", "");
  einstellungen().CpuTyp = "8032";  // no file of that name
  modal<frmControllerwahl>([](frmControllerwahl& d) {
    // A type without a file selects nothing, and Ok must not turn that into an empty type.
    EXPECT_EQ(d.Combo1->listIndex(), -1);
    klick(*d.Command1);
  }, ControllerwahlZeigen);
  EXPECT_EQ(einstellungen().CpuTyp, "8032");
  EXPECT_EQ(u.Label1->caption(), "8032");

  // No CPU file at all: the message, an empty list, and Ok still keeps the type.
  QFile::remove(u.appPfad + "8051.cpu");
  DialogScript::pushMessageBoxAnswer(MsgOk);
  modal<frmControllerwahl>([](frmControllerwahl& d) {
    EXPECT_EQ(d.Combo1->listCount(), 0);
    klick(*d.Command1);
  }, ControllerwahlZeigen);
  EXPECT_EQ(meldungen(), std::vector<QString>{"Keine CPU-Datei im Programmverzeichnis vorhanden."});
  EXPECT_EQ(einstellungen().CpuTyp, "8032");
}

TEST(Controllerwahl, ATypeWithADoubleQuoteIsRefused) {
  TestUmgebung u;
  // Needs a file system that allows a double quote in names, which Windows does not.
  u.datei("a\"b.cpu", "");
  modal<frmControllerwahl>([](frmControllerwahl& d) {
    // Only the outer quotes are delimiters; the inner one stays, and the entry chosen is a"b.
    eingeben(*d.Combo1, "\"a\"b\"");
    DialogScript::pushMessageBoxAnswer(MsgOk);
    klick(*d.Command1);
    EXPECT_FALSE(d.isUnloaded());
    // The refused Ok left the dialog open, so the action has to close it this way.
    klick(*d.Command2);
  }, ControllerwahlZeigen);
  EXPECT_EQ(einstellungen().CpuTyp, "8032");
  EXPECT_EQ(meldungen().size(), 1u);
}

// ---- CPU-file view ------------------------------------------------------------------

TEST(CpuDatei, ShowsTheFileOfTheTypeAndReplacesItOnTheNextCall) {
  TestUmgebung u;
  // The byte \344 is Latin-1 and has to appear in the text box as U+00E4.
  u.datei("8032.cpu", "[SFR]\r\nP0 = 80H ; Port \344\r\n");
  u.datei("C515.cpu", "[VECTOR]\r\n");
  CpuDateiZeigen();
  auto* f = loadedInstanceOf<frmCPUTreiber>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->caption(), "CPU-Datei: 8032.cpu");
  EXPECT_EQ(f->CPUTextbox->text(), "[SFR]\r\nP0 = 80H ; Port \u00E4\r\n");
  EXPECT_TRUE(f->CPUTextbox->locked());
  EXPECT_TRUE(f->visible());
  einstellungen().CpuTyp = "C515";
  CpuDateiZeigen();
  // The window is reused: the second call changes caption and text of the same instance instead of
  // opening another.
  EXPECT_EQ(loadedInstanceOf<frmCPUTreiber>(), f);
  EXPECT_EQ(f->caption(), "CPU-Datei: C515.cpu");
  EXPECT_EQ(f->CPUTextbox->text(), "[VECTOR]\r\n");
  // The text box fills the window.
  f->resize(6000, 4000);
  // Compared with the inner size, since the outer size of the window includes its frame.
  EXPECT_EQ(f->CPUTextbox->width(), f->scaleWidth());
  EXPECT_EQ(f->CPUTextbox->height(), f->scaleHeight());
}

TEST(CpuDatei, AMissingFileGivesTheMessageAndCreatesNothing) {
  TestUmgebung u;
  einstellungen().CpuTyp = "80C31";
  DialogScript::pushMessageBoxAnswer(MsgOk);
  CpuDateiZeigen();
  EXPECT_EQ(meldungen(), std::vector<QString>{"Kann Datei " + u.appPfad + "80C31.cpu nicht \u00F6fnnen."});
  EXPECT_EQ(loadedInstanceOf<frmCPUTreiber>(), nullptr);
  // Trying to open the missing file must not create it either.
  EXPECT_TRUE(u.dateien().isEmpty());
}

}  // namespace
}  // namespace tavrin::shell::test

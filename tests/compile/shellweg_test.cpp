// The compile road, listings, find and the line prefix commands in the real main
// window, as a new user meets them: typed text, F5, the dialog, the report, a fix.
#include <QMetaObject>
#include <algorithm>

#include "../shell/shelltest.h"
#include "platform/bars.h"
#include "platform/text.h"
#include "shell/compiler.h"
#include "shell/compilerdialog.h"
#include "shell/dateien.h"
#include "shell/einfuegedialog.h"
#include "shell/hilfe.h"
#include "shell/listing.h"
#include "shell/suchdialog.h"
#include "shell/suche.h"

namespace tavrin::shell::testing {
namespace {

using platform::DialogScript;
using platform::MsgOk;

class Shellweg : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    starten();
  }
  void TearDown() override {
    if (FrmCompile* d = frmCompileGeladen()) d->hide();
    SuchDialogSchliessen();
    ShellTest::TearDown();
  }
  void menue(const char* name) {
    platform::MenuItem* m = mdi->activeChild() && mdi->activeChild()->hasMenus()
                                ? mdi->activeChild()->menuItem(name)
                                : mdi->menuItem(name);
    ASSERT_TRUE(m) << name;
    ASSERT_TRUE(m->enabled()) << name;
    m->click();
  }
  static std::string text(platform::RichTextBox& b) { return b.Text(); }
  // Types as a user does, Enter and Tab included.
  static void tippe(platform::RichTextBox& b, const QString& t) {
    for (QChar c : t) {
      if (c == '\n') QTest::keyClick(b.editor(), Qt::Key_Return);
      else if (c == '\t') QTest::keyClick(b.editor(), Qt::Key_Tab);
      else QTest::keyClicks(b.editor(), QString(c));
    }
  }
  static std::string bericht() { return frmCompile().Text1->Text(); }
};

TEST_F(Shellweg, NewUserWritesCompilesReadsTheReportFixesAndCompilesAgain) {
  fokussieren();
  tippe(box(), "Anfang:\n\tmov a,#300\nsjmp Anfang\n");  // Enter keeps the indentation
  ASSERT_EQ(text(box()), "Anfang:\r\n\tmov a,#300\r\n\tsjmp Anfang\r\n\t");
  QTest::keyClick(box().editor(), Qt::Key_F5);
  FrmCompile& d = frmCompile();
  ASSERT_TRUE(d.visible());
  EXPECT_EQ(d.Label1->text(), "Unbenannt 1");
  EXPECT_EQ(mdi->activeChild(), &d);
  EXPECT_FALSE(mdi->Toolbar1->button(6).visible());  // a tool window is active
  d.Command1->press();
  ASSERT_EQ(bericht().rfind("Warnungen/Fehler:", 0), 0u) << bericht();
  EXPECT_NE(bericht().find("Zeile 1:2  mov a,#300 ;>err31"), std::string::npos) << bericht();
  EXPECT_TRUE(QFile::exists(pfad + "Unbenannt 1.l51"));

  // The listing through the menu of the main window's document.
  Dokument(1)->show();
  DialogScript::pushFileName(pfad + "Unbenannt 1.l51");
  menue("mnuLOpen");
  auto* l = dynamic_cast<FrmListing*>(mdi->activeChild());
  ASSERT_TRUE(l);
  EXPECT_EQ(l->caption(), "Listing: Unbenannt 1.l51");
  EXPECT_NE(l->RichTextBox1().Text().find(";>err31"), std::string::npos);
  EXPECT_TRUE(mdi->mnEdit->visible());
  EXPECT_FALSE(mdi->Toolbar1->button(21).visible());  // no compile from a listing
  // F1 on a word of the listing opens its topic, not the help contents.
  platform::RichTextBox& lb = l->RichTextBox1();
  lb.select(int(lb.Text().find("sjmp")) + 1, 0);
  lb.editor()->setFocus();
  platform::HelpService::clearCalls();
  QTest::keyClick(lb.editor(), Qt::Key_F1);
  ASSERT_EQ(platform::HelpService::calls().size(), 1u);
  EXPECT_EQ(platform::HelpService::calls().back().context, schluesselwortKontext("sjmp"));

  // Line 2 of the report is fixed in the document and compiled again.
  Dokument(1)->show();
  platform::RichTextBox& b = box(1);
  const int zeile2 = int(text(b).find("300"));
  b.select(zeile2, 3);
  b.setSelTextQ("30");
  EXPECT_TRUE(DokStatus[1].Geaendert);
  menue("MnCompComp");
  d.Command1->press();
  EXPECT_EQ(bericht().find("Warnungen"), std::string::npos) << bericht();
  EXPECT_NE(bericht().find(" 4 Zeilen \374bersetzt. Code Ende bei 0004h."), std::string::npos) << bericht();

  // The last report again, from the main window's own command.
  Dokument(1)->show();
  mdi->MnCompStatus_Click();
  EXPECT_FALSE(d.Command1->enabled());
  EXPECT_EQ(bericht(), kolbexAssembler().Statusbericht);
}

TEST_F(Shellweg, IncludeOpenAndChangedInAnotherWindowIsCompiledFromThatText) {
  schreibe(datei("lib.a51"), "\tinc r0\r\n");
  schreibe(datei("main.a51"), "#include lib.a51\r\n\tnop\r\n");
  DateiLaden(datei("lib.a51"));
  box().select(5, 2);
  box().setSelTextQ("r3");  // unsaved: "\tinc r3"
  DateiLaden(datei("main.a51"));
  EXPECT_EQ(aktiv()->caption(), datei("main.a51"));
  mdi->Toolbar1->click(*mdi->Toolbar1->button("TbrCompile"));
  frmCompile().Command1->press();
  const QByteArray listing = lies(datei("main.l51"));
  EXPECT_TRUE(listing.contains("inc r3")) << listing.toStdString();
  EXPECT_FALSE(listing.contains("inc r0"));
  EXPECT_EQ(lies(datei("lib.a51")), "\tinc r0\r\n");
}

// A source in a folder "Läufe" includes "Zähler.inc" through the line the include
// dialog inserts, and one typed by hand: both are found, and the report names them
// in the source's code page. A path that code page cannot spell is not inserted.
TEST_F(Shellweg, IncludeDialogLineWithUmlautsCompilesAndTheReportNamesTheFolder) {
  QDir(pfad).mkdir(QStringLiteral("L\u00E4ufe"));
  const QString ordner = datei(QStringLiteral("L\u00E4ufe/"));
  schreibe(ordner + QStringLiteral("Z\u00E4hler.inc"), "\tinc r0\r\n");
  schreibe(ordner + QStringLiteral("p.a51"), "#include Z\xE4hler.inc\r\n#include fehlt\xFC.inc\r\n\tnop\r\n");
  schreibe(datei(QStringLiteral("\u65E5.inc")), "");
  DateiLaden(ordner + QStringLiteral("p.a51"));
  box().select(0, 0);

  menue("MnInclude");
  auto* dialog = platform::loadedInstanceOf<IncludeFrm>();
  ASSERT_TRUE(dialog);
  DialogScript::pushFileName(datei(QStringLiteral("\u65E5.inc")));
  DialogScript::pushMessageBoxAnswer(MsgOk);
  dialog->Command1->press();
  EXPECT_EQ(dialog->Text1->text(), "#Include");
  ASSERT_FALSE(DialogScript::log().empty());
  EXPECT_TRUE(DialogScript::log().back().prompt.contains(QStringLiteral("Windows-1252")))
      << DialogScript::log().back().prompt.toStdString();

  DialogScript::pushFileName(ordner + QStringLiteral("Z\u00E4hler.inc"));
  dialog->Command1->press();
  EXPECT_EQ(dialog->Text1->text(), "#Include '" + ordner + "Z\u00E4hler.inc'");
  dialog->Command3->press();
  const std::string ordnerAnsi = platform::toAnsi(ordner);
  ASSERT_EQ(text(box()), "#Include '" + ordnerAnsi + "Z\xE4hler.inc'\r\n#include Z\xE4hler.inc\r\n"
                         "#include fehlt\xFC.inc\r\n\tnop\r\n");

  menue("MnCompComp");
  frmCompile().Command1->press();
  const std::string b = bericht();
  EXPECT_NE(b.find(";>err66 Include-Datei nicht gefunden: " + ordnerAnsi + "fehlt\xFC.inc"), std::string::npos) << b;
  EXPECT_NE(b.find("Include-Dateie(n):\r\n  1: " + ordnerAnsi + "Z\xE4hler.inc\r\n"), std::string::npos) << b;
  EXPECT_EQ(std::count(b.begin(), b.end(), '>'), 1) << b;
  // Twice "inc r0", then "nop".
  EXPECT_EQ(lies(ordner + QStringLiteral("p.z51")), ":03000000080800ED\r\n:00000001FF\r\n");
  EXPECT_TRUE(lies(ordner + QStringLiteral("p.l51")).contains(QByteArray::fromStdString("  1: " + ordnerAnsi + "Z\xE4hler.inc")));
}

TEST_F(Shellweg, WhileARunReadsNothingClosesOrCompilesAgain) {
  box().setText("\tnop\r\n\tnop\r\n");
  menue("MnCompComp");
  FrmCompile& d = frmCompile();
  frmNotePad* doc = Dokument(1);
  DokStatus[1].Geaendert = true;
  bool geprueft = false;
  QMetaObject::invokeMethod(
      mdi,
      [&] {
        EXPECT_FALSE(doc->unload());
        EXPECT_FALSE(mdi->unload());
        doc->show();
        menue("MnCompComp");
        mdi->Toolbar1->click(*mdi->Toolbar1->button("TbrCompile"));
        EXPECT_EQ(d.Text1->Text(), " arbeite ...\r\n");
        geprueft = true;
      },
      Qt::QueuedConnection);
  d.show();
  d.Command1->press();
  EXPECT_TRUE(geprueft);
  EXPECT_TRUE(mdi && !doc->isUnloaded());
  EXPECT_TRUE(DialogScript::log().empty() || DialogScript::log().back().kind != platform::DialogKind::MessageBox);
  EXPECT_TRUE(QFile::exists(pfad + "Unbenannt 1.z51"));
}

TEST_F(Shellweg, FindReplaceAndLinePrefixesFromTheMenus) {
  box().setText("mov a,#1\r\nmov b,#2\r\n");
  DokStatus[1].Geaendert = false;
  box().select(0, 3);
  menue("mnuSReplace");
  FrmFind* f = frmFindGeladen();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->FindCombo->text(), "mov");
  f->ReplaceCombo->setText("MOV");
  DialogScript::pushMessageBoxAnswer(MsgOk);
  f->cmdReplaceAll->press();
  EXPECT_EQ(text(box()), "MOV a,#1\r\nMOV b,#2\r\n");
  EXPECT_TRUE(DokStatus[1].Geaendert);

  // F3 goes on with the term; a click in the editor starts a new cycle there.
  box().select(0, 0);
  menue("mnuSFindNext");
  EXPECT_EQ(box().SelStart(), 0);
  menue("mnuSFindNext");
  EXPECT_EQ(box().SelStart(), 10);
  aktiv()->RichTextBox1_Click();
  EXPECT_EQ(suchzustand().SucheUmlauf, 0);

  // Undo belongs to this document; another document hides it.
  EXPECT_TRUE(f->cmdUndo->visible());
  NeuesDokument();
  EXPECT_FALSE(f->cmdUndo->visible());
  Dokument(2)->unload();
  Dokument(1)->show();

  box().select(0, 11);
  menue("mnuEKomment");
  EXPECT_EQ(text(box()), ";MOV a,#1\r\n;MOV b,#2\r\n");
  mdi->Toolbar1->click(*mdi->Toolbar1->button("TbrIdent"));
  EXPECT_EQ(text(box()), "\t;MOV a,#1\r\n\t;MOV b,#2\r\n");
  box().select(0, 0);
  menue("mnuEDelTab");
  menue("mnuEentKomment");
  EXPECT_EQ(text(box()), "MOV a,#1\r\n\t;MOV b,#2\r\n");

  // The last document closed takes the find dialog with it.
  DokStatus[1].Geaendert = false;
  Dokument(1)->unload();
  EXPECT_FALSE(frmFindGeladen());
}

// Each wizard entry opens its wizard once the wizard exists; the others wait disabled.
TEST_F(Shellweg, WizardEntriesOpenTheWizardsThatExist) {
  for (const char* name : {"MnAssist51", "MnAssist52", "MnAssist515", "MnAssist552"}) {
    Dokument(1)->show();
    menue(name);
    platform::Window* w = mdi->activeChild();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->className(), QString(name).replace("MnAssist", "Assistent"));
    EXPECT_TRUE(w->visible());
    w->hide();
  }
}

}  // namespace
}  // namespace tavrin::shell::testing

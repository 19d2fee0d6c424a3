// The main window: start-up as a new user, a broken configuration file, the command
// line, two windows, shutdown with the save question, the configuration written back,
// the toolbar protocol and its four edges, the document list and where documents and
// help open, and the recent-file list.
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "platform/commondialog.h"
#include "platform/helpviewer.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/bearbeiten.h"
#include "shell/compiler.h"
#include "shell/compilerdialog.h"
#include "shell/controllerwahl.h"
#include "shell/dateien.h"
#include "shell/dokumentdatei.h"
#include "shell/einstellungsdialog.h"
#include "shell/zuletzt.h"
#include "../rechte.h"
#include "runtime/textfile.h"
#include "../tausch.h"
#include "shelltest.h"
#include "wizards/framework/assistent.h"

using namespace tavrin::shell;
using namespace tavrin::shell::testing;
using namespace tavrin::platform;

namespace {

QStringList sichtbareKnoepfe(frmMDI* mdi) {
  QStringList out;
  for (int i = 1; i <= mdi->Toolbar1->buttonCount(); ++i)
    if (mdi->Toolbar1->button(i).visible()) out << QString::number(i);
  return out;
}

QStringList zuletzt() {
  QStringList out;
  for (const auto& [key, wert] : SettingsStore::getAllSettings(SettingsApplication, ZuletztAbschnitt))
    out << key + "=" + QFileInfo(wert).fileName();
  return out;
}

QStringList menueEintraege(Window* w, int von, int bis) {
  QStringList out;
  for (int i = von; i <= bis; ++i) {
    MenuItem* m = w->menuItem("mnuRecentFile", i);
    out << (m && m->visible() ? QFileInfo(m->caption()).fileName() : QString("-"));
  }
  return out;
}

}  // namespace

using Hauptfenster = ShellTest;

TEST_F(Hauptfenster, StartsAsANewUserWouldSeeIt) {
  starten();
  EXPECT_EQ(mdi->caption(), "Tavrin Assembler");
  ASSERT_EQ(Dokumente.size(), 2u);
  EXPECT_EQ(Dokument(1)->caption(), "Unbenannt 1");
  EXPECT_EQ(Dokument(1)->tag(), "1");
  EXPECT_EQ(AktDokument, 1);
  EXPECT_EQ(aktiv(), Dokument(1));
  EXPECT_FALSE(mdi->mnEdit->visible());
  EXPECT_EQ(mdi->Label1->caption(), "8032");
  EXPECT_EQ(mdi->backColor(), static_cast<OleColor>(StandardFarben[0]));
  EXPECT_EQ(box().BackColor(), static_cast<uint32_t>(StandardFarben[1]));
  EXPECT_EQ(mdi->Toolbar1->buttonCount(), 21);
  EXPECT_TRUE(mdi->Toolbar1->visible());
  EXPECT_EQ(mdi->Toolbar1->align(), AlignTop);
  EXPECT_EQ(mdi->Toolbar1->button(21).key(), "TbrCompile");
  EXPECT_EQ(menueEintraege(mdi, 0, 8), QStringList(9, "-"));
  EXPECT_EQ(menueEintraege(Dokument(1), 0, 8), QStringList(9, "-"));
  EXPECT_EQ(LetztesVerzeichnis(0), pfad);
  EXPECT_TRUE(DialogScript::log().empty()) << "a missing configuration file asks nothing";
}

TEST_F(Hauptfenster, BrokenConfigurationAsksWhetherToGoOn) {
  schreibe(datei("kolbex.cfg"), "\"a51\",\"l51\",\"b51\",\"z51\",\"d51\",\"s51\",abc\r\n");
  DialogScript::pushMessageBoxAnswer(MsgNo);
  mdi = new frmMDI();
  EXPECT_FALSE(mdi->MDIForm_Load(QString())) << "No ends the program";
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].title, "Fehler");
  EXPECT_TRUE(DialogScript::log()[0].prompt.endsWith("Möchten Sie versuchen das Programm trotzdem auszuführen?"));
  EXPECT_EQ(DialogScript::log()[0].style, MsgYesNo);
  beenden();

  DialogScript::clearLog();
  DialogScript::pushMessageBoxAnswer(MsgYes);
  starten();
  EXPECT_EQ(Endung(0), "a51");
  EXPECT_EQ(Dokument(1)->caption(), "Unbenannt 1");
}

TEST_F(Hauptfenster, ConfigurationIsWrittenAtExitAndReadBackUnchanged) {
  starten();
  CpuTyp() = "80C552";
  Farben()[10] = 0x0000C0;
  SetzeLetztesVerzeichnis(0, "/pfad, mit Komma/");
  mdi->Toolbar1->setAlign(AlignLeft);
  mdi->Toolbar1->setVisible(false);
  ASSERT_TRUE(mdi->unload());
  const Einstellungen geschrieben = Konfiguration();
  const QByteArray datei1 = lies(datei("kolbex.cfg"));
  ASSERT_TRUE(datei1.startsWith("\"a51\","));
  EXPECT_EQ(HelpService::calls().back().command, HelpQuit);
  flushDeletes();
  GlobalsZuruecksetzen();

  einstellungen() = Einstellungen{};
  starten();
  EXPECT_EQ(Konfiguration(), geschrieben);
  EXPECT_EQ(mdi->Label1->caption(), "80C552");
  EXPECT_FALSE(mdi->Toolbar1->visible());
  EXPECT_EQ(mdi->Toolbar1->align(), AlignLeft);
  ASSERT_TRUE(mdi->unload());
  EXPECT_EQ(lies(datei("kolbex.cfg")), datei1) << "read and written again, byte for byte";
}

namespace {

// Where the toolbar stands, whatever its edge and style: every button in sight inside
// it, the bar along its whole edge and clear of the documents' area.
void toolbarPruefen(frmMDI* mdi, int lage, const std::string& fall) {
  SCOPED_TRACE(fall);
  ASSERT_EQ(mdi->Toolbar1->align(), lage);
  auto* bar = static_cast<QToolBar*>(mdi->Toolbar1->widget());
  const QRect leiste = bar->geometry();
  const QRect innen = mdi->surface()->rect();
  const bool senkrecht = lage == AlignLeft || lage == AlignRight;
  EXPECT_EQ(bar->orientation(), senkrecht ? Qt::Vertical : Qt::Horizontal);
  EXPECT_TRUE(innen.contains(leiste));
  EXPECT_FALSE(leiste.intersects(mdi->mdiArea()->geometry()));
  const int anfang = senkrecht ? leiste.top() : leiste.left();
  const int ende = senkrecht ? leiste.bottom() : leiste.right();
  EXPECT_LE(anfang, senkrecht ? innen.top() + 1 : innen.left()) << "the whole edge";
  EXPECT_GE(ende, senkrecht ? innen.bottom() - 40 : innen.right());
  const int seite[] = {0, leiste.top(), innen.bottom() - leiste.bottom(), leiste.left(), innen.right() - leiste.right()};
  EXPECT_LE(seite[lage], 0) << "at its own edge";
  for (int i = 1; i <= mdi->Toolbar1->buttonCount(); ++i) {
    ToolBarButton& b = mdi->Toolbar1->button(i);
    if (b.style() == ToolButtonSeparator) continue;
    auto* knopf = qobject_cast<QToolButton*>(bar->widgetForAction(b.action()));
    ASSERT_NE(knopf, nullptr) << b.key().toStdString();
    EXPECT_TRUE(knopf->isVisibleTo(bar)) << b.key().toStdString();
    const QRect r(knopf->mapTo(mdi->surface(), QPoint(0, 0)), knopf->size());
    EXPECT_GE(r.width(), 16) << b.key().toStdString();
    EXPECT_GE(r.height(), 16) << b.key().toStdString();
    EXPECT_TRUE(leiste.contains(r)) << b.key().toStdString();
  }
}

}  // namespace

// The settings dialog puts the toolbar on each edge in each style; the next start
// shows it there again.
TEST_F(Hauptfenster, TheToolbarShowsEveryButtonOnEachEdgeInBothStylesAlsoAfterARestart) {
  for (int stil : {0, 1}) {
    for (int lage = AlignTop; lage <= AlignRight; ++lage) {
      const std::string fall = "Stil " + std::to_string(stil) + ", Lage " + std::to_string(lage);
      starten();
      mdi->frameWidget()->resize(900, 700);
      DialogScript::pushModalAction([&](Window& w) {
        auto& d = dynamic_cast<FrmSetup&>(w);
        for (Control* c : {static_cast<Control*>(&d.SetupOption1(stil)), static_cast<Control*>(&d.SetupLabel1(lage - 1)),
                           static_cast<Control*>(d.SetupCommand1)})
          EXPECT_TRUE(c->userSet("1", nullptr)) << c->path().toStdString();
      });
      EinstellungenZeigen();
      flushDeletes();
      QCoreApplication::processEvents();
      toolbarPruefen(mdi, lage, fall + ", gewählt");
      ASSERT_TRUE(mdi->unload());
      flushDeletes();
      GlobalsZuruecksetzen();
      einstellungen() = Einstellungen{};
      starten();
      mdi->frameWidget()->resize(900, 700);
      QCoreApplication::processEvents();
      EXPECT_EQ(einstellungen().Toolbar.Stil, stil) << fall;
      toolbarPruefen(mdi, lage, fall + ", nach dem Neustart");
      beenden();
      QFile::remove(datei("kolbex.cfg"));
    }
  }
}

// Either menu's "Beenden" and the frame's close box take one road: the save question
// of a changed document (Cancel keeps everything), then the configuration and the end.
TEST_F(Hauptfenster, EveryWayOfEndingAsksForChangedDocumentsAndEndsTheProcess) {
  const std::pair<const char*, std::function<void(frmMDI*)>> wege[] = {
      {"Beenden im kurzen Menü", [](frmMDI* m) { m->menuItem("mnuFExit")->click(); }},
      {"Beenden im Dokumentmenü", [](frmMDI*) { Dokument(1)->menuItem("mnuFExit")->click(); }},
      {"Schließfeld des Rahmens", [](frmMDI* m) { m->frameWidget()->close(); }},
  };
  for (const auto& [name, beende] : wege) {
    SCOPED_TRACE(name);
    QFile::remove(datei("kolbex.cfg"));
    programmEnden = 0;
    starten();
    box().setTextQ("geändert");
    DialogScript::clearLog();
    DialogScript::pushMessageBoxAnswer(MsgCancel);
    beende(mdi);
    EXPECT_EQ(DialogScript::log().size(), 1u) << "the save question";
    EXPECT_EQ(programmEnden, 0) << "Cancel keeps the program";
    EXPECT_FALSE(mdi->isUnloaded());
    EXPECT_FALSE(QFile::exists(datei("kolbex.cfg")));

    DialogScript::pushMessageBoxAnswer(MsgNo);
    beende(mdi);
    EXPECT_EQ(programmEnden, 1);
    EXPECT_TRUE(mdi->isUnloaded());
    EXPECT_TRUE(QFile::exists(datei("kolbex.cfg")));
    beenden();
  }
}

// Closing a tool child (the compile dialog, the CPU-file view, a wizard) makes the
// document used before active again: its menus and toolbar are back without a click.
TEST_F(Hauptfenster, TheDocumentUsedBeforeIsActiveAgainAfterAToolWindowCloses) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  starten();
  NeuesDokument();
  Dokument(1)->setFocus();
  const std::pair<std::function<void()>, std::function<void()>> wege[] = {
      {[] { frmCompile().show(); }, [] { frmCompile().Command2->press(); }},
      {[] { CpuDateiZeigen(); }, [this] { mdi->activeChild()->unload(); }},
      {[] { Dokument(1)->menuItem("MnAssist51")->click(); },
       [this] { dynamic_cast<tavrin::wizards::AssistentBasis&>(*mdi->activeChild()).Command1->press(); }},
  };
  for (const auto& [oeffnen, schliessen] : wege) {
    oeffnen();
    ASSERT_NE(mdi->activeChild(), Dokument(1));
    schliessen();
    EXPECT_EQ(mdi->activeChild(), Dokument(1));
    EXPECT_EQ(AktDokument, 1);
    EXPECT_TRUE(mdi->Toolbar1->button(QStringLiteral("TbrCompile"))->visible());
  }
}

TEST_F(Hauptfenster, CommandLineOpensTheFileWithoutItsQuotes) {
  const QString name = datei("mein programm.a51");
  schreibe(name, "mov a,#1 ; eins\r\n");
  starten("\"" + name + "\"");
  EXPECT_EQ(Dokumente.size(), 2u) << "the empty start-up window is reused";
  EXPECT_EQ(Dokument(1)->caption(), name);
  EXPECT_EQ(box(1).TextQ(), "mov a,#1 ; eins\r\n");
  EXPECT_FALSE(DokStatus[1].Geaendert);
  EXPECT_TRUE(zuletzt().isEmpty()) << "the command line does not enter the recent files";
}

TEST_F(Hauptfenster, MissingCommandLineFileReportsAndKeepsTheEmptyDocument) {
  DialogScript::pushMessageBoxAnswer(MsgOk);
  starten(datei("fehlt.a51"));
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].prompt, "Datei kann nicht geöffnet werden: " + datei("fehlt.a51") + ", #53");
  EXPECT_EQ(Dokument(1)->caption(), "Unbenannt 1");
}

// A file in a missing folder is error 76 on every road: from the command line of a
// shell whose folder was removed, and from the recent list.
TEST_F(Hauptfenster, AFileInAMissingFolderIsError76FromTheCommandLineAndTheRecentList) {
  const QString weg = datei("weg");
  ASSERT_TRUE(QDir().mkdir(weg));
  ASSERT_EQ(::chdir(QFile::encodeName(weg).constData()), 0);
  ASSERT_TRUE(QDir().rmdir(weg));
  const std::string start = StartVerzeichnis();
  ASSERT_EQ(::chdir(QFile::encodeName(pfad).constData()), 0);
  EXPECT_EQ(QString::fromStdString(start), weg);
  const QString name = BefehlszeilenDatei("x.a51", start);
  EXPECT_EQ(name, weg + "/x.a51");

  const QString gemeldet = "Datei kann nicht ge\u00f6ffnet werden: " + name + ", #76";
  DialogScript::pushMessageBoxAnswer(MsgOk);
  starten(name);
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].prompt, gemeldet);
  beenden();

  SettingsStore::saveSetting(SettingsApplication, ZuletztAbschnitt, "RecentFile1", name);
  starten();
  DialogScript::pushMessageBoxAnswer(MsgOk);
  mdi->mnuRecentFile_Click(0);
  EXPECT_EQ(DialogScript::log().back().prompt, gemeldet);
}

// The current directory, where the file compare's dialogs open, starts as the program
// directory and follows a file opened from the recent list; the process's own working
// directory stays.
TEST_F(Hauptfenster, AFileOpenedFromTheRecentListBecomesTheCurrentDirectory) {
  const QString ordner = datei("L\u00e4ufe");
  ASSERT_TRUE(QDir().mkdir(ordner));
  schreibe(ordner + "/Gr\u00f6\u00dfe.a51", "nop\r\n");
  SettingsStore::saveSetting(SettingsApplication, ZuletztAbschnitt, "RecentFile1", ordner + "/Gr\u00f6\u00dfe.a51");
  starten();
  EXPECT_EQ(QDir(currentDirectory()), QDir(pfad));
  mdi->mnuRecentFile_Click(0);
  EXPECT_EQ(currentDirectory(), ordner);
  EXPECT_EQ(QDir::current(), QDir(pfad));
}

TEST_F(Hauptfenster, TwoWindowOptionPutsTwoDocumentsSideBySide) {
  OptZweiFenster() = 1;
  starten();
  ASSERT_EQ(Dokumente.size(), 3u);
  frmNotePad* links = Dokument(1);
  frmNotePad* rechts = Dokument(2);
  EXPECT_EQ(rechts->caption(), "Unbenannt 2");
  EXPECT_EQ(AktDokument, 1);
  EXPECT_EQ(aktiv(), links);
  const int halb = mdi->scaleWidth() / 2;
  EXPECT_EQ(links->left(), 0);
  EXPECT_EQ(rechts->left(), halb);
  EXPECT_EQ(links->width(), halb);
  EXPECT_EQ(rechts->width(), halb);
  EXPECT_EQ(rechts->height(), mdi->scaleHeight());
}

TEST_F(Hauptfenster, ClosingAChangedDocumentAsksAndCancelKeepsTheProgram) {
  starten();
  box().setTextQ("mov a,#1");
  ASSERT_TRUE(DokStatus[1].Geaendert);

  DialogScript::pushMessageBoxAnswer(MsgCancel);
  EXPECT_FALSE(mdi->unload());
  ASSERT_EQ(DialogScript::log().size(), 1u);
  const DialogCall frage = DialogScript::log()[0];
  EXPECT_EQ(frage.prompt, "Der Text in \"Unbenannt 1\" wurde geändert.\r\n\r\nÄnderungen speichern?");
  EXPECT_EQ(frage.title, "Tavrin Assembler");
  EXPECT_EQ(frage.style, MsgYesNoCancel | MsgExclamation);
  EXPECT_FALSE(QFile::exists(datei("kolbex.cfg")));

  // Yes, then a cancelled save-as: the edits stay open, and so does the program.
  DialogScript::clearLog();
  DialogScript::pushMessageBoxAnswer(MsgYes);
  DialogScript::pushFileCancel();
  EXPECT_FALSE(mdi->unload());
  ASSERT_EQ(DialogScript::log().size(), 2u);
  EXPECT_EQ(DialogScript::log()[1].kind, DialogKind::SaveFile);
  EXPECT_EQ(DialogScript::log()[1].prompt, "Unbenannt");
  EXPECT_FALSE(Dokument(1)->isUnloaded());

  // Yes, a name in a missing directory: the failure is shown and nothing closes.
  DialogScript::clearLog();
  DialogScript::pushMessageBoxAnswer(MsgYes);
  DialogScript::pushFileName(datei("fehlt/x.a51"));
  DialogScript::pushMessageBoxAnswer(MsgOk);
  EXPECT_FALSE(mdi->unload());
  ASSERT_EQ(DialogScript::log().size(), 3u);
  EXPECT_TRUE(DialogScript::log()[2].prompt.startsWith("Fehler Nummer 76 wurde ausgelöst von "));
  EXPECT_TRUE(DialogScript::log()[2].prompt.endsWith(": " + datei("fehlt/x.a51")));

  // Yes and a good name: written, entered in the recent files, and the program ends.
  DialogScript::pushMessageBoxAnswer(MsgYes);
  DialogScript::pushFileName(datei("neu.a51"));
  EXPECT_TRUE(mdi->unload());
  EXPECT_EQ(lies(datei("neu.a51")), "mov a,#1");
  EXPECT_EQ(zuletzt(), QStringList{"RecentFile1=neu.a51"});
  EXPECT_TRUE(QFile::exists(datei("kolbex.cfg")));
}

TEST_F(Hauptfenster, NoClosesWithoutSavingAndUnchangedDocumentsAskNothing) {
  starten();
  NeuesDokument();
  box(2).setTextQ("text");
  DialogScript::pushMessageBoxAnswer(MsgNo);
  EXPECT_TRUE(mdi->unload());
  EXPECT_EQ(DialogScript::log().size(), 1u) << "only the changed document asks";
  EXPECT_FALSE(QFile::exists(datei("Unbenannt.a51")));
}

TEST_F(Hauptfenster, LastDocumentClosedLeavesFiveButtonsAndTheNextLoadBringsAllBack) {
  starten();
  ASSERT_TRUE(Dokument(1)->unload());
  EXPECT_EQ(AktDokument, 0);
  EXPECT_TRUE(KeinDokument);
  EXPECT_EQ(sichtbareKnoepfe(mdi), (QStringList{"1", "2", "3", "4", "5"}));
  schreibe(datei("a.a51"), "nop\r\n");
  DateiLaden(datei("a.a51"));
  EXPECT_EQ(sichtbareKnoepfe(mdi).size(), 21);
  EXPECT_FALSE(KeinDokument);
  EXPECT_EQ(aktiv()->caption(), datei("a.a51"));
  EXPECT_EQ(aktiv()->index(), 1) << "the closed slot is reused";
}

TEST_F(Hauptfenster, NewDocumentsTakeTheLowestFreeIndex) {
  starten();
  for (int i = 0; i < 3; ++i) mdi->Toolbar1->click(*mdi->Toolbar1->button("TbrNeu"));
  ASSERT_EQ(Dokumente.size(), 5u);
  EXPECT_EQ(Dokument(4)->caption(), "Unbenannt 4");
  EXPECT_EQ(AktDokument, 4);
  ASSERT_TRUE(Dokument(2)->unload());
  flushDeletes();
  NeuesDokument();
  EXPECT_EQ(Dokumente.size(), 5u) << "not enlarged";
  EXPECT_EQ(Dokument(2)->caption(), "Unbenannt 2");
  EXPECT_EQ(AktDokument, 2);
}

TEST_F(Hauptfenster, DeleteTakesTheLineBreakAsOneAndDoesNothingAtTheEnd) {
  starten();
  box().setTextQ("ab\r\ncd");
  box().setSelStart(2);
  mdi->mnuEDelete_Click();
  EXPECT_EQ(box().TextQ(), "abcd");
  box().setSelStart(4);
  mdi->mnuEDelete_Click();
  EXPECT_EQ(box().TextQ(), "abcd");
  box().select(1, 2);
  aktiv()->mnuEDelete_Click();
  EXPECT_EQ(box().TextQ(), "ad");
  box().select(0, 2);
  aktiv()->mnuEDelete_Click();
  box().select(0, 0);
  EXPECT_EQ(box().SelTabs(4), 1120) << "an emptied document is formatted again";
}

TEST_F(Hauptfenster, ClipboardCommandsFollowTheSelection) {
  starten();
  EXPECT_FALSE(aktiv()->mnuECut->enabled());
  EXPECT_FALSE(mdi->Toolbar1->button("TbrCopy")->enabled());
  box().setTextQ("mov a,r7");
  box().select(4, 4);
  EXPECT_TRUE(aktiv()->mnuECopy->enabled());
  EXPECT_TRUE(mdi->Toolbar1->button("TbrCut")->enabled());
  Ausschneiden();
  EXPECT_EQ(clipboardText(), "a,r7");
  EXPECT_EQ(box().TextQ(), "mov ");
  EXPECT_FALSE(aktiv()->mnuEDelete->enabled());
  Einfuegen();
  Einfuegen();
  EXPECT_EQ(box().TextQ(), "mov a,r7a,r7");
}

// ---- the recent-file list

TEST_F(Hauptfenster, RecentFilesKeepTheLastEightNewestFirstAcrossRestarts) {
  starten();
  for (int i = 1; i <= 9; ++i) {
    const QString name = datei(QString("f%1.a51").arg(i));
    schreibe(name, "nop\r\n");
    DialogScript::pushFileName(name);
    QuelldateiOeffnen();
  }
  EXPECT_EQ(zuletzt(), (QStringList{"RecentFile1=f9.a51", "RecentFile2=f8.a51", "RecentFile3=f7.a51",
                                     "RecentFile4=f6.a51", "RecentFile5=f5.a51", "RecentFile6=f4.a51",
                                     "RecentFile7=f3.a51", "RecentFile8=f2.a51"}));
  EXPECT_EQ(menueEintraege(mdi, 0, 8),
            (QStringList{"f9.a51", "f8.a51", "f7.a51", "f6.a51", "f5.a51", "f4.a51", "f3.a51", "f2.a51", "-"}));
  EXPECT_EQ(menueEintraege(aktiv(), 1, 3), (QStringList{"f9.a51", "f8.a51", "f7.a51"}));
  EXPECT_TRUE(aktiv()->menuItem("mnuRecentFile", 0)->visible());
  EXPECT_EQ(LetztesVerzeichnis(0), pfad);

  // Opened again through the dialog: the order stays.
  DialogScript::pushFileName(datei("f5.a51"));
  QuelldateiOeffnen();
  EXPECT_EQ(zuletzt()[0], "RecentFile1=f9.a51");

  // Chosen from the menu: to the top, the ones above move down.
  mdi->menuItem("mnuRecentFile", 3)->click();
  EXPECT_EQ(zuletzt().mid(0, 5), (QStringList{"RecentFile1=f6.a51", "RecentFile2=f9.a51", "RecentFile3=f8.a51",
                                               "RecentFile4=f7.a51", "RecentFile5=f5.a51"}));
  EXPECT_EQ(aktiv()->caption(), datei("f6.a51"));
  aktiv()->menuItem("mnuRecentFile", 1)->click();
  EXPECT_EQ(zuletzt()[0], "RecentFile1=f6.a51") << "the newest stays where it is";

  beenden();
  starten();
  EXPECT_EQ(menueEintraege(mdi, 0, 1), (QStringList{"f6.a51", "f9.a51"}));
  EXPECT_EQ(menueEintraege(Dokument(1), 1, 1), QStringList{"f6.a51"});
}

// A name in the code page's bytes, as an old archive unpacks it, opened from the
// command line and saved: the recent list keeps its bytes (readable for QSettings
// too), title and menu show its letters, and choosing it opens that very file, also
// while it is open.
TEST_F(Hauptfenster, ARawByteNameIsKeptWholeInTheRecentListAndShownAsItsLetters) {
  const QString name = datei(QStringLiteral("M") + QChar(char16_t(0xDCFC)) + QStringLiteral("ller.a51"));
  const QString gezeigt = datei(QStringLiteral("M\u00fcller.a51"));
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(toFileName(name), "nop\r\n"));
  starten(name);
  ASSERT_EQ(Dokument(1)->caption(), name);
  EXPECT_EQ(Dokument(1)->frameWidget()->windowTitle(), gezeigt);
  box(1).setTextQ("inc a\r\n");
  mnuFSave_Click();
  std::string inhalt;
  ASSERT_TRUE(tavrin::runtime::readFileBytes(toFileName(name), inhalt));
  EXPECT_EQ(inhalt, "inc a\r\n");
  EXPECT_TRUE(lies(pfad + "store/Tavrin.conf").contains(QFile::encodeName(datei("M\\xdcfcller.a51\n"))))
      << lies(pfad + "store/Tavrin.conf").toStdString();
  EXPECT_EQ(QSettings(pfad + "store/Tavrin.conf", QSettings::IniFormat).value("Recent Files/RecentFile1").toString(),
            name);
  ASSERT_EQ(zuletzt(), QStringList{"RecentFile1=" + QFileInfo(name).fileName()});
  ASSERT_EQ(mdi->menuItem("mnuRecentFile", 0)->caption(), name);
  EXPECT_EQ(mdi->menuItem("mnuRecentFile", 0)->action()->text(), gezeigt);

  mdi->mnuRecentFile_Click(0);
  EXPECT_TRUE(DialogScript::log().empty()) << DialogScript::log().back().prompt.toStdString();
  EXPECT_EQ(aktiv()->caption(), name);
  EXPECT_EQ(Dokumente.size(), 2u);

  beenden();
  starten();
  EXPECT_EQ(mdi->menuItem("mnuRecentFile", 0)->action()->text(), gezeigt);
  mdi->mnuRecentFile_Click(0);
  EXPECT_TRUE(DialogScript::log().empty()) << DialogScript::log().back().prompt.toStdString();
  EXPECT_EQ(aktiv()->caption(), name);
  EXPECT_EQ(box().TextQ(), "inc a\r\n");
}

// "Speichern unter" on a file named in Windows-1252 bytes proposes its letters; kept,
// the name is that very file, and replacing it asks first, as for any name.
TEST_F(Hauptfenster, SaveAsOnARawByteNameProposesItsLettersAndAsksBeforeReplacingIt) {
  const QString name = datei(QStringLiteral("Z") + QChar(char16_t(0xDCE4)) + QStringLiteral("hler.inc"));
  const QString gezeigt = datei(QStringLiteral("Z\u00e4hler.inc"));
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(toFileName(name), "nop\r\n"));
  starten(name);
  box(1).setTextQ("inc a\r\n");
  DialogScript::pushFileName(gezeigt);
  DialogScript::pushMessageBoxAnswer(MsgNo);
  DialogScript::pushFileCancel();
  mnuFSaveAs_Click();
  ASSERT_EQ(DialogScript::log().size(), 3u);
  EXPECT_EQ(DialogScript::log()[0].prompt, gezeigt);
  EXPECT_EQ(DialogScript::log()[1].prompt, name + " existiert bereits.\nSoll die Datei ersetzt werden?");
  std::string inhalt;
  ASSERT_TRUE(tavrin::runtime::readFileBytes(toFileName(name), inhalt));
  EXPECT_EQ(inhalt, "nop\r\n") << "No keeps the file";

  DialogScript::pushFileName(gezeigt);
  DialogScript::pushMessageBoxAnswer(MsgYes);
  mnuFSaveAs_Click();
  ASSERT_TRUE(tavrin::runtime::readFileBytes(toFileName(name), inhalt));
  EXPECT_EQ(inhalt, "inc a\r\n");
  EXPECT_FALSE(QFile::exists(gezeigt)) << "no new file under the UTF-8 spelling";
  EXPECT_EQ(aktiv()->caption(), name);
  EXPECT_EQ(DialogScript::pending(), 0u);
}

// A "&" in a file's name is a character in the recent list and the window list, never
// an access key: "A&B Test.a51" shows as written, and Alt+D, B still reaches "Beenden".
TEST_F(Hauptfenster, AnAmpersandInAFileNameShowsAsWrittenAndTakesNoAccessKey) {
  starten();
  const QString name = datei("A&B Test.a51");
  schreibe(name, "nop\r\n");
  DialogScript::pushFileName(name);
  QuelldateiOeffnen();
  ASSERT_EQ(aktiv()->caption(), name);
  // As the menu shows it: "&&" is one "&", a single "&" marks the access key.
  auto gezeigt = [](const QAction* a) { return QString(a->text()).replace("&&", "\x01").remove('&').replace('\x01', '&'); };
  auto tasteB = [](QMenu* menu) {
    QStringList mit;
    for (QAction* a : menu->actions())
      if (a->isVisible() && QKeySequence::mnemonic(a->text()) == QKeySequence(Qt::ALT | Qt::Key_B)) mit << a->text();
    return mit;
  };
  for (Window* w : {static_cast<Window*>(mdi.data()), static_cast<Window*>(aktiv())}) {
    SCOPED_TRACE(w == mdi ? "kurzes Menü" : "Dokumentmenü");
    MenuItem* eintrag = w->menuItem("mnuRecentFile", w == mdi ? 0 : 1);
    ASSERT_TRUE(eintrag && eintrag->visible());
    EXPECT_EQ(eintrag->caption(), name) << "the entry opens the file of that name";
    EXPECT_EQ(gezeigt(eintrag->action()), name);
    EXPECT_TRUE(QKeySequence::mnemonic(eintrag->action()->text()).isEmpty());
    EXPECT_EQ(tasteB(w->menuItem("mnuFile")->menu()), QStringList{"&Beenden"});
  }
  QMenu* fenster = aktiv()->menuItem("mnuWindow")->menu();
  fenster->popup(QPoint(0, 0));
  QCoreApplication::processEvents();
  QStringList liste;
  for (QAction* a : fenster->actions())
    if (a->isCheckable()) liste << gezeigt(a) + " " + QKeySequence::mnemonic(a->text()).toString();
  fenster->hide();
  EXPECT_EQ(liste, QStringList{"1 " + name + " Alt+1"});

  // The keys as a user presses them: Alt+D opens "Datei", B ends the program.
  QMenu* dateiMenue = aktiv()->menuItem("mnuFile")->menu();
  dateiMenue->popup(QPoint(0, 0));
  QCoreApplication::processEvents();
  QTest::keyClick(dateiMenue, Qt::Key_B);
  QCoreApplication::processEvents();
  EXPECT_EQ(programmEnden, 1);
}

TEST_F(Hauptfenster, OnlySourceFilesInTheExactExtensionEnterTheList) {
  starten();
  for (const char* name : {"liste.l51", "Test.A51", "ohne"}) {
    schreibe(datei(name), "x");
    DialogScript::pushFileName(datei(name));
    QuelldateiOeffnen();
  }
  EXPECT_TRUE(zuletzt().isEmpty());
  EXPECT_EQ(LetztesVerzeichnis(1), pfad) << "the listing's directory is still remembered";
}

TEST_F(Hauptfenster, AGoneRecentFileIsReportedAndStillMovesUp) {
  SettingsStore::saveSetting(SettingsApplication, ZuletztAbschnitt, "RecentFile1", datei("a.a51"));
  SettingsStore::saveSetting(SettingsApplication, ZuletztAbschnitt, "RecentFile2", datei("weg.a51"));
  starten();
  DialogScript::pushMessageBoxAnswer(MsgOk);
  mdi->mnuRecentFile_Click(1);
  EXPECT_EQ(DialogScript::log().back().prompt, "Datei kann nicht geöffnet werden: " + datei("weg.a51") + ", #53");
  EXPECT_EQ(zuletzt(), (QStringList{"RecentFile1=weg.a51", "RecentFile2=a.a51"}));
}

// A file in a folder the user may not enter is no missing file: access is refused.
TEST_F(Hauptfenster, ARecentFileInAFolderThatMayNotBeEnteredIsRefusedAccess) {
  ASSERT_TRUE(QDir(pfad).mkdir("noread"));
  schreibe(datei("noread/x.a51"), "nop\r\n");
  ASSERT_EQ(::chmod(toFileName(datei("noread")).c_str(), 0), 0);
  SettingsStore::saveSetting(SettingsApplication, ZuletztAbschnitt, "RecentFile1", datei("a.a51"));
  SettingsStore::saveSetting(SettingsApplication, ZuletztAbschnitt, "RecentFile2", datei("noread/x.a51"));
  starten();
  DialogScript::pushMessageBoxAnswer(MsgOk);
  {
    tavrin::testsupport::OhneRootRechte rechte;
    mdi->mnuRecentFile_Click(1);
  }
  ::chmod(toFileName(datei("noread")).c_str(), 0700);
  EXPECT_EQ(DialogScript::log().back().prompt,
            "Datei kann nicht geöffnet werden: " + datei("noread/x.a51") + ", #70");
  EXPECT_EQ(zuletzt(), (QStringList{"RecentFile1=x.a51", "RecentFile2=a.a51"}));
}

// Eight files <stamm>1.a51 .. <stamm>8.a51 in a folder and in the recent list, in order.
void achtZuletzt(const QString& ordner, const QString& stamm) {
  for (int i = 1; i <= 8; ++i) {
    const QString name = ordner + QString("%1%2.a51").arg(stamm).arg(i);
    schreibe(name, "nop\r\n");
    SettingsStore::saveSetting(SettingsApplication, ZuletztAbschnitt, QString("RecentFile%1").arg(i), name);
  }
}

// A kill at the moment the changed list is to take the old file's place leaves it
// under a hidden name beside the settings file, with its place's claim; the next
// change takes both away.
TEST_F(Hauptfenster, ACopyLeftByAKillDuringARecentListChangeGoesWithTheNext) {
  achtZuletzt(pfad, "f");
  starten();
  const QString store = pfad + "store";
  const auto namen = [&store] { return QDir(store).entryList(QDir::Files | QDir::Hidden | QDir::System); };
  const QStringList vorher = namen();
  ASSERT_TRUE(tavrin::testsupport::beimTauschenGetoetet([this] { ZuletztHinzufuegen(datei("neu.a51")); }));
  ASSERT_EQ(namen().size(), vorher.size() + 2) << namen().join(' ').toStdString();
  mdi->mnuRecentFile_Click(7);
  EXPECT_EQ(namen(), vorher);
  EXPECT_EQ(zuletzt().mid(0, 2), (QStringList{"RecentFile1=f8.a51", "RecentFile2=f1.a51"}));
}

// Two IDEs share the list. The other has moved alt8 to the top; this one, its menu
// stale, picks alt3: the path moves, wherever it stands by now, nothing else.
TEST_F(Hauptfenster, ARecentFileChosenFromAStaleMenuMovesByItsPath) {
  achtZuletzt(pfad, "alt");
  starten();
  ZuletztHinzufuegen(datei("alt8.a51"));  // the other IDE, which this one's menus do not see
  ASSERT_EQ(menueEintraege(mdi, 2, 2), QStringList{"alt3.a51"});
  mdi->mnuRecentFile_Click(2);
  EXPECT_EQ(zuletzt(), (QStringList{"RecentFile1=alt3.a51", "RecentFile2=alt8.a51", "RecentFile3=alt1.a51",
                                     "RecentFile4=alt2.a51", "RecentFile5=alt4.a51", "RecentFile6=alt5.a51",
                                     "RecentFile7=alt6.a51", "RecentFile8=alt7.a51"}));
  EXPECT_EQ(menueEintraege(mdi, 0, 2), (QStringList{"alt3.a51", "alt8.a51", "alt1.a51"}));

  // The first entry of a stale menu is not the newest in the store any more.
  ZuletztHinzufuegen(datei("alt5.a51"));
  mdi->mnuRecentFile_Click(0);
  EXPECT_EQ(zuletzt().mid(0, 3), (QStringList{"RecentFile1=alt3.a51", "RecentFile2=alt5.a51", "RecentFile3=alt8.a51"}));
  EXPECT_EQ(menueEintraege(mdi, 0, 1), (QStringList{"alt3.a51", "alt5.a51"}));
}

// Three IDEs each open twenty files at once, some of them twice: whatever the
// interleaving, every path is listed once, and each IDE's files stand in the order it
// opened them last, its newest ones all kept.
TEST_F(Hauptfenster, IdesAddingAtOnceNeitherDoubleNorLoseAnEntry) {
  constexpr int Ides = 3, Schritte = 20;
  std::vector<QStringList> folgen(Ides);
  for (int i = 0; i < Ides; ++i)
    for (int s = 0; s < Schritte; ++s)
      folgen[size_t(i)] << QString("/p/ide%1/f%2.a51").arg(i).arg(s % 4 == 3 ? s - 2 : s);
  std::vector<std::thread> ides;
  for (int i = 0; i < Ides; ++i)
    ides.emplace_back([&folgen, i] {
      for (const QString& name : folgen[size_t(i)]) ZuletztHinzufuegen(name);
    });
  for (std::thread& t : ides) t.join();

  QStringList liste;
  for (const auto& [key, wert] : SettingsStore::getAllSettings(SettingsApplication, ZuletztAbschnitt)) liste << wert;
  EXPECT_EQ(liste.size(), 8);
  EXPECT_EQ(liste.removeDuplicates(), 0) << liste.join(' ').toStdString();
  for (int i = 0; i < Ides; ++i) {
    QStringList zuletztZuerst;  // this IDE's files, the one opened last first
    for (qsizetype s = Schritte - 1; s >= 0; --s)
      if (!zuletztZuerst.contains(folgen[size_t(i)][s])) zuletztZuerst << folgen[size_t(i)][s];
    QStringList seine;
    for (const QString& name : liste)
      if (name.startsWith(QString("/p/ide%1/").arg(i))) seine << name;
    EXPECT_EQ(seine, zuletztZuerst.mid(0, seine.size())) << liste.join(' ').toStdString();
  }
}

// Two IDEs add a file each, the second while the first has read the list and not yet
// put it back: neither entry is lost. The first is held there until the second has
// found the store locked, or, where nothing locks it out, has finished.
TEST_F(Hauptfenster, AnIdeAddingBetweenAnothersReadAndWriteLosesNoEntry) {
  achtZuletzt(pfad, "f");
  std::mutex m;
  std::condition_variable cv;
  std::thread::id erste;
  bool ersteHaelt = false, ersteFertig = false, zweiteWartet = false, zweiteFertig = false;
  SettingsStore::setChangeStepHookForTests([&](SettingsStore::ChangeStep step) {
    std::unique_lock lock(m);
    if (std::this_thread::get_id() == erste) {
      if (step != SettingsStore::ChangeStep::PuttingBack || ersteHaelt) return;
      ersteHaelt = true;
      cv.notify_all();
      cv.wait(lock, [&] { return zweiteWartet || zweiteFertig; });
    } else if (step == SettingsStore::ChangeStep::LockTaken) {
      zweiteWartet = true;
      cv.notify_all();
    }
  });
  std::thread a([&] {
    {
      std::lock_guard lock(m);
      erste = std::this_thread::get_id();
    }
    ZuletztHinzufuegen(datei("a.a51"));
    std::lock_guard lock(m);
    ersteFertig = true;
    cv.notify_all();
  });
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return ersteHaelt || ersteFertig; });
  }
  std::thread b([&] {
    ZuletztHinzufuegen(datei("b.a51"));
    std::lock_guard lock(m);
    zweiteFertig = true;
    cv.notify_all();
  });
  a.join();
  b.join();
  SettingsStore::setChangeStepHookForTests(nullptr);
  EXPECT_TRUE(ersteHaelt) << "the first was held between its read and its write";
  EXPECT_EQ(zuletzt(), (QStringList{"RecentFile1=b.a51", "RecentFile2=a.a51", "RecentFile3=f1.a51",
                                     "RecentFile4=f2.a51", "RecentFile5=f3.a51", "RecentFile6=f4.a51",
                                     "RecentFile7=f5.a51", "RecentFile8=f6.a51"}));
}

// Another program holds the store's folder: choosing a recent file waits for it once,
// and the entry still moves up.
TEST_F(Hauptfenster, ChoosingARecentFileWaitsForAForeignLockOnce) {
  achtZuletzt(pfad, "f");
  starten();
  QCoreApplication::processEvents();
  const int fremd = ::open((pfad + "store").toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(fremd, LOCK_EX), 0);
  const int vorher = SettingsStore::lockWaitsForTests();
  mdi->mnuRecentFile_Click(7);
  EXPECT_EQ(SettingsStore::lockWaitsForTests() - vorher, 1);
  ::close(fremd);
  EXPECT_EQ(zuletzt().mid(0, 2), (QStringList{"RecentFile1=f8.a51", "RecentFile2=f1.a51"}));
  EXPECT_EQ(aktiv()->caption(), datei("f8.a51"));
}

// A settings file that cannot be used is said once, with the real message box and
// its own event loop; afterwards the program looks as on a first start, every
// document window with all its menus (and so their keys).
TEST_F(Hauptfenster, AnUnusableSettingsFileLeavesEveryMenuAndKeyAsOnAFirstStart) {
  const auto leiste = [this] {
    QStringList out;
    for (QMenuBar* bar : mdi->frameWidget()->findChildren<QMenuBar*>())
      for (QAction* a : bar->actions())
        if (a->isVisible()) out << a->text();
    return out;
  };
  starten();
  NeuesDokument();
  const QStringList erststart = leiste();
  EXPECT_EQ(erststart, (QStringList{"&Datei", "&Bearbeiten", "&Optionen", "&Fenster", "&Compiler", "&Assistenten",
                                    "&Hilfen"}));
  beenden();

  for (const char* was : {"Ordner", "FIFO"}) {
    QTemporaryDir store;
    SettingsStore::setLocation(store.path());
    const QString conf = store.filePath("Tavrin.conf");
    if (QByteArray(was) == "Ordner") ASSERT_TRUE(QDir().mkdir(conf));
    else ASSERT_EQ(::mkfifo(conf.toLocal8Bit().constData(), 0600), 0);
    DialogScript::uninstall();
    QStringList meldungen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        meldungen << box->text();
        box->accept();
      }
    });
    poll.start(20);
    starten();
    poll.stop();
    DialogScript::install();
    EXPECT_EQ(meldungen.size(), 1) << was;
    EXPECT_EQ(leiste(), erststart) << was;
    NeuesDokument();
    EXPECT_EQ(leiste(), erststart) << was;
    beenden();
  }
}

TEST_F(Hauptfenster, BothHelpMenusEndAlikeButForTheFirstPinCaption) {
  starten();
  auto eintraege = [](Window* w) {
    QStringList out;
    MenuItem* hilfe = w->menuItem("MnHelp");
    bool ab = false;
    for (MenuItem* m : hilfe->items()) {
      ab = ab || m->name() == "MnHelpSep1";
      if (!ab) continue;
      out << m->name() + (m->enabled() ? "" : " (aus)") + " " + m->shortcut().toString();
      for (MenuItem* p : m->items()) out << "  " + p->caption();
    }
    return out;
  };
  const QStringList haupt = eintraege(mdi), dokument = eintraege(Dokument(1));
  ASSERT_EQ(haupt.size(), dokument.size());
  for (int i = 0; i < haupt.size(); ++i) {
    if (haupt[i] == "  80C32/80C52") EXPECT_EQ(dokument[i], "  80C51/52");
    else EXPECT_EQ(haupt[i], dokument[i]) << i;
  }
  EXPECT_TRUE(haupt.contains("MnHelpReset Shift+F7"));
  EXPECT_TRUE(haupt.contains("MnHelpVersion "));
  EXPECT_TRUE(haupt.contains("  80C552 (Philips)"));
}

// With the main window at its start size, new documents and loaded files each open
// where no other document starts, inside the work area.
TEST_F(Hauptfenster, EveryNewDocumentOpensWhereNoOtherStarts) {
  starten();
  for (int i = 0; i < 4; ++i) NeuesDokument();
  for (const char* name : {"a.a51", "b.a51"}) {
    schreibe(datei(name), "\tnop\r\n");
    NeuesDokument();  // the file takes this empty window
    DateiLaden(datei(name));
  }
  QCoreApplication::processEvents();
  const QRect flaeche = mdi->mdiArea()->viewport()->rect();
  std::vector<QPoint> ecken;
  for (size_t i = 1; i < Dokumente.size(); ++i) {
    if (!Dokumente[i]) continue;
    const QRect g = Dokumente[i]->frameWidget()->geometry();
    EXPECT_TRUE(flaeche.contains(g)) << Dokumente[i]->caption().toStdString();
    EXPECT_EQ(std::count(ecken.begin(), ecken.end(), g.topLeft()), 0) << Dokumente[i]->caption().toStdString();
    ecken.push_back(g.topLeft());
  }
  EXPECT_EQ(ecken.size(), 7u);
}

// The viewers, the file compare and the CPU-file view open down the same cascade as
// the documents: a second HEX file never lies exactly over the first, nor over the
// document that was there before.
TEST_F(Hauptfenster, ViewersCompareAndCpuViewOpenWhereNoOtherWindowStarts) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  schreibe(datei("a.hex"), ":0400000001020304F2\r\n:00000001FF\r\n");
  schreibe(datei("a.bin"), "0123456789");
  starten();
  QCoreApplication::processEvents();
  for (const char* eintrag : {"MnuHexDump", "MnuHexDump", "MnuBinDump", "MnuBinDump"}) {
    DialogScript::pushFileName(datei(QString(eintrag) == "MnuHexDump" ? "a.hex" : "a.bin"));
    mdi->menuItem(eintrag)->click();
  }
  mdi->menuItem("MnDateivergleich")->click();
  mdi->menuItem("MnCPUeinsehen")->click();
  QCoreApplication::processEvents();
  const QRect flaeche = mdi->mdiArea()->viewport()->rect();
  std::vector<QPoint> ecken;
  for (Window* w : mdi->children()) {
    const QRect g = w->frameWidget()->geometry();
    EXPECT_TRUE(flaeche.contains(g)) << w->caption().toStdString();
    EXPECT_EQ(std::count(ecken.begin(), ecken.end(), g.topLeft()), 0) << w->caption().toStdString();
    ecken.push_back(g.topLeft());
  }
  EXPECT_EQ(ecken.size(), 7u) << "the document, four viewers, the compare and the CPU file";
}

// The compile dialog's start button shows its focus from the very first F5 of a
// session, not only after a run has shown the focus once.
TEST_F(Hauptfenster, TheFirstCompileShowsTheFocusOnStart) {
  schreibe(datei("prog.a51"), "\tnop\r\n");
  starten(datei("prog.a51"));
  mdi->show();
  QApplication::setActiveWindow(mdi->frameWidget());
  QApplication::processEvents();
  if (!mdi->frameWidget()->isActiveWindow()) GTEST_SKIP() << "this platform gives no window the activation";
  mdi->frameWidget()->setAttribute(Qt::WA_KeyboardFocusChange, false);  // nothing typed yet
  Compilieren();
  QApplication::processEvents();
  FrmCompile& d = frmCompile();
  ASSERT_EQ(QApplication::focusWidget(), d.Command1->widget());
  QStyleOptionButton zustand;
  zustand.initFrom(d.Command1->widget());
  EXPECT_TRUE(zustand.state & QStyle::State_HasFocus);
  EXPECT_TRUE(zustand.state & QStyle::State_KeyboardFocusChange) << "the focus is not drawn";
}

// The inner windows show the program's icon in their title bar, not the toolkit's logo
// (which the title bar draws when a window has no icon at all).
TEST_F(Hauptfenster, InnerWindowsShowTheProgramsIcon) {
  starten();
  QWidget* rahmen = Dokument(1)->frameWidget();
  EXPECT_FALSE(rahmen->windowIcon().isNull());
  EXPECT_EQ(rahmen->windowIcon().cacheKey(), mdi->frameWidget()->window()->windowIcon().cacheKey())
      << "the main window's icon";
}

// The register help opens where the other help opens: over the work area, never over
// the main window's title, menu bar or toolbar.
TEST_F(Hauptfenster, RegisterHelpOpensOverTheWorkAreaClearOfTheBars) {
  HelpService::setViewerEnabled(true);
  starten();
  QCoreApplication::processEvents();
  for (const char* eintrag : {"MnHelpSFR", "MnHelpHilfe"}) {
    mdi->menuItem(eintrag)->click();
    QPointer<QWidget> hilfe = HelpService::viewer();
    ASSERT_TRUE(hilfe) << eintrag;
    const QPoint arbeit = mdi->mdiArea()->viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_GE(hilfe->frameGeometry().top(), arbeit.y()) << eintrag;
    EXPECT_GE(hilfe->frameGeometry().left(), arbeit.x()) << eintrag;
    hilfe->close();
    flushDeletes();
    EXPECT_FALSE(hilfe) << eintrag;
  }
}

// Dialogs: scripted answers for every kind, loud failures for missing or wrong
// answers, the shared common dialog, and the real message box's German buttons.
#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QPrinter>
#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSpontaneKeyEvent>
#include <QWindow>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <unistd.h>

#include "platform/application.h"
#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/window.h"
#include "runtime/textfile.h"
#include "testapp.h"

using namespace tavrin::platform;

TEST(Script, MessageAndInputBoxesTakeQueuedAnswers) {
  ScriptedDialogs script;
  DialogScript::pushMessageBoxAnswer(MsgNo);
  DialogScript::pushMessageBoxAnswer(MsgOk);
  DialogScript::pushInputBoxAnswer("9600");
  DialogScript::pushInputBoxCancel();
  EXPECT_EQ(msgBox("Timer 1 wird vom seriellen Port benutzt.\r\n\xC3\x9C" "bernehmen?",
                   MsgYesNo | MsgExclamation, "Konflikt"), MsgNo);
  EXPECT_EQ(msgBox("Fertig"), MsgOk);
  EXPECT_EQ(inputBox("Reloadwert:", "Timer 1 Autorelaod", "10000"), "9600");
  bool cancelled = false;
  EXPECT_EQ(inputBox("Reloadwert:", "Timer 1 Autorelaod", "10000", &cancelled), "");
  EXPECT_TRUE(cancelled);
  ASSERT_EQ(DialogScript::log().size(), 4u);
  EXPECT_EQ(DialogScript::log()[0].title, "Konflikt");
  EXPECT_EQ(DialogScript::log()[0].style, MsgYesNo | MsgExclamation);
  EXPECT_EQ(DialogScript::log()[1].title, "Tavrin Assembler V4");
  EXPECT_EQ(DialogScript::log()[2].kind, DialogKind::InputBox);
  EXPECT_EQ(DialogScript::pending(), 0u);
}

TEST(Script, MissingOrWrongAnswersFailLoudlyAndPassTheEventBoundary) {
  ScriptedDialogs script;
  EXPECT_THROW(msgBox("keine Antwort"), TestScriptError);
  DialogScript::pushInputBoxAnswer("x");
  EXPECT_THROW(msgBox("falsche Art"), TestScriptError);
  EXPECT_THROW(guarded([] { msgBox("im Handler"); }), TestScriptError);
  DialogScript::pushFileName("/tmp/a.a51");
  EXPECT_TRUE(showSaveDialog({}).ok) << "open and save share their answers";
}

TEST(Script, FileDialogsReportCancelPerCall) {
  ScriptedDialogs script;
  CommonDialog cd;
  cd.filter = "Quelltext (*.a51)|*.a51|Alle Dateien (*.*)|*.*";
  cd.filterIndex = 2;
  cd.fileName = "alt.a51";
  DialogScript::pushFileName("/home/u/projekt/neu.a51");
  DialogScript::pushFileCancel();
  DialogScript::pushFileName("/home/u/x.z51", 1);
  EXPECT_TRUE(cd.showOpen());
  EXPECT_EQ(cd.fileName, "/home/u/projekt/neu.a51");
  EXPECT_EQ(cd.fileTitle, "neu.a51");
  EXPECT_EQ(cd.filterIndex, 2);
  EXPECT_FALSE(cd.showSave());
  EXPECT_EQ(cd.fileName, "/home/u/projekt/neu.a51") << "a cancel changes nothing";
  EXPECT_TRUE(cd.showOpen()) << "the cancel before does not stick";
  EXPECT_EQ(cd.filterIndex, 1);
  EXPECT_EQ(DialogScript::log()[0].prompt, "alt.a51");
  EXPECT_EQ(qtNameFilters(cd.filter),
            (QStringList{"Quelltext (*.a51)", "Alle Dateien (*.*)"}))
      << "a description that names its pattern shows it once";
  EXPECT_EQ(qtNameFilters("HEX|*.z51;*.hex"), QStringList{"HEX (*.z51 *.hex)"});
  EXPECT_EQ(qtNameFilters("HEX (*.z51;*.hex)|*.z51;*.hex|Quelltext (alt)|*.a51"),
            (QStringList{"HEX (*.z51 *.hex)", "Quelltext (alt) (*.a51)"}));
}

// A proposed name in Windows-1252 bytes shows as its letters; kept so, it is the very
// file of those bytes, and saving over it asks first, as for any name. A name the
// user typed anew is that name.
TEST(Script, ASaveDialogShowsARawNamesLettersAndAsksBeforeReplacingIt) {
  ScriptedDialogs script;
  QTemporaryDir ordner;
  const QString roh = ordner.path() + "/Z" + QChar(char16_t(0xDCE4)) + "hler.inc";
  const QString gezeigt = ordner.path() + "/Z\u00e4hler.inc";
  QFile datei(ordner.path() + "/alt.inc");
  ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
  datei.close();
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(toFileName(roh), "alt"));
  const QString undefiniert = ordner.path() + "/Mess" + QChar(char16_t(0xDC81)) + "wert.inc";
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(toFileName(undefiniert), "alt"));
  ASSERT_TRUE(QDir(ordner.path()).mkdir("utf"));
  ASSERT_TRUE(tavrin::runtime::writeFileBytes((ordner.path() + "/utf/Z\u00e4hler.inc").toStdString(), "alt"));
  struct Fall {
    const char* was;
    QString vorschlag, antwort;
    std::vector<int> fragen;  // the answers to the replace question, one per answer
    QString ergebnis;         // empty: cancelled
  };
  const Fall faelle[] = {
      {"kept, replaced", roh, gezeigt, {MsgYes}, roh},
      {"kept, not replaced", roh, gezeigt, {MsgNo}, QString()},
      {"another name", roh, ordner.path() + "/neu.inc", {}, ordner.path() + "/neu.inc"},
      {"the same letters in UTF-8 typed elsewhere", roh, ordner.path() + "/x/Z\u00e4hler.inc", {},
       ordner.path() + "/x/Z" + QChar(char16_t(0xDCE4)) + "hler.inc"},
      {"a UTF-8 name that exists", ordner.path() + "/alt.inc", ordner.path() + "/alt.inc", {MsgYes},
       ordner.path() + "/alt.inc"},
      // Beside a file under the letters in UTF-8 the kept name is still the document's own
      // bytes; a question says that a second file of that look is made.
      {"kept, into a folder holding the letters in UTF-8", roh, ordner.path() + "/utf/Z\u00e4hler.inc", {MsgYes},
       ordner.path() + "/utf/Z" + QChar(char16_t(0xDCE4)) + "hler.inc"},
      {"a byte without a letter, kept", undefiniert, shownName(undefiniert), {MsgYes}, undefiniert},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    DialogScript::clearLog();
    CommonDialog cd;
    cd.fileName = f.vorschlag;
    cd.flags = FileOverwritePrompt | FilePathMustExist;
    DialogScript::pushFileName(f.antwort);
    for (int a : f.fragen) DialogScript::pushMessageBoxAnswer(a);
    if (f.ergebnis.isEmpty()) DialogScript::pushFileCancel();  // the user gives up after No
    EXPECT_EQ(cd.showSave(), !f.ergebnis.isEmpty());
    if (!f.ergebnis.isEmpty()) {
      EXPECT_EQ(cd.fileName, f.ergebnis);
    }
    EXPECT_EQ(DialogScript::pending(), 0u);
    ASSERT_FALSE(DialogScript::log().empty());
    EXPECT_EQ(DialogScript::log()[0].prompt, shownName(f.vorschlag)) << "the name field shows the letters";
    size_t fragen = 0;
    for (const DialogCall& c : DialogScript::log()) {
      if (c.kind != DialogKind::MessageBox) continue;
      ++fragen;
      EXPECT_TRUE(c.prompt.startsWith(f.fragen.empty() ? QString() : (f.ergebnis.isEmpty() ? roh : f.ergebnis)))
          << c.prompt.toStdString();
      EXPECT_TRUE(c.prompt.contains("\nSoll die Datei "));
    }
    EXPECT_EQ(fragen, f.fragen.size());
  }
  // Names that are no UTF-8 are beyond QTemporaryDir's removal.
  for (const QString& n : {roh, undefiniert, ordner.path() + "/utf/Z" + QChar(char16_t(0xDCE4)) + "hler.inc"})
    ::unlink(toFileName(n).c_str());
}

TEST(Script, FontColourAndPrintDialogs) {
  ScriptedDialogs script;
  CommonDialog cd;
  cd.fontName = "Courier New";
  cd.fontSize = 9.75;
  DialogScript::pushFontCancel();
  DialogScript::pushFont({"Arial", 12, true, false});
  DialogScript::pushColor(rgb(0, 128, 0));
  DialogScript::pushColorCancel();
  DialogScript::pushPrint(true, QDir::temp().filePath("tavrin-test.pdf"));
  DialogScript::pushPrintCancel();
  EXPECT_FALSE(cd.showFont());
  EXPECT_EQ(cd.fontName, "Courier New");
  EXPECT_TRUE(cd.showFont());
  EXPECT_EQ(cd.fontName, "Arial");
  EXPECT_TRUE(cd.fontBold);
  EXPECT_TRUE(cd.showColor());
  EXPECT_FALSE(cd.showColor());
  EXPECT_EQ(cd.color, rgb(0, 128, 0));
  cd.flags = PrintReturnDc | PrintSelection;
  EXPECT_TRUE(cd.showPrinter());
  ASSERT_TRUE(cd.printer);
  EXPECT_TRUE(cd.printSelection);
  EXPECT_EQ(cd.printer->outputFileName(), QDir::temp().filePath("tavrin-test.pdf"));
  EXPECT_FALSE(cd.showPrinter());
}

TEST(Script, PopupMenuChoiceRaisesTheEntrysClick) {
  auto* w = new Window("frmNotePad", WindowKind::TopLevel);
  MenuItem* edit = w->menus().addMenu("mnuEdit", "&Bearbeiten");
  MenuItem* copy = edit->addItem("mnuECopy", "&Kopieren");
  int copies = 0;
  copy->onClick = [&] { ++copies; };
  ScriptedDialogs script;
  DialogScript::pushPopupChoice("mnuECopy");
  DialogScript::pushPopupChoice("");
  w->popupMenu(*edit);
  w->popupMenu(*edit);
  EXPECT_EQ(copies, 1);
  delete w;
}

// The buttons carry access keys and answer to the bare letter, as the user knows them.
TEST(RealDialogs, MessageBoxButtonsAreGermanAndAnswerToTheirAccessKeys) {
  const struct {
    int style;
    Qt::Key taste;
    int antwort;
    QStringList knoepfe;
  } faelle[] = {
      {MsgYesNoCancel | MsgExclamation, Qt::Key_N, MsgNo, {"&Abbrechen", "&Ja", "&Nein"}},
      {MsgYesNo, Qt::Key_J, MsgYes, {"&Ja", "&Nein"}},
      {MsgAbortRetryIgnore, Qt::Key_W, MsgRetry, {"&Abbrechen", "&Ignorieren", "&Wiederholen"}},
      {MsgRetryCancel, Qt::Key_A, MsgCancel, {"&Abbrechen", "&Wiederholen"}},
  };
  for (const auto& f : faelle) {
    QStringList texts;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) texts << b->text();
      QTest::keyClick(box, f.taste);
    });
    EXPECT_EQ(msgBox("Der Text in \"x\" wurde ge\xC3\xA4ndert.", f.style), f.antwort) << f.style;
    texts.sort();
    EXPECT_EQ(texts, f.knoepfe);
  }
}

namespace {

// Shows the find dialog's message box, runs `schritte` on it while it is up, then closes it
// with Escape (also where a step failed, so the test never hangs on the box).
void mitMeldung(const std::function<void(QWidget&)>& schritte) {
  prepareApplication();
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    schritte(*box);
    QTest::keyClick(box, Qt::Key_Escape);
  });
  msgBox("\"abc\" wurde nicht gefunden.", MsgOkOnly, "Tavrin Assembler V4");
}

void ereignisse(int n) {
  for (int i = 0; i < n; ++i) QCoreApplication::processEvents();
}

}  // namespace

// Neither the window system's own word on the box's size nor the program asking the size
// the box has is a resize still to be answered: a move the user makes after them, past the
// screen's edge, is left alone.
TEST(RealDialogs, AMessageBoxStaysWhereTheUserPutsItAfterTheWindowSystemSizedIt) {
  QRect vorher, nachher;
  int ziel = 0;
  mitMeldung([&](QWidget& box) {
    ereignisse(1);
    // The program asks the size the box has: nothing will answer that.
    QResizeEvent gleich(box.size(), box.size());
    QCoreApplication::sendEvent(&box, &gleich);
    ereignisse(1);
    QResizeEvent antwort(box.size(), box.size() - QSize(20, 0));
    QSpontaneKeyEvent::setSpontaneous(&antwort);
    QCoreApplication::instance()->notify(&box, &antwort);  // as the window system sends it
    ereignisse(1);
    vorher = box.geometry();
    ziel = box.screen()->availableGeometry().right() - box.width() / 2;
    box.windowHandle()->setGeometry(QRect(QPoint(ziel, vorher.y()), vorher.size()));
    ereignisse(5);
    nachher = box.geometry();
  });
  EXPECT_EQ(nachher.topLeft(), QPoint(ziel, vorher.y())) << "vorher " << vorher.x() << "," << vorher.y();
}

// The user puts the box past the screen's right and bottom edges; when it grows, it goes
// back by as much as it grew, its right and bottom ends where the user left them.
TEST(RealDialogs, AMessageBoxTheUserPutPastTheEdgesKeepsItsEndsThereWhenItGrows) {
  QRect vorher, nachher;
  mitMeldung([&](QWidget& box) {
    ereignisse(5);
    const QRect frei = box.screen()->availableGeometry();
    box.windowHandle()->setGeometry(box.geometry().translated(frei.bottomRight() - box.geometry().center()));
    ereignisse(5);
    vorher = box.frameGeometry();
    box.setFixedSize(box.size() + QSize(30, 20));
    ereignisse(10);
    nachher = box.frameGeometry();
  });
  EXPECT_EQ(nachher.size(), vorher.size() + QSize(30, 20));
  EXPECT_EQ(nachher.bottomRight(), vorher.bottomRight()) << nachher.x() << "," << nachher.y();
}

// The user puts the box by the right edge, it grows and the program moves it back onto the
// screen; the user then puts it back exactly where it was before. That place was never
// asked by the program: the user's move stands.
TEST(RealDialogs, AMessageBoxTheUserPutsBackWhereItWasBeforeItGrewStaysThere) {
  QPoint benutzer, dazwischen, nachher;
  mitMeldung([&](QWidget& box) {
    ereignisse(5);
    const QRect frei = box.screen()->availableGeometry();
    const int rechts = box.frameGeometry().right() - box.geometry().right();
    const QPoint gezogen(frei.right() - 5 - rechts - box.width() + 1, frei.top() + 100);
    box.windowHandle()->setGeometry(QRect(gezogen, box.size()));
    ereignisse(5);
    benutzer = box.pos();  // where the window system put it
    box.setFixedSize(box.size() + QSize(60, 0));
    ereignisse(10);
    dazwischen = box.pos();
    box.windowHandle()->setGeometry(QRect(gezogen, box.size()));
    ereignisse(10);
    nachher = box.pos();
  });
  EXPECT_NE(dazwischen, benutzer);
  EXPECT_EQ(nachher, benutzer) << nachher.x() << "," << nachher.y();
}

// The window system answers a new size of the box and then puts it where it was before, past
// the screen's corner; the program sizes the box again as that place comes in. No user
// moved it there: it comes back on the screen.
TEST(RealDialogs, AMessageBoxTheWindowSystemPutsPastTheEdgeWithItsAnswerComesBack) {
  struct NochmalGroesser : QObject {
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* box = static_cast<QWidget*>(o);
      if (e->type() == QEvent::Move && e->spontaneous() && box->pos() == ziel && !schon) {
        schon = true;
        box->setFixedHeight(box->height() + 10);
      }
      return false;
    }
    QPoint ziel;
    bool schon = false;
  } nochmal;
  QRect frei, rahmen;
  mitMeldung([&](QWidget& box) {
    ereignisse(5);
    frei = box.screen()->availableGeometry();
    box.move(frei.bottomRight() + QPoint(1, 1) - QPoint(box.frameGeometry().width(), box.frameGeometry().height()));
    ereignisse(5);
    ASSERT_EQ(box.frameGeometry().bottomRight(), frei.bottomRight());
    // Grown past the bottom, stepped back at once; the answer then brings the place before.
    box.setFixedHeight(box.height() + 20);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(box.frameGeometry().bottom(), frei.bottom());
    nochmal.ziel = box.pos() + QPoint(0, 20);
    box.installEventFilter(&nochmal);
    box.windowHandle()->setGeometry(box.geometry().translated(0, 20));
    ereignisse(20);
    rahmen = box.frameGeometry();
    box.removeEventFilter(&nochmal);
  });
  EXPECT_TRUE(nochmal.schon);
  EXPECT_TRUE(frei.contains(rahmen)) << rahmen.x() << "," << rahmen.y() << " " << rahmen.width() << "x" << rahmen.height();
}

// The program puts the box past the right edge, and it goes back on the screen at once; the
// window system tells the first place late, after the second. No user moved it there: it
// ends on the screen.
TEST(RealDialogs, APlaceTheProgramAskedToldLateIsNotTheUsersChoice) {
  QRect frei, gefragt, rahmen;
  mitMeldung([&](QWidget& box) {
    ereignisse(5);
    frei = box.screen()->availableGeometry();
    box.move(frei.right() + 40 - box.frameGeometry().width(), frei.top() + 100);
    gefragt = box.geometry();
    ereignisse(5);
    ASSERT_TRUE(frei.contains(box.frameGeometry()));
    box.windowHandle()->setGeometry(gefragt);
    ereignisse(10);
    rahmen = box.frameGeometry();
  });
  EXPECT_TRUE(frei.contains(rahmen)) << rahmen.x() << "," << rahmen.y() << " " << rahmen.width() << "x" << rahmen.height();
}

// Qt's own parts of the stock dialogs speak German too.
TEST(RealDialogs, StockDialogsSpeakGerman) {
  prepareApplication();
  QStringList texte;
  auto sammeln = [&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    for (auto* l : d->findChildren<QLabel*>()) texte << l->text();
    for (auto* b : d->findChildren<QPushButton*>()) texte << b->text();
    for (auto* v : d->findChildren<QTreeView*>())
      for (int c = 0; c < v->model()->columnCount(); ++c) texte << v->model()->headerData(c, Qt::Horizontal).toString();
    static_cast<QDialog*>(d)->reject();
  };
  QTimer::singleShot(0, sammeln);
  EXPECT_FALSE(showOpenDialog({"", "", "Quelltext (*.a51)|*.a51", 1, QDir::tempPath(), 0}));
  QTimer::singleShot(0, sammeln);
  EXPECT_FALSE(showColorDialog(rgb(1, 2, 3)));
  for (const char* englisch : {"Size", "Type", "Date Modified", "Cancel", "&Basic colors", "&Custom colors"})
    EXPECT_FALSE(texte.contains(englisch)) << englisch << " in " << texte.join(" | ").toStdString();
  EXPECT_TRUE(texte.contains("Gr\xC3\xB6\xC3\x9F" "e")) << texte.join(" | ").toStdString();
}

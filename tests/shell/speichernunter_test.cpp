// "Speichern unter" through the real file dialog where two names look alike: one in
// Windows-1252 bytes, one in UTF-8. Which file the name means, what the question
// names, and which bytes go where (the backup too).
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text.h"
#include "runtime/textfile.h"
#include "shell/dateien.h"
#include "shelltest.h"

namespace tavrin::shell::testing {
namespace {

using platform::toFileName;

// The bytes of a file named by its path (raw bytes as the program keeps them), or
// "<fehlt>".
std::string bytesOf(const QString& pfad) {
  std::string inhalt;
  return runtime::readFileChecked(toFileName(pfad), inhalt, 1 << 20) == runtime::ReadStatus::Ok ? inhalt : "<fehlt>";
}

// How many entries a folder holds.
int eintraege(const QString& ordner) {
  std::error_code ec;
  int n = 0;
  for (std::filesystem::directory_iterator i(toFileName(ordner), ec), ende; !ec && i != ende; i.increment(ec)) ++n;
  return ec ? -1 : n;
}

void write(const QString& pfad, const std::string& bytes) {
  ASSERT_TRUE(runtime::writeFileBytes(toFileName(pfad), bytes)) << pfad.toStdString();
}

const QString roh = QStringLiteral("Z") + QChar(char16_t(0xDCE4)) + QStringLiteral("hler.inc");
const QString rohSik = QStringLiteral("Z") + QChar(char16_t(0xDCE4)) + QStringLiteral("hler.sik51");
const QString utf = QStringLiteral("Z\u00e4hler.inc");
const QString utfSik = QStringLiteral("Z\u00e4hler.sik51");
const QString nameRoh = QStringLiteral("Z\u00e4hler.inc (Name mit Windows-1252-Byte E4)");
const QString nameUtf = QStringLiteral("Z\u00e4hler.inc (Name in UTF-8)");
const QString daneben = QStringLiteral("\nGleich aussehend im selben Ordner, bleibt unber\u00fchrt: ");

class SpeichernUnter : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    starten();
    platform::DialogScript::uninstall();
    ordner = pfad + QStringLiteral("Ordner mit Bl\u00e4nken/");
    anderer = pfad + QStringLiteral("anderer Ordner \u00fc/");
    ASSERT_TRUE(QDir().mkpath(ordner));
    ASSERT_TRUE(QDir().mkpath(anderer));
  }

  // Answers the dialogs of one "Speichern unter": imDialog for each time the file
  // dialog is up (the how-many-th), each question with the next of antworten ("Ja",
  // "Nein"), its text kept in fragen.
  void speichernUnter(std::function<void(QFileDialog&, int)> imDialog, QStringList antworten) {
    int dialoge = 0;
    QPointer<QFileDialog> zuletzt;
    QTimer warten;
    warten.setInterval(5);
    QObject::connect(&warten, &QTimer::timeout, [&] {
      QWidget* oben = QApplication::activeModalWidget();
      if (zuletzt && !zuletzt->isVisible()) zuletzt->setProperty("dran", false);  // shown anew after a "Nein"
      if (auto* box = qobject_cast<QMessageBox*>(oben); box && box->isVisible() && !box->property("beantwortet").toBool()) {
        box->setProperty("beantwortet", true);
        fragen << box->text();
        const QString antwort = antworten.isEmpty() ? QStringLiteral("Nein") : antworten.takeFirst();
        for (QAbstractButton* b : box->buttons())
          if (b->text().remove(u'&') == antwort) return b->click();
        ADD_FAILURE() << "kein Knopf " << antwort.toStdString();
        box->reject();
      } else if (auto* dlg = qobject_cast<QFileDialog*>(oben); dlg && dlg->isVisible() && !dlg->property("dran").toBool()) {
        dlg->setProperty("dran", true);  // once per showing
        zuletzt = dlg;
        imDialog(*dlg, ++dialoge);
      }
    });
    warten.start();
    mnuFSaveAs_Click();
    warten.stop();
  }

  // Enter on the name as it stands, once the folder is read and the note is current.
  static void enter(QFileDialog& dlg) {
    auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  // The note on names that look alike, once shown ("" while none is).
  static QString hinweis(QFileDialog& dlg) {
    auto* note = dlg.findChild<QLabel*>(QStringLiteral("lookAlikes"));
    if (!note) return QStringLiteral("<kein Hinweis>");
    static_cast<void>(QTest::qWaitFor([&] { return note->isVisible(); }, 5000));
    return note->isVisible() ? note->text() : QString();
  }

  static bool zeileGewaehlt(QFileDialog& dlg) {
    auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
    return view && view->selectionModel()->hasSelection();
  }

  void TearDown() override {
    ordnerListe << ordner << anderer;
    for (const QString& o : ordnerListe)
      for (const QString& n : {roh, rohSik}) {
        std::error_code ec;
        std::filesystem::remove_all(toFileName(o + n), ec);
      }
    ShellTest::TearDown();
  }

  QString ordner, anderer;
  QStringList ordnerListe;  // folders that may hold raw names to remove
  QStringList fragen;
};

// The user edits the raw file; the UTF-8 one lies beside it. The name kept is the
// document's own file: the dialog says which one it means, the question names it, and
// the edits, the backup and every later save go there.
TEST_F(SpeichernUnter, BothSpellingsInOneFolderTheKeptNameIsTheDocumentsOwnFile) {
  write(ordner + roh, "roh alt\r\n");
  write(ordner + utf, "utf alt\r\n");
  DateiLaden(ordner + roh);
  ASSERT_EQ(aktiv()->caption(), ordner + roh);
  box().setTextQ("neu");
  QString gesehen;
  bool gewaehlt = true;
  speichernUnter(
      [&](QFileDialog& dlg, int) {
        gesehen = hinweis(dlg);
        gewaehlt = zeileGewaehlt(dlg);
        enter(dlg);
      },
      {"Ja"});
  EXPECT_EQ(gesehen, QStringLiteral("Gleich aussehende Namen in diesem Ordner:\n"
                                    "\u2022 Z\u00e4hler.inc (Name in UTF-8), 9 Bytes\n"
                                    "\u2022 Z\u00e4hler.inc (Name mit Windows-1252-Byte E4), 9 Bytes \u2013 gemeint "
                                    "\u2013 nicht in der Liste"));
  EXPECT_FALSE(gewaehlt) << "the list marks no other file";
  ASSERT_EQ(fragen.size(), 1);
  EXPECT_EQ(fragen[0], ordner + nameRoh + " existiert bereits.\nSoll die Datei ersetzt werden?" + daneben + ordner + nameUtf);
  EXPECT_EQ(bytesOf(ordner + roh), "neu");
  EXPECT_EQ(bytesOf(ordner + rohSik), "roh alt\r\n");
  EXPECT_EQ(bytesOf(ordner + utf), "utf alt\r\n");
  EXPECT_EQ(bytesOf(ordner + utfSik), "<fehlt>");
  EXPECT_EQ(aktiv()->caption(), ordner + roh);

  // "Speichern" later goes to the same file.
  box().setTextQ("neuer");
  DokStatus[size_t(aktiv()->index())].Geaendert = true;
  mnuFSave_Click();
  EXPECT_EQ(bytesOf(ordner + roh), "neuer");
  EXPECT_EQ(bytesOf(ordner + rohSik), "neu");
  EXPECT_EQ(bytesOf(ordner + utf), "utf alt\r\n");
  EXPECT_EQ(bytesOf(ordner + utfSik), "<fehlt>");
}

// A folder clicked in the list is no file picked there: back from it, the kept name
// still means the document's own file.
TEST_F(SpeichernUnter, AFolderClickedInTheListPicksNoFile) {
  write(ordner + roh, "roh alt\r\n");
  write(ordner + utf, "utf alt\r\n");
  const QString unter = QStringLiteral("Unterordner \u00e4");
  ASSERT_TRUE(QDir().mkpath(ordner + unter));
  DateiLaden(ordner + roh);
  box().setTextQ("neu");
  speichernUnter(
      [&](QFileDialog& dlg, int) {
        [&] {
        auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QPersistentModelIndex zeile;  // the list sorts itself as it reads the folder
        ASSERT_TRUE(QTest::qWaitFor([&] {
          for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            if (view->model()->index(r, 0, view->rootIndex()).data().toString() == unter)
              zeile = view->model()->index(r, 0, view->rootIndex());
          return zeile.isValid();
        }, 5000));
        view->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 5000)) << view->isVisible();
        view->setCurrentIndex(zeile);  // as a click does
        ASSERT_TRUE(view->selectionModel()->isRowSelected(zeile.row(), zeile.parent()));
        QApplication::processEvents();  // the note follows the selection
        EXPECT_TRUE(hinweis(dlg).contains(nameRoh + ", 9 Bytes \u2013 gemeint")) << hinweis(dlg).toStdString();
        emit view->activated(QModelIndex(zeile));  // as a double click does
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.directory().dirName() == unter; }, 5000));
        auto* zurueck = dlg.findChild<QAbstractButton*>(QStringLiteral("backButton"));
        ASSERT_NE(zurueck, nullptr);
        zurueck->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.directory().dirName() != unter; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return hinweis(dlg).contains(nameRoh + ", 9 Bytes \u2013 gemeint"); }, 5000))
            << hinweis(dlg).toStdString();
        }();
        if (::testing::Test::HasFatalFailure()) dlg.reject();
        else enter(dlg);
      },
      {"Ja"});
  ASSERT_EQ(fragen.size(), 1);
  EXPECT_TRUE(fragen[0].startsWith(ordner + nameRoh + " existiert bereits.")) << fragen[0].toStdString();
  EXPECT_EQ(bytesOf(ordner + roh), "neu");
  EXPECT_EQ(bytesOf(ordner + utf), "utf alt\r\n");
  EXPECT_EQ(aktiv()->caption(), ordner + roh);
}

// A document saved into another folder that holds only its twin: the kept name makes
// a new file of the document's own spelling, and only after a question that says so;
// "Nein" goes back to the dialog. The twin keeps its bytes and gets no backup.
TEST_F(SpeichernUnter, TheTwinElsewhereAsksBeforeAFileOfTheSameLookIsMade) {
  struct Fall {
    const char* was;
    QString dokument, zwilling, dokSik, zwillingSik, neu, alt;
  };
  const Fall faelle[] = {
      {"UTF-8-Dokument, Zwilling in Windows-1252", utf, roh, utfSik, rohSik, nameUtf, nameRoh},
      {"Windows-1252-Dokument, Zwilling in UTF-8", roh, utf, rohSik, utfSik, nameRoh, nameUtf},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const QString ordner = this->ordner + f.was + u'/', anderer = this->anderer + f.was + u'/';
    ordnerListe << ordner << anderer;
    ASSERT_TRUE(QDir().mkpath(ordner));
    ASSERT_TRUE(QDir().mkpath(anderer));
    write(ordner + f.dokument, "dokument alt\r\n");
    write(anderer + f.zwilling, "zwilling alt\r\n");
    DateiLaden(ordner + f.dokument);
    box().setTextQ("neu");
    fragen.clear();
    int gezeigt = 0;
    speichernUnter(
        [&](QFileDialog& dlg, int) {
          ++gezeigt;
          dlg.setDirectory(anderer);
          QString name = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
          EXPECT_EQ(name, utf);
          EXPECT_TRUE(hinweis(dlg).contains(f.neu + ", neu \u2013 gemeint"));
          enter(dlg);
        },
        {"Nein", "Ja"});
    EXPECT_EQ(gezeigt, 2) << "\"Nein\" goes back to the dialog";
    const QString frage = anderer + f.neu + " wird neu angelegt.\nSoll die Datei angelegt werden?" + daneben + anderer + f.alt;
    EXPECT_EQ(fragen, QStringList({frage, frage}));
    EXPECT_EQ(bytesOf(anderer + f.dokument), "neu");
    EXPECT_EQ(bytesOf(anderer + f.zwilling), "zwilling alt\r\n");
    EXPECT_EQ(bytesOf(anderer + f.dokSik), "<fehlt>");
    EXPECT_EQ(bytesOf(anderer + f.zwillingSik), "<fehlt>");
    EXPECT_EQ(bytesOf(ordner + f.dokument), "dokument alt\r\n");
    EXPECT_EQ(aktiv()->caption(), anderer + f.dokument);
  }
}

// A folder under the twin spelling, in the document's folder or in another: the kept
// name means the document's own file there (Qt alone would enter the folder), the
// question names that file and says the twin is a folder, and the folder keeps what
// it holds.
TEST_F(SpeichernUnter, AFolderOfTheTwinSpellingTakesNothing) {
  struct Fall {
    const char* was;
    QString dokument, zwilling, dokSik, zwillingSik, neu, alt;
    bool daneben;  // the folder in the document's own folder
  };
  const Fall faelle[] = {
      {"Windows-1252-Dokument, UTF-8-Ordner daneben", roh, utf, rohSik, utfSik, nameRoh, nameUtf, true},
      {"Windows-1252-Dokument, UTF-8-Ordner anderswo", roh, utf, rohSik, utfSik, nameRoh, nameUtf, false},
      {"UTF-8-Dokument, Windows-1252-Ordner daneben", utf, roh, utfSik, rohSik, nameUtf, nameRoh, true},
      {"UTF-8-Dokument, Windows-1252-Ordner anderswo", utf, roh, utfSik, rohSik, nameUtf, nameRoh, false},
  };
  const QString einOrdner = QStringLiteral(" \u2013 ein Ordner");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const QString dokOrdner = ordner + f.was + u'/';
    const QString ziel = f.daneben ? dokOrdner : anderer + f.was + u'/';
    ordnerListe << dokOrdner << ziel;
    ASSERT_TRUE(QDir().mkpath(dokOrdner));
    ASSERT_TRUE(QDir().mkpath(ziel));
    write(dokOrdner + f.dokument, "dokument alt\r\n");
    ASSERT_EQ(::mkdir(toFileName(ziel + f.zwilling).c_str(), 0755), 0);
    write(ziel + f.zwilling + "/drin.txt", "drin\r\n");
    DateiLaden(dokOrdner + f.dokument);
    ASSERT_EQ(aktiv()->caption(), dokOrdner + f.dokument);
    box().setTextQ("neu");
    fragen.clear();
    int gezeigt = 0;
    QString gesehen, knopf;
    speichernUnter(
        [&](QFileDialog& dlg, int) {
          ++gezeigt;
          if (!f.daneben) dlg.setDirectory(ziel);
          EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), utf);
          gesehen = hinweis(dlg);
          if (auto* b = dlg.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
            for (QAbstractButton* k : b->buttons())
              if (b->buttonRole(k) == QDialogButtonBox::AcceptRole) knopf = k->text();
          enter(dlg);
          if (dlg.isVisible()) {  // Enter closes the dialog at once, or it went into the folder
            ADD_FAILURE() << "still in the dialog, at " << dlg.directory().absolutePath().toStdString();
            dlg.reject();
          }
        },
        {"Ja"});
    EXPECT_EQ(gezeigt, 1) << "the dialog closed at the first Enter";
    EXPECT_TRUE(gesehen.contains(f.neu + (f.daneben ? ", 14 Bytes" : ", neu") + " \u2013 gemeint")) << gesehen.toStdString();
    EXPECT_TRUE(gesehen.contains(f.alt + einOrdner)) << gesehen.toStdString();
    EXPECT_EQ(knopf.remove(u'&'), "Speichern");
    const QString frage = ziel + f.neu +
                          (f.daneben ? " existiert bereits.\nSoll die Datei ersetzt werden?"
                                     : " wird neu angelegt.\nSoll die Datei angelegt werden?") +
                          daneben + ziel + f.alt + einOrdner;
    EXPECT_EQ(fragen, QStringList({frage}));
    EXPECT_EQ(bytesOf(ziel + f.dokument), "neu");
    EXPECT_EQ(bytesOf(ziel + f.dokSik), f.daneben ? "dokument alt\r\n" : "<fehlt>");
    EXPECT_EQ(bytesOf(ziel + f.zwillingSik), "<fehlt>");
    EXPECT_EQ(bytesOf(ziel + f.zwilling + "/drin.txt"), "drin\r\n");
    EXPECT_EQ(eintraege(ziel + f.zwilling), 1)
        << "nothing written into the folder";
    EXPECT_EQ(bytesOf(dokOrdner + f.dokument), f.daneben ? "neu" : "dokument alt\r\n");
    EXPECT_EQ(aktiv()->caption(), ziel + f.dokument);
  }
}

}  // namespace
}  // namespace tavrin::shell::testing

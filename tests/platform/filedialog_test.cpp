// The real file dialog: where it starts, what Enter returns, and its detail columns.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QFontDatabase>
#include <QTimer>
#include <QTreeView>

#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "runtime/textfile.h"
#include "testapp.h"

#include <cmath>
#include <utility>
#include <vector>

using namespace tavrin::platform;

TEST(RealFileDialog, StartsAtTheProposedFolderAndNameOverTheRememberedFolder) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir(root.path()).mkpath("bild"));
  ASSERT_TRUE(QDir(root.path()).mkpath("programm"));
  const QString bild = QDir(root.path()).filePath("bild");
  const QString programm = QDir(root.path()).filePath("programm");

  struct Case {
    const char* what;
    QString preset;
    QString expectDir;
    QString expectName;
  };
  const Case cases[] = {
      {"a proposal with a folder opens there", bild + "/a.d51", bild, "a.d51"},
      {"a bare name opens in the remembered folder", "a.d51", programm, "a.d51"},
      {"a proposal in a folder that is gone falls back", root.path() + "/weg/a.d51", programm, "a.d51"},
  };
  for (const Case& c : cases) {
    CommonDialog cd;
    cd.initDir = programm;
    cd.fileName = c.preset;
    cd.filter = "Disassembling (*.d51)|*.d51|Alle Dateien (*.*)|*.*";
    cd.flags = FileOverwritePrompt | FilePathMustExist;
    struct {
      QString dir, name;
    } seen;
    QTimer::singleShot(0, [&seen] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) return;
      seen.dir = dlg->directory().absolutePath();
      auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
      if (!edit) return dlg->reject();
      seen.name = edit->text();
      QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_TRUE(cd.showSave()) << c.what;
    EXPECT_EQ(seen.dir, c.expectDir) << c.what;
    EXPECT_EQ(seen.name, c.expectName) << c.what;
    EXPECT_EQ(cd.fileName, c.expectDir + "/" + c.expectName) << c.what;
    EXPECT_EQ(cd.fileTitle, c.expectName) << c.what;
  }
}

// A proposed name in Windows-1252 bytes shows as its letters in the name field, and
// Enter on it asks before replacing that very file.
TEST(RealFileDialog, ARawNameShowsItsLettersAndEnterAsksBeforeReplacingIt) {
  QTemporaryDir root;
  // A letter of Windows-1252, and a byte that has none there (shown as "?", which the
  // name field must not take for a pattern).
  for (const auto& [roh, gezeigt] : {std::pair{QStringLiteral("Z") + QChar(char16_t(0xDCE4)) + "hler.inc",
                                               QStringLiteral("Z\u00e4hler.inc")},
                                     std::pair{QStringLiteral("Mess") + QChar(char16_t(0xDC81)) + "wert.inc",
                                               QStringLiteral("Mess?wert.inc")}}) {
    SCOPED_TRACE(gezeigt.toStdString());
    const QString pfad = root.path() + "/" + roh;
    ASSERT_TRUE(tavrin::runtime::writeFileBytes(toFileName(pfad), "alt"));
    CommonDialog cd;
    cd.fileName = pfad;
    cd.flags = FileOverwritePrompt | FilePathMustExist;
    QString name, frage;
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) return;
      auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
      if (!edit) return dlg->reject();
      name = edit->text();
      // The question comes while Enter is handled; where none comes, the dialog goes.
      QTimer::singleShot(0, [&frage, dlg] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return dlg->reject();
        frage = box->text();
        box->defaultButton()->click();
      });
      QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_TRUE(cd.showSave());
    EXPECT_EQ(name, gezeigt);
    EXPECT_EQ(frage, root.path() + "/" + gezeigt + " existiert bereits.\nSoll die Datei ersetzt werden?");
    EXPECT_EQ(cd.fileName, pfad);
  }
}

// A message box is at least as wide as its caption, and is centred on the program's
// window also where no window is active at the moment it comes. The window manager
// draws the caption in the desktop's title font, beside an icon and three buttons.
TEST(RealMessageBox, AsWideAsItsCaptionAndCentredOnTheMainWindow) {
  QMainWindow haupt;
  haupt.setGeometry(0, 0, 1100, 750);
  haupt.show();
  QApplication::setActiveWindow(nullptr);
  const QString titel = QStringLiteral("Tavrin Assembler V4");
  int breite = 0;
  QWidget* eltern = nullptr;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    breite = box->width();
    eltern = box->parentWidget();
    box->defaultButton()->click();
  });
  msgBox(QStringLiteral("\"abc\" wurde nicht gefunden."), MsgOkOnly, titel);
  EXPECT_GE(breite, captionWidth(titel, QApplication::font(), 0));
  EXPECT_EQ(eltern, &haupt);
}

// The window manager's own font is told only by its title bar's height: the caption's
// room grows with it. openbox draws its title font at 14 pt (19 px) in a 30-px bar and
// at 20 pt (27 px) in a 40-px one, in the desktop's sans serif, bold, beside an icon
// and three buttons about as wide as the bar is high; taller bars alike.
TEST(RealMessageBox, CaptionRoomFollowsTheWindowManagersTitleBar) {
  const QString titel = QStringLiteral("Tavrin Assembler V4");
  const std::pair<int, int> leisten[] = {{30, 19}, {40, 27}, {45, 30}, {60, 40}};
  int vorher = captionWidth(titel, QApplication::font(), 0);
  for (const auto& [balken, pixel] : leisten) {
    SCOPED_TRACE(balken);
    const int breite = captionWidth(titel, QApplication::font(), balken);
    EXPECT_GE(breite, vorher);
    QFont wm(QStringLiteral("Sans"));
    wm.setBold(true);
    wm.setPixelSize(pixel);
    EXPECT_GE(breite, QFontMetrics(wm).horizontalAdvance(titel) + 4 * balken);
    vorher = breite;
  }
}

// openbox 3.6 on a 100-dpi screen, its title font "sans" bold: the top frame extent and
// how much of the bar's width is not the caption's (icon, buttons, gaps, and where the
// theme centres the caption, as much room on the icon's side as the buttons take),
// measured from the frames of its themes at 8, 14, 20 and 40 pt. The caption shows
// whole where the bar holds the title in that font and 2 px at each end.
TEST(CaptionWidth, HoldsTheCaptionInEveryMeasuredTitleBar) {
  struct Leiste { const char* thema; double punkte; int balken; int daneben; };
  const Leiste leisten[] = {
      {"Artwiz-boxed", 8, 19, 86},      {"Artwiz-boxed", 14, 29, 146},    {"Artwiz-boxed", 20, 39, 206},
      {"Artwiz-boxed", 40, 71, 398},    {"Bear2", 8, 22, 104},            {"Bear2", 20, 42, 224},
      {"Bear2", 40, 74, 416},           {"Breeze-ob", 14, 30, 132},       {"Breeze-ob", 40, 72, 384},
      {"Clearlooks-3.4", 20, 38, 140},  {"Clearlooks-3.4", 40, 70, 268},  {"Clearlooks", 8, 20, 104},
      {"Clearlooks", 14, 30, 164},      {"Clearlooks", 20, 40, 224},      {"Clearlooks", 40, 72, 416},
      {"Mikachu", 40, 72, 278},         {"Nightmare", 8, 16, 76},         {"Nightmare", 14, 26, 136},
      {"Nightmare", 20, 36, 196},       {"Nightmare", 40, 68, 388},
  };
  for (const QString& titel : {QStringLiteral("Tavrin Assembler V4"), QStringLiteral("Fehler"),
                               QStringLiteral("Disassembler - Dateivergleich")}) {
    for (const Leiste& l : leisten) {
      SCOPED_TRACE(::testing::Message() << l.thema << " " << l.punkte << " pt, " << titel.toStdString());
      QFont wm(QStringLiteral("Sans"));
      wm.setBold(true);
      wm.setPointSizeF(l.punkte * 100 / QFontMetricsF(wm).fontDpi());
      const int noetig = l.daneben + int(std::ceil(QFontMetricsF(wm).horizontalAdvance(titel))) + 4;
      EXPECT_GE(captionWidth(titel, QApplication::font(), l.balken), noetig);
    }
  }
}

// A caption wider than the screen: the box is as wide as the screen allows (Qt's own
// room for the caption of a message box on a small screen ends there too).
TEST(RealMessageBox, NoWiderThanTheScreen) {
  QMainWindow haupt;
  haupt.setGeometry(0, 0, 600, 400);
  haupt.show();
  const QString titel = QStringLiteral("Tavrin Assembler V4 ").repeated(20);
  const int frei = haupt.screen()->availableGeometry().width();
  EXPECT_EQ(captionWidth(titel, QApplication::font(), 72, frei), frei);
  int breite = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    breite = box->width();
    box->defaultButton()->click();
  });
  msgBox(QStringLiteral("\"abc\" wurde nicht gefunden."), MsgOkOnly, titel);
  EXPECT_GT(breite, 0);
  EXPECT_LE(breite, frei);
}

// A box near the screen's right edge that widens while it is up (here its font grows;
// under X the window manager's title font) moves back inside the screen.
TEST(RealMessageBox, WideningNearTheScreensEdgeStaysOnTheScreen) {
  QMainWindow haupt;
  const QRect frei = haupt.screen()->availableGeometry();
  haupt.setGeometry(frei.right() - 300, frei.top(), 300, 200);
  haupt.show();
  QRect vorher, nachher;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    static_cast<void>(QTest::qWaitFor([&] { return box->isVisible(); }, 5000));
    box->move(frei.right() - box->frameGeometry().width() + 1, box->y());
    vorher = box->frameGeometry();
    QFont gross = box->font();
    gross.setPixelSize(QFontInfo(gross).pixelSize() * 2);
    box->setFont(gross);
    static_cast<void>(QTest::qWaitFor([&] { return box->width() > vorher.width(); }, 5000));
    QCoreApplication::processEvents();
    nachher = box->frameGeometry();
    box->defaultButton()->click();
  });
  msgBox(QStringLiteral("\"abc\" wurde nicht gefunden."), MsgOkOnly, QStringLiteral("Tavrin Assembler V4"));
  ASSERT_GT(nachher.width(), vorher.width());
  EXPECT_LE(nachher.right(), frei.right());
  EXPECT_GE(nachher.left(), frei.left());
}

// A box the user drags partly off the screen (the window system reports its new place,
// as the window manager does for a drag) stays where the user put it.
TEST(RealMessageBox, MovedOffTheScreenByTheUserStaysThere) {
  QMainWindow haupt;
  const QRect frei = haupt.screen()->availableGeometry();
  haupt.setGeometry(frei.left() + 100, frei.top() + 100, 600, 400);
  haupt.show();
  struct Platz { int ueber; QPoint ziel; QRect danach; };
  std::vector<Platz> plaetze = {{120, {}, {}}, {-120, {}, {}}, {1, {}, {}}, {-1, {}, {}}};
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    static_cast<void>(QTest::qWaitFor([&] { return box->isVisible() && box->windowHandle(); }, 5000));
    for (Platz& p : plaetze) {
      const QRect r = box->frameGeometry();
      const int x = p.ueber > 0 ? frei.right() - r.width() + 1 + p.ueber : frei.left() + p.ueber;
      p.ziel = QPoint(x, r.y());
      box->windowHandle()->setFramePosition(p.ziel);
      static_cast<void>(QTest::qWaitFor([&] { return box->frameGeometry().topLeft() == p.ziel; }, 5000));
      // What the move set off has run.
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      p.danach = box->frameGeometry();
    }
    box->defaultButton()->click();
  });
  msgBox(QStringLiteral("\"abc\" wurde nicht gefunden."), MsgOkOnly, QStringLiteral("Tavrin Assembler V4"));
  for (const Platz& p : plaetze) {
    SCOPED_TRACE(p.ueber);
    EXPECT_EQ(p.danach.topLeft(), p.ziel);
  }
}

// A box the window manager puts partly off the screen while it is up, at its width (Qt
// sends a resize with the place the box had before it was framed), goes back inside,
// each time.
TEST(RealMessageBox, PutOffTheScreenWithoutWideningGoesBackInside) {
  QMainWindow haupt;
  const QRect frei = haupt.screen()->availableGeometry();
  haupt.setGeometry(frei.left() + 100, frei.top() + 100, 600, 400);
  haupt.show();
  struct Platz { int ueber; QRect draussen, danach; };
  std::vector<Platz> plaetze = {{40, {}, {}}, {-40, {}, {}}, {1, {}, {}}, {-1, {}, {}}};
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    static_cast<void>(QTest::qWaitFor([&] { return box->isVisible(); }, 5000));
    for (Platz& p : plaetze) {
      const QRect r = box->frameGeometry();
      box->move(p.ueber > 0 ? frei.right() - r.width() + 1 + p.ueber : frei.left() + p.ueber, box->y());
      p.draussen = box->frameGeometry();
      static_cast<void>(QTest::qWaitFor([&] { return frei.contains(box->frameGeometry()); }, 5000));
      p.danach = box->frameGeometry();
    }
    box->defaultButton()->click();
  });
  msgBox(QStringLiteral("\"abc\" wurde nicht gefunden."), MsgOkOnly, QStringLiteral("Tavrin Assembler V4"));
  for (const Platz& p : plaetze) {
    SCOPED_TRACE(p.ueber);
    ASSERT_FALSE(frei.contains(p.draussen)) << "the box was not put off the screen";
    EXPECT_TRUE(frei.contains(p.danach));
    EXPECT_EQ(p.danach.size(), p.draussen.size());
  }
}

// Qt's own dialog speaks German in its detail columns too (dates and sizes, whatever
// the user's locale), and each column is wide enough for what it shows, all of them
// in sight at once.
TEST(RealFileDialog, DetailColumnsShowGermanDatesAndSizesWhole) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir(root.path()).mkpath("Unterverzeichnis"));
  const QDateTime zeit(QDate(2026, 12, 14), QTime(9, 5));
  struct Datei {
    const char* name;
    qint64 groesse;
  };
  const Datei dateien[] = {{"programm.a51", 123}, {"bild.b51", 1536}, {"gross.dat", 3 * 1024 * 1024 + 1}};
  for (const Datei& d : dateien) {
    QFile f(QDir(root.path()).filePath(d.name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(d.groesse));
    ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
  }
  const QLocale deutsch(QLocale::German, QLocale::Germany);
  CommonDialog cd;
  cd.initDir = root.path();
  cd.filter = "Alle Dateien (*.*)|*.*";
  QStringList fehler;
  int geprueft = 0;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    auto* view = dlg->findChild<QTreeView*>("treeView");
    if (!view) return dlg->reject();
    QAbstractItemModel* m = view->model();
    const QModelIndex wurzel = view->rootIndex();
    // The folder is read in the background, sizes and dates come after the names, and
    // the columns widen after each batch: checked until all holds.
    auto pruefen = [&] {
      fehler.clear();
      geprueft = 0;
      if (m->rowCount(wurzel) != 4) fehler << "Ordner nicht gelesen";
      for (int r = 0; r < m->rowCount(wurzel); ++r) {
        const QString name = m->index(r, 0, wurzel).data().toString();
        const QString datum = m->index(r, 3, wurzel).data().toString();
        const bool ordner = name == "Unterverzeichnis";
        if (ordner ? !QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$").match(datum).hasMatch()
                   : datum != "14.12.2026 09:05")
          fehler << name + ": Datum " + datum;
        for (const Datei& d : dateien)
          if (name == d.name && m->index(r, 1, wurzel).data().toString() != deutsch.formattedDataSize(d.groesse))
            fehler << name + ": Größe " + m->index(r, 1, wurzel).data().toString();
        for (int c = 0; c < 4; ++c) {
          const QModelIndex i = m->index(r, c, wurzel);
          if (view->header()->sectionSize(c) < view->sizeHintForIndex(i).width())
            fehler << QString("%1 / Spalte %2: %3 breiter als %4")
                          .arg(name).arg(c).arg(i.data().toString()).arg(view->header()->sectionSize(c));
        }
        ++geprueft;
      }
      int zusammen = 0;
      for (int c = 0; c < 4; ++c) zusammen += view->header()->sectionSize(c);
      if (zusammen > view->viewport()->width())
        fehler << QString("Spalten %1 breiter als die Liste %2").arg(zusammen).arg(view->viewport()->width());
      return fehler.isEmpty();
    };
    static_cast<void>(QTest::qWaitFor(pruefen, 20000));
    dlg->reject();
  });
  EXPECT_FALSE(cd.showOpen());
  EXPECT_EQ(geprueft, 4);
  EXPECT_TRUE(fehler.isEmpty()) << fehler.join("\n").toStdString();
}

// A pattern typed into the name box filters the list, in the folder it names; the
// dialog stays open, and the file then picked is what it returns.
TEST(RealFileDialog, APatternInTheNameBoxFiltersTheList) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir(root.path()).mkpath("unter"));
  for (const char* n : {"a.a51", "b.a51", "c.txt", "unter/d.a51", "unter/e.txt"}) {
    QFile f(QDir(root.path()).filePath(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  struct Case {
    const char* what;
    int flags;
    QString typed;
    QString expectDir;
    QStringList expectShown;
  };
  const QString unter = root.path() + "/unter";
  const Case cases[] = {
      {"any file", 0, "*.txt", root.path(), {"c.txt", "unter"}},
      {"existing files only", FileFileMustExist, "?.a51", root.path(), {"a.a51", "b.a51", "unter"}},
      {"with a folder", FileFileMustExist, "unter/*.txt", unter, {"e.txt"}},
  };
  for (const Case& c : cases) {
    CommonDialog cd;
    cd.initDir = root.path();
    cd.filter = "Alle Dateien (*.*)|*.*";
    cd.flags = c.flags;
    QStringList shown;
    QString dir;
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) return;
      auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
      auto* view = dlg->findChild<QTreeView*>("treeView");
      if (!edit || !view) return dlg->reject();
      edit->setText(c.typed);
      QTest::keyClick(edit, Qt::Key_Return);
      if (!dlg->isVisible()) return;
      dir = dlg->directory().absolutePath();
      static_cast<void>(QTest::qWaitFor(
          [&] { return view->model()->rowCount(view->rootIndex()) == c.expectShown.size(); }, 3000));
      for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
        shown << view->model()->index(r, 0, view->rootIndex()).data().toString();
      shown.sort();
      edit->setText(c.expectShown.first());
      QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_TRUE(cd.showOpen()) << c.what;
    EXPECT_EQ(dir, c.expectDir) << c.what;
    EXPECT_EQ(shown, c.expectShown) << c.what;
    EXPECT_EQ(cd.fileName, c.expectDir + "/" + c.expectShown.first()) << c.what;
  }
}

// Keys typed at once after a message about an entry: the first replaces the entry,
// however soon it comes after the key that closed the message.
#include <QComboBox>
#include <functional>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "shell/endungsdialog.h"
#include "shell/suchdialog.h"
#include "shelltest.h"

namespace tavrin::shell::testing {
namespace {

// The keys a message box is closed with.
const std::pair<Qt::Key, const char*> schliessTasten[] = {
    {Qt::Key_Space, "Leertaste"}, {Qt::Key_Escape, "Escape"}, {Qt::Key_Return, "Enter"}};

class TastenNachMeldung : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    starten();
    // Real message boxes: the keys go through the window system's path.
    platform::DialogScript::uninstall();
  }

  // Once the next message box is up: closes it with this key and, in the same turn,
  // types the word into the window that had the keyboard before it. With `inMeldung`,
  // its first letter goes to the message's window instead, as the window system sends
  // a key typed before the keyboard went back; `meldungsFenster` keeps that window.
  void schliessenUndTippen(Qt::Key taste, QWidget* fenster, const QString& wort, QString& meldung,
                           std::function<void()> dazwischen = {}, bool inMeldung = false,
                           QPointer<QWindow>* meldungsFenster = nullptr) {
    auto* warten = new QTimer(fenster);
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [=, &meldung] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      warten->stop();
      warten->deleteLater();
      meldung = box->text();
      QPointer<QWindow> boxFenster = box->windowHandle();
      if (meldungsFenster) *meldungsFenster = boxFenster;
      QTest::keyClick(boxFenster, taste);
      if (dazwischen) dazwischen();
      if (inMeldung) anMeldung(boxFenster, wort.left(1));
      else tippen(fenster, wort);
    });
    warten->start();
  }

  // The rest of the word after a message took its first letter: the next letter still
  // to the message's window (a key Qt reads only after the message has returned), the
  // others into the dialog.
  static void weiterTippen(const QPointer<QWindow>& boxFenster, QWidget* fenster, const QString& wort) {
    anMeldung(boxFenster, wort.mid(1, 1));
    tippen(fenster, wort.mid(2));
  }

  // Keys the window system sent the message's window: lost where that window is gone,
  // as Qt drops a key for a native window it no longer has.
  static void anMeldung(const QPointer<QWindow>& boxFenster, const QString& tasten) {
    if (boxFenster && boxFenster->handle()) tippen(boxFenster, tasten);
  }

  static void tippen(QWidget* fenster, const QString& wort) { tippen(fenster->windowHandle(), wort); }
  static void tippen(QWindow* fenster, const QString& wort) {
    for (QChar c : wort) QTest::keyClick(fenster, c.toLatin1());
  }
};

// Also where Qt's check of the window's activation has dropped the term's selection
// before the key comes, and where the first keys reach the closed message, as the
// window system sent them there before the message gave the keyboard back.
TEST_F(TastenNachMeldung, TheFirstKeyReplacesTheTermOfTheFindDialog) {
  box().setTextQ("mov a,#1\r\nnop\r\n");
  for (const bool inMeldung : {false, true}) {
    for (const bool verloren : {false, true}) {
      for (const auto& [taste, name] : schliessTasten) {
        SCOPED_TRACE(std::string(name) + (verloren ? ", Auswahl verloren" : "") + (inMeldung ? ", in die Meldung" : ""));
        SuchenDialog();
        FrmFind* d = frmFindGeladen();
        ASSERT_NE(d, nullptr);
        QWidget* fenster = d->frameWidget()->window();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster, 5000));
        d->FindCombo->setText("abc");
        d->FindCombo->setFocus();
        ASSERT_TRUE(d->FindCombo->widget()->hasFocus());
        QLineEdit* zeile = qobject_cast<QComboBox*>(d->FindCombo->widget())->lineEdit();
        QString meldung;
        QPointer<QWindow> boxFenster;
        schliessenUndTippen(
            taste, fenster, "neu", meldung, [&] {
              if (verloren) zeile->deselect();
            },
            inMeldung, &boxFenster);
        QTest::keyClick(fenster->windowHandle(), Qt::Key_Return);  // "Suchen"
        if (inMeldung) weiterTippen(boxFenster, fenster, "neu");
        EXPECT_EQ(meldung, "\"abc\" wurde nicht gefunden.");
        EXPECT_EQ(d->FindCombo->text(), "neu");
        // Only the first key replaces: the word goes on.
        static_cast<void>(QTest::qWaitForWindowActive(fenster, 5000));
        QApplication::processEvents();
        tippen(fenster, "er");
        EXPECT_EQ(d->FindCombo->text(), "neuer");
        SuchDialogSchliessen();
        flushDeletes();
      }
    }
  }
}

TEST_F(TastenNachMeldung, TheFirstKeyReplacesAnExtensionTheDialogRefused) {
  struct Runde {
    QString meldung, danach, weiter;
  };
  // Each close key with the word typed into the dialog, then with its first letters
  // reaching the closed message.
  std::vector<Runde> runden(2 * std::size(schliessTasten));
  QTimer::singleShot(0, [&] {
    auto& d = platform::instanceOf<frmEndungen>();
    QWidget* fenster = d.frameWidget()->window();
    for (size_t i = 0; i < runden.size(); ++i) {
      if (!QTest::qWaitForWindowActive(fenster, 5000)) break;
      d.Text[1]->setText("l\"st");
      d.Text[1]->setFocus();
      const bool inMeldung = i >= std::size(schliessTasten);
      QPointer<QWindow> boxFenster;
      schliessenUndTippen(schliessTasten[i % std::size(schliessTasten)].first, fenster, "lst", runden[i].meldung, {},
                          inMeldung, &boxFenster);
      QTest::keyClick(fenster->windowHandle(), Qt::Key_Return);  // "Ok"
      if (inMeldung) weiterTippen(boxFenster, fenster, "lst");
      runden[i].danach = d.Text[1]->text();
      static_cast<void>(QTest::qWaitForWindowActive(fenster, 5000));
      QApplication::processEvents();
      tippen(fenster, "x");
      runden[i].weiter = d.Text[1]->text();
    }
    d.unload();
  });
  DateiendungenZeigen();
  flushDeletes();
  for (size_t i = 0; i < runden.size(); ++i) {
    SCOPED_TRACE(std::string(schliessTasten[i % std::size(schliessTasten)].second) +
                 (i >= std::size(schliessTasten) ? ", in die Meldung" : ""));
    EXPECT_FALSE(runden[i].meldung.isEmpty());
    EXPECT_EQ(runden[i].danach, "lst");
    EXPECT_EQ(runden[i].weiter, "lstx");
  }
}

// An Escape typed as the message closes reaches the dialog behind it: the dialog
// closes and stays closed.
TEST_F(TastenNachMeldung, AnEscapeTypedAsTheMessageClosesClosesTheExtensionDialog) {
  QString meldung;
  bool offen = true;
  QTimer::singleShot(0, [&] {
    auto& d = platform::instanceOf<frmEndungen>();
    QPointer<QWidget> fenster = d.frameWidget()->window();
    static_cast<void>(QTest::qWaitForWindowActive(fenster, 5000));
    d.Text[1]->setText("l\"st");
    d.Text[1]->setFocus();
    schliessenUndTippen(Qt::Key_Space, fenster, "\x1b", meldung, {}, true);
    QTest::keyClick(fenster->windowHandle(), Qt::Key_Return);  // "Ok"
    QApplication::processEvents();
    offen = fenster && fenster->isVisible();
    if (offen) d.unload();
  });
  DateiendungenZeigen();
  flushDeletes();
  EXPECT_FALSE(meldung.isEmpty());
  EXPECT_FALSE(offen);
}

// A message about something else, while the find dialog's entry still waits for its
// key: keys the window system still sends that message go nowhere, least of all into
// the document of the window it came from.
TEST_F(TastenNachMeldung, AnotherMessageHandsNoKeysOn) {
  const QString text = "mov a,#1\r\nnop\r\n";
  box().setTextQ(text);
  SuchenDialog();
  FrmFind* d = frmFindGeladen();
  ASSERT_NE(d, nullptr);
  d->FindCombo->setText("abc");
  platform::nextKeyReplaces(qobject_cast<QComboBox*>(d->FindCombo->widget())->lineEdit());
  fokussieren();
  QWidget* haupt = mdi->frameWidget()->window();
  for (const auto& [taste, name] : schliessTasten) {
    SCOPED_TRACE(name);
    QString meldung;
    QPointer<QWindow> boxFenster;
    schliessenUndTippen(taste, haupt, "x", meldung, {}, true, &boxFenster);
    platform::msgBox("Etwas anderes");
    anMeldung(boxFenster, "y");
    QApplication::processEvents();
    EXPECT_EQ(meldung, "Etwas anderes");
    EXPECT_EQ(box().TextQ(), text);
    EXPECT_EQ(d->FindCombo->text(), "abc");
  }
  SuchDialogSchliessen();
  flushDeletes();
}

// A key passed on from a closing message starts the search again, and its message
// opens before the first has returned: the new one belongs to the dialog, takes the
// word, and no more than one closed message is kept: the later one.
TEST_F(TastenNachMeldung, AMessageOpenedByAKeyPassedOnKeepsNoOtherOne) {
  box().setTextQ("mov a,#1\r\nnop\r\n");
  SuchenDialog();
  FrmFind* d = frmFindGeladen();
  ASSERT_NE(d, nullptr);
  QWidget* fenster = d->frameWidget()->window();
  for (int runde = 0; runde < 3; ++runde) {
    SCOPED_TRACE(runde);
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster, 5000));
    d->FindCombo->setText("abc");
    d->FindCombo->setFocus();
    QString erste, zweite;
    QPointer<QWindow> zweitesFenster;
    schliessenUndTippen(
        Qt::Key_Space, fenster, "\r", erste,
        [&] { schliessenUndTippen(Qt::Key_Space, fenster, "neu", zweite, {}, false, &zweitesFenster); }, true);
    QTest::keyClick(fenster->windowHandle(), Qt::Key_Return);  // "Suchen"
    QApplication::processEvents();
    flushDeletes();
    EXPECT_EQ(erste, "\"abc\" wurde nicht gefunden.");
    EXPECT_EQ(zweite, erste);
    EXPECT_EQ(d->FindCombo->text(), "neu");
    // The later message is the one kept: a key the window system still sends it goes on.
    anMeldung(zweitesFenster, "x");
    EXPECT_EQ(d->FindCombo->text(), "neux");
    int behalten = 0;
    for (QWidget* w : QApplication::allWidgets()) behalten += qobject_cast<QMessageBox*>(w) != nullptr;
    EXPECT_LE(behalten, 1);
  }
  SuchDialogSchliessen();
  flushDeletes();
}

}  // namespace
}  // namespace tavrin::shell::testing

// Keys typed at once after a message about an entry: the first replaces the entry,
// however soon it comes after the key that closed the message.
#include <QComboBox>
#include <functional>
#include <QLineEdit>
#include <QMessageBox>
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
  // types the word into the window that had the keyboard before it.
  void schliessenUndTippen(Qt::Key taste, QWidget* fenster, const QString& wort, QString& meldung,
                           std::function<void()> dazwischen = {}) {
    auto* warten = new QTimer(fenster);
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [=, &meldung] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      warten->stop();
      warten->deleteLater();
      meldung = box->text();
      QTest::keyClick(box->windowHandle(), taste);
      if (dazwischen) dazwischen();
      tippen(fenster, wort);
    });
    warten->start();
  }

  static void tippen(QWidget* fenster, const QString& wort) {
    for (QChar c : wort) QTest::keyClick(fenster->windowHandle(), c.toLatin1());
  }
};

// Also where Qt's check of the window's activation has dropped the term's selection
// before the key comes.
TEST_F(TastenNachMeldung, TheFirstKeyReplacesTheTermOfTheFindDialog) {
  box().setTextQ("mov a,#1\r\nnop\r\n");
  for (const bool verloren : {false, true}) {
    for (const auto& [taste, name] : schliessTasten) {
      SCOPED_TRACE(std::string(name) + (verloren ? ", Auswahl verloren" : ""));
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
      schliessenUndTippen(taste, fenster, "neu", meldung, [&] {
        if (verloren) zeile->deselect();
      });
      QTest::keyClick(fenster->windowHandle(), Qt::Key_Return);  // "Suchen"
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

TEST_F(TastenNachMeldung, TheFirstKeyReplacesAnExtensionTheDialogRefused) {
  struct Runde {
    QString meldung, danach, weiter;
  };
  std::vector<Runde> runden(std::size(schliessTasten));
  QTimer::singleShot(0, [&] {
    auto& d = platform::instanceOf<frmEndungen>();
    QWidget* fenster = d.frameWidget()->window();
    for (size_t i = 0; i < runden.size(); ++i) {
      if (!QTest::qWaitForWindowActive(fenster, 5000)) break;
      d.Text[1]->setText("l\"st");
      d.Text[1]->setFocus();
      schliessenUndTippen(schliessTasten[i].first, fenster, "lst", runden[i].meldung);
      QTest::keyClick(fenster->windowHandle(), Qt::Key_Return);  // "Ok"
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
    SCOPED_TRACE(schliessTasten[i].second);
    EXPECT_FALSE(runden[i].meldung.isEmpty());
    EXPECT_EQ(runden[i].danach, "lst");
    EXPECT_EQ(runden[i].weiter, "lstx");
  }
}

}  // namespace
}  // namespace tavrin::shell::testing

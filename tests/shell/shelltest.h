// The shell's GUI test fixture: one QApplication, the main window started in a
// temporary program directory with its own settings store, scripted dialogs and
// recorded help calls.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <memory>
#include <ostream>

#include "../qtumgebung.h"
#include "../warten.h"
#include "platform/dialogs.h"
#include "platform/errorboundary.h"
#include "platform/help.h"
#include "platform/richtext.h"
#include "platform/settings.h"
#include "shell/globals.h"
#include "shell/mdi.h"
#include "shell/notepad.h"

namespace tavrin::shell::testing {

inline ::testing::Environment* const qtEnvironment = testhilfe::umgebung("shell_test");

using testhilfe::flushDeletes;

inline QByteArray lies(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

inline void schreibe(const QString& pfad, const QByteArray& bytes) {
  QFile f(pfad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
  f.write(bytes);
}

// Starts the main window in a fresh program directory, as a new user would.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<QTemporaryDir>();
    pfad = dir_->path() + QLatin1Char('/');
    platform::SettingsStore::setLocation(pfad + QStringLiteral("store"));
    platform::HelpService::setViewerEnabled(false);
    platform::HelpService::clearCalls();
    platform::DialogScript::install();
    platform::setErrorReporter([](const runtime::Error& e) { ADD_FAILURE() << "reported: " << e.Description; });
    frmMDI::setzeProgrammPfad(pfad);
    frmMDI::setzeProgrammEnde([this] { ++programmEnden; });
    einstellungen() = Einstellungen{};
  }

  void TearDown() override {
    beenden();
    platform::DialogScript::uninstall();
    platform::setErrorReporter({});
    platform::SettingsStore::setLocation(QString());
    platform::HelpService::setViewerEnabled(true);
    GlobalsZuruecksetzen();
  }

  frmMDI* starten(const QString& befehlszeile = QString()) {
    mdi = new frmMDI();
    EXPECT_TRUE(mdi->MDIForm_Load(befehlszeile));
    return mdi;
  }

  // Closes the program without its unload events.
  void beenden() {
    delete mdi.data();
    mdi = nullptr;
    flushDeletes();
    GlobalsZuruecksetzen();
  }

  // The active window's editor takes the keys, as with a user at the keyboard.
  void fokussieren() {
    QWidget* oben = mdi->frameWidget()->window();
    oben->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(oben, testhilfe::kGeduldMs));
    box().editor()->setFocus();
  }

  frmNotePad* aktiv() const { return dynamic_cast<frmNotePad*>(mdi->activeChild()); }
  platform::RichTextBox& box(int i = 0) const {
    return i == 0 ? aktiv()->RichTextBox1() : Dokument(i)->RichTextBox1();
  }
  QString datei(const QString& name) const { return pfad + name; }

  QString pfad;  // the program directory, with "/"
  QPointer<frmMDI> mdi;
  int programmEnden = 0;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace tavrin::shell::testing

// The fixture of the extra windows' tests: one QApplication, the settings of a fresh
// start, a private settings store, recorded help calls and scripted dialogs.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "../qtumgebung.h"
#include "platform/dialogs.h"
#include "platform/errorboundary.h"
#include "platform/help.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "shell/config/konfiguration.h"
#include "shell/hilfe.h"
#include "shell/werkzeuganbindung.h"
#include "tools/werkzeugumgebung.h"

namespace tavrin::tools::test {

// One inline variable is shared by all test sources that include this header, and its initializer
// does the work during static initialization; no test needs to name it.
[[maybe_unused]] inline auto* const qtEnvironment = testhilfe::umgebung("tools_test");

using testhilfe::flushDeletes;

// A derived fixture that overrides TearDown must still call this one, as PuzzleTest does after
// resetting its own state.
class WerkzeugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<QTemporaryDir>();
    platform::SettingsStore::setLocation(dir_->path());
    platform::HelpService::setViewerEnabled(false);
    platform::HelpService::clearCalls();
    platform::DialogScript::install();
    // A reported error fails the running test but does not end it, because ADD_FAILURE is
    // non-fatal.
    platform::setErrorReporter([](const runtime::Error& e) { ADD_FAILURE() << "reported: " << e.Description; });
    shell::setHilfePfad(TAVRIN_PROGRAM_DIR);
    // The assignment replaces the shared settings, so values changed by an earlier test do not
    // carry over.
    shell::einstellungen() = shell::Einstellungen{};
    shell::werkzeugeAnbinden();
    // The program's main window, which the child windows live in.
    rahmen_ = new platform::MdiFrame("frmMDI");
    rahmen_->setBounds(0, 0, 15000, 12000);
    rahmen_->show();
  }
  void TearDown() override {
    // The child windows go before the frame they live in; the frame is skipped here because it is
    // deleted below.
    for (platform::Window* w : platform::Window::loaded())
      if (w != rahmen_) w->unload();
    flushDeletes();
    delete rahmen_;
    flushDeletes();
    platform::DialogScript::uninstall();
    platform::setErrorReporter({});
    platform::SettingsStore::setLocation(QString());
    platform::HelpService::setViewerEnabled(true);
    werkzeugumgebungZuruecksetzen();
  }
  QString pfad() const { return dir_->path() + QLatin1Char('/'); }

 private:
  // Destroyed with the fixture, after TearDown has pointed the settings store away from this
  // directory.
  std::unique_ptr<QTemporaryDir> dir_;
  platform::MdiFrame* rahmen_ = nullptr;
};

}  // namespace tavrin::tools::test

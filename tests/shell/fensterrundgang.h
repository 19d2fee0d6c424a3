// A walk over every window the program's menus open, for the tests that check each
// window the program can show: the check sees every loaded window while it is open.
#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/errorboundary.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shelltest.h"

namespace tavrin::shell::testing {

// Before a walk: the controller files and pin pictures of the program directory in
// `pfad` (with "/"), and no program that a menu starts really started.
inline void rundgangVorbereiten(const QString& pfad) {
  platform::prepareApplication();
  platform::setProgramStarter([](const QString&, const QStringList&) { return true; });
  const QDir daten(QStringLiteral(TAVRIN_PROGRAM_DIR));
  for (const QString& f : daten.entryList({"*.cpu", "*.gif"}, QDir::Files)) QFile::copy(daten.filePath(f), pfad + f);
}

class Fensterrundgang {
 public:
  using Pruefung = std::function<void(platform::Window&)>;

  // pfad: the program directory, with "/"; the files offered are written there.
  Fensterrundgang(frmMDI* mdi, QString pfad, Pruefung pruefung)
      : mdi_(mdi), pfad_(std::move(pfad)), pruefung_(std::move(pruefung)) {}

  void allePruefen() {
    for (platform::Window* w : platform::Window::loaded()) pruefung_(*w);
  }

  // Everything but the main window and the documents goes again, so each command
  // starts from the same windows.
  void aufraeumen() {
    platform::DialogScript::install();
    for (platform::Window* w : platform::Window::loaded()) {
      if (w == mdi_ || w->className() == QLatin1String("frmNotePad")) continue;
      try {
        w->unload();
      } catch (const platform::TestScriptError&) {
        delete w;  // it asked something on the way out
      }
    }
    flushDeletes();
  }

  // Clicks every enabled entry of the document's and the main window's menus
  // (submenus followed) and checks what it opens; a modal window is checked while it
  // is shown. An entry that asks for a file to open is clicked again with each kind
  // of file (listing, HEX, binary image). Entries that end the program or close the
  // document open nothing here. Use under ASSERT_NO_FATAL_FAILURE.
  void menues() {
    const QStringList dateien{pfad_ + "prog.l51", pfad_ + "prog.z51", pfad_ + "prog.b51"};
    schreibe(dateien[0], "0000 7401\tmov a, #1\r\n");
    schreibe(dateien[1], ":02000000740189\r\n:00000001FF\r\n");
    schreibe(dateien[2], QByteArray("\x74\x01\x80\xFE", 4));
    const QStringList auslassen{"mnuFExit", "mnuFClose", "mnuRecentFile"};
    std::vector<platform::MenuItem*> eintraege;
    sammeln(Dokument(1)->menus(), eintraege);
    sammeln(mdi_->menus(), eintraege);
    for (platform::MenuItem* m : eintraege) {
      if (!m->enabled() || auslassen.contains(m->name())) continue;
      SCOPED_TRACE(m->name().toStdString());
      if (klicken(m, QString()))
        for (const QString& d : dateien) klicken(m, d);
      ASSERT_TRUE(Dokument(1)) << "the command closed the document";
    }
    platform::DialogScript::install();
  }

 private:
  static void sammeln(platform::MenuItem& m, std::vector<platform::MenuItem*>& out) {
    for (platform::MenuItem* i : m.items()) {
      if (i->isSeparator()) continue;
      if (!i->items().empty()) sammeln(*i, out);
      else out.push_back(i);
    }
  }

  // Whether the entry asked for a file to open.
  bool klicken(platform::MenuItem* m, const QString& datei) {
    platform::DialogScript::install();
    if (!datei.isEmpty()) platform::DialogScript::pushFileName(datei);
    platform::DialogScript::pushModalAction([this](platform::Window& w) {
      allePruefen();
      w.unload();
    });
    try {
      m->click();
    } catch (const platform::TestScriptError&) {
    }
    const auto& log = platform::DialogScript::log();
    const bool fragteDatei = std::any_of(log.begin(), log.end(), [](const platform::DialogCall& c) {
      return c.kind == platform::DialogKind::OpenFile;
    });
    allePruefen();
    aufraeumen();
    return fragteDatei;
  }

  frmMDI* mdi_;
  QString pfad_;
  Pruefung pruefung_;
};

}  // namespace tavrin::shell::testing

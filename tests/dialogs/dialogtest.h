// A small shell for the dialogs in tests: the main window with its toolbar and
// controller label, plain windows of each kind the dialogs look for, the settings of
// a fresh start, and a record of what the dialogs asked of the shell.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "../qtumgebung.h"
#include "platform/bars.h"
#include "platform/commondialog.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/help.h"
#include "platform/richtext.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/config/konfiguration.h"
#include "shell/dialogumgebung.h"

namespace tavrin::shell::test {

// The windows still loaded go with the application after the last test.
[[maybe_unused]] inline auto* const qtEnvironment =
    testhilfe::umgebung("dialogs_test", testhilfe::QtUmgebung::Eigen, {}, [] {
      for (platform::Window* w : platform::Window::loaded()) delete w;
    });

using testhilfe::flushDeletes;

// A window of one kind with a rich-text control of the given member name.
class TextFenster : public platform::Window {
 public:
  TextFenster(const QString& klasse, const QString& caption, const QString& feld = "RichTextBox1")
      : Window(klasse, platform::WindowKind::MdiChild) {
    setCaption(caption);
    setBounds(0, 0, 9000, 6000);
    box = new platform::RichTextBox(surface());
    box->setObjectName(feld);
    box->setWidth(8000);
    box->setHeight(5000);
    show();
  }
  platform::RichTextBox* box;
};

// A dump viewer: a flex grid of the given member name.
class GridFenster : public platform::Window {
 public:
  GridFenster(const QString& klasse, const QString& name) : Window(klasse, platform::WindowKind::MdiChild) {
    grid = new platform::FlexGrid(surface());
    grid->setObjectName(name);
    show();
  }
  platform::FlexGrid* grid;
};

// What a colouring call saw.
struct Faerbung {
  platform::RichTextBox* box;
  int32_t farbe;      // Farben(10) during the call
  bool changeAus;     // ChangeAus during the call
};

class TestUmgebung : public DialogUmgebung {
 public:
  TestUmgebung() : frame("frmMDI") {
    frame.setBounds(0, 0, 15000, 11000);
    Toolbar1 = new platform::ToolBar(&frame, "Toolbar1");
    Toolbar1->addButton("TbrNeu", "Neues Fenster");
    Toolbar1->setAlign(platform::AlignTop);
    Label1 = new platform::Label(&frame, "Label1");
    frame.show();
    dir.setAutoRemove(true);
    appPfad = dir.path() + "/";
    einstellungen() = standardEinstellungen(QFile::encodeName(appPfad).toStdString());
    setDialogUmgebung(this);
    platform::HelpService::setViewerEnabled(false);
    platform::HelpService::clearCalls();
    platform::DialogScript::install();
  }
  ~TestUmgebung() override {
    platform::DialogScript::uninstall();
    for (platform::Window* w : platform::Window::loaded())
      if (w != &frame) delete w;
    flushDeletes();
    setDialogUmgebung(nullptr);
  }

  platform::CommonDialog& CMDialog1() override { return dialog; }
  void MakiereKommentare(platform::RichTextBox& box) override {
    kommentare.push_back({&box, einstellungen().Farben[10], changeAus});
  }
  void ListingEinfaerben(platform::RichTextBox& box) override {
    listings.push_back({&box, einstellungen().Farben[10], changeAus});
  }
  void LesezeichenEntfernen(platform::RichTextBox& box) override {
    lesezeichenWeg.push_back({&box, einstellungen().Farben[10], changeAus && selChangeAus});
  }
  void setChangeAus(bool aus) override { changeAus = aus; }
  void setSelChangeAus(bool aus) override { selChangeAus = aus; }
  platform::RichTextBox* aktuellesDokument() override { return aktuell; }
  void Einfuegen() override {
    if (aktuell) aktuell->setSelTextQ(platform::clipboardText());
  }
  void werkzeugfensterAktiviert() override { ++werkzeugAktiv; }
  QString AppPfad() const override { return appPfad; }
  std::vector<std::string>& LabelListe() override { return labelListe; }
  int16_t& LabelSortierung() override { return labelSortierung; }

  // A file in the test's directory; returns its path.
  QString datei(const QString& name, const std::string& bytes) {
    const QString path = appPfad + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes.data(), qint64(bytes.size()));
    return path;
  }
  QStringList dateien() const { return QDir(appPfad).entryList(QDir::Files, QDir::Name); }

  platform::MdiFrame frame;
  platform::ToolBar* Toolbar1;
  platform::Label* Label1;
  platform::CommonDialog dialog;
  QTemporaryDir dir;
  QString appPfad;
  platform::RichTextBox* aktuell = nullptr;
  std::vector<Faerbung> kommentare, listings, lesezeichenWeg;
  bool changeAus = false;
  bool selChangeAus = false;
  int werkzeugAktiv = 0;
  std::vector<std::string> labelListe{std::string()};
  int16_t labelSortierung = 1;
};

// The texts of the message boxes shown while the script was installed.
inline std::vector<QString> meldungen() {
  std::vector<QString> out;
  for (const platform::DialogCall& c : platform::DialogScript::log())
    if (c.kind == platform::DialogKind::MessageBox) out.push_back(c.prompt);
  return out;
}

// Acts on a control as the user does.
inline void klick(platform::Control& c) {
  QString fehler;
  ASSERT_TRUE(c.userSet("1", &fehler)) << fehler.toStdString();
}
inline void eingeben(platform::Control& c, const QString& wert) {
  QString fehler;
  ASSERT_TRUE(c.userSet(wert, &fehler)) << fehler.toStdString();
}

}  // namespace tavrin::shell::test

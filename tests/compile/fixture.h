// A main window with the toolbar and edit menu the text windows touch, stand-in
// document windows, private directories, and scripted dialogs for the compile,
// listing, find and line prefix tests.
#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../platform/testapp.h"
#include "platform/bars.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/menu.h"
#include "platform/richtext.h"
#include "platform/window.h"
#include "runtime/textfile.h"
#include "shell/compilerumgebung.h"
#include "shell/config/konfiguration.h"
#include "shell/suchdialog.h"
#include "shell/suche.h"

namespace tavrin::shell::testing {

// A path as the file system spells it, as a window caption.
inline QString fromAnsiPfad(const std::string& pfad) { return QFile::decodeName(pfad.c_str()); }

// The one main window of the test program: Toolbar1 with its 21 buttons and the
// menus the listing window sets.
inline platform::MdiFrame& hauptfenster() {
  static platform::MdiFrame* f = [] {
    auto* m = new platform::MdiFrame("frmMDI");
    auto* t = new platform::ToolBar(m, "Toolbar1");
    const char* keys[] = {"TbrNeu",     "TbrOpenCode", "TbrListingOpen", "TbrHexOpen", "TbrBinOpen", "TbrSave",
                          "",           "TbrCut",      "TbrCopy",        "TbrEinfg",   "",           "TbrSuchen",
                          "TbrSucheWdh", "TbrKomment", "TbrReKomment",   "TbrIdent",   "TbrReIdent", "",
                          "TbrDrucken", "",            "TbrCompile"};
    for (const char* k : keys) {
      if (*k)
        t->addButton(k);
      else
        t->addSeparator();
    }
    platform::MenuItem* edit = m->menus().addMenu("mnEdit", "&Bearbeiten");
    for (const char* n : {"mnuECut", "mnuECopy", "mnuEPaste", "mnuEDelete"}) edit->addItem(n, n);
    m->menus().addMenu("mnuWindow", "&Fenster");
    m->resize(12000, 9000);
    m->show();
    return m;
  }();
  return *f;
}

// A document window as the text functions see it: class frmNotePad, RichTextBox1
// and Rtb2, a caption, and the modified flag.
class TestDokument : public platform::Window {
 public:
  explicit TestDokument(const QString& caption, const std::string& text = {})
      : platform::Window(KlasseDokument, platform::WindowKind::MdiChild) {
    hauptfenster();
    setCaption(caption);
    RichTextBox1 = new platform::RichTextBox(surface());
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->setWidth(6000);
    RichTextBox1->setHeight(4000);
    Rtb2 = new platform::RichTextBox(surface());
    Rtb2->setObjectName("Rtb2");
    Rtb2->hide();
    RichTextBox1->setText(text);
    resize(8000, 5000);
    show();
  }
  platform::RichTextBox* RichTextBox1;
  platform::RichTextBox* Rtb2;
  bool geaendert = false;
};

class TextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    hauptfenster();
    textumgebungZuruecksetzen();
    ASSERT_TRUE(temp_.isValid() && quelle_.isValid());
    tmp = QFile::encodeName(temp_.path() + "/").toStdString();
    dir = QFile::encodeName(quelle_.path() + "/").toStdString();
    auto& u = textumgebung();
    u.appPfad = [] { return std::string(TAVRIN_PROGRAM_DIR); };
    u.tempPfad = [this] { return tmp; };
    u.alsGeaendertMarkieren = [](platform::Window& w) {
      if (auto* d = dynamic_cast<TestDokument*>(&w)) d->geaendert = true;
    };
    einstellungen() = standardEinstellungen(TAVRIN_PROGRAM_DIR);
    suchzustand() = Suchzustand{};
    platform::HelpService::setViewerEnabled(false);
    platform::HelpService::clearCalls();
    platform::DialogScript::install();
  }
  void TearDown() override {
    SuchDialogSchliessen();
    for (auto& d : dokumente_)
      if (d && !d->isUnloaded()) d->unload();
    dokumente_.clear();
    for (platform::Window* w : platform::Window::loaded())
      if (w->className() == KlasseListing) w->unload();
    platform::DialogScript::uninstall();
    textumgebungZuruecksetzen();
  }

  // A new document window, active.
  TestDokument& dokument(const QString& caption, const std::string& text = {}) {
    auto* d = new TestDokument(caption, text);
    dokumente_.emplace_back(d);
    return *d;
  }
  void schreiben(const std::string& name, const std::string& text) { runtime::writeFileBytes(dir + name, text); }
  std::string lesen(const std::string& pfad) {
    std::string s;
    runtime::readFileBytes(pfad, s);
    return s;
  }
  // The prompts of the message boxes shown so far, each ended by "|".
  static std::string meldungen() {
    std::string s;
    for (const auto& c : platform::DialogScript::log())
      if (c.kind == platform::DialogKind::MessageBox) s += c.prompt.toStdString() + "|";
    return s;
  }
  static void ok(int n = 1) {
    for (int i = 0; i < n; ++i) platform::DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  }

  std::string tmp, dir;

 private:
  QTemporaryDir temp_, quelle_;
  std::vector<QPointer<TestDokument>> dokumente_;
};

}  // namespace tavrin::shell::testing

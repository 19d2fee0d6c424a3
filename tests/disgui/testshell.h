// A shell for the disassembler's windows in tests: a frame, plain document windows with
// a rich-text editor and a progress bar, settings in members, and a record of what the
// windows asked of it. One application for all tests, gone before exit.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <vector>

#include "../qtumgebung.h"
#include "disassembler/gui/shellschnittstelle.h"
#include "platform/commondialog.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/richtext.h"
#include "platform/window.h"

namespace tavrin::disasm::gui::test {

// The windows still loaded go with the application after the last test.
[[maybe_unused]] inline auto* const qtEnvironment =
    testhilfe::umgebung("disgui_test", testhilfe::QtUmgebung::Eigen, {}, [] {
      for (platform::Window* w : platform::Window::loaded()) delete w;
    });

using testhilfe::flushDeletes;

// A document window as the disassembler sees it.
class Dokument : public platform::Window, public DisasmDokument {
 public:
  explicit Dokument(int slot) : Window("frmNotePad", platform::WindowKind::MdiChild) {
    setCaption(QString("Unbenannt %1").arg(slot));
    setTag(QString::number(slot));
    setBounds(0, 0, 9000, 6000);
    box = new platform::RichTextBox(surface());
    box->setObjectName("RichTextBox1");
    bar = new platform::ProgressBar(this, "ProgressBar1");
    bar->setVisible(false);
  }
  platform::RichTextBox& RichTextBox1() override { return *box; }
  platform::ProgressBar& ProgressBar1() override { return *bar; }
  void setCaption(const QString& c) override { Window::setCaption(c); }
  void setGeaendert(bool g) override { geaendert = g; }
  void setBildVerzeichnis(const QString& v) override { bildVerzeichnis = v; }
  void schliessen() override { unload(); }

  platform::RichTextBox* box;
  platform::ProgressBar* bar;
  bool geaendert = true;
  QString bildVerzeichnis;
};

class TestShell : public DisasmShell {
 public:
  TestShell() : frame("frmMDI") {
    frame.setBounds(0, 0, 15000, 11000);
    setShell(this);
    appPfad = QString::fromUtf8(TAVRIN_PROGRAM_DIR);
    dir.setAutoRemove(true);
  }
  ~TestShell() override {
    for (platform::Window* w : platform::Window::loaded())
      if (w != &frame) delete w;
    flushDeletes();
    setShell(nullptr);
  }

  DisasmDokument* NeuesDokument() override {
    auto* d = new Dokument(int(dokumente.size()) + 1);
    dokumente.push_back(d);
    d->show();
    return d;
  }
  bool DateiPruefen(const QString& path) override {
    QFile f(path);
    if (!QFileInfo(path).isDir() && f.open(QIODevice::ReadOnly)) return true;
    platform::msgBox("Datei kann nicht ge\u00F6ffnet werden: " + path + "  53");
    return false;
  }
  void VerzeichnisMerken(const QString& path) override { gemerkt.push_back(path); }
  void MakiereKommentare(platform::RichTextBox& box) override {
    const QString text = box.TextQ();
    for (int i = text.indexOf(';'); i >= 0; i = text.indexOf(';', i + 1)) {
      int end = text.indexOf('\r', i);
      if (end < 0) end = int(text.size());
      box.select(i, end - i);
      box.setSelColor(Farbe(10));
      i = end;
    }
  }
  void DisplayHelp(int context) override { hilfe.push_back(context); }
  void setChangeAus(bool aus) override {
    changeAus = aus;
    changeAusWechsel += 1;
  }
  void werkzeugfensterAktiviert() override { ++werkzeugAktiv; }
  platform::CommonDialog& CMDialog1() override { return dialog; }
  QString AppPfad() const override { return appPfad; }
  QString CpuTyp() const override { return cpuTyp; }
  QString Endung(int i) const override { return endungen[i]; }
  QString LetztesVerzeichnis(int i) const override { return i == 0 ? dir.path() + "/" : QString(); }
  platform::OleColor Farbe(int i) const override { return 0x100000u * unsigned(i) + 0x0A0B0Cu; }
  int16_t DumpFensterGroesse(int i) const override { return groessen[size_t(i)]; }
  void setDumpFensterGroesse(int i, int16_t v) override { groessen[size_t(i)] = v; }

  // A file in the test's directory; returns its path.
  QString datei(const QString& name, const std::string& bytes) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes.data(), qint64(bytes.size()));
    return path;
  }

  platform::MdiFrame frame;
  platform::CommonDialog dialog;
  QTemporaryDir dir;
  QString appPfad;
  QString cpuTyp = "8032";
  QString endungen[6] = {"a51", "l51", "b51", "z51", "d51", "s51"};
  std::array<int16_t, 4> groessen{9460, 4000, 9460, 4000};
  std::vector<QPointer<Dokument>> dokumente;
  std::vector<QString> gemerkt;
  std::vector<int> hilfe;
  bool changeAus = false;
  int changeAusWechsel = 0;
  int werkzeugAktiv = 0;
};

// Messages shown while the script was installed, as "title|text".
inline std::vector<QString> meldungen() {
  std::vector<QString> out;
  for (const platform::DialogCall& c : platform::DialogScript::log())
    if (c.kind == platform::DialogKind::MessageBox) out.push_back(c.title + "|" + c.prompt);
  return out;
}

}  // namespace tavrin::disasm::gui::test

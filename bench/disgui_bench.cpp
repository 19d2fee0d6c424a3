// Disassembling a full 64 KiB image into a document window with labels: the menu
// command from the chosen file to the loaded, laid out and coloured document.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "disassembler/gui/disassKonfig.h"
#include "disassembler/gui/disassembliere.h"
#include "disassembler/gui/dumpfenster.h"
#include "disassembler/gui/shellschnittstelle.h"
#include "platform/commondialog.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/richtext.h"
#include "platform/settings.h"
#include "shell/globals.h"
#include "shell/mdi.h"
#include "platform/window.h"

namespace {

using namespace tavrin;
using namespace tavrin::disasm::gui;

class Dokument : public platform::Window, public DisasmDokument {
 public:
  Dokument() : Window("frmNotePad", platform::WindowKind::MdiChild) {
    setBounds(0, 0, 9000, 6000);
    box = new platform::RichTextBox(surface());
    bar = new platform::ProgressBar(this, "ProgressBar1");
  }
  platform::RichTextBox& RichTextBox1() override { return *box; }
  platform::ProgressBar& ProgressBar1() override { return *bar; }
  void setCaption(const QString& c) override { Window::setCaption(c); }
  void setGeaendert(bool) override {}
  void setBildVerzeichnis(const QString&) override {}
  void schliessen() override { unload(); }
  platform::RichTextBox* box;
  platform::ProgressBar* bar;
};

// The shell's part as the program does it: comments coloured one by one.
class BenchShell : public DisasmShell {
 public:
  BenchShell() : frame("frmMDI") {
    frame.setBounds(0, 0, 15000, 11000);
    frame.show();
  }
  DisasmDokument* NeuesDokument() override {
    last = new Dokument;
    last->show();
    return last;
  }
  bool DateiPruefen(const QString&) override { return true; }
  void VerzeichnisMerken(const QString&) override {}
  void MakiereKommentare(platform::RichTextBox& box) override {
    const QString text = box.TextQ();
    for (int i = text.indexOf(';'); i >= 0; i = text.indexOf(';', i + 1)) {
      int end = text.indexOf('\r', i);
      if (end < 0) end = int(text.size());
      box.select(i, end - i);
      box.setSelColor(0x8000);
      i = end;
    }
  }
  void DisplayHelp(int) override {}
  void setChangeAus(bool) override {}
  void werkzeugfensterAktiviert() override {}
  platform::CommonDialog& CMDialog1() override { return dialog; }
  QString AppPfad() const override { return QString::fromUtf8(TAVRIN_PROGRAM_DIR); }
  QString CpuTyp() const override { return "8032"; }
  QString Endung(int i) const override {
    static const char* e[] = {"a51", "l51", "b51", "z51", "d51", "s51"};
    return e[i];
  }
  QString LetztesVerzeichnis(int) const override { return dir.path() + "/"; }
  platform::OleColor Farbe(int) const override { return 0xF0F9FF; }
  int16_t DumpFensterGroesse(int) const override { return 4000; }
  void setDumpFensterGroesse(int, int16_t) override {}

  platform::MdiFrame frame;
  platform::CommonDialog dialog;
  QTemporaryDir dir;
  Dokument* last = nullptr;
};

void BM_DisassembleIntoDocument(benchmark::State& state) {
  BenchShell shell;
  setShell(&shell);
  std::mt19937 rng(8051);
  QByteArray bytes(65536, '\0');
  for (char& c : bytes) c = char(rng());
  const QString path = shell.dir.path() + "/image.b51";
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  f.close();
  disasmOptionen().OptMitLabels = state.range(0) != 0;

  platform::ScriptedDialogs script;
  for (auto _ : state) {
    platform::DialogScript::pushFileName(path);
    if (Disassembliere() != tavrin::disasm::RunResult::Loaded) state.SkipWithError("not loaded");
    state.PauseTiming();
    state.counters["lines"] = double(shell.last->box->TextQ().count('\n'));
    shell.last->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  setShell(nullptr);
}
BENCHMARK(BM_DisassembleIntoDocument)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

// The binary viewer on 64 KiB and on the largest file it shows (32767 rows).
void BM_BinaryViewer(benchmark::State& state) {
  BenchShell shell;
  setShell(&shell);
  const QString path = shell.dir.path() + "/image.bin";
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(QByteArray(int(state.range(0)), 'A'));
  f.close();
  platform::ScriptedDialogs script;
  for (auto _ : state) {
    platform::DialogScript::pushFileName(path);
    frmBinDump* w = BinaerdateiOeffnen();
    if (!w) state.SkipWithError("no viewer");
    state.PauseTiming();
    w->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  setShell(nullptr);
}
BENCHMARK(BM_BinaryViewer)->Arg(65536)->Arg(32767 * 16)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same through the running shell: its menu command, its document window and its
// comment colouring.
void BM_DisassembleInShell(benchmark::State& state) {
  QTemporaryDir dir;
  platform::SettingsStore::setLocation(dir.path() + "/store");
  shell::frmMDI::setzeProgrammPfad(QString::fromUtf8(TAVRIN_PROGRAM_DIR));
  auto* mdi = new shell::frmMDI();
  mdi->MDIForm_Load(QString());
  std::mt19937 rng(8051);
  QByteArray bytes(65536, '\0');
  for (char& c : bytes) c = char(rng());
  const QString path = dir.path() + "/image.b51";
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  f.close();
  disasmOptionen().OptMitLabels = true;

  platform::ScriptedDialogs script;
  double nachlauf = 0;
  for (auto _ : state) {
    platform::DialogScript::pushFileName(path);
    mdi->menuItem("MnCompDisass")->click();
    // What the user sees first: the window painted with its first lines.
    QCoreApplication::processEvents();
    platform::Window* w = mdi->activeChild();
    if (!w || !w->caption().startsWith("Disassembling")) {
      state.SkipWithError("not loaded");
      break;
    }
    w->frameWidget()->repaint();
    state.PauseTiming();
    // The rest of the layout runs while the program waits for input.
    QElapsedTimer t;
    t.start();
    auto* box = w->surface()->findChild<platform::RichTextBox*>("RichTextBox1");
    while (box->document()->lastBlock().layout()->lineCount() == 0 && t.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    nachlauf += double(t.elapsed());
    w->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["layout_after_ms"] = nachlauf / double(state.iterations());
  delete mdi;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  shell::GlobalsZuruecksetzen();
  platform::SettingsStore::setLocation(QString());
}
BENCHMARK(BM_DisassembleInShell)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

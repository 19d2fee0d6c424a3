// The editor's roads on a 30,000-line document: F5 to the coloured report, replace-all
// of 10,000 matches, and find-next across the text. Prints the best of a few runs.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "asm_bench_source.h"
#include "platform/dialogs.h"
#include "platform/richtext.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/compiler.h"
#include "shell/compilerdialog.h"
#include "shell/compilerumgebung.h"
#include "shell/listing.h"
#include "shell/suchdialog.h"
#include "shell/suche.h"

namespace {

using namespace tavrin;
using Clock = std::chrono::steady_clock;

class Dokument : public platform::Window {
 public:
  explicit Dokument(const QString& caption) : platform::Window(shell::KlasseDokument, platform::WindowKind::MdiChild) {
    setCaption(caption);
    RichTextBox1 = new platform::RichTextBox(surface());
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->setWidth(9000);
    RichTextBox1->setHeight(6000);
    resize(10000, 7000);
    show();
  }
  platform::RichTextBox* RichTextBox1;
};

// Milliseconds of the fastest of `runs` runs of f (prepare runs untimed before each).
double best(int runs, const std::function<void()>& prepare, const std::function<void()>& f) {
  double ms = 1e9;
  for (int i = 0; i < runs; ++i) {
    prepare();
    QCoreApplication::processEvents();
    const auto t0 = Clock::now();
    f();
    QCoreApplication::processEvents();
    ms = std::min(ms, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return ms;
}

// 30,000 lines, every third one holding the term once.
std::string ersetzText() {
  std::string s;
  for (int i = 0; i < 30000; ++i) s += i % 3 == 0 ? "\tmov a,#WERT\t; Zeile\r\n" : "\tnop\t\t; Zeile\r\n";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const std::string pfad = QFile::encodeName(dir.path() + "/").toStdString();
  auto* frame = new platform::MdiFrame("frmMDI");
  frame->resize(15000, 10000);
  frame->show();
  shell::textumgebung().appPfad = [] { return std::string(TAVRIN_PROGRAM_DIR); };
  platform::DialogScript::install();

  // F5 on the document, "&Start", the report shown and coloured, HEX and listing written.
  Dokument doc(QFile::decodeName((pfad + "Bench.a51").c_str()));
  const std::string quelle = bench::asmBenchSource(30000);
  doc.RichTextBox1->setText(quelle);
  size_t zeilen = 0;
  for (char c : quelle) zeilen += c == '\n';
  const double f5 = best(3, [&] { doc.show(); }, [] {
    shell::Compilieren();
    shell::frmCompile().Command1->press();
  });
  const std::string& bericht = shell::kolbexAssembler().Statusbericht;
  const size_t zeile = bericht.find(" Zeilen");
  const size_t anfang = zeile == std::string::npos ? 0 : bericht.rfind('\n', zeile) + 1;
  std::printf("F5 to coloured report, %zu lines (HEX and listing written): %.0f ms\n", zeilen, f5);
  std::printf("  report: %s\n",
              platform::fromAnsi(bericht.substr(anfang, bericht.find('\r', anfang) - anfang)).toUtf8().constData());

  // The listing of that run, opened coloured in a listing window.
  const QString listing = QFile::decodeName((pfad + "Bench.l51").c_str());
  const double offen = best(3, [] {}, [&] { shell::ListingLaden(listing, "Bench.l51")->unload(); });
  std::printf("Listing of %zu lines opened and coloured: %.0f ms\n", zeilen, offen);

  // Replace-all of 10,000 matches.
  Dokument text(QFile::decodeName((pfad + "Text.a51").c_str()));
  const std::string ersetzen = ersetzText();
  int ersetzt = 0;
  const double alle = best(3,
      [&] {
        text.show();
        text.RichTextBox1->setText(ersetzen);
        text.RichTextBox1->select(0, 0);
        shell::SuchenDialog();
        auto* d = shell::frmFindGeladen();
        d->FindCombo->setText("WERT");
        d->FindCheckErsetzen->setValue(1);
        d->ReplaceCombo->setText("ANDERER");
        platform::DialogScript::pushMessageBoxAnswer(platform::MsgOk);
      },
      [&] { shell::frmFindGeladen()->cmdReplaceAll->press(); });
  ersetzt = int(text.RichTextBox1->Text().size() - ersetzen.size()) / 3;
  std::printf("Replace-all, %d matches in 30000 lines: %.0f ms\n", ersetzt, alle);

  // Find-next across the whole text: one step from the start to a match at its end,
  // and the average step over all 10,000 matches.
  std::string weit = ersetzen + "ZIEL\r\n";
  const double ueberAlles = best(3,
      [&] {
        text.RichTextBox1->setText(weit);
        text.RichTextBox1->select(0, 0);
        shell::suchzustand() = shell::Suchzustand{};
        shell::suchzustand().Suchbegriff = "ZIEL";
      },
      [] { shell::Weitersuchen(); });
  std::printf("Find-next from the start to the end of 30000 lines: %.1f ms\n", ueberAlles);
  int schritte = 0;
  const double zyklus = best(1,
      [&] {
        text.RichTextBox1->setText(ersetzen);
        text.RichTextBox1->select(0, 0);
        shell::suchzustand() = shell::Suchzustand{};
        shell::suchzustand().Suchbegriff = "WERT";
        shell::suchzustand().SuchDialogOffen = true;
      },
      [&] {
        for (schritte = 0; schritte < 10000; ++schritte) shell::Weitersuchen();
      });
  std::printf("Find-next over 10000 matches: %.0f ms in all, %.3f ms per step\n", zyklus, zyklus / schritte);
  platform::DialogScript::uninstall();
  return 0;
}

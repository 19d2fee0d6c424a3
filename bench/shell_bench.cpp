// The document window on a large source, offscreen: opening a 30,000-line file with
// its comments coloured, pasting 1,000 lines and colouring again, and typing; the CPU
// time of a key at the top, in the middle and at the end; keys in a megabyte line;
// with --gross also the largest file a document opens: long caret moves right after
// opening and once laid out, replace-all and its undo, with short and long wrapped
// lines, wrapping on and off; with --verlauf the resident memory over 20 rounds of
// Ctrl+A, Ctrl+X, Ctrl+V in that file, against the edit history's limit.
// With --anordnen only "Untereinander" with 20 to 200 documents beside the wizard, the
// calendar and the puzzle, and a checksum of the layout it gives; --dokumente=N with
// that count alone.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/richtext.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "shell/dateien.h"
#include "shell/faerben.h"
#include "shell/fenster.h"
#include "shell/globals.h"
#include "shell/mdi.h"
#include "shell/notepad.h"
#include "shell/suchdialog.h"

using namespace tavrin::shell;
using namespace tavrin::platform;
using Uhr = std::chrono::steady_clock;

namespace {

double ms(Uhr::time_point a, Uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// CPU time of this thread in ms: the figure other programs on the machine do not inflate.
double cpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

QByteArray quelltext(int zeilen, int start) {
  QByteArray out;
  for (int i = start; i < start + zeilen; ++i) {
    switch (i % 6) {
      case 0: out += "; Abschnitt " + QByteArray::number(i) + " -- Beschreibung des Ablaufs\r\n"; break;
      case 1: out += "marke" + QByteArray::number(i) + ":\tmov\ta,#" + QByteArray::number(i % 256) + "\t; laden\r\n"; break;
      case 2: out += "\t\tdjnz\tr7,marke" + QByteArray::number(i - 1) + "\t; weiter\r\n"; break;
      case 3: out += "\t\tdb\t\"a;b\",0\r\n"; break;
      case 4: out += "\t\tacall\twarte\r\n"; break;
      default: out += "\r\n"; break;
    }
  }
  return out;
}

void zeile(const char* was, double wert, double cpuWert = -1);

// Counts the paints of a widget.
struct Malzaehler : QObject {
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

// CPU time of this thread for one key typed into the document: its events, the
// handlers, the layout and the paint that follows (one at least).
double tastenCpu(QTextEdit* editor, QChar c, int* gemalt = nullptr) {
  Malzaehler z;
  editor->viewport()->installEventFilter(&z);
  const double c0 = cpu();
  QTest::keyClick(editor, c.toLatin1());
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  const double t = cpu() - c0;
  editor->viewport()->removeEventFilter(&z);
  if (gemalt) *gemalt += z.n > 0;
  return t;
}

// 12 keys at the top, in the middle and at the end of the document: median and slowest.
void tastenUeberall(RichTextBox& r, const char* name) {
  QTextEdit* ed = r.editor();
  ed->setFocus();
  const QString text = QStringLiteral("mov a,#1 ; x");
  const struct {
    const char* wo;
    double anteil;
  } stellen[] = {{"am Anfang", 0.0}, {"in der Mitte", 0.5}, {"am Ende", 1.0}};
  for (const auto& s : stellen) {
    const int pos = s.anteil >= 1.0 ? r.TextLength() : int(r.TextLength() * s.anteil);
    r.setSelStart(pos);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    tastenCpu(ed, QLatin1Char(' '));  // the first key after a jump also redraws the view
    std::vector<double> t;
    int gemalt = 0;
    for (QChar c : text) t.push_back(tastenCpu(ed, c, &gemalt));
    std::sort(t.begin(), t.end());
    char was[120];
    std::snprintf(was, sizeof was, "  %s, Taste %s: CPU Median (langsamste)", name, s.wo);
    std::printf("%-58s %9.2f ms  (%8.2f ms)  %d/%zu gemalt\n", was, t[t.size() / 2], t.back(), gemalt, t.size());
  }
}

// Lets the event loop run until the view's background layout is done (the thread
// idles); returns the CPU time spent meanwhile.
double bisRuhig() {
  const double c0 = cpu();
  for (int i = 0; i < 600; ++i) {
    const double c = cpu();
    QTest::qWait(100);
    if (cpu() - c < 5) break;
  }
  return cpu() - c0;
}

// Opens a file and types one key as soon as the window is there: how long the window
// takes to show the key (wall time from the window's appearing).
void oeffnenUndTippen(const QString& datei, const char* name) {
  double c0 = cpu();
  auto t0 = Uhr::now();
  DateiLaden(datei);
  auto t1 = Uhr::now();
  double c1 = cpu();
  RichTextBox& r = Dokument(AktDokument)->RichTextBox1();
  r.editor()->setFocus();
  bool angekommen = false;
  auto verbindung = QObject::connect(&r, &RichTextBox::Change, [&] { angekommen = true; });
  QCoreApplication::postEvent(r.editor(), new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
  QCoreApplication::postEvent(r.editor(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x"));
  while (!angekommen && ms(t1, Uhr::now()) < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  auto t2 = Uhr::now();
  QObject::disconnect(verbindung);
  char was[120];
  std::snprintf(was, sizeof was, "Oeffnen: %s", name);
  zeile(was, ms(t0, t1), c1 - c0);
  std::snprintf(was, sizeof was, "  erste Taste angenommen nach (ab Erscheinen)");
  zeile(was, ms(t1, t2));
}

void zeile(const char* was, double wert, double cpuWert) {
  if (cpuWert < 0) std::printf("%-58s %9.2f ms\n", was, wert);
  else std::printf("%-58s %9.2f ms  (CPU %8.2f ms)\n", was, wert, cpuWert);
}


// Runs f and the events it leaves (the paint included): wall and UI-thread CPU time.
template <class F>
void schritt(const char* was, F&& f) {
  const double c0 = cpu();
  const auto t0 = Uhr::now();
  f();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  zeile(was, ms(t0, Uhr::now()), cpu() - c0);
}

// Ctrl+End as typed: the status line follows when Ctrl is let go.
void strgEnde(QWidget* ed) {
  QTest::keyPress(ed, Qt::Key_Control);
  QTest::keyClick(ed, Qt::Key_End, Qt::ControlModifier);
  QTest::keyRelease(ed, Qt::Key_Control);
}

QString zeileImStatus() {
  return Dokument(AktDokument)->StatusBar1->panel(QStringLiteral("StbarZeile"))->text();
}

void schliessen() {
  if (frmNotePad* w = Dokument(AktDokument)) {
    DokStatus[size_t(w->index())].Geaendert = false;
    w->unload();
  }
  QCoreApplication::processEvents();
}

// Long caret moves in a file just opened (0.3 s after it is shown, the background
// layout still running), each in a window of its own; then the same once laid out.
void langeWege(const QString& datei, const char* name) {
  std::printf("%s\n", name);
  auto frisch = [&] {
    DateiLaden(datei);
    // Keys go to the active window (a window shown earlier may have taken that).
    QWidget* oben = Dokument(AktDokument)->frameWidget()->window();
    oben->activateWindow();
    (void)QTest::qWaitForWindowActive(oben, 2000);
    QTest::qWait(300);
    RichTextBox& r = Dokument(AktDokument)->RichTextBox1();
    r.editor()->setFocus();
    return &r;
  };
  RichTextBox* r = frisch();
  const int zeilen = r->document()->blockCount();
  schritt("  sofort Strg+Ende", [&] { strgEnde(r->editor()); });
  std::printf("    Stelle %d von %d\n", r->SelStart(), r->TextLength());
  const QString sofort = zeileImStatus();
  bisRuhig();
  std::printf("    %s sofort, %s nach dem Setzen\n", qPrintable(sofort), qPrintable(zeileImStatus()));
  schliessen();
  r = frisch();
  schritt("  sofort Bild ab", [&] { QTest::keyClick(r->editor(), Qt::Key_PageDown); });
  schliessen();
  r = frisch();
  schritt("  sofort Klick ans Ende (Schieber unten) und eine Taste", [&] {
    QScrollBar* bar = r->editor()->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setValue(bar->maximum());
    bar->setSliderDown(false);
    QCoreApplication::processEvents();
    QWidget* vp = r->editor()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, QPoint(40, vp->height() - 12));
    QTest::keyClick(r->editor(), 'x');
  });
  std::printf("    Stelle %d von %d, %s\n", r->SelStart(), r->TextLength(), qPrintable(zeileImStatus()));
  schliessen();
  r = frisch();
  DialogScript::pushInputBoxAnswer(QString::number(zeilen / 2));
  schritt("  sofort F9 zur Zeilenmitte", [] { GeheZuZeile(); });
  std::printf("    Ziel %d: %s, Stelle %d\n", zeilen / 2, qPrintable(zeileImStatus()), r->SelStart());
  bisRuhig();
  schritt("  gesetzt: Strg+Ende", [&] { strgEnde(r->editor()); });
  std::printf("    %s\n", qPrintable(zeileImStatus()));
  schritt("  gesetzt: Strg+Pos1", [&] {
    QTest::keyClick(r->editor(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyRelease(r->editor(), Qt::Key_Control);
  });
  DialogScript::pushInputBoxAnswer(QString::number(zeilen / 2));
  schritt("  gesetzt: F9 zur Zeilenmitte", [] { GeheZuZeile(); });
  schliessen();
}

// Resident memory of the process in MiB.
double rssMiB() {
  std::ifstream f("/proc/self/statm");
  long groesse = 0, resident = 0;
  f >> groesse >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Rounds of Ctrl+A, Ctrl+X, Ctrl+V over the whole text: each round adds two steps
// of the whole text to the history, which keeps to its limit by dropping the oldest.
void verlauf(const QString& datei, int runden, int grenzeMiB) {
  DateiLaden(datei);
  QCoreApplication::processEvents();
  bisRuhig();
  RichTextBox& r = Dokument(AktDokument)->RichTextBox1();
  QWidget* ed = r.editor();
  ed->setFocus();
  const QString vorher = r.TextQ();
  if (grenzeMiB >= 0) r.setUndoLimit(size_t(grenzeMiB) << 20);
  const double grenze = double(r.undoLimit()) / (1024.0 * 1024.0);
  std::printf("Verlauf: %d Runden Strg+A, Strg+X, Strg+V in %d Zeichen, Grenze %.0f MiB\n", runden,
              r.TextLength(), grenze);
  const double start = rssMiB();
  double spitze = start, verlaufMax = 0, nachFuenf = start;
  std::printf("  belegt vorher                    %7.1f MiB\n", start);
  for (int i = 1; i <= runden; ++i) {
    const double c0 = cpu();
    const auto t0 = Uhr::now();
    for (Qt::Key k : {Qt::Key_A, Qt::Key_X, Qt::Key_V}) {
      QTest::keyClick(ed, k, Qt::ControlModifier);
      QTest::keyRelease(ed, Qt::Key_Control);
      QCoreApplication::processEvents();
    }
    const double t = ms(t0, Uhr::now()), c = cpu() - c0;
    const double jetzt = rssMiB(), v = double(r.undoBytes()) / (1024.0 * 1024.0);
    spitze = std::max(spitze, jetzt);
    verlaufMax = std::max(verlaufMax, v);
    if (i == 5) nachFuenf = jetzt;
    if (i <= 3 || i % 5 == 0)
      std::printf("  nach Runde %2d: belegt %7.1f MiB, Verlauf %6.1f MiB, %6.0f ms (CPU %6.0f ms)\n", i, jetzt, v, t, c);
  }
  bisRuhig();
  const double ende = rssMiB();
  spitze = std::max(spitze, ende);
  // Under a limit set for comparison the newest step may exceed it.
  std::printf("  Verlauf hoechstens %.1f MiB, Grenze %.0f MiB%s\n", verlaufMax, grenze,
              grenzeMiB >= 0 ? "" : verlaufMax <= grenze ? ": eingehalten" : ": UEBERSCHRITTEN");
  std::printf("  belegt: Zuwachs %.1f MiB (Spitze %.1f MiB), davon nach Runde 5 noch %.1f MiB\n", ende - start,
              spitze - start, ende - nachFuenf);
  if (r.TextQ() != vorher) std::printf("  FEHLER: Text nach den Runden anders\n");
  schliessen();
}

// "Alle ersetzen" over the whole text and "Undo alle ersetzen".
// "Untereinander" at 1920x1200 with the wizard, the calendar and the puzzle among n
// documents (n rising through the list): the CPU time of the command and of the events
// it leaves (the tiling once the windows sized themselves), the least of three rounds,
// and a checksum of where the windows lie, to compare layouts across builds.
// ueberlappend: "Ueberlappend" at 3840x2100 instead, the puzzle active (the slowest case:
// an active window keeping its size may lie beside the others).
void anordnen(frmMDI& mdi, const std::vector<int>& anzahlen, bool ueberlappend) {
  if (ueberlappend) mdi.setBounds(0, 0, 3840 * 15, 2100 * 15);
  else mdi.setBounds(0, 0, 1920 * 15, 1200 * 15);
  QCoreApplication::processEvents();
  Window* puzzle = nullptr;
  for (const char* eintrag : {"MnAssist51", "MnHelpKalender", "MnSpiel"}) {
    Dokument(AktDokument)->menuItem(eintrag)->click();
    QCoreApplication::processEvents();
    puzzle = mdi.activeChild();
  }
  const QString befehl = QString::fromLatin1(ueberlappend ? "mnuWCascade" : "mnuWTile");
  int offen = 1;
  for (int n : anzahlen) {
    for (; offen < n; ++offen) NeuesDokument();
    QCoreApplication::processEvents();
    double best = -1;
    quint32 lage = 0;
    for (int runde = 0; runde < 3; ++runde) {
      if (ueberlappend) {
        puzzle->setFocus();
        QCoreApplication::processEvents();
      }
      const double c0 = cpu();
      mdi.menuItem(befehl)->click();
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();
      const double c = cpu() - c0;
      if (best < 0 || c < best) best = c;
      QByteArray alle;
      for (QMdiSubWindow* s : mdi.mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
        const QRect r = s->geometry();
        alle += QByteArray::number(r.x()) + ',' + QByteArray::number(r.y()) + ',' + QByteArray::number(r.width()) +
                ',' + QByteArray::number(r.height()) + ';';
      }
      lage = 2166136261u;  // FNV-1a: the same in every build and run
      for (char b : alle) lage = (lage ^ quint8(b)) * 16777619u;
    }
    char was[120];
    std::snprintf(was, sizeof was, "%s, %d Dokumente und drei feste (Lage %08x)",
                  ueberlappend ? "Ueberlappend" : "Untereinander", n, unsigned(lage));
    zeile(was, best, best);
  }
}

void allesErsetzen(const QString& datei, const QString& begriff, const QString& ersatz) {
  DateiLaden(datei);
  QCoreApplication::processEvents();
  bisRuhig();
  RichTextBox& r = Dokument(AktDokument)->RichTextBox1();
  r.setSelStart(0);
  SuchenDialog();
  FrmFind* d = frmFindGeladen();
  d->FindCheckErsetzen->setValue(1);
  d->FindCombo->setText(begriff);
  d->ReplaceCombo->setText(ersatz);
  const QString vorher = r.TextQ();
  const int treffer = int(vorher.count(begriff));
  char was[120];
  std::snprintf(was, sizeof was, "Alle ersetzen (%d Treffer)", treffer);
  DialogScript::pushMessageBoxAnswer(MsgOk);
  schritt(was, [&] { d->cmdReplaceAll_Click(); });
  schritt("  Undo alle ersetzen", [&] { d->cmdUndo_Click(); });
  if (r.TextQ() != vorher) std::printf("  FEHLER: Text nach dem Undo anders\n");
  SuchDialogSchliessen();
  schliessen();
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString pfad = dir.path() + "/";
  SettingsStore::setLocation(pfad + "store");
  HelpService::setViewerEnabled(false);
  DialogScript::install();
  frmMDI::setzeProgrammPfad(pfad);

  const QString datei = pfad + "gross.a51";
  {
    QFile f(datei);
    f.open(QIODevice::WriteOnly);
    f.write(quelltext(30000, 0));
  }

  auto* mdi = new frmMDI();
  mdi->MDIForm_Load(QString());
  mdi->frameWidget()->window()->activateWindow();
  if (!QTest::qWaitForWindowActive(mdi->frameWidget()->window(), 2000)) std::printf("Fenster nicht aktiv\n");
  // --anordnen: tiling; --ueberlappend: the cascade.
  const bool ueberlappend = app.arguments().contains(QStringLiteral("--ueberlappend"));
  if (ueberlappend || app.arguments().contains(QStringLiteral("--anordnen"))) {
    QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), pfad + "8032.cpu");
    // --dokumente=N: that count alone (to profile one size).
    std::vector<int> anzahlen{20, 50, 100, 200};
    for (const QString& a : app.arguments())
      if (a.startsWith(QStringLiteral("--dokumente="))) anzahlen = {a.mid(12).toInt()};
    anordnen(*mdi, anzahlen, ueberlappend);
    DialogScript::uninstall();
    delete mdi;
    return 0;
  }
  // --wege: only the long moves, replace-all and its undo in the largest file.
  // --ersetzen: only replace-all and its undo there.
  const bool nurErsetzen = app.arguments().contains(QStringLiteral("--ersetzen"));
  const bool nurWege = nurErsetzen || app.arguments().contains(QStringLiteral("--wege"));
  // --verlauf: only the history's memory over 20 cut-and-paste rounds of the largest file;
  // --grenze=MiB sets another limit for comparison (0: the newest step only).
  if (app.arguments().contains(QStringLiteral("--verlauf"))) {
    const QString gross = pfad + "verlauf.a51";
    {
      QFile f(gross);
      f.open(QIODevice::WriteOnly);
      for (int start = 0; size_t(f.size()) < DokumentGrenze - 40000; start += 1000) f.write(quelltext(1000, start));
    }
    int grenze = -1;
    for (const QString& a : app.arguments())
      if (a.startsWith(QStringLiteral("--grenze="))) grenze = a.mid(9).toInt();
    verlauf(gross, 20, grenze);
    DialogScript::uninstall();
    delete mdi;
    return 0;
  }
  if (!nurWege) {

  double c0 = cpu();
  auto t0 = Uhr::now();
  DateiLaden(datei);
  QCoreApplication::processEvents();
  auto t1 = Uhr::now();
  double c1 = cpu();
  frmNotePad* w = Dokument(AktDokument);
  RichTextBox& r = w->RichTextBox1();
  std::printf("Dokument: %d Zeichen, %d Zeilen\n", r.TextLength(), r.document()->blockCount());
  zeile("Oeffnen von 30.000 Zeilen mit Kommentarfarben", ms(t0, t1), c1 - c0);
  // The view lays out what it shows at once and the rest in the background, in steps
  // between events: its cost is the CPU time of an idle event loop after opening. The
  // figures below start from a fully laid out text.
  c0 = cpu();
  QTest::qWait(1500);
  zeile("  danach im Hintergrund gesetzt (CPU in 1,5 s Leerlauf)", cpu() - c0);
  t0 = Uhr::now();
  r.document()->documentLayout()->blockBoundingRect(r.document()->lastBlock());
  zeile("  noch nicht gesetzt, nachgeholt", ms(t0, Uhr::now()));

  c0 = cpu();
  t0 = Uhr::now();
  MakiereKommentare(r);
  QCoreApplication::processEvents();
  t1 = Uhr::now();
  zeile("MakiereKommentare ueber das ganze Dokument", ms(t0, t1), cpu() - c0);

  // Paste 1,000 lines with Ctrl+V in the middle of the text (the editor reformats them).
  r.editor()->setFocus();
  r.setSelStart(r.TextLength() / 2);
  setClipboardText(QString::fromLatin1(quelltext(1000, 50000)));
  c0 = cpu();
  t0 = Uhr::now();
  QTest::keyClick(r.editor(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyRelease(r.editor(), Qt::Key_Control);
  QCoreApplication::processEvents();
  t1 = Uhr::now();
  zeile("Einfuegen von 1.000 Zeilen (Strg+V mit Formatierung)", ms(t0, t1), cpu() - c0);
  c0 = cpu();
  t0 = Uhr::now();
  MakiereKommentare(r);
  QCoreApplication::processEvents();
  t1 = Uhr::now();
  zeile("Neu faerben nach dem Einfuegen (ganzes Dokument)", ms(t0, t1), cpu() - c0);

  // Typing in the middle of the text: characters, Enter, and moving to other lines.
  r.setSelStart(r.TextLength() / 3);
  std::vector<double> tasten;
  const double tippenCpu0 = cpu();
  const QString text = QStringLiteral("mov a,#12h ; neu");
  for (int runde = 0; runde < 20; ++runde) {
    for (QChar c : text) {
      t0 = Uhr::now();
      QTest::keyClick(r.editor(), c.toLatin1());
      QCoreApplication::processEvents();
      tasten.push_back(ms(t0, Uhr::now()));
    }
    t0 = Uhr::now();
    QTest::keyClick(r.editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    tasten.push_back(ms(t0, Uhr::now()));
    t0 = Uhr::now();
    QTest::keyClick(r.editor(), Qt::Key_Down);
    QCoreApplication::processEvents();
    tasten.push_back(ms(t0, Uhr::now()));
  }
  const double tippenCpu = cpu() - tippenCpu0;
  std::sort(tasten.begin(), tasten.end());
  double summe = 0;
  for (double t : tasten) summe += t;
  std::printf("Tippen im Dokument: %zu Tasten\n", tasten.size());
  zeile("  Mittel je Taste", summe / double(tasten.size()), tippenCpu / double(tasten.size()));
  zeile("  Median je Taste", tasten[tasten.size() / 2]);
  zeile("  95. Perzentil je Taste", tasten[tasten.size() * 95 / 100]);
  zeile("  Langsamste Taste", tasten.back());

  // For comparison: the same keys in a bare rich-text control without the editor's handlers.
  {
    RichTextBox nackt;
    nackt.resize(700, 500);
    nackt.show();
    nackt.setTextQ(QString::fromLatin1(quelltext(30000, 0)));
    nackt.document()->documentLayout()->blockBoundingRect(nackt.document()->lastBlock());
    nackt.editor()->activateWindow();
    nackt.editor()->setFocus();
    nackt.setSelStart(nackt.TextLength() / 3);
    std::vector<double> roh;
    for (int runde = 0; runde < 20; ++runde) {
      for (QChar c : text) {
        t0 = Uhr::now();
        QTest::keyClick(nackt.editor(), c.toLatin1());
        QCoreApplication::processEvents();
        roh.push_back(ms(t0, Uhr::now()));
      }
    }
    std::sort(roh.begin(), roh.end());
    zeile("  Zum Vergleich: Median je Taste im nackten Steuerelement", roh[roh.size() / 2]);
  }

  // A key at the top, in the middle and at the end of the 30,000-line document, once
  // its layout is complete.
  bisRuhig();
  tastenUeberall(r, "31.000 Zeilen");

  // A fresh 30,000-line document: the first key typed as soon as it appears.
  {
    const QString frisch = pfad + "frisch.a51";
    QFile f(frisch);
    f.open(QIODevice::WriteOnly);
    f.write(quelltext(30000, 0));
    f.close();
    oeffnenUndTippen(frisch, "30.000 Zeilen, sofort eine Taste");
  }

  // A single line of a megabyte: opened without wrapping and read-only.
  {
    const QString lang = pfad + "lang.a51";
    QByteArray zeile1;
    while (zeile1.size() < 1000000) zeile1 += "mov a,#12h ; ";
    QFile f(lang);
    f.open(QIODevice::WriteOnly);
    f.write(zeile1 + "\r\nende\r\n");
    f.close();
    DialogScript::pushMessageBoxAnswer(MsgOk);
    c0 = cpu();
    t0 = Uhr::now();
    DateiLaden(lang);
    QCoreApplication::processEvents();
    RichTextBox& l = Dokument(AktDokument)->RichTextBox1();
    l.document()->documentLayout()->blockBoundingRect(l.document()->lastBlock());
    QCoreApplication::processEvents();
    t1 = Uhr::now();
    zeile("Oeffnen einer einzigen Zeile von 1 MB (gesetzt)", ms(t0, t1), cpu() - c0);
    l.editor()->setFocus();
    l.setSelStart(500000);
    std::vector<double> lt;
    auto taste = [&](int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
      t0 = Uhr::now();
      QTest::keyClick(l.editor(), Qt::Key(key), m);
      QCoreApplication::processEvents();
      lt.push_back(ms(t0, Uhr::now()));
    };
    for (QChar c : text) taste(c.toUpper().unicode());
    taste(Qt::Key_Return);
    const double zeichen = *std::max_element(lt.begin(), lt.end());
    lt.clear();
    for (int i = 0; i < 10; ++i) taste(Qt::Key_Right);
    for (int i = 0; i < 5; ++i) taste(Qt::Key_Left);
    taste(Qt::Key_Right, Qt::ControlModifier);
    taste(Qt::Key_End);
    taste(Qt::Key_Home);
    taste(Qt::Key_Down);
    taste(Qt::Key_Up);
    taste(Qt::Key_PageDown);
    taste(Qt::Key_PageUp);
    taste(Qt::Key_End, Qt::ControlModifier);
    taste(Qt::Key_Home, Qt::ControlModifier);
    taste(Qt::Key_End, Qt::ShiftModifier);
    std::sort(lt.begin(), lt.end());
    zeile("  Tippen (16 Zeichen und Enter): langsamste Taste", zeichen);
    zeile("  Pfeile, Bild, Ende, Pos1, Strg+Ende/Pos1: Median", lt[lt.size() / 2]);
    zeile("  Pfeile, Bild, Ende, Pos1, Strg+Ende/Pos1: langsamste", lt.back());
  }

  // The largest file a document window admits, of normal lines (only on request: it is slow),
  // and one just beyond it, which is refused at once.
  }

  if (nurWege || app.arguments().contains(QStringLiteral("--gross"))) {
    const QString gross = pfad + "groesste.a51";
    {
      QFile f(gross);
      f.open(QIODevice::WriteOnly);
      for (int start = 0; size_t(f.size()) < DokumentGrenze - 40000; start += 1000) f.write(quelltext(1000, start));
    }
    if (!nurWege) {
      oeffnenUndTippen(gross, "groesste zugelassene Datei normaler Zeilen");
      RichTextBox& g = Dokument(AktDokument)->RichTextBox1();
      std::printf("Groesste Datei: %d Zeichen, %d Zeilen\n", g.TextLength(), g.document()->blockCount());
      // Keys once the background layout is done.
      zeile("  danach im Hintergrund gesetzt (CPU bis zum Leerlauf)", bisRuhig());
      tastenUeberall(g, "groesste Datei");
      schliessen();
    }
    if (!nurErsetzen) langeWege(gross, "Groesste Datei, kurze Zeilen, Umbruch an:");
    // Lines that wrap into several display lines, up to the same size.
    const QString lang = pfad + "langzeilen.a51";
    {
      QFile f(lang);
      f.open(QIODevice::WriteOnly);
      QByteArray z;
      for (int i = 0; size_t(f.size()) < DokumentGrenze - 40000; ++i) {
        z = "\t\tdb\t\"Zeile " + QByteArray::number(i) + "\"";
        for (int k = 0; k < 12 + i % 30; ++k) z += ", wert" + QByteArray::number(k * 7 + i % 13) + " ";
        z += i % 3 == 0 ? "\t; lange Beschreibung dieser Tabelle und ihres Zwecks\r\n" : "\r\n";
        f.write(z);
      }
    }
    if (!nurErsetzen) {
      langeWege(lang, "Groesste Datei, lange Zeilen, Umbruch an:");
      OptKeinUmbruch() = true;
      langeWege(gross, "Groesste Datei, kurze Zeilen, Umbruch aus:");
      langeWege(lang, "Groesste Datei, lange Zeilen, Umbruch aus:");
      OptKeinUmbruch() = false;
    }
    allesErsetzen(gross, QStringLiteral("warte"), QStringLiteral("wartezeit"));
    const QString zuGross = pfad + "zugross.a51";
    {
      QFile f(zuGross);
      f.open(QIODevice::WriteOnly);
      f.resize(qint64(DokumentGrenze) + 1);
    }
    DialogScript::pushMessageBoxAnswer(MsgOk);
    const auto a0 = Uhr::now();
    DateiLaden(zuGross);
    zeile("Abweisen einer Datei knapp darueber", ms(a0, Uhr::now()), 0);
  }

  DialogScript::uninstall();
  delete mdi;
  return 0;
}

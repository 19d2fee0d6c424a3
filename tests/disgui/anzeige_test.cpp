// How the disassembler's windows appear: a long run paints the new document under the
// hourglass before it is loaded; the options dialog opens over the main window.
#include <QApplication>
#include <QTest>

#include "disassembler/gui/disassKonfig.h"
#include "disassembler/gui/disassembliere.h"
#include "testshell.h"
#include "../warten.h"

namespace tavrin::disasm::gui {
namespace {

using namespace platform;
using test::TestShell;

// Notes every paint of a widget of the frame's windows, and whether the hourglass showed.
struct PaintLog : QObject {
  struct Paint {
    QWidget* widget;
    bool hourglass;
  };
  std::vector<Paint> paints;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      if (auto* w = qobject_cast<QWidget*>(o))
        paints.push_back({w, WaitCursor::depth() > 0 && QApplication::overrideCursor() &&
                                 QApplication::overrideCursor()->shape() == Qt::WaitCursor});
    return false;
  }
};

TEST(LongRun, PaintsTheNewDocumentUnderTheHourglassBeforeItIsLoaded) {
  TestShell s;
  ScriptedDialogs script;
  s.frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(s.frame.frameWidget(), tavrin::testhilfe::kGeduldMs));
  std::string image(300000, '\0');
  for (size_t i = 0; i < image.size(); ++i) image[i] = char(i * 7);
  DialogScript::pushFileName(s.datei("gross.b51", image));
  PaintLog log;
  qApp->installEventFilter(&log);
  const RunResult r = Disassembliere();
  qApp->removeEventFilter(&log);
  ASSERT_EQ(r, RunResult::Loaded);
  ASSERT_EQ(s.dokumente.size(), 1u);
  test::Dokument& d = *s.dokumente.front();
  bool docPainted = false, framePainted = false;
  for (const auto& p : log.paints) {
    if (!p.hourglass) continue;
    if (d.frameWidget()->isAncestorOf(p.widget)) docPainted = true;
    if (s.frame.frameWidget()->isAncestorOf(p.widget)) framePainted = true;
  }
  EXPECT_TRUE(framePainted) << "the main window is painted during the run";
  EXPECT_TRUE(docPainted) << "the new document shows before the sweep ends";
  EXPECT_EQ(WaitCursor::depth(), 0) << "the hourglass goes with the loaded document";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(OptionsDialog, OpensCentredOverTheMainWindow) {
  TestShell s;
  ScriptedDialogs script;
  s.frame.setBounds(1500, 1500, 7500, 6000);
  s.frame.show();
  QRect seen;
  DialogScript::pushModalAction([&seen](Window& w) {
    seen = w.frameWidget()->frameGeometry();
    w.unload(UnloadCloseBox);
  });
  DisassKonfigZeigen();
  const QPoint owner = s.frame.frameWidget()->frameGeometry().center();
  EXPECT_LE((seen.center() - owner).manhattanLength(), 30)
      << "dialog at " << seen.x() << "," << seen.y() << ", main window centre " << owner.x() << "," << owner.y();
}

}  // namespace
}  // namespace tavrin::disasm::gui

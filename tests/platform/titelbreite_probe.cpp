// Shows a message box under the real window system, for titelbreite_x11.sh: first it
// prints how wide the box's caption is in the window manager's title font (the
// desktop's sans serif in bold at each point size given, at the screen's resolution),
// then it shows the box over a main window, in the program's own font as the IDE does,
// and ends when the box is closed. F5 makes it print where the box is once what came
// before has been handled ("lage x y breite hoehe"); F6 doubles the box's font, which makes
// it grow.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QFontMetrics>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/application.h"
#include "platform/dialogs.h"

namespace {

class Lage : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int taste = static_cast<QKeyEvent*>(e)->key();
    if (taste == Qt::Key_F6) {
      if (QWidget* box = QApplication::activeModalWidget()) {
        QFont f = box->font();
        if (f.pixelSize() > 0)
          f.setPixelSize(f.pixelSize() * 2);
        else
          f.setPointSizeF(f.pointSizeF() * 2);
        box->setFont(f);
      }
      return true;
    }
    if (taste != Qt::Key_F5) return false;
    // Posted after what the events before it set off.
    QTimer::singleShot(0, this, [] {
      const QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      const QRect g = box->geometry();
      std::printf("lage %d %d %d %d\n", g.x(), g.y(), g.width(), g.height());
      std::fflush(stdout);
    });
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavrin::platform::prepareApplication();
  const QString titel = QStringLiteral("Tavrin Assembler V4");
  for (int i = 1; i < argc; ++i) {
    const double punkte = std::atof(argv[i]);
    QFont wm(QStringLiteral("Sans"));
    wm.setBold(true);
    wm.setPointSizeF(punkte * app.primaryScreen()->physicalDotsPerInchY() / QFontMetricsF(wm).fontDpi());
    std::printf("text %s %d\n", argv[i], int(std::ceil(QFontMetricsF(wm).horizontalAdvance(titel))));
  }
  std::fflush(stdout);
  Lage lage;
  app.installEventFilter(&lage);
  QMainWindow haupt;
  haupt.setWindowTitle(QStringLiteral("Haupt"));
  haupt.resize(800, 600);
  haupt.show();
  QTimer::singleShot(0, &app, [&] {
    tavrin::platform::msgBox(QStringLiteral("\"abc\" wurde nicht gefunden."), tavrin::platform::MsgOkOnly, titel);
    app.quit();
  });
  return app.exec();
}

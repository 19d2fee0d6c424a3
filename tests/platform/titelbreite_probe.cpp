// Shows a message box under the real window system, for titelbreite_x11.sh: first it
// prints how wide the box's caption is in the window manager's title font (the
// desktop's sans serif in bold at each point size given, at the screen's resolution),
// then it shows the box over a main window, in the program's own font as the IDE does,
// and ends when the box is closed.
#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/application.h"
#include "platform/dialogs.h"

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

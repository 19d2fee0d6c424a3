// Entry point of the IDE: the main window with the file named on the command line.
#include <QApplication>
#include <QStringList>

#include "platform/application.h"
#include "shell/mdi.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavrin");
  tavrin::platform::prepareApplication();
  // The whole command line is one file name; blanks inside it stay.
  QStringList teile;
  for (int i = 1; i < argc; ++i) teile << QString::fromLocal8Bit(argv[i]);
  auto* hauptfenster = new tavrin::shell::frmMDI();
  if (!hauptfenster->MDIForm_Load(teile.join(QLatin1Char(' ')))) return 0;
  return app.exec();
}

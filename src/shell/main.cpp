// Entry point of the IDE: the main window with the file named on the command line.
#include <QApplication>
#include <string>

#include "platform/application.h"
#include "platform/privatefiles.h"
#include "shell/dokumentdatei.h"
#include "shell/mdi.h"

int main(int argc, char** argv) {
  // Taken before anything can change the working directory.
  const std::string start = tavrin::shell::StartVerzeichnis();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavrin");
  tavrin::platform::prepareApplication();
  tavrin::platform::removeLeftPrivateFolders();
  // The whole command line is one file name; blanks inside it stay. Its bytes are
  // kept as they are, whatever their encoding.
  std::string zeile;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) zeile += ' ';
    zeile += argv[i];
  }
  auto* hauptfenster = new tavrin::shell::frmMDI();
  if (!hauptfenster->MDIForm_Load(tavrin::shell::BefehlszeilenDatei(zeile, start))) return 0;
  return app.exec();
}

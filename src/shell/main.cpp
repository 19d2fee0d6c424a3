// Entry point of the IDE.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavrin");
  QLabel w(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Tavrin"));
  w.setWindowTitle("Tavrin");
  w.resize(800, 600);
  w.show();
  return app.exec();
}

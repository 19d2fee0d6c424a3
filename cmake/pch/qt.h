// Precompiled for the Qt-heavy targets: Qt's widget headers are most of what such a
// file compiles.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

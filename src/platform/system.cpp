// Clipboard text and program start.
#include "platform/system.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/uitexts.h"

namespace tavrin::platform {

// Wraps the application clipboard and launches other programs detached. startCalculator takes a
// command line from calculatorCommand, hands it to startProgram and turns a failure of either into
// a message box, while the two start functions report only through their result and the optional
// error text. Both use the replaceable starter when one is set, which is shared by the whole
// process, and QProcess otherwise.
QString clipboardText() { return QGuiApplication::clipboard()->text(); }
void setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
void clearClipboard() { QGuiApplication::clipboard()->clear(); }

namespace {
// Empty until setProgramStarter fills it; setting an empty function brings QProcess back.
std::function<bool(const QString&, const QStringList&)>& starter() {
  static std::function<bool(const QString&, const QStringList&)> s;
  return s;
}
}  // namespace

void setProgramStarter(std::function<bool(const QString&, const QStringList&)> s) { starter() = std::move(s); }

QString calculatorCommand() {
  // Trimmed so that a setting of blanks counts as unset and the search below runs. A command that
  // is set is returned unchecked; whether it starts shows only in startProgram.
  const QString set = SettingsStore::getSetting(SettingsApplication, ProgramsSection, CalculatorKey).trimmed();
  if (!set.isEmpty()) return set;
  for (const char* name : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "qalculate-qt",
                           "mate-calc", "xcalc"}) {
    if (!QStandardPaths::findExecutable(name).isEmpty()) return name;
  }
  return QString();
}

bool startProgram(const QString& commandLine, QString* error) {
  QStringList parts = QProcess::splitCommand(commandLine);
  // Blank text splits into no parts, and takeFirst needs at least one.
  if (parts.isEmpty()) {
    if (error) *error = QString::fromUtf8(texts::ProgramStartFailed) + commandLine;
    return false;
  }
  const QString program = parts.takeFirst();
  const bool ok = starter() ? starter()(program, parts) : QProcess::startDetached(program, parts);
  if (!ok && error) *error = QString::fromUtf8(texts::ProgramStartFailed) + commandLine;
  return ok;
}

bool startProgramPath(const QString& path, QString* error) {
  // An empty path fails here without reaching the starter.
  const bool ok = !path.isEmpty() && (starter() ? starter()(path, {}) : QProcess::startDetached(path, {}));
  if (!ok && error) *error = QString::fromUtf8(texts::ProgramStartFailed) + path;
  return ok;
}

bool startCalculator() {
  const QString cmd = calculatorCommand();
  if (cmd.isEmpty()) {
    const QString file = QDir(SettingsStore::location()).filePath(QString::fromUtf8(SettingsApplication) + ".conf");
    msgBox(QString::fromUtf8(texts::CalculatorNotFound)
               .arg(QDir::toNativeSeparators(file), QString::fromUtf8(ProgramsSection), QString::fromUtf8(CalculatorKey)),
           MsgOkOnly | MsgExclamation);
    return false;
  }
  QString error;
  if (!startProgram(cmd, &error)) {
    msgBox(error, MsgOkOnly | MsgExclamation);
    return false;
  }
  return true;
}

}  // namespace tavrin::platform

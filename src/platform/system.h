// The clipboard's plain text, and starting other programs (the calculator).
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace tavrin::platform {

QString clipboardText();
void setClipboardText(const QString& text);
void clearClipboard();

// Where the calculator setting lives: app "Tavrin", section "Programme", key "Rechner"
// (a command line, e.g. "gnome-calculator").
inline constexpr const char* ProgramsSection = "Programme";
inline constexpr const char* CalculatorKey = "Rechner";

// The calculator to start: the setting, else the first of a few common calculators
// found on the PATH; "" when there is none.
QString calculatorCommand();
// Starts the calculator; a clear message box when there is none or it does not start.
bool startCalculator();
// Starts a program detached ("program arg arg", quotes allowed). False with a reason.
bool startProgram(const QString& commandLine, QString* error = nullptr);
// Starts the program at `path` detached, with no arguments: the path is never
// split or handed to a shell. False with a reason.
bool startProgramPath(const QString& path, QString* error = nullptr);
// Replaces the way programs are started (tests record instead of starting).
void setProgramStarter(std::function<bool(const QString& program, const QStringList& args)> starter);

}  // namespace tavrin::platform

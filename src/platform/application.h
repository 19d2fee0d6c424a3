// What the program sets up once its QApplication exists: the UI font the window
// layouts are measured for, and German texts in Qt's own dialogs.
#pragma once
#include <QFont>
#include <functional>
#include <string>

namespace tavrin::platform {

// The font of every window and control: a metric-compatible sans font at the pixel
// size whose captions fit the twip geometry of the windows (falls back to the
// system's sans font when it is not installed).
QFont uiFont();

// Sets the UI font, the German locale and Qt's German translations (stock dialogs:
// file, colour, font, print), and catches the termination signals. Call once after
// creating the QApplication.
void prepareApplication();

// From now on SIGTERM, SIGINT and SIGHUP remove the program's private folders and
// the folders given to removeAtTermination and end the program as the signal would have (a signal the
// program was started with ignored stays ignored). Needs the QApplication; calling
// it again does nothing.
void catchTerminationSignals();

// Runs `cleanup` when the program is told to end by SIGTERM, SIGINT or SIGHUP, then
// ends it as the signal would have (catches them if not yet). The cleanup runs in
// the event loop, never in the signal handler itself. Needs the QApplication; each
// call adds one cleanup.
void onTerminationSignal(std::function<void()> cleanup);

// A folder that goes with the program when a termination signal ends it, even
// where the cleanups cannot run (a second signal, or an event loop that does not
// answer in time): the signal handler removes it with what it holds. Holds a few
// folders.
void removeAtTermination(const std::string& folder);

}  // namespace tavrin::platform

// Ties the compile road, the listing window, find and replace and the line prefix
// commands to the main window and the document windows.
#pragma once
#include <QString>

namespace tavrin::platform {
class MenuItem;
}

namespace tavrin::shell {

// The shell's state becomes the text commands' environment; the toolbar buttons of
// these commands work from now on. Called at start-up once AppPfad is set.
void compilerAnbinden();

// Gives the entries of a menu bar (the main window's or a document window's) their
// commands: listing, find, find next, replace, the line prefix commands, compile and
// the last report.
void compilerMenuesVerbinden(platform::MenuItem& menueleiste);

// Runs the command of a toolbar key of these commands; false for any other key.
bool compilerKnopf(const QString& key);

}  // namespace tavrin::shell

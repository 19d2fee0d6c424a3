// What the program sets up once its QApplication exists: the UI font the window
// layouts are measured for, and German texts in Qt's own dialogs.
#pragma once
#include <QFont>

namespace tavrin::platform {

// The font of every window and control: a metric-compatible sans font at the pixel
// size whose captions fit the twip geometry of the windows (falls back to the
// system's sans font when it is not installed).
QFont uiFont();

// Sets the UI font, the German locale and Qt's German translations (stock dialogs:
// file, colour, font, print). Call once after creating the QApplication.
void prepareApplication();

}  // namespace tavrin::platform

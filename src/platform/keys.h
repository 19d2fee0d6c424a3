// Key codes and shift masks as the key events pass them to handlers.
#pragma once
#include <QKeyEvent>

namespace tavrin::platform {

// Shift mask of key and mouse events.
enum ShiftMask : int { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

// Mouse buttons of mouse events.
enum MouseButtons : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

// Key codes of KeyDown/KeyUp (the virtual key codes: letters and digits are their
// upper-case ASCII codes).
enum KeyCode : int {
  KeyBack = 8, KeyTab = 9, KeyReturn = 13, KeyShift = 16, KeyControl = 17, KeyMenu = 18,
  KeyPause = 19, KeyCapital = 20, KeyEscape = 27, KeySpace = 32, KeyPageUp = 33,
  KeyPageDown = 34, KeyEnd = 35, KeyHome = 36, KeyLeft = 37, KeyUp = 38, KeyRight = 39,
  KeyDown = 40, KeyInsert = 45, KeyDelete = 46,
  KeyF1 = 112, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10, KeyF11, KeyF12,
};

// Key code of a Qt key, 0 when there is none.
int keyCodeOf(int qtKey);
// The Qt key of a key code (for building synthetic events), Qt::Key_unknown if none.
int qtKeyOf(int keyCode);
int shiftMaskOf(Qt::KeyboardModifiers mods);
int mouseButtonOf(Qt::MouseButton b);

// The character code that KeyPress sees for this key event, 0 when the key produces
// none: printable characters as their Windows-1252 code, Backspace 8, Enter 13, Esc 27,
// Ctrl+A..Ctrl+Z as 1..26.
int keyAsciiOf(const QKeyEvent& e);

}  // namespace tavrin::platform

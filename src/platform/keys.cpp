// Translation of Qt key events into key codes, character codes and shift masks.
#include "platform/keys.h"

#include "platform/text.h"

namespace tavrin::platform {

int keyCodeOf(int k) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // same codes
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return KeyF1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return KeyBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return KeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return KeyReturn;
    case Qt::Key_Shift: return KeyShift;
    case Qt::Key_Control: return KeyControl;
    case Qt::Key_Alt: return KeyMenu;
    case Qt::Key_Pause: return KeyPause;
    case Qt::Key_CapsLock: return KeyCapital;
    case Qt::Key_Escape: return KeyEscape;
    case Qt::Key_Space: return KeySpace;
    case Qt::Key_PageUp: return KeyPageUp;
    case Qt::Key_PageDown: return KeyPageDown;
    case Qt::Key_End: return KeyEnd;
    case Qt::Key_Home: return KeyHome;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    case Qt::Key_Insert: return KeyInsert;
    case Qt::Key_Delete: return KeyDelete;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return 190;
    default: return 0;
  }
}

int qtKeyOf(int code) {
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
  if (code >= KeyF1 && code <= KeyF1 + 23) return Qt::Key_F1 + (code - KeyF1);
  switch (code) {
    case KeyBack: return Qt::Key_Backspace;
    case KeyTab: return Qt::Key_Tab;
    case KeyReturn: return Qt::Key_Return;
    case KeyEscape: return Qt::Key_Escape;
    case KeySpace: return Qt::Key_Space;
    case KeyPageUp: return Qt::Key_PageUp;
    case KeyPageDown: return Qt::Key_PageDown;
    case KeyEnd: return Qt::Key_End;
    case KeyHome: return Qt::Key_Home;
    case KeyLeft: return Qt::Key_Left;
    case KeyUp: return Qt::Key_Up;
    case KeyRight: return Qt::Key_Right;
    case KeyDown: return Qt::Key_Down;
    case KeyInsert: return Qt::Key_Insert;
    case KeyDelete: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
  }
}

int shiftMaskOf(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= ShiftKey;
  if (m & Qt::ControlModifier) s |= CtrlKey;
  if (m & Qt::AltModifier) s |= AltKey;
  return s;
}

int mouseButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
  }
}

int keyAsciiOf(const QKeyEvent& e) {
  const int k = e.key();
  const bool ctrl = e.modifiers() & Qt::ControlModifier;
  const bool alt = e.modifiers() & Qt::AltModifier;
  if (alt) return 0;  // access keys, never text
  if (ctrl) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k - Qt::Key_A + 1;
    return 0;
  }
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0;  // focus moves
    default: break;
  }
  const QString t = e.text();
  if (t.size() != 1) return 0;
  const QChar c = t[0];
  if (c.unicode() < 32 || c.unicode() == 127) return 0;
  const int code = ansiCode(c);
  return code > 0 ? code : 0;
}

}  // namespace tavrin::platform

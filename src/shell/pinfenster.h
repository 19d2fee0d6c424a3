// The pin-picture window: one child window of the main window that shows the pin
// assignment picture of a controller at its own size.
#pragma once
#include "platform/controls.h"
#include "platform/window.h"

namespace tavrin::shell {

class FrmPins : public platform::Window {
  Q_OBJECT
 public:
  FrmPins();
  // The picture, at the top left corner of the client area, sized to its picture.
  platform::ImageBox* Image1;
};

// Tells the main window that the picture window became the active child.
void pinFensterAktiviert();

}  // namespace tavrin::shell

// The pin-picture window.
#include "shell/pinfenster.h"

#include "shell/hilfe.h"

namespace tavrin::shell {

namespace {
constexpr const char* Caption = "Anschlussbelegung";
}

// A child of the main window; without one (a tool run on its own) a window of its own.
FrmPins::FrmPins()
    : platform::Window("frmPins", platform::MdiFrame::instance() ? platform::WindowKind::MdiChild
                                                                 : platform::WindowKind::TopLevel) {
  setCaption(QString::fromUtf8(Caption));
  Image1 = new platform::ImageBox(this, "Image1");
  Image1->setBounds(0, 0, 0, 0);
  resize(4680 + (width() - scaleWidth()), 3195 + (height() - scaleHeight()));
  onActivate = [] { pinFensterAktiviert(); };
  // Snap back once the resize that is under way has finished: the frame applies its
  // own sizes after raising the event, and would undo a size set from inside it.
  onResize = [this] { QMetaObject::invokeMethod(this, [] { PinBildGroesse(); }, Qt::QueuedConnection); };
}

}  // namespace tavrin::shell

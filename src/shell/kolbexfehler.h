// The error box of the compile and find dialogs, which run the engine's routines.
#pragma once
#include <QString>

#include "platform/dialogs.h"
#include "platform/text.h"
#include "runtime/error.h"

namespace tavrin::shell {

inline void kolbexFehlerZeigen(const runtime::Error& e) {
  platform::msgBox(platform::fromAnsi(runtime::standardErrorText(e) + "\r\nSub: Kolbex"), platform::MsgOkOnly,
                   QStringLiteral("Fehler"));
}

}  // namespace tavrin::shell

// Catching and reporting failures at the event boundary.
#include "platform/errorboundary.h"

#include <new>

#include "platform/dialogs.h"
#include "platform/text.h"

namespace tavrin::platform {

namespace {
std::function<void(const runtime::Error&)>& reporter() {
  static std::function<void(const runtime::Error&)> r;
  return r;
}
}  // namespace

void setErrorReporter(std::function<void(const runtime::Error&)> r) { reporter() = std::move(r); }

void reportError(const runtime::Error& e) {
  if (reporter()) {
    reporter()(e);
    return;
  }
  msgBox(fromAnsi(runtime::standardErrorText(e)), MsgOkOnly | MsgCritical);
}

runtime::Error errorFromCurrentException() {
  try {
    throw;
  } catch (const runtime::Error& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return runtime::Error(7, "Tavrin", "Nicht gen\374gend Speicher");
  } catch (...) {
    return runtime::Error(51, "Tavrin", "Interner Fehler");
  }
}

}  // namespace tavrin::platform

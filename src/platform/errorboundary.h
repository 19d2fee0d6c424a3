// The event boundary: a failure inside an event handler is caught where the event
// was raised and reported with the standard "Fehler Nummer ..." message, so no
// handler ends the program.
#pragma once
#include <functional>
#include <stdexcept>
#include <utility>

#include "runtime/error.h"

namespace tavrin::platform {

// A test script found a dialog it had no answer for (or the wrong kind of answer).
// It is the one failure that passes every event boundary, so the test sees it.
class TestScriptError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Shows the standard message (Windows-1252 text from runtime::standardErrorText) in a
// message box with the application title, or hands the error to the reporter a test set.
void reportError(const runtime::Error& e);

// Replaces the reporter (tests); an empty function restores the message box.
void setErrorReporter(std::function<void(const runtime::Error&)> reporter);

// The error a caught exception stands for: runtime::Error as it is, any other
// exception as error 51 ("internal error") from source "Tavrin".
runtime::Error errorFromCurrentException();

// Runs f; any failure except TestScriptError is reported and swallowed.
// Returns false when f failed.
template <class F>
bool guarded(F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const TestScriptError&) {
    throw;
  } catch (...) {
    reportError(errorFromCurrentException());
    return false;
  }
}

// Calls an event handler, if one is set, inside the boundary.
template <class... Args, class... A>
void raiseEvent(const std::function<void(Args...)>& handler, A&&... args) {
  if (handler) guarded([&] { handler(std::forward<A>(args)...); });
}

}  // namespace tavrin::platform

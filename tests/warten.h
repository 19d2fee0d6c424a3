// Waiting in GUI tests: for a condition, never for a length of time. The bound only
// ends a test that would otherwise hang: a loaded machine (a build beside the tests,
// a run at idle priority) may take many times as long as a quiet one.
#pragma once
#include <QTest>
#include <QTimer>
#include <utility>

namespace tavrin::testhilfe {

inline constexpr int kGeduldMs = 300'000;

// Handles events until `bedingung` holds; false once the bound has passed.
template <typename F>
bool warteBis(F&& bedingung) {
  return QTest::qWaitFor(std::forward<F>(bedingung), kGeduldMs);
}

// One pass of the event loop with its timers: what is posted or due now has been
// handled (a timer of 0 ms started before this one has fired).
inline bool einDurchlauf() {
  QTimer marke;
  marke.setSingleShot(true);
  bool gelaufen = false;
  QObject::connect(&marke, &QTimer::timeout, [&] { gelaufen = true; });
  marke.start(0);
  return warteBis([&] { return gelaufen; });
}

}  // namespace tavrin::testhilfe

#pragma once
#include <functional>

#include "runtime/error.h"

// The number of the error f raises, 0 when it raises none.
inline int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const tavrin::runtime::Error& e) {
    return e.Number;
  }
  return 0;
}

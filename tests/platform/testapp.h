// One QApplication for a GUI test executable, created before the first test.
#pragma once
#include "../qtumgebung.h"

namespace tavrin::platform::testing {

inline ::testing::Environment* const qtEnvironment = testhilfe::umgebung("platform_test");

}  // namespace tavrin::platform::testing

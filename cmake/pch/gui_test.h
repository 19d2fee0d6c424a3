// Precompiled for the GUI tests: Qt's widget headers and GoogleTest.
#include "qt.h"
#include "test.h"

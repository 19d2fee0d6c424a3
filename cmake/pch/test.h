// Precompiled for the tests: GoogleTest and the standard headers they use most.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

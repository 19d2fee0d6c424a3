// One QApplication for a GUI test executable, created before the first test.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tavrin::platform::testing {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!QApplication::instance()) {
      static int argc = 1;
      static char name[] = "platform_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }
};

inline ::testing::Environment* const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace tavrin::platform::testing

// Test support for the wizard windows: one application and main frame per test
// program, the German locale and a fixed clock, scripted dialogs, and a fresh wizard
// window per test.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

#include "platform/dialogs.h"
#include "platform/window.h"
#include "runtime/codec.h"
#include "runtime/numtext.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/treiber.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tavrin::wizards::test {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!QApplication::instance()) {
      static int argc = 1;
      static char name[] = "wizards_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
      auto* frame = new platform::MdiFrame("frmMDI");
      frame->setBounds(0, 0, 15000, 11000);
      frame->show();
    }
  }
};

inline ::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The clock of every generated head in the tests.
inline runtime::DateTime testZeit() { return {2024, 5, 5, 14, 3, 7}; }

// A fresh, loaded wizard of type T per test; every dialog must be scripted.
template <class T>
class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::DialogScript::install();
    w = new T();
    w->laden();
  }
  void TearDown() override {
    if (w && !w->isUnloaded()) w->unload();
    flushDeletes();
    platform::DialogScript::uninstall();
  }

  // Settings as the user makes them; each must succeed.
  void setze(std::initializer_list<const char*> settings) {
    for (const char* s : settings) {
      QString error;
      ASSERT_TRUE(einstellen(*w, QString::fromUtf8(s), &error)) << s << ": " << error.toStdString();
    }
  }
  // The preview as UTF-8 with LF, for readable comparisons.
  std::string vorschau() const {
    std::string t = runtime::cp1252ToUtf8(w->Text1->Text());
    std::string out;
    for (char c : t)
      if (c != '\r') out += c;
    return out;
  }
  template <class C>
  C& ctl(const char* name, int index = -1) {
    C* c = w->template find<C>(name, index);
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }

  runtime::ScopedLocale locale{runtime::germanLocale()};
  runtime::ScopedClock clock{testZeit()};
  T* w = nullptr;
};

}  // namespace tavrin::wizards::test

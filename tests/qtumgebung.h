// One QApplication per GUI test program, made before the first test.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tavrin::testhilfe {

// nachStart runs once the application exists. An owning environment deletes the
// application after the last test (after vorEnde), so that it is gone before the
// program's exit handlers run; otherwise it lives to the end of the program.
class QtUmgebung : public ::testing::Environment {
 public:
  enum Besitz { Bleibt, Eigen };
  explicit QtUmgebung(std::string name, Besitz besitz = Bleibt, std::function<void()> nachStart = {},
                      std::function<void()> vorEnde = {})
      : name_(std::move(name)), besitz_(besitz), nachStart_(std::move(nachStart)), vorEnde_(std::move(vorEnde)) {}

  void SetUp() override {
    if (QApplication::instance()) return;
    // The application refers to argc and argv as long as it lives, maybe past this object.
    static int argc = 1;
    static char name[32] = {};
    static char* argv[] = {name, nullptr};
    name_.copy(name, sizeof name - 1);
    app_ = new QApplication(argc, argv);
    if (nachStart_) nachStart_();
  }
  void TearDown() override {
    if (besitz_ != Eigen) return;
    if (vorEnde_) vorEnde_();
    delete app_;
    app_ = nullptr;
  }

 private:
  std::string name_;
  Besitz besitz_;
  std::function<void()> nachStart_, vorEnde_;
  QApplication* app_ = nullptr;
};

// Runs the deletions that deleteLater() queued.
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Registers the program's environment; use as `inline auto* const x = umgebung(...)`.
inline QtUmgebung* umgebung(std::string name, QtUmgebung::Besitz besitz = QtUmgebung::Bleibt,
                            std::function<void()> nachStart = {}, std::function<void()> vorEnde = {}) {
  auto* u = new QtUmgebung(std::move(name), besitz, std::move(nachStart), std::move(vorEnde));
  ::testing::AddGlobalTestEnvironment(u);
  return u;
}

}  // namespace tavrin::testhilfe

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

#include "../qtumgebung.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "runtime/codec.h"
#include "runtime/numtext.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/treiber.h"

namespace tavrin::wizards::test {

inline QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The wizards open as children of a main frame.
inline ::testing::Environment* const qtEnvironment =
    testhilfe::umgebung("wizards_test", testhilfe::QtUmgebung::Bleibt, [] {
      auto* frame = new platform::MdiFrame("frmMDI");
      frame->setBounds(0, 0, 15000, 11000);
      frame->show();
    });

using testhilfe::flushDeletes;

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
  std::string programm() const { return vorschau(); }
  bool enthaelt(const char* utf8) const { return programm().find(utf8) != std::string::npos; }
  long laeufe() const { return w->erzeugungen(); }
  // How many runs one setting made.
  long laeufe(const char* setting) {
    const long vorher = w->erzeugungen();
    setze({setting});
    return w->erzeugungen() - vorher;
  }
  // The last message box shown, and how many were.
  platform::DialogCall letzteMeldung() const {
    const auto& log = platform::DialogScript::log();
    return log.empty() ? platform::DialogCall{} : log.back();
  }
  size_t meldungen() const { return platform::DialogScript::log().size(); }
  void antworte(int antwort) { platform::DialogScript::pushMessageBoxAnswer(antwort); }
  // The last message was a "Konflikt" question with this text.
  void erwarteKonflikt(const char* utf8) {
    const auto m = letzteMeldung();
    EXPECT_EQ(m.title, "Konflikt");
    EXPECT_EQ(m.style, platform::MsgYesNo | platform::MsgExclamation);
    EXPECT_EQ(m.prompt, QString::fromUtf8(utf8));
  }
  bool aktiv(const char* name, int index = -1) { return w->template find<platform::Control>(name, index)->enabled(); }
  bool sichtbar(const char* name, int index = -1) {
    return w->template find<platform::Control>(name, index)->visible();
  }
  // Focus away from the page's boxes (their LostFocus runs).
  void verlasse() { ctl<platform::TextBox>("SText5").setFocus(); }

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

// The "Konflikt" questions of the 8052-family serial and timer pages, as the user reads them.
constexpr const char* KonfliktT1Generator =
    "Timer 1 wird bereits für andere Zwecke verwendet.\r\n Soll diese Verwendung aufgehoben werden und möchten "
    "Sie Timer 1 als Baudratengenerator benutzen?";
constexpr const char* KonfliktT2Generator =
    "Timer 2 wird bereits für andere Zwecke verwendet.\r\n Soll diese Verwendung aufgehoben werden und möchten "
    "Sie Timer 2 als Baudratengenerator benutzen?";
constexpr const char* KonfliktT1Seite =
    "Timer 1 wird bereits als Baudratengenerator verwendet. Möchten Sie diese Zuordnung aufheben?";
constexpr const char* KonfliktT2Seite =
    "Timer 2 wird bereits als Baudratengenerator verwendet.\r\nMöchten Sie diese Zuordnung aufheben?";

// A fixed host and an assembler in its start state, for tests of directives,
// declarations and macros that drive the engine one statement at a time.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "assembler/assembler.h"
#include "fixed_time.h"
#include "runtime/textfile.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51::testing {

class DirHost : public Host {
 public:
  void messageBox(const std::string& text, const std::string&) override { boxes += text + "|"; }
  std::string appPath() const override { return dir; }
  std::string tempPath() const override { return temp; }
  std::string sourceDirectory() const override { return source; }
  std::tm now() const override { return test::fixedTime(2024, 5, 5); }
  bool documentText(const std::string& caption, std::string& text) const override {
    for (const auto& [c, t] : windows)
      if (runtime::UCase(c) == runtime::UCase(caption)) {
        text = t;
        return true;
      }
    return false;
  }
  void reportAppend(const std::string& text) override { report += text; }
  void reportSet(const std::string& text) override { report = text; }

  std::string dir, temp, source, boxes, report;
  std::map<std::string, std::string> windows;  // caption -> unsaved text
};

class DirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = (fs::path(TAVRIN_TEST_BIN_DIR) / "asm_dir_files" / info->name()).string() + "/";
    fs::remove_all(dir);
    fs::create_directories(dir + "tmp");
    ort = pfadText(dir);
    host.dir = dir;
    host.temp = dir + "tmp/";
    host.source = dir;
    startState();
  }

  void startState() { a.reset(); }

  // Hands one statement to the directive handler as the first statement of a new line.
  bool directive(std::string text) {
    a.ensureRow(a.ZeilenIndex);
    a.FehlerNr = 0;
    return a.DirektiveAuswerten(text);
  }
  // The message of the row the last directive closed.
  const std::string& message() { return a.Zeilentabelle[a.ZeilenIndex - 1][1]; }
  void write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir + name).parent_path());
    ASSERT_TRUE(runtime::writeFileBytes(dir + name, text));
  }

  std::string dir;
  std::string ort;  // `dir` as messages and reports name it: in the code page's letters
  DirHost host;
  Assembler a{host};
};

}  // namespace tavrin::asm51::testing

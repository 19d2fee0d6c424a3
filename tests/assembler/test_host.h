// A Host for assembler tests: private program, temp and source directories, a
// fixed clock, and the message boxes and report text collected for checks.
#pragma once
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "assembler/assembler.h"
#include "runtime/textfile.h"

namespace tavrin::asm51::test {

// A new owner-only directory under the system's temp directory, with a trailing "/".
inline std::string makeTempDir(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return {};
  return std::string(buf.data()) + "/";
}

class TestHost : public Host {
 public:
  // The program directory holds the CPU files of data/ and of tests/assembler/cpu/.
  TestHost() {
    temp_ = makeTempDir("tavrin-asm-tmp-");
    app_ = makeTempDir("tavrin-asm-app-");
    source_ = makeTempDir("tavrin-asm-src-");
    for (const char* dir : {TAVRIN_SOURCE_DIR "/data", TAVRIN_SOURCE_DIR "/tests/assembler/cpu"}) {
      std::error_code ec;
      for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".cpu")
          std::filesystem::copy_file(e.path(), app_ + e.path().filename().string(),
                                     std::filesystem::copy_options::overwrite_existing, ec);
    }
  }
  ~TestHost() override {
    std::error_code ec;
    for (const std::string* d : {&temp_, &app_, &source_})
      if (!d->empty()) std::filesystem::remove_all(*d, ec);
  }
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  void doEvents() override {
    ++events;
    if (onEvents) onEvents();
  }
  void messageBox(const std::string& text, const std::string& title) override { boxes.emplace_back(text, title); }
  std::string appPath() const override { return app_; }
  std::string tempPath() const override { return temp_; }
  std::string sourceDirectory() const override { return source_; }
  std::tm now() const override {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 5;
    t.tm_hour = 10;
    return t;
  }
  bool documentText(const std::string& caption, std::string& text) const override {
    auto it = windows.find(caption);
    if (it == windows.end()) return false;
    text = it->second;
    return true;
  }
  void reportAppend(const std::string& text) override { report += text; }
  void reportSet(const std::string& text) override { report = text; }

  // Writes a file into the source directory.
  void writeSourceFile(const std::string& name, const std::string& text) const {
    runtime::writeFileBytes(source_ + name, text);
  }
  // Runs the engine on `source` as the compile command does: TmpFile.tmp in the
  // temp directory, the file name source directory + "Test.a51".
  RunResult run(Assembler& a, const std::string& source, RunOptions options = quiet()) {
    runtime::writeFileBytes(temp_ + "TmpFile.tmp", source);
    lastName = source_ + "Test.a51";
    return a.Kolbex(lastName, options);
  }
  // No output file ticked.
  static RunOptions quiet() {
    RunOptions o;
    o.binary = o.hex = o.listing = o.symbols = false;
    return o;
  }

  std::vector<std::pair<std::string, std::string>> boxes;  // text, title
  std::string report;
  std::map<std::string, std::string> windows;               // caption -> unsaved text
  std::function<void()> onEvents;
  int events = 0;
  std::string lastName;

 private:
  std::string temp_, app_, source_;
};

// The code bytes of a code string (with or without its trailing TABs), and its
// address (-1 when it has none).
inline std::vector<int> codeBytes(const std::string& code, int* address = nullptr) {
  std::vector<int> bytes;
  auto hex = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
  };
  size_t i = 0;
  int a = -1;
  if (code.size() >= 4 && hex(code[0]) >= 0 && hex(code[1]) >= 0 && hex(code[2]) >= 0 && hex(code[3]) >= 0) {
    a = ((hex(code[0]) * 16 + hex(code[1])) * 16 + hex(code[2])) * 16 + hex(code[3]);
    i = 4;
  }
  if (address) *address = a;
  while (i < code.size()) {
    if (code[i] == '\t' || code[i] == ' ') {
      ++i;
      continue;
    }
    if (i + 1 < code.size() && hex(code[i]) >= 0 && hex(code[i + 1]) >= 0) {
      bytes.push_back(hex(code[i]) * 16 + hex(code[i + 1]));
      i += 2;
    } else {
      bytes.push_back(-1);  // not a byte field
      ++i;
    }
  }
  return bytes;
}

}  // namespace tavrin::asm51::test

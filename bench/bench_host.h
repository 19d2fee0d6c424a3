// The host of the assembler benchmarks: a private temporary folder, which is also
// the source's folder, removed afterwards; the last message box is kept.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assembler/assembler.h"

namespace tavrin::bench {

class BenchHost : public tavrin::asm51::Host {
 public:
  BenchHost() {
    std::string pattern = (std::filesystem::temp_directory_path() / "asm_bench-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    dir_ = mkdtemp(buf.data()) ? std::string(buf.data()) + "/" : std::string("/tmp/");
  }
  ~BenchHost() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void messageBox(const std::string& text, const std::string&) override { failure = text; }
  std::string appPath() const override { return TAVRIN_PROGRAM_DIR; }
  std::string tempPath() const override { return dir_; }
  std::string sourceDirectory() const override { return dir_; }
  std::string failure;

 private:
  std::string dir_;
};

}  // namespace tavrin::bench

// Fuzz target of the assembler engine: one whole run per input. The input is the
// source text, optionally followed by further files, each after a line "%%": the
// k-th lands in the run's own folder as f<k>.a51 and f<k>.cpu, so that include and
// CPU directives read what the fuzzer wrote. That folder is the program directory
// too (with the delivered CPU files) and holds the temporary and output files.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "runtime/textfile.h"

namespace {

class FuzzHost : public tavrin::asm51::Host {
 public:
  FuzzHost() {
    // Output files are replaced on every run; on a disk file system that costs a
    // flush each time, in memory it does not.
    std::error_code ec;
    std::filesystem::path basis =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (basis / "asm_fuzz-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) std::abort();
    dir_ = std::string(buf.data()) + "/";
    for (const auto& e : std::filesystem::directory_iterator(TAVRIN_PROGRAM_DIR, ec))
      if (e.path().extension() == ".cpu")
        std::filesystem::copy_file(e.path(), dir_ + e.path().filename().string(), ec);
  }
  ~FuzzHost() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void messageBox(const std::string&, const std::string&) override {}
  std::string appPath() const override { return dir_; }
  std::string tempPath() const override { return dir_; }
  std::string sourceDirectory() const override { return dir_; }
  std::tm now() const override { return std::tm{}; }

 private:
  std::string dir_;
};

}  // namespace

// Files the input may bring besides the source.
constexpr int kMaxFiles = 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzHost host;
  static tavrin::asm51::Assembler assembler(host);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kTrenner = "\n%%\n";
  size_t ende = input.find(kTrenner);
  tavrin::runtime::writeFileBytes(host.tempPath() + "TmpFile.tmp", input.substr(0, ende));
  for (int k = 1; k <= kMaxFiles; ++k) {
    const std::string basis = host.tempPath() + "f" + std::to_string(k);
    if (ende == std::string_view::npos) {
      std::remove((basis + ".a51").c_str());
      std::remove((basis + ".cpu").c_str());
      continue;
    }
    const size_t start = ende + kTrenner.size();
    ende = input.find(kTrenner, start);
    const std::string_view inhalt = input.substr(start, ende == std::string_view::npos ? ende : ende - start);
    tavrin::runtime::writeFileBytes(basis + ".a51", inhalt);
    tavrin::runtime::writeFileBytes(basis + ".cpu", inhalt);
  }
  tavrin::asm51::RunOptions options;
  options.binary = options.hex = options.listing = options.symbols = true;
  std::string name = host.tempPath() + "Fuzz.a51";
  assembler.Kolbex(name, options);
  return 0;
}

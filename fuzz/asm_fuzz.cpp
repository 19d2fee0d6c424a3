// Fuzz target of the assembler engine: one whole run per input, the input being
// the source text. The program directory holds the delivered CPU files; the run's
// temporary and output files live in one private directory of the process.
#include <unistd.h>

#include <cstdint>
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
  }
  ~FuzzHost() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void messageBox(const std::string&, const std::string&) override {}
  std::string appPath() const override { return TAVRIN_PROGRAM_DIR; }
  std::string tempPath() const override { return dir_; }
  std::string sourceDirectory() const override { return dir_; }
  std::tm now() const override { return std::tm{}; }

 private:
  std::string dir_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzHost host;
  static tavrin::asm51::Assembler assembler(host);
  tavrin::runtime::writeFileBytes(host.tempPath() + "TmpFile.tmp",
                                  std::string_view(reinterpret_cast<const char*>(data), size));
  tavrin::asm51::RunOptions options;
  options.binary = options.hex = options.listing = options.symbols = true;
  std::string name = host.tempPath() + "Fuzz.a51";
  assembler.Kolbex(name, options);
  return 0;
}

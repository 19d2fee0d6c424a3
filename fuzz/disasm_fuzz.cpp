// Fuzz target of the disassembler: one whole run per input. The first byte picks
// the options (labels, sorting); the rest is the image file, read as HEX when its
// first line looks like a record and as a binary image otherwise.
#include <cstdint>
#include <string>
#include <string_view>

#include "disassembler/run.h"

namespace {

class FuzzHost : public tavrin::disasm::Host {
 public:
  void messageBox(const std::string&, const std::string&) override {}
  std::string appPath() const override { return TAVRIN_PROGRAM_DIR; }
  std::string tempPath() const override { return "/tmp/"; }
  std::tm now() const override { return std::tm{}; }
  bool readCpuNames(const std::string& cpuTyp, tavrin::disasm::NameResolver& names) override {
    // The CPU file is the same on every run: read it once.
    if (!cached_) {
      ok_ = Host::readCpuNames(cpuTyp, cachedNames_);
      cached_ = true;
    }
    names = cachedNames_;
    return ok_;
  }
  std::string openFile(const tavrin::disasm::OpenFileRequest&) override { return "/fuzz/Bild.hex"; }
  bool DateiPruefen(const std::string&) override { return true; }
  std::optional<uint64_t> fileLength(const std::string&) override { return image.size(); }
  bool readFile(const std::string&, std::string& bytes) override {
    bytes.assign(image);
    return true;
  }
  void documentLoad(std::string_view text) override { loaded = text.size(); }

  std::string_view image;
  size_t loaded = 0;

 private:
  bool cached_ = false, ok_ = false;
  tavrin::disasm::NameResolver cachedNames_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzHost host;
  if (size == 0) return 0;
  tavrin::disasm::Options options;
  options.OptMitLabels = data[0] & 1;
  options.OptAdressenSortieren = data[0] & 2;
  host.image = std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);
  tavrin::disasm::Settings settings;
  tavrin::disasm::Disassembliere(host, settings, options);
  return 0;
}

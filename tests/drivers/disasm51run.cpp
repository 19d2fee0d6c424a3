// disasm51run [--labels] [--sorted] [--cpu TYPE] FILE
// Runs the disassembler on FILE as the menu command does with those options and
// prints the text of the new document; messages go to standard error. Exit 1 when
// no document was loaded.
#include <cstdio>
#include <cstring>
#include <string>

#include "disassembler/run.h"
#include "heap.h"

namespace {

class ConsoleHost : public tavrin::disasm::Host {
 public:
  explicit ConsoleHost(std::string file) : file_(std::move(file)) {}

  void messageBox(const std::string& text, const std::string& title) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  }
  std::string appPath() const override { return TAVRIN_PROGRAM_DIR; }
  std::string tempPath() const override { return "/tmp/"; }
  std::string openFile(const tavrin::disasm::OpenFileRequest&) override { return file_; }
  void documentLoad(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }

 private:
  std::string file_;
};

// Standard error through C stdio: the C++ streams would set up their locales at
// every start of this short-lived process.
int usage() {
  std::fputs("usage: disasm51run [--labels] [--sorted] [--cpu TYPE] FILE\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tavrin::disasm::Options options;
  tavrin::disasm::Settings settings;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--labels")) {
      options.OptMitLabels = true;
    } else if (!std::strcmp(argv[i], "--sorted")) {
      options.OptAdressenSortieren = true;
    } else if (!std::strcmp(argv[i], "--cpu") && i + 1 < argc) {
      settings.CpuTyp = argv[++i];
    } else if (argv[i][0] == '-' || !file.empty()) {
      return usage();
    } else {
      file = argv[i];
    }
  }
  if (file.empty()) return usage();
  ConsoleHost host(file);
  return tavrin::disasm::Disassembliere(host, settings, options) == tavrin::disasm::RunResult::Loaded ? 0 : 1;
}

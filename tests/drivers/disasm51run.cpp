// disasm51run [--labels] [--sorted] [--cpu TYPE] FILE
// Runs the disassembler on FILE as the menu command does with those options and
// prints the text of the new document; messages go to standard error. Exit 1 when
// no document was loaded.
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "assembler/assembler.h"
#include "disassembler/run.h"
#include "ausgabe.h"
#include "pfad.h"
#include "heap.h"
#include "runtime/codec.h"

namespace {

// The engine speaks Windows-1252, as the IDE hands it the file's name: here the
// name's letters, mapped back to the file system's bytes wherever the file is used.
// Everything printed is UTF-8, as asm51run prints.
class ConsoleHost : public tavrin::disasm::Host {
 public:
  explicit ConsoleHost(std::string file) : file_(std::move(file)), text_(tavrin::asm51::pfadText(file_)) {}

  void messageBox(const std::string& text, const std::string& title) override {
    // The engine has the name in the code page; on the screen it is the user's own.
    const std::string zeile = ersetzt(utf8(ersetzt(text, file_, text_)), utf8(text_), tavrin::drivers::pfadGezeigt(file_));
    std::fprintf(stderr, "%s: %s\n", utf8(title).c_str(), zeile.c_str());
  }
  std::string appPath() const override { return TAVRIN_PROGRAM_DIR; }
  std::string tempPath() const override { return "/tmp/"; }
  std::string openFile(const tavrin::disasm::OpenFileRequest&) override { return text_; }
  bool DateiPruefen(const std::string& path) override { return Host::DateiPruefen(nativ(path)); }
  std::optional<uint64_t> fileLength(const std::string& path) override { return Host::fileLength(nativ(path)); }
  bool readFile(const std::string& path, std::string& bytes) override { return Host::readFile(nativ(path), bytes); }
  void documentLoad(std::string_view text) override { utf8Ausgeben(text); }

 private:
  static std::string utf8(std::string_view cp1252) { return tavrin::runtime::cp1252ToUtf8(cp1252); }
  // The document in UTF-8 without a copy: its ASCII runs, nearly all of it, go out
  // from the engine's text as they stand, every other byte as its character's bytes.
  static void utf8Ausgeben(std::string_view text) {
    std::fflush(stdout);
    iovec teile[kTeile];
    iovec* frei = teile;
    int fehler = 0;
    tavrin::runtime::cp1252Utf8Stuecke(text, [&](std::string_view teil) {
      *frei++ = {const_cast<char*>(teil.data()), teil.size()};
      if (frei == teile + kTeile) {
        if (!fehler) fehler = tavrin::drivers::allesSchreiben(STDOUT_FILENO, teile, kTeile);
        frei = teile;
      }
    });
    if (!fehler) fehler = tavrin::drivers::allesSchreiben(STDOUT_FILENO, teile, size_t(frei - teile));
    ausgabeFehler = fehler;
  }

 public:
  // The errno of the document's output, 0 while it went out whole.
  static inline int ausgabeFehler = 0;

 private:
  static constexpr size_t kTeile = IOV_MAX;
  static std::string ersetzt(std::string s, const std::string& von, const std::string& zu) {
    for (size_t p = 0; !von.empty() && (p = s.find(von, p)) != std::string::npos; p += zu.size())
      s.replace(p, von.size(), zu);
    return s;
  }
  std::string nativ(const std::string& path) const { return path == text_ ? file_ : path; }

  std::string file_, text_;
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
  const bool geladen = tavrin::disasm::Disassembliere(host, settings, options) == tavrin::disasm::RunResult::Loaded;
  if (ConsoleHost::ausgabeFehler) return tavrin::drivers::ausgabeNichtGeschrieben("disasm51run", ConsoleHost::ausgabeFehler);
  return geladen ? 0 : 1;
}

// asm51run [--lst] [--bin] [--hex] [--sym] FILE
// Assembles FILE as the compile dialog does with those output check boxes ticked
// (none named: HEX and listing, the dialog's defaults). The output files go beside
// FILE, the compile report to standard output (UTF-8), message boxes to standard
// error. Exit 0 after a complete run, 1 after a failure message, 2 on bad arguments.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "ausgabe.h"
#include "pfad.h"
#include "heap.h"
#include "runtime/codec.h"
#include "runtime/privatefolder.h"
#include "runtime/textfile.h"
#include "runtime/vbstring.h"

namespace {

class ConsoleHost : public tavrin::asm51::Host {
 public:
  ConsoleHost(tavrin::runtime::PrivateFolder& folder, std::string text, std::string source)
      : folder_(folder), text_(std::move(text)), source_(std::move(source)) {}

  void messageBox(const std::string& text, const std::string& title) override {
    std::cerr << tavrin::runtime::cp1252ToUtf8(title) << ": " << tavrin::runtime::cp1252ToUtf8(text) << "\n";
  }
  std::string appPath() const override { return TAVRIN_PROGRAM_DIR; }
  std::string tempPath() const override { return folder_.path() + "/"; }
  std::string sourceDirectory() const override { return source_; }
  void reportAppend(const std::string& text) override { report += text; }
  void reportSet(const std::string& text) override { report = text; }

  // The private folder's files go through the descriptor it holds.
  bool writeTempFile(const std::string& name, std::string_view bytes) override {
    return folder_.writeFileRenewing(name, bytes) == 0;
  }
  // TmpFile.tmp lost with its folder before the run read it is written again, in a
  // new one where the folder went.
  std::string readTempFile(const std::string& name) override {
    std::string out;
    int error = 0;
    auto status = folder_.readFile(name, out, &error);
    const bool quelle = name == kQuelle && !quelleGelesen_;
    if (status == tavrin::runtime::ReadStatus::NotFound && quelle) {
      if (const int e = folder_.writeFileRenewing(name, text_); e != 0) throw tavrin::runtime::fileError(e);
      status = folder_.readFile(name, out, &error);
    }
    if (status != tavrin::runtime::ReadStatus::Ok) throw folder_.readFileError(status, error, name);
    if (quelle) {
      quelleGelesen_ = true;
      std::string().swap(text_);
    }
    return out;
  }
  void removeTempFile(const std::string& name) override { folder_.removeFile(name); }

  static constexpr char kQuelle[] = "TmpFile.tmp";
  std::string report;

 private:
  tavrin::runtime::PrivateFolder& folder_;
  std::string text_, source_;
  bool quelleGelesen_ = false;
};

// Removes the private folder and the outputs under way and ends, as is safe in a
// signal handler. Caught before the folder is made: it knows the folder's every name.
extern "C" void beendenBeiSignal(int signal) {
  tavrin::runtime::removeUnfinishedOutputs();
  tavrin::runtime::removeOwnFoldersNow();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void terminationCleanup() {
  struct sigaction sa {};
  sa.sa_handler = beendenBeiSignal;
  sigemptyset(&sa.sa_mask);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &sa, nullptr);
}

std::string gezeigt(const std::string& pfad) { return tavrin::drivers::pfadGezeigt(pfad); }

int usage() {
  std::cerr << "usage: asm51run [--lst] [--bin] [--hex] [--sym] FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tavrin::asm51::RunOptions options;
  bool named = false;
  bool lst = false, bin = false, hex = false, sym = false;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--lst")) lst = named = true;
    else if (!std::strcmp(argv[i], "--bin")) bin = named = true;
    else if (!std::strcmp(argv[i], "--hex")) hex = named = true;
    else if (!std::strcmp(argv[i], "--sym")) sym = named = true;
    else if (argv[i][0] == '-' || !file.empty()) return usage();
    else file = argv[i];
  }
  if (file.empty()) return usage();
  if (named) {
    options.listing = lst;
    options.binary = bin;
    options.hex = hex;
    options.symbols = sym;
  }

  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(file, ec);
  if (ec || !tavrin::runtime::fileExists(path.string())) {
    std::cerr << "asm51run: " << gezeigt(file) << " kann nicht gelesen werden\n";
    return 2;
  }
  // Read, size checked, before anything is copied: a huge file is refused at once.
  std::string source;
  if (const auto status = tavrin::runtime::readFileChecked(path.string(), source);
      status != tavrin::runtime::ReadStatus::Ok) {
    const tavrin::runtime::Error e = tavrin::runtime::readError(status, path.string());
    std::cerr << "Fehler: " << tavrin::runtime::cp1252ToUtf8(tavrin::runtime::standardErrorText(e)) << ": "
              << gezeigt(path.string()) << "\n";
    return 1;
  }

  const std::string tmp = tavrin::runtime::temporaryFolder();
  if (tmp.empty()) {
    std::cerr << "asm51run: kein temporäres Verzeichnis\n";
    return 1;
  }
  terminationCleanup();
  // Folders of runs that were killed go first; a running one's stays.
  tavrin::runtime::removeLeftFolders(tmp, "asm51run-");
  tavrin::runtime::PrivateFolder folder(tmp, "asm51run-");
  if (!folder.made()) {
    std::cerr << "asm51run: kein temporäres Verzeichnis\n";
    return 1;
  }
  // Through the folder's descriptor only: a link someone puts at its name is never
  // written through. Where the folder goes, a new one is made and named.
  const std::string erster = folder.path();
  if (folder.writeFileRenewing(ConsoleHost::kQuelle, source) != 0) {
    std::cerr << (folder.made() ? "asm51run: TmpFile.tmp kann nicht geschrieben werden\n"
                                : "asm51run: kein tempor\303\244res Verzeichnis\n");
    folder.remove();
    return 1;
  }
  ConsoleHost host(folder, std::move(source), path.parent_path().string() + "/");
  tavrin::asm51::Assembler assembler(host);
  host.report = " arbeite ...\r\n";
  std::string name = path.string();
  tavrin::asm51::RunResult result = assembler.Kolbex(name, options);
  if (folder.renewals() > 0)
    std::cerr << "asm51run: das tempor\303\244re Verzeichnis " << gezeigt(erster) << " wurde entfernt"
              << (folder.made() ? ", neu angelegt: " + gezeigt(folder.path()) : "; kein tempor\303\244res Verzeichnis")
              << "\n";
  folder.remove();

  std::string out = tavrin::runtime::cp1252ToUtf8(host.report);
  std::string().swap(host.report);
  // CR LF to LF, in place: the text between two CRs moves down whole.
  if (size_t n = out.find('\r'); n != std::string::npos) {
    for (size_t von = n; von != std::string::npos;) {
      const size_t cr = von;
      von = out.find('\r', cr + 1);
      const size_t start = cr + 1 < out.size() && out[cr + 1] == '\n' ? cr + 1 : cr;
      const size_t ende = von == std::string::npos ? out.size() : von;
      std::memmove(out.data() + n, out.data() + start, ende - start);
      n += ende - start;
    }
    out.resize(n);
  }
  if (!out.empty() && out.back() != '\n') out += '\n';
  if (const int fehler = tavrin::drivers::allesSchreiben(STDOUT_FILENO, out))
    std::_Exit(tavrin::drivers::ausgabeNichtGeschrieben("asm51run", fehler));
  // The tables die with the process: freeing tens of thousands of rows one by one
  // would only cost time.
  std::_Exit(result == tavrin::asm51::RunResult::Complete ? 0 : 1);
}

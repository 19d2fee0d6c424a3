// The disassembler run: dialog, messages, document steps, options, and golden outputs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/textfile.h"
#include "test_host.h"

namespace tavrin::disasm {
namespace {

namespace fs = std::filesystem;
using test::MemoryHost;

std::string body(const std::string& text) {  // the lines after the two header lines
  size_t p = text.find("\r\n");
  p = text.find("\r\n", p + 2);
  return text.substr(p + 2);
}

TEST(Run, CancelledDialogAndFailedCpuFileDoNothing) {
  MemoryHost h;
  EXPECT_EQ(Disassembliere(h, {}, {}), RunResult::Cancelled);
  EXPECT_TRUE(h.dialogShown);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(h.steps.empty());

  MemoryHost cpu;
  cpu.cpuOk = false;
  cpu.chosen = "/x/a.bin";
  EXPECT_EQ(Disassembliere(cpu, {}, {}), RunResult::Failed);
  EXPECT_FALSE(cpu.dialogShown);
  EXPECT_EQ(cpu.messages.size(), 1u);
}

TEST(Run, OpenDialogRequest) {
  MemoryHost h;
  Settings s;
  s.initialDirectory = "/home/q/src/";
  Disassembliere(h, s, {});
  EXPECT_EQ(h.request.title, "Hex/Bin\344rdatei \366ffnen");
  EXPECT_EQ(h.request.initialDirectory, "/home/q/src/");
  EXPECT_EQ(h.request.filter,
            "Hexdateien (*.z51)|*.z51|Hexdateien (*.hex)|*.hex|Bin\344rdateien (*.b51)|*.b51|"
            "Alle Dateien (*.*)|*.*");
}

TEST(Run, FileMessagesBeforeTheDocument) {
  MemoryHost missing;
  missing.chosen = "/nicht/da/prog.z51";
  EXPECT_EQ(Disassembliere(missing, {}, {}), RunResult::Failed);
  ASSERT_EQ(missing.messages.size(), 1u);
  EXPECT_EQ(missing.messages[0],
            "Tavrin Assembler V4|Datei kann nicht ge\366ffnet werden: /nicht/da/prog.z51  76");
  EXPECT_TRUE(missing.steps.empty());  // the directory is not remembered
  // In a folder that is there the file alone is missing.
  MemoryHost fehlt;
  fehlt.chosen = std::string(TAVRIN_TEST_BIN_DIR) + "nicht_da.z51";
  EXPECT_EQ(Disassembliere(fehlt, {}, {}), RunResult::Failed);
  EXPECT_EQ(fehlt.messages,
            std::vector<std::string>{"Tavrin Assembler V4|Datei kann nicht ge\366ffnet werden: " + fehlt.chosen + "  53"});

  MemoryHost empty;
  empty.chosen = "/x/leer.bin";
  empty.files[empty.chosen] = "";
  EXPECT_EQ(Disassembliere(empty, {}, {}), RunResult::Failed);
  EXPECT_EQ(empty.messages, std::vector<std::string>{"Tavrin Assembler V4|/x/leer.bin : Leere Datei"});
  EXPECT_TRUE(empty.steps.empty());
}

TEST(Run, SizeLimitsCloseTheNewDocument) {
  MemoryHost big;
  big.chosen = "/x/big.bin";
  big.files[big.chosen] = std::string(300001, '\0');
  EXPECT_EQ(Disassembliere(big, {}, {}), RunResult::Failed);
  EXPECT_EQ(big.messages,
            std::vector<std::string>{"Fehler|Datei ist 300001 gro\337. Kann maximal 300000 Byte verarbeiten."});
  EXPECT_EQ(big.steps, (std::vector<std::string>{"dir /x/big.bin", "create", "progress on", "close"}));

  MemoryHost hex;
  hex.chosen = "/x/big.z51";
  std::string line = ":F0000000" + std::string(480, '0') + "00\r\n";
  for (int i = 0; i < 1251; ++i) hex.files[hex.chosen] += line;
  EXPECT_EQ(Disassembliere(hex, {}, {}), RunResult::Failed);
  EXPECT_EQ(hex.messages,
            std::vector<std::string>{"Fehler|Datei ist zu gro\337. Kann maximal 300000 Byte verarbeiten."});
  EXPECT_EQ(hex.steps.back(), "close");

  MemoryHost fits;
  fits.chosen = "/x/fits.bin";
  fits.files[fits.chosen] = std::string(300000, '\0');
  EXPECT_EQ(Disassembliere(fits, {}, {}), RunResult::Loaded);
  EXPECT_TRUE(fits.messages.empty());
  EXPECT_EQ(fits.progress.back(), 100);
}

// Real files through the default readers: special files and huge files are refused
// from what the file system says, before anything is read.
class FileHost : public MemoryHost {
 public:
  bool DateiPruefen(const std::string& path) override { return Host::DateiPruefen(path); }
  std::optional<uint64_t> fileLength(const std::string& path) override { return Host::fileLength(path); }
  bool readFile(const std::string& path, std::string& bytes) override {
    ++reads;
    return Host::readFile(path, bytes);
  }
  int reads = 0;
};

TEST(Run, SpecialAndHugeFilesAreRefusedUnread) {
  const std::string dir = std::string(TAVRIN_TEST_BIN_DIR) + "disasm_special/";
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(mkfifo((dir + "pipe.z51").c_str(), 0600), 0);
  for (const std::string& path : {dir + "pipe.z51", std::string("/dev/zero")}) {
    FileHost h;
    h.chosen = path;
    EXPECT_EQ(Disassembliere(h, {}, {}), RunResult::Failed) << path;
    EXPECT_EQ(h.messages, std::vector<std::string>{"Tavrin Assembler V4|Datei kann nicht ge\366ffnet werden: " +
                                                   path + "  75"});
    EXPECT_EQ(h.reads, 0);
  }

  // A sparse file of 1 GB: its size alone refuses it.
  const std::string big = dir + "big.bin";
  {
    std::FILE* f = std::fopen(big.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ftruncate(fileno(f), 1073741824), 0);
    std::fclose(f);
  }
  FileHost h;
  h.chosen = big;
  EXPECT_EQ(Disassembliere(h, {}, {}), RunResult::Failed);
  EXPECT_EQ(h.messages,
            std::vector<std::string>{"Fehler|Datei ist 1073741824 gro\337. Kann maximal 300000 Byte verarbeiten."});
  EXPECT_EQ(h.reads, 0);
  fs::remove_all(dir);
}

TEST(Run, DamagedHexFileIsNamedAndStillListed) {
  MemoryHost h;
  h.chosen = "/x/bad.z51";
  h.files[h.chosen] = ":0100000004FB\r\n:0100010004FF\r\n:00000001FF\r\n";
  EXPECT_EQ(Disassembliere(h, {}, {}), RunResult::Loaded);
  EXPECT_EQ(h.messages, std::vector<std::string>{
                            "Tavrin Assembler V4|Die Hexdatei ist fehlerhaft, Zeile 2: Pr\374fsumme falsch"});
  EXPECT_EQ(body(h.loaded), "0000\t04\t\t\t\tinc a\r\n0001\t04\t\t\t\tinc a\r\n");
}

TEST(Run, UnexpectedErrorIsReportedAndClosesTheDocument) {
  MemoryHost h;
  h.chosen = "/x/weg.bin";
  h.files[h.chosen] = "\x01\x02";
  h.failRead = true;
  EXPECT_EQ(Disassembliere(h, {}, {}), RunResult::Failed);
  EXPECT_EQ(h.messages, std::vector<std::string>{
                            "Fehler|Fehler #  53 wurde ausgel\366st von Tavrin\r\nDatei nicht gefunden"});
  EXPECT_EQ(h.steps.back(), "close");
}

TEST(Run, DocumentCaptionAndSteps) {
  EXPECT_EQ(documentCaption("prog.z51", "d51"), "Disassembling prog.d51");
  EXPECT_EQ(documentCaption("a.b.hex", "d51"), "Disassembling a.d51");
  EXPECT_EQ(documentCaption("ROM", "d51"), "Disassembling d51");

  MemoryHost h;
  h.chosen = "/x/prog.z51";
  h.files[h.chosen] = ":0300000002010049\r\n:00000001FF\r\n";
  Options o;
  o.OptAdressenSortieren = true;
  o.OptMitLabels = true;
  Settings s;
  s.Endungen[4] = "dis";
  EXPECT_EQ(Disassembliere(h, s, o), RunResult::Loaded);
  EXPECT_EQ(h.caption, "Disassembling prog.dis");
  EXPECT_EQ(h.text, "Dateigr\366\337e 32 Byte.\r\nSortiere Daten...\r\nErzeuge Labels...");
  EXPECT_EQ(h.steps, (std::vector<std::string>{"dir /x/prog.z51", "create", "progress on",
                                               "progress off", "load"}));
  EXPECT_EQ(h.loaded, "; Tavrin Disassembler, Datei: /x/prog.z51\r\n#cpu = 8032\r\nljmp 0100h\r\n");
}

TEST(Run, SortingOnlyForHexData) {
  MemoryHost h;
  h.chosen = "/x/down.z51";
  h.files[h.chosen] = ":01001000E40B\r\n:010000000400FF\r\n:00000001FF\r\n";
  EXPECT_EQ(Disassembliere(h, {}, {}), RunResult::Loaded);
  EXPECT_EQ(body(h.loaded), "0010\tE4\t\t\t\tclr a\r\n0000\t04\t\t\t\tinc a\r\n");
  Options sorted;
  sorted.OptAdressenSortieren = true;
  EXPECT_EQ(Disassembliere(h, {}, sorted), RunResult::Loaded);
  EXPECT_EQ(body(h.loaded), "0000\t04\t\t\t\tinc a\r\n0010\tE4\t\t\t\tclr a\r\n");

  // A binary image is never sorted, and one byte gives one line.
  MemoryHost b;
  b.chosen = "/x/one.bin";
  b.files[b.chosen] = "\xE4";
  EXPECT_EQ(Disassembliere(b, {}, sorted), RunResult::Loaded);
  EXPECT_EQ(body(b.loaded), "0000\tE4\t\t\t\tclr a\r\n");
  EXPECT_EQ(b.text, "Dateigr\366\337e 1 Byte.");
}

// The names come from the program directory's CPU file through the assembler's reader.
class DiskCpuHost : public MemoryHost {
 public:
  std::string appPath() const override { return TAVRIN_PROGRAM_DIR; }
  bool readCpuNames(const std::string& type, NameResolver& out) override {
    return Host::readCpuNames(type, out);
  }
};

TEST(Run, NamesFromTheCpuFile) {
  DiskCpuHost probe;
  NameResolver none;
  if (probe.readCpuNames("NOPE", none)) GTEST_SKIP() << "the CPU file reader is not there yet";
  EXPECT_EQ(probe.messages.size(), 1u);  // the reader's own message

  DiskCpuHost h;
  h.chosen = "/x/p.bin";
  h.files[h.chosen] = std::string("\x75\x81\x2F\xD2\xAF", 5);
  Settings s;
  s.CpuTyp = "8032";
  ASSERT_EQ(Disassembliere(h, s, {}), RunResult::Loaded);
  EXPECT_EQ(body(h.loaded),
            "0000\t75\t81\t2F\t\tmov SP, #2Fh\t; 47d = '/'\r\n0003\tD2\tAF\t\t\tsetb EA\r\n");

  DiskCpuHost missing;
  missing.chosen = "/x/p.bin";
  s.CpuTyp = "NOPE";
  EXPECT_EQ(Disassembliere(missing, s, {}), RunResult::Failed);
  EXPECT_FALSE(missing.dialogShown);
}

// Golden outputs: each file in cases/ (not *.d51) is disassembled in both layouts and
// compared with <name>.d51 and <name>.labels.d51. TAVRIN_REWRITE_GOLDEN=1 rewrites them.
TEST(Run, GoldenFiles) {
  const fs::path dir = fs::path(TAVRIN_SOURCE_DIR) / "tests/disassembler/cases";
  const bool rewrite = std::getenv("TAVRIN_REWRITE_GOLDEN") != nullptr;
  int seen = 0;
  for (const auto& f : fs::directory_iterator(dir)) {
    const fs::path in = f.path();
    if (in.extension() == ".d51" || in.filename().string()[0] == '.') continue;
    std::string bytes;
    ASSERT_TRUE(runtime::readFileBytes(in.string(), bytes));
    for (bool labels : {false, true}) {
      MemoryHost h;
      h.chosen = in.filename().string();
      h.files[h.chosen] = bytes;
      Options o;
      o.OptMitLabels = labels;
      ASSERT_EQ(Disassembliere(h, {}, o), RunResult::Loaded) << in;
      fs::path expected = in;
      expected.replace_extension(labels ? ".labels.d51" : ".d51");
      if (rewrite) {
        ASSERT_TRUE(runtime::writeFileBytes(expected.string(), h.loaded));
        continue;
      }
      std::string want;
      ASSERT_TRUE(runtime::readFileBytes(expected.string(), want)) << expected;
      EXPECT_EQ(h.loaded, want) << expected;
    }
    ++seen;
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace tavrin::disasm

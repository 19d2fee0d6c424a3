// The disasm51run driver: the document text on standard output, messages and exit code 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../ausfuehren.h"
#include "runtime/textfile.h"

namespace {

struct Result {
  int exit = -1;
  std::string out;
};

Result run(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {std::string(TAVRIN_TEST_BIN_DIR) + "disasm51run"};
  argv.insert(argv.end(), args.begin(), args.end());
  tavrin::testsupport::Wege wege;
  wege.fehlerMitAusgabe = true;
  const tavrin::testsupport::Ausfuehrung a = tavrin::testsupport::ausfuehren(argv, wege);
  return {a.exit, a.out};
}

TEST(Driver, PrintsTheDocumentOrTheMessage) {
  const std::string cases = TAVRIN_SOURCE_DIR "/tests/disassembler/cases/";
  Result ok = run({"--labels", cases + "mixed.z51"});
  EXPECT_EQ(ok.exit, 0);
  // The overlapping record is listed, and named as the first unsound line.
  EXPECT_EQ(ok.out.find("Tavrin Assembler V4: Die Hexdatei ist fehlerhaft, Zeile 5: Adressen schon von einer fr\xC3\xBCheren Zeile belegt\n"), 0u) << ok.out;
  EXPECT_NE(ok.out.find("\n; Tavrin Disassembler, Datei: "), std::string::npos);
  EXPECT_NE(ok.out.find("\r\n#cpu = 8032\r\n"), std::string::npos);
  EXPECT_NE(ok.out.find("ljmp L0100h\r\n"), std::string::npos);
  Result sorted = run({"--sorted", cases + "mixed.z51"});
  EXPECT_EQ(sorted.exit, 0);
  EXPECT_NE(sorted.out.find("\r\n0000\t02\t00\t01\tljmp 0001h\r\n"), std::string::npos) << sorted.out;

  const std::string empty = std::string(TAVRIN_TEST_BIN_DIR) + "disasm_driver_empty.bin";
  tavrin::runtime::writeFileBytes(empty, "");
  Result none = run({empty});
  EXPECT_EQ(none.exit, 1);
  EXPECT_NE(none.out.find(empty + " : Leere Datei"), std::string::npos);
  std::remove(empty.c_str());

  EXPECT_EQ(run({}).exit, 2);
}

// Messages and the document in UTF-8, as asm51run prints; a name still in the code
// page's bytes shows as its letters, one in UTF-8 as it is, and both files are read.
TEST(Driver, PrintsUtf8AndNamesFilesAsTheirLetters) {
  const std::string ordner = std::string(TAVRIN_TEST_BIN_DIR) + "disasm_driver_namen/";
  std::filesystem::remove_all(ordner);
  std::filesystem::create_directories(ordner);
  std::string hex;
  ASSERT_TRUE(tavrin::runtime::readFileBytes(TAVRIN_SOURCE_DIR "/tests/disassembler/cases/mixed.z51", hex));
  for (const char* name : {"M\xFCller.z51", "Z\xC3\xA4hler.z51"}) {
    ASSERT_TRUE(tavrin::runtime::writeFileBytes(ordner + name, hex));
    const Result r = run({ordner + name});
    EXPECT_EQ(r.exit, 0) << name;
    EXPECT_NE(r.out.find("fr\xC3\xBCheren Zeile"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("; Tavrin Disassembler, Datei: " + ordner + (name[0] == 'M' ? "M\xC3\xBCller.z51" : name) + "\r\n"),
              std::string::npos) << r.out;
  }
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(ordner + "S\xE4ge.bin", ""));
  const Result leer = run({ordner + "S\xE4ge.bin"});
  EXPECT_EQ(leer.exit, 1);
  EXPECT_NE(leer.out.find(ordner + "S\xC3\xA4ge.bin : Leere Datei"), std::string::npos) << leer.out;
  const Result fehlt = run({ordner + "W\xE4rme.bin"});
  EXPECT_NE(fehlt.out.find(ordner + "W\xC3\xA4rme.bin  53"), std::string::npos) << fehlt.out;
}

// Messages name a file in the user's letters, its folder's name on disk in UTF-8 or in
// the code page's byte ("\xC4rger" with C4h) alike, a letter the code page lacks as
// it is, and a control character in a name as "?": an ESC would act on the terminal.
TEST(Driver, MessagesNameFoldersInTheUsersLettersAndControlsAsQuestionMarks) {
  const std::string oben = std::string(TAVRIN_TEST_BIN_DIR) + "disasm_driver_ordner/";
  // On the disk, and shown: a letter outside the code page stays as it is, a byte
  // the code page leaves undefined is a "?".
  const std::pair<const char*, const char*> ordner[] = {{"\xC3\x84rger", "\xC3\x84rger"},
                                                        {"\xC4rger", "\xC3\x84rger"},
                                                        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},
                                                        {"\x81\xC4rger", "?\xC3\x84rger"}};
  for (const auto& [aufDerPlatte, alsText] : ordner) {
    const std::string gezeigt = oben + alsText + "/";
    std::filesystem::remove_all(oben);
    const std::string dir = oben + aufDerPlatte + "/";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "leer\x1B[2J.bin", ""));
    const Result leer = run({dir + "leer\x1B[2J.bin"});
    EXPECT_EQ(leer.exit, 1);
    EXPECT_NE(leer.out.find(gezeigt + "leer?[2J.bin : Leere Datei"), std::string::npos) << leer.out;
    EXPECT_EQ(leer.out.find('\x1B'), std::string::npos) << leer.out;
    const Result fehlt = run({dir + "fehlt.bin"});
    EXPECT_EQ(fehlt.exit, 1);
    EXPECT_NE(fehlt.out.find(gezeigt + "fehlt.bin  53"), std::string::npos) << fehlt.out;
  }
  std::filesystem::remove_all(oben);
}

}  // namespace

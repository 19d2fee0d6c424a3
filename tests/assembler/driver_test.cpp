// The asm51run driver on a really full file system: what it leaves and what it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "../fulldisk.h"
#include "runtime/textfile.h"

namespace {

namespace fs = std::filesystem;

struct Lauf {
  int exit = -1;
  std::string out, err;
};

Lauf asm51run(const std::string& args, const std::string& errDatei) {
  Lauf r;
  const std::string cmd = std::string(TAVRIN_TEST_BIN_DIR) + "asm51run " + args + " 2>'" + errDatei + "'";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int status = pclose(p);
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  tavrin::runtime::readFileBytes(errDatei, r.err);
  return r;
}

std::string lesen(const std::string& pfad) {
  std::string s;
  EXPECT_TRUE(tavrin::runtime::readFileBytes(pfad, s)) << pfad;
  return s;
}

// The listing does not fit, the HEX file does: the old listing stays byte for byte,
// the HEX file is this run's, and the message and the report name the listing.
TEST(Asm51run, AFullFolderKeepsTheOldListingAndSaysSo) {
  const std::string dir = (fs::path(TAVRIN_TEST_BIN_DIR) / "asm51run_voll").string() + "/";
  fs::remove_all(dir);
  fs::create_directories(dir);
  tavrin::testsupport::SmallDisk disk(dir);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs here: the driver runs in a process of its own";
  std::string programm;
  for (int i = 0; i < 400; ++i)
    programm += "\tmov a,#" + std::to_string(i % 256) + "\t; ein Kommentar, der das Listing lang macht\r\n";
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "Test.a51", programm));
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "Test.l51", "altes Listing\r\n"));
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "Test.z51", ":0100000000FF\r\n:00000001FF\r\n"));
  disk.leaveFree(8192);

  const std::string errDatei = (fs::path(TAVRIN_TEST_BIN_DIR) / "asm51run_voll.err").string();
  const Lauf voll = asm51run("--lst --hex '" + dir + "Test.a51'", errDatei);
  EXPECT_EQ(voll.exit, 1);
  EXPECT_EQ(voll.err, "Fehler: Fehler Nummer 61 wurde ausgel\303\266st von Tavrin\r\nDatentr\303\244ger voll: " + dir +
                          "Test.l51\r\nSub: Kolbex\n");
  EXPECT_NE(voll.out.find(" 400 Zeilen \303\274bersetzt."), std::string::npos) << voll.out;
  const std::string zeile = "\nAusgabedatei nicht geschrieben, Datentr\303\244ger voll: " + dir + "Test.l51\n";
  EXPECT_EQ(voll.out.substr(voll.out.size() - std::min(voll.out.size(), zeile.size())), zeile) << voll.out;
  EXPECT_EQ(lesen(dir + "Test.l51"), "altes Listing\r\n");
  const std::string hex = lesen(dir + "Test.z51");

  // With room again, the same run writes both, the HEX file as it was.
  disk.leaveFree(200000);
  const Lauf platz = asm51run("--lst --hex '" + dir + "Test.a51'", errDatei);
  EXPECT_EQ(platz.exit, 0) << platz.err;
  EXPECT_EQ(lesen(dir + "Test.z51"), hex);
  EXPECT_NE(lesen(dir + "Test.l51").find("\tmov a,#255\t; ein Kommentar"), std::string::npos);
  EXPECT_EQ(hex.substr(0, 9), ":20000000");
}

}  // namespace

// The private folder's files go through the descriptor it holds: a link put at its
// name is never followed, a folder taken away is made anew. Dead folders go with
// their whole tree, however deep, without following a link inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "runtime/privatefolder.h"

using namespace tavrin::runtime;
namespace fs = std::filesystem;

namespace {

class Privatordner : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = (fs::temp_directory_path() / ("privatordner-test-" + std::to_string(::getpid()))).string() + "/";
    fs::remove_all(base_);
    fs::create_directories(base_ + "tmp");
    fs::create_directories(base_ + "ziel");
  }
  void TearDown() override { fs::remove_all(base_); }

  std::vector<std::string> namen(const std::string& dir) {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(dir)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
  // The folder at `pfad` removed and a link to ziel/ put at its name.
  void ersetzen(const std::string& pfad) {
    fs::remove_all(pfad);
    ASSERT_EQ(::symlink((base_ + "ziel").c_str(), pfad.c_str()), 0);
  }

  std::string base_;
};

TEST_F(Privatordner, FilesAreWrittenReadAndRemovedByName) {
  PrivateFolder f(base_ + "tmp", "test-");
  ASSERT_TRUE(f.made());
  EXPECT_EQ(f.writeFile("TmpFile.tmp", "alt"), 0);
  EXPECT_EQ(f.writeFile("TmpFile.tmp", "\tnop\r\n"), 0);
  std::string text;
  EXPECT_EQ(f.readFile("TmpFile.tmp", text), ReadStatus::Ok);
  EXPECT_EQ(text, "\tnop\r\n");
  struct stat st;
  ASSERT_EQ(::stat((f.path() + "/TmpFile.tmp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Only the file itself: no new file is left beside it.
  EXPECT_EQ(namen(f.path()), std::vector<std::string>{"TmpFile.tmp"});

  for (const char* falsch : {"", ".", "..", "a/b", "../ziel"}) {
    EXPECT_EQ(f.writeFile(falsch, "x"), EINVAL) << falsch;
    EXPECT_EQ(f.readFile(falsch, text), ReadStatus::NotFound) << falsch;
  }
  // A FIFO, a folder or a link in it is refused at once, never waited on or followed.
  ASSERT_EQ(::mkfifo((f.path() + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir((f.path() + "/ordner").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("TmpFile.tmp", (f.path() + "/link").c_str()), 0);
  for (const char* name : {"fifo", "ordner", "link"}) {
    int fehler = 0;
    EXPECT_EQ(f.readFile(name, text, &fehler), ReadStatus::NotRegular) << name;
    EXPECT_EQ(fehler, kNotRegularFile) << name;
  }
  EXPECT_NE(f.writeFile("ordner", "x"), 0);
  EXPECT_TRUE(fs::is_directory(f.path() + "/ordner"));

  int fehler = 0;
  EXPECT_EQ(f.removeFile("TmpFile.tmp"), 0);
  EXPECT_EQ(f.removeFile("TmpFile.tmp"), ENOENT);
  EXPECT_EQ(f.readFile("TmpFile.tmp", text, &fehler), ReadStatus::NotFound);
  EXPECT_EQ(f.readFileError(ReadStatus::NotFound, fehler, "TmpFile.tmp").Number, 53);
  f.remove();
  EXPECT_TRUE(namen(base_ + "tmp").empty());
}

// A link put at the folder's name while it is held: nothing goes through it. Its
// files are still read through the descriptor where the folder was only renamed;
// where it was removed, the next write makes a new one.
TEST_F(Privatordner, ALinkAtItsNameIsNeverFollowed) {
  PrivateFolder f(base_ + "tmp", "test-");
  ASSERT_TRUE(f.made());
  const std::string erster = f.path();
  ASSERT_EQ(f.writeFile("TmpFile.tmp", "eigen"), 0);
  ASSERT_EQ(::rename(erster.c_str(), (base_ + "weg").c_str()), 0);
  ASSERT_EQ(::symlink((base_ + "ziel").c_str(), erster.c_str()), 0);
  ASSERT_EQ(fs::copy_file(base_ + "weg/TmpFile.tmp", base_ + "ziel/TmpFile.tmp"), true);
  ASSERT_EQ(::chmod((base_ + "ziel/TmpFile.tmp").c_str(), 0644), 0);
  std::string text;
  EXPECT_EQ(f.readFile("TmpFile.tmp", text), ReadStatus::Ok);
  EXPECT_EQ(f.writeFile("TmpFile.tmp", "neu"), 0);
  EXPECT_EQ(f.removeFile("TmpFile.tmp"), 0);
  EXPECT_EQ(namen(base_ + "ziel"), std::vector<std::string>{"TmpFile.tmp"});

  // Removed: a new folder, and the link stays where it is, untouched.
  fs::remove_all(base_ + "weg");
  EXPECT_EQ(f.writeFile("TmpFile.tmp", "x"), ENOENT);
  EXPECT_EQ(f.writeFileRenewing("TmpFile.tmp", "neu"), 0);
  EXPECT_EQ(f.renewals(), 1);
  EXPECT_NE(f.path(), erster);
  EXPECT_TRUE(fs::is_symlink(erster));
  EXPECT_EQ(f.readFile("TmpFile.tmp", text), ReadStatus::Ok);
  EXPECT_EQ(text, "neu");
  std::string fremd;
  ASSERT_EQ(readFileChecked(base_ + "ziel/TmpFile.tmp", fremd), ReadStatus::Ok);
  EXPECT_EQ(fremd, "eigen");
  EXPECT_EQ(namen(base_ + "ziel"), std::vector<std::string>{"TmpFile.tmp"});

  // Replaced by a link between two uses: ensure() makes a new one too.
  ersetzen(f.path());
  EXPECT_TRUE(f.ensure());
  EXPECT_EQ(f.renewals(), 2);
  EXPECT_EQ(f.writeFile("TmpFile.tmp", "x"), 0);
  EXPECT_EQ(namen(base_ + "ziel"), std::vector<std::string>{"TmpFile.tmp"});
  f.remove();
  for (const std::string& n : namen(base_ + "tmp")) EXPECT_TRUE(fs::is_symlink(base_ + "tmp/" + n)) << n;
}

// A dead folder's tree of 40 levels, with files on the way and links inside that
// lead out of it, goes whole at the next sweep; what the links lead to stays.
TEST_F(Privatordner, ADeadTreeGoesWhateverItsDepth) {
  const std::string tot = base_ + "tmp/test-Tief01";
  ASSERT_TRUE(fs::create_directories(base_ + "draussen/unter"));
  ASSERT_TRUE(writeFileBytes(base_ + "draussen/unter/bleibt", "x"));
  std::string ebene = tot;
  for (int i = 0; i < 40; ++i) {
    ebene += "/e" + std::to_string(i);
    ASSERT_TRUE(fs::create_directories(ebene));
    ASSERT_TRUE(writeFileBytes(ebene + "/datei", "x"));
    if (i % 10 == 5) {
      ASSERT_EQ(::symlink((base_ + "draussen").c_str(), (ebene + "/raus").c_str()), 0);
      ASSERT_TRUE(fs::create_directories(ebene + "/neben/a/b"));
    }
  }
  // Many names in one folder too: they take several passes of reading.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(writeFileBytes(tot + "/e0/f" + std::to_string(i), "x"));
  EXPECT_EQ(removeLeftFolders(base_ + "tmp", "test-"), 1);
  EXPECT_TRUE(namen(base_ + "tmp").empty());
  EXPECT_TRUE(fs::exists(base_ + "draussen/unter/bleibt"));

  // removeTreeAt, the same.
  ASSERT_TRUE(fs::create_directories(base_ + "baum"));
  ebene = base_ + "baum";
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(fs::create_directories(ebene += "/x"));
  ASSERT_EQ(::symlink((base_ + "draussen").c_str(), (ebene + "/raus").c_str()), 0);
  removeTreeAt(AT_FDCWD, (base_ + "baum").c_str());
  EXPECT_FALSE(fs::exists(base_ + "baum"));
  EXPECT_TRUE(fs::exists(base_ + "draussen/unter/bleibt"));
}

}  // namespace

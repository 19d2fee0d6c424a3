// Line splitting and whole-file reading and writing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <sys/xattr.h>
#include <climits>
#include <dlfcn.h>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <vector>
#include <sys/file.h>
#include <sys/wait.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>

#include "runtime/textfile.h"
#include "../fulldisk.h"
#include "../rechte.h"
#include "../acl.h"
#include "../tausch.h"
#include "../zweiternutzer.h"

using namespace tavrin::runtime;

namespace {
std::vector<std::string> lines(const std::string& text) {
  LineReader r(text);
  std::vector<std::string> out;
  std::string line;
  while (r.readLine(line)) out.push_back(line);
  EXPECT_TRUE(r.atEnd());
  EXPECT_FALSE(r.readLine(line));
  return out;
}
}  // namespace

TEST(LineReader, LineEnds) {
  using V = std::vector<std::string>;
  struct Case { const char* name; std::string text; V expected; };
  const Case cases[] = {
      {"empty file", "", V{}},
      {"CR LF", "a\r\nb\r\n", V{"a", "b"}},
      {"LF", "a\nb\n", V{"a", "b"}},
      {"CR", "a\rb\r", V{"a", "b"}},
      {"last line without end", "a\r\nb", V{"a", "b"}},
      {"single line without end", "a", V{"a"}},
      {"only a line end", "\r\n", V{""}},
      {"empty line inside", "a\r\n\r\nb", V{"a", "", "b"}},
      {"LF CR is two ends", "a\n\rb", V{"a", "", "b"}},
      {"CR CR LF", "a\r\r\nb", V{"a", "", "b"}},
      {"mixed", "a\nb\rc\r\nd", V{"a", "b", "c", "d"}},
      {"blanks kept", " x \t\r\n", V{" x \t"}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines(c.text), c.expected) << c.name;
}

TEST(LineReader, JoinWritesCrLf) {
  const std::string in[] = {"a", "", "b"};
  EXPECT_EQ(joinCrLf(in, 3), "a\r\n\r\nb\r\n");
  EXPECT_EQ(joinCrLf(in, 0), "");
}

class FileBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tavrin-rt-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(FileBytes, RoundTripOfAllBytes) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  all.append("\r\n\x1A\0tail", 8);
  ASSERT_TRUE(writeFileBytes(dir_ + "a.bin", all));
  std::string back = "junk";
  ASSERT_TRUE(readFileBytes(dir_ + "a.bin", back));
  EXPECT_EQ(back, all);
  EXPECT_TRUE(fileExists(dir_ + "a.bin"));
}

TEST_F(FileBytes, EmptyMissingAndDirectory) {
  std::string out = "junk";
  ASSERT_TRUE(writeFileBytes(dir_ + "empty", ""));
  EXPECT_TRUE(readFileBytes(dir_ + "empty", out));
  EXPECT_EQ(out, "");

  out = "junk";
  EXPECT_FALSE(readFileBytes(dir_ + "missing", out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(fileExists(dir_ + "missing"));

  EXPECT_FALSE(readFileBytes(dir_, out));
  EXPECT_FALSE(fileExists(dir_));
  EXPECT_FALSE(writeFileBytes(dir_ + "no/such/dir/x", "x"));
}

TEST_F(FileBytes, CheckedReaderRefusesSpecialAndLargeFilesAtOnce) {
  std::string out = "junk";
  unsigned long long size = 0;
  // A FIFO without a writer would block a plain open for ever.
  ASSERT_EQ(mkfifo((dir_ + "pipe").c_str(), 0600), 0);
  EXPECT_EQ(readFileChecked(dir_ + "pipe", out), ReadStatus::NotRegular);
  EXPECT_EQ(readFileChecked("/dev/zero", out), ReadStatus::NotRegular);
  EXPECT_EQ(readFileChecked(dir_, out), ReadStatus::NotRegular);
  EXPECT_EQ(readFileChecked(dir_ + "missing", out), ReadStatus::NotFound);
  EXPECT_EQ(out, "");

  ASSERT_TRUE(writeFileBytes(dir_ + "ten", "0123456789"));
  EXPECT_EQ(readFileChecked(dir_ + "ten", out, 9, &size), ReadStatus::TooLarge);
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(out, "");
  EXPECT_EQ(readFileChecked(dir_ + "ten", out, 10, &size), ReadStatus::Ok);
  EXPECT_EQ(out, "0123456789");
  // A sparse file reports its size before a byte of it is read.
  {
    std::FILE* f = std::fopen((dir_ + "big").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fseek(f, (1L << 30), SEEK_SET), 0);
    std::fputc('x', f);
    std::fclose(f);
  }
  EXPECT_EQ(readFileChecked(dir_ + "big", out, kMaxReadBytes, &size), ReadStatus::TooLarge);
  EXPECT_EQ(size, (1ull << 30) + 1);
}

TEST_F(FileBytes, WriterAcrossItsBufferAndFailures) {
  // Pieces of every size around the buffer bound arrive whole and in order.
  std::string expected;
  {
    FileWriter w(dir_ + "w.txt");
    ASSERT_TRUE(w.isOpen());
    for (int i = 0; i < 3000; ++i) {
      std::string piece(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26));
      w.write(piece);
      w.write('\n');
      expected += piece + '\n';
    }
    w.write(std::string(200000, 'x'));
    expected += std::string(200000, 'x');
    EXPECT_TRUE(w.close());
  }
  std::string back;
  ASSERT_TRUE(readFileBytes(dir_ + "w.txt", back));
  EXPECT_EQ(back, expected);

  // Written again, shorter: the old file's longer tail is gone, both ways of writing.
  {
    FileWriter w(dir_ + "w.txt");
    w.write("kurz");
    EXPECT_TRUE(w.close());
  }
  ASSERT_TRUE(readFileBytes(dir_ + "w.txt", back));
  EXPECT_EQ(back, "kurz");
  ASSERT_TRUE(writeFileBytes(dir_ + "w.txt", "ab"));
  ASSERT_TRUE(readFileBytes(dir_ + "w.txt", back));
  EXPECT_EQ(back, "ab");
  ASSERT_TRUE(writeFileBytes(dir_ + "w.txt", ""));
  ASSERT_TRUE(readFileBytes(dir_ + "w.txt", back));
  EXPECT_EQ(back, "");

  FileWriter missing(dir_ + "no/such/dir/f.txt");
  EXPECT_FALSE(missing.isOpen());
  missing.write("abc");
  EXPECT_FALSE(missing.close());

  // A device is no output: nothing is written into it (a full disk is tested below).
  FileWriter full("/dev/full");
  EXPECT_FALSE(full.isOpen());
  EXPECT_EQ(full.error(), kNotRegularFile);
  EXPECT_FALSE(full.close());
}

namespace {
std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

TEST_F(FileBytes, ReplaceKeepsModeAndLinkAndNeverFollowsAPlantedName) {
  const std::string f = dir_ + "prog.a51";
  ASSERT_TRUE(writeFileBytes(f, "alt"));
  ASSERT_EQ(chmod(f.c_str(), 0640), 0);
  EXPECT_EQ(replaceFile(f, "neu"), 0);
  std::string back;
  ASSERT_TRUE(readFileBytes(f, back));
  EXPECT_EQ(back, "neu");
  struct stat st;
  ASSERT_EQ(stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // Through a relative link: the link stays, its target gets the bytes.
  ASSERT_EQ(mkdir((dir_ + "ziel").c_str(), 0755), 0);
  ASSERT_TRUE(writeFileBytes(dir_ + "ziel/echt.cfg", "alt"));
  ASSERT_EQ(symlink("ziel/echt.cfg", (dir_ + "link.cfg").c_str()), 0);
  EXPECT_EQ(replaceFile(dir_ + "link.cfg", "neu"), 0);
  ASSERT_EQ(lstat((dir_ + "link.cfg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_TRUE(readFileBytes(dir_ + "ziel/echt.cfg", back));
  EXPECT_EQ(back, "neu");

  // A link planted under an old fixed temporary name is left alone.
  ASSERT_TRUE(writeFileBytes(dir_ + "opfer", "unberuehrt"));
  ASSERT_EQ(symlink((dir_ + "opfer").c_str(), (dir_ + "prog.a51.neu").c_str()), 0);
  EXPECT_EQ(replaceFile(f, "wieder"), 0);
  ASSERT_TRUE(readFileBytes(dir_ + "opfer", back));
  EXPECT_EQ(back, "unberuehrt");

  // Failures name their cause and leave nothing behind.
  EXPECT_EQ(replaceFile(dir_ + "fehlt/x", "x"), ENOENT);
  EXPECT_EQ(replaceFile(dir_ + "ziel", "x"), kNotRegularFile);
  EXPECT_EQ(entries(dir_), (std::vector<std::string>{"link.cfg", "opfer", "prog.a51", "prog.a51.neu", "ziel"}));
}

// Files made beside a user's (backups, outputs) replace a link planted at their
// name and never write through it; they are no more open than asked.
TEST_F(FileBytes, FilesMadeBesideAUsersNeverFollowALink) {
  auto modeOf = [](const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0 ? unsigned(st.st_mode) : 0u;
  };
  std::string back;
  const std::string opfer = dir_ + "opfer.cfg";
  using Writer = std::function<int(const std::string&, std::string_view)>;
  const std::pair<const char*, Writer> faelle[] = {
      {"backup", [](const std::string& p, std::string_view b) { return replaceBeside(p, b, 0600); }},
      {"whole output", [](const std::string& p, std::string_view b) { return writeFile(p, b, 0600); }},
      {"output piece by piece",
       [](const std::string& p, std::string_view b) {
         FileWriter w(p, 0600);
         w.write(b);
         w.close();
         return w.error();
       }},
  };
  for (const auto& [name, schreiben] : faelle) {
    for (const bool dangling : {false, true}) {
      const std::string link = dir_ + "prog.sik51";
      ::unlink(link.c_str());
      ::unlink(opfer.c_str());
      if (!dangling) {
        ASSERT_TRUE(writeFileBytes(opfer, "wichtig"));
      }
      ASSERT_EQ(symlink(opfer.c_str(), link.c_str()), 0);
      EXPECT_EQ(schreiben(link, "kopie"), 0) << name;
      EXPECT_TRUE(S_ISREG(modeOf(link))) << name << " the link is replaced";
      EXPECT_EQ(modeOf(link) & 0777, 0600u) << name;
      ASSERT_TRUE(readFileBytes(link, back));
      EXPECT_EQ(back, "kopie") << name;
      if (dangling) {
        EXPECT_EQ(modeOf(opfer), 0u) << name << " nothing is created at the link's target";
      } else {
        ASSERT_TRUE(readFileBytes(opfer, back));
        EXPECT_EQ(back, "wichtig") << name;
      }
    }
  }

  // A second name of someone's file (a hard link) is not written through either.
  ASSERT_TRUE(writeFileBytes(opfer, "wichtig"));
  ASSERT_EQ(link(opfer.c_str(), (dir_ + "hart.l51").c_str()), 0);
  EXPECT_EQ(writeFile(dir_ + "hart.l51", "listing"), 0);
  ASSERT_TRUE(readFileBytes(opfer, back));
  EXPECT_EQ(back, "wichtig");
  ASSERT_TRUE(readFileBytes(dir_ + "hart.l51", back));
  EXPECT_EQ(back, "listing");

  // An old backup or output readable by all loses that with a private source.
  const std::string alt = dir_ + "alt.l51";
  ASSERT_TRUE(writeFileBytes(alt, "x"));
  ASSERT_EQ(chmod(alt.c_str(), 0644), 0);
  EXPECT_EQ(writeFile(alt, "y", 0600), 0);
  EXPECT_EQ(modeOf(alt) & 0777, 0600u);
  ASSERT_EQ(chmod(alt.c_str(), 0644), 0);
  EXPECT_EQ(replaceBeside(alt, "z", 0600), 0);
  EXPECT_EQ(modeOf(alt) & 0777, 0600u);
  EXPECT_EQ(writeFile(dir_ + "fehlt/x.l51", "x"), ENOENT);
}

namespace {

using Schreiber = std::function<int(const std::string&, std::string_view)>;

// Every way the program writes a file: each leaves a new file under a hidden name
// beside the old one for a moment.
const std::pair<const char*, Schreiber> alleSchreiber[] = {
    {"backup", [](const std::string& p, std::string_view b) { return replaceBeside(p, b, 0600); }},
    {"document", [](const std::string& p, std::string_view b) { return replaceFile(p, b); }},
    {"whole output", [](const std::string& p, std::string_view b) { return writeFile(p, b); }},
    {"output piece by piece",
     [](const std::string& p, std::string_view b) {
       FileWriter w(p);
       w.write(b);
       w.close();
       return w.error();
     }},
};

}  // namespace

// A FIFO, a device or a folder at a name the program writes is refused at once,
// by every way of writing, and nothing reaches whoever reads the FIFO.
TEST_F(FileBytes, EveryWriterRefusesAFifoADeviceOrAFolderAtItsName) {
  const std::string pipe = dir_ + "prog.l51";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkdir((dir_ + "prog.z51").c_str(), 0700), 0);
  for (const auto& [name, schreiben] : alleSchreiber) {
    // With a reader at the other end first: a writer that got through would not wait.
    const int leser = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(leser, 0);
    EXPECT_EQ(schreiben(pipe, "Quelltext"), kNotRegularFile) << name;
    char c;
    EXPECT_LE(::read(leser, &c, 1), 0) << name << ": the reader got bytes";
    ::close(leser);
    ASSERT_EQ(schreiben(pipe, "Quelltext"), kNotRegularFile) << name << ", no reader";
    EXPECT_EQ(schreiben(dir_ + "prog.z51", "x"), kNotRegularFile) << name;
    EXPECT_EQ(schreiben("/dev/null", "x"), kNotRegularFile) << name;
  }
  EXPECT_EQ(entries(dir_), (std::vector<std::string>{"prog.l51", "prog.z51"}));
  const Error e = fileError(kNotRegularFile);
  EXPECT_EQ(e.Number, 75);
  EXPECT_EQ(e.Description, "Keine gew\366hnliche Datei (Verzeichnis, Ger\344t oder Pipe)");
}

// An output that does not fit leaves the old file byte for byte and nothing
// half written beside it, whole or piece by piece; so does a writer never closed.
TEST_F(FileBytes, AFailedOutputLeavesTheOldFileWhole) {
  tavrin::testsupport::SmallDisk disk(dir_);
  const std::string l51 = dir_ + "prog.l51", z51 = dir_ + "prog.z51";
  ASSERT_EQ(writeFile(l51, "altes Listing"), 0);
  ASSERT_EQ(writeFile(z51, ":00000001FF\r\n"), 0);
  disk.leaveFree(8192);
  const std::vector<std::string> before = entries(dir_);
  EXPECT_EQ(writeFile(l51, std::string(300000, 'n')), ENOSPC) << (disk.mounted() ? "tmpfs" : "write limit");
  {
    FileWriter w(z51);
    for (int i = 0; i < 5000; ++i) w.write(std::string(60, 'h'));
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.error(), ENOSPC);
  }
  disk.leaveFree(65536);
  {
    FileWriter w(z51);
    w.write("unfertig");
  }
  std::string back;
  ASSERT_TRUE(readFileBytes(l51, back));
  EXPECT_EQ(back, "altes Listing");
  ASSERT_TRUE(readFileBytes(z51, back));
  EXPECT_EQ(back, ":00000001FF\r\n");
  EXPECT_EQ(entries(dir_), before);
}

TEST_F(FileBytes, AFullDiskLeavesTheOldFileWhole) {
  tavrin::testsupport::SmallDisk disk(dir_);
  const std::string f = dir_ + "prog.a51";
  const std::string alt(20000, 'a');
  ASSERT_EQ(replaceFile(f, alt), 0);
  disk.leaveFree(4096);
  std::vector<std::string> before = entries(dir_);
  const std::string neu(100000, 'n');
  EXPECT_EQ(replaceFile(f, neu), ENOSPC) << (disk.mounted() ? "tmpfs" : "write limit");
  std::string back;
  ASSERT_TRUE(readFileBytes(f, back));
  EXPECT_EQ(back, alt);
  EXPECT_EQ(entries(dir_), before) << "the new file is removed again";
}

namespace {

using tavrin::testsupport::einschraenken;

bool beimTauschenGetoetet(const Schreiber& schreiben, const std::string& datei, bool ohneNamenlose) {
  return tavrin::testsupport::beimTauschenGetoetet([&] { schreiben(datei, "neu, nie an seinem Platz"); },
                                                   ohneNamenlose);
}

}  // namespace

// Linux cannot put a nameless file over a name: a kill between the new file's
// hidden name and its place leaves a whole copy there and its place's claim, both
// readable by their owner alone. The next write of that file takes them away,
// whichever way either was written.
TEST_F(FileBytes, ACopyLeftByAKillAtTheSwapGoesWithTheNextWrite) {
  const std::string f = dir_ + "prog.a51";
  for (const bool ohneNamenlose : {false, true}) {
    for (const auto& [name, schreiben] : alleSchreiber) {
      for (const auto& [wie, wieder] : alleSchreiber) {
        const std::string fall = std::string(name) + (ohneNamenlose ? ", benannt" : ", namenlos") + ", dann " + wie;
        ASSERT_EQ(writeFile(f, "alt"), 0);
        ASSERT_EQ(::chmod(f.c_str(), 0644), 0);
        ASSERT_TRUE(beimTauschenGetoetet(schreiben, f, ohneNamenlose)) << fall;
        const std::vector<std::string> liegen = entries(dir_);
        ASSERT_EQ(liegen.size(), 3u) << fall << ": the kill left no copy and claim";
        for (const std::string& n : liegen) {
          struct stat st;
          ASSERT_EQ(::stat((dir_ + n).c_str(), &st), 0);
          if (n != "prog.a51") {
            EXPECT_EQ(st.st_mode & ~0644u & 0777, 0u) << fall << ": " << n << " more open than the file";
          }
        }
        std::string back;
        ASSERT_TRUE(readFileBytes(f, back));
        EXPECT_EQ(back, "alt") << fall;
        ASSERT_EQ(wieder(f, wie), 0) << fall;
        EXPECT_EQ(entries(dir_), std::vector<std::string>{"prog.a51"}) << fall;
        ASSERT_TRUE(readFileBytes(f, back));
        EXPECT_EQ(back, wie) << fall;
      }
    }
  }
}

// Once in place, a new file has the mode it is owed: the old file's, or without one
// the umask's (a backup its own), with or without nameless files.
TEST_F(FileBytes, InPlaceANewFileHasTheModeItIsOwed) {
  const std::string f = dir_ + "prog.a51";
  for (const bool ohneNamenlose : {false, true}) {
    for (size_t i = 0; i < std::size(alleSchreiber); ++i) {
      const auto& [name, schreiben] = alleSchreiber[i];
      const bool sicherung = i == 0;
      for (const bool alt : {false, true}) {
        ::unlink(f.c_str());
        if (alt) {
          ASSERT_EQ(writeFile(f, "alt"), 0);
          ASSERT_EQ(::chmod(f.c_str(), 0604), 0);
        }
        const int ende = tavrin::testsupport::imKind([&] {
          ::umask(027);
          if (ohneNamenlose && !einschraenken(false, true)) return 126;
          return schreiben(f, name) == 0 ? 0 : 1;
        });
        const std::string fall = std::string(name) + (ohneNamenlose ? ", benannt" : ", namenlos") +
                                 (alt ? ", alte Datei" : ", neu");
        ASSERT_EQ(ende, 0) << fall;
        struct stat st;
        ASSERT_EQ(::stat(f.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, sicherung ? 0600u : alt ? 0604u : 0640u) << fall;
        EXPECT_EQ(entries(dir_), std::vector<std::string>{"prog.a51"}) << fall;
      }
    }
  }
}

// Only copies of the written file under one of its hidden names, of this user, regular
// and locked by no one go; a live writer holds its copy's lock until it is in place.
// A user's own hidden files beside it stay byte for byte, whatever their name (those
// here a compile or a save once took away), and so does another tool's transfer file.
TEST_F(FileBytes, TheLookForLeftCopiesTakesNothingElse) {
  const std::string f = dir_ + "prog.a51";
  const std::string kopie = ".prog.a51.tavrin-kopie-";
  ASSERT_EQ(::mkdir((dir_ + "sub").c_str(), 0700), 0);
  ASSERT_EQ(writeFile(dir_ + "sub/ziel", "ziel"), 0);
  const std::vector<std::string> nutzer = {
      ".prog.a51.Backup", ".prog.a51.BACKUP", ".prog.a51.orig01", ".prog.a51.v2copy", ".prog.a51.201612",
      ".prog.a51.OLDver", ".prog.a51.161215", ".prog.a51.backup",
      ".prog.a51.Xy12Ab",  // another tool's file, written while we write
      kopie + "8", kopie, kopie + "0x", "prog.a51.tavrin-kopie-0", ".prog.l51.tavrin-kopie-0",
  };
  for (const std::string& n : nutzer) ASSERT_EQ(writeFile(dir_ + n, "von " + n), 0);
  std::vector<std::string> bleiben = nutzer;
  // Each of the other tool's writes holds no lock.
  const int fremd = ::open((dir_ + ".prog.a51.Xy12Ab").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fremd, 0);
  // Some of the places are taken: the writes still find one.
  ASSERT_EQ(writeFile(dir_ + kopie + "1", ""), 0);
  ASSERT_EQ(::symlink("sub/ziel", (dir_ + kopie + "2").c_str()), 0);
  ASSERT_EQ(::mkdir((dir_ + kopie + "3").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo((dir_ + kopie + "4").c_str(), 0600), 0);
  for (const char* n : {"1", "2", "3", "4"}) bleiben.push_back(kopie + n);
  if (::geteuid() == 0) {
    ASSERT_EQ(writeFile(dir_ + kopie + "5", "fremd"), 0);
    ASSERT_EQ(::chown((dir_ + kopie + "5").c_str(), 65534, 65534), 0);
    bleiben.push_back(kopie + "5");
  }
  bleiben.push_back("prog.a51");
  bleiben.push_back("sub");
  std::sort(bleiben.begin(), bleiben.end());
  // The lock belongs to the open file, so another open of it here is as another process.
  const int lebt = ::open((dir_ + kopie + "1").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lebt, 0);
  ASSERT_EQ(::flock(lebt, LOCK_EX), 0);
  for (const auto& [name, schreiben] : alleSchreiber) {
    // Left claims are empty; their data beside them goes too.
    ASSERT_EQ(writeFile(dir_ + kopie + "6", ""), 0);
    ASSERT_EQ(writeFile(dir_ + kopie + "7", ""), 0);
    ASSERT_EQ(writeFile(dir_ + kopie + "7.daten", "liegen geblieben"), 0);
    ASSERT_EQ(schreiben(f, name), 0) << name;
    EXPECT_EQ(entries(dir_), bleiben) << name;
  }
  ASSERT_EQ(::write(fremd, "!", 1), 1);
  ::close(fremd);
  std::string back;
  for (const std::string& n : nutzer) {
    ASSERT_TRUE(readFileBytes(dir_ + n, back)) << n;
    EXPECT_EQ(back, "von " + n + (n == ".prog.a51.Xy12Ab" ? "!" : "")) << n;
  }
  ::close(lebt);
  ASSERT_TRUE(readFileBytes(dir_ + "sub/ziel", back));
  EXPECT_EQ(back, "ziel");
  // Unlocked now, left by a writer that has ended: it goes, with the look alone too.
  removeLeftCopies(f);
  EXPECT_FALSE(std::filesystem::exists(dir_ + kopie + "1"));
}

// A name as long as the file system allows is written over its old file by every
// writer: its hidden names are cut to fit.
TEST_F(FileBytes, ANameAsLongAsAllowedIsWrittenOverItsOldFile) {
  const std::string f = dir_ + std::string(NAME_MAX - 4, 'n') + ".a51";
  for (const auto& [name, schreiben] : alleSchreiber) {
    ASSERT_EQ(writeFile(f, "alt"), 0) << name;
    ASSERT_EQ(schreiben(f, name), 0) << name;
    std::string back;
    ASSERT_TRUE(readFileBytes(f, back));
    EXPECT_EQ(back, name);
    EXPECT_EQ(entries(dir_).size(), 1u) << name;
  }
}

namespace {

std::string kopieNr(int i) { return ".prog.a51.tavrin-kopie-" + std::to_string(i); }

// Every writer over an old file `f`, each leaving what it wrote: 0, or the first
// failing writer's number from 1.
int jederSchreibt(const std::string& f) {
  for (size_t i = 0; i < std::size(alleSchreiber); ++i) {
    const auto& [name, schreiben] = alleSchreiber[i];
    std::string back;
    if (schreiben(f, name) != 0 || !readFileBytes(f, back) || back != name) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

// The user's own links, folders and FIFOs at every fixed hidden name stop no write:
// the new file takes a random name. They stay untouched, and the random name goes.
TEST_F(FileBytes, AWriteWithEveryHiddenNameTakenStillSucceeds) {
  const std::string f = dir_ + "prog.a51";
  ASSERT_EQ(writeFile(dir_ + "ziel", "ziel"), 0);
  for (int i = 0; i < 8; ++i) {
    const std::string n = dir_ + kopieNr(i);
    ASSERT_EQ(i < 3 ? ::symlink("ziel", n.c_str()) : i < 6 ? ::mkdir(n.c_str(), 0700) : ::mkfifo(n.c_str(), 0600), 0);
  }
  const std::vector<std::string> vorher = entries(dir_);
  for (const bool ohneNamenlose : {false, true}) {
    ASSERT_EQ(writeFile(f, "alt"), 0);
    const int ende = tavrin::testsupport::imKind([&] {
      return ohneNamenlose && !einschraenken(false, true) ? 126 : jederSchreibt(f);
    });
    EXPECT_EQ(ende, 0) << (ohneNamenlose ? "benannt" : "namenlos");
    std::vector<std::string> jetzt = vorher;
    jetzt.push_back("prog.a51");
    std::sort(jetzt.begin(), jetzt.end());
    EXPECT_EQ(entries(dir_), jetzt);
    std::string back;
    ASSERT_TRUE(readFileBytes(dir_ + "ziel", back));
    EXPECT_EQ(back, "ziel");
    ASSERT_EQ(::unlink(f.c_str()), 0);
  }
}

// Where not even a random name can be had (the kernel gives no random bytes), the
// write fails, the old file stays, and what is in the way is named.
TEST_F(FileBytes, WhereNoHiddenNameCanBeHadTheNamesInTheWayAreTold) {
  const std::string f = dir_ + "prog.a51";
  for (int i = 0; i < 8; ++i) ASSERT_EQ(::mkfifo((dir_ + kopieNr(i)).c_str(), 0600), 0);
  ASSERT_EQ(writeFile(f, "alt"), 0);
  const std::string imWeg = dir_ + ".prog.a51.tavrin-kopie-0 bis -7";
  const int ende = tavrin::testsupport::imKind([&] {
    if (!tavrin::testsupport::ohneZufall()) return 126;
    for (const auto& [name, schreiben] : alleSchreiber) {
      if (schreiben(f, name) != EEXIST || writeNote() != " (im Weg: " + imWeg + ")") return 1;
      if (writeFile(dir_ + "neu.a51", name) != 0 || !writeNote().empty()) return 2;
    }
    return 0;
  });
  EXPECT_EQ(ende, 0);
  std::string back;
  ASSERT_TRUE(readFileBytes(f, back));
  EXPECT_EQ(back, "alt");
  EXPECT_EQ(entries(dir_).size(), 10u);
}

// In a shared folder, sticky as /tmp or writable by a group, another user makes every
// fixed hidden name of the file first: each write still goes through, and the other
// user's files stay as they were.
TEST_F(FileBytes, AnotherUserTakingEveryHiddenNameFirstStopsNoWrite) {
  uid_t zweiter = 0;
  gid_t gruppe = 0;
  if (!tavrin::testsupport::zweiterNutzer(zweiter, gruppe)) GTEST_SKIP() << tavrin::testsupport::zweiterNutzerFehlt();
  const uid_t erster = 65534;
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  for (const mode_t art : {mode_t{01777}, mode_t{0775}}) {
    const std::string ordner = dir_ + (art == 01777 ? "tmp/" : "gruppe/");
    ASSERT_EQ(::mkdir(ordner.c_str(), 0700), 0);
    ASSERT_EQ(::chown(ordner.c_str(), 0, gruppe), 0);
    ASSERT_EQ(::chmod(ordner.c_str(), art), 0);
    const std::string f = ordner + "prog.a51";
    EXPECT_EQ(tavrin::testsupport::alsNutzer(erster, gruppe, [&] { return writeFile(f, "alt"); }), 0);
    EXPECT_EQ(tavrin::testsupport::alsNutzer(zweiter, gruppe, [&] {
      for (int i = 0; i < 8; ++i)
        if (writeFile(ordner + kopieNr(i), "zuerst") != 0) return 1;
      return 0;
    }), 0);
    EXPECT_EQ(tavrin::testsupport::alsNutzer(erster, gruppe, [&] { return jederSchreibt(f); }), 0) << ordner;
    EXPECT_EQ(entries(ordner).size(), 9u) << ordner;
    for (int i = 0; i < 8; ++i) {
      std::string back;
      ASSERT_TRUE(readFileBytes(ordner + kopieNr(i), back));
      EXPECT_EQ(back, "zuerst");
    }
  }
}

// Another tool holds a lock on the old file, and then on each new one: each write
// still removes the old file it swaps out, ten times over.
TEST_F(FileBytes, AnOldFileAnotherToolHoldsGoesAllTheSame) {
  const std::string f = dir_ + "prog.a51";
  ASSERT_EQ(writeFile(f, "alt"), 0);
  std::vector<int> halter;
  for (const auto& [name, schreiben] : alleSchreiber) {
    for (int i = 0; i < 10; ++i) {
      const int h = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(h, 0);
      ASSERT_EQ(::flock(h, LOCK_EX | LOCK_NB), 0);
      halter.push_back(h);
      ASSERT_EQ(schreiben(f, name), 0) << name << ", " << i;
      EXPECT_EQ(entries(dir_), std::vector<std::string>{"prog.a51"}) << name << ", " << i;
    }
  }
  for (const int h : halter) ::close(h);
}

namespace {

// For the calling process from here on: each removal of a name meets `wirkung`, a
// seccomp answer (killed, or refused with an errno).
bool beimEntfernen(unsigned wirkung) {
  return tavrin::testsupport::sperren({
#ifdef __NR_unlink
      {__NR_unlink, wirkung},
#endif
      {__NR_unlinkat, wirkung}});
}

}  // namespace

// An old file another tool holds is swapped out to the data name of a place the writer
// holds, which no look takes while it works there, and goes from there. Killed at that
// removal, the writer leaves it and the place's claim; the next write takes both
// away, the tool's lock notwithstanding.
TEST_F(FileBytes, AnOldFileAnotherToolHoldsLeftByAKillGoesWithTheNextWrite) {
  const std::string f = dir_ + "prog.a51";
  for (const bool ohneNamenlose : {false, true}) {
    ASSERT_EQ(writeFile(f, "alt"), 0);
    const int h = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(h, 0);
    ASSERT_EQ(::flock(h, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(tavrin::testsupport::imKind([&] {
      if (ohneNamenlose && !einschraenken(false, true)) return 126;
      return beimEntfernen(SECCOMP_RET_KILL_PROCESS) ? writeFile(f, "neu") : 126;
    }), -1) << "not killed at the removal";
    std::string back;
    ASSERT_TRUE(readFileBytes(f, back));
    EXPECT_EQ(back, "neu");
    const std::vector<std::string> namen = entries(dir_);
    ASSERT_EQ(namen.size(), 3u);
    ASSERT_EQ(namen[2], "prog.a51");
    EXPECT_EQ(namen[1], namen[0] + ".daten");
    ASSERT_TRUE(readFileBytes(dir_ + namen[1], back));
    EXPECT_EQ(back, "alt");
    EXPECT_EQ(writeFile(f, "neuer"), 0);
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"prog.a51"});
    ::close(h);
  }
}

// Where the old file, swapped out, cannot be removed, the write has worked all the same
// and says where the old one stays, which keeps its claim beside it as the mark of what
// the writer left; the writer's next look at the file's places takes both away.
TEST_F(FileBytes, AnOldFileThatCannotBeRemovedIsToldAndGoesWithTheNextWrite) {
  const std::string f = dir_ + "prog.a51";
  for (const bool ohneNamenlose : {false, true}) {
    ASSERT_EQ(writeFile(f, "alt"), 0);
    const int ende = tavrin::testsupport::imKind([&] {
      // Only the old file's removal fails (a claim goes by unlink, not unlinkat).
      if ((ohneNamenlose && !einschraenken(false, true)) ||
          !tavrin::testsupport::sperren({{__NR_unlinkat, SECCOMP_RET_ERRNO | EIO}}))
        return 126;
      if (writeFile(f, "neu") != 0) return 1;
      const std::string notiz = writeNote();
      const std::string anfang = " (alte Datei bleibt unter: " + dir_ + ".prog.a51.tavrin-kopie-";
      if (notiz.rfind(anfang, 0) != 0 || notiz.size() != anfang.size() + 8 || notiz.substr(anfang.size() + 1) != ".daten)")
        return 2;
      std::string back;
      return readFileBytes(f, back) && back == "neu" && readFileBytes(notiz.substr(27, notiz.size() - 28), back) &&
                     back == "alt"
                 ? 0
                 : 3;
    });
    EXPECT_EQ(ende, 0) << (ohneNamenlose ? "benannt" : "namenlos");
    const std::vector<std::string> namen = entries(dir_);
    ASSERT_EQ(namen.size(), 3u) << (ohneNamenlose ? "benannt" : "namenlos");
    EXPECT_EQ(namen[1], namen[0] + ".daten") << "the claim stays beside the old file";
    // A look alone takes it away: a write might find it at the place it takes anyway.
    removeLeftCopies(f);
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"prog.a51"}) << (ohneNamenlose ? "benannt" : "namenlos");
    ASSERT_EQ(writeFile(f, "neuer"), 0);
    EXPECT_EQ(writeNote(), "");
  }
}

// A file at a place's data name without its claim is no writer's provably, whoever's it
// is: no write or look takes it away, at any of the places, and every write still works.
TEST_F(FileBytes, AFileAtADataNameWithoutItsClaimStays) {
  const std::string f = dir_ + "prog.a51";
  std::vector<std::string> bleiben = {"prog.a51"};
  for (int i = 0; i < 8; ++i) {
    const std::string daten = kopieNr(i) + ".daten";
    if (i == 3) {
      ASSERT_EQ(::symlink("prog.a51", (dir_ + daten).c_str()), 0);
    } else {
      ASSERT_EQ(writeFile(dir_ + daten, "Daten " + std::to_string(i)), 0);
    }
    bleiben.push_back(daten);
  }
  std::sort(bleiben.begin(), bleiben.end());
  for (const bool ohneNamenlose : {false, true}) {
    for (const auto& [name, schreiben] : alleSchreiber) {
      const std::string fall = std::string(name) + (ohneNamenlose ? ", benannt" : ", namenlos");
      ASSERT_EQ(writeFile(f, "alt"), 0) << fall;
      const int ende = tavrin::testsupport::imKind([&] {
        if (ohneNamenlose && !einschraenken(false, true)) return 126;
        return schreiben(f, "neu");
      });
      EXPECT_EQ(ende, 0) << fall;
      removeLeftCopies(f);
      EXPECT_EQ(entries(dir_), bleiben) << fall;
      std::string back;
      ASSERT_TRUE(readFileBytes(f, back));
      EXPECT_EQ(back, "neu") << fall;
    }
  }
  for (int i = 0; i < 8; ++i) {
    if (i == 3) continue;
    std::string back;
    ASSERT_TRUE(readFileBytes(dir_ + kopieNr(i) + ".daten", back));
    EXPECT_EQ(back, "Daten " + std::to_string(i));
  }
}

// A look that finds a left place but cannot remove the file at its data name (a mount
// point there: EBUSY) keeps the claim, the only mark that the file is a writer's: once
// the file can go, the next write takes both away.
TEST_F(FileBytes, ALookThatCannotRemoveALeftFileKeepsItsClaim) {
  const std::string f = dir_ + "prog.a51";
  for (const bool ohneNamenlose : {false, true}) {
    const char* fall = ohneNamenlose ? "benannt" : "namenlos";
    ASSERT_EQ(writeFile(f, "alt"), 0);
    ASSERT_EQ(writeFile(dir_ + "darueber", "darueber"), 0);
    // Killed once the old file stands at the data name, before it goes.
    EXPECT_EQ(tavrin::testsupport::imKind([&] {
      if (ohneNamenlose && !einschraenken(false, true)) return 126;
      return beimEntfernen(SECCOMP_RET_KILL_PROCESS) ? writeFile(f, "neu") : 126;
    }), -1) << fall;
    const std::vector<std::string> liegen = entries(dir_);
    ASSERT_EQ(liegen.size(), 4u) << fall;
    const std::string anspruch = dir_ + liegen[0], daten = dir_ + liegen[1];
    ASSERT_EQ(daten, anspruch + ".daten") << fall;
    const int ende = tavrin::testsupport::imKind([&] {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount((dir_ + "darueber").c_str(), daten.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return 126;
      removeLeftCopies(f);
      return 0;
    });
    if (ende == 126) GTEST_SKIP() << "needs a mount namespace of its own (root, a container that allows it)";
    ASSERT_EQ(ende, 0) << fall;
    EXPECT_EQ(entries(dir_), liegen) << fall << ": the claim went while its file stayed";
    ASSERT_EQ(writeFile(f, "neuer"), 0) << fall;
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{"darueber", "prog.a51"})) << fall;
    ::unlink((dir_ + "darueber").c_str());
  }
}

// Where every place is taken and the new file has a random name, which no look ever
// finds again, it is renamed over the old file: nothing old is left there, not even
// where removing would fail.
TEST_F(FileBytes, AWriteUnderARandomNameLeavesNoOldFileThere) {
  const std::string f = dir_ + "prog.a51";
  std::vector<std::string> bleiben = {"prog.a51"};
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(::mkfifo((dir_ + kopieNr(i)).c_str(), 0600), 0);
    bleiben.push_back(kopieNr(i));
  }
  std::sort(bleiben.begin(), bleiben.end());
  for (const bool ohneNamenlose : {false, true}) {
    for (const auto& [name, schreiben] : alleSchreiber) {
      ASSERT_EQ(writeFile(f, "alt"), 0);
      const int ende = tavrin::testsupport::imKind([&] {
        if ((ohneNamenlose && !einschraenken(false, true)) || !beimEntfernen(SECCOMP_RET_ERRNO | EIO)) return 126;
        return schreiben(f, "neu");
      });
      const std::string fall = std::string(name) + (ohneNamenlose ? ", benannt" : ", namenlos");
      EXPECT_EQ(ende, 0) << fall;
      EXPECT_EQ(entries(dir_), bleiben) << fall;
      std::string back;
      ASSERT_TRUE(readFileBytes(f, back));
      EXPECT_EQ(back, "neu") << fall;
    }
  }
}

namespace {

enum class Andere { Keine, Halter, Besetzt };

// Sixteen programs write one file at once, over and over, each way: more than there
// are places, so some wait for one. None takes another's new file away, every write
// succeeds, and nothing is left beside it but what `bleiben` names. With `andere`,
// another tool keeps taking a lock on whatever file stands at the name, or `bleiben`
// stand in the way.
void sechzehnSchreiben(const std::string& dir, bool ohneNamenlose, Andere andere,
                       const std::vector<std::string>& bleiben = {}) {
  const std::string f = dir + "prog.a51";
  const std::string fall = std::string(ohneNamenlose ? "benannt" : "namenlos") +
                           (andere == Andere::Halter ? ", gehalten" : andere == Andere::Besetzt ? ", besetzt" : "");
  ASSERT_EQ(writeFile(f, "alt"), 0);
  // The tool is a process of its own: a thread running while the writers are forked
  // could hold a lock of the allocator that a child then waits for without end.
  const pid_t halter = andere == Andere::Halter ? ::fork() : -1;
  if (halter == 0) {
    for (;;) {
      const int h = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
      if (h >= 0 && ::flock(h, LOCK_EX | LOCK_NB) == 0) ::usleep(25000);
      if (h >= 0) ::close(h);
    }
  }
  std::vector<pid_t> kinder;
  for (int k = 0; k < 16; ++k) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (ohneNamenlose && !einschraenken(false, true)) std::_Exit(126);
      int fehler = 0;
      for (int i = 0; i < 150; ++i) fehler += alleSchreiber[(i + k) % 4].second(f, "Inhalt " + std::to_string(k)) != 0;
      std::_Exit(fehler > 100 ? 100 : fehler);
    }
    kinder.push_back(pid);
  }
  for (const pid_t pid : kinder) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << fall << ": " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << " writes failed";
  }
  if (halter > 0) {
    ::kill(halter, SIGKILL);
    ::waitpid(halter, nullptr, 0);
  }
  std::vector<std::string> jetzt = bleiben;
  jetzt.push_back("prog.a51");
  std::sort(jetzt.begin(), jetzt.end());
  EXPECT_EQ(entries(dir), jetzt) << fall;
  std::string back;
  ASSERT_TRUE(readFileBytes(f, back));
  EXPECT_EQ(back.substr(0, 7), "Inhalt ");
}

}  // namespace

// Also while another tool keeps taking a lock on whatever file stands at the name.
TEST_F(FileBytes, ProgramsWritingOneFileAtOnceAllSucceed) {
  for (const bool ohneNamenlose : {false, true})
    for (const Andere andere : {Andere::Keine, Andere::Halter}) sechzehnSchreiben(dir_, ohneNamenlose, andere);
}

// Where another user has made every claim name first.
TEST_F(FileBytes, ProgramsWritingOneFileAtOnceWhereAnotherUserTookEveryNameAllSucceed) {
  uid_t zweiter = 0;
  gid_t gruppe = 0;
  if (!tavrin::testsupport::zweiterNutzer(zweiter, gruppe)) GTEST_SKIP() << tavrin::testsupport::zweiterNutzerFehlt();
  std::vector<std::string> bleiben;
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(writeFile(dir_ + kopieNr(i), "zuerst"), 0);
    ASSERT_EQ(::chown((dir_ + kopieNr(i)).c_str(), zweiter, gruppe), 0);
    bleiben.push_back(kopieNr(i));
  }
  for (const bool ohneNamenlose : {false, true}) sechzehnSchreiben(dir_, ohneNamenlose, Andere::Besetzt, bleiben);
}

// A look that finds a writer's new claim not yet locked locks it, takes it for a dead
// writer's and, stalled, holds it past the writer's wait: the writer must give that place
// up, for the look goes on to empty it. The writer is held at each lock and swap, so the
// look keeps the lock until the writer is past its wait, however long that takes.
TEST_F(FileBytes, AWriterWhoseNewClaimALookHoldsTakesAnotherPlace) {
  namespace ts = tavrin::testsupport;
  const std::string f = dir_ + "prog.a51";
  for (const auto& [name, schreiben] : alleSchreiber) {
    ASSERT_EQ(writeFile(f, "alt"), 0);
    std::string anspruch;
    int look = -1;
    bool geleert = false;
    const int ende = ts::imKindGehalten(
        {
            {__NR_openat, SECCOMP_RET_ERRNO | EOPNOTSUPP, ts::kOpenatFlags, ts::kNamenlos},
            {__NR_flock, SECCOMP_RET_USER_NOTIF},
#ifdef __NR_rename
            {__NR_rename, SECCOMP_RET_USER_NOTIF},
#endif
            {__NR_renameat, SECCOMP_RET_USER_NOTIF},
            {__NR_renameat2, SECCOMP_RET_USER_NOTIF},
        },
        [&] { return schreiben(f, name) == 0 ? 0 : 1; },
        [&](const seccomp_notif& n) {
          if (n.data.nr == __NR_flock && look < 0) {
            // The writer's first lock: its new claim stands there, unlocked yet.
            const std::vector<std::string> namen = entries(dir_);
            ASSERT_EQ(namen.size(), 2u);
            anspruch = dir_ + namen[0];
            look = ::open(anspruch.c_str(), O_RDONLY | O_CLOEXEC);
            EXPECT_EQ(::flock(look, LOCK_EX | LOCK_NB), 0);
          } else if (n.data.nr != __NR_flock && look >= 0 && !geleert) {
            geleert = true;
            ::unlink((anspruch + ".daten").c_str());
            ::unlink(anspruch.c_str());
            ::close(look);
          }
        });
    if (ende == ts::kOhneHalt) GTEST_SKIP() << "needs system calls held by the test (seccomp notification)";
    EXPECT_TRUE(geleert) << name;
    EXPECT_EQ(ende, 0) << name;
    std::string back;
    ASSERT_TRUE(readFileBytes(f, back));
    EXPECT_EQ(back, name);
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"prog.a51"}) << name;
  }
}

namespace {

using tavrin::testsupport::aclBytes;
using tavrin::testsupport::kAcl;
using tavrin::testsupport::kDefaultAcl;


constexpr unsigned kKeiner = 0xffffffffu;
// u::rw-, u:65534:rw-, g::r--, m::rw-, o::---
const std::string kEigenesAcl =
    aclBytes({{0x01, 6, kKeiner}, {0x02, 6, 65534}, {0x04, 4, kKeiner}, {0x10, 6, kKeiner}, {0x20, 0, kKeiner}});
// u::rwx, u:65534:rwx, g::r-x, m::rwx, o::---
const std::string kOrdnerAcl =
    aclBytes({{0x01, 7, kKeiner}, {0x02, 7, 65534}, {0x04, 5, kKeiner}, {0x10, 7, kKeiner}, {0x20, 0, kKeiner}});

// The mode bits and the access ACL (empty: none) of a file.
std::pair<unsigned, std::string> rechte(const std::string& pfad) {
  struct stat st;
  if (::stat(pfad.c_str(), &st) != 0) return {~0u, "fehlt"};
  std::string acl(1024, '\0');
  const ssize_t n = ::getxattr(pfad.c_str(), kAcl, acl.data(), acl.size());
  acl.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return {st.st_mode & 07777, acl};
}

bool aclGeht(const std::string& dir) {
  const std::string probe = dir + "probe";
  if (writeFile(probe, "") != 0) return false;
  const bool geht = ::setxattr(probe.c_str(), kAcl, kEigenesAcl.data(), kEigenesAcl.size(), 0) == 0;
  ::unlink(probe.c_str());
  return geht;
}

}  // namespace

// A replaced file keeps its mode and its ACL, whatever step its writer is killed at and
// with whatever write comes next: in place it never has other rights, not for a moment.
TEST_F(FileBytes, AReplacedFileKeepsItsModeAndAclWhereverItsWriterIsKilled) {
  if (!aclGeht(dir_)) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
  const std::string f = dir_ + "prog.a51";
  const long aufrufe[] = {-1, __NR_fchmod, __NR_fsetxattr, __NR_fremovexattr, __NR_linkat, __NR_renameat2, __NR_unlinkat,
                          __NR_close};
  for (const bool ohneNamenlose : {false, true}) {
    for (size_t i = 1; i < std::size(alleSchreiber); ++i) {
      const auto& [name, schreiben] = alleSchreiber[i];
      for (const bool mitAcl : {false, true}) {
        for (const long aufruf : aufrufe) {
          const std::string fall = std::string(name) + (ohneNamenlose ? ", benannt" : ", namenlos") +
                                   (mitAcl ? ", ACL" : ", ohne ACL") + ", Aufruf " + std::to_string(aufruf);
          ::unlink(f.c_str());
          ASSERT_EQ(writeFile(f, "alt"), 0);
          ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
          if (mitAcl) {
            ASSERT_EQ(::setxattr(f.c_str(), kAcl, kEigenesAcl.data(), kEigenesAcl.size(), 0), 0);
          }
          const auto vorher = rechte(f);
          ASSERT_EQ(vorher.first, mitAcl ? 0660u : 0640u);
          tavrin::testsupport::imKind([&] {
            ::umask(077);
            if (ohneNamenlose && !einschraenken(false, true)) return 126;
            if (aufruf >= 0 && !tavrin::testsupport::sperren({{aufruf, SECCOMP_RET_KILL_PROCESS}})) return 126;
            return schreiben(f, "neu");
          });
          EXPECT_EQ(rechte(f), vorher) << fall << ", nach dem Abbruch";
          ASSERT_EQ(schreiben(f, "neuer"), 0) << fall;
          EXPECT_EQ(rechte(f), vorher) << fall << ", beim naechsten Schreiben";
          EXPECT_EQ(entries(dir_), std::vector<std::string>{"prog.a51"}) << fall;
        }
      }
    }
  }
}

// In a folder with a default ACL a new file gets what the kernel gives any new file
// there (the umask does not count); a replaced file without an ACL of its own gets
// none, and a backup only the mode it is given.
TEST_F(FileBytes, InAFolderWithADefaultAclFilesGetWhatTheFolderAndTheOldFileSay) {
  if (!aclGeht(dir_)) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
  const std::string ordner = dir_ + "gruppe/";
  ASSERT_EQ(::mkdir(ordner.c_str(), 0770), 0);
  ASSERT_EQ(::setxattr(ordner.c_str(), kDefaultAcl, kOrdnerAcl.data(), kOrdnerAcl.size(), 0), 0);
  const int ref = ::open((ordner + "vergleich").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  ASSERT_GE(ref, 0);
  ::close(ref);
  const auto neu = rechte(ordner + "vergleich");
  ::unlink((ordner + "vergleich").c_str());
  ASSERT_EQ(neu.first, 0660u);
  ASSERT_FALSE(neu.second.empty());
  const std::string f = ordner + "prog.a51";
  for (const bool ohneNamenlose : {false, true}) {
    for (const auto& [name, schreiben] : alleSchreiber) {
      const bool sicherung = std::string(name) == "backup";
      const std::string fall = std::string(name) + (ohneNamenlose ? ", benannt" : ", namenlos");
      ::unlink(f.c_str());
      auto schreibenImKind = [&](std::string_view was) {
        return tavrin::testsupport::imKind([&] {
          ::umask(022);
          if (ohneNamenlose && !einschraenken(false, true)) return 126;
          return schreiben(f, was);
        });
      };
      ASSERT_EQ(schreibenImKind("neu"), 0) << fall;
      EXPECT_EQ(rechte(f), sicherung ? std::make_pair(0600u, std::string()) : neu) << fall << ", neu";
      ASSERT_EQ(::removexattr(f.c_str(), kAcl) == 0 || errno == ENODATA, true);
      ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
      ASSERT_EQ(schreibenImKind("ersetzt"), 0) << fall;
      EXPECT_EQ(rechte(f), std::make_pair(sicherung ? 0600u : 0640u, std::string())) << fall << ", ersetzt";
    }
  }
}

// Only an empty file of this user with one name is a claim: another member's hard link
// to one of the user's files at a claim name, held locked, costs no wait; a FIFO at a
// place's data name stays where the claim beside it is taken away, and so does any file
// at a data name without its claim.
TEST_F(FileBytes, OnlyAnEmptyFileOfOursWithOneNameIsAClaim) {
  const std::string f = dir_ + "prog.a51";
  ASSERT_EQ(writeFile(f, "alt"), 0);
  for (int i = 0; i < 8; ++i) ASSERT_EQ(::link(f.c_str(), (dir_ + kopieNr(i)).c_str()), 0);
  // One lock holds them all: they are one file.
  const int h = ::open((dir_ + kopieNr(0)).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(h, 0);
  ASSERT_EQ(::flock(h, LOCK_EX), 0);
  // The links' holder is another process as far as locks go; the write must not wait
  // for it at all: it dies at its first sleep.
  ASSERT_EQ(tavrin::testsupport::imKind([&] {
              if (!einschraenken(false, true) ||
                  !tavrin::testsupport::sperren({{__NR_clock_nanosleep, SECCOMP_RET_KILL_PROCESS},
                                                 {__NR_nanosleep, SECCOMP_RET_KILL_PROCESS}}))
                return 126;
              return writeFile(f, "neu");
            }),
            0);
  ::close(h);
  for (int i = 0; i < 8; ++i) ::unlink((dir_ + kopieNr(i)).c_str());
  EXPECT_EQ(entries(dir_), std::vector<std::string>{"prog.a51"});

  // A left claim beside a FIFO, and beside another user's file: the old file a writer
  // swapped out there is its owner's, and goes all the same; a FIFO is none.
  ASSERT_EQ(writeFile(dir_ + kopieNr(0), ""), 0);
  ASSERT_EQ(::mkfifo((dir_ + kopieNr(0) + ".daten").c_str(), 0600), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(writeFile(dir_ + kopieNr(1), ""), 0);
    ASSERT_EQ(writeFile(dir_ + kopieNr(1) + ".daten", "fremd"), 0);
    ASSERT_EQ(::chown((dir_ + kopieNr(1) + ".daten").c_str(), 65534, 65534), 0);
  }
  // And data names whose claim is gone: nothing marks them as a writer's, they stay.
  ASSERT_EQ(writeFile(dir_ + kopieNr(2) + ".daten", "alt"), 0);
  ASSERT_EQ(::mkdir((dir_ + kopieNr(3) + ".daten").c_str(), 0700), 0);
  removeLeftCopies(f);
  EXPECT_EQ(entries(dir_),
            (std::vector<std::string>{kopieNr(0) + ".daten", kopieNr(2) + ".daten", kopieNr(3) + ".daten", "prog.a51"}));
  ::unlink((dir_ + kopieNr(0) + ".daten").c_str());
  ::unlink((dir_ + kopieNr(2) + ".daten").c_str());
  ::rmdir((dir_ + kopieNr(3) + ".daten").c_str());

  // An empty file of ours with a second name at every claim name, held by another: no
  // claim, and no wait for it.
  const std::string leer = dir_ + "leer.a51";
  ASSERT_EQ(writeFile(leer, ""), 0);
  for (int i = 0; i < 8; ++i) ASSERT_EQ(::link(leer.c_str(), (dir_ + kopieNr(i)).c_str()), 0);
  const int l = ::open(leer.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(l, 0);
  ASSERT_EQ(::flock(l, LOCK_EX), 0);
  EXPECT_EQ(tavrin::testsupport::imKind([&] {
              if (!einschraenken(false, true) ||
                  !tavrin::testsupport::sperren({{__NR_clock_nanosleep, SECCOMP_RET_KILL_PROCESS},
                                                 {__NR_nanosleep, SECCOMP_RET_KILL_PROCESS}}))
                return 126;
              return writeFile(f, "neuer");
            }),
            0);
  ::close(l);
  std::vector<std::string> bleiben = {"leer.a51", "prog.a51"};
  for (int i = 0; i < 8; ++i) bleiben.push_back(kopieNr(i));
  std::sort(bleiben.begin(), bleiben.end());
  EXPECT_EQ(entries(dir_), bleiben);
}

// A look that finds a left claim opens it and checks through the open file that it is
// still the claim it saw: what came to the name meanwhile (a FIFO here) stays, and so
// does the data beside it.
TEST_F(FileBytes, ALookTakesOnlyTheClaimItSaw) {
  namespace ts = tavrin::testsupport;
  const std::string f = dir_ + "prog.a51";
  ASSERT_EQ(writeFile(f, "alt"), 0);
  ASSERT_EQ(writeFile(dir_ + kopieNr(0), ""), 0);
  ASSERT_EQ(writeFile(dir_ + kopieNr(0) + ".daten", "liegen geblieben"), 0);
  bool getauscht = false;
  const int ende = ts::imKindGehalten(
      {{__NR_openat, SECCOMP_RET_USER_NOTIF, ts::kOpenatFlags, O_NONBLOCK}},
      [&] {
        removeLeftCopies(f);
        return 0;
      },
      [&](const seccomp_notif&) {
        if (getauscht) return;
        getauscht = true;
        ::unlink((dir_ + kopieNr(0)).c_str());
        ASSERT_EQ(::mkfifo((dir_ + kopieNr(0)).c_str(), 0600), 0);
      });
  if (ende == ts::kOhneHalt) GTEST_SKIP() << "needs system calls held by the test (seccomp notification)";
  EXPECT_EQ(ende, 0);
  EXPECT_TRUE(getauscht);
  EXPECT_EQ(entries(dir_), (std::vector<std::string>{kopieNr(0), kopieNr(0) + ".daten", "prog.a51"}));
}

// On a file system without locks no claim can be told to be a live writer's: every
// writer passes over those it finds without waiting (it dies at its first sleep here),
// and a write still succeeds and leaves nothing of its own.
TEST_F(FileBytes, WithoutLocksAWriteNeverWaitsForAClaim) {
  const std::string f = dir_ + "prog.a51";
  std::vector<std::string> bleiben = {"prog.a51"};
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(writeFile(dir_ + kopieNr(i), ""), 0);
    bleiben.push_back(kopieNr(i));
  }
  std::sort(bleiben.begin(), bleiben.end());
  for (const bool ohneNamenlose : {false, true}) {
    for (const auto& [name, schreiben] : alleSchreiber) {
      const int ende = tavrin::testsupport::imKind([&] {
        if ((ohneNamenlose && !einschraenken(false, true)) ||
            !tavrin::testsupport::sperren({{__NR_flock, SECCOMP_RET_ERRNO | ENOLCK},
                                           {__NR_clock_nanosleep, SECCOMP_RET_KILL_PROCESS},
                                           {__NR_nanosleep, SECCOMP_RET_KILL_PROCESS}}))
          return 126;
        return schreiben(f, "neu");
      });
      EXPECT_EQ(ende, 0) << name << (ohneNamenlose ? ", benannt" : ", namenlos");
      EXPECT_EQ(entries(dir_), bleiben) << name;
    }
  }
}

// NFS locks a file exclusively only through a descriptor open for writing: while this
// is set, flock refuses an exclusive lock on a read-only one as NFS does.
static std::atomic<bool> wieNfsSperren{false};

extern "C" int flock(int fd, int op) {
  static const auto echt = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
  if (wieNfsSperren && (op & LOCK_EX) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
    errno = EBADF;
    return -1;
  }
  return echt(fd, op);
}

// A killed writer's claim at every place: a look locks it as its writer did, so on NFS
// too the claims are known for left ones and go.
TEST_F(FileBytes, ALookLocksALeftClaimAsItsWriterDidOnNfsToo) {
  const std::string f = dir_ + "prog.a51";
  wieNfsSperren = true;
  for (const auto& [name, schreiben] : alleSchreiber) {
    for (int i = 0; i < 8; ++i) ASSERT_EQ(writeFile(dir_ + kopieNr(i), ""), 0);
    EXPECT_EQ(schreiben(f, "neu"), 0) << name;
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"prog.a51"}) << name;
    for (int i = 0; i < 8; ++i) std::filesystem::remove(dir_ + kopieNr(i));
  }
  wieNfsSperren = false;
}

// A file system that keeps no modes of its own refuses a chmod (vfat without "quiet"):
// the write still goes through, every way of writing.
TEST_F(FileBytes, AFileSystemThatRefusesModesStillTakesTheWrite) {
  const std::string f = dir_ + "prog.a51";
  for (const auto& [name, schreiben] : alleSchreiber) {
    ASSERT_EQ(writeFile(f, "alt"), 0);
    const int ende = tavrin::testsupport::imKind([&] {
      if (!tavrin::testsupport::sperren({{__NR_fchmod, SECCOMP_RET_ERRNO | EPERM}})) return 126;
      return schreiben(f, "neu");
    });
    EXPECT_EQ(ende, 0) << name;
    std::string back;
    ASSERT_TRUE(readFileBytes(f, back));
    EXPECT_EQ(back, "neu") << name;
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"prog.a51"}) << name;
  }
}

TEST(FileErrors, NumbersNameTheCause) {
  struct Case { int errnum; int number; };
  for (const Case& c : {Case{ENOSPC, 61}, Case{EDQUOT, 61}, Case{EACCES, 70}, Case{EROFS, 70}, Case{ENOENT, 76},
                        Case{EISDIR, 75}, Case{EIO, 57}, Case{ELOOP, 75}}) {
    const Error e = fileError(c.errnum);
    EXPECT_EQ(e.Number, c.number) << c.errnum;
    EXPECT_EQ(e.Description, errorDescription(c.number));
  }
  EXPECT_EQ(fileError(ENOSPC).Description, "Datentr\344ger voll");
  EXPECT_EQ(readError(ReadStatus::NotRegular, "/dev/zero").Number, 75);
  EXPECT_EQ(readError(ReadStatus::TooLarge, "x").Number, 7);
  EXPECT_EQ(readError(ReadStatus::NotFound, "/nirgends/x").Number, 76);
  EXPECT_EQ(readError(ReadStatus::NotFound, "/tmp/tavrin-gibt-es-nicht").Number, 53);
  // A name that is there as a link loop is no missing file.
  const std::string schleife = "/tmp/tavrin-schleife-" + std::to_string(::getpid());
  ASSERT_EQ(::symlink(schleife.c_str(), schleife.c_str()), 0);
  std::string bytes;
  const ReadStatus st = readFileChecked(schleife, bytes);
  EXPECT_EQ(readError(st, schleife).Number, 75);
  ::unlink(schleife.c_str());

  // In a folder the user may not enter, a file is no missing one: access is refused,
  // whether the file is there or not.
  std::string dir = (std::filesystem::temp_directory_path() / "tavrin-zugriff-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  ASSERT_EQ(::mkdir((dir + "/noread").c_str(), 0700), 0);
  ASSERT_EQ(writeFile(dir + "/noread/x.a51", "nop"), 0);
  ASSERT_EQ(::chmod((dir + "/noread").c_str(), 0), 0);
  for (const char* name : {"/noread/x.a51", "/noread/fehlt.a51", "/noread/tiefer/x.a51"}) {
    tavrin::testsupport::OhneRootRechte rechte;
    std::string inhalt;
    const ReadStatus status = readFileChecked(dir + name, inhalt);
    if (status == ReadStatus::Ok) {
      ADD_FAILURE() << name << ": read in spite of the folder's bits";
      continue;
    }
    const Error e = readError(status, dir + name);
    EXPECT_EQ(e.Number, 70) << name;
    EXPECT_EQ(e.Description, "Zugriff verweigert") << name;
  }
  ::chmod((dir + "/noread").c_str(), 0700);
  std::filesystem::remove_all(dir);
}

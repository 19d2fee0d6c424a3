// Nothing a user has is lost: saving on a full disk, bytes the editor must keep,
// special files given as documents, the command line and the temporary folder.
#include <QDir>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "../fulldisk.h"
#include "../tausch.h"
#include "../zweiternutzer.h"
#include "platform/help.h"
#include "platform/text.h"
#include "runtime/textfile.h"
#include "shell/compiler.h"
#include "shell/compilerumgebung.h"
#include "shell/controllerwahl.h"
#include "shell/dateien.h"
#include "shell/dokumentdatei.h"
#include "shell/editor.h"
#include "shelltest.h"

using namespace tavrin::shell;
using namespace tavrin::shell::testing;
using namespace tavrin::platform;

namespace {

std::vector<std::string> eintraege(const QString& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(toFileName(dir))) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

QString letzteMeldung() { return DialogScript::log().empty() ? QString() : DialogScript::log().back().prompt; }

}  // namespace

class Sicherung : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    starten();
  }
};

TEST_F(Sicherung, AFullDiskNeverCostsTheFileOrItsBackup) {
  ASSERT_TRUE(QDir(pfad).mkdir("voll"));
  tavrin::testsupport::SmallDisk platte(toFileName(datei("voll")));
  const QString f = datei("voll/Haupt.a51"), sik = datei("voll/Haupt.sik51");
  QByteArray alt, dazu;
  for (int i = 0; i < 800; ++i) alt += "        mov a,#" + QByteArray::number(i % 256) + " ; Zeile\r\n";
  for (int i = 0; i < 200; ++i) dazu += "        nop ; eingefuegt\r\n";
  schreibe(f, alt);
  schreibe(sik, "gute Sicherung\r\n");
  DateiLaden(f);
  box().setSelStart(box().TextLength());
  box().setSelTextQ(QString::fromLatin1(dazu));
  ASSERT_TRUE(DokStatus[1].Geaendert);

  // Full: neither the backup nor the file can be written, twice in a row.
  platte.leaveFree(0);
  const auto vorher = eintraege(datei("voll"));
  for (int versuch = 0; versuch < 2; ++versuch) {
    DialogScript::pushMessageBoxAnswer(MsgOk);
    mnuFSave_Click();
    EXPECT_TRUE(letzteMeldung().startsWith("Fehler Nummer 61 wurde ausgelöst von ")) << letzteMeldung().toStdString();
    EXPECT_TRUE(letzteMeldung().endsWith("Datenträger voll: " + f)) << letzteMeldung().toStdString();
    EXPECT_EQ(lies(f), alt);
    EXPECT_EQ(lies(sik), "gute Sicherung\r\n");
    EXPECT_EQ(eintraege(datei("voll")), vorher);
    EXPECT_EQ(aktiv()->caption(), f);
    EXPECT_TRUE(DokStatus[1].Geaendert);
  }

  // Room for the backup but not for the file: the backup is the complete old
  // file, the file is untouched.
  platte.leaveFree(size_t(alt.size()) + 4096);
  DialogScript::pushMessageBoxAnswer(MsgOk);
  mnuFSave_Click();
  EXPECT_TRUE(letzteMeldung().endsWith("Datenträger voll: " + f)) << letzteMeldung().toStdString();
  EXPECT_EQ(lies(f), alt);
  EXPECT_EQ(lies(sik), alt);

  platte.leaveFree(100000);
  const size_t meldungen = DialogScript::log().size();
  mnuFSave_Click();
  EXPECT_EQ(DialogScript::log().size(), meldungen) << letzteMeldung().toStdString();
  EXPECT_EQ(lies(f), alt + dazu);
  EXPECT_EQ(lies(sik), alt);
  EXPECT_FALSE(DokStatus[1].Geaendert);
}

TEST_F(Sicherung, AFailedBackupIsNamedAndTheSavedTextCounts) {
  const QString f = datei("b.a51");
  schreibe(f, "alt\r\n");
  ASSERT_TRUE(QDir(pfad).mkdir("b.sik51"));  // the backup's name is taken by a folder
  DateiLaden(f);
  box().setTextQ("neu\r\n");
  DialogScript::pushMessageBoxAnswer(MsgOk);
  mnuFSave_Click();
  EXPECT_TRUE(letzteMeldung().startsWith("Der Text wurde gespeichert, die Sicherungskopie nicht:\r\nFehler Nummer 75 "))
      << letzteMeldung().toStdString();
  EXPECT_TRUE(letzteMeldung().endsWith(": " + datei("b.sik51"))) << letzteMeldung().toStdString();
  EXPECT_EQ(lies(f), "neu\r\n");
  EXPECT_FALSE(DokStatus[1].Geaendert) << "the text is saved";
}

// Where not even a random hidden name can be had (no random bytes, and every fixed one
// the user's own FIFO), a save and its backup fail and name what stood in the way
// beside the file.
TEST_F(Sicherung, ASaveThatCannotBeMadeNamesWhatIsInTheWay) {
  const QString f = datei("c.a51");
  schreibe(f, "alt\r\n");
  for (const char* art : {".c.a51", ".c.sik51"})
    for (int i = 0; i < 8; ++i)
      ASSERT_EQ(::mkfifo(toFileName(datei(QString("%1.tavrin-kopie-%2").arg(art).arg(i))).c_str(), 0600), 0);
  DateiLaden(f);
  box().setTextQ("neu\r\n");
  const int ende = tavrin::testsupport::imKind([&] {
    if (!tavrin::testsupport::ohneZufall()) return 126;
    DialogScript::pushMessageBoxAnswer(MsgOk);
    mnuFSave_Click();
    const QString m = letzteMeldung();
    if (!m.contains(": " + f + " (im Weg: " + datei(".c.a51.tavrin-kopie-0 bis -7)"))) return 1;
    try {
      SicherungAnlegen(f);
      return 2;
    } catch (const DateiFehler& e) {
      return e.Datei == datei("c.sik51 (im Weg: ") + datei(".c.sik51.tavrin-kopie-0 bis -7)") ? 0 : 3;
    }
  });
  EXPECT_EQ(ende, 0);
  EXPECT_EQ(lies(f), "alt\r\n");
}

// A kill at the moment a saved text or its backup is to take the old file's place
// leaves it under a hidden name, with its place's claim; the next save of the
// document takes them away, and
// nothing else: the user's own dated and hidden copies beside it stay as they are.
TEST_F(Sicherung, CopiesLeftByAKillDuringASaveGoWithTheNextSave) {
  ASSERT_TRUE(QDir(pfad).mkdir("doc"));
  const QString f = datei("doc/big.a51"), sik = datei("doc/big.sik51");
  schreibe(f, "alt\r\n");
  schreibe(sik, "älter\r\n");
  const std::vector<std::string> nutzer = {".big.a51.161215", ".big.a51.Backup", ".big.sik51.161215",
                                           ".big.sik51.Backup"};
  for (const std::string& n : nutzer) schreibe(datei("doc/" + QString::fromStdString(n)), "Kopie\r\n");
  DateiLaden(f);
  box().setTextQ("neu\r\n");
  ASSERT_TRUE(tavrin::testsupport::beimTauschenGetoetet([&] { SicherungAnlegen(f); }));
  ASSERT_TRUE(tavrin::testsupport::beimTauschenGetoetet([&] { TextBytesSchreiben("nie gespeichert\r\n", f); }));
  ASSERT_EQ(eintraege(datei("doc")).size(), 10u);
  EXPECT_EQ(lies(f), "alt\r\n");
  const size_t meldungen = DialogScript::log().size();
  mnuFSave_Click();
  EXPECT_EQ(DialogScript::log().size(), meldungen) << letzteMeldung().toStdString();
  std::vector<std::string> bleiben = nutzer;
  bleiben.insert(bleiben.end(), {"big.a51", "big.sik51"});
  std::sort(bleiben.begin(), bleiben.end());
  EXPECT_EQ(eintraege(datei("doc")), bleiben);
  for (const std::string& n : nutzer) EXPECT_EQ(lies(datei("doc/" + QString::fromStdString(n))), "Kopie\r\n") << n;
  EXPECT_EQ(lies(f), "neu\r\n");
  EXPECT_EQ(lies(sik), "alt\r\n");
}

// A FIFO put at a document's name is neither waited on nor written into when the
// document is saved, and the message names it.
TEST_F(Sicherung, ASaveOntoAFifoIsRefusedAtOnce) {
  const QString f = datei("rohr.a51");
  schreibe(f, "alt\r\n");
  DateiLaden(f);
  box().setTextQ("geheim\r\n");
  ASSERT_EQ(::unlink(toFileName(f).c_str()), 0);
  ASSERT_EQ(mkfifo(toFileName(f).c_str(), 0600), 0);
  const int leser = ::open(toFileName(f).c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leser, 0);
  DialogScript::pushMessageBoxAnswer(MsgOk);
  mnuFSave_Click();
  char c;
  EXPECT_LE(::read(leser, &c, 1), 0) << "the reader got the text";
  ::close(leser);
  EXPECT_EQ(letzteMeldung(), "Fehler Nummer 75 wurde ausgelöst von Tavrin\r\nKeine gewöhnliche Datei (Verzeichnis, "
                             "Gerät oder Pipe): " + f);
  EXPECT_TRUE(DokStatus[1].Geaendert);
}

// A link planted at the backup's name (say in a shared folder) is replaced by the
// backup, never written through; the backup has the file's mode.
TEST_F(Sicherung, TheBackupReplacesAPlantedLinkAndKeepsTheFilesMode) {
  const QString f = datei("priv.a51"), sik = datei("priv.sik51"), opfer = datei("wichtig.cfg");
  schreibe(f, "geheim\r\n");
  schreibe(opfer, "wichtig\r\n");
  ASSERT_EQ(chmod(toFileName(f).c_str(), 0600), 0);
  ASSERT_EQ(symlink(toFileName(opfer).c_str(), toFileName(sik).c_str()), 0);
  DateiLaden(f);
  box().setTextQ("neu\r\n");
  const size_t meldungen = DialogScript::log().size();
  mnuFSave_Click();
  EXPECT_EQ(DialogScript::log().size(), meldungen) << letzteMeldung().toStdString();
  EXPECT_EQ(lies(opfer), "wichtig\r\n");
  struct stat st;
  ASSERT_EQ(lstat(toFileName(sik).c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(lies(sik), "geheim\r\n");
  ASSERT_EQ(stat(toFileName(f).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(lies(f), "neu\r\n");
}

// Where the document has an ACL its mode's group bits are the mask, not the group's
// rights: the IDE's backup gets the ACL itself, so the group may read it no more than
// the document (g::--- here), and the document's own attributes.
TEST_F(Sicherung, TheBackupOfADocumentWithAnAclHasItsAcl) {
  const QString f = datei("acl.a51"), sik = datei("acl.sik51");
  schreibe(f, "geheim\r\n");
  const std::string name = toFileName(f);
  // u::rw-, u:65534:rw-, g::---, m::rw-, o::---
  const unsigned char acl[] = {2, 0, 0, 0, 1, 0, 6, 0, 0xff, 0xff, 0xff, 0xff, 2, 0, 6, 0, 0xfe, 0xff, 0, 0,
                               4, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x10, 0, 6, 0, 0xff, 0xff, 0xff, 0xff,
                               0x20, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};
  if (::setxattr(name.c_str(), "system.posix_acl_access", acl, sizeof acl, 0) != 0 ||
      ::setxattr(name.c_str(), "user.herkunft", "Kurs", 4, 0) != 0)
    GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or attributes";
  DateiLaden(f);
  box().setTextQ("neu\r\n");
  mnuFSave_Click();
  ASSERT_EQ(lies(sik), "geheim\r\n");
  auto wert = [](const QString& p, const char* attr) {
    char b[256];
    const ssize_t n = ::getxattr(toFileName(p).c_str(), attr, b, sizeof b);
    return n < 0 ? std::string() : std::string(b, size_t(n));
  };
  EXPECT_EQ(wert(sik, "system.posix_acl_access"), std::string(reinterpret_cast<const char*>(acl), sizeof acl));
  EXPECT_EQ(wert(sik, "user.herkunft"), "Kurs");
  struct stat st;
  ASSERT_EQ(::stat(toFileName(sik).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST_F(Sicherung, ControlBytesComeBackWithAndWithoutBookmarks) {
  const QByteArray inhalt("\x01start:\tmov a,#1\x1a\x02\r\n\x7f\x81\xff\x0c\r\n", 24);
  const QString f = datei("steuer.a51");
  schreibe(f, inhalt);
  DateiLaden(f);
  box().setSelStart(box().TextLength());
  box().setSelTextQ("x");
  mnuFSave_Click();
  EXPECT_EQ(lies(f), inhalt + "x");

  LesezeichenRtfErstellen();
  box().setSelStart(0);
  box().setSelRTF(LesezeichenRtfText());
  ASSERT_TRUE(HatLesezeichen(box()));
  DokStatus[1].Geaendert = true;
  mnuFSave_Click();
  EXPECT_EQ(lies(f), inhalt + "x");
}

TEST_F(Sicherung, SpecialFilesAreRefusedAtOnceWithTheCannotOpenMessage) {
  const QString pipe = datei("pipe.a51"), riesig = datei("riesig.a51");
  ASSERT_EQ(mkfifo(toFileName(pipe).c_str(), 0600), 0);
  schreibe(riesig, "");
  ASSERT_EQ(truncate(toFileName(riesig).c_str(), 1LL << 30), 0);  // sparse: no disk used
  // A file too large to lay out in a window is not opened there; the message names
  // its size and the limit.
  const QString zuGross = datei("zugross.a51");
  schreibe(zuGross, "");
  ASSERT_EQ(truncate(toFileName(zuGross).c_str(), off_t(DokumentGrenze) + 1), 0);
  const QString fenster = "\r\nDie Datei ist %1 Bytes groß; geöffnet werden Dateien bis 8 MiB (8.388.608 Bytes).";
  const QString lesen = "\r\nDie Datei ist %1 Bytes groß; geöffnet werden Dateien bis 64 MiB (67.108.864 Bytes).";
  struct Fall {
    QString name;
    int nummer;
    QString laden, pruefen;  // what follows the number
  };
  const Fall faelle[] = {
      {pipe, 75, "", ""},
      {QStringLiteral("/dev/zero"), 75, "", ""},
      {pfad, 75, "", ""},
      {riesig, 7, fenster.arg("1.073.741.824"), lesen.arg("1.073.741.824")},
      {zuGross, 7, fenster.arg("8.388.609"), ""},
  };
  for (const Fall& f : faelle) {
    DialogScript::pushMessageBoxAnswer(MsgOk);
    DateiLaden(f.name);
    EXPECT_EQ(letzteMeldung(), "Datei kann nicht geöffnet werden: " + f.name + ", #" + QString::number(f.nummer) + f.laden);
    if (f.name == zuGross) continue;  // small enough to check
    DialogScript::pushMessageBoxAnswer(MsgOk);
    EXPECT_EQ(DateiPruefen(f.name), 0);
    EXPECT_EQ(letzteMeldung(), "Datei kann nicht geöffnet werden: " + f.name + "  " + QString::number(f.nummer) + f.pruefen);
  }
  EXPECT_EQ(Dokument(1)->caption(), "Unbenannt 1");

  // A project reference to a FIFO.
  box().setTextQ("#PART OF " + pipe + "\r\nnop\r\n");
  DialogScript::pushMessageBoxAnswer(MsgOk);
  Compilieren();
  EXPECT_TRUE(letzteMeldung().startsWith("Kann Projektdatei " + pipe + " nicht finden.")) << letzteMeldung().toStdString();

  // The controller's CPU file and the help file.
  ASSERT_EQ(mkfifo(toFileName(datei("rohr.cpu")).c_str(), 0600), 0);
  einstellungen().CpuTyp = "rohr";
  DialogScript::pushMessageBoxAnswer(MsgOk);
  CpuDateiZeigen();
  EXPECT_TRUE(letzteMeldung().startsWith("Kann Datei ")) << letzteMeldung().toStdString();
  HelpFile hilfe;
  QString grund;
  EXPECT_FALSE(hilfe.load(pipe, &grund));
  EXPECT_TRUE(grund.endsWith(pipe));
}

TEST_F(Sicherung, CompileStopsWhenItHasNoPrivateTemporaryFolder) {
  auto& umgebung = textumgebung();
  const auto vorher = umgebung.tempPfad;
  umgebung.tempPfad = [] { return std::string(); };
  box().setTextQ("nop\r\n");
  DialogScript::pushMessageBoxAnswer(MsgOk);
  Compilieren();
  umgebung.tempPfad = vorher;
  EXPECT_TRUE(letzteMeldung().startsWith("Das temporäre Verzeichnis für die Übersetzung kann nicht angelegt werden"))
      << letzteMeldung().toStdString();
  EXPECT_FALSE(FormularGeladen(QStringLiteral("frmCompile")));
  EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/TmpFile.tmp"));
}

// Ended by a signal, the program takes its private temporary folder with it.
TEST_F(Sicherung, TheTemporaryFolderGoesWhenTheProgramIsTerminated) {
  // The dying process runs this test again from its start: it looks where the first one says.
  if (!std::getenv("TAVRIN_TEST_TMPDIR")) {
    ASSERT_TRUE(QDir(pfad).mkdir("tmp"));
    ::setenv("TAVRIN_TEST_TMPDIR", toFileName(datei("tmp")).c_str(), 1);
  }
  const std::string tmp = std::getenv("TAVRIN_TEST_TMPDIR");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        const std::string t = tempPfad();
        if (t.rfind(tmp + "/tavrin-", 0) != 0) std::_Exit(3);
        tavrin::runtime::writeFileBytes(t + "TmpFile.tmp", "nop\r\n");
        // This process's own test folder: nobody else removes it once the signal ends it.
        QDir(pfad).removeRecursively();
        ::kill(::getpid(), SIGTERM);
        for (;;) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(eintraege(QString::fromStdString(tmp)), std::vector<std::string>{});

  // An event loop that never comes back does not keep the program alive: a second
  // signal, or a few seconds, end it at once, and the folder goes on that road too.
  for (const bool zweitesSignal : {true, false}) {
    EXPECT_EXIT(
        {
          ::setenv("TMPDIR", tmp.c_str(), 1);
          const std::string t = tempPfad();
          for (const char* name : {"TmpFile.tmp", "TmpFile2.tmp", "Disas.tmp"})
            tavrin::runtime::writeFileBytes(t + name, "nop\r\n");
          QDir(pfad).removeRecursively();
          ::kill(::getpid(), SIGTERM);
          if (zweitesSignal)
            ::kill(::getpid(), SIGTERM);
          else
            ::alarm(1);  // the handler's wait, shortened
          for (;;) ::pause();
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(eintraege(QString::fromStdString(tmp)), std::vector<std::string>{}) << zweitesSignal;
  }
  ::unsetenv("TAVRIN_TEST_TMPDIR");
}

TEST_F(Sicherung, CommandLineNamesAreTakenFromTheStartFolderAsTheirBytesAre) {
  beenden();
  // The user's own 8052.cpu beside the delivered one.
  schreibe(datei("8052.cpu"), "geliefert");
  ASSERT_TRUE(QDir(pfad).mkdir("proj"));
  const std::string proj = toFileName(datei("proj"));
  schreibe(datei("proj/8052.cpu"), "eigene");
  struct Fall { std::string zeile; QString datei; QByteArray inhalt; };
  const Fall faelle[] = {
      {"8052.cpu", datei("proj/8052.cpu"), "eigene"},
      {"\"./8052.cpu\"", datei("proj/8052.cpu"), "eigene"},
      {"../8052.cpu", datei("8052.cpu"), "geliefert"},
      {toFileName(datei("8052.cpu")), datei("8052.cpu"), "geliefert"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(BefehlszeilenDatei(f.zeile, proj), f.datei) << f.zeile;
    starten(BefehlszeilenDatei(f.zeile, proj));
    EXPECT_EQ(Dokument(1)->caption(), f.datei);
    EXPECT_EQ(box(1).TextQ(), QString::fromLatin1(f.inhalt));
    beenden();
  }

  // A name in Latin-1 bytes, not UTF-8: opened, and saved to the same file.
  const std::string latin1 = "pr\xf6g.a51";
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(proj + "/" + latin1, "nop\r\n"));
  starten(BefehlszeilenDatei(latin1, proj));
  EXPECT_EQ(box(1).TextQ(), "nop\r\n");
  box(1).setTextQ("ret\r\n");
  mnuFSave_Click();
  std::string inhalt;
  ASSERT_TRUE(tavrin::runtime::readFileBytes(proj + "/" + latin1, inhalt));
  EXPECT_EQ(inhalt, "ret\r\n");
  // Names Qt cannot hold would stay behind in the temporary folder.
  ::unlink((proj + "/" + latin1).c_str());
  ::unlink((proj + "/pr\xf6g.sik51").c_str());
}

TEST_F(Sicherung, ConfigurationThatIsNoFileAsksAtStart) {
  beenden();
  ASSERT_EQ(mkfifo(toFileName(datei("kolbex.cfg")).c_str(), 0600), 0);
  DialogScript::pushMessageBoxAnswer(MsgYes);
  starten();
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_TRUE(letzteMeldung().startsWith("Fehler 75 wurde ausgelöst von ")) << letzteMeldung().toStdString();
  EXPECT_EQ(Endung(0), "a51");
}

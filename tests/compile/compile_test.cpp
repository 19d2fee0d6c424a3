// The compile road from the editor: F5, the dialog's run and abort, the report, the
// project reference, includes from open windows, and what a run in progress refuses.
#include <QDir>
#include <QMetaObject>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../fulldisk.h"
#include "assembler/assembler.h"
#include "platform/commondialog.h"
#include "platform/privatefiles.h"
#include "platform/text.h"
#include "fixture.h"
#include "shell/compiler.h"
#include "shell/compilerdialog.h"

namespace tavrin::shell::testing {
namespace {


class CompileRoad : public TextFixture {
 protected:
  // Runs `f` inside the next window-event round of the run (the run's first line).
  static void imLauf(std::function<void()> f) {
    QMetaObject::invokeMethod(&hauptfenster(), std::move(f), Qt::QueuedConnection);
  }
  FrmCompile& d() { return frmCompile(); }
  std::string bericht() { return d().Text1->Text(); }
};

const std::string Programm = "start:\t; erster Schritt\r\n\tmov a,#1\r\n\tsjmp start\r\n";

TEST_F(CompileRoad, F5CompilesTheDocumentAndWritesTheTickedOutputs) {
  dokument(fromAnsiPfad(dir + "Test.a51"), Programm);
  Compilieren();
  ASSERT_TRUE(d().visible());
  EXPECT_EQ(d().Label1->text().toStdString(), dir + "Test.a51");
  EXPECT_EQ(lesen(tmp + "TmpFile.tmp"), Programm);
  EXPECT_EQ(einstellungen().LetzteVerzeichnisse[Listing], dir);
  EXPECT_TRUE(d().Command1->enabled());
  EXPECT_EQ(d().Text1->BackColor(), uint32_t(einstellungen().Farben[2]));

  d().Command1->press();
  const std::string& statusbericht = kolbexAssembler().Statusbericht;
  EXPECT_NE(statusbericht.find(" Zeilen \374bersetzt. Code Ende bei 0004h."), std::string::npos) << statusbericht;
  EXPECT_EQ(bericht(), statusbericht);
  EXPECT_FALSE(runtime::fileExists(tmp + "TmpFile.tmp"));
  EXPECT_EQ(lesen(dir + "Test.z51"), ":04000000740180FC0B\r\n:00000001FF\r\n");
  EXPECT_TRUE(runtime::fileExists(dir + "Test.l51"));
  EXPECT_FALSE(runtime::fileExists(dir + "Test.b51"));
  EXPECT_FALSE(runtime::fileExists(dir + "Test.s51"));
  EXPECT_FALSE(d().Command1->enabled());
  EXPECT_EQ(d().Command1->caption(), "&Start");
  EXPECT_TRUE(d().Command2->enabled() && d().Command3->enabled());
  EXPECT_TRUE(meldungen().empty()) << meldungen();

  // The last report again, with the start button off.
  d().Text1->setText("anderes");
  d().Command2->press();
  EXPECT_FALSE(d().visible());
  MnCompStatus_Click();
  EXPECT_TRUE(d().visible());
  EXPECT_EQ(bericht(), statusbericht);
  EXPECT_FALSE(d().Command1->enabled());
}

// Links planted at the outputs' names (say in a shared folder) are replaced, never
// written through.
TEST_F(CompileRoad, OutputsReplaceLinksPlantedAtTheirNames) {
  ASSERT_TRUE(runtime::writeFileBytes(dir + "opfer.cfg", "wichtig"));
  for (const char* ext : {"l51", "z51"})
    ASSERT_EQ(::symlink((dir + "opfer.cfg").c_str(), (dir + "Test." + ext).c_str()), 0);
  dokument(fromAnsiPfad(dir + "Test.a51"), Programm);
  Compilieren();
  d().Command1->press();
  EXPECT_EQ(lesen(dir + "opfer.cfg"), "wichtig");
  EXPECT_EQ(lesen(dir + "Test.z51"), ":04000000740180FC0B\r\n:00000001FF\r\n");
  struct stat st;
  ASSERT_EQ(::lstat((dir + "Test.l51").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_TRUE(meldungen().empty()) << meldungen();
}

// The program's own private folder (the hook unset), replaced by a link to a folder
// where someone else's TmpFile.tmp waits between F5 and the dialog's start: the link
// is never written through nor read. Renamed away, the folder is still read through
// its descriptor; removed, the text of F5 is written again in a new folder and
// compiled.
TEST_F(CompileRoad, APrivateFolderReplacedByALinkIsNeverWrittenThrough) {
  textumgebung().tempPfad = nullptr;
  const std::string ziel = dir + "ziel/";
  const std::string fremd = "\tdb 66h,2,12h,34h\r\n";
  ASSERT_EQ(::mkdir(ziel.c_str(), 0777), 0);
  ASSERT_TRUE(runtime::writeFileBytes(ziel + "TmpFile.tmp", fremd));
  const std::string eigeneBytes = ":04000000740180FC0B\r\n:00000001FF\r\n";
  for (const bool entfernt : {false, true}) {
    ::unlink((dir + "Test.z51").c_str());
    dokument(fromAnsiPfad(dir + "Test.a51"), Programm);
    Compilieren();
    std::string ordner = tempPfad();
    ASSERT_FALSE(ordner.empty());
    ordner.pop_back();
    // One folder for the compile, the print copies and Qt's settings.
    struct stat hier, dort;
    ASSERT_EQ(::stat(ordner.c_str(), &hier), 0);
    ASSERT_EQ(::stat(platform::toFileName(platform::privateFolder()).c_str(), &dort), 0);
    EXPECT_TRUE(hier.st_ino == dort.st_ino && hier.st_dev == dort.st_dev);
    if (entfernt) ASSERT_TRUE(QDir(QString::fromStdString(ordner)).removeRecursively());
    else ASSERT_EQ(::rename(ordner.c_str(), (dir + "weg").c_str()), 0);
    ASSERT_EQ(::symlink(ziel.c_str(), ordner.c_str()), 0);
    platform::DialogScript::clearLog();
    ok();
    d().Command1->press();
    EXPECT_EQ(lesen(ziel + "TmpFile.tmp"), fremd) << entfernt;
    EXPECT_EQ(QDir(QString::fromStdString(ziel)).entryList(QDir::Files | QDir::Hidden).size(), 1) << entfernt;
    EXPECT_EQ(lesen(dir + "Test.z51"), eigeneBytes) << entfernt;
    EXPECT_EQ(meldungen(), "") << entfernt;
    if (!entfernt) EXPECT_FALSE(runtime::fileExists(dir + "weg/TmpFile.tmp"));
    else EXPECT_NE(tempPfad(), ordner + "/");
    d().Command2->press();
    ::unlink(ordner.c_str());
  }
  ::rmdir((dir + "weg").c_str());
}

// A FIFO at an output's name neither holds the run nor gets the listing: the run
// ends with a message naming the file, as for a folder there.
TEST_F(CompileRoad, AFifoAtAnOutputNameIsRefusedAtOnce) {
  TestDokument& doc = dokument(fromAnsiPfad(dir + "Test.a51"), Programm);
  for (const char* ext : {"l51", "b51", "z51", "s51"}) {
    for (const char* e : {"l51", "b51", "z51", "s51"}) ::unlink((dir + "Test." + e).c_str());  // the last run's
    const std::string pipe = dir + "Test." + ext;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // With a reader: a run that opened the FIFO would write and go on, not wait.
    const int leser = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(leser, 0);
    doc.setFocus();
    Compilieren();
    for (platform::CheckBox* c : {d().Check1, d().Check2, d().Check3, d().Check4}) c->setValue(1);
    platform::DialogScript::clearLog();
    ok();
    d().Command1->press();
    char c;
    EXPECT_LE(::read(leser, &c, 1), 0) << ext << ": the reader got the output";
    ::close(leser);
    EXPECT_EQ(meldungen(), "Fehler Nummer 75 wurde ausgel\303\266st von Tavrin\r\nKeine gew\303\266hnliche Datei "
                           "(Verzeichnis, Ger\303\244t oder Pipe): " + pipe + "\r\nSub: Kolbex|");
    ::unlink(pipe.c_str());
  }
  // The dialog's ticks as the other tests find them: HEX and listing.
  for (platform::CheckBox* c : {d().Check1, d().Check4}) c->setValue(0);
}

// F5 in a full folder: the old listing and HEX file stay byte for byte, and the
// message, the report and the last report again name both as not written.
TEST_F(CompileRoad, AFullFolderKeepsTheOldOutputsAndSaysWhichWereNotWritten) {
  const std::string voll = dir + "voll/";
  ASSERT_EQ(::mkdir(voll.c_str(), 0755), 0);
  testsupport::SmallDisk disk(voll);
  schreiben("voll/Test.l51", "altes Listing\r\n");
  schreiben("voll/Test.z51", ":0100000000FF\r\n:00000001FF\r\n");
  dokument(fromAnsiPfad(voll + "Test.a51"), Programm);
  Compilieren();
  disk.leaveFree(0);
  ok();
  d().Command1->press();

  EXPECT_EQ(lesen(voll + "Test.l51"), "altes Listing\r\n");
  EXPECT_EQ(lesen(voll + "Test.z51"), ":0100000000FF\r\n:00000001FF\r\n");
  EXPECT_EQ(meldungen(), "Fehler Nummer 61 wurde ausgel\303\266st von Tavrin\r\nDatentr\303\244ger voll: " + voll +
                             "Test.l51\r\nDatentr\303\244ger voll: " + voll + "Test.z51\r\nSub: Kolbex|")
      << (disk.mounted() ? "tmpfs" : "write limit");
  const std::string nicht = "Ausgabedatei nicht geschrieben, Datentr\344ger voll: ";
  const std::string& statusbericht = kolbexAssembler().Statusbericht;
  EXPECT_NE(statusbericht.find(" Zeilen \374bersetzt. Code Ende bei 0004h.\r\n"), std::string::npos);
  const std::string gezeigt = asm51::pfadText(voll);  // as the report names it
  const std::string zeilen = nicht + gezeigt + "Test.l51\r\n" + nicht + gezeigt + "Test.z51\r\n";
  EXPECT_EQ(statusbericht.substr(statusbericht.size() - std::min(statusbericht.size(), zeilen.size())), zeilen)
      << statusbericht;
  EXPECT_EQ(bericht(), statusbericht);
  d().Command2->press();
  MnCompStatus_Click();
  EXPECT_EQ(bericht(), statusbericht);
}

TEST_F(CompileRoad, ReportLeadsToTheFaultyLineAndTheFixCompilesClean) {
  TestDokument& doc = dokument(fromAnsiPfad(dir + "Test.a51"), "\tnop\r\n\tmov a,#300\r\n");
  Compilieren();
  d().Command1->press();
  const std::string b = bericht();
  ASSERT_EQ(b.rfind("Warnungen/Fehler:", 0), 0u) << b;
  EXPECT_NE(b.find("Zeile 1:2  mov a,#300 ;>err31"), std::string::npos) << b;
  // The heading and the diagnostic are red, the report field shows it all.
  d().Text1->select(0, 17);
  EXPECT_EQ(d().Text1->SelColor(), 255u);
  const int err = int(b.find(";>err"));
  ASSERT_GT(err, 0);
  d().Text1->select(err, 5);
  EXPECT_EQ(d().Text1->SelColor(), 255u);
  EXPECT_EQ(d().Text1->SelFontName(), "Arial");

  doc.RichTextBox1->setText("\tnop\r\n\tmov a,#30\r\n");
  doc.show();
  Compilieren();
  EXPECT_TRUE(d().Command1->enabled());
  EXPECT_TRUE(bericht().empty());
  d().Command1->press();
  EXPECT_EQ(bericht().find("Warnungen"), std::string::npos) << bericht();
  EXPECT_NE(lesen(dir + "Test.l51").find("mov a,#30"), std::string::npos);
}

TEST_F(CompileRoad, AbortInPass1EndsWithoutOutputsAndKeepsTheLastReport) {
  kolbexAssembler().Statusbericht = "voriger Bericht\r\n";
  dokument(fromAnsiPfad(dir + "Test.a51"), Programm);
  Compilieren();
  imLauf([this] {
    EXPECT_TRUE(compilierungLaeuft());
    EXPECT_EQ(d().Command1->caption(), "&Abbrechen");
    EXPECT_FALSE(d().Command2->enabled());
    d().Command1->press();
  });
  d().Command1->press();
  EXPECT_FALSE(compilierungLaeuft());
  EXPECT_EQ(bericht(), " arbeite ...\r\nCompilierung abgebrochen");
  EXPECT_EQ(kolbexAssembler().Statusbericht, "voriger Bericht\r\n");
  EXPECT_FALSE(runtime::fileExists(dir + "Test.z51"));
  EXPECT_FALSE(runtime::fileExists(dir + "Test.l51"));
  EXPECT_FALSE(runtime::fileExists(tmp + "TmpFile.tmp"));
  EXPECT_FALSE(d().Command1->enabled());
  EXPECT_EQ(d().Command1->caption(), "&Start");
  EXPECT_TRUE(d().Command2->enabled() && d().Command3->enabled());
}

// While a run reads TmpFile.tmp, nothing may rewrite it or take its dialog away.
TEST_F(CompileRoad, RunInProgressRefusesCompileReportAndClosing) {
  dokument(fromAnsiPfad(dir + "Test.a51"), Programm);
  Compilieren();
  TestDokument& andere = dokument(fromAnsiPfad(dir + "Andere.a51"), "\tinc a\r\n");
  bool geprueft = false;
  imLauf([&] {
    andere.show();
    Compilieren();
    MnCompStatus_Click();
    EXPECT_EQ(lesen(tmp + "TmpFile.tmp"), Programm);
    EXPECT_EQ(d().Label1->text().toStdString(), dir + "Test.a51");
    EXPECT_EQ(bericht(), " arbeite ...\r\n");
    EXPECT_FALSE(schliessenErlaubt());
    EXPECT_FALSE(d().unload());
    geprueft = true;
  });
  d().show();
  d().Command1->press();
  EXPECT_TRUE(geprueft);
  EXPECT_TRUE(schliessenErlaubt());
  EXPECT_TRUE(runtime::fileExists(dir + "Test.z51"));
  EXPECT_FALSE(runtime::fileExists(dir + "Andere.z51"));
  EXPECT_TRUE(meldungen().empty()) << meldungen();
}

TEST_F(CompileRoad, PartOfCompilesTheProjectFromItsWindowOrFromDisk) {
  schreiben("Haupt.a51", "\tnop\r\n");
  TestDokument& projekt = dokument(fromAnsiPfad(dir + "Haupt.a51"), "\tinc r5\r\n");
  // The source's text names the folder in the code page's letters.
  const std::string verweis = "\t#part of '" + asm51::pfadText(dir) + "HAUPT.A51'  \r\n";
  TestDokument& teil = dokument(fromAnsiPfad(dir + "Teil.a51"), "\tnop\r\n" + verweis + "#PART OF zweiter.a51\r\n");
  Compilieren();
  EXPECT_EQ(lesen(tmp + "TmpFile.tmp"), "\tinc r5\r\n");
  EXPECT_EQ(d().Label1->text().toStdString(), dir + "HAUPT.A51");
  EXPECT_EQ(einstellungen().LetzteVerzeichnisse[Listing], dir);

  // Closed: the file on disk (its name as the file system spells it).
  projekt.unload();
  teil.RichTextBox1->setText("#part of " + asm51::pfadText(dir) + "Haupt.a51\r\n");
  teil.show();
  Compilieren();
  EXPECT_EQ(lesen(tmp + "TmpFile.tmp"), "\tnop\r\n");

  // Neither open nor on disk: the message, and no dialog for it.
  d().Command2->press();
  dokument("Unbenannt 2", "#Part of nix.a51\r\n");
  ok();
  Compilieren();
  EXPECT_EQ(meldungen(), "Kann Projektdatei nix.a51 nicht finden.\r\nFehler ausgel\303\266st von #Part of ..|");
  EXPECT_FALSE(d().visible());

  // A reference on the last line without a line end compiles nothing.
  dokument("Unbenannt 3", "#part of x.a51");
  Compilieren();
  EXPECT_FALSE(d().visible());
}

// A folder whose name the code page cannot spell: its includes are still found, as
// the folder is kept as the file system spells it; the report shows "?" for the character.
TEST_F(CompileRoad, FolderTheCodePageCannotSpellKeepsItsIncludes) {
  const std::string ordner = dir + "\xE6\x97\xA5/";
  std::filesystem::create_directories(ordner);
  schreiben("\xE6\x97\xA5/a.inc", "\tinc r0\r\n");
  dokument(fromAnsiPfad(ordner + "q.a51"), "#include a.inc\r\n");
  Compilieren();
  EXPECT_EQ(einstellungen().LetzteVerzeichnisse[Listing], ordner);
  d().Command1->press();
  const std::string& statusbericht = kolbexAssembler().Statusbericht;
  EXPECT_EQ(statusbericht.find(";>err"), std::string::npos) << statusbericht;
  EXPECT_NE(statusbericht.find("  1: " + asm51::pfadText(dir) + "?/a.inc\r\n"), std::string::npos) << statusbericht;
  EXPECT_EQ(lesen(ordner + "q.z51"), ":0100000008F7\r\n:00000001FF\r\n");
}

// A project file in a folder "Läufe", named in the part's Windows-1252 text with a
// backslash: compiled from disk, and its includes are found beside it.
TEST_F(CompileRoad, PartOfWithUmlautsCompilesTheProjectAndItsIncludes) {
  std::filesystem::create_directories(dir + "L\xC3\xA4ufe");
  schreiben("L\xC3\xA4ufe/Haupt\xC3\xA4.a51", "#include Z\xE4hler.inc\r\n");
  schreiben("L\xC3\xA4ufe/Z\xC3\xA4hler.inc", "\tinc r0\r\n");
  dokument(fromAnsiPfad(dir + "Teil.a51"), "#part of '" + asm51::pfadText(dir) + "L\xE4ufe\\Haupt\xE4.a51'\r\n");
  Compilieren();
  ASSERT_TRUE(d().visible());
  EXPECT_EQ(d().Label1->text(), fromAnsiPfad(dir + "L\xC3\xA4ufe/Haupt\xC3\xA4.a51"));
  EXPECT_EQ(einstellungen().LetzteVerzeichnisse[Listing], dir + "L\xC3\xA4ufe/");
  d().Command1->press();
  const std::string& statusbericht = kolbexAssembler().Statusbericht;
  EXPECT_NE(statusbericht.find("  1: " + asm51::pfadText(dir) + "L\xE4ufe/Z\xE4hler.inc\r\n"), std::string::npos)
      << statusbericht;
  EXPECT_EQ(lesen(dir + "L\xC3\xA4ufe/Haupt\xC3\xA4.z51"), ":0100000008F7\r\n:00000001FF\r\n");
}

// A document named in the code page's bytes ("M\xFCller.a51" as an old archive unpacks
// it): the name field shows its letters, the run compiles that very file, and the
// report names the include, also in those bytes, by its letters.
TEST_F(CompileRoad, ARawByteNameShowsItsLettersAndCompilesThatFile) {
  schreiben("M\xFCller.a51", "");
  schreiben("Z\xE4hler.inc", "\tinc r0\r\n");
  dokument(platform::fromFileName(dir + "M\xFCller.a51"), "#include Z\xE4hler.inc\r\n");
  Compilieren();
  ASSERT_TRUE(d().visible());
  EXPECT_EQ(d().Label1->text(), platform::fromFileName(dir) + QString::fromUtf8("M\xC3\xBCller.a51"));
  d().Command1->press();
  const std::string& statusbericht = kolbexAssembler().Statusbericht;
  EXPECT_EQ(statusbericht.find(";>err"), std::string::npos) << statusbericht;
  EXPECT_NE(statusbericht.find("  1: " + asm51::pfadText(dir) + "Z\xE4hler.inc\r\n"), std::string::npos) << statusbericht;
  EXPECT_EQ(lesen(dir + "M\xFCller.z51"), ":0100000008F7\r\n:00000001FF\r\n");
}

// "#Part of Größe.a51" in "Läufe/Zähler.inc": a relative name is looked up beside the
// document first, then in the current directory (the folder of the last file chosen);
// in each place an open window of that path stands for the file.
TEST_F(CompileRoad, RelativePartOfIsFoundBesideTheDocumentThenInTheCurrentDirectory) {
  const std::string laeufe = dir + "L\xC3\xA4ufe/", anderswo = dir + "anderswo/";
  std::filesystem::create_directories(laeufe);
  std::filesystem::create_directories(anderswo);
  schreiben("L\xC3\xA4ufe/Gr\xC3\xB6\xC3\x9F" "e.a51", "\tinc r0\r\n");
  schreiben("anderswo/Gr\xC3\xB6\xC3\x9F" "e.a51", "\tinc r7\r\n");
  schreiben("anderswo/haupt.a51", "\tinc r6\r\n");
  platform::setCurrentDirectory(fromAnsiPfad(anderswo));
  const QString projekt = fromAnsiPfad(laeufe + "Gr\xC3\xB6\xC3\x9F" "e.a51");
  TestDokument& teil = dokument(fromAnsiPfad(laeufe + "Z\xC3\xA4hler.inc"), "#Part of Gr\xF6\xDF" "e.a51\r\n");
  Compilieren();
  EXPECT_EQ(meldungen(), "");
  EXPECT_EQ(d().Label1->text(), projekt);
  EXPECT_EQ(einstellungen().LetzteVerzeichnisse[Listing], laeufe);
  d().Command1->press();
  EXPECT_EQ(lesen(laeufe + "Gr\xC3\xB6\xC3\x9F" "e.z51"), ":0100000008F7\r\n:00000001FF\r\n");

  // Open (under its full path): its unsaved text, also when named in another case.
  dokument(projekt, "\tinc r1\r\n");
  teil.RichTextBox1->setText("#part of 'GR\xD6\xDF" "E.A51'\r\n");
  teil.show();
  Compilieren();
  EXPECT_EQ(lesen(tmp + "TmpFile.tmp"), "\tinc r1\r\n");
  EXPECT_EQ(d().Label1->text(), projekt);
  d().Command2->press();

  // Not beside the document: the current directory; an untitled document has only that.
  teil.RichTextBox1->setText("#part of haupt.a51\r\n");
  teil.show();
  Compilieren();
  EXPECT_EQ(lesen(tmp + "TmpFile.tmp"), "\tinc r6\r\n");
  EXPECT_EQ(d().Label1->text(), fromAnsiPfad(anderswo + "haupt.a51"));
  d().Command2->press();
  dokument("Unbenannt 2", "#part of Gr\xF6\xDF" "e.a51\r\n");
  Compilieren();
  EXPECT_EQ(lesen(tmp + "TmpFile.tmp"), "\tinc r7\r\n");
  d().Command2->press();

  // Nowhere: the name as written.
  dokument("Unbenannt 3", "#part of fehlt.a51\r\n");
  ok();
  Compilieren();
  EXPECT_EQ(meldungen(), "Kann Projektdatei fehlt.a51 nicht finden.\r\nFehler ausgel\303\266st von #Part of ..|");
}

// A document never saved compiles into the current directory (the folder of the last
// file chosen), and its relative includes are found there; the program's folder and
// the folder the process runs in get nothing.
TEST_F(CompileRoad, ANeverSavedDocumentCompilesIntoTheCurrentDirectory) {
  const std::string anderswo = dir + "anderswo/";
  std::filesystem::create_directories(anderswo);
  schreiben("anderswo/teil.inc", "\tinc r0\r\n");
  platform::setCurrentDirectory(fromAnsiPfad(anderswo));
  dokument("Unbenannt 2", "#include teil.inc\r\n\tnop\r\n");
  Compilieren();
  EXPECT_EQ(d().Label1->text(), "Unbenannt 2");
  EXPECT_EQ(einstellungen().LetzteVerzeichnisse[Listing], "");
  d().Command1->press();
  EXPECT_EQ(meldungen(), "");
  EXPECT_EQ(lesen(anderswo + "Unbenannt 2.z51"), ":020000000800F6\r\n:00000001FF\r\n");
  EXPECT_TRUE(runtime::fileExists(anderswo + "Unbenannt 2.l51"));
  for (const std::string& ordner : {std::string(TAVRIN_PROGRAM_DIR), QDir::currentPath().toStdString() + "/"})
    for (const char* ext : {"z51", "l51"}) EXPECT_FALSE(runtime::fileExists(ordner + "Unbenannt 2." + ext)) << ordner;
  d().Command2->press();
  platform::setCurrentDirectory(QString());
}

// Files named in Windows-1252 bytes, as an old archive unpacks them: the project and its
// include are found; where the name exists in UTF-8 too, that file is taken.
TEST_F(CompileRoad, NamesStoredInTheCodePagesBytesAreFound) {
  schreiben("Haupt\xE4.a51", "#include Z\xE4hler.inc\r\n#include \xD6l.inc\r\n");
  schreiben("Z\xE4hler.inc", "\tinc r0\r\n");
  schreiben("\xD6l.inc", "\tinc r1\r\n");
  schreiben("\xC3\x96l.inc", "\tinc r2\r\n");
  dokument(fromAnsiPfad(dir + "Teil.a51"), "#part of Haupt\xE4.a51\r\n");
  Compilieren();
  EXPECT_EQ(meldungen(), "");
  EXPECT_EQ(lesen(tmp + "TmpFile.tmp"), "#include Z\xE4hler.inc\r\n#include \xD6l.inc\r\n");
  d().Command1->press();
  const std::string& statusbericht = kolbexAssembler().Statusbericht;
  EXPECT_EQ(statusbericht.find(";>err"), std::string::npos) << statusbericht;
  // inc r0 (08) and inc r2 (0A) from the UTF-8 "Öl.inc".
  EXPECT_EQ(lesen(dir + "Haupt\xE4.z51"), ":02000000080AEC\r\n:00000001FF\r\n");
}

// An open window stands for an include file in any letter case, but never for a
// file with another letter: "\xC3\x8C" (Ì) in upper-cased bytes would look like "\xC3\x9C" (Ü).
TEST_F(CompileRoad, IncludeWithUmlautTakesNoWindowOfAnotherFile) {
  schreiben("\xC3\x9C.inc", "\tinc r0\r\n");
  schreiben("\xC3\x8C.inc", "\tinc r1\r\n");
  schreiben("\xC3\xBC.a51", "\tinc r4\r\n");
  dokument(fromAnsiPfad(dir + "\xC3\x8C.inc"), "\tinc r2\r\n");
  dokument(fromAnsiPfad(dir + "\xC3\xBC.a51"), "\tinc r3\r\n");  // ü.a51
  dokument(fromAnsiPfad(dir + "Test.a51"), "#include \xDC.inc\r\n#include \xDC.A51\r\n");
  Compilieren();
  d().Command1->press();
  EXPECT_EQ(lesen(dir + "Test.z51"), ":02000000080BEB\r\n:00000001FF\r\n");  // inc r0 (08), inc r3 (0B)
}

TEST_F(CompileRoad, IncludeOpenInAWindowIsCompiledFromItsUnsavedText) {
  schreiben("inc.a51", "\tinc r0\r\n");
  TestDokument& inc = dokument(fromAnsiPfad(dir + "inc.a51"), "\tinc r1\r\n");
  inc.RichTextBox1->setSelStart(0);
  inc.RichTextBox1->setSelRTF(
      "{\\rtf1\\ansi{\\pict\\wmetafile8\\picw20\\pich12 0100090000}}");  // a bookmark picture
  ASSERT_EQ(inc.RichTextBox1->Text()[0], platform::RichTextBox::kPictureChar);
  dokument(fromAnsiPfad(dir + "Main.a51"), "#include inc.a51\r\n\tnop\r\n");
  Compilieren();
  d().Command1->press();
  const std::string listing = lesen(dir + "Main.l51");
  EXPECT_NE(listing.find("2:1\t\tinc r1"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("inc r0"), std::string::npos);
  EXPECT_NE(bericht().find("Include-Dateie(n):"), std::string::npos);
  EXPECT_EQ(lesen(dir + "inc.a51"), "\tinc r0\r\n");
}

TEST_F(CompileRoad, RefusedDocumentsAndAnUnwritableTemporaryFile) {
  if (FrmCompile* f = frmCompileGeladen()) f->hide();
  dokument("Disassembling /x/a.d51", "\tnop\r\n");
  Compilieren();
  dokument("Unbenannt 2", "");
  Compilieren();
  EXPECT_FALSE(runtime::fileExists(tmp + "TmpFile.tmp"));

  dokument("Unbenannt 3", "\tnop\r\n");
  textumgebung().tempPfad = [] { return std::string("/nonexistent-tavrin/"); };
  ok();
  Compilieren();
  EXPECT_EQ(meldungen().rfind("Fehler Nummer 76 wurde ausgel\303\266st von Tavrin\r\nPfad nicht gefunden", 0), 0u) << meldungen();
  EXPECT_NE(meldungen().find("/nonexistent-tavrin/TmpFile.tmp"), std::string::npos);
  EXPECT_FALSE(frmCompileGeladen() && frmCompileGeladen()->visible());
}

TEST_F(CompileRoad, DialogKeepsItsMinimumSizeAndGeometry) {
  FrmCompile& f = d();
  // HEX and listing ticked from the start (no test here changes the ticks).
  EXPECT_EQ(f.Check1->value() * 1000 + f.Check2->value() * 100 + f.Check3->value() * 10 + f.Check4->value(), 110);
  f.show();
  f.setWindowState(platform::StateNormal);
  f.resize(4000, 3000);
  QCoreApplication::processEvents();
  EXPECT_GE(f.width(), 5900 - 15);
  EXPECT_GE(f.height(), 4890 - 15);
  f.resize(8000, 6000);
  QCoreApplication::processEvents();
  EXPECT_NEAR(f.Command1->left(), f.scaleWidth() - 1940, 15);
  EXPECT_NEAR(f.Text1->Width(), f.scaleWidth(), 15);
  EXPECT_EQ(einstellungen().CompileFensterPos[2], f.width());
  EXPECT_EQ(einstellungen().CompileFensterPos[3], f.height());
}

TEST_F(CompileRoad, NoReportBeforeTheFirstRun) {
  kolbexAssembler().Statusbericht.clear();
  ok();
  MnCompStatus_Click();
  EXPECT_EQ(meldungen(), "Kein Statusbericht vorhanden.|");
}

}  // namespace
}  // namespace tavrin::shell::testing

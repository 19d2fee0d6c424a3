// kolbex.cfg: defaults, exact text form, round trips and the failure paths of reading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/textfile.h"
#include "shell/config/konfiguration.h"

using namespace tavrin::shell;
namespace fs = std::filesystem;

namespace {

const std::string App = "/opt/tavrin/";

// The file written from the defaults, as it stands on disk.
const std::string StandardDatei =
    "\"a51\",\"l51\",\"b51\",\"z51\",\"d51\",\"s51\",9460,4000,9460,4000,\"8032\",0,0,0,"
    "\"MS Sans Serif\",10,#FALSE#,#FALSE#\r\n"
    "\"/opt/tavrin/\",\"/opt/tavrin/\",\"/opt/tavrin/\",\"/opt/tavrin/\",\"/opt/tavrin/\","
    "\"/opt/tavrin/\",600,600,5910,4890\r\n"
    "-2147483636\r\n-2147483643\r\n12648447\r\n15792639\r\n16775664\r\n8437935\r\n"
    "13697023\r\n11979443\r\n16056316\r\n12766650\r\n32768\r\n"
    "17,0,#FALSE#,#FALSE#,#FALSE#\r\n";

// A hand-written file with every field changed; commas and umlauts inside quotes.
const std::string Record1 =
    "\"asm\",\"lst\",\"bin\",\"hex\",\".d\",\"\",10000,5000,-9000,4500,\"80C552\",-120,70000,4,"
    "\"Courier New, Fett\",12,#TRUE#,#FALSE#\r\n";
const std::string Record2 =
    "\"/home/u/Projekte/\",\"/home/u/M\374ller, Ablage/\",\"/a/\",\"/b/\",\"/c/\",\"/d/\","
    "1200,900,6000,5000\r\n";
const std::string Farben =
    "-2147483633\r\n255\r\n0\r\n1\r\n16777215\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n";
const std::string Record14 = "11,1,#TRUE#,#FALSE#,#TRUE#\r\n";
const std::string Beispiel = Record1 + Record2 + Farben + Record14;

Einstellungen beispielWerte() {
  Einstellungen e = standardEinstellungen(App);
  e.Endungen = {"asm", "lst", "bin", "hex", ".d", ""};
  e.DumpFensterGroesse = {10000, 5000, -9000, 4500};
  e.CpuTyp = "80C552";
  e.BefehleLinks = -120;
  e.BefehleOben = 70000;
  e.BefehleTab = 4;
  e.EditorSchrift = {"Courier New, Fett", 12, true, false};
  e.LetzteVerzeichnisse = {"/home/u/Projekte/", "/home/u/M\374ller, Ablage/", "/a/", "/b/", "/c/",
                           "/d/"};
  e.CompileFensterPos = {1200, 900, 6000, 5000};
  e.Farben = {-2147483633, 255, 0, 1, 16777215, 2, 3, 4, 5, 6, 7};
  e.Toolbar = {3, 1, false};  // flags 11: hidden, flat, left
  e.OptZweiFenster = 1;
  e.OptLesezeichen = true;
  e.OptHaengenderEinzug = false;
  e.OptKeinUmbruch = true;
  return e;
}

// A fresh settings object as the main window has it before reading.
Einstellungen vorDemLesen() {
  Einstellungen e;
  e.Endungen = {};
  e.CpuTyp.clear();
  return e;
}

class TempVerzeichnis {
 public:
  TempVerzeichnis() {
    std::string muster = (fs::temp_directory_path() / "kolbex-XXXXXX").string();
    pfad_ = ::mkdtemp(muster.data()) ? muster + "/" : "";
  }
  ~TempVerzeichnis() {
    std::error_code ec;
    fs::remove_all(pfad_, ec);
  }
  const std::string& pfad() const { return pfad_; }

 private:
  std::string pfad_;
};

}  // namespace

TEST(Konfiguration, DefaultsAndTheirExactText) {
  Einstellungen e = standardEinstellungen(App);
  EXPECT_EQ(e.Endungen[Hex], "z51");
  EXPECT_EQ(e.LetzteVerzeichnisse[Symbole], App);
  EXPECT_EQ(e.CpuTyp, "8032");
  EXPECT_EQ(e.BefehleLinks, 0);
  EXPECT_EQ(e.BefehleTab, 0);
  EXPECT_EQ(e.Farben[0], -2147483636);
  EXPECT_EQ(e.Farben[10], 0x8000);
  EXPECT_FALSE(e.OptLesezeichen || e.OptHaengenderEinzug || e.OptKeinUmbruch);
  EXPECT_EQ(e.OptZweiFenster, 0);
  EXPECT_EQ(KonfigurationAlsText(e), StandardDatei);

  Einstellungen gelesen = vorDemLesen();
  LeseErgebnis r = KonfigurationAusText(StandardDatei, gelesen, App);
  EXPECT_EQ(r.Status, LeseStatus::Gelesen);
  EXPECT_FALSE(r.Fehler);
  EXPECT_EQ(gelesen, e);
}

TEST(Konfiguration, HandWrittenFileReadsAndWritesBackByteIdentical) {
  Einstellungen e = vorDemLesen();
  ASSERT_EQ(KonfigurationAusText(Beispiel, e, App).Status, LeseStatus::Gelesen);
  EXPECT_EQ(e, beispielWerte());
  EXPECT_EQ(toolbarFlags(e.Toolbar), 11);
  EXPECT_EQ(KonfigurationAlsText(e), Beispiel);
}

TEST(Konfiguration, ReadsByFieldCountWhateverTheLinesAndLineEnds) {
  // Fields spread over other lines, LF and CR line ends, blanks around numbers,
  // extra text after record 14 (never read).
  std::string t = Record1.substr(0, Record1.size() - 2) + "\n" + Record2;
  t.replace(t.find(",10000,"), 7, ",10000\r");
  t.replace(t.find(",12,"), 4, ", 12 \n");
  t += "-2147483633\n255\n0\r1\n16777215\n2\n3\n4\n5\n6\n7\n" + Record14 + "garbage,\"\r\n";
  Einstellungen e = vorDemLesen();
  ASSERT_EQ(KonfigurationAusText(t, e, App).Status, LeseStatus::Gelesen);
  EXPECT_EQ(e, beispielWerte());
}

TEST(Konfiguration, ToolbarFlags) {
  EXPECT_EQ(toolbarFlags({1, 0, true}), 17);
  EXPECT_EQ(toolbarFlags({3, 1, false}), 11);
  for (int16_t f : {17, 11, 28, 2, 4})
    EXPECT_EQ(toolbarFlags(toolbarAusFlags(f)), f);
  // A position that names no side is taken as the nearest one.
  struct Fall { int16_t flags; int16_t position; };
  for (const Fall& f : {Fall{0, 1}, Fall{16, 1}, Fall{5, 4}, Fall{7, 4}, Fall{-1, 4}, Fall{32767, 4}}) {
    EXPECT_EQ(toolbarAusFlags(f.flags).Position, f.position) << f.flags;
  }
}

TEST(Konfiguration, MissingFileGivesDefaultsSilently) {
  TempVerzeichnis dir;
  Einstellungen e = vorDemLesen();
  LeseErgebnis r = KonfigurationLesen(e, dir.pfad());
  EXPECT_EQ(r.Status, LeseStatus::Standardwerte);
  ASSERT_TRUE(r.Fehler);
  EXPECT_EQ(r.Fehler->Number, 53);
  EXPECT_EQ(e, standardEinstellungen(dir.pfad()));
}

TEST(Konfiguration, ShortFileGivesDefaultsButKeepsWhatIsNotDefaulted) {
  // Only records 1 and 2: input past the end at Farben(0). The table groups go
  // back to their defaults; the instruction window's position and page stay.
  Einstellungen e = vorDemLesen();
  LeseErgebnis r = KonfigurationAusText(Record1 + Record2, e, App);
  EXPECT_EQ(r.Status, LeseStatus::Standardwerte);
  ASSERT_TRUE(r.Fehler);
  EXPECT_EQ(r.Fehler->Number, 62);
  Einstellungen erwartet = standardEinstellungen(App);
  erwartet.BefehleLinks = -120;
  erwartet.BefehleOben = 70000;
  erwartet.BefehleTab = 4;
  EXPECT_EQ(e, erwartet);

  // Record 14 cut after OptZweiFenster: toolbar and that option are kept.
  e = vorDemLesen();
  r = KonfigurationAusText(Record1 + Record2 + Farben + "11,1\r\n", e, App);
  EXPECT_EQ(r.Status, LeseStatus::Standardwerte);
  erwartet.Toolbar = {3, 1, false};
  erwartet.OptZweiFenster = 1;
  EXPECT_EQ(e, erwartet);

  // An empty file.
  e = vorDemLesen();
  EXPECT_EQ(KonfigurationAusText("", e, App).Status, LeseStatus::Standardwerte);
  EXPECT_EQ(e, standardEinstellungen(App));
}

TEST(Konfiguration, BrokenFieldIsReportedForTheQuestion) {
  struct Fall {
    const char* name;
    std::string text;
    int nummer;
  };
  auto ersetze = [](std::string t, const std::string& alt, const std::string& neu) {
    return t.replace(t.find(alt), alt.size(), neu);
  };
  const Fall faelle[] = {
      {"text in an Integer", ersetze(Beispiel, ",10000,", ",breit,"), 13},
      {"Integer above 32767", ersetze(Beispiel, ",10000,", ",32768,"), 6},
      {"Long above its range", ersetze(Beispiel, "\r\n255\r\n", "\r\n2147483648\r\n"), 6},
      {"huge number", ersetze(Beispiel, ",10000,", ",123456789012345678901234,"), 6},
      {"flags above an Integer", ersetze(Beispiel, "11,1,", "65535,1,"), 6},
      {"text in a Boolean", ersetze(Beispiel, "#TRUE#,#FALSE#\r\n", "ja,#FALSE#\r\n"), 13},
      {"Boolean in an Integer", ersetze(Beispiel, ",12,", ",#TRUE#,"), 13},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Einstellungen e = vorDemLesen();
    LeseErgebnis r = KonfigurationAusText(f.text, e, App);
    EXPECT_EQ(r.Status, LeseStatus::Fehler);
    ASSERT_TRUE(r.Fehler);
    EXPECT_EQ(r.Fehler->Number, f.nummer);
    // Whatever was read, the table groups carry their defaults for the run on.
    EXPECT_EQ(e.Endungen, standardEinstellungen(App).Endungen);
    EXPECT_EQ(e.Farben, StandardFarben);
    EXPECT_EQ(e.LetzteVerzeichnisse[Listing], App);
  }

  Einstellungen e = vorDemLesen();
  LeseErgebnis r = KonfigurationAusText(faelle[0].text, e, App);
  EXPECT_EQ(fehlerFrage(*r.Fehler),
            "Fehler 13 wurde ausgel\366st von Tavrin:\r\nTypen unvertr\344glich\r\n"
            "M\366chten Sie versuchen das Programm trotzdem auszuf\374hren?");
  EXPECT_STREQ(FehlerTitel, "Fehler");

  // A failure after record 1 keeps the instruction window's fields read before it.
  e = vorDemLesen();
  KonfigurationAusText(ersetze(Beispiel, "\r\n255\r\n", "\r\nrot\r\n"), e, App);
  EXPECT_EQ(e.BefehleOben, 70000);
  EXPECT_EQ(e.Toolbar, ToolbarZustand{});
}

TEST(Konfiguration, QuoteInAValueIsRefusedAndNeverBreaksTheFile) {
  EXPECT_TRUE(pruefeKonfigurationsWert("/home/u/a\"b/"));
  EXPECT_FALSE(pruefeKonfigurationsWert("/home/u/mit, Komma/"));
  EXPECT_FALSE(pruefeKonfigurationsWert(""));

  Einstellungen e = beispielWerte();
  e.LetzteVerzeichnisse[Binaer] = "/home/u/\"zitiert\"/";
  e.CpuTyp = "80\"C552";
  std::vector<std::string> bereinigt;
  std::string text = KonfigurationAlsText(e, &bereinigt);
  EXPECT_EQ(bereinigt, (std::vector<std::string>{"Controllertyp",
                                                 "Letztes Verzeichnis Bin\344rcode"}));

  Einstellungen gelesen = vorDemLesen();
  ASSERT_EQ(KonfigurationAusText(text, gelesen, App).Status, LeseStatus::Gelesen);
  Einstellungen erwartet = beispielWerte();
  erwartet.LetzteVerzeichnisse[Binaer] = "/home/u/zitiert/";
  erwartet.CpuTyp = "80C552";
  EXPECT_EQ(gelesen, erwartet);
}

TEST(Konfiguration, FileOnDiskRoundTripAndWriteFailure) {
  TempVerzeichnis dir;
  ASSERT_FALSE(dir.pfad().empty());
  Einstellungen e = standardEinstellungen(dir.pfad());
  e.LetzteVerzeichnisse[Symbole] = "/x\"y/";
  SchreibErgebnis w = KonfigurationSchreiben(e, dir.pfad());
  EXPECT_TRUE(w.Geschrieben);
  EXPECT_FALSE(w.ok());
  EXPECT_NE(w.meldung().find("Letztes Verzeichnis Symboldatei"), std::string::npos);

  e.LetzteVerzeichnisse[Symbole] = dir.pfad();
  w = KonfigurationSchreiben(e, dir.pfad());
  EXPECT_TRUE(w.ok());
  EXPECT_EQ(w.meldung(), "");
  Einstellungen gelesen = vorDemLesen();
  EXPECT_EQ(KonfigurationLesen(gelesen, dir.pfad()).Status, LeseStatus::Gelesen);
  EXPECT_EQ(gelesen, e);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.pfad()), fs::directory_iterator()), 1) << "no file left beside it";

  // The disk is full: reported with its cause, and the old file stays as it was.
  std::string vorher;
  ASSERT_TRUE(tavrin::runtime::readFileBytes(dir.pfad() + "kolbex.cfg", vorher));
  e.CpuTyp = "C517";
  tavrin::runtime::setWriteLimitForTests(100);
  w = KonfigurationSchreiben(e, dir.pfad());
  tavrin::runtime::setWriteLimitForTests(-1);
  EXPECT_FALSE(w.Geschrieben);
  EXPECT_NE(w.meldung().find(dir.pfad() + "kolbex.cfg: Datentr\344ger voll"), std::string::npos) << w.meldung();
  std::string nachher;
  ASSERT_TRUE(tavrin::runtime::readFileBytes(dir.pfad() + "kolbex.cfg", nachher));
  EXPECT_EQ(nachher, vorher);
}

TEST(Konfiguration, UnreadableFileAsksTheQuestion) {
  TempVerzeichnis dir;
  fs::create_directory(dir.pfad() + "kolbex.cfg");  // there, but not a file
  Einstellungen e = vorDemLesen();
  LeseErgebnis r = KonfigurationLesen(e, dir.pfad());
  EXPECT_EQ(r.Status, LeseStatus::Fehler);
  EXPECT_EQ(e, standardEinstellungen(dir.pfad()));
}

TEST(Konfiguration, SpecialOrHugeFilesAreRefusedAtOnce) {
  TempVerzeichnis dir;
  const std::string cfg = dir.pfad() + "kolbex.cfg";
  struct Fall { const char* name; std::function<void()> anlegen; int nummer; };
  const Fall faelle[] = {
      {"FIFO", [&] { ASSERT_EQ(mkfifo(cfg.c_str(), 0600), 0); }, 75},
      {"link to /dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", cfg.c_str()), 0); }, 75},
      {"a 50 MB value", [&] {
         std::string t = "\"" + std::string(50u << 20, 'a') + "\"";
         ASSERT_TRUE(tavrin::runtime::writeFileBytes(cfg, t));
       }, 7},
  };
  for (const Fall& f : faelle) {
    fs::remove(cfg);
    f.anlegen();
    Einstellungen e = vorDemLesen();
    const LeseErgebnis r = KonfigurationLesen(e, dir.pfad());
    EXPECT_EQ(r.Status, LeseStatus::Fehler) << f.name;
    ASSERT_TRUE(r.Fehler) << f.name;
    EXPECT_EQ(r.Fehler->Number, f.nummer) << f.name;
    EXPECT_NE(fehlerFrage(*r.Fehler).find("trotzdem auszuf\374hren?"), std::string::npos);
    EXPECT_EQ(e, standardEinstellungen(dir.pfad())) << f.name;
  }
}

TEST(Konfiguration, WritingKeepsPermissionsAndTheLink) {
  TempVerzeichnis dir;
  fs::create_directory(dir.pfad() + "echt");
  const std::string ziel = dir.pfad() + "echt/kolbex.cfg";
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(ziel, "alt"));
  ASSERT_EQ(chmod(ziel.c_str(), 0600), 0);
  ASSERT_EQ(symlink("echt/kolbex.cfg", (dir.pfad() + "kolbex.cfg").c_str()), 0);
  const Einstellungen e = standardEinstellungen(dir.pfad());
  ASSERT_TRUE(KonfigurationSchreiben(e, dir.pfad()).ok());
  EXPECT_TRUE(fs::is_symlink(dir.pfad() + "kolbex.cfg"));
  struct stat st;
  ASSERT_EQ(stat(ziel.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string text;
  ASSERT_TRUE(tavrin::runtime::readFileBytes(ziel, text));
  EXPECT_EQ(text, KonfigurationAlsText(e));
}

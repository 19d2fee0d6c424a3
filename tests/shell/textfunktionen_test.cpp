// Window-free pieces: backup names, written bytes, RTF test, directories by kind,
// the word and the line around a position, tab stops and the bookmark picture.
#include <QRegularExpression>
#include <QStringList>

#include "shell/dokumentdatei.h"
#include "shell/editor.h"
#include "shell/faerben.h"
#include "shelltest.h"

using namespace tavrin::shell;

TEST(Sicherung, ReplacesOnlyTheFileNamesExtension) {
  const std::pair<const char*, const char*> faelle[] = {
      {"/projekt/Haupt.a51", "/projekt/Haupt.sik51"},
      {"/work/v.2/Haupt.a51", "/work/v.2/Haupt.sik51"},
      {"/work/v.2/Haupt", "/work/v.2/Haupt.sik51"},  // no extension: appended, same directory
      {"/projekt/.profil", "/projekt/.profil.sik51"},
      {"Haupt.x.a51", "Haupt.x.sik51"},
  };
  for (const auto& [pfad, sicherung] : faelle) EXPECT_EQ(SicherungsName(pfad), QString(sicherung)) << pfad;
}

TEST(Sicherung, CaptionsTellTheDocumentKind) {
  EXPECT_TRUE(Dokumentname{"Unbenannt 3"}.unbenannt());
  EXPECT_FALSE(Dokumentname{"/a/Unbenannt.a51"}.unbenannt());
  const Dokumentname dis{"Disassembling /a/b.d51"};
  EXPECT_TRUE(dis.disassembling());
  EXPECT_EQ(dis.datei(), "/a/b.d51");
  EXPECT_EQ(Dokumentname{"/a/b.a51"}.datei(), "/a/b.a51");
}

TEST(Dateibytes, CrRunsBecomeOneAndRtfIsToldByTheFirstTwentyBytes) {
  QByteArray s("a\r\r\nb\r\r\r\nc\r\n");
  EXPECT_TRUE(CrCrReduzieren(s));
  EXPECT_EQ(s, QByteArray("a\r\nb\r\nc\r\n"));
  QByteArray ohne("a\r\nb");
  EXPECT_FALSE(CrCrReduzieren(ohne));

  EXPECT_TRUE(IstRtfAnfang("{\\rtf1\\ansi\\deff0"));
  EXPECT_TRUE(IstRtfAnfang("12345678{\\rtf1\\ansi"));
  EXPECT_FALSE(IstRtfAnfang("123456789012{\\rtf1\\ansi"));  // beyond byte 20
  EXPECT_TRUE(IstRtfAnfang("; {\\rtf1\\ansi early"));
}

TEST(Dateibytes, DirectoriesAndKindsByExtension) {
  einstellungen() = Einstellungen{};
  EXPECT_EQ(VerzeichnisVon("/Projekt/Test.A51"), "/Projekt/");
  EXPECT_EQ(VerzeichnisVon("Test.a51"), "");
  EXPECT_EQ(DateiArtVon("/Projekt/Test.A51"), 0);  // without regard to case
  EXPECT_EQ(DateiArtVon("/p/x.z51"), 3);
  EXPECT_EQ(DateiArtVon("/p/Makefile"), -1);        // no "." : the whole path is compared
  EXPECT_EQ(DateiArtVon("/p.a51/Makefile"), -1);
}

TEST(Textfunktionen, WordAroundThePosition) {
  struct Fall {
    const char* text;
    int position;
    const char* wort;
  } faelle[] = {
      {"djnz r7, label", 7, "r7"},    // just before the comma
      {"djnz r7, label", 8, ""},      // just after it
      {"\tmov a,#10", 3, "mov"},
      {"loop: nop", 2, "loop"},
      {"abc\r\n", 5, ""},             // at the end after a line break
      {"#use acall", 2, "#use"},
  };
  for (const auto& f : faelle) {
    QString t = QString::fromUtf8(f.text);
    int p = f.position;
    WortAnPosition(t, p);
    EXPECT_EQ(t, QString::fromUtf8(f.wort)) << f.text << " @" << f.position;
  }
  QString leer;
  int p = 0;
  WortAnPosition(leer, p);
  EXPECT_TRUE(leer.isEmpty());
}

TEST(Textfunktionen, LineAroundThePosition) {
  struct Fall {
    int position, start, ende;
    const char* zeile;
  } faelle[] = {{0, 0, 3, "abc"}, {2, 0, 3, "abc"}, {5, 5, 8, "def"}, {8, 5, 8, "def"}};
  for (const auto& f : faelle) {
    QString t = QStringLiteral("abc\r\ndef");
    int s = f.position, e = -1;
    ZeileAnPosition(t, s, e);
    EXPECT_EQ(s, f.start) << f.position;
    EXPECT_EQ(e, f.ende) << f.position;
    EXPECT_EQ(t, QString(f.zeile)) << f.position;
  }
}

TEST(Textfunktionen, TabStopsScaleWithoutOverflow) {
  QList<int> bei12;
  for (int i = 0; i < 5; ++i) bei12 << Tabstopp(i, 12);
  EXPECT_EQ(bei12, (QList<int>{384, 624, 864, 1104, 1344}));
  EXPECT_EQ(Tabstopp(4, 10), 1120);
  EXPECT_EQ(Tabstopp(4, 36), 4032);
  EXPECT_EQ(Tabstopp(4, 1638), 183456);  // beyond 16 bits
}

TEST(Lesezeichen, PictureRtfHasItsFixedForm) {
  const QStringList zeilen = QString::fromLatin1(LesezeichenRtfText()).split(QStringLiteral("\r\n"));
  ASSERT_GE(zeilen.size(), 6);
  EXPECT_TRUE(zeilen[0].startsWith("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl"));
  EXPECT_EQ(zeilen[1], "{\\colortbl\\red0\\green0\\blue0;}");
  EXPECT_TRUE(zeilen[2].endsWith("{\\pict\\wmetafile8\\picw529\\pich317\\picscaley99\\picwgoal299\\pichgoal180"));
  QString hex;
  int i = 3;
  for (; zeilen[i].size() == 78; ++i) hex += zeilen[i];
  hex += zeilen[i];
  EXPECT_LT(zeilen[i].size(), 78);
  EXPECT_EQ(hex.size(), 2 * 1266);
  EXPECT_EQ(zeilen[i + 1], "}\\plain\\f3\\fs20 }");
  EXPECT_TRUE(hex.startsWith("010009000003")) << "memory metafile, 9-word header, version 3.0";
  EXPECT_TRUE(hex.endsWith("030000000000")) << "the end record";
  EXPECT_FALSE(hex.contains(QRegularExpression("[a-f]")));
}

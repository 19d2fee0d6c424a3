// Comment, uncomment, indent and outdent on the selected lines of a document.
#include "fixture.h"
#include "shell/zeilenpraefix.h"

namespace tavrin::shell::testing {
namespace {

class Zeilenpraefix : public TextFixture {};

TEST_F(Zeilenpraefix, CharacterInFrontOfEverySelectedLine) {
  struct Fall {
    const char* name;
    std::string text;
    int start, laenge;
    bool einfuegen;
    const char* zeichen;
    std::string ergebnis;
    int neuStart, neuLaenge;
    bool geaendert;
  } faelle[] = {
      {"caret line only", "ab\r\ncd\r\nef", 5, 0, true, ";", "ab\r\n;cd\r\nef", 6, 0, true},
      {"three lines with their break", "l1\r\nl2\r\nl3\r\nl4", 0, 12, true, ";", ";l1\r\n;l2\r\n;l3\r\nl4", 1, 14,
       true},
      {"selection inside lines", "l1\r\nl2\r\nl3", 5, 5, true, "\t", "l1\r\n\tl2\r\n\tl3", 6, 6, true},
      {"uncomment first column only", ";;a\r\n  ;b\r\n;c", 0, 13, false, ";", ";a\r\n  ;b\r\nc", 0, 0, true},
      {"uncomment, no ';'", "abc", 2, 0, false, ";", "abc", 1, 1, false},
      {"outdent one tab", "\t\ta\r\nb\r\n\tc", 1, 9, false, "\t", "\ta\r\nb\r\nc", 0, 8, true},
      // The first line of the text counts however short it is.
      {"short first line", "a\r\nbb", 0, 5, true, ";", ";a\r\n;bb", 1, 6, true},
      {"one character", "a", 0, 0, true, ";", ";a", 1, 0, true},
      {"empty first line", "\r\nx", 0, 3, true, "\t", "\t\r\n\tx", 1, 4, true},
      {"remove from a short first line", ";\r\n;x", 0, 5, false, ";", "\r\nx", 0, 0, true},
  };
  for (const Fall& f : faelle) {
    TestDokument& d = dokument("Unbenannt 1", f.text);
    d.RichTextBox1->select(f.start, f.laenge);
    ZeichenVorZeilen(f.einfuegen, f.zeichen);
    EXPECT_EQ(d.RichTextBox1->Text(), f.ergebnis) << f.name;
    EXPECT_EQ(d.RichTextBox1->SelStart(), f.neuStart) << f.name;
    EXPECT_EQ(d.RichTextBox1->SelLength(), f.neuLaenge) << f.name;
    EXPECT_EQ(d.geaendert, f.geaendert) << f.name;
    EXPECT_EQ(d.RichTextBox1->Left(), 0) << f.name;
    EXPECT_FALSE(standardChangeAus() || standardSelChangeAus()) << f.name;
    d.unload();
  }
}

TEST_F(Zeilenpraefix, CommentingColoursAndUncommentingTurnsBlack) {
  const uint32_t kommentar = uint32_t(einstellungen().Farben[10]);
  TestDokument& d = dokument("Unbenannt 1", "mov a,#1\r\n;;x\r\n;nop ; Rest");
  platform::RichTextBox& b = *d.RichTextBox1;
  auto farbe = [&](int pos) {
    b.select(pos, 1);
    return b.SelColor();
  };
  b.select(2, 0);
  Kommentieren();
  EXPECT_EQ(farbe(0), kommentar);
  EXPECT_EQ(farbe(8), kommentar);
  b.select(0, b.TextLength());
  Entkommentieren();
  EXPECT_EQ(b.Text(), "mov a,#1\r\n;x\r\nnop ; Rest");
  EXPECT_EQ(farbe(0), 0u);
  EXPECT_EQ(farbe(int(b.Text().find("; Rest")) + 2), 0u);
}

TEST_F(Zeilenpraefix, OnlyTextWindowsAreChanged) {
  TestDokument& d = dokument("Unbenannt 1", "abc");
  auto* anderes = new platform::Window("frmHexDump", platform::WindowKind::MdiChild);
  anderes->show();
  d.RichTextBox1->select(0, 0);
  textumgebung().aktivesKind = [anderes] { return anderes; };
  Kommentieren();
  EXPECT_EQ(d.RichTextBox1->Text(), "abc");
  anderes->unload();
}

}  // namespace
}  // namespace tavrin::shell::testing

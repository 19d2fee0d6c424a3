// The HEX and binary dump viewers and the file compare, opened from their commands with
// scripted dialogs.
#include <QAbstractItemDelegate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <set>

#include "disassembler/gui/dateivergleich.h"
#include "platform/commondialog.h"
#include "disassembler/gui/dumpfenster.h"
#include "testshell.h"

namespace tavrin::disasm::gui {
namespace {

using namespace platform;
using test::TestShell;

// A data record with its checksum.
std::string record(unsigned address, const std::vector<uint8_t>& data) {
  static const char* d = "0123456789ABCDEF";
  std::vector<uint8_t> all{uint8_t(data.size()), uint8_t(address >> 8), uint8_t(address), 0};
  all.insert(all.end(), data.begin(), data.end());
  uint8_t sum = 0;
  std::string out = ":";
  for (uint8_t b : all) {
    sum = uint8_t(sum + b);
    out += d[b >> 4];
    out += d[b & 15];
  }
  sum = uint8_t(-sum);
  return out + d[sum >> 4] + d[sum & 15] + "\r\n";
}
const char* kEnd = ":00000001FF\r\n";

template <class W>
std::vector<W*> loaded() {
  std::vector<W*> out;
  for (Window* w : Window::loaded())
    if (auto* t = dynamic_cast<W*>(w)) out.push_back(t);
  return out;
}

struct Viewers : ::testing::Test {
  TestShell s;
  ScriptedDialogs script;
};

TEST_F(Viewers, HexFileShowsItsRecordsAsAByteGrid) {
  const QString path = s.datei("bild.z51", ":0400120001a2FF4168\r\n" + std::string(kEnd));
  DialogScript::pushFileName(path);
  frmHexDump* w = HexdateiOeffnen();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(loaded<frmHexDump>().size(), 1u);
  EXPECT_EQ(w->className(), "frmHexDump");
  EXPECT_EQ(w->caption(), "Hexdatei: bild.z51");
  EXPECT_EQ(DialogScript::log()[0].title, QString::fromUtf8("Hexdatei öffnen"));
  EXPECT_EQ(s.dialog.filter, "Hexdateien (*.z51)|*.z51|Alle Dateien (*.*)|*.*");
  EXPECT_EQ(s.gemerkt, std::vector<QString>{path});

  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.Rows(), 2);
  ASSERT_EQ(g.Cols(), 18);
  EXPECT_EQ(g.TextMatrixQ(0, 1), "0");
  EXPECT_EQ(g.TextMatrixQ(0, 16), "F");
  EXPECT_EQ(g.TextMatrixQ(0, 17), "Ansi");
  EXPECT_EQ(g.FixedAlignment(17), FlexGrid::flexAlignCenterCenter);
  EXPECT_EQ(g.TextMatrixQ(1, 0), "0010");
  EXPECT_EQ(g.TextMatrixQ(1, 2), "");
  EXPECT_EQ(g.TextMatrixQ(1, 3), "01");
  EXPECT_EQ(g.TextMatrixQ(1, 4), "a2") << "pairs as they stand in the file";
  EXPECT_EQ(g.TextMatrixQ(1, 17), QString::fromUtf8("  ·¢ÿA          "));
  EXPECT_GE(g.ColWidth(0), 620);
  EXPECT_GE(g.ColWidth(5), 380);
  EXPECT_EQ(g.ColWidth(5), g.ColWidth(1)) << "the byte columns are alike";
  EXPECT_GE(g.ColWidth(17), 2200);
  EXPECT_EQ(g.BackColorFixed(), s.Farbe(5));
  EXPECT_EQ(g.BackColor(), s.Farbe(6));
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_NEAR(w->width(), 9460, 15);
  EXPECT_NEAR(w->height(), 4000, 15);
}

TEST_F(Viewers, BinaryFileRowsAndWindowSize) {
  std::string bytes;
  for (int i = 0; i < 33; ++i) bytes += char(0x30 + i);
  s.groessen = {8000, 5000, 9460, 4000};
  DialogScript::pushFileName(s.datei("bild.b51", bytes));
  frmBinDump* w = BinaerdateiOeffnen();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), QString::fromUtf8("Binärdatei: bild.b51"));
  EXPECT_EQ(s.dialog.filter, QString::fromUtf8("Binärdateien (*.b51)|*.b51|Alle Dateien (*.*)|*.*"));
  FlexGrid& g = *w->MSBinGrid;
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrixQ(3, 0), "0020");
  EXPECT_EQ(g.TextMatrixQ(3, 1), "50");
  EXPECT_EQ(g.TextMatrixQ(3, 2), "");
  EXPECT_EQ(g.TextMatrixQ(3, 17), "P               ");
  EXPECT_EQ(g.BackColorFixed(), s.Farbe(7));
  EXPECT_EQ(g.BackColor(), s.Farbe(8));
  EXPECT_NEAR(w->width(), 8000, 15);
  EXPECT_NEAR(w->height(), 5000, 15);
  EXPECT_EQ(g.Width(), w->scaleWidth()) << "the grid fills the window";

  // Closing stores the size in the binary viewer's slots; a maximised window stores nothing.
  w->resize(7005, 4500);
  w->unload(UnloadCloseBox);
  EXPECT_EQ(s.groessen[0], 7005);
  EXPECT_EQ(s.groessen[1], 4500);
  EXPECT_EQ(s.groessen[2], 9460);
  DialogScript::pushFileName(s.datei("b2.b51", bytes));
  frmBinDump* m = BinaerdateiOeffnen();
  ASSERT_NE(m, nullptr);
  m->setWindowState(StateMaximized);
  m->unload(UnloadCloseBox);
  EXPECT_EQ(s.groessen[0], 7005);
}

// Every cell is wide enough for its text as the view draws it, in the view's font:
// the view's own size hint for the cell fits the column (less the grid line).
void expectNothingElided(FlexGrid& g) {
  QTableView* v = g.view();
  QStyleOptionViewItem opt;
  opt.initFrom(v);
  opt.font = v->font();
  opt.fontMetrics = v->fontMetrics();
  QAbstractItemModel* m = v->model();
  for (int r = 0; r < m->rowCount(); ++r)
    for (int c = 0; c < m->columnCount(); ++c) {
      const QModelIndex i = m->index(r, c);
      EXPECT_LE(v->itemDelegate()->sizeHint(opt, i).width(), v->columnWidth(c) - 1)
          << "row " << r << " column " << c << ": " << i.data().toString().toStdString();
    }
  EXPECT_LE(v->verticalHeader()->sizeHint().width(), v->verticalHeader()->width()) << "the address column";
}

TEST_F(Viewers, EveryByteValueShowsAsTwoDigitsAndEveryCharacterWhole) {
  // All byte values, then rows of the widest letters for the Ansi column.
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += char(i);
  bytes += std::string(16, 'W') + std::string(16, '\xC6') + std::string(16, '@');
  DialogScript::pushFileName(s.datei("alle.b51", bytes));
  frmBinDump* b = BinaerdateiOeffnen();
  ASSERT_NE(b, nullptr);
  FlexGrid& bg = *b->MSBinGrid;
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(bg.TextMatrixQ(1 + i / 16, 1 + i % 16), QString("%1").arg(i, 2, 16, QChar('0')).toUpper());
  EXPECT_EQ(bg.TextMatrixQ(14, 17).mid(14, 2), QString::fromUtf8("Þß"));
  expectNothingElided(bg);

  // The HEX viewer shows the pairs as the file has them, lower-case digits too.
  std::string hex;
  for (unsigned a = 0; a < 256; a += 16) {
    std::vector<uint8_t> data;
    for (unsigned k = 0; k < 16; ++k) data.push_back(uint8_t(a + k));
    std::string line = record(a, data);
    if (a >= 128)
      for (char& ch : line) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    hex += line;
  }
  DialogScript::pushFileName(s.datei("alle.z51", hex + kEnd));
  frmHexDump* h = HexdateiOeffnen();
  ASSERT_NE(h, nullptr);
  FlexGrid& hg = *h->MSFlexGrid1;
  ASSERT_EQ(hg.Rows(), 17);
  EXPECT_EQ(hg.TextMatrixQ(14, 14), "dd");
  EXPECT_EQ(hg.TextMatrixQ(6, 14), "5D");
  expectNothingElided(hg);
}

// Bytes such as "12" and "A3", addresses such as "0090" and "00A0" and an Ansi text of
// digits or letters each line up alike: one alignment per kind of cell.
TEST_F(Viewers, CellsOfOneKindShareOneAlignment) {
  std::string bytes;
  for (int i = 0; i < 0xB0; ++i) bytes += char(i);
  bytes += "0123456789012345ABCDEFGHIJKLMNOP";
  const std::vector<uint8_t> erste{0x12, 0xA3, 0x45, 0xBC, 0x99, 0x0F};
  const std::string hex = record(0x0090, erste) + record(0x00A0, erste) + kEnd;
  DialogScript::pushFileName(s.datei("a.b51", bytes));
  frmBinDump* b = BinaerdateiOeffnen();
  ASSERT_NE(b, nullptr);
  DialogScript::pushFileName(s.datei("a.z51", hex));
  frmHexDump* h = HexdateiOeffnen();
  ASSERT_NE(h, nullptr);
  for (FlexGrid* g : {b->MSBinGrid, h->MSFlexGrid1}) {
    QAbstractItemModel* m = g->view()->model();
    std::set<int> bytesA, adressen, ansi;
    for (int r = 0; r < m->rowCount(); ++r) {
      for (int c = 0; c < 16; ++c)
        if (!m->index(r, c).data().toString().isEmpty()) bytesA.insert(m->index(r, c).data(Qt::TextAlignmentRole).toInt());
      adressen.insert(m->headerData(r, Qt::Vertical, Qt::TextAlignmentRole).toInt());
      ansi.insert(m->index(r, 16).data(Qt::TextAlignmentRole).toInt());
    }
    EXPECT_EQ(bytesA.size(), 1u) << g->objectName().toStdString() << ": the bytes";
    EXPECT_EQ(adressen.size(), 1u) << g->objectName().toStdString() << ": the addresses";
    EXPECT_EQ(ansi.size(), 1u) << g->objectName().toStdString() << ": the Ansi column";
  }
}

TEST_F(Viewers, RefusedFilesGiveTheirMessageAndNoWindow) {
  const QString app = QString::fromUtf8("Tavrin Assembler V4|");
  struct Case {
    bool hex;
    const char* name;
    std::string bytes;
    QString message;  // <p> for the path
  };
  const Case cases[] = {
      {true, "kurz.z51", kEnd, "<p> : Leere oder ung\u00FCltige Hexdatei"},
      {true, "leer.z51", "", "<p> : Leere oder ung\u00FCltige Hexdatei"},
      {true, "zeile.z51", record(0, {1, 2}) + "\r\n" + kEnd, "<p> : Ung\u00FCltiges Hexformat"},
      {true, "text.z51", "Das ist keine Hexdatei.\r\n", "<p> : Ung\u00FCltiges Hexformat"},
      {true, "", "", QString::fromUtf8("Datei kann nicht geöffnet werden: <p>  53")},
      {false, "leer.b51", "", QString::fromUtf8("<p> : Leere Binärdatei")},
      {false, "riesig.b51", std::string(32767 * 16 + 1, 'x'),
       QString::fromUtf8("<p> : Datei ist zu groß. Kann maximal 32767 Zeilen anzeigen.")},
      {false, "", "", QString::fromUtf8("Datei kann nicht geöffnet werden: <p>  53")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogScript::clearLog();
    const QString path = *c.name ? s.datei(c.name, c.bytes) : s.dir.path();
    DialogScript::pushFileName(path);
    DialogScript::pushMessageBoxAnswer(MsgOk);
    EXPECT_EQ(c.hex ? static_cast<Window*>(HexdateiOeffnen()) : BinaerdateiOeffnen(), nullptr);
    EXPECT_EQ(test::meldungen(), std::vector<QString>{app + QString(c.message).replace("<p>", path)});
  }
  // A FIFO is refused before anything opens it (opening would wait for a writer).
  const QString pipe = s.dir.path() + "/pipe.z51";
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  for (bool hex : {true, false}) {
    DialogScript::clearLog();
    DialogScript::pushFileName(pipe);
    DialogScript::pushMessageBoxAnswer(MsgOk);
    EXPECT_EQ(hex ? static_cast<Window*>(HexdateiOeffnen()) : BinaerdateiOeffnen(), nullptr);
    EXPECT_EQ(test::meldungen(), std::vector<QString>{app + pipe + QString::fromUtf8(" : Keine gewöhnliche Datei")});
  }
  EXPECT_TRUE(loaded<DumpFenster>().empty());
  // Cancelled: nothing.
  DialogScript::pushFileCancel();
  EXPECT_EQ(HexdateiOeffnen(), nullptr);
  EXPECT_EQ(DialogScript::pending(), 0u);
}

// ---- the file compare

struct Compare : Viewers {
  frmDateivergleich& w = *new frmDateivergleich;
  void choose(CommandButton* b, const QString& path) {
    DialogScript::pushFileName(path);
    b->press();
  }
};

TEST_F(Compare, HexFilesCompareAsImagesOrAsText) {
  std::vector<uint8_t> data(32);
  for (int i = 0; i < 32; ++i) data[size_t(i)] = uint8_t(i * 7);
  const std::vector<uint8_t> lo(data.begin(), data.begin() + 16), hi(data.begin() + 16, data.end());
  const QString a = s.datei("a.z51", record(0x10, data) + kEnd);
  const QString b = s.datei("b.z51", record(0x20, hi) + record(0x10, lo) + kEnd);
  w.show();
  EXPECT_EQ(w.backColor(), s.Farbe(9));
  EXPECT_GE(s.werkzeugAktiv, 1);
  choose(w.Command1, a);
  choose(w.Command2, b);
  EXPECT_EQ(w.Text1(0).text(), a);
  EXPECT_EQ(w.Text1(0).selStart(), int(a.size()));
  EXPECT_EQ(w.Text1(1).text(), QString::number(QFile(a).size()));
  EXPECT_FALSE(w.Text1(2).text().isEmpty());
  EXPECT_EQ(s.gemerkt, (std::vector<QString>{a, b}));

  w.Vergleich->press();
  EXPECT_EQ(w.Text3->text(), "") << "the same image";
  w.ChkHexumwandlung->setValue(0);
  w.Vergleich->press();
  EXPECT_TRUE(w.Text3->text().startsWith("000001h: 32 31\r\n")) << w.Text3->text().toStdString();

  // Fill byte 00 and a limit of 3: a file of five bytes against its image with gaps.
  w.ChkHexumwandlung->setValue(1);
  w.TxtDefault->setText("00");
  w.Text4->setText("3");
  const QString c = s.datei("c.z51", record(2, {0xAA}) + record(4, {0xBB}) + record(6, {0}) + kEnd);
  const QString d = s.datei("d.bin", std::string("\x01\x02\x03\x04\x05\x06\x00", 7));
  choose(w.Command1, c);
  choose(w.Command2, d);
  w.Vergleich->press();
  EXPECT_EQ(w.Text3->text(),
            "000000h: 00 01\r\n000001h: 00 02\r\n000002h: AA 03\r\n3 Differenzen, Vergleich abgebrochen.");
  w.Command4->press();
  EXPECT_TRUE(w.isUnloaded());
}

// "1. Datei wählen" and "2. Datei wählen" open in the folder of the last file chosen,
// in them or in any other file dialog, and in the folder of a file opened otherwise.
TEST_F(Compare, TheChoiceDialogsOpenInTheFolderOfTheLastFileChosen) {
  const QString start = s.dir.path() + "/Start";
  ASSERT_TRUE(QDir().mkpath(start) && QDir().mkpath(s.dir.path() + "/L\u00e4ufe") &&
              QDir().mkpath(s.dir.path() + "/hex"));
  setCurrentDirectory(start);
  auto letzterOrdner = [] { return DialogScript::lastFileDialogFolder(); };
  DialogScript::pushFileCancel();
  w.Command1->press();
  EXPECT_EQ(letzterOrdner(), start);
  EXPECT_EQ(currentDirectory(), start) << "a cancelled dialog leaves it";

  choose(w.Command1, s.datei("L\u00e4ufe/Gr\u00f6\u00dfe.bin", "\x01"));
  DialogScript::pushFileCancel();
  w.Command2->press();
  EXPECT_EQ(letzterOrdner(), s.dir.path() + "/L\u00e4ufe");

  // Another file dialog of the program moves it too.
  DialogScript::pushFileName(s.datei("hex/a.z51", ":0100000000FF\r\n" + std::string(kEnd)));
  HexdateiOeffnen();
  DialogScript::pushFileCancel();
  w.Command1->press();
  EXPECT_EQ(letzterOrdner(), s.dir.path() + "/hex");
  // A file opened without a dialog, as from the recent list.
  followFile(start + "/x.a51");
  DialogScript::pushFileCancel();
  w.Command2->press();
  EXPECT_EQ(letzterOrdner(), start);
}

TEST_F(Compare, AFileCutShortIsNotShownAsEqual) {
  // 167 bytes: records of 27 and 37 bytes and the end record; the first 67 bytes are
  // the first record alone.
  const std::string hex = record(0, std::vector<uint8_t>(27, 0x11)) + record(27, std::vector<uint8_t>(37, 0x22)) + kEnd;
  ASSERT_EQ(hex.size(), 167u);
  choose(w.Command1, s.datei("ganz.hex", hex));
  choose(w.Command2, s.datei("halb.hex", hex.substr(0, 67)));
  w.show();
  w.Vergleich->press();
  EXPECT_EQ(w.Text3->text(), QString::fromUtf8("Längen verschieden:\r\nDatei 1 endet bei 00003Fh.\r\n"
                                               "Datei 2 endet bei 00001Ah."));
  w.ChkHexumwandlung->setValue(0);
  w.Vergleich->press();
  EXPECT_EQ(w.Text3->text(), QString::fromUtf8("Längen verschieden:\r\nDatei 1 endet bei 0000A6h.\r\n"
                                               "Datei 2 endet bei 000042h."));
}

TEST_F(Compare, AnEmptyFileOrAHexFileWithoutDataIsNamed) {
  const QString leer2 = QString::fromUtf8("Längen verschieden:\r\nDatei 1 endet bei 000002h.\r\nDatei 2 ist leer.");
  w.show();
  choose(w.Command1, s.datei("abc.bin", "abc"));
  const QString leer = s.datei("leer.bin", "");
  const QString nurEnde = s.datei("ende.hex", kEnd);
  for (int hex : {1, 0}) {
    w.ChkHexumwandlung->setValue(hex);
    choose(w.Command2, leer);
    EXPECT_EQ(w.Text2(1).text(), "0");
    w.Vergleich->press();
    EXPECT_EQ(w.Text3->text(), leer2) << "option " << hex;
  }
  w.ChkHexumwandlung->setValue(1);
  choose(w.Command2, nurEnde);
  w.Vergleich->press();
  EXPECT_EQ(w.Text3->text(), leer2);
  // Emptied after it was chosen: the same answer.
  const QString geleert = s.datei("geleert.hex", record(0, {0x61, 0x62, 0x63}) + kEnd);
  choose(w.Command2, geleert);
  w.Vergleich->press();
  EXPECT_EQ(w.Text3->text(), "") << "the same image";
  s.datei("geleert.hex", "");
  w.Vergleich->press();
  EXPECT_EQ(w.Text3->text(), leer2);
  // Both empty.
  choose(w.Command1, leer);
  choose(w.Command2, nurEnde);
  w.Vergleich->press();
  EXPECT_EQ(w.Text3->text(), "Datei 1 ist leer.\r\nDatei 2 ist leer.");
  EXPECT_TRUE(test::meldungen().empty());
}

TEST_F(Compare, FieldFiltersAndAFileGoneBeforeTheCompare) {
  w.show();
  auto type = [](TextBox* box, int key) {
    int k = key;
    box->onKeyPress(k);
    return k;
  };
  EXPECT_EQ(type(w.TxtDefault, 'a'), 0) << "two digits already";
  w.TxtDefault->setText("1");
  EXPECT_EQ(type(w.TxtDefault, 'e'), 'E');
  EXPECT_EQ(type(w.TxtDefault, 'g'), 0);
  EXPECT_EQ(type(w.Text4, '-'), 0);
  EXPECT_EQ(type(w.Text4, '7'), '7');

  // Leaving an emptied field: fill byte 00, limit 1.
  w.TxtDefault->setText("");
  w.Text4->setText("");
  w.TxtDefault->setFocus();
  w.Text4->setFocus();
  w.Vergleich->setFocus();
  EXPECT_EQ(w.TxtDefault->text(), "00");
  EXPECT_EQ(w.Text4->text(), "1");

  const QString a = s.datei("weg.bin", "abc");
  choose(w.Command1, a);
  choose(w.Command2, s.datei("da.bin", "abd"));
  QFile::remove(a);
  DialogScript::pushMessageBoxAnswer(MsgOk);
  w.Vergleich->press();
  EXPECT_EQ(test::meldungen().size(), 1u);
  EXPECT_EQ(w.Text3->text(), "");
}

TEST_F(Compare, SpecialAndHugeFilesAreRefusedUnread) {
  w.show();
  const QString a = s.datei("a.bin", "abc");
  const QString b = s.datei("b.bin", "abd");
  choose(w.Command1, a);
  choose(w.Command2, b);
  // Replaced by a FIFO and by a sparse file of 1 GB after they were chosen.
  QFile::remove(a);
  ASSERT_EQ(mkfifo(QFile::encodeName(a).constData(), 0600), 0);
  DialogScript::pushMessageBoxAnswer(MsgOk);
  w.Vergleich->press();
  EXPECT_EQ(test::meldungen(), std::vector<QString>{"Tavrin Assembler V4|" + a + QString::fromUtf8(" : Keine gewöhnliche Datei")});
  QFile::remove(a);
  s.datei("a.bin", "abc");
  QFile big(b);
  ASSERT_TRUE(big.resize(qint64(1) << 30));
  DialogScript::clearLog();
  DialogScript::pushMessageBoxAnswer(MsgOk);
  w.Vergleich->press();
  EXPECT_EQ(test::meldungen(), std::vector<QString>{"Tavrin Assembler V4|" + b + QString::fromUtf8(" : Datei ist zu groß.")});
  EXPECT_EQ(w.Text3->text(), "");
  QFile::remove(b);
}

}  // namespace
}  // namespace tavrin::disasm::gui

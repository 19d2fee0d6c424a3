// The HEX and binary dump viewers and the commands that open them.
#include "disassembler/gui/dumpfenster.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "disassembler/gui/dateilesen.h"
#include "disassembler/gui/guitexte.h"
#include "disassembler/gui/shellschnittstelle.h"
#include "disassembler/texts.h"
#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/text.h"

namespace tavrin::disasm::gui {

using namespace platform;

namespace {

constexpr int kAdressBreite = 620;
constexpr int kByteBreite = 380;
constexpr int kAnsiBreite = 2200;
constexpr int kAnsiSpalte = 17;

// HEX files of an 8051 image are a few hundred kilobytes at most; anything far beyond
// cannot fit the grid and is refused before it is read.
constexpr qint64 kMaxHexdatei = 16 * 1024 * 1024;

const char* const kSpalten[16] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                  "8", "9", "A", "B", "C", "D", "E", "F"};

QString zuGross(const QString& path) {
  return path + " : Datei ist zu gro\u00DF. Kann maximal " + QString::number(DumpFenster::kMaxZeilen) +
         " Zeilen anzeigen.";
}

// The shared open dialog with the viewers' settings; "" when cancelled.
QString oeffnen(const char* titel, const char* filterText, int endung) {
  CommonDialog& d = shell().CMDialog1();
  const QString e = shell().Endung(endung);
  d.fileName.clear();
  d.dialogTitle = fromAnsi(titel);
  d.initDir = shell().LetztesVerzeichnis(0);
  d.flags = FileFileMustExist | FilePathMustExist;
  d.filter = QString::fromUtf8(filterText) + e + ")|*." + e + "|" + QString::fromUtf8(texte::AlleDateienFilter);
  d.filterIndex = 1;
  d.showOpen();
  return d.fileName;
}

bool lesen(const QString& path, std::string& bytes, size_t maxBytes) {
  return dateiLesen(path, bytes, maxBytes) == runtime::ReadStatus::Ok;
}

// Anything but a regular file is refused before it is opened.
bool gewoehnlich(const QString& path) {
  if (!keineGewoehnlicheDatei(path)) return true;
  msgBox(path + fromAnsi(texts::kKeineDatei));
  return false;
}

}  // namespace

DumpFenster::DumpFenster(const QString& className, int groesse, int farbe)
    : Window(className, WindowKind::MdiChild, BorderSizable), groesse_(groesse) {
  grid_ = new FlexGrid(surface());
  grid_->setObjectName(className == "frmHexDump" ? "MSFlexGrid1" : "MSBinGrid");
  // Form_Load
  // Only sized: each new viewer takes the next free place of the cascade.
  resize(shell().DumpFensterGroesse(groesse), shell().DumpFensterGroesse(groesse + 1));
  grid_->setBackColorFixed(shell().Farbe(farbe));
  grid_->setBackColor(shell().Farbe(farbe + 1));
  Form_Resize();

  onResize = [this] { Form_Resize(); };
  onActivate = [] { shell().werkzeugfensterAktiviert(); };
  onUnload = [this](int&) {
    if (windowState() != StateNormal) return;
    auto twips = [](int v) { return int16_t(std::clamp(v, 0, 32767)); };
    shell().setDumpFensterGroesse(groesse_, twips(width()));
    shell().setDumpFensterGroesse(groesse_ + 1, twips(height()));
  };
}

void DumpFenster::Form_Resize() {
  grid_->setLeft(0);
  grid_->setTop(0);
  grid_->setWidth(scaleWidth());
  if (height() > 400) grid_->setHeight(scaleHeight());
}

void DumpFenster::fuellen(const std::vector<DumpRow>& rows) {
  FlexGrid& g = *grid_;
  g.hide();
  g.setRedraw(false);
  g.setCols(18);
  g.setRows(int(rows.size()) + 1);
  g.setFixedRows(1);
  g.setFixedCols(1);
  for (int c = 1; c <= 16; ++c) {
    g.setTextMatrix(0, c, kSpalten[c - 1]);
    g.setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  }
  g.setTextMatrix(0, kAnsiSpalte, texte::Ansi);
  g.setFixedAlignment(kAnsiSpalte, FlexGrid::flexAlignCenterCenter);
  // Set for every column: the grid's own rule would put "12" right and "A3" left.
  g.setFixedAlignment(0, FlexGrid::flexAlignCenterCenter);
  for (int c = 1; c <= 16; ++c) g.setColAlignment(c, FlexGrid::flexAlignCenterCenter);
  g.setColAlignment(kAnsiSpalte, FlexGrid::flexAlignLeftCenter);
  for (size_t r = 0; r < rows.size(); ++r) {
    const DumpRow& row = rows[r];
    const int z = int(r) + 1;
    g.setTextMatrix(z, 0, row.addressText());
    for (int c = 0; c < 16; ++c)
      if (row.has(c)) g.setTextMatrix(z, c + 1, row.cells[size_t(c)].text());
    g.setTextMatrix(z, kAnsiSpalte, row.ansiText());
  }
  // The widths are minimums: a wider font must not cut a byte or a character.
  g.fitColWidth(0, kAdressBreite);
  int byteBreite = kByteBreite;
  for (int c = 1; c <= 16; ++c) {
    g.fitColWidth(c, kByteBreite);
    byteBreite = std::max(byteBreite, g.ColWidth(c));
  }
  for (int c = 1; c <= 16; ++c) g.setColWidth(c, byteBreite);
  g.fitColWidth(kAnsiSpalte, kAnsiBreite);
  if (!rows.empty()) {
    g.setRow(1);
    g.setCol(1);
  }
  g.setRedraw(true);
  g.show();
  g.setFocus();
}

frmHexDump::frmHexDump() : DumpFenster("frmHexDump", 2, 5), MSFlexGrid1(&grid()) {}

frmBinDump::frmBinDump() : DumpFenster("frmBinDump", 0, 7), MSBinGrid(&grid()) {}

frmHexDump* HexdateiOeffnen() {
  const QString path = oeffnen(texts::kHexdateiOeffnen, texte::HexdateienFilter, 3);
  if (path.isEmpty() || !gewoehnlich(path)) return nullptr;
  if (!shell().DateiPruefen(path)) return nullptr;
  const qint64 laenge = QFileInfo(path).size();
  if (laenge <= 13) {
    msgBox(path + fromAnsi(texts::kLeereHexdatei));
    return nullptr;
  }
  shell().VerzeichnisMerken(path);
  std::string bytes;
  if (laenge > kMaxHexdatei) {
    msgBox(zuGross(path));
    return nullptr;
  }
  if (!lesen(path, bytes, size_t(kMaxHexdatei))) {
    shell().DateiPruefen(path);
    return nullptr;
  }
  if (checkHexDump(bytes) != HexDumpStatus::Ok) {
    msgBox(path + fromAnsi(texts::kUngueltigesHexformat));
    return nullptr;
  }
  const std::vector<DumpRow> rows = hexDumpRows(bytes);
  if (rows.size() > size_t(DumpFenster::kMaxZeilen)) {
    msgBox(zuGross(path));
    return nullptr;
  }
  auto* w = new frmHexDump;
  w->setCaption(fromAnsi(texts::kHexdateiTitel) + QFileInfo(path).fileName());
  w->show();
  w->fuellen(rows);
  return w;
}

frmBinDump* BinaerdateiOeffnen() {
  const QString path = oeffnen(texts::kBinaerdateiOeffnen, texte::BinaerdateienFilter, 2);
  if (path.isEmpty() || !gewoehnlich(path)) return nullptr;
  const qint64 laenge = QFileInfo(path).size();
  if (laenge == 0) {
    msgBox(path + fromAnsi(texts::kLeereBinaerdatei));
    return nullptr;
  }
  if (!shell().DateiPruefen(path)) return nullptr;
  shell().VerzeichnisMerken(path);
  if (laenge > qint64(DumpFenster::kMaxZeilen) * 16) {
    msgBox(zuGross(path));
    return nullptr;
  }
  std::string bytes;
  if (!lesen(path, bytes, size_t(DumpFenster::kMaxZeilen) * 16)) {
    shell().DateiPruefen(path);
    return nullptr;
  }
  if (bytes.empty()) {
    msgBox(path + fromAnsi(texts::kLeereBinaerdatei));
    return nullptr;
  }
  auto* w = new frmBinDump;
  w->setCaption(fromAnsi(texts::kBinaerdateiTitel) + QFileInfo(path).fileName());
  w->show();
  w->fuellen(binaryDumpRows(bytes));
  return w;
}

}  // namespace tavrin::disasm::gui

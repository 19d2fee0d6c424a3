// The HEX and binary dump viewers: a file as a grid of bytes, sixteen to a row, with
// the row address on the left and the bytes as characters on the right.
#pragma once
#include <QString>
#include <vector>

#include "disassembler/dump.h"
#include "platform/grid.h"
#include "platform/window.h"

namespace tavrin::disasm::gui {

// What both viewers share: size from and to DumpFensterGroesse, the grid following the
// window, the grid's layout and colours.
class DumpFenster : public platform::Window {
  Q_OBJECT
 public:
  // The largest grid: its row counter is 16-bit.
  static constexpr int kMaxZeilen = 32767;

  platform::FlexGrid& grid() const { return *grid_; }
  // Fills the grid: header row, address column, bytes and their characters.
  void fuellen(const std::vector<DumpRow>& rows);

 protected:
  // groesse: the first of the two DumpFensterGroesse slots; farbe: the first of the
  // two Farben (fixed cells, cells).
  DumpFenster(const QString& className, int groesse, int farbe);

 private:
  void Form_Resize();
  platform::FlexGrid* grid_;
  int groesse_;
};

class frmHexDump : public DumpFenster {
  Q_OBJECT
 public:
  frmHexDump();
  platform::FlexGrid* MSFlexGrid1;
};

class frmBinDump : public DumpFenster {
  Q_OBJECT
 public:
  frmBinDump();
  platform::FlexGrid* MSBinGrid;
};

// "&Hexdatei öffnen...": asks for an Intel HEX file and shows it in a new viewer;
// nullptr when nothing was shown (cancelled, or the file was refused with a message).
frmHexDump* HexdateiOeffnen();
// "Binärd&atei öffnen...": the same for any file as a binary image.
frmBinDump* BinaerdateiOeffnen();

}  // namespace tavrin::disasm::gui

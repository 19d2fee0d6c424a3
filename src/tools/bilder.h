// Pictures the extra windows draw themselves: the notes toolbar's nine symbols, the
// puzzle's picture and the program symbol of the about box.
#pragma once
#include <QIcon>
#include <QPixmap>

namespace tavrin::tools {

// The notes toolbar's pictures 1 to 9: cut, delete, copy, paste, undo, print, pinned
// on top, close, not pinned.
QIcon notizBild(int nummer);
// The whole puzzle picture, 450 x 450 pixels; tile i is the square at column i mod 3,
// row i / 3, 150 x 150 pixels.
QPixmap puzzleBild();
QPixmap puzzleTeil(int i);
// The program symbol, 36 x 36 pixels.
QPixmap programmSymbol();

}  // namespace tavrin::tools

// The sliding-tile puzzle.
#include "tools/puzzle.h"

#include <QRandomGenerator>
#include <QTime>
#include <algorithm>
#include <array>
#include <utility>

#include "platform/dialogs.h"
#include "tools/bilder.h"
#include "tools/werkzeuge.h"
#include "tools/werkzeugtexte.h"

namespace tavrin::tools {

using namespace platform;

namespace {

// Runs the game on nine image boxes whose own coordinates are the record of the board; nothing
// else stores where a tile stands. The constructor lays out the solved picture, Image1_Click mixes
// it and moves tile 0 off the board, Image1_MouseDown starts a drag only beside the gap, and
// Picture1_DragDrop puts the tile down and checks for the solution. A cell counts as empty by
// exact comparison, so tiles must stand on multiples of Zelle.
constexpr int Rand = 2 * Puzzle::Zelle;  // left or top of the last column or row

std::function<double()>& zufallsquelle() {
  static std::function<double()> z;
  return z;
}

}  // namespace

// An empty function brings back the seeding from the clock, because Image1_Click tests the stored
// source before using it.
void Puzzle::setZufall(std::function<double()> zufall) { zufallsquelle() = std::move(zufall); }

Puzzle::Puzzle() : Window(QStringLiteral("Puzzle"), kindDesHauptfensters(), BorderFixedSingle) {
  setCaption(QString::fromUtf8(texte::PuzzleTitel));
  setMaxButton(false);
  setBackColor(Black);
  innenAnpassen();

  Picture1 = new PictureBox(this, QStringLiteral("Picture1"));
  Picture1->setBounds(150, 150, 6765, 6765);
  Picture1->setBackColor(Black);
  Picture1->setBorderStyle(0);
  for (int i = 0; i <= 8; ++i) {
    ImageBox& bild = Image1.add(new ImageBox(Picture1, QStringLiteral("Image1"), i));
    bild.setPicture(puzzleTeil(i));
    bild.setBounds((i % 3) * Zelle, (i / 3) * Zelle, Zelle, Zelle);
  }
  // The cuts lie at 2250 and 4500 twips in both directions. They appear when a game starts and
  // vanish when the picture is whole.
  const std::array<std::array<int, 4>, 4> linien{{
      {Zelle, 0, Zelle, 6720}, {2 * Zelle, 0, 2 * Zelle, 6720}, {0, Zelle, 6720, Zelle}, {0, 2 * Zelle, 6720, 2 * Zelle}}};
  for (int i = 0; i < 4; ++i) {
    Line& l = PuzzleLine.add(new Line(Picture1, QStringLiteral("PuzzleLine"), i));
    l.setPoints(linien[size_t(i)][0], linien[size_t(i)][1], linien[size_t(i)][2], linien[size_t(i)][3]);
    l.setBorderColor(Black);
    l.setBorderWidth(2);
    l.zOrder(0);
  }

  Image1.on(&Control::onClick, [this](int index) { Image1_Click(index); });
  Image1.on(&Control::onMouseDown, [this](int index, int, int, int, int) { Image1_MouseDown(index); });
  Picture1->onDragDrop = [this](Control& source, int x, int y) { Picture1_DragDrop(source, x, y); };
  // Unloading ends the game through the same path as a solved puzzle: flag and move count go to 0,
  // the tiles stay where they are.
  onUnload = [this](int&) { Image1_Click(Ende); };
}

void Puzzle::innenAnpassen() {
  // A size is set only in the normal state, so a maximised or minimised window keeps its state.
  if (windowState() == StateNormal) innengroesse(*this, 7050, 7065);
}

bool Puzzle::Vergleiche(std::span<const int16_t> list, int16_t value) {
  return std::find(list.begin(), list.end(), value) == list.end();
}

void Puzzle::Image1_Click(int index) {
  if (index == Ende) {
    spielLaeuft_ = 0;
    zuege_ = 0;
    return;
  }
  // While a game runs, a click on a tile must not mix the board again.
  if (spielLaeuft_ != 0) return;
  spielLaeuft_ = 1;
  for (int i = 0; i < 4; ++i) PuzzleLine(i).setVisible(true);

  std::array<int16_t, 9> positionen{};
  for (int i = 0; i <= 8; ++i) {
    positionen[size_t(i)] = static_cast<int16_t>(i);
    Image1(i).setMousePointer(PointerSizeAll);
  }
  // This is a copy, so the generator made below is not kept in zufallsquelle() and the next start
  // seeds a new one.
  std::function<double()> rnd = zufallsquelle();
  if (!rnd) {
    auto gen = std::make_shared<QRandomGenerator>(static_cast<quint32>(QTime::currentTime().msecsSinceStartOfDay()));
    rnd = [gen] { return gen->generateDouble(); };
  }
  // The zeros in the unfilled places never match a draw, since draws run from 1 to 8. Tile 0 is
  // thereby left out of the swaps and stays in cell 0.
  std::array<int16_t, 4> gewaehlt{};
  for (int j = 0; j < 4; ++j) {
    int16_t r;
    do {
      // A random number of 0.5 gives int(4.0) + 1 = 5. Repeats are drawn again, so an installed
      // source has to deliver four different tiles sooner or later.
      r = static_cast<int16_t>(static_cast<int>(rnd() * 8) + 1);
    } while (!Vergleiche(gewaehlt, r));
    gewaehlt[size_t(j)] = r;
  }
  // Two swaps of four different tiles among 1 to 8: an even permutation, so the game
  // can always be solved and never starts solved.
  std::swap(positionen[size_t(gewaehlt[1])], positionen[size_t(gewaehlt[0])]);
  // positionen maps a cell to its tile. The draws 3, 7, 1, 5 turn 0 1 2 3 4 5 6 7 8 into 0 5 2 7 4
  // 1 6 3 8, which puts tile 5 into cell 1 at (2250, 0).
  std::swap(positionen[size_t(gewaehlt[3])], positionen[size_t(gewaehlt[2])]);
  for (int zeile = 0; zeile <= 2; ++zeile)
    for (int spalte = 0; spalte <= 2; ++spalte)
      Image1(positionen[size_t(zeile * 3 + spalte)]).move(spalte * Zelle, zeile * Zelle);
  // At -2250 the tile matches no cell of the board, so zelleFrei reports cell 0 as the gap.
  Image1(0).setLeft(-Zelle);
}

bool Puzzle::zelleFrei(int links, int oben) const {
  for (ImageBox* b : Image1.members())
    if (b->left() == links && b->top() == oben) return false;
  return true;
}

void Puzzle::Image1_MouseDown(int index) {
  ImageBox& b = Image1(index);
  const int l = b.left(), t = b.top();
  // The edge tests keep the search on the board. With the picture whole no cell is free, so no
  // tile can be dragged before a game has started.
  const bool frei = (l > 0 && zelleFrei(l - Zelle, t)) || (l < Rand && zelleFrei(l + Zelle, t)) ||
                    (t > 0 && zelleFrei(l, t - Zelle)) || (t < Rand && zelleFrei(l, t + Zelle));
  if (frei) b.drag();
}

void Puzzle::Picture1_DragDrop(Control& source, int x, int y) {
  // The board is a little larger than the grid: a drop on the strip along its right or
  // bottom edge belongs to the last column or row. Only the gap takes a tile.
  const int spalte = std::clamp(x / Zelle, 0, 2), zeile = std::clamp(y / Zelle, 0, 2);
  // Whether the tile is a neighbour of the gap is not asked here, because Image1_MouseDown has
  // already settled it before the drag.
  if (!zelleFrei(spalte * Zelle, zeile * Zelle)) return;
  source.move(spalte * Zelle, zeile * Zelle);
  ++zuege_;
  setCaption(QString::fromUtf8(texte::PuzzleTitel) + QLatin1Char(' ') + QString::number(zuege_));
  for (int i = 1; i <= 8; ++i)
    if (Image1(i).left() != (i % 3) * Zelle || Image1(i).top() != (i / 3) * Zelle) return;
  // Tiles 1 to 8 are home, tile 5 for example at (4500, 2250), so the gap is cell 0 and the
  // missing tile fits there.
  Image1(0).move(0, 0);
  for (int i = 0; i < 4; ++i) PuzzleLine(i).setVisible(false);
  for (ImageBox* b : Image1.members()) b->setMousePointer(PointerDefault);
  msgBox(QString::fromUtf8(texte::Prima), MsgOkOnly);
  Image1_Click(Ende);
}

}  // namespace tavrin::tools

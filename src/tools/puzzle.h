// The sliding-tile puzzle: a picture cut into 3 x 3 tiles; a click mixes them and
// takes the top-left tile away, and the user drags tiles into the gap until the
// picture is whole again.
#pragma once
#include <functional>
#include <span>

#include "platform/controls.h"
#include "platform/window.h"

namespace tavrin::tools {

class Puzzle : public platform::Window {
  Q_OBJECT
 public:
  static constexpr int Zelle = 2250;  // twips per tile
  static constexpr int Ende = 100;    // the click index that ends a game

  Puzzle();
  // Gives the window its client area (again once it is shown).
  void innenAnpassen();

  platform::PictureBox* Picture1;
  platform::ControlArray<platform::ImageBox> Image1;
  platform::ControlArray<platform::Line> PuzzleLine;

  // True when value equals none of the entries of list.
  static bool Vergleiche(std::span<const int16_t> list, int16_t value);

  void Image1_Click(int index);
  void Image1_MouseDown(int index);
  void Picture1_DragDrop(platform::Control& source, int x, int y);

  int SpielLaeuft() const { return spielLaeuft_; }
  int Zuege() const { return zuege_; }
  // The source of the random numbers in [0, 1) (tests fix it); by default seeded
  // from the clock at every start of a game.
  static void setZufall(std::function<double()> zufall);

 private:
  // Whether no tile stands at this cell (twips).
  bool zelleFrei(int links, int oben) const;

  int spielLaeuft_ = 0;
  int zuege_ = 0;
};

}  // namespace tavrin::tools

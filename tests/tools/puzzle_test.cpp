// The puzzle: a click mixes the tiles, tiles next to the gap move into it, moves are
// counted, and the game ends when the picture is whole.
#include <array>
#include <map>
#include <queue>
#include <vector>

#include "tools/puzzle.h"
#include "tools/werkzeuge.h"
#include "werkzeugtest.h"

using namespace tavrin;
using namespace tavrin::tools;
using test::flushDeletes;
using platform::DialogScript;

namespace {

constexpr int Z = Puzzle::Zelle;

// The tile number at each cell (0 for the gap).
using Brett = std::array<int, 9>;

class PuzzleTest : public test::WerkzeugTest {
 protected:
  void TearDown() override {
    Puzzle::setZufall({});
    test::WerkzeugTest::TearDown();
  }
  // As the menu command opens it.
  Puzzle& oeffnen() {
    MnSpiel_Click();
    return platform::instanceOf<Puzzle>();
  }
  // Random numbers that choose the tiles r1..r4 (1 to 8).
  static void waehle(std::vector<int> r) {
    auto i = std::make_shared<size_t>(0);
    Puzzle::setZufall([r, i] { return (r[(*i)++ % r.size()] - 1) / 8.0 + 0.01; });
  }
  static Brett brett(Puzzle& p) {
    Brett b{};
    for (int t = 1; t <= 8; ++t) {
      const auto& bild = p.Image1(t);
      EXPECT_EQ(bild.left() % Z, 0);
      b[size_t(bild.top() / Z * 3 + bild.left() / Z)] = t;
    }
    return b;
  }
  static int luecke(const Brett& b) {
    for (int i = 0; i < 9; ++i)
      if (b[size_t(i)] == 0) return i;
    return -1;
  }
  // Picks the tile up as the user does, then drops it at (x, y) on the board.
  static bool ziehe(Puzzle& p, int tile, int x, int y) {
    p.Image1_MouseDown(tile);
    const bool gezogen = platform::Control::dragSource() == &p.Image1(tile);
    platform::Control::cancelDrag();
    if (gezogen) p.Picture1_DragDrop(p.Image1(tile), x, y);
    return gezogen;
  }
  // The shortest sequence of tiles to move from b to the solved board.
  static std::vector<int> loesung(const Brett& start) {
    const Brett ziel{0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::map<Brett, std::pair<Brett, int>> von;
    std::queue<Brett> offen;
    offen.push(start);
    von[start] = {start, -1};
    while (!offen.empty()) {
      const Brett b = offen.front();
      offen.pop();
      if (b == ziel) break;
      const int g = luecke(b);
      for (int n : {g - 3, g + 3, g % 3 > 0 ? g - 1 : -1, g % 3 < 2 ? g + 1 : -1}) {
        if (n < 0 || n > 8) continue;
        Brett c = b;
        std::swap(c[size_t(g)], c[size_t(n)]);
        if (von.emplace(c, std::make_pair(b, b[size_t(n)])).second) offen.push(c);
      }
    }
    std::vector<int> zuege;
    for (Brett b = ziel; b != start; b = von.at(b).first) zuege.insert(zuege.begin(), von.at(b).second);
    return zuege;
  }
};

TEST_F(PuzzleTest, AClickMixesFourTilesAndTakesTheFirstAway) {
  for (int runde = 0; runde < 5; ++runde) {
    Puzzle& p = oeffnen();
    EXPECT_EQ(p.caption(), "Puzzle");
    EXPECT_EQ(brett(p), (Brett{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    p.Image1_Click(5);
    EXPECT_EQ(p.SpielLaeuft(), 1);
    EXPECT_EQ(p.Image1(0).left(), -Z);
    const Brett b = brett(p);
    EXPECT_EQ(luecke(b), 0);
    int versetzt = 0, fehlstellungen = 0;
    for (int i = 1; i <= 8; ++i) {
      versetzt += b[size_t(i)] != i;
      for (int j = i + 1; j <= 8; ++j) fehlstellungen += b[size_t(i)] > b[size_t(j)];
    }
    EXPECT_EQ(versetzt, 4);
    EXPECT_EQ(fehlstellungen % 2, 0);  // solvable
    EXPECT_EQ(p.Image1(3).mousePointer(), platform::PointerSizeAll);
    p.Image1_Click(1);  // a running game ignores clicks
    EXPECT_EQ(brett(p), b);
    p.unload();
    flushDeletes();
  }
}

TEST_F(PuzzleTest, OnlyATileBesideTheGapMovesAndEachMoveCounts) {
  waehle({1, 2, 3, 4});  // cells 1 and 2 swapped, cells 3 and 4 swapped
  Puzzle& p = oeffnen();
  EXPECT_FALSE(ziehe(p, 1, 100, 100));  // before a game no cell is empty
  p.Image1_Click(0);
  ASSERT_EQ(brett(p), (Brett{0, 2, 1, 4, 3, 5, 6, 7, 8}));
  EXPECT_FALSE(ziehe(p, 3, 100, 100));  // diagonal to the gap
  EXPECT_FALSE(ziehe(p, 1, 100, 100));  // two cells away
  EXPECT_TRUE(ziehe(p, 2, 100, 100));   // right of the gap
  EXPECT_EQ(brett(p), (Brett{2, 0, 1, 4, 3, 5, 6, 7, 8}));
  EXPECT_EQ(p.caption(), "Puzzle 1");
  EXPECT_TRUE(ziehe(p, 3, Z + 10, 10));  // below the gap
  EXPECT_EQ(p.caption(), "Puzzle 2");
  EXPECT_EQ(p.Zuege(), 2);
}

TEST_F(PuzzleTest, ADropOnTheBoardsEdgeStripLandsInTheLastCellOrNowhere) {
  waehle({1, 2, 3, 4});
  Puzzle& p = oeffnen();
  p.Image1_Click(0);
  ASSERT_TRUE(ziehe(p, 2, 10, 10));
  ASSERT_TRUE(ziehe(p, 1, Z + 10, 10));  // the gap is now top right
  ASSERT_EQ(luecke(brett(p)), 2);
  // The strip beside an occupied cell takes nothing and counts nothing.
  p.Image1_MouseDown(5);
  p.Picture1_DragDrop(p.Image1(5), 6760, 2 * Z + 100);
  platform::Control::cancelDrag();
  EXPECT_EQ(p.Image1(5).left(), 2 * Z);
  EXPECT_EQ(p.Image1(5).top(), Z);
  EXPECT_EQ(p.Zuege(), 2);
  // Beside the gap it is the gap.
  ASSERT_TRUE(ziehe(p, 5, 6760, 100));
  EXPECT_EQ(p.Image1(5).left(), 2 * Z);
  EXPECT_EQ(p.Image1(5).top(), 0);
  EXPECT_EQ(p.Zuege(), 3);
  EXPECT_EQ(luecke(brett(p)), 5);
  // The corner of both strips.
  ASSERT_TRUE(ziehe(p, 8, 6760, 6760)) ;
  EXPECT_EQ(p.Zuege(), 3);  // cell 8 is not empty: the drop is not taken
  ASSERT_TRUE(ziehe(p, 8, 2 * Z + 10, Z + 10));
  ASSERT_TRUE(ziehe(p, 7, 6760, 6760));
  EXPECT_EQ(p.Image1(7).left(), 2 * Z);
  EXPECT_EQ(p.Image1(7).top(), 2 * Z);
}

TEST_F(PuzzleTest, SolvingShowsThePictureWholeAndTheNextClickStartsAgain) {
  waehle({1, 5, 3, 7});
  Puzzle& p = oeffnen();
  p.Image1_Click(0);
  const std::vector<int> zuege = loesung(brett(p));
  ASSERT_FALSE(zuege.empty());
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  for (int t : zuege) {
    const int g = luecke(brett(p));
    ASSERT_TRUE(ziehe(p, t, g % 3 * Z + 500, g / 3 * Z + 500)) << t;
  }
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log().back().prompt, "Prima");
  EXPECT_EQ(p.Image1(0).left(), 0);
  EXPECT_EQ(p.Image1(0).top(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(p.PuzzleLine(i).visible());
  EXPECT_EQ(p.Image1(4).mousePointer(), platform::PointerDefault);
  EXPECT_EQ(p.caption(), "Puzzle " + QString::number(zuege.size()));
  EXPECT_EQ(p.SpielLaeuft(), 0);
  EXPECT_EQ(p.Zuege(), 0);
  EXPECT_FALSE(ziehe(p, 1, 10, 10));  // solved: nothing can be picked up

  waehle({1, 2, 3, 4});
  p.Image1_Click(8);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(p.PuzzleLine(i).visible());
  ASSERT_TRUE(ziehe(p, 2, 10, 10));
  EXPECT_EQ(p.caption(), "Puzzle 1");
}

TEST_F(PuzzleTest, ClosingDuringAGameOpensAFreshBoard) {
  Puzzle* p = &oeffnen();
  p->Image1_Click(0);
  const int g = luecke(brett(*p));
  ASSERT_EQ(g, 0);
  p->unload(platform::UnloadCloseBox);
  flushDeletes();
  p = &oeffnen();
  EXPECT_EQ(p->caption(), "Puzzle");
  EXPECT_EQ(p->SpielLaeuft(), 0);
  EXPECT_EQ(p->Image1(0).left(), 0);
  EXPECT_EQ(brett(*p), (Brett{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(p->PuzzleLine(i).visible());
  p->Image1_Click(4);
  EXPECT_EQ(p->SpielLaeuft(), 1);
}

TEST(PuzzleVergleiche, TrueOnlyWhenNoEntryEqualsTheValue) {
  const std::array<int16_t, 4> liste{3, 0, 7, 0};
  EXPECT_TRUE(Puzzle::Vergleiche(liste, 5));
  EXPECT_FALSE(Puzzle::Vergleiche(liste, 7));
  EXPECT_FALSE(Puzzle::Vergleiche(liste, 0));
  EXPECT_TRUE(Puzzle::Vergleiche(std::span<const int16_t>(), 1));
}

}  // namespace

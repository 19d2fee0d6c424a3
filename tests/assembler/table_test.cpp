// The indexed name table: lowest-row lookups through renames, duplicates and shrinking.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/table.h"

using tavrin::asm51::NameTable;

TEST(NameTable, LowestRowSurvivesRenamesAndShrinking) {
  NameTable<2> t;
  t.reset();  // row 0 is named ""
  for (const char* n : {"A", "B", "A", "C", "A"}) t.append({n, "x"});
  // rows: 0 "", 1 A, 2 B, 3 A, 4 C, 5 A
  EXPECT_EQ(t.find("A"), 1);
  EXPECT_EQ(t.count("A"), 3u);
  EXPECT_EQ(t.find(""), 0);
  EXPECT_EQ(t.find("Z"), -1);
  EXPECT_EQ(t.count("Z"), 0u);

  t.set(1, 0, "B");  // the lowest A leaves: the next one takes its place
  EXPECT_EQ(t.find("A"), 3);
  EXPECT_EQ(t.find("B"), 1);
  EXPECT_EQ(t.count("B"), 2u);

  t.set(5, 0, "A");  // writing the same name again changes nothing
  EXPECT_EQ(t.count("A"), 2u);
  t.set(3, 1, "y");  // other columns leave the index alone
  EXPECT_EQ(t.find("A"), 3);

  t.setRow(0, {"A", "z"});  // a lower row with the name becomes the first
  EXPECT_EQ(t.find("A"), 0);
  EXPECT_EQ(t.find(""), -1);

  t.resize(4);  // rows 4 (C) and 5 (A) go
  EXPECT_EQ(t.find("C"), -1);
  EXPECT_EQ(t.count("A"), 2u);
  t.resize(6);  // new rows are named ""
  EXPECT_EQ(t.find(""), 4);
  EXPECT_EQ(t.count(""), 2u);

  t.set(0, 0, "Q");
  t.set(3, 0, "Q");
  EXPECT_EQ(t.find("A"), -1);
  EXPECT_EQ(t.find("Q"), 0);
}

// Many names over a table that grows, shrinks and renames: every lookup agrees with
// a plain scan of the rows. Thousands of names fill the index far enough that places
// collide, and removing names in the middle of such runs must not lose the others.
TEST(NameTable, AgreesWithAScanThroughGrowthAndRemoval) {
  NameTable<2> t;
  t.reset();
  std::vector<std::string> namen(1);  // the model: the name of each row
  uint32_t zufall = 12345;
  auto wuerfel = [&](uint32_t n) {
    zufall = zufall * 1103515245u + 12345u;
    return (zufall >> 8) % n;
  };
  auto name = [&] { return "N" + std::to_string(wuerfel(3000)); };
  auto pruefen = [&](const std::string& n) {
    int erste = -1;
    size_t anzahl = 0;
    for (size_t r = 0; r < namen.size(); ++r)
      if (namen[r] == n) {
        if (erste < 0) erste = static_cast<int>(r);
        ++anzahl;
      }
    ASSERT_EQ(t.find(n), erste) << n;
    ASSERT_EQ(t.count(n), anzahl) << n;
  };
  for (int schritt = 0; schritt < 20000; ++schritt) {
    const uint32_t art = wuerfel(10);
    if (art < 5) {
      namen.push_back(name());
      t.append({namen.back(), "x"});
    } else if (art < 8 && namen.size() > 1) {
      const size_t r = wuerfel(static_cast<uint32_t>(namen.size()));
      namen[r] = name();
      if (art == 5) t.set(r, 0, namen[r]);
      else t.setRow(r, {namen[r], "y"});
    } else if (art == 8) {
      const size_t n = namen.size() > 10 ? namen.size() - wuerfel(10) : namen.size() + 3;
      namen.resize(n);
      t.resize(n);
    }
    pruefen(name());
    if (namen.size() > 1) pruefen(namen[wuerfel(static_cast<uint32_t>(namen.size()))]);
  }
  ASSERT_EQ(t.size(), namen.size());
  for (size_t r = 0; r < namen.size(); ++r) pruefen(namen[r]);
}

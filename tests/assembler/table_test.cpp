// The indexed name table: lowest-row lookups through renames, duplicates and shrinking.
#include <gtest/gtest.h>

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

// A test program for the wrappers' tests: each test ends the run in one of the ways a
// real test program may end, chosen with --gtest_filter.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

TEST(Probe, Besteht) {}

TEST(Probe, Uebersprungen) { GTEST_SKIP() << "nichts zu pruefen"; }

TEST(Probe, Scheitert) { FAIL() << "falsch"; }

// A program that ends itself with 77 for a reason of its own, skipped tests or not.
TEST(Probe, EndetMit77) {
  std::fflush(stdout);
  std::exit(77);
}

// Ends the run early with 0: the tests after it never ran.
TEST(Probe, EndetMitNull) {
  std::fflush(stdout);
  std::exit(0);
}

// Screen text that looks like gtest's own.
TEST(Probe, DruecktSkipped) { std::printf("[  SKIPPED ] Probe.Anderes\n"); }

TEST(Probe, StuerztNachDemText) {
  std::printf("[  SKIPPED ] Probe.Anderes\n[  PASSED  ] 1 test.\n");
  std::fflush(stdout);
  std::abort();
}

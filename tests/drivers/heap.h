// Heap set-up for the short-lived command-line drivers.
#pragma once
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// A run touches some megabytes in a process that lives for a few dozen
// milliseconds, and every first touch of a 4 KiB page costs a trip into the
// kernel (on a virtual machine a very costly one). So the heap lies on
// transparent huge pages from its first block on: a few faults instead of
// thousands. A 2 MiB range only becomes a huge page if nothing in it was touched
// before the advice, which decides the order of the steps below. This runs before
// the static initialisers (see heapVorStart), so their blocks lie there too.
void heapVorbereiten(int, char**, char**) {
  constexpr size_t kSchritt = 64u << 20;
  constexpr uintptr_t kSeite = 2u << 20;
  constexpr uintptr_t kKlein = 4096;
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kSchritt));
  // The rest of the C library's first heap block would serve the next requests
  // from small pages: it is taken once and kept.
  const size_t rest = mallinfo2().keepcost;
  if (rest > kKlein) {
    void* volatile weg = std::malloc(rest - 64);
    (void)weg;
  }
  // The break moves to one small page before a 2 MiB boundary: the heap's own
  // bookkeeping written on growing lands in that page, not in a huge one.
  auto bruch = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t anfang = (bruch + kKlein + kSeite - 1) & ~(kSeite - 1);
  if (sbrk(static_cast<intptr_t>(anfang - kKlein - bruch)) == reinterpret_cast<void*>(-1)) return;
  // One step of growth without padding, from the break (no separate mapping).
  mallopt(M_TOP_PAD, 0);
  mallopt(M_MMAP_MAX, 0);
  void* probe = std::malloc(kSchritt);
  if (probe) {
    // The header behind the block was written at its end: advise up to that range.
    const uintptr_t ende = (reinterpret_cast<uintptr_t>(probe) + kSchritt) & ~(kSeite - 1);
    if (ende > anfang) madvise(reinterpret_cast<void*>(anfang), ende - anfang, MADV_HUGEPAGE);
    std::free(probe);
  }
  mallopt(M_MMAP_MAX, 65536);
  mallopt(M_MMAP_THRESHOLD, 32u << 20);
  mallopt(M_TOP_PAD, static_cast<int>(kSchritt));
}

// Runs before the C++ runtime's own initialisers (the drivers are linked statically).
[[gnu::used, gnu::section(".preinit_array")]] void (*const heapVorStart)(int, char**, char**) =
    &heapVorbereiten;

}  // namespace

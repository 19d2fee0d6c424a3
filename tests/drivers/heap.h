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
// kernel. Let the heap grow in one large step, keep large blocks inside it, and
// ask for transparent huge pages there: a few faults instead of thousands.
void heapVorbereiten() {
  constexpr size_t kSchritt = 64u << 20;
  constexpr uintptr_t kSeite = 2u << 20;
  mallopt(M_MMAP_THRESHOLD, 32u << 20);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kSchritt));
  mallopt(M_TOP_PAD, static_cast<int>(kSchritt));
  auto vorher = reinterpret_cast<uintptr_t>(sbrk(0));
  void* volatile probe = std::malloc(1 << 20);  // volatile: the pair must not be elided
  std::free(probe);
  auto nachher = reinterpret_cast<uintptr_t>(sbrk(0));
  uintptr_t anfang = (vorher + kSeite - 1) & ~(kSeite - 1);
  if (nachher > anfang) madvise(reinterpret_cast<void*>(anfang), nachher - anfang, MADV_HUGEPAGE);
}

}  // namespace

// The text buffer of a large disassembly keeps the C library's allocation rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "disassembler/listing.h"
#include "disassembler/run.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRIN_ASAN 1
#endif
#endif
#ifdef __SANITIZE_ADDRESS__
#define TAVRIN_ASAN 1
#endif

namespace {
int alignedCalls = 0;
int badAlignedSizes = 0;
}  // namespace

#ifndef TAVRIN_ASAN
// Stands in for the C library's aligned_alloc in this test program and checks the
// rule that its size is a whole multiple of the alignment (the address sanitizer
// aborts otherwise; without it the fault goes unseen). Under the sanitizer its
// own check holds.
extern "C" void* aligned_alloc(size_t alignment, size_t size) {
  ++alignedCalls;
  if (alignment == 0 || size % alignment != 0) ++badAlignedSizes;
  void* p = nullptr;
  return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}
#endif

namespace tavrin::disasm {
namespace {

TEST(TextBuffer, LargeImagesAllocateWholeAlignedBlocks) {
  // 51,200 bytes: the image whose text first took a huge-page block.
  std::string bytes;
  for (int i = 0; i < 200; ++i)
    for (int b = 0; b < 256; ++b) bytes += char(b);
  DisasDaten data;
  ASSERT_EQ(readBinary(bytes, data), ReadStatus::Ok);
  NameResolver names;
  for (bool labels : {false, true}) {
    std::string text = disassemblyText(data, names, "r.bin", "8032", labels);
    EXPECT_GT(text.size(), 500000u);
  }
  // Lines grown step by step past several huge pages.
  Lines lines;
  for (int i = 0; i < 200000; ++i) lines.append("\tmov a, #12h\t; 18d");
  EXPECT_EQ(lines.size(), 200000u);
  EXPECT_EQ(lines[199999], "\tmov a, #12h\t; 18d");
  EXPECT_EQ(badAlignedSizes, 0) << alignedCalls << " aligned allocations";
}

}  // namespace
}  // namespace tavrin::disasm

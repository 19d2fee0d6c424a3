// Every delivered CPU definition file reads through the assembler's reader without
// a failure, and holds the vector, register and bit names the code wizards use.
#include <gtest/gtest.h>

#include <sstream>

#include "assembler/assembler.h"
#include "runtime/textfile.h"
#include "test_host.h"

namespace tavrin::asm51 {
namespace {

struct Required {
  std::string file;
  std::vector<std::string> vectors, sfrs, bits;
};

std::vector<Required> manifest() {
  std::string text;
  EXPECT_TRUE(runtime::readFileBytes(TAVRIN_SOURCE_DIR "/tests/data/cpu_required_names.txt", text));
  runtime::LineReader reader(text);
  std::vector<Required> out;
  std::string line;
  while (reader.readLine(line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    Required r{line.substr(0, colon), {}, {}, {}};
    std::istringstream words(line.substr(colon + 1));
    std::vector<std::string>* into = nullptr;
    for (std::string w; words >> w;) {
      if (w == "VECTOR") into = &r.vectors;
      else if (w == "SFR") into = &r.sfrs;
      else if (w == "BIT") into = &r.bits;
      else if (into) into->push_back(w);
    }
    out.push_back(std::move(r));
  }
  return out;
}

TEST(CpuData, EveryFileReadsWithTheNamesTheWizardsUse) {
  auto files = manifest();
  ASSERT_GE(files.size(), 12u);
  for (const Required& r : files) {
    SCOPED_TRACE(r.file);
    test::TestHost host;
    Assembler a(host);
    a.reset();
    std::string first = "CPU", second = r.file.substr(0, r.file.size() - 4);  // without ".cpu"
    a.FehlerNr = 0;
    a.CpuDateiLesen(first, second);
    EXPECT_EQ(a.FehlerNr, 0);
    EXPECT_TRUE(host.boxes.empty()) << (host.boxes.empty() ? "" : host.boxes[0].first);
    EXPECT_EQ(a.VektorAnzahl, static_cast<int32_t>(r.vectors.size()));
    for (const auto& v : r.vectors) {
      int row = a.LabelTabelle.find(v);
      EXPECT_TRUE(row >= 0 && row < a.VektorAnzahl) << "vector " << v;
    }
    for (const auto& s : r.sfrs) EXPECT_GE(a.SfrTabelle.find(s), 0) << "register " << s;
    for (const auto& b : r.bits) EXPECT_GE(a.BitTabelle.find(b), 0) << "bit " << b;
  }
}

}  // namespace
}  // namespace tavrin::asm51

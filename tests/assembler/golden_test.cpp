// Whole-output golden tests: each folder under golden/ holds a source <name>.a51
// (and the files it includes) with the expected listing, binary, HEX and symbol
// files and the expected report <name>.bericht, compared byte for byte.
// TAVRIN_UPDATE_GOLDEN=1 rewrites the expected files from the current output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "fixed_time.h"
#include "runtime/textfile.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {
namespace {

namespace fs = std::filesystem;

const char* const kOrdnerPlatzhalter = "<ordner>/";

class GoldenHost : public Host {
 public:
  void messageBox(const std::string& text, const std::string& title) override {
    boxes += title + ": " + text + "\n";
  }
  std::string appPath() const override { return TAVRIN_PROGRAM_DIR; }
  std::string tempPath() const override { return temp; }
  std::string sourceDirectory() const override { return source; }
  std::tm now() const override { return test::fixedTime(2024, 5, 5); }
  void reportAppend(const std::string& text) override { progress += text; }

  std::string temp, source, boxes, progress;
};

// Lines with their ends made visible, for the diff.
std::vector<std::string> zeilen(const std::string& text, bool binaer) {
  std::vector<std::string> out;
  if (binaer) {
    for (size_t i = 0; i < text.size(); i += 16) {
      char buf[24];
      std::snprintf(buf, sizeof buf, "%04zX:", i);
      std::string z = buf;
      for (size_t k = i; k < std::min(text.size(), i + 16); ++k) {
        std::snprintf(buf, sizeof buf, " %02X", static_cast<unsigned char>(text[k]));
        z += buf;
      }
      out.push_back(z);
    }
    return out;
  }
  std::string z;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(z + "\\n");
      z.clear();
    } else if (c == '\r') {
      z += "\\r";
    } else if (c == '\t') {
      z += "\\t";
    } else {
      z += c;
    }
  }
  if (!z.empty()) out.push_back(z + "  (no line end)");
  return out;
}

// A unified-diff-like text of two small files: "-" expected, "+" actual, with context.
std::string diff(const std::string& erwartet, const std::string& ist, bool binaer) {
  const auto a = zeilen(erwartet, binaer), b = zeilen(ist, binaer);
  const size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
  struct Op {
    char art;
    std::string text;
  };
  std::vector<Op> ops;
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      ops.push_back({' ', a[i++]});
      ++j;
    } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
      ops.push_back({'-', a[i++]});
    } else {
      ops.push_back({'+', b[j++]});
    }
  }
  std::string out = "--- expected\n+++ actual\n";
  // Changed lines with two lines of context; "@@ line" opens each piece.
  const size_t kontext = 2;
  bool imStueck = false;
  size_t zeileErwartet = 1;
  for (size_t k = 0; k < ops.size(); ++k) {
    bool nahe = false;
    for (size_t d = (k > kontext ? k - kontext : 0); d <= std::min(ops.size() - 1, k + kontext); ++d)
      nahe = nahe || ops[d].art != ' ';
    if (nahe && !imStueck) out += "@@ " + std::to_string(zeileErwartet) + "\n";
    imStueck = nahe;
    if (nahe) out += std::string(1, ops[k].art) + ops[k].text + "\n";
    if (ops[k].art != '+') ++zeileErwartet;
  }
  return out;
}

std::vector<std::string> faelle() {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(fs::path(TAVRIN_SOURCE_DIR) / "tests/assembler/golden"))
    if (e.is_directory()) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  return namen;
}

class GoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, OutputsMatch) {
  const std::string fall = GetParam();
  const fs::path quelle = fs::path(TAVRIN_SOURCE_DIR) / "tests/assembler/golden" / fall;
  const fs::path arbeit = fs::path(TAVRIN_TEST_BIN_DIR) / "asm_golden" / fall;
  fs::remove_all(arbeit);
  fs::create_directories(arbeit / "tmp");
  for (const auto& e : fs::recursive_directory_iterator(quelle)) {
    const fs::path ziel = arbeit / fs::relative(e.path(), quelle);
    if (e.is_directory()) fs::create_directories(ziel);
    else fs::copy_file(e.path(), ziel, fs::copy_options::overwrite_existing);
  }
  const std::string ordner = arbeit.string() + "/";
  for (const char* ext : {"l51", "b51", "z51", "s51"}) fs::remove(ordner + fall + "." + ext);

  GoldenHost host;
  host.temp = ordner + "tmp/";
  host.source = ordner;
  std::string text;
  ASSERT_TRUE(runtime::readFileBytes(ordner + fall + ".a51", text));
  ASSERT_TRUE(runtime::writeFileBytes(host.temp + "TmpFile.tmp", text));

  Assembler a(host);
  RunOptions opt;
  opt.binary = opt.hex = opt.listing = opt.symbols = true;
  std::string name = ordner + fall + ".a51";
  a.Kolbex(name, opt);
  EXPECT_EQ(host.boxes, "");

  const bool neuSchreiben = std::getenv("TAVRIN_UPDATE_GOLDEN") != nullptr &&
                            std::string(std::getenv("TAVRIN_UPDATE_GOLDEN")) == "1";
  for (const char* ext : {"l51", "b51", "z51", "s51", "bericht"}) {
    std::string ist;
    if (std::string(ext) == "bericht")
      ist = a.Statusbericht;
    else
      runtime::readFileBytes(ordner + fall + "." + ext, ist);
    // Paths of the working folder would differ from machine to machine; the outputs
    // name it in the code page's letters, whatever bytes the file system has for it.
    ist = runtime::Replace(ist, pfadText(ordner), kOrdnerPlatzhalter);
    const std::string erwartetPfad = (quelle / (fall + "." + ext)).string();
    if (neuSchreiben) {
      ASSERT_TRUE(runtime::writeFileBytes(erwartetPfad, ist)) << erwartetPfad;
      continue;
    }
    std::string erwartet;
    ASSERT_TRUE(runtime::readFileBytes(erwartetPfad, erwartet))
        << erwartetPfad << " is missing (TAVRIN_UPDATE_GOLDEN=1 writes it)";
    EXPECT_TRUE(erwartet == ist) << fall << "." << ext << " differs:\n"
                                 << diff(erwartet, ist, std::string(ext) == "b51");
  }
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenTest, ::testing::ValuesIn(faelle()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tavrin::asm51

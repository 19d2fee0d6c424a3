// The assembler and the disassembler in both directions: a program with every opcode
// is assembled to Intel HEX, disassembled, and assembled again to the same image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "assembler/assembler.h"
#include "disassembler/run.h"
#include "../hex_image.h"
#include "runtime/textfile.h"

namespace tavrin::disasm {
namespace {

namespace fs = std::filesystem;

std::string makeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "tavrin-disasm-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern + "/";
}

// Assembler and disassembler host: the program directory of the build (the CPU files),
// a private directory for the sources, the output files and the temporary files.
class RoundTripHost : public Host {
 public:
  RoundTripHost() : dir_(makeTempDir()) {}
  ~RoundTripHost() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  void messageBox(const std::string& text, const std::string& title) override {
    messages += title + ": " + text + "\n";
  }
  std::string appPath() const override { return TAVRIN_PROGRAM_DIR; }
  std::string tempPath() const override { return dir_; }
  std::string sourceDirectory() const override { return dir_; }
  std::string openFile(const OpenFileRequest&) override { return chosen; }
  void documentLoad(std::string_view text) override { loaded = text; }

  // Assembles a source text; the HEX file's bytes, or "" with the row messages in `messages`.
  std::string assemble(const std::string& source) {
    runtime::writeFileBytes(dir_ + "TmpFile.tmp", source);
    std::string name = dir_ + "Prog.a51";
    asm51::RunOptions options;
    options.listing = false;
    asm51::Assembler a(*this);
    if (a.Kolbex(name, options) != asm51::RunResult::Complete) return {};
    for (const auto& row : a.Zeilentabelle)
      if (row[1].find_first_not_of(' ') != std::string::npos) messages += row[3] + " " + row[1] + "\n";
    std::string hex;
    runtime::readFileBytes(name + "." + options.Endungen[3], hex);
    return hex;
  }

  // Assembles a source text; the code bytes by address from the statement rows. The
  // controller is chosen by the CPU statement instead of the "#cpu" line, so that only
  // the encoder is needed.
  std::map<uint32_t, uint8_t> assembleRows(std::string source) {
    if (size_t at = source.find("\r\n#cpu = "); at != std::string::npos) source.replace(at + 2, 7, "cpu ");
    runtime::writeFileBytes(dir_ + "TmpFile.tmp", source);
    std::string name = dir_ + "Prog.a51";
    asm51::RunOptions options;
    options.binary = options.hex = options.listing = options.symbols = false;
    asm51::Assembler a(*this);
    std::map<uint32_t, uint8_t> image;
    if (a.Kolbex(name, options) != asm51::RunResult::Complete) return image;
    for (size_t i = 0; i < a.Zeilentabelle.size(); ++i) {
      if (a.Zeilentabelle[i][1].find_first_not_of(' ') != std::string::npos)
        messages += a.Zeilentabelle[i][3] + " " + a.Zeilentabelle[i][1] + "\n";
      const std::string& code = a.Codezeile[i];
      if (code.size() < 4) continue;
      uint32_t address = uint32_t(std::stoul(code.substr(0, 4), nullptr, 16));
      for (size_t p = 5; p + 2 <= code.size(); p += 3) image[address++] = uint8_t(std::stoul(code.substr(p, 2), nullptr, 16));
    }
    return image;
  }

  // Disassembles HEX bytes as the menu command does.
  std::string disassemble(const std::string& hex, bool labels, bool sorted = false) {
    chosen = dir_ + "Prog.z51";
    runtime::writeFileBytes(chosen, hex);
    Options o;
    o.OptMitLabels = labels;
    o.OptAdressenSortieren = sorted;
    loaded.clear();
    Disassembliere(*this, Settings{}, o);
    return loaded;
  }

  std::string messages, chosen, loaded;

 private:
  std::string dir_;
};

// The instruction texts of the address-and-opcode layout: each line after its fourth tab.
std::string stripColumns(const std::string& text) {
  std::string out;
  size_t pos = 0;
  for (int line = 0; pos < text.size(); ++line) {
    size_t end = text.find("\r\n", pos);
    std::string l = text.substr(pos, end - pos);
    if (line >= 2) {
      size_t at = 0;
      for (int tabs = 0; tabs < 4 && at != std::string::npos; ++tabs) at = l.find('\t', at + (tabs ? 1 : 0));
      l = at == std::string::npos ? l : l.substr(at + 1);
    }
    out += l + "\r\n";
    pos = end + 2;
  }
  return out;
}

// Intel HEX records of up to 32 bytes for each run of consecutive addresses.
std::string toHex(const std::map<uint32_t, uint8_t>& image) {
  std::string out;
  auto record = [&](uint32_t address, const std::vector<uint8_t>& data) {
    char buf[16];
    int sum = int(data.size()) + int(address >> 8) + int(address & 255);
    std::snprintf(buf, sizeof buf, ":%02X%04X00", unsigned(data.size()), unsigned(address));
    out += buf;
    for (uint8_t b : data) {
      std::snprintf(buf, sizeof buf, "%02X", b);
      out += buf;
      sum += b;
    }
    std::snprintf(buf, sizeof buf, "%02X\r\n", unsigned(-sum & 255));
    out += buf;
  };
  std::vector<uint8_t> data;
  uint32_t start = 0;
  for (const auto& [address, byte] : image) {
    if (!data.empty() && (address != start + data.size() || data.size() == 32)) {
      record(start, data);
      data.clear();
    }
    if (data.empty()) start = address;
    data.push_back(byte);
  }
  if (!data.empty()) record(start, data);
  return out + ":00000001FF\r\n";
}

std::string allOps() {
  std::string source;
  runtime::readFileBytes(TAVRIN_SOURCE_DIR "/tests/disassembler/roundtrip/allops.a51", source);
  return source;
}

TEST(AssemblerRoundTrip, EveryOpcodeThroughCodeRowsAndBack) {
  RoundTripHost host;
  const std::map<uint32_t, uint8_t> image = host.assembleRows(allOps());
  ASSERT_EQ(image.size(), 394u) << host.messages;  // 255 opcodes with their operands
  ASSERT_EQ(host.messages, "");

  const std::string labelled = host.disassemble(toHex(image), true);
  ASSERT_FALSE(labelled.empty()) << host.messages;
  EXPECT_EQ(host.assembleRows(labelled), image) << host.messages << labelled;

  const std::string columns = host.disassemble(toHex(image), false);
  EXPECT_EQ(host.assembleRows(stripColumns(columns)), image) << host.messages << columns;
  EXPECT_EQ(host.messages, "");
}

TEST(AssemblerRoundTrip, EveryOpcodeThroughHexAndBack) {
  RoundTripHost host;
  if (host.assemble("\tnop\r\n").find(":0100000000FF") == std::string::npos)
    GTEST_SKIP() << "the assembler does not write Intel HEX yet";

  const std::string hex = host.assemble(allOps());
  ASSERT_FALSE(hex.empty()) << host.messages;
  ASSERT_EQ(host.messages, "");

  // With generated labels.
  const std::string labelled = host.disassemble(hex, true);
  ASSERT_FALSE(labelled.empty()) << host.messages;
  EXPECT_EQ(host.assemble(labelled), hex) << host.messages << labelled;

  // Addresses and opcodes, columns stripped.
  const std::string columns = host.disassemble(hex, false);
  ASSERT_FALSE(columns.empty()) << host.messages;
  EXPECT_EQ(host.assemble(stripColumns(columns)), hex) << host.messages << columns;
  EXPECT_EQ(host.messages, "");
}

// One data record, with its checksum.
std::string record(uint32_t address, std::initializer_list<uint8_t> data) {
  std::map<uint32_t, uint8_t> m;
  for (uint8_t b : data) m[address++] = b;
  std::string hex = toHex(m);
  return hex.substr(0, hex.find("\r\n") + 2);
}

TEST(AssemblerRoundTrip, LabelledFormKeepsEveryByteWhereItWas) {
  struct Case {
    const char* what;
    std::string hex;
  } cases[] = {
      {"program at 8000h", record(0x8000, {0x74, 0x01, 0x80, 0xFE}) + ":00000001FF\r\n"},
      {"gaps, records out of order, the undefined opcode, a cut-off call",
       record(0x0100, {0x22}) + record(0x0000, {0x02, 0x01, 0x00, 0xA5}) + record(0x0200, {0x74, 0x12}) +
           record(0x0202, {0x12}) + ":00000001FF\r\n"},
      {"an instruction across a gap", record(0x0010, {0x74}) + record(0x0020, {0x01, 0x00}) + ":00000001FF\r\n"},
  };
  for (const Case& c : cases) {
    RoundTripHost host;
    const std::string labelled = host.disassemble(c.hex, true, true);
    ASSERT_FALSE(labelled.empty()) << c.what << host.messages;
    EXPECT_EQ(host.assembleRows(labelled), tavrin::test::hexImage(c.hex)) << c.what << "\n" << host.messages << labelled;
    EXPECT_EQ(host.messages, "") << c.what;
  }
}

// A compiler's image: interrupt vectors with gaps between them, a jump table, a
// constant table. Built once from sdcc/timer.c; sdcc is not needed to run this.
TEST(AssemblerRoundTrip, CompilerImageReassemblesByteForByte) {
  std::string hex;
  ASSERT_TRUE(runtime::readFileBytes(TAVRIN_SOURCE_DIR "/tests/disassembler/sdcc/timer.hex", hex));
  const std::map<uint32_t, uint8_t> image = tavrin::test::hexImage(hex);
  ASSERT_GT(image.size(), 200u);
  RoundTripHost host;
  const std::string labelled = host.disassemble(hex, true, true);
  ASSERT_NE(labelled.find("jmp @a+dptr"), std::string::npos) << labelled;
  ASSERT_NE(labelled.find("reti"), std::string::npos);
  EXPECT_EQ(host.assembleRows(labelled), image) << host.messages << labelled;
  EXPECT_EQ(host.messages, "");
  // Unsorted, the records' own order stands; the "org" lines that go back are
  // reported by the assembler, and the image is still the same.
  EXPECT_EQ(host.assembleRows(host.disassemble(hex, true, false)), image);
}

}  // namespace
}  // namespace tavrin::disasm

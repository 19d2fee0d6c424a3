// Checks the delivered CPU definition files against the names the code wizards rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kDataDir = TAVRIN_SOURCE_DIR "/data/";
const std::string kManifest = TAVRIN_SOURCE_DIR "/tests/data/cpu_required_names.txt";

struct Entry {
  std::string name;
  unsigned address = 0;
};

// Just enough of the file format to check the data; the assembler has the real reader.
struct CpuFile {
  std::string raw;
  std::map<std::string, std::vector<Entry>> sections;  // "VECTOR", "SFR", "BIT"
  std::vector<std::string> problems;

  const Entry* find(const std::string& section, const std::string& name) const {
    auto it = sections.find(section);
    if (it == sections.end()) return nullptr;
    for (const Entry& e : it->second)
      if (e.name == name) return &e;
    return nullptr;
  }
};

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

bool isHex(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isxdigit(c) && !std::islower(c);
  });
}

CpuFile readCpuFile(const std::string& path) {
  CpuFile f;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    f.problems.push_back("cannot open " + path);
    return f;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  f.raw = buf.str();

  std::string section;
  size_t pos = 0;
  int lineNo = 0;
  while (pos < f.raw.size()) {
    size_t end = f.raw.find('\n', pos);
    std::string line = f.raw.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? f.raw.size() : end + 1;
    ++lineNo;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (line.empty() || line.back() != '\r') {
      f.problems.push_back(where + "not ended by CR LF");
    } else {
      line.pop_back();
    }
    std::replace(line.begin(), line.end(), '\t', ' ');
    line = trim(line.substr(0, line.find(';')));
    if (line == "VECTOR" || line == "SFR" || line == "BIT") {
      section = line;
      if (f.sections.count(section)) f.problems.push_back(where + "second " + section + " section");
      f.sections[section];
      continue;
    }
    if (line.empty() || section.empty()) continue;

    Entry e;
    std::string addr;
    if (section == "VECTOR") {
      size_t blank = line.find(' ');
      addr = line.substr(0, blank);
      e.name = blank == std::string::npos ? "" : trim(line.substr(blank));
    } else {
      // Two hex digits, a blank, the name from column 4 on.
      if (line.size() < 4 || line[2] != ' ') {
        f.problems.push_back(where + "expected two hex digits and a blank: " + line);
        continue;
      }
      addr = line.substr(0, 2);
      e.name = trim(line.substr(3));
    }
    if (!isHex(addr)) {
      f.problems.push_back(where + "bad address: " + line);
      continue;
    }
    e.address = std::stoul(addr, nullptr, 16);
    if (e.name.empty() || e.name.find(' ') != std::string::npos ||
        std::any_of(e.name.begin(), e.name.end(), [](unsigned char c) { return std::islower(c); })) {
      f.problems.push_back(where + "name must be upper case without blanks: " + line);
      continue;
    }
    if (f.find(section, e.name)) f.problems.push_back(where + "duplicate " + section + " name " + e.name);
    f.sections[section].push_back(e);
  }
  return f;
}

struct Requirement {
  std::string file;
  std::vector<std::pair<std::string, std::string>> names;  // section, name
};

std::vector<Requirement> readManifest() {
  std::vector<Requirement> out;
  std::ifstream in(kManifest);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    Requirement r;
    r.file = line.substr(0, colon);
    std::istringstream words(line.substr(colon + 1));
    std::string section, w;
    while (words >> w) {
      if (w == "VECTOR" || w == "SFR" || w == "BIT")
        section = w;
      else
        r.names.emplace_back(section, w);
    }
    out.push_back(r);
  }
  return out;
}

std::vector<std::string> deliveredFiles() {
  std::vector<std::string> names;
  for (const auto& de : fs::directory_iterator(kDataDir))
    if (de.path().extension() == ".cpu") names.push_back(de.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CpuFiles, ManifestAndDataFolderNameTheSameFiles) {
  std::set<std::string> listed;
  for (const Requirement& r : readManifest()) listed.insert(r.file);
  ASSERT_FALSE(listed.empty()) << "no manifest at " << kManifest;
  const std::vector<std::string> files = deliveredFiles();
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), listed);
  // The default controller type and every "#cpu = " name of the wizards.
  for (const char* needed : {"8032.cpu", "80C31.cpu", "80C32.cpu", "89S53.cpu", "89S8252.cpu", "89S8253.cpu",
                             "80C320.cpu", "89LP4052.cpu", "C515.cpu", "C517.cpu", "80C552.cpu"})
    EXPECT_TRUE(listed.count(needed)) << needed;
}

TEST(CpuFiles, EveryFileIsWellFormed) {
  for (const std::string& name : deliveredFiles()) {
    SCOPED_TRACE(name);
    const CpuFile f = readCpuFile(kDataDir + name);
    for (const std::string& p : f.problems) ADD_FAILURE() << p;
    if (f.sections.size() != 3) {
      ADD_FAILURE() << "expected the sections VECTOR, SFR and BIT";
      continue;
    }

    // A leading comment says which controller the file describes.
    EXPECT_EQ(f.raw.rfind(";", 0), 0u);

    std::set<unsigned> bitAddressable;
    for (const Entry& e : f.sections.at("SFR")) {
      EXPECT_GE(e.address, 0x80u) << e.name;
      if (e.address % 8 == 0) bitAddressable.insert(e.address);
    }
    for (const Entry& e : f.sections.at("BIT"))
      EXPECT_TRUE(e.address >= 0x80 && bitAddressable.count(e.address & 0xF8))
          << e.name << " lies in no bit-addressable register of the file";
    for (const Entry& e : f.sections.at("VECTOR")) EXPECT_EQ(e.address % 8, 3u) << e.name;
  }
}

TEST(CpuFiles, HoldEveryNameTheWizardsUse) {
  for (const Requirement& r : readManifest()) {
    SCOPED_TRACE(r.file);
    const CpuFile f = readCpuFile(kDataDir + r.file);
    if (!f.problems.empty()) {
      ADD_FAILURE() << f.problems.front();
      continue;
    }
    unsigned lastVector = 0;
    bool firstVector = true;
    for (const auto& [section, n] : r.names) {
      const Entry* e = f.find(section, n);
      EXPECT_TRUE(e != nullptr) << section << " " << n << " missing";
      if (!e || section != "VECTOR") continue;
      // The wizards write their vector tables in this order; a lower address after a
      // higher one would move the location counter backwards.
      if (!firstVector) {
        EXPECT_GT(e->address, lastVector) << n;
      }
      lastVector = e->address;
      firstVector = false;
    }
  }
}

}  // namespace

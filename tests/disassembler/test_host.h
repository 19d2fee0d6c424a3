// A disassembler host for tests: files in memory, messages and document steps recorded.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "disassembler/run.h"

namespace tavrin::disasm::test {

// Register and bit names of a small 8052 table, as a CPU file would give them.
inline NameResolver cpuNames() {
  return NameResolver(
      {{"P0", "80"}, {"SP", "81"}, {"DPL", "82"}, {"DPH", "83"}, {"PCON", "87"}, {"TCON", "88"},
       {"TMOD", "89"}, {"P1", "90"}, {"SCON", "98"}, {"SBUF", "99"}, {"P2", "A0"}, {"IE", "A8"},
       {"P3", "B0"}, {"IP", "B8"}, {"T2CON", "C8"}, {"PSW", "D0"}, {"ACC", "E0"}, {"B", "F0"}},
      {{"IT0", "88"}, {"TR0", "8C"}, {"TF0", "8D"}, {"RI", "98"}, {"TI", "99"}, {"EX0", "A8"},
       {"EA", "AF"}, {"CY", "D7"}, {"AC", "D6"}, {"OV", "D2"}, {"P", "D0"}});
}

class MemoryHost : public Host {
 public:
  std::map<std::string, std::string> files;
  std::string chosen;                 // what the open dialog returns
  bool cpuOk = true;
  NameResolver names = cpuNames();
  bool failRead = false;              // readFile fails after the length was seen

  std::vector<std::string> messages;  // "title|text"
  std::vector<std::string> steps;     // document events in order
  std::vector<int> progress;
  OpenFileRequest request;
  std::string caption, text, loaded;
  bool dialogShown = false;

  void messageBox(const std::string& t, const std::string& title) override {
    messages.push_back(title + "|" + t);
  }
  std::string appPath() const override { return "/prog/"; }
  std::string tempPath() const override { return "/tmp/"; }
  bool readCpuNames(const std::string&, NameResolver& out) override {
    if (!cpuOk) {
      messageBox("Fehler  53: Datei nicht gefunden.", "Tavrin Assembler V4");
      return false;
    }
    out = names;
    return true;
  }
  std::string openFile(const OpenFileRequest& r) override {
    dialogShown = true;
    request = r;
    return chosen;
  }
  bool DateiPruefen(const std::string& path) override {
    if (files.count(path)) return true;
    return Host::DateiPruefen(path);
  }
  void VerzeichnisMerken(const std::string& path) override { steps.push_back("dir " + path); }
  std::optional<uint64_t> fileLength(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second.size();
  }
  bool readFile(const std::string& path, std::string& bytes) override {
    auto it = files.find(path);
    if (failRead || it == files.end()) return false;
    bytes = it->second;
    return true;
  }
  void documentCreate(const std::string& c) override {
    caption = c;
    steps.push_back("create");
  }
  void documentSetText(const std::string& t) override { text = t; }
  void documentAppendText(const std::string& t) override { text += t; }
  void progressVisible(bool v) override { steps.push_back(v ? "progress on" : "progress off"); }
  void progressValue(int p) override { progress.push_back(p); }
  void documentClose() override { steps.push_back("close"); }
  void documentLoad(std::string_view t) override {
    loaded = t;
    steps.push_back("load");
  }
};

}  // namespace tavrin::disasm::test

// The assembly run: reset, pass 1, pass 2, report and output files.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

std::tm Host::now() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

void Assembler::ensureRow(int32_t index) {
  if (index < 0) return;
  size_t n = static_cast<size_t>(index) + 1;
  if (Zeilentabelle.size() < n) Zeilentabelle.resize(n);
  if (Codezeile.size() < n) Codezeile.resize(n);
}

void Assembler::reset() {}

RunResult Assembler::Kolbex(std::string& name, const RunOptions& options) {
  (void)name;
  (void)options;
  return RunResult::Failed;
}

}  // namespace tavrin::asm51

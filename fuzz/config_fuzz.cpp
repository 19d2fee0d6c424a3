// Fuzz target of the configuration file reader: the input is a kolbex.cfg. What
// reads without failure must write and read back to the very same settings.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/config/konfiguration.h"

using namespace tavrin::shell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string app = "/programm/";
  Einstellungen e = standardEinstellungen(app);
  const LeseErgebnis r = KonfigurationAusText(text, e, app);
  if (r.Status != LeseStatus::Gelesen) {
    if (!r.Fehler) std::abort();
    return 0;
  }
  std::vector<std::string> bereinigt;
  const std::string neu = KonfigurationAlsText(e, &bereinigt);
  if (!bereinigt.empty()) return 0;  // a value with a double quote is written without it
  Einstellungen wieder = standardEinstellungen(app);
  if (KonfigurationAusText(neu, wieder, app).Status != LeseStatus::Gelesen) std::abort();
  if (!(wieder == e)) std::abort();
  return 0;
}

// What the extra windows need of the program around them: the settings they read and
// keep, help at a context number and the common dialog that prints. The shell installs
// its hooks at start-up; until then the defaults keep the values here and show nothing.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tavrin::platform {
class CommonDialog;
}

namespace tavrin::tools {

// The instruction reference's place (twips) and page; page 0: never shown.
struct Befehlsplatz {
  int32_t links = 0;
  int32_t oben = 0;
  int16_t seite = 0;
};

// How the notes window sets its text: the editor's font, background and indents.
struct Notizformat {
  std::string schriftName = "MS Sans Serif";  // ANSI
  int16_t schriftGroesse = 10;
  bool fett = false;
  bool kursiv = false;
  int32_t hintergrund = 0xFFFFFF;
  bool haengenderEinzug = false;
  bool keinUmbruch = false;
};

struct Werkzeugumgebung {
  std::function<Befehlsplatz()> befehlsplatz;
  std::function<void(const Befehlsplatz&)> befehlsplatzMerken;
  std::function<Notizformat()> notizformat;
  // Opens the main help file at a context number.
  std::function<void(int32_t)> hilfe;
  // The main window's common dialog (printing goes through it).
  std::function<platform::CommonDialog&()> dialog;
};

// The hooks of this run.
Werkzeugumgebung& werkzeugumgebung();
// Back to the defaults (tests).
void werkzeugumgebungZuruecksetzen();

}  // namespace tavrin::tools

// `AssistentBasis`, the frame every wizard window follows: pages `Rahmen` under
// `TabStrip1`, the preview `Text1`, "Übernehme&n" (`Command2`) and "&Abbrechen"
// (`Command1`), the refresh lock `Sperre` and the generator frame. A wizard adds its
// pages, its start values (`startwerte`) and its generator (`erzeugeProgramm`).
#pragma once
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "wizards/framework/sperre.h"
#include "wizards/framework/vorschau.h"

namespace tavrin::wizards {

// The frame's geometry (twips) and captions. The defaults are those of the 8051 wizard.
struct Rahmenform {
  QString klasse;                  // window class name, "Assistent51"
  QString titel;                   // caption, "Assistent 51"
  std::vector<QString> tabs;       // one page per tab, same order
  std::vector<QString> tabTipps;   // tool tips of the tabs, same order; shorter or empty: none
  bool tabsMehrzeilig = false;     // tabs in several rows (many pages)
  int breite = 9615, hoehe = 6090;  // client area
  int tabLeft = 120, tabTop = 120, tabBreite = 9375, tabHoehe = 975;
  int seiteLeft = 225, seiteTop = 720, seiteBreite = 5220, seiteHoehe = 5220;
  int vorschauLeft = 5445, vorschauTop = 600, vorschauBreite = 4020, vorschauHoehe = 4935;
  int knopfTop = 5640, uebernehmenLeft = 5640, abbrechenLeft = 7560, knopfBreite = 1815, knopfHoehe = 375;
  // Preview paragraph format: tab stops, left indent and hanging indent.
  std::vector<int> vorschauTabs{260, 460, 660, 860, 1060};
  int vorschauEinzug = 60, vorschauHaengend = 300;
};

class AssistentBasis : public platform::Window {
  Q_OBJECT
 public:
  explicit AssistentBasis(const Rahmenform& form);
  ~AssistentBasis() override;

  platform::TabStrip* TabStrip1 = nullptr;
  platform::ControlArray<platform::PictureBox> Rahmen;
  Vorschau* Text1 = nullptr;
  platform::CommandButton* Command1 = nullptr;  // "&Abbrechen"
  platform::CommandButton* Command2 = nullptr;  // "Übernehme&n"
  Sperre sperre;                                // `Sperre`

  // The generator frame: returns at once while the lock is above 0; otherwise holds
  // it at 99, builds the program and writes `Text1` once. A failure leaves the preview
  // as it was, frees the lock and goes to the caller.
  virtual void aktualisiere();

  // `Form_Load`: lock 1, preview format, first tab, the wizard's start values, lock
  // free again if it still holds 1, one generator run. Runs once per window object.
  void laden();
  bool geladen() const { return geladen_; }

  // Captions that depend on the clock (rate lists, periods, timings): a wizard
  // registers them once; the clock box's Change runs them before the generator, and
  // `laden()` once after the start values, so that the first show is current.
  void taktabhaengig(std::function<void()> titel) { taktTitel_.push_back(std::move(titel)); }
  void taktTitelSetzen();

  // A page registers what it needs of the others; `laden()` throws std::logic_error
  // naming the page when the window left it unwired.
  void verlangeVerknuepfung(std::string seite, std::function<bool()> verknuepft) {
    verknuepfungen_.emplace_back(std::move(seite), std::move(verknuepft));
  }
  // The same check on its own (tests); throws like `laden()`.
  void pruefeVerknuepfungen() const;

  // As the wizard menu opens it: shown modeless, normal window state, focus.
  void oeffnen();

  // Handler building blocks for the pages:
  // the generator call of a one-statement handler, failures reported as input errors;
  void neuErzeugen();
  // a handler body run inside the input-error trap;
  std::function<void()> handler(std::function<void()> body);
  // the same for a control array's handler, which gets the member's index;
  std::function<void(int)> indexHandler(std::function<void(int)> body);
  // a handler that only regenerates.
  std::function<void()> erzeugen() {
    return [this] { neuErzeugen(); };
  }

  // `TabStrip1_Click`: the page of the selected tab to the page position, the others
  // out of sight.
  void TabStrip1_Click();
  // "&Abbrechen": hides the window.
  void Command1_Click();
  // "Übernehme&n": the preview in front of the active document's text.
  void Command2_Click();

  const Rahmenform& form() const { return form_; }
  // How many runs built a program (tests and benchmarks).
  long erzeugungen() const { return erzeugungen_; }

 protected:
  // The wizard's generator: the whole program text (Windows-1252, CR LF).
  virtual std::string erzeugeProgramm() = 0;
  // The start selections of `Form_Load` (the lock holds 1 meanwhile).
  virtual void startwerte() {}

 private:
  void rahmenUmSeiten();
  void ordneTabfolge();
  Rahmenform form_;
  std::vector<std::function<void()>> taktTitel_;
  std::vector<std::pair<std::string, std::function<bool()>>> verknuepfungen_;
  bool geladen_ = false;
  long erzeugungen_ = 0;
};

// Opens a wizard as the menu does: the one instance, created (with `Form_Load`) on
// first use or after its close box, shown again with its settings when only hidden.
template <class T>
T& oeffneAssistent() {
  T& w = platform::instanceOf<T>();
  if (!w.geladen()) w.laden();
  w.oeffnen();
  return w;
}

}  // namespace tavrin::wizards

// The interrupt page with four priority levels: enable boxes `ICheck1` (a global box and
// the sources' boxes), one slider `IPSlider` per source with its level label `IPLabel`,
// and the rules between the boxes: exclusive pairs (two triggers of one interrupt),
// follow rules (checking one box checks another, unchecking that one unchecks it), and
// slider groups whose members always show the same level (sources that share one
// priority bit pair). The rows may stand on one page or on two.
#pragma once
#include <QString>
#include <utility>
#include <vector>

#include "platform/controls.h"

namespace tavrin::wizards {

class AssistentBasis;

struct PrioritaetsForm {
  struct Box {
    int index;  // member of ICheck1
    QString text;
    int seite = 0, left = 0, top = 0, breite = 3600;
    bool fett = false;
  };
  struct Regler {
    int index;  // member of IPSlider and IPLabel
    int seite = 0, left = 0, top = 0;
    int bit = 0;  // the bit of the level registers this slider's level goes into; 0: none
  };
  struct Rahmen {
    int seite = 0, left = 0, top = 0, breite = 0, hoehe = 0;
  };
  std::vector<Box> boxen;
  std::vector<Regler> regler;
  std::vector<Rahmen> rahmen;                // IShape1, drawn only
  std::vector<std::pair<int, int>> paare;    // at most one of the two checked
  std::vector<std::pair<int, int>> folgen;   // (a, b): checking a checks b; unchecking b unchecks a
  std::vector<std::vector<int>> gruppen;     // sliders that share one level; others stand alone
  struct Titel {
    QString text;  // "Priorität"
    int seite = 0, index = 1, left = 0, top = 0;
  };
  std::vector<Titel> titel;  // one heading per page
  int reglerBreite = 900, reglerHoehe = 255, labelBreite = 195;
};

struct PrioritaetsSeite {
  // The pages the rows stand on, in the form's page order.
  PrioritaetsSeite(AssistentBasis& w, std::vector<platform::Container*> seiten, PrioritaetsForm form);

  void ICheck1_Click(int index);
  // `IPSlider_Change` and `IPSlider_Click`: the level to the slider's group and labels.
  void IPSlider_Change(int index);

  bool gewaehlt(int index) const;
  // Any box from `ab` up chosen (1: a source box, not the global one).
  bool irgendeineGewaehlt(int ab = 0) const;
  // The level of slider n as its label shows it, rounded half to even.
  int stufe(int n) const;
  // The low bits (IP) and the high bits (IPH) of the levels, by each slider's bit.
  std::pair<int, int> registerwerte() const;

  AssistentBasis& w;
  PrioritaetsForm form;
  platform::ControlArray<platform::CheckBox> ICheck1;
  platform::ControlArray<platform::Slider> IPSlider;
  platform::ControlArray<platform::Label> IPLabel;
  platform::ControlArray<platform::Label> ILabel1;
  platform::ControlArray<platform::Shape> IShape1;

 private:
  bool klicksperre_ = false;  // the re-entry flag of ICheck1_Click
  bool gruppensperre_ = false;
};

}  // namespace tavrin::wizards

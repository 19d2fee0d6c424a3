// The instruction and directive reference: six pages of buttons, each opening the
// help topic of one instruction or directive; it floats above every window and keeps
// its position and page for the run (and, through the settings, between runs).
#pragma once
#include <span>

#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace tavrin::tools {

// One button of the reference: its page (1 to 6), index, caption, tooltip (may be
// empty), help context, and place on its page (twips).
struct Befehlsknopf {
  int seite;
  int index;
  const char* caption;
  const char* tipp;
  int kontext;
  int links, oben, breite;
};
// The buttons by page and place.
std::span<const Befehlsknopf> befehlsknoepfe();

class FrmBefehle : public platform::Window {
  Q_OBJECT
 public:
  FrmBefehle();

  platform::TabStrip* TabStrip1;
  platform::ControlArray<platform::PictureBox> PBox;
  platform::ControlArray<platform::CommandButton> Command0;

  void TabStrip1_Click();
  void Command0_Click(int index);

 private:
  void Form_Load();
  void Form_Unload();
  void merken();
};

}  // namespace tavrin::tools

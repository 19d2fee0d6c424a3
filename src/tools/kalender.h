// The calendar: a child window with a month calendar that starts at today's date and
// shows as many whole months as fit the window, at most twelve.
#pragma once
#include "platform/monthview.h"
#include "platform/window.h"

namespace tavrin::tools {

class FrmKalender : public platform::Window {
  Q_OBJECT
 public:
  FrmKalender();

  platform::MonthView* MonthView1;

  void Form_Resize();
  // Fits the window to the months shown (again once it is shown).
  void innenAnpassen();

 private:
  void Form_Load();
  bool Anpassung = false;
};

// Hides the main window's toolbar buttons from the sixth on and its edit menu, as the
// tool windows do when they become active.
void werkzeugleisteVerbergen();

}  // namespace tavrin::tools

// The pages that the wizards share, each built on its `Rahmen` page with its controls,
// start state and handlers: the system page, the serial page with one baud generator,
// the Timer 0 and Timer 1 pages and the interrupt page. A wizard creates the pages it
// has, then wires them once with `verknuepfen(...)`, passing the pages each one works
// with (typed references, checked when the window loads); it may replace any handler
// afterwards (the 8052 layer does).
#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/controls.h"
#include "wizards/framework/verweis.h"
#include "wizards/framework/interruptzeilen.h"

namespace tavrin::wizards {

class AssistentBasis;

// ---- System

struct SystemSeite {
  struct Vorgaben {
    QString takt = "12";       // SText1
    QString stack = "08";      // SText2
    int16_t codeZuruecksetzen = 2;  // lock code of SCommand1_Click
    QString taktErsatz = "12";  // written into an emptied clock box, or one of value 0
    const char* ramText = nullptr;  // caption of SCheck1; none: the 8051's
    bool maxLaengen = true;     // SText1 takes ten characters, the hex boxes two
    int breite = 4980;          // width of the wide rows (narrower beside a frame of the wizard's)
    int zusatzzeilen = 0;       // free rows after the LCALL box for the wizard's own controls
  };
  SystemSeite(AssistentBasis& w, platform::Container& rahmen, const Vorgaben& vorgaben);
  SystemSeite(AssistentBasis& w, platform::Container& rahmen) : SystemSeite(w, rahmen, Vorgaben()) {}
  void verknuepfen() {}

  // Top of the wizard's own row i (0 .. zusatzzeilen - 1).
  int zusatzTop(int i) const { return ZusatzTop + ZeilenAbstand * i; }
  static constexpr int ZusatzTop = 3270, ZeilenAbstand = 420;

  void SText1_Change();
  void SText1_LostFocus();
  void SText3_LostFocus();
  void SText4_LostFocus();
  void SCheck1_Click();
  void SCommand1_Click();

  AssistentBasis& w;
  Vorgaben vorgaben;
  // A wizard's own step when the clock box is left, after the refill and before the
  // run; a failure there takes the refill path too.
  std::function<void()> nachTaktpruefung;
  // The clock value the box's handlers test for 0; unset: the text as a strict number
  // (a text that is none raises the input error).
  std::function<double()> taktLesen;
  // The wizard's own boxes that "Werte zurücksetzen" resets too (run under its lock).
  std::function<void()> zuruecksetzen;
  platform::Label *SLabel1, *SLabel2, *SLabel3, *SLabel4, *SLabel5, *SLabel6;
  platform::TextBox *SText1, *SText2, *SText3, *SText4, *SText5;
  platform::CheckBox *SCheck1, *SCheck2;
  platform::ComboBox* SCombo1;
  platform::CommandButton* SCommand1;
};

// ---- Serial port with one baud generator (Timer 1)

struct TimerSeiten;

struct SeriellSeite {
  struct Codes {
    int16_t modus = 6;  // UOption1_Click
  };
  SeriellSeite(AssistentBasis& w, platform::Container& rahmen, Codes codes);
  SeriellSeite(AssistentBasis& w, platform::Container& rahmen) : SeriellSeite(w, rahmen, Codes()) {}
  // The Timer 1 page whose timer the port takes.
  void verknuepfen(TimerSeiten& timer);

  void UCheck1_Click();
  void UOption1_Click(int index);
  // Index of the first selected mode option, -1 when none is.
  int modus() const;
  // The start state of `Form_Load`: "4800" chosen, the mode frame, the rate list and
  // the receive and doubling boxes disabled until the port is used.
  void startwerte();

  AssistentBasis& w;
  Codes codes;
  platform::CheckBox* UCheck1;
  platform::Frame* UFrame1;
  platform::ControlArray<platform::OptionButton> UOption1;
  platform::CheckBox *UCheck2, *UCheck3, *UCheck4;
  platform::Label* ULabel2;
  platform::ComboBox* UCombo1;

  Verweis<TimerSeiten> timer;
};

// ---- Timer 0 and Timer 1

struct TimerSeiten {
  struct Codes {
    int16_t run0 = 2;     // T0Check3_Click
    int16_t verwenden = 3;  // T1Check0_Click
    int16_t run1 = 4;     // T1Check2_Click
    int16_t modus1 = 5;   // T1Combo1_Click
  };
  TimerSeiten(AssistentBasis& w, platform::Container& rahmen0, platform::Container& rahmen1, Codes codes);
  TimerSeiten(AssistentBasis& w, platform::Container& rahmen0, platform::Container& rahmen1)
      : TimerSeiten(w, rahmen0, rahmen1, Codes()) {}
  // The clock of the system page for the calculators, and the serial page with one baud
  // generator whose claim on Timer 1 "Timer 1 verwenden" checks. A wizard whose serial
  // page is another one wires without it and replaces T1Check0's click (8052 layer).
  void verknuepfen(SystemSeite& system, SeriellSeite& seriell);
  void verknuepfen(SystemSeite& system);
  // The report boxes' text before the first run (the 80C320 and AT89S8253 windows).
  void startberichte();

  void T0Combo1_Click();
  void T1Combo1_Click();
  void T0Option1_Click(int index);
  void T1Option1_Click(int index);
  void T0Check3_Click();
  void T1Check2_Click();
  void T1Check0_Click();
  void T0Command1_Click();
  void T1Command1_Click();

  // A serial mode takes Timer 1 as its baud generator (auto-reload, running) or leaves
  // it; a Timer 1 the user runs for own use ("Timer 1 verwenden") keeps its settings.
  void baudgenerator(bool taktet);

  // The clock divider of timer 0 or 1 for the calculators; unset: 12. A wizard with a
  // faster timer clock sets it (the generator's dividers are `Lauf::teiler`).
  std::function<double(int timer)> teilerVon;
  double teiler(int timer) const;

  AssistentBasis& w;
  Codes codes;
  // `KonfliktAbgelehnt` of T1Check0_Click.
  bool konfliktAbgelehnt = false;

  platform::Label *T0Label1, *T0Label2, *T0Label3;
  platform::ComboBox* T0Combo1;
  platform::Frame* T0Frame1;
  platform::ControlArray<platform::OptionButton> T0Option1;
  platform::CheckBox *T0Check1, *T0Check2, *T0Check3;
  platform::TextBox *T0Text1, *T0Text2, *T0Text3;
  platform::CommandButton* T0Command1;

  platform::CheckBox* T1Check0;
  platform::Label *T1Label1, *T1Label2, *T1Label3;
  platform::ComboBox* T1Combo1;
  platform::Frame* T1Frame1;
  platform::ControlArray<platform::OptionButton> T1Option1;
  platform::CheckBox *T1Check1, *T1Check2;
  platform::TextBox *T1Text1, *T1Text2, *T1Text3;
  platform::CommandButton* T1Command1;

  Verweis<SystemSeite> system;
  Verweis<SeriellSeite> seriell;  // unset in the 8052 family
};

// ---- Interrupts

// The rows of an `Interruptform` over one page or two: `ICheck0` (global enable) and
// the heading `Label1` on the first page, a heading on the second, one row per source
// with `ICheck1(row)` and the priority box `ICheck2(row)` in the shaded column, the
// trigger options under the external interrupts, the extra box `ICheck3`, and the
// frame around the rows. Every control only regenerates.
struct InterruptSeite {
  InterruptSeite(AssistentBasis& w, const Interruptform& form, platform::Container& rahmen,
                 platform::Container* rahmen2 = nullptr);
  // The five rows of the 8051.
  InterruptSeite(AssistentBasis& w, platform::Container& rahmen);
  void verknuepfen() {}

  // Source `zeile` is used when either box of its row is ticked; `Zusatzzeile`: the
  // extra box, when it is a source and ticked.
  bool benutzt(int zeile) const;
  bool irgendeineBenutzt() const;
  bool freigegeben(int zeile) const;  // ICheck1(zeile) ticked
  bool prioritaet(int zeile) const;   // ICheck2(zeile) ticked
  int zeilen() const { return ICheck1.count(); }
  // The trigger options of a row; null for a row without.
  const platform::ControlArray<platform::OptionButton>* ausloeser(int zeile) const;

  AssistentBasis& w;
  Interruptform form;
  platform::CheckBox* ICheck0;
  platform::Label* Label1;
  platform::Label* kopf2 = nullptr;  // heading of the second page's priority column
  platform::ControlArray<platform::CheckBox> ICheck1, ICheck2;
  platform::CheckBox* ICheck3 = nullptr;
  platform::PictureBox *IPicture1 = nullptr, *IPicture2 = nullptr;
  platform::ControlArray<platform::OptionButton> IOption1, IOption2;
  // The table: a frame around the rows and the shaded priority column, per page.
  std::vector<platform::Shape*> tabelle;
};

}  // namespace tavrin::wizards

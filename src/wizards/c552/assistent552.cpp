// The 80C552 wizard window: its tabs, interrupt rows, start values, lock codes and
// the service-routine file.
#include "wizards/c552/assistent552.h"

#include <QCoreApplication>

#include "runtime/textfile.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/texte.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

Rahmenform form552() {
  Rahmenform f;
  f.klasse = "Assistent552";
  f.titel = " Assistent 80C552";
  for (const char* tab : {texte::TabSystem, texte::TabSeriell, texte::TabTimer0, texte::TabTimer1, "Timer 2",
                          "Capture/Compare-Einheit, CCU", "Pulsweitenmodulation, PWM", "Watchdog", "A/D-Wandler",
                          "I\262C-Bus", "Interrupt 1", "Interrupt 2"})
    f.tabs.push_back(qtext(tab));
  f.tabTipps = {QString(), QString(), QString(), QString(), QString(), qtext("Capture/Compare Unit"),
                qtext("Pulsweitenmodulation")};
  f.tabsMehrzeilig = true;
  f.tabTop = 40;
  f.seiteLeft = 120;
  f.seiteTop = 800;
  f.vorschauTop = 780;
  f.vorschauHoehe = 4740;
  return f;
}

// The whole file, byte for byte; a missing final line end is added so that the
// program goes on on a line of its own.
std::string leseServiceRoutine() {
  std::string dir = Assistent552::iicVerzeichnis();
  if (dir.empty()) dir = QCoreApplication::applicationDirPath().toStdString();
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  std::string text;
  if (!runtime::readFileBytes(dir + "c552iic.dat", text)) return {};
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  return text;
}

}  // namespace

const Interruptform& interrupts552() {
  static const Ausloeser int0{"IPicture1", "IOption1", {"Low-Pegel an P3.2", "negative Flanke an P3.2"}, "IT0"};
  static const Ausloeser int1{"IPicture2", "IOption2", {"Low-Pegel an P3.3", "negative Flanke an P3.3"}, "IT1"};
  static const Interruptform f = [] {
    Interruptform r;
    auto zeile = [&](const char* text, Interruptquelle q, Setzbit frei, Setzbit prio, int seite,
                     const Ausloeser* a = nullptr) {
      q.freigabe = frei;
      q.prioritaet = prio;
      Interruptzeile z{text, q, a, seite};
      r.zeilen.push_back(z);
    };
    zeile("Externer Interrupt 0, Ausl\366ser:", {"X0:", "externer Interrupt 0", "Externer Interrupt 0"},
          {"EX0", "externen Interrupt 0 freigeben"}, {"PX0", "Priorit\344t f\374r externen Interrupt 0"}, 0, &int0);
    zeile("Timer 0 Interrupt", {"Timer 0:", "Timer 0 Interrupt", "Timer 0 Interrupt"},
          {"ET0", "Timer 0 Interrupt freigeben"}, {"PT0", "Priorit\344t f\374r Timer 0 Interrupt"}, 0);
    zeile("Externer Interrupt 1, Ausl\366ser:", {"X1:", "externer Interrupt 1", "Externer Interrupt 1"},
          {"EX1", "externen Interrupt 1 freigeben"}, {"PX1", "Priorit\344t f\374r externen Interrupt 1"}, 0, &int1);
    zeile("Timer 1 Interrupt", {"Timer 1:", "Timer 1 Interrupt", "Timer 1 Interrupt"},
          {"ET1", "Timer 1 Interrupt freigeben"}, {"PT1", "Priorit\344t f\374r Timer 1 Interrupt"}, 0);
    zeile("Serieller Interrupt", {"S0:", "serieller Interrupt", "Serieller Interrupt"},
          {"ES0", "seriellen Interrupt freigeben"}, {"PS0", "Priorit\344t f\374r seriellen Interrupt"}, 0);
    zeile("I\262C Interrupt", {"S1:", "I\262C Interrupt", "I\262C Interrupt"}, {"ES1", "I\262C Interrupt freigeben"},
          {"PS1", "Priorit\344t f\374r I\262C Interrupt"}, 0);
    // Texts of the second page live as long as the form: keep them in statics.
    static const struct {
      const char *text, *vektor, *kommentar, *routine, *frei, *freiText, *prio, *prioText;
    } seite2[] = {
        {"Timer 2 Capture 0 Interrupt", "CT0:", "T2 Capture 0 Interrupt", "T2 Capture 0 Interrupt", "ECT0",
         "Timer 2 Capture 0 Interrupt freigeben", "PCT0", "Priorit\344t f\374r Timer 2 Capture 0 Interrupt"},
        {"Timer 2 Capture 1 Interrupt", "CT1:", "T2 Capture 1 Interrupt", "T2 Capture 1 Interrupt", "ECT1",
         "Timer 2 Capture 1 Interrupt freigeben", "PCT1", "Priorit\344t f\374r Timer 2 Capture 1 Interrupt"},
        {"Timer 2 Capture 2 Interrupt", "CT2:", "T2 Capture 2 Interrupt", "T2 Capture 2 Interrupt", "ECT2",
         "Timer 2 Capture 2 Interrupt freigeben", "PCT2", "Priorit\344t f\374r Timer 2 Capture 2 Interrupt"},
        {"Timer 2 Capture 3 Interrupt", "CT3:", "T2 Capture 3 Interrupt", "T2 Capture 3 Interrupt", "ECT3",
         "Timer 2 Capture 3 Interrupt freigeben", "PCT3", "Priorit\344t f\374r Timer 2 Capture 3 Interrupt"},
        {"A/D-Wandler Interrupt", "ADC:", "A/D-Wandler Interrupt", "A/D-Wandler Interrupt", "EAD",
         "A/D-Wandler Interrupt freigeben", "PAD", "Priorit\344t f\374r A/D-Wandler Interrupt"},
        {"Timer 2 Compare 0 Interrupt", "CM0:", "T2 Compare 0 Interrupt", "T2 Compare 0 Interrupt", "ECM0",
         "Timer 2 Compare 0 Interrupt freigeben", "PCM0", "Priorit\344t f\374r Timer 2 Compare 0 Interrupt"},
        {"Timer 2 Compare 1 Interrupt", "CM1:", "T2 Compare 1 Interrupt", "T2 Compare 1 Interrupt", "ECM1",
         "Timer 2 Compare 1 Interrupt freigeben", "PCM1", "Priorit\344t f\374r Timer 2 Compare 1 Interrupt"},
        {"Timer 2 Compare 2 Interrupt", "CM2:", "T2 Compare 2 Interrupt", "T2 Compare 2 Interrupt", "ECM2",
         "Timer 2 Compare 2 Interrupt freigeben", "PCM2", "Priorit\344t f\374r Timer 2 Compare 2 Interrupt"},
    };
    for (const auto& s : seite2)
      zeile(s.text, {s.vektor, s.kommentar, s.routine}, {s.frei, s.freiText}, {s.prio, s.prioText}, 1);
    // The two Timer 2 overflow sources share one vector, one enable (TM2CON and ET2)
    // and one priority box; the generator writes their lines itself.
    zeile("Timer 2 16-Bit \334berlauf Interrupt", {"Timer 2:", "Timer 2 Interrupt", "Timer 2 Interrupt"}, {}, {}, 1);
    zeile("Timer 2 8-Bit \334berlauf Interrupt", {"Timer 2:", "Timer 2 Interrupt", "Timer 2 Interrupt"}, {}, {}, 1);
    r.zeilen.back().prioritaetVersteckt = true;
    r.zusatz.text = "I\262C Service-Routine einf\374gen";
    r.zusatz.seite = 0;
    r.zusatz.nachZeile = 5;
    r.vektorfolge = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    r.seriell = 4;
    r.eaNurMitQuelle = false;
    return r;
  }();
  return f;
}

std::string& Assistent552::iicVerzeichnis() {
  static std::string verzeichnis;
  return verzeichnis;
}

// Lock codes: Form_Load 1, ICheck1(5) 1 (set outright), SCommand1 2, T0Check3 2,
// T1Check0 3, T1Check2 4, T1Combo1 5, UOption1 6, the generator 99.
Assistent552::Assistent552()
    : AssistentBasis(form552()),
      system(*this, Rahmen(0), SystemSeite::Vorgaben{"16", "08", 2}),
      seriell(*this, Rahmen(1), SeriellSeite::Codes{6}),
      timer(*this, Rahmen(2), Rahmen(3), TimerSeiten::Codes{2, 3, 4, 5}),
      interrupts(*this, interrupts552(), Rahmen(10), &Rahmen(11)),
      timer2(*this, Rahmen(4)),
      cc(*this, Rahmen(5)),
      pwm(*this, Rahmen(6)),
      watchdog(*this, Rahmen(7)),
      ad(*this, Rahmen(8)),
      iic(*this, Rahmen(9)) {
  seriell.verknuepfen(timer);
  timer.verknuepfen(system, seriell);
  timer2.verknuepfen(cc);
  pwm.verknuepfen(system);
  IICServiceRoutine = leseServiceRoutine();
  interrupts.ICheck1(5).onClick = handler([this] { IICRoutineRegel(); });
  if (interrupts.ICheck3) interrupts.ICheck3->setEnabled(false);
}

Assistent552::~Assistent552() = default;

// The service-routine box follows the I²C source; this handler is only ever the
// user's, so it sets the lock outright.
void Assistent552::IICRoutineRegel() {
  sperre.setze(1);
  if (interrupts.ICheck1(5).value() != 0 && !IICServiceRoutine.empty()) {
    interrupts.ICheck3->setEnabled(true);
  } else {
    interrupts.ICheck3->setValue(0);
    interrupts.ICheck3->setEnabled(false);
  }
  sperre.setze(0);
  aktualisiere();
}

void Assistent552::startwerte() {
  system.SCombo1->setListIndex(0);
  seriell.startwerte();
  timer.T0Combo1->setListIndex(0);
  timer.T1Combo1->setListIndex(0);
  timer2.T2Combo1->setListIndex(0);
  // The compare picture starts with a high time of 0.
  cc.CCLine(5).setX2(240);
  cc.CCLine(6).setX1(240);
  cc.CCLine(6).setX2(240);
  cc.CCLine(7).setX1(240);
}

Assistent552& oeffneAssistent552() { return oeffneAssistent<Assistent552>(); }

}  // namespace tavrin::wizards

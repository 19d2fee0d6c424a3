// The compare/capture register page and its C517 lines.
#include "wizards/infineon/ccregister.h"

#include <string>

#include "wizards/framework/assistent.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/skelett.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/sperrwert.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// Lets the user pick a function for each of four compare/capture registers and writes the matching
// C517 lines. The position in a function list is at the same time the register's two-bit code in
// CCEN, so list order and generated code belong together. CCCombo1_Click shows the value boxes and
// frames that fit the choice, and CCRegisterAbschnitt later reads that visibility as part of the
// state. The compare mode is shared by all four registers. Build the page, link the reload boxes
// if there are any, then call startwerte.
constexpr const char* Register[4] = {"CRC-Register", "CC1-Register", "CC2-Register", "CC3-Register"};
// One row per register, and the position in the row is the value funktion returns. Entry 2 must
// stay the compare entry in all rows, since CCOption1_Click rewrites it there.
constexpr const char* Funktionen[4][4] = {
    {"keine Funktion", "Capture bei Signal an CC0/P1.0", "Compare-Modus 0", "Capture bei Schreibbefehl in CRCL"},
    {"keine Funktion", "Capture bei positiver Flanke an CC1/P1.1", "Compare-Modus 0",
     "Capture bei Schreibbefehl in CCL1"},
    {"keine Funktion", "Capture bei positiver Flanke an CC2/P1.2", "Compare-Modus 0",
     "Capture bei Schreibbefehl in CCL2"},
    {"keine Funktion", "Capture bei positiver Flanke an CC3/P1.3", "Compare-Modus 0",
     "Capture bei Schreibbefehl in CCL3"},
};
constexpr const char* Kopf = "High-  Low-Byte";
constexpr const char* HexTipp = "Hexzahl von 00 bis FF";
constexpr const char* Modusrahmen = "Compare-Modus f\374r die Register CRC, CC1, CC2, CC3";
constexpr const char* Modi[2] = {"Modus 0:", "Modus 1:"};
constexpr const char* Moduserklaerung[2] = {
    "Positive Flanke am CCx-Pin, wenn T2 = CCx, negative Flanke bei T2-\334berlauf.",
    "Neuer Pegel erscheint erst am CCx-Pin bei Gleichheit des CCx-Registers mit Timer 2."};
constexpr const char* Flankenrahmen = "CC0-Flanke";
constexpr const char* Vergleich = "Compare-Modus ";
constexpr const char* Hoch[4] = {"CRCH", "CCH1", "CCH2", "CCH3"};
constexpr const char* Tief[4] = {"CRCL", "CCL1", "CCL2", "CCL3"};

constexpr int Compare = 2;

}  // namespace

CCRegisterSeite::CCRegisterSeite(AssistentBasis& wizard, Container& r, Vorgaben v) : w(wizard), vorgaben(v) {
  auto* kopf = new Label(&r, "CCLabel", 6, qtext(Kopf));
  kopf->setBounds(4200, 180, 1260, 255);
  kopf->setVisible(false);
  for (int i = 0; i < 4; ++i) {
    const int top = 480 + 480 * i;
    CCLabel.add(new Label(&r, "CCLabel", i, qtext(Register[i]))).setBounds(120, top + 45, 1140, 255);
    auto* liste = new ComboBox(&r, "CCCombo1", i, ComboDropDownList);
    liste->setBounds(1260, top, 2940, 315);
    for (const char* f : Funktionen[i]) liste->addItem(qtext(f));
    CCCombo1.add(liste);
    for (int b = 0; b < 2; ++b) {
      // Boxes are numbered in pairs, high byte first: register 2 owns boxes 4 and 5. The click
      // handler and the generator use the same formula.
      auto* feld = new TextBox(&r, "CCText1", 2 * i + b);
      feld->setBounds(4320 + 540 * b, top, 480, 315);
      feld->setText("00");
      feld->setToolTipText(qtext(HexTipp));
      feld->setVisible(false);
      CCText1.add(feld);
      // The C517 leaves the CRC pair without a length of its own; typing still stops at
      // two digits.
      bindeHexfeld(w, *feld, v.leerAuffuellen ? QStringLiteral("00") : QString(), v.leerAuffuellen || i > 0);
    }
  }
  // The heading has index 6 although it joins the array before labels 4 and 5; CCCombo1_Click
  // finds it by that index.
  CCLabel.add(kopf);

  CCFrame1 = new Frame(&r, "CCFrame1", -1, qtext(Modusrahmen));
  CCFrame1->setBounds(120, 2460, 5280, 1440);
  CCFrame1->setVisible(false);
  for (int m = 0; m < 2; ++m) {
    auto* o = new OptionButton(CCFrame1, "CCOption1", m, qtext(Modi[m]));
    o->setBounds(120, 300 + 540 * m, 1140, 255);
    CCOption1.add(o);
    auto* l = new Label(CCFrame1, "CCLabel", 4 + m, qtext(Moduserklaerung[m]));
    l->setBounds(1320, 300 + 540 * m, 3840, 480);
    l->setWordWrap(true);
    CCLabel.add(l);
  }
  // Chosen before the handlers are attached, so CCOption1_Click does not run here. It need not,
  // because the lists already read "Compare-Modus 0".
  CCOption1(0).setValue(true);

  CCFrame2 = new Frame(&r, "CCFrame2", -1, qtext(Flankenrahmen));
  CCFrame2->setBounds(120, 4020, 2880, 720);
  CCFrame2->setVisible(false);
  CCOption2 = new OptionButton(CCFrame2, "CCOption2", -1, "negativ");
  CCOption2->setBounds(120, 330, 1200, 255);
  CCOption2->setValue(true);
  CCOption3 = new OptionButton(CCFrame2, "CCOption3", -1, "positiv");
  CCOption3->setBounds(1440, 330, 1200, 255);

  CCCombo1.on(&Control::onClick, w.indexHandler([this](int i) { CCCombo1_Click(i); }));
  CCOption1.on(&Control::onClick, w.indexHandler([this](int i) { CCOption1_Click(i); }));
  CCOption2->onClick = w.erzeugen();
  CCOption3->onClick = w.erzeugen();
}

void CCRegisterSeite::startwerte() {
  for (int i = 0; i < 4; ++i) CCCombo1(i).setListIndex(0);
}

void CCRegisterSeite::CCCombo1_Click(int index) {
  const bool vergleich = funktion(index) == Compare;
  // CRC is Timer 2's reload register: a compare value there and a reload value cannot
  // both stand.
  if (vergleich && T2Text4.gesetzt()) {
    // The lock covers just the two clearing steps and ends with this block, before aktualisiere is
    // called below.
    SperrwertLeihen halten(w.sperre, vorgaben.sperrcode);
    T2Text4->setText("00");
    T2Text5->setText("00");
  }
  CCText1(2 * index).setVisible(vergleich);
  CCText1(2 * index + 1).setVisible(vergleich);
  bool einer = false;
  // All four registers are looked at again, so the mode frame and the heading stay visible when
  // one register leaves compare while another still uses it.
  for (int i = 0; i < 4; ++i) einer = einer || funktion(i) == Compare;
  CCFrame1->setVisible(einer);
  CCLabel(6).setVisible(einer);
  // Function 1 is capture at the pin, and CRC is the one register whose edge can be chosen, so
  // changes to the other rows leave this frame alone.
  if (index == 0) CCFrame2->setVisible(funktion(0) == 1);
  w.aktualisiere();
}

void CCRegisterSeite::CCOption1_Click(int index) {
  const QString text = qtext(Vergleich + dec(index));
  // The mode holds for all registers, so entry 2 is renamed in every list. The generator's comment
  // takes its text from there and so names the current mode.
  for (int i = 0; i < 4; ++i) CCCombo1(i).setList(Compare, text);
  w.aktualisiere();
}

void CCRegisterAbschnitt(Lauf& lauf, const CCRegisterSeite& s) {
  Programmtext& p = lauf.rumpf;
  // A visible frame means that at least one register compares; mode 1 left over from an earlier
  // choice then has no effect. Mode 0 needs no line.
  if (s.CCFrame1->visible() && s.CCOption1(1).value()) p.zeile("setb T2CM");
  int ccen = 0;
  std::string kommentar;
  for (int i = 0; i < 4; ++i) {
    const int n = s.funktion(i);
    // Skips "keine Funktion" as well as a list without a selection, whose negative index would
    // spoil the sum.
    if (n <= 0) continue;
    // Each register has two bits, CRC the lowest. CRC on compare (2), CC1 on pin capture (1) and
    // CC3 on write capture (3) give 2 + 4 + 192 = 198, or C6h.
    ccen += n << (2 * i);
    kommentar += ansi(s.CCLabel(i).caption()) + ": " + ansi(s.CCCombo1(i).text()) + ", ";
    if (!s.CCText1(2 * i).visible()) continue;
    const std::string hoch = feldtext(&s.CCText1(2 * i)), tief = feldtext(&s.CCText1(2 * i + 1));
    // A byte of 00 writes no line, so 12 and 00 produce the high byte's mov alone.
    if (hexval(hoch) != 0) p.zeile("mov ", Hoch[i], ", #", hoch, "h");
    if (hexval(tief) != 0) p.zeile("mov ", Tief[i], ", #", tief, "h");
  }
  if (ccen != 0) {
    // Text and ccen grow in the same pass, so a nonzero ccen guarantees a trailing ", " to cut
    // off.
    p.zeile("; ", kommentar.substr(0, kommentar.size() - 2));
    // Comes after the compare values, so the registers are loaded before their functions are
    // switched on.
    p.zeile("mov CCEN, #", hex(ccen), "h");
  }
  // The negative edge is the default and produces no line.
  if (s.CCFrame2->visible() && s.CCOption3->value())
    p.zeile("setb I3FR\t; w\344hlt positive Flanke am CC0-Eingang (P1.0)");
}

}  // namespace tavrin::wizards

// The C517's arithmetic unit page and the routines it generates.
#include "wizards/c517/mdu517.h"

#include <algorithm>
#include <tuple>

#include "wizards/framework/felder.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

constexpr const char* Erklaerung =
    "Auf Wunsch erzeugt der Assistent die folgenden Routinen f\374r die Multiplikations/Divisionseinheit.";
constexpr const char* AnzahlTipp = "Zahlen von 1 bis 31";
constexpr const char* Abwarten = "\t; Berechnung abwarten";
constexpr const char* Register0bis3 = "\t; Wert\374bergabe in den Registern r0 (LSB) bis r3 (MSB)";
// Shared by the normalisation and both shifts, which all take their value in r0 to r3. The write
// to ARCON that starts the operation must come after these four.
constexpr const char* Laden0bis3 = "\tMD0 = r0: MD1 = r1: MD2 = r2: MD3 = r3";
constexpr const char* Lesen0bis3 = "\tr0 = MD0: r1 = MD1: r2 = MD2: r3 = MD3";

// An empty text counts as not numeric, so a true result means that the text can stand as an
// operand unchanged.
bool nurZiffern(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A shift of n places: ARCON starts it, k + 1 "nop" wait for it, k = (n - 1) / 6.
void Shift(Programmtext& p, const char* marke, const std::string& operand, int n) {
  // One "nop" covers up to six places: n = 6 gives k = 0 and one "nop", n = 7 gives two, and n =
  // 31 gives six. The callers admit just 1 to 31.
  std::string warten = "\tnop";
  for (int k = (n - 1) / 6; k > 0; --k) warten += ": nop";
  p.leer()
      .zeile(marke, Register0bis3)
      .zeile(Laden0bis3)
      .zeile("\tmov ARCON, #", operand)
      .zeile(warten, Abwarten)
      .zeile(Lesen0bis3)
      .zeile("ret");
}

}  // namespace

MduSeite::MduSeite(AssistentBasis& wizard, Container& r) : w(wizard) {
  Label2 = new Label(&r, "Label2", -1, qtext(Erklaerung));
  Label2->setBounds(600, 600, 3255, 735);
  Label2->setWordWrap(true);
  // The box member is a reference to the page's own pointer, so the loop below fills MDU1 to MDU6
  // directly.
  struct Box {
    CheckBox*& box;
    const char* name;
    const char* titel;
    int top;
  };
  const Box boxen[] = {{MDU1, "MDU1", "32 Bit / 16 Bit", 1680}, {MDU2, "MDU2", "16 Bit / 16 Bit", 2160},
                       {MDU3, "MDU3", "16 Bit \327 16 Bit", 2640}, {MDU4, "MDU4", "Normalisierung", 3360},
                       {MDU5, "MDU5", "Shift left", 3840},        {MDU6, "MDU6", "Shift right", 4320}};
  for (const Box& b : boxen) {
    b.box = new CheckBox(&r, b.name, -1, qtext(b.titel));
    // The two shift boxes end where their count boxes begin.
    b.box->setBounds(1440, b.top, b.top >= 3840 ? 1260 : 2400, 240);
    b.box->onClick = w.erzeugen();
  }
  MDULabel2 = new Label(&r, "MDULabel2", -1, "Anzahl");
  MDULabel2->setBounds(2760, 3600, 900, 225);
  MDUText1 = new TextBox(&r, "MDUText1");
  MDUText2 = new TextBox(&r, "MDUText2");
  // The tuples copy the pointers, so MDU5 and MDU6 must already exist here. The handler takes
  // copies of both as well, because it runs long after this loop has ended.
  for (auto [feld, partner, top] : {std::tuple{MDUText1, MDU5, 3840}, std::tuple{MDUText2, MDU6, 4320}}) {
    feld->setBounds(2760, top - 30, 495, 300);
    feld->setText("1");
    feld->setToolTipText(qtext(AnzahlTipp));
    feld->onChange = w.erzeugen();
    bindeDezfeld(*feld);
    feld->onLostFocus = w.handler([this, f = feld, p = partner] { anzahlBegrenzen(*f, *p); });
  }
}

// Runs when the count box loses the focus. A count of 0, which includes an empty box, becomes 1
// and one above 31 becomes 31; both also untick the shift, so the user has to choose it again with
// the corrected count.
void MduSeite::anzahlBegrenzen(TextBox& feld, CheckBox& partner) {
  if (mduAnzahl(ansi(feld.text())) == 0) {
    feld.setText("1");
    partner.setValue(0);
  }
  if (mduAnzahl(ansi(feld.text())) > 31) {
    feld.setText("31");
    partner.setValue(0);
  }
}

// Reads the leading digits after blanks and tabs and stops at the first other character: "12a"
// gives 12, while "abc" and an empty text give 0. The cap at 1000 keeps a long row of digits from
// overflowing and still lies above the limit of 31.
int mduAnzahl(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  int n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = std::min(n * 10 + (text[i] - '0'), 1000);
  return n;
}

// Appends one routine for each ticked box. On the C517 the order in which the MD registers are
// written selects the operation, so the sequences in these strings must not be rearranged.
void MduRoutinen(Lauf& lauf, std::string& bytes, const MduSeite& s) {
  Programmtext& p = lauf.rumpf;
  // The wait loop may count in r0, because its value is already in MD0 and the next line loads r0
  // afresh. After the division r0 to r3 hold the quotient, r4 and r5 the remainder.
  if (angehakt(s.MDU1))
    p.leer()
        .zeile("32div16:\t; Dividend r0 (LSB) bis r3 (MSB), Divisor r4 (LSB) und r5 (MSB)")
        .zeile("\tMD0 = r0: MD1 = r1: MD2 = r2: MD3 = r3: MD4 = r4: MD5 = r5")
        .zeile("\tfor r0 = #3: next", Abwarten)
        .zeile("\tr0 = MD0: r1 = MD1: r2 = MD2: r3 = MD3: r4 = MD4: r5 = MD5")
        .zeile("ret");
  if (angehakt(s.MDU2))
    p.leer()
        .zeile("16div16:\t; Dividend in r0/r1 (LSB/MSB), Divisor in r2/r3 (LSB/MSB)")
        .zeile("\tMD0 = r0: MD1 = r1: MD4 = r2: MD5 = r3")
        .zeile("\tfor r0 = #2: next", Abwarten)
        .zeile("\tr0 = MD0: r1 = MD1: r2 = MD4: r3 = MD5\t; Ergebnis in r0 bis r3")
        .zeile("ret");
  // MD4 is loaded directly after MD0 here, unlike in the 16-bit division above; this order is what
  // makes it a multiplication.
  if (angehakt(s.MDU3))
    p.leer()
        .zeile("16mul16:\t; Wert\374bergabe in den Registern r0 (LSB), r1 (MSB) und r2 (LSB), r3 (MSB)")
        .zeile("\tMD0 = r0: MD4 = r2: MD1 = r1: MD5 = r3")
        .zeile("\tfor r0 = #2: next", Abwarten)
        .zeile(Lesen0bis3)
        .zeile("ret");
  if (angehakt(s.MDU4)) {
    p.leer()
        .zeile("Normalisierung:", Register0bis3)
        .zeile(Laden0bis3)
        .zeile("\tmov ARCON, #0")
        .zeile("\tfor r0 = #3: next", Abwarten)
        .zeile(Lesen0bis3)
        .zeile("\tmov Exponent, ARCON: anl Exponent, #1Fh")
        .zeile("ret");
    // The routine stores the number of shifts in Exponent, so the name joins the list of byte
    // variables; the comma and blank leave the list ready for a further name.
    bytes += "Exponent, ";
  }
  // A pasted count may carry more than digits: the left shift then writes the number read.
  const std::string links = ansi(s.MDUText1->text()), rechts = ansi(s.MDUText2->text());
  const int n1 = mduAnzahl(links), n2 = mduAnzahl(rechts);
  // The range is tested again because the program is regenerated with each change, before the box
  // loses the focus and is corrected. Digits are passed on as typed, so "05" stays "05", while "5
  // x" becomes "5".
  if (angehakt(s.MDU5) && n1 > 0 && n1 < 32) Shift(p, "Shift left:", nurZiffern(links) ? links : dec(n1), n1);
  // Bit 5 of ARCON selects the shift to the right, and the lower five bits hold the count: 5
  // places give 37. A count above 31 would spill into that bit.
  if (angehakt(s.MDU6) && n2 > 0 && n2 < 32) Shift(p, "Shift right:", dec(n2 + 32), n2);
}

}  // namespace tavrin::wizards

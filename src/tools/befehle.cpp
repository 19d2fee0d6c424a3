// The instruction and directive reference window.
#include "tools/befehle.h"

#include <algorithm>
#include <vector>

#include "tools/werkzeuge.h"
#include "tools/werkzeugtexte.h"
#include "tools/werkzeugumgebung.h"

namespace tavrin::tools {

using namespace platform;

namespace {

constexpr int Knopfhoehe = 375;
constexpr int Seiten = 6;

// clang-format off
constexpr Befehlsknopf Knoepfe[] = {
    {1, 0, "Add a, ...", "Addiert zum Akku", 1090, 120, 120, 1095},
    {1, 1, "Addc a, ...", "Addiert zum Akku mit Carry", 1100, 1320, 120, 1095},
    {1, 2, "Subb a, ...", "Subtrahiert mit Carry", 1110, 2520, 120, 1095},
    {1, 3, "Inc ...", "Inkrementiert", 1120, 3840, 120, 1095},
    {1, 4, "Dec ...", "Dekremeniert", 1140, 5040, 120, 1095},
    {1, 5, "Mul ab", "Multipliziert a mit b", 1170, 1080, 2040, 1095},
    {1, 7, "Da a", "Dezimalkorrektur", 1150, 3240, 2040, 1095},
    {1, 6, "Div ab", "Dividiert a durch b", 1160, 1080, 2520, 1095},
    {1, 8, "Inc dptr", "Inkrementiert Datenpointer", 1130, 3240, 2520, 1095},
    {2, 29, "Anl a, ...", "Logisches AND mit a", 1180, 120, 120, 1215},
    {2, 28, "Orl a, ...", "Logisches OR mit a", 1200, 1560, 120, 1215},
    {2, 27, "Xrl a, ...", "Logisches XOR mit a", 1220, 3000, 120, 1215},
    {2, 21, "Clr a", "Löscht Akku", 1240, 4680, 120, 1095},
    {2, 24, "Cpl a", "Invertiert Akku", 1250, 4680, 560, 1095},
    {2, 23, "Rl a", "Rotate left Akku", 1260, 4680, 1000, 1095},
    {2, 22, "Rlc a", "Rotate left Akku mit Carry", 1270, 4680, 1440, 1095},
    {2, 26, "Anl direct, ...", "Logisches AND mit Variabler, SFR", 1190, 120, 1800, 1215},
    {2, 25, "Orl direct, ...", "Logisches OR mit Variabler, SFR", 1210, 1560, 1800, 1215},
    {2, 57, "Xrl direct, ...", "Logisches XOR mit Variabler, SFR", 1230, 3000, 1800, 1215},
    {2, 58, "Rr a", "Rotate right Akku", 1280, 4680, 1880, 1095},
    {2, 59, "Rrc a", "Rotate right Akku mit Carry", 1290, 4680, 2320, 1095},
    {2, 60, "Swap a", "Vertauscht Nibbles im Akku", 1300, 4680, 2760, 1095},
    {3, 17, "Mov a, ...", "Beschreibt Akku", 1310, 120, 120, 1095},
    {3, 16, "Mov Rn, ...", "Beschreibt Register", 1320, 1320, 120, 1095},
    {3, 20, "Xch a, ...", "Vertauscht Inhalte", 1400, 2520, 120, 1095},
    {3, 14, "Mov @Ri ...", "Beschreibt indirekt", 1340, 3720, 120, 1095},
    {3, 15, "Mov direct, ...", "Beschreibt Variablen, SFR", 1330, 4920, 120, 1215},
    {3, 13, "Movc a, ...", "Liest Tabellenwert", 1360, 120, 1680, 1095},
    {3, 18, "Movx a, ...", "Liest externes RAM", 1370, 1320, 1680, 1095},
    {3, 19, "Movx ..., a", "Beschreibt externes RAM", 1370, 2520, 1680, 1095},
    {3, 11, "Xchd a, @Ri", "Vertauscht vier Bit", 1410, 3720, 1680, 1335},
    {3, 10, "Push direct", "Beschreibt den Stack", 1380, 3720, 2160, 1095},
    {3, 9, "Pop direct", "Liest den Stack", 1390, 5040, 2160, 1095},
    {3, 12, "Mov dptr, #data16", "Beschreibt den Datenpointer", 1350, 3720, 2640, 2415},
    {4, 38, "Clr c", "Löscht Carry", 1420, 240, 360, 1095},
    {4, 37, "Setb c", "Setzt Carry", 1430, 1680, 360, 1095},
    {4, 33, "Anl c, bit", "", 1450, 3360, 360, 1095},
    {4, 32, "Orl c, bit", "", 1460, 4800, 360, 1095},
    {4, 30, "Clr bit", "Löscht Bit", 1420, 240, 840, 1095},
    {4, 36, "Setb bit", "Setzt Bit", 1430, 1680, 840, 1095},
    {4, 31, "Anl c, /bit", "", 1450, 3360, 840, 1095},
    {4, 61, "Orl c, /bit", "", 1460, 4800, 840, 1095},
    {4, 35, "Cpl c", "Invertiert Carry", 1440, 960, 1800, 1095},
    {4, 62, "Mov c, bit", "", 1470, 4080, 1800, 1095},
    {4, 34, "Cpl bit", "Invertiert Bit", 1440, 960, 2265, 1095},
    {4, 63, "Mov bit, c", "", 1470, 4080, 2280, 1095},
    {5, 46, "Cjne ...", "Compare and jump if not equal ", 1570, 120, 120, 1455},
    {5, 45, "Acall", "Subroutinenaufruf ", 1480, 1800, 240, 1095},
    {5, 71, "Ajmp", "", 1510, 3240, 240, 1215},
    {5, 69, "Jb", "Sprung, wenn Bit = 1 ", 1610, 4800, 240, 1095},
    {5, 72, "Ljmp", "", 1520, 3240, 660, 1215},
    {5, 39, "Lcall", "Subroutinenaufruf ", 1490, 1800, 760, 1095},
    {5, 42, "Jnb", "Sprung, wenn Bit = 0 ", 1620, 4800, 877, 1095},
    {5, 73, "Sjmp", "", 1530, 3240, 1080, 1215},
    {5, 44, "Ret", "Return from Subroutine ", 1500, 1800, 1280, 1095},
    {5, 74, "Jmp @a+dptr", "", 1540, 3240, 1515, 1215},
    {5, 43, "Jbc", "Sprung, wenn Bit = 1, und lösche Bit ", 1630, 4800, 1515, 1095},
    {5, 64, "Reti", "Return from Interrupt ", 1500, 1800, 1800, 1095},
    {5, 47, "Djnz ...", "Decrement and jump if not equal ", 1580, 120, 1920, 1455},
    {5, 65, "Jz", "Sprung, wenn Akku = 0 ", 1550, 3240, 2160, 1215},
    {5, 40, "Jc", "Sprung, wenn Carry = 1 ", 1590, 4800, 2160, 1095},
    {5, 70, "Nop", "No Operation ", 1540, 1800, 2640, 1095},
    {5, 66, "Jnz", "Sprung, wenn Akku > 0 ", 1560, 3240, 2640, 1215},
    {5, 41, "Jnc", "Sprung, wenn Carry = 0 ", 1600, 4800, 2640, 1095},
    {6, 56, "If ...  End If", "If-Block ", 1680, 240, 120, 1575},
    {6, 52, "Deklarationen", "Meldet Variablen und Konstanten an ", 1770, 1920, 120, 1575},
    {6, 67, "#Def", "Legt Befehlssequenz fest ", 1710, 3720, 120, 1095},
    {6, 53, "End", "Schließt das Programm ab ", 1660, 4920, 120, 1095},
    {6, 75, "Label", "Legt Sprungziele fest ", 1780, 3720, 600, 1095},
    {6, 51, "Hier", "Gibt die Adresse des Befehls zurück ", 1670, 4920, 600, 1095},
    {6, 76, "#Use", "Verwendet Acall oder Lcall für Subroutinenaufruf ", 1840, 3720, 1080, 1095},
    {6, 55, "#Cpu", "Lädt den Cpu-Treiber ", 1720, 4920, 1080, 1095},
    {6, 77, "#Exclude", "Reserviert Speicherbereiche ", 1774, 3720, 1560, 1095},
    {6, 68, "Org", "Legt neue Adresse fest ", 1730, 4920, 1560, 1095},
    {6, 48, "Loop ... End Loop", "Schleife mit oder ohne Bedingung ", 1690, 240, 1680, 1575},
    {6, 54, "For ... Next", "Zählschleife ", 1700, 1920, 1680, 1575},
    {6, 50, "#Include", "Fügt eine Datei ein ", 1790, 3720, 2040, 1095},
    {6, 49, "DB", "Erzeugt eine Tabelle im ROM ", 1740, 4920, 2040, 1095},
    {6, 78, "#Part of", "Definiert die Startdatei ", 1795, 3720, 2520, 1095},
};
// clang-format on

// The operand forms (or statement parts) listed under a button, top to bottom.
struct Operanden {
  std::vector<int> knoepfe;
  std::vector<const char*> zeilen;
};

const std::vector<Operanden>& operandenTabelle() {
  static const std::vector<Operanden> t = {
      {{0, 1, 2, 29, 28, 27, 17}, {"Rn", "@Ri", "direct", "#data"}},
      {{3, 4}, {"a", "Rn", "@Ri", "direct"}},
      {{26, 25, 57}, {"a", "#data"}},
      {{16, 14}, {"a", "direct", "#data"}},
      {{20}, {"Rn", "@Ri", "direct"}},
      {{15}, {"a", "Rn", "@Ri", "direct", "#data"}},
      {{13}, {"@a+dptr", "@a+pc"}},
      {{18, 19}, {"@Ri", "@dptr"}},
      {{46}, {"a, direct, rel", "a, #data, rel", "Rn, #data, rel", "@Ri, #data, rel"}},
      {{47}, {"Rn, rel", "direct, rel"}},
      {{56}, {"ElseIf", "Else", "Exit If"}},
      {{52}, {"#Byte", "#Word", "#Bit", "#Const"}},
      {{48}, {"While", "Exit Loop", "Until"}},
      {{54}, {"Exit For"}},
  };
  return t;
}

const Befehlsknopf* knopf(int index) {
  for (const Befehlsknopf& k : Knoepfe)
    if (k.index == index) return &k;
  return nullptr;
}

}  // namespace

std::span<const Befehlsknopf> befehlsknoepfe() { return Knoepfe; }

FrmBefehle::FrmBefehle() : Window(QStringLiteral("frmBefehle"), WindowKind::ToolWindow, BorderFixedSingle) {
  setCaption(QString::fromUtf8(texte::BefehleTitel));
  setMaxButton(false);
  setBounds(2505, 2505, 6525, 3960);
  innengroesse(*this, 6525, 3960);

  TabStrip1 = new TabStrip(this, QStringLiteral("TabStrip1"));
  TabStrip1->setBounds(120, 120, 6315, 3735);
  for (const char* t : texte::BefehleSeiten) TabStrip1->addTab(QString::fromUtf8(t));
  for (int i = 0; i < Seiten; ++i) {
    PictureBox& p = PBox.add(new PictureBox(this, QStringLiteral("PBox"), i));
    p.setBounds(160, 560, 6220, 3255);
    p.setBorderStyle(0);
    p.setBackColor(ButtonFace);
    p.setVisible(i == 0);
  }

  int labelIndex = 0;
  for (const Befehlsknopf& k : Knoepfe) {
    PictureBox& seite = PBox(k.seite - 1);
    CommandButton& b =
        Command0.add(new CommandButton(&seite, QStringLiteral("Command0"), k.index, QString::fromUtf8(k.caption)));
    b.setBounds(k.links, k.oben, k.breite, Knopfhoehe);
    b.setToolTipText(QString::fromUtf8(k.tipp));
    b.setFontSize(8);
    for (const Operanden& o : operandenTabelle()) {
      if (std::find(o.knoepfe.begin(), o.knoepfe.end(), k.index) == o.knoepfe.end()) continue;
      const int n = static_cast<int>(o.zeilen.size());
      auto* rahmen = new Shape(&seite, QStringLiteral("Shape1"), labelIndex);
      rahmen->setBounds(k.links, k.oben + 420, k.breite, n * 240 + 90);
      rahmen->setBorderColor(0x808080);
      for (int z = 0; z < n; ++z) {
        auto* l = new Label(&seite, QStringLiteral("Label0"), labelIndex++, QString::fromUtf8(o.zeilen[size_t(z)]));
        l->setBounds(k.links + 60, k.oben + 480 + z * 240, k.breite - 90, 195);
        l->setBackStyle(0);
        l->setFontSize(8);
      }
    }
  }

  TabStrip1->onClick = [this] { TabStrip1_Click(); };
  Command0.on(&Control::onClick, [this](int index) { Command0_Click(index); });
  onUnload = [this](int&) { Form_Unload(); };
  Form_Load();
}

void FrmBefehle::Form_Load() {
  const Befehlsplatz platz = werkzeugumgebung().befehlsplatz();
  if (platz.seite != 0) {
    move(platz.links, platz.oben);
    // A page number the settings cannot hold (a damaged file) opens the first page.
    const int seite = platz.seite >= 1 && platz.seite <= Seiten ? platz.seite : 1;
    TabStrip1->setSelectedIndex(seite);
  }
  showTopmostAt(left(), top(), width(), height());
}

void FrmBefehle::TabStrip1_Click() {
  const int gewaehlt = TabStrip1->selectedIndex();
  for (int i = 0; i < Seiten; ++i) PBox(i).setVisible(i == gewaehlt - 1);
  merken();
}

void FrmBefehle::Form_Unload() { merken(); }

void FrmBefehle::merken() {
  werkzeugumgebung().befehlsplatzMerken({left(), top(), static_cast<int16_t>(TabStrip1->selectedIndex())});
}

void FrmBefehle::Command0_Click(int index) {
  if (const Befehlsknopf* k = knopf(index)) werkzeugumgebung().hilfe(k->kontext);
}

}  // namespace tavrin::tools

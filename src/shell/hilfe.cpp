// Help lookup in Z51.hlp and the controller help files, and the pin pictures.
#include "shell/hilfe.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <array>
#include <utility>

#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "shell/pinfenster.h"

namespace tavrin::shell {

namespace {

// ---- texts and tables ------------------------------------------------------------------

constexpr const char* HauptHilfe = "Z51.hlp";
constexpr const char* NichtGefunden = "-Datei nicht gefunden.";
constexpr const char* ExitSchluessel = "Exit";

// F1 on a word: the first keyword equal to the word (in upper case) gives the topic.
struct Schluessel {
  const char* wort;
  std::int32_t kontext;
};
constexpr Schluessel SchluesselTabelle[] = {
    {"ADD", 1090},   {"ADDC", 1100},   {"ANL", 1180},    {"SUBB", 1110},   {"INC", 1120},
    {"DEC", 1140},   {"DA", 1150},     {"DIV", 1160},    {"MUL", 1170},    {"ORL", 1200},
    {"XRL", 1220},   {"CLR", 1240},    {"CPL", 1250},    {"RL", 1260},     {"RLC", 1270},
    {"RR", 1280},    {"RRC", 1290},    {"SWAP", 1300},   {"MOV", 1310},    {"MOVC", 1360},
    {"MOVX", 1370},  {"PUSH", 1380},   {"POP", 1390},    {"XCH", 1400},    {"XCHD", 1410},
    {"SETB", 1430},  {"ACALL", 1480},  {"LCALL", 1490},  {"RET", 1500},    {"RETI", 1500},
    {"AJMP", 1510},  {"LJMP", 1520},   {"SJMP", 1530},   {"NOP", 1545},    {"JZ", 1550},
    {"JNZ", 1560},   {"CJNE", 1570},   {"DJNZ", 1580},   {"JC", 1590},     {"JNC", 1600},
    {"JB", 1610},    {"JNB", 1620},    {"JBC", 1630},    {"CALL", 1650},   {"#USE", 1840},
    {"JMP", 1640},   {"END", 1660},    {"HIER", 1670},   {"IF", 1680},     {"THEN", 1680},
    {"ELSEIF", 1680}, {"ELSE", 1680},  {"LOOP", 1690},   {"WHILE", 1690},  {"UNTIL", 1690},
    {"FOR", 1700},   {"NEXT", 1700},   {"#DEF", 1710},   {"DEF", 1710},    {"CPU", 1720},
    {"#CPU", 1720},  {"ORG", 1730},    {";", 1750},      {"#CONST", 1770}, {"#BIT", 1770},
    {"#BYTE", 1770}, {"#WORD", 1770},  {"BIT", 1770},    {"BYTE", 1770},   {"WORD", 1770},
    {"CONST", 1770}, {"DB", 1740},     {"DW", 1740},     {"#INCLUDE", 1790}, {"#PART", 1795},
    {"OF", 1795},    {"#EXCLUDE", 1774}, {"LOW", 1760},  {"#LOW", 1760},   {"HIGH", 1760},
    {"#HIGH", 1760},
};
// Any other word that starts with "#".
constexpr std::int32_t RauteKontext = 1760;

// Register help files by controller type, in this order; any other type: the 8032's.
struct SfrDatei {
  std::array<const char*, 5> typen;
  const char* datei;
};
constexpr SfrDatei SfrTabelle[] = {
    {{"80C552"}, "552sfr.hlp"},
    {{"80C535", "80535", "80515", "80C515", "C515"}, "c515sfr.hlp"},
    {{"80C537", "80C517", "C517", "C509"}, "c517sfr.hlp"},
    {{"DS5000", "DS5001"}, "ds5000sfr.hlp"},
    {{"80C320"}, "80c320sfr.hlp"},
    {{"89C420"}, "89c420sfr.hlp"},
    {{"89S53", "89S8252", "89S8253"}, "89sxxsfr.hlp"},
    {{"89LP51ED2"}, "89LP51sfr.hlp"},
    {{"89LP4052"}, "4052sfr.hlp"},
    {{"89LPC912", "89LPC913", "89LPC914"}, "lpc912.hlp"},
};
constexpr const char* SfrStandard = "8032sfr.hlp";

constexpr PinBild PinTabelle[] = {
    {"MnPins80C52", nullptr, "8032.gif"},
    {"MnPins80c320", "80C320 (Dallas)", "80C320.gif"},
    {"MnPins89c420", "89C420 (Dallas)", "89C420.gif"},
    {"MnPinsAT89LP51", "AT89LP51ED2 (Atmel)", "89LP51ED2.gif"},
    {"MnPinsAT89", "AT89S53/8252 (Atmel)", "89cxx.gif"},
    {"MnPins4052", "AT89LP4052 (Atmel)", "4052.gif"},
    {"MnPinsC509", "C509 (Infineon)", "C509.gif"},
    {"MnPinsC515", "C515 (=80C515 Infineon)", "C515.gif"},
    {"MnPinsC517", "C517 (=80C517 Infineon)", "C517.gif"},
    {"MnPins80c552", "80C552 (Philips)", "80c552.gif"},
};

// ---- state -----------------------------------------------------------------------------

struct Zustand {
  platform::CommonDialog eigenerDialog;
  platform::CommonDialog* dialog = nullptr;
  QString pfad;
  std::function<void()> pinAktiviert;
  bool inGroesse = false;
};

Zustand& zustand() {
  static Zustand z;
  return z;
}

void hauptHilfe(std::int32_t kontext) {
  platform::CommonDialog& d = hilfeDialog();
  d.helpFile = hilfePfad() + HauptHilfe;
  d.helpCommand = HilfeKontext;
  d.helpContext = kontext;
  d.showHelp();
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

void setHilfeDialog(platform::CommonDialog* dialog) { zustand().dialog = dialog; }

platform::CommonDialog& hilfeDialog() {
  Zustand& z = zustand();
  return z.dialog ? *z.dialog : z.eigenerDialog;
}

void setHilfePfad(const QString& appPfad) { zustand().pfad = appPfad; }

QString hilfePfad() {
  const QString& p = zustand().pfad;
  if (!p.isEmpty()) return p;
  return QCoreApplication::applicationDirPath() + "/";
}

void setPinFensterAktiviert(std::function<void()> handler) { zustand().pinAktiviert = std::move(handler); }

void pinFensterAktiviert() {
  if (zustand().pinAktiviert) zustand().pinAktiviert();
}

// ---- Z51.hlp -----------------------------------------------------------------------------------

void DisplayHelp(std::int32_t hilfekontext) { hauptHilfe(hilfekontext); }
void ZeigeHilfe(std::int32_t hilfekontext) { hauptHilfe(hilfekontext); }

std::int32_t schluesselwortKontext(const QString& wort) {
  const QString w = wort.toUpper();
  for (const Schluessel& s : SchluesselTabelle)
    if (w == QLatin1String(s.wort)) return s.kontext;
  if (w.startsWith(u'#')) return RauteKontext;
  return 0;
}

QStringList schluesselwoerter() {
  QStringList w;
  for (const Schluessel& s : SchluesselTabelle) w << QString::fromLatin1(s.wort);
  return w;
}

void SchluesselwortHilfe(const QString& wort) {
  platform::CommonDialog& d = hilfeDialog();
  d.helpFile = hilfePfad() + HauptHilfe;
  if (const std::int32_t k = schluesselwortKontext(wort)) {
    d.helpCommand = HilfeKontext;
    d.helpContext = k;
  } else if (wort.toUpper() == "EXIT") {
    d.helpCommand = HilfeSchluessel;
    d.helpKey = ExitSchluessel;
  } else {
    d.helpCommand = HilfeSuchen;
  }
  d.showHelp();
}

void HilfeThemen() {
  platform::CommonDialog& d = hilfeDialog();
  d.helpFile = hilfePfad() + HauptHilfe;
  d.helpCommand = HilfeSuchen;
  d.showHelp();
}

void HilfeSchliessen() {
  platform::CommonDialog& d = hilfeDialog();
  d.helpCommand = HilfeBeenden;
  d.showHelp();
}

// ---- register help -------------------------------------------------------------------------------

QString sfrHilfedateiName(const QString& cpuTyp) {
  const QString typ = cpuTyp.toUpper();
  for (const SfrDatei& e : SfrTabelle)
    for (const char* t : e.typen)
      if (t && typ == QLatin1String(t)) return QString::fromLatin1(e.datei);
  return QString::fromLatin1(SfrStandard);
}

void SfrHilfedatei(const QString& cpuTyp) { hilfeDialog().helpFile = hilfePfad() + sfrHilfedateiName(cpuTyp); }

void SfrHilfe(const QString& cpuTyp, SfrThema thema) {
  SfrHilfedatei(cpuTyp);
  platform::CommonDialog& d = hilfeDialog();
  switch (thema) {
    case SfrThema::Inhalt: d.helpCommand = HilfeInhalt; break;
    case SfrThema::Bits: d.helpCommand = HilfeKontext; d.helpContext = 110; break;
    case SfrThema::Interrupts: d.helpCommand = HilfeKontext; d.helpContext = 120; break;
    case SfrThema::Reset: d.helpCommand = HilfeKontext; d.helpContext = 140; break;
  }
  d.showHelp();
}

// ---- pin pictures ------------------------------------------------------------------------------------

std::span<const PinBild> pinBilder() { return PinTabelle; }

void BildLaden(const QString& datei) {
  FrmPins& f = platform::instanceOf<FrmPins>();
  bool fehler = false;
  // Each step runs even when one before it failed; the failure is reported once.
  const QString pfad = hilfePfad() + datei;
  if (!QFileInfo(pfad).isFile() || !f.Image1->loadPicture(pfad)) fehler = true;
  f.show();
  PinBildGroesse();
  f.setFocus();
  if (fehler) platform::msgBox(datei + QString::fromUtf8(NichtGefunden), platform::MsgOkOnly);
  if (f.windowState() == platform::StateMinimized) {
    f.setWindowState(platform::StateNormal);
    PinBildGroesse();  // what the resize handler would do, without waiting for it
  }
}

void PinBildGroesse() {
  FrmPins* f = platform::loadedInstanceOf<FrmPins>();
  Zustand& z = zustand();
  // Resizing raises the window's resize event, which lands here again.
  if (!f || z.inGroesse || f->windowState() != platform::StateNormal) return;
  z.inGroesse = true;
  f->resize(f->width() + f->Image1->width() - f->scaleWidth(), f->height());
  f->resize(f->width(), f->height() + f->Image1->height() - f->scaleHeight());
  z.inGroesse = false;
}

void HilfemenueErgaenzen(platform::MenuItem* help, const char* ersterPinText,
                          std::function<QString()> cpuTyp) {
  using platform::MenuItem;
  auto fehlt = [](MenuItem* m) { m->setEnabled(false); };
  help->addSeparator(QStringLiteral("MnHelpSep1"));
  auto sfr = [cpuTyp](SfrThema thema) { SfrHilfe(cpuTyp(), thema); };
  help->addItem(QStringLiteral("MnHelpSFR"), QStringLiteral("Spezialfunktionsregister S&FR"), QKeySequence("Shift+F4"))
      ->onClick = [sfr] { sfr(SfrThema::Inhalt); };
  help->addItem(QStringLiteral("MnHelpSFRBit"), QStringLiteral("Bitfun&ktionen in den SFR"), QKeySequence("Shift+F5"))
      ->onClick = [sfr] { sfr(SfrThema::Bits); };
  help->addItem(QStringLiteral("MnHelpInterrupt"), QStringLiteral("&Interruptvektoren"), QKeySequence("Shift+F6"))
      ->onClick = [sfr] { sfr(SfrThema::Interrupts); };
  help->addItem(QStringLiteral("MnHelpReset"), QStringLiteral("Re&setstatus"), QKeySequence("Shift+F7"))->onClick =
      [sfr] { sfr(SfrThema::Reset); };
  help->addSeparator(QStringLiteral("MnHelpSep2"));
  MenuItem* pins = help->addMenu(QStringLiteral("MnHelpPins"), QStringLiteral("&Anschlussbelegung"));
  for (const PinBild& bild : pinBilder()) {
    const QString datei = QString::fromLatin1(bild.datei);
    pins->addItem(QString::fromLatin1(bild.menu), QString::fromUtf8(bild.text ? bild.text : ersterPinText))->onClick = [datei] {
      BildLaden(datei);
    };
  }
  help->addItem(QStringLiteral("MnHelpRechner"), QStringLiteral("&Rechner"))->onClick = [] { platform::startCalculator(); };
  fehlt(help->addItem(QStringLiteral("MnHelpKalender"), QStringLiteral("Kalen&der")));
  help->addItem(QStringLiteral("MnHelpANSI"), QStringLiteral("A&NSI Tabelle"))->onClick = [] { DisplayHelp(1850); };
  help->addItem(QStringLiteral("MnHelpCopyright"), QStringLiteral("&Copyright"))->onClick = [] { DisplayHelp(1800); };
  fehlt(help->addItem(QStringLiteral("MnSpiel"), QStringLiteral("&Zeitvertreib")));
  help->addSeparator(QStringLiteral("MnHelpSep3"));
  fehlt(help->addItem(QStringLiteral("MnHelpVersion"), QStringLiteral("&Info")));
}

}  // namespace tavrin::shell

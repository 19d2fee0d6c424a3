// The main window: toolbar, short menu bar, controller label, start-up and shutdown.
#include "shell/mdi.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QStyle>

#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/bearbeiten.h"
#include "shell/compiler.h"
#include "shell/compileranbindung.h"
#include "shell/dateien.h"
#include "shell/disasmanbindung.h"
#include "shell/dialoge.h"
#include "shell/fenster.h"
#include "shell/globals.h"
#include "shell/hilfe.h"
#include "shell/notepad.h"
#include "shell/texte.h"
#include "shell/werkzeuganbindung.h"
#include "shell/zuletzt.h"
#include "tools/werkzeuge.h"
#include "wizards/assistenten.h"

namespace tavrin::shell {

using namespace platform;

namespace {

QString& programmPfad() {
  static QString p;
  return p;
}

std::function<void()>& programmEnde() {
  static std::function<void()> f;
  return f;
}

// A small picture for a toolbar button: a standard icon, a drawing, or letters on a tile.
QIcon knopfBild(const QString& zeichen, QStyle::StandardPixmap standard = QStyle::SP_CustomBase,
                QColor farbe = QColor(40, 70, 140)) {
  if (standard != QStyle::SP_CustomBase) return QApplication::style()->standardIcon(standard);
  QPixmap pix(32, 32);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const QPen stift(farbe.darker(130), 2);
  if (zeichen == QLatin1String("cut")) {
    p.setPen(stift);
    p.drawLine(QPointF(10, 4), QPointF(21, 20));
    p.drawLine(QPointF(22, 4), QPointF(11, 20));
    p.setBrush(farbe.lighter(170));
    p.drawEllipse(QRectF(5, 19, 8, 8));
    p.drawEllipse(QRectF(19, 19, 8, 8));
    return QIcon(pix);
  }
  if (zeichen == QLatin1String("copy")) {
    p.setPen(stift);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 4, 14, 17));
    p.drawRect(QRectF(13, 11, 14, 17));
    return QIcon(pix);
  }
  if (zeichen == QLatin1String("paste")) {
    p.setPen(stift);
    p.setBrush(QColor(200, 160, 90));
    p.drawRoundedRect(QRectF(5, 6, 20, 22), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(13, 12, 14, 16));
    p.setBrush(farbe.lighter(150));
    p.drawRect(QRectF(10, 3, 10, 6));
    return QIcon(pix);
  }
  if (zeichen == QLatin1String("print")) {
    p.setPen(stift);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 9));
    return QIcon(pix);
  }
  p.setPen(QPen(farbe.darker(130), 1.5));
  p.setBrush(farbe.lighter(185));
  p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
  QFont f = QApplication::font();
  f.setBold(true);
  f.setPixelSize(zeichen.size() > 2 ? 10 : zeichen.size() > 1 ? 13 : 18);
  p.setFont(f);
  p.setPen(farbe.darker(150));
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, zeichen);
  return QIcon(pix);
}

struct Knopf {
  const char* key;
  const char* tipp;
  const char* zeichen;
  QStyle::StandardPixmap standard;
};

// The 21 buttons in order; a null key is a separator.
const Knopf Knoepfe[] = {
    {"TbrNeu", "Neues Fenster", "", QStyle::SP_FileIcon},
    {"TbrOpenCode", "Datei öffnen (Strg+F)", "", QStyle::SP_DialogOpenButton},
    {"TbrListingOpen", "Listing öffnen", "L", QStyle::SP_CustomBase},
    {"TbrHexOpen", "Hexdatei öffnen", "HEX", QStyle::SP_CustomBase},
    {"TbrBinOpen", "Binärdatei öffnen", "01", QStyle::SP_CustomBase},
    {"TbrSave", "Sichert das aktuelle Fenster", "", QStyle::SP_DialogSaveButton},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"TbrCut", "Ausschneiden (Strg+X)", "cut", QStyle::SP_CustomBase},
    {"TbrCopy", "Kopieren (Strg+C)", "copy", QStyle::SP_CustomBase},
    {"TbrEinfg", "Einfügen (Strg+V)", "paste", QStyle::SP_CustomBase},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"TbrSuchen", "Suchen/Ersetzen (Strg+S)", "?", QStyle::SP_CustomBase},
    {"TbrSucheWdh", "Weitersuchen F3", "?»", QStyle::SP_CustomBase},
    {"TbrKomment", "Zeile(n) kommentieren", ";", QStyle::SP_CustomBase},
    {"TbrReKomment", "Kommentarzeichen entfernen", ";×", QStyle::SP_CustomBase},
    {"TbrIdent", "Einzug vergrößern (Strg+G)", "→", QStyle::SP_CustomBase},
    {"TbrReIdent", "Einzug verkleinern (Strg+K)", "←", QStyle::SP_CustomBase},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"TbrDrucken", "Druckt den Inhalt des aktuellen Fensters", "print", QStyle::SP_CustomBase},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"TbrCompile", "Compilieret den Inhalt des aktuellen Fensters (F5)", "▶", QStyle::SP_CustomBase},
};

// Buttons whose commands other windows still bring: shown, but disabled until then.
bool knopfGebaut(const QString& key) {
  static const QStringList fehlend{"TbrListingOpen", "TbrSuchen", "TbrSucheWdh",
                                  "TbrKomment", "TbrReKomment", "TbrIdent", "TbrReIdent", "TbrCompile"};
  return !fehlend.contains(key);
}

// Sets the help file, command and context of the common dialog and shows help.
void hilfe(const QString& datei, int befehl, int kontext = 0) {
  auto& d = CMDialog1();
  d.helpFile = datei;
  d.helpCommand = befehl;
  d.helpContext = kontext;
  d.showHelp();
}

// The program's icon: a controller chip. The inner windows show it too; without one
// they would show the toolkit's logo.
QIcon programmSymbol() {
  QIcon icon;
  for (const int groesse : {16, 24, 32, 48, 64}) {
    QPixmap pix(groesse, groesse);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(groesse / 32.0, groesse / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 190, 196));
    for (int i = 0; i < 4; ++i) {
      p.drawRect(QRectF(3, 7 + 5.5 * i, 5, 2.5));
      p.drawRect(QRectF(24, 7 + 5.5 * i, 5, 2.5));
    }
    p.setBrush(QColor(40, 52, 72));
    p.drawRoundedRect(QRectF(7, 3, 18, 26), 2, 2);
    p.setBrush(QColor(110, 120, 140));
    p.drawEllipse(QRectF(13.5, 1.5, 5, 5));
    QFont schrift = QApplication::font();
    schrift.setBold(true);
    schrift.setPixelSize(10);
    p.setFont(schrift);
    p.setPen(QColor(250, 210, 80));
    p.drawText(QRectF(7, 9, 18, 16), Qt::AlignCenter, QStringLiteral("51"));
    icon.addPixmap(pix);
  }
  return icon;
}

}  // namespace

frmMDI::frmMDI() : MdiFrame(QStringLiteral("frmMDI")) {
  QApplication::setWindowIcon(programmSymbol());
  setCaption(QString::fromUtf8(texte::HauptTitel));
  setBounds(0, 0, 13500, 10050);
  toolbarAnlegen();
  Picture1 = new PictureBox(this, QStringLiteral("Picture1"));
  Picture1->setHeight(330);
  Picture1->setAlign(AlignBottom);
  Label1 = new Label(Picture1, QStringLiteral("Label1"), -1, QStringLiteral("8032"));
  Label1->setBounds(60, 30, 1400, 270);
  Label1->setBorderStyle(1);
  Label1->setAlignment(2);
  Label1->setToolTipText(QString::fromUtf8(texte::ControllerTipp));
  Label1->onClick = [] { ControllerwahlZeigen(); };
  Label2 = new Label(Picture1, QStringLiteral("Label2"), -1, QString::fromUtf8(texte::ComPort));
  Label2->setBounds(1520, 30, 1000, 270);
  Label2->setBorderStyle(1);
  Label2->setAlignment(2);
  Label2->setToolTipText(QString::fromUtf8(texte::ComPortTipp));
  menuesAnlegen();
  DisassemblerAnbinden();
  MenuItem::setHelpHandler([](int kontext) { DisplayHelp(kontext); });
  onUnload = [this](int& cancel) { MDIForm_Unload(cancel); };
}

frmMDI::~frmMDI() { setPinFensterAktiviert({}); }

void frmMDI::setzeProgrammPfad(const QString& pfad) { programmPfad() = pfad; }

void frmMDI::setzeProgrammEnde(std::function<void()> ende) { programmEnde() = std::move(ende); }

void frmMDI::toolbarAnlegen() {
  Toolbar1 = new ToolBar(this, QStringLiteral("Toolbar1"));
  static ImageList bilder;
  if (bilder.count() == 0)
    for (const Knopf& k : Knoepfe)
      if (k.key) bilder.add(knopfBild(QString::fromUtf8(k.zeichen), k.standard), QString::fromLatin1(k.key));
  Toolbar1->setImageList(&bilder);
  for (const Knopf& k : Knoepfe) {
    if (!k.key) {
      Toolbar1->addSeparator();
      continue;
    }
    const QString key = QString::fromLatin1(k.key);
    ToolBarButton& b = Toolbar1->addButton(key, QString::fromUtf8(k.tipp), bilder.indexOf(key));
    if (!knopfGebaut(key)) b.setEnabled(false);
  }
  Toolbar1->onButtonClick = [this](ToolBarButton& b) { Toolbar1_ButtonClick(b); };
}

void frmMDI::menuesAnlegen() {
  auto fehlt = [](MenuItem* m) { m->setEnabled(false); };

  mnuFile = menus().addMenu(QStringLiteral("mnuFile"), QStringLiteral("&Datei"));
  mnuFile->addItem(QStringLiteral("mnuFNew"), QStringLiteral("&Neu"))->onClick = [] { NeuesDokument(); };
  mnuFile->addItem(QStringLiteral("mnuFOpen"), QStringLiteral("Programm ö&ffnen..."), QKeySequence("Ctrl+F"))
      ->onClick = [] { QuelldateiOeffnen(); };
  fehlt(mnuFile->addItem(QStringLiteral("mnuLOpen"), QStringLiteral("&Listing öffnen..."), QKeySequence("Ctrl+L")));
  mnuFile->addItem(QStringLiteral("MnuHexDump"), QStringLiteral("&Hexdatei öffnen..."))->onClick = [] {
    HexdateiOeffnen();
  };
  mnuFile->addItem(QStringLiteral("MnuBinDump"), QStringLiteral("Binärd&atei öffnen..."))->onClick = [] {
    BinaerdateiOeffnen();
  };
  mnuFile->addSeparator(QStringLiteral("mnuSep0"));
  mnuFile->addItem(QStringLiteral("MnDateivergleich"), QStringLiteral("Dateien &vergleichen..."))->onClick = [] {
    DateivergleichZeigen();
  };
  mnuFile->addItem(QStringLiteral("MnCPUeinsehen"), QStringLiteral("&CPU-Datei einsehen"))->onClick = [] { CpuDateiZeigen(); };
  mnuFile->addSeparator(QStringLiteral("mnuSep1"));
  mnuFile->addItem(QStringLiteral("MnuDrucken"), QStringLiteral("&Drucken..."))->onClick = [] { Drucken(); };
  mnuFile->addSeparator(QStringLiteral("mnuSep2"));
  mnuFile->addItem(QStringLiteral("mnuFExit"), QStringLiteral("&Beenden"))->onClick = [] { ProgrammBeenden(); };
  mnuFile->addSeparator(QStringLiteral("mnuSeparator"));
  for (int i = 0; i <= 8; ++i) {
    MenuItem* m = i == 0 ? mnuFile->addSeparator(QStringLiteral("mnuRecentFile"), 0)
                         : mnuFile->addItem(QStringLiteral("mnuRecentFile"), QString(), {}, i);
    m->setVisible(false);
    m->onClick = [this, i] { mnuRecentFile_Click(i); };
  }

  mnEdit = menus().addMenu(QStringLiteral("mnEdit"), QStringLiteral("&Bearbeiten"));
  mnuECut = mnEdit->addItem(QStringLiteral("mnuECut"), QStringLiteral("&Ausschneiden"), QKeySequence("Ctrl+X"));
  mnuECut->onClick = [] { Ausschneiden(); };
  mnuECopy = mnEdit->addItem(QStringLiteral("mnuECopy"), QStringLiteral("&Kopieren"), QKeySequence("Ctrl+C"));
  mnuECopy->onClick = [] { Kopieren(); };
  mnuEPaste = mnEdit->addItem(QStringLiteral("mnuEPaste"), QStringLiteral("&Einfügen"));
  mnuEPaste->onClick = [] { Einfuegen(); };
  mnuEDelete = mnEdit->addItem(QStringLiteral("mnuEDelete"), QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete));
  mnuEDelete->onClick = [this] { mnuEDelete_Click(); };
  mnEdit->addSeparator(QStringLiteral("mnESep"));
  fehlt(mnEdit->addItem(QStringLiteral("mnuSFind"), QStringLiteral("&Suchen..."), QKeySequence("Ctrl+S")));
  fehlt(mnEdit->addItem(QStringLiteral("mnuSFindNext"), QStringLiteral("&Weitersuchen"), QKeySequence(Qt::Key_F3)));
  fehlt(mnEdit->addItem(QStringLiteral("mnuSReplace"), QStringLiteral("E&rsetzen"), QKeySequence("Shift+F3")));

  MenuItem* opt = menus().addMenu(QStringLiteral("mnuOptions"), QStringLiteral("&Optionen"));
  opt->addItem(QStringLiteral("mnuOExtensions"), QStringLiteral("&Dateiendungen..."))->onClick = [] { DateiendungenZeigen(); };
  opt->addItem(QStringLiteral("mnuOToolbar"), QStringLiteral("&Einstellungen..."))->onClick = [] { EinstellungenZeigen(); };
  opt->addItem(QStringLiteral("MnuController"), QStringLiteral("&Controller festlegen..."))->onClick = [] { ControllerwahlZeigen(); };

  mnuWindow = menus().addMenu(QStringLiteral("mnuWindow"), QStringLiteral("&Fenster"));
  mnuWindow->addItem(QStringLiteral("mnuWCascade"), QStringLiteral("Ü&berlappend"))->onClick = [] { mnuWCascade_Click(); };
  mnuWindow->addItem(QStringLiteral("mnuWTile"), QStringLiteral("&Untereinander"))->onClick = [] { mnuWTile_Click(); };
  mnuWindow->addItem(QStringLiteral("mnuWArrange"), QStringLiteral("&Symbole anordnen"))->onClick = [] {
    mnuWArrange_Click();
  };
  mnuWindow->addSeparator(QStringLiteral("mnuWSep1"));
  fehlt(mnuWindow->addItem(QStringLiteral("mnuWNotiz"), QStringLiteral("&Notizfenster")));
  setWindowListMenu(mnuWindow);

  MenuItem* comp = menus().addMenu(QStringLiteral("MnCompile"), QStringLiteral("&Compiler"));
  fehlt(comp->addItem(QStringLiteral("MnCompStatus"), QStringLiteral("Letzter &Statusbericht...")));
  comp->addItem(QStringLiteral("MnCompDisass"), QStringLiteral("&Disassembler..."))->onClick = [] { Disassembliere(); };

  MenuItem* help = menus().addMenu(QStringLiteral("MnHelp"), QStringLiteral("&Hilfen"));
  help->addItem(QStringLiteral("MnHelpHilfe"), QStringLiteral("&Hilfethemen"), QKeySequence(Qt::Key_F1))->onClick = [] {
    hilfe(AppPfad + QStringLiteral("Z51.hlp"), HelpFinder);
  };
  fehlt(help->addItem(QStringLiteral("MnHelpBefehlssatz"), QStringLiteral("&Befehlssatz")));
  HilfemenueErgaenzen(help, "80C32/80C52", [] { return fromAnsi(CpuTyp()); });
  compilerMenuesVerbinden(menus());
  tools::werkzeugMenuesVerbinden(menus());
}

void frmMDI::ToolbarKnoepfe(int von, int bis, bool sichtbar) {
  for (int i = von; i <= bis && i <= Toolbar1->buttonCount(); ++i) Toolbar1->button(i).setVisible(sichtbar);
}

bool frmMDI::MDIForm_Load(const QString& befehlszeile) {
  LabelSortierung = 1;
  show();

  QString pfad = programmPfad().isEmpty() ? QCoreApplication::applicationDirPath() : programmPfad();
  if (!pfad.endsWith(QLatin1Char('/'))) pfad += QLatin1Char('/');
  AppPfad = pfad;
  QDir::setCurrent(AppPfad);
  platform::setCurrentDirectory(AppPfad);
  setHilfeDialog(&CMDialog1());
  setHilfePfad(AppPfad);
  DialogeAnbinden();
  compilerAnbinden();
  werkzeugeAnbinden();
  // The picture window hides the document tools as the other tool windows do.
  setPinFensterAktiviert([this] {
    ToolbarKnoepfe(6, Toolbar1->buttonCount(), false);
    mnEdit->setVisible(false);
  });

  Einstellungen& e = Konfiguration();
  e.Toolbar = ToolbarZustand{};
  const LeseErgebnis gelesen = KonfigurationLesen(e, platform::toFileName(AppPfad));
  if (gelesen.Status == LeseStatus::Fehler && gelesen.Fehler) {
    const int antwort = msgBox(fromAnsi(fehlerFrage(*gelesen.Fehler)), MsgYesNo, QString::fromLatin1(FehlerTitel));
    if (antwort == MsgNo) return false;
  }
  Toolbar1->setAlign(e.Toolbar.Position);
  Toolbar1->setStyle(e.Toolbar.Stil);
  Toolbar1->setVisible(e.Toolbar.Sichtbar);

  setBackColor(static_cast<OleColor>(Farben()[0]));
  Label1->setCaption(fromAnsi(CpuTyp()));

  wizards::registriereAlleAssistenten();
  DokumenteFuerAssistenten();

  Dokumente.assign(2, nullptr);
  DokStatus.assign(2, DokStatusEintrag{});
  AktDokument = 1;
  auto* erstes = new frmNotePad();
  Dokumente[1] = erstes;
  erstes->setTag(QStringLiteral("1"));
  erstes->setCaption(QStringLiteral("Unbenannt 1"));
  DokStatus[1].Geaendert = false;
  erstes->show();

  LabelListe.assign(1, std::string());
  ZuletztMenueLaden();

  if (OptZweiFenster() != 0) {
    FensterLinks();
    NeuesDokument();
    FensterRechts();
  }
  erstes->setFocus();
  AktDokument = 1;
  mnEdit->setVisible(false);

  QString name = befehlszeile;
  name.remove(QLatin1Char('"'));
  if (!name.isEmpty()) DateiLaden(name);
  return true;
}

void frmMDI::MDIForm_Unload(int&) {
  Einstellungen& e = Konfiguration();
  e.Toolbar.Position = static_cast<int16_t>(Toolbar1->align());
  e.Toolbar.Sichtbar = Toolbar1->visible();
  const SchreibErgebnis r = KonfigurationSchreiben(e, platform::toFileName(AppPfad));
  if (!r.ok()) msgBox(fromAnsi(r.meldung()), MsgOkOnly | MsgExclamation);
  HilfeSchliessen();
  // Every road to the end comes here (either menu's "Beenden", the close box, the
  // window manager): with the frame gone nothing is left to work in.
  if (programmEnde()) programmEnde()();
  else endProgram();
}

void ProgrammBeenden() {
  if (frmMDI* mdi = MDI()) mdi->unload();
}

void frmMDI::Toolbar1_ButtonClick(ToolBarButton& button) {
  const QString key = button.key();
  if (key == QLatin1String("TbrNeu")) NeuesDokument();
  else if (key == QLatin1String("TbrOpenCode")) QuelldateiOeffnen();
  else if (key == QLatin1String("TbrHexOpen")) HexdateiOeffnen();
  else if (key == QLatin1String("TbrBinOpen")) BinaerdateiOeffnen();
  else if (key == QLatin1String("TbrSave")) mnuFSave_Click();
  else if (key == QLatin1String("TbrCut")) Ausschneiden();
  else if (key == QLatin1String("TbrCopy")) Kopieren();
  else if (key == QLatin1String("TbrEinfg")) Einfuegen();
  else if (key == QLatin1String("TbrDrucken")) Drucken();
  else compilerKnopf(key);
}

void frmMDI::mnuRecentFile_Click(int index) {
  MenuItem* m = menuItem(QStringLiteral("mnuRecentFile"), index);
  if (!m) return;
  const QString name = m->caption();
  DateiLaden(name);
  ZuletztNachOben(name, index + 1);
}

void frmMDI::mnuEDelete_Click() { LoeschenImAktivenSteuerelement(); }

void frmMDI::MnCompStatus_Click() { shell::MnCompStatus_Click(); }

}  // namespace tavrin::shell

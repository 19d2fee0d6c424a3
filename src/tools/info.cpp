// The about box.
#include "tools/info.h"

#include <QFileInfo>

#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/uitexts.h"
#include "tools/bilder.h"
#include "tools/werkzeuge.h"
#include "tools/werkzeugtexte.h"

namespace tavrin::tools {

using namespace platform;

// Creates the controls at fixed places, connects the two buttons and calls Form_Load last, because
// that fills in captions of labels that must exist by then.
FrmAbout::FrmAbout()
    : Window(QStringLiteral("frmAbout"), kindDesHauptfensters(),
             BorderFixedDialog) {
  setMinButton(false);
  setMaxButton(false);
  innenAnpassen();

  picIcon = new PictureBox(this, QStringLiteral("picIcon"));
  picIcon->setBounds(240, 240, 540, 540);
  picIcon->setBorderStyle(0);
  picIcon->setPicture(programmSymbol());
  lblTitle = new Label(this, QStringLiteral("lblTitle"));
  lblTitle->setBounds(1080, 240, 3885, 255);
  lblTitle->setAutoSize(true);
  lblTitle->setFontBold(true);
  lblVersion = new Label(this, QStringLiteral("lblVersion"));
  lblVersion->setBounds(1080, 540, 3885, 225);
  lblDescription = new Label(this, QStringLiteral("lblDescription"), -1, QString::fromUtf8(texte::Beschreibung));
  lblDescription->setBounds(1080, 1005, 3885, 1170);
  lblDescription->setWordWrap(true);
  // Two lines, 15 units apart, one grey and one white, look like an engraved groove between the
  // text and the buttons. The grey one is created first although it has index 1.
  Line& grau = Line1.add(new Line(this, QStringLiteral("Line1"), 1));
  grau.setPoints(90, 2445, 5654, 2445);
  grau.setBorderColor(0x808080);
  Line& weiss = Line1.add(new Line(this, QStringLiteral("Line1"), 0));
  weiss.setPoints(105, 2460, 5654, 2460);
  weiss.setBorderColor(0xFFFFFF);
  weiss.setBorderWidth(2);
  cmdOK = new CommandButton(this, QStringLiteral("cmdOK"), -1, QString::fromUtf8(texte::Ok));
  cmdOK->setBounds(4245, 2625, 1260, 345);
  cmdSysInfo = new CommandButton(this, QStringLiteral("cmdSysInfo"), -1, QString::fromUtf8(texte::Systeminfo));
  cmdSysInfo->setBounds(4260, 3075, 1245, 345);
  setDefaultButton(cmdOK);
  // The same button is default and cancel button, so both Enter and Escape close the box.
  setCancelButton(cmdOK);

  cmdOK->onClick = [this] { unload(); };
  cmdSysInfo->onClick = [this] { StartSysInfo(); };
  Form_Load();
}

void FrmAbout::innenAnpassen() { innengroesse(*this, 5730, 3555); }

void FrmAbout::Form_Load() {
  const QString titel = QString::fromUtf8(texts::ApplicationTitle);
  // The two texts are joined without anything between them, so a space has to be part of InfoZu.
  // The same holds for the version text below, where the numbers 2, 0 and 5 would appear as 2.0.5.
  setCaption(QString::fromUtf8(texte::InfoZu) + titel);
  lblVersion->setCaption(QString::fromUtf8(texte::Version) + QString::number(texts::VersionMajor) + '.' +
                         QString::number(texts::VersionMinor) + '.' + QString::number(texts::VersionRevision));
  lblTitle->setCaption(titel);
}

// The target is overwritten in either case. A value that is stored but empty counts as missing,
// which lets StartSysInfo go on to its second place.
bool FrmAbout::GetKeyValue(const QString& keyPfad, const QString& wertName, QString& ziel) {
  ziel = SettingsStore::getSetting(SettingsApplication, keyPfad, wertName);
  return !ziel.isEmpty();
}

// The directory entry is consulted only when the first entry is missing or empty. If the first
// names a program that does not start, the second is not tried and the message appears.
void FrmAbout::StartSysInfo() {
  QString pfad;
  bool gestartet = false;
  if (GetKeyValue(MsinfoPfadAbschnitt, MsinfoPfadSchluessel, pfad)) {
    gestartet = startProgramPath(pfad);
  } else if (GetKeyValue(MsinfoOrtAbschnitt, MsinfoOrtSchluessel, pfad)) {
    const QString programm = pfad + QLatin1Char('/') + QString::fromLatin1(MsinfoProgramm);
    // The second entry names only a directory, so the program put together from it is started only
    // if it exists as a file.
    if (QFileInfo(programm).isFile()) gestartet = startProgramPath(programm);
  }
  // One message serves all cases: no entry, no such file, or a start that failed.
  if (!gestartet) msgBox(QString::fromUtf8(texte::KeineSysteminfo), MsgOkOnly);
}

}  // namespace tavrin::tools

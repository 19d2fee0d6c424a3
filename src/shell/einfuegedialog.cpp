// The include and project-file insert dialogs.
#include "shell/einfuegedialog.h"

#include <QFile>

#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/config/konfiguration.h"
#include "shell/dialogumgebung.h"
#include "shell/hilfe.h"

namespace tavrin::shell {

using namespace platform;
namespace t = dialogtexte;

EinfuegeDialog::EinfuegeDialog(const t::EinfuegeTexte& texte)
    : Window(QString::fromLatin1(texte.formName), WindowKind::TopLevel, BorderFixedDialog), texte_(texte) {
  setCaption(QString::fromUtf8(texte.titel));
  setMinButton(false);
  setMaxButton(false);
  setBounds(2400, 2400, 6240, 2940);

  Label4 = new Label(this, QStringLiteral("Label4"), -1, QString::fromUtf8(texte.ueberschrift));
  Label4->setFontBold(true);
  Label4->setBounds(180, 120, 5760, 255);
  Label2 = new Label(this, QStringLiteral("Label2"));
  Label2->setBounds(180, 420, 5760, 30);
  Label3 = new Label(this, QStringLiteral("Label3"), -1, QString::fromUtf8(texte.feld));
  Label3->setBounds(180, 540, 1500, 255);
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text1->setBackColor(InfoBackground);
  Text1->setBounds(180, 810, 5760, 315);
  Label1 = new Label(this, QStringLiteral("Label1"), -1, QString::fromUtf8(texte.hinweis));
  Label1->setWordWrap(true);
  Label1->setBounds(180, 1230, 5760, 780);
  Command1 = new CommandButton(this, QStringLiteral("Command1"), -1, QString::fromUtf8(t::Auswaehlen));
  Command3 = new CommandButton(this, QStringLiteral("Command3"), -1, QString::fromUtf8(t::Einfuegen));
  Command2 = new CommandButton(this, QStringLiteral("Command2"), -1, QString::fromUtf8(t::Schliessen));
  Command4 = new CommandButton(this, QStringLiteral("Command4"), -1, QString::fromUtf8(t::HilfeKnopf));
  CommandButton* knoepfe[4] = {Command1, Command3, Command2, Command4};
  for (int i = 0; i < 4; ++i) knoepfe[i]->setBounds(180 + 1470 * i, 2100, 1320, 375);
  setDefaultButton(Command1);
  setCancelButton(Command2);

  Command1->onClick = [this] { Command1_Click(); };
  Command2->onClick = [this] { Command2_Click(); };
  Command3->onClick = [this] { Command3_Click(); };
  Command4->onClick = [this] { Command4_Click(); };
  Form_Load();
}

void EinfuegeDialog::Form_Load() {
  // Above every other window, shown without taking the activation.
  showTopmostAt(left(), top(), width(), height());
}

void EinfuegeDialog::oeffnen() {
  show();
  zOrder(0);
  setFocus();
  Text1->setText(QString::fromUtf8(texte_.anfang));
}

void EinfuegeDialog::Command1_Click() {
  hide();
  CommonDialog& d = dialogUmgebung().CMDialog1();
  const QString endung = fromAnsi(einstellungen().Endungen[Quelltext]);
  d.fileName.clear();
  d.dialogTitle = QString::fromUtf8(texte_.dialogTitel);
  d.initDir = platform::fromFileName(einstellungen().LetzteVerzeichnisse[Quelltext]);
  d.flags = FilePathMustExist | FileFileMustExist;
  d.filter = QString::fromUtf8(t::FilterProgramm) + endung + QStringLiteral(")|*.") + endung +
             QStringLiteral("|") + QString::fromUtf8(t::FilterAlle);
  d.filterIndex = 1;
  const bool gewaehlt = d.showOpen();
  show();
  if (!gewaehlt || d.fileName.isEmpty()) return;
  for (QChar c : d.fileName) {
    if (ansiCode(c) >= 0) continue;
    msgBox(QString::fromUtf8(t::PfadNichtDarstellbar) + d.fileName + QString::fromUtf8(t::PfadNichtDarstellbar2),
           MsgOkOnly | MsgExclamation);
    return;
  }
  Text1->setText(QString::fromUtf8(texte_.zeileVorne) + d.fileName + QStringLiteral("'"));
  Text1->setFocus();
  Text1->setSelStart(int(Text1->text().size()));
  Command3->setFocus();
}

void EinfuegeDialog::Command3_Click() {
  setClipboardText(Text1->text() + QStringLiteral("\r\n"));
  dialogUmgebung().Einfuegen();
  unload();
}

void EinfuegeDialog::Command2_Click() { unload(); }

void EinfuegeDialog::Command4_Click() { ZeigeHilfe(texte_.hilfekontext); }

void IncludeDialogZeigen() { instanceOf<IncludeFrm>().oeffnen(); }
void PartOfDialogZeigen() { instanceOf<Partoffrm>().oeffnen(); }

}  // namespace tavrin::shell

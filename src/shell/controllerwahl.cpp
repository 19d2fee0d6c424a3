// The controller choice and the CPU-file view.
#include "shell/controllerwahl.h"

#include <QDir>

#include "platform/dialogs.h"
#include "platform/text.h"
#include "runtime/textfile.h"
#include "shell/config/konfiguration.h"
#include "shell/dialogtexte.h"
#include "shell/dialogumgebung.h"

namespace tavrin::shell {

using namespace platform;
namespace t = dialogtexte;

frmControllerwahl::frmControllerwahl()
    : Window(QStringLiteral("frmControllerwahl"), WindowKind::TopLevel, BorderFixedDialog) {
  setCaption(QString::fromUtf8(t::ControllerwahlTitel));
  setMinButton(false);
  setMaxButton(false);
  setBounds(0, 0, 4800, 2280);
  setStartUpPosition(StartUpCenterOwner);

  Label1 = new Label(this, QStringLiteral("Label1"), -1, QString::fromUtf8(t::ControllerHinweis));
  Label1->setWordWrap(true);
  Label1->setBackStyle(0);
  Label1->setBounds(180, 120, 4320, 495);
  Combo1 = new ComboBox(this, QStringLiteral("Combo1"), -1, ComboDropDownList);
  Combo1->setBounds(180, 780, 2400, 315);
  File1 = new ListBox(this, QStringLiteral("File1"));
  File1->setVisible(false);
  Command1 = new CommandButton(this, QStringLiteral("Command1"), -1, QString::fromUtf8(t::Ok));
  Command1->setBounds(2040, 1320, 1140, 375);
  Command2 = new CommandButton(this, QStringLiteral("Command2"), -1, QString::fromUtf8(t::Abbrechen));
  Command2->setBounds(3360, 1320, 1140, 375);
  setDefaultButton(Command1);
  setCancelButton(Command2);
  Command1->onClick = [this] { Command1_Click(); };
  Command2->onClick = [this] { Command2_Click(); };
  Form_Load();
}

void frmControllerwahl::Form_Load() {
  // Exactly "*.cpu", as the view and the disassembler build the name; shown in
  // alphabetical order without regard to case.
  QDir verzeichnis(dialogUmgebung().AppPfad());
  const QStringList dateien = verzeichnis.entryList({QStringLiteral("*.cpu")},
                                                    QDir::Files | QDir::CaseSensitive,
                                                    QDir::Name | QDir::IgnoreCase);
  for (const QString& d : dateien) File1->addItem(d);
  if (File1->listCount() == 0) {
    msgBox(QString::fromUtf8(t::KeineCpuDatei), MsgOkOnly);
    return;
  }
  setBackColor(static_cast<OleColor>(einstellungen().Farben[9]));
  const QString typ = fromAnsi(einstellungen().CpuTyp);
  for (int i = 0; i < File1->listCount(); ++i) {
    const QString eintrag = File1->list(i).left(File1->list(i).size() - 4);
    Combo1->addItem(eintrag);
    if (!typ.isEmpty() && eintrag == typ) Combo1->setListIndex(i);
  }
}

void frmControllerwahl::Command1_Click() {
  // With no entry chosen (an empty directory, or a type without its file) the type
  // stays as it was rather than becoming empty.
  if (Combo1->listIndex() >= 0) {
    const std::string typ = toAnsi(Combo1->text());
    if (auto fehler = pruefeKonfigurationsWert(typ)) {
      msgBox(fromAnsi(*fehler), MsgOkOnly | MsgExclamation);
      return;
    }
    einstellungen().CpuTyp = typ;
  }
  unload();
  if (MdiFrame* f = MdiFrame::instance())
    if (Label* l = f->find<Label>(QStringLiteral("Label1"))) l->setCaption(fromAnsi(einstellungen().CpuTyp));
}

void frmControllerwahl::Command2_Click() { unload(); }

frmCPUTreiber::frmCPUTreiber()
    : Window(QStringLiteral("frmCPUTreiber"), WindowKind::MdiChild, BorderSizable) {
  resize(7200, 5400);
  CPUTextbox = new TextBox(this, QStringLiteral("CPUTextbox"), -1, true);
  CPUTextbox->setLocked(true);
  CPUTextbox->setScrollBars(2);
  onActivate = [] { dialogUmgebung().werkzeugfensterAktiviert(); };
  onResize = [this] { Form_Resize(); };
  Form_Resize();
}

void frmCPUTreiber::Form_Resize() {
  if (windowState() == StateMinimized) return;
  CPUTextbox->setBounds(0, 0, scaleWidth(), scaleHeight());
}

void ControllerwahlZeigen() { instanceOf<frmControllerwahl>().showModal(); }

void CpuDateiZeigen() {
  const QString typ = fromAnsi(einstellungen().CpuTyp);
  const QString pfad = dialogUmgebung().AppPfad() + typ + QStringLiteral(".cpu");
  std::string bytes;
  if (runtime::readFileChecked(toFileName(pfad), bytes) != runtime::ReadStatus::Ok) {
    msgBox(QString::fromUtf8(t::KannDatei) + dialogUmgebung().AppPfad() + typ + QString::fromUtf8(t::CpuNichtOeffnen),
           MsgOkOnly);
    return;
  }
  frmCPUTreiber& fenster = instanceOf<frmCPUTreiber>();
  fenster.CPUTextbox->setText(fromAnsi(bytes));
  fenster.setCaption(QString::fromUtf8(t::CpuDateiTitel) + typ + QStringLiteral(".cpu"));
  fenster.show();
  fenster.zOrder(0);
}

}  // namespace tavrin::shell

// The file extensions dialog.
#include "shell/endungsdialog.h"

#include <QLineEdit>

#include "platform/dialogs.h"
#include "platform/text.h"
#include "shell/config/konfiguration.h"
#include "shell/dialogtexte.h"
#include "shell/hilfe.h"

namespace tavrin::shell {

using namespace platform;
namespace t = dialogtexte;

namespace {
// Screen rows from top to bottom hold the entries 0, 1, 2, 3, 5, 4.
constexpr int Zeile[6] = {0, 1, 2, 3, 5, 4};
}  // namespace

frmEndungen::frmEndungen() : Window(QStringLiteral("frmEndungen"), WindowKind::TopLevel, BorderFixedDialog) {
  setCaption(QString::fromUtf8(t::EndungenTitel));
  setMinButton(false);
  setMaxButton(false);
  setBounds(0, 0, 4560, 3420);
  setStartUpPosition(StartUpCenterOwner);

  Shape1 = new Shape(this, QStringLiteral("Shape1"));
  Shape1->setBackStyle(1);
  Shape1->setBounds(120, 120, 1980, 6 * 420 + 60);
  for (int i = 0; i < 6; ++i) {
    const int top = 180 + 420 * Zeile[i];
    Beschriftung[i] = new Label(this, QStringLiteral("Label%1").arg(i + 1), -1, QString::fromUtf8(t::EndungenBeschriftung[i]));
    Beschriftung[i]->setBackStyle(0);
    Beschriftung[i]->setBounds(240, top + 30, 1740, 255);
    Text[i] = new TextBox(this, QStringLiteral("Text%1").arg(i + 1));
    Text[i]->setBounds(2220, top, 780, 315);
  }
  Command1 = new CommandButton(this, QStringLiteral("Command1"), -1, QString::fromUtf8(t::Ok));
  Command2 = new CommandButton(this, QStringLiteral("Command2"), -1, QString::fromUtf8(t::Abbrechen));
  Command3 = new CommandButton(this, QStringLiteral("Command3"), -1, QString::fromUtf8(t::Standard));
  Command4 = new CommandButton(this, QStringLiteral("Command4"), -1, QString::fromUtf8(t::HilfeKnopf));
  CommandButton* knoepfe[4] = {Command1, Command2, Command3, Command4};
  for (int i = 0; i < 4; ++i) knoepfe[i]->setBounds(3180, 180 + 480 * i, 1200, 375);
  setDefaultButton(Command1);
  setCancelButton(Command2);

  Command1->onClick = [this] { Command1_Click(); };
  Command2->onClick = [this] { Command2_Click(); };
  Command3->onClick = [this] { Command3_Click(); };
  Command4->onClick = [this] { Command4_Click(); };
  Form_Load();
}

void frmEndungen::Form_Load() {
  const Einstellungen& e = einstellungen();
  Shape1->setBackColor(static_cast<OleColor>(e.Farben[9]));
  for (int i = 0; i < 6; ++i) Text[i]->setText(fromAnsi(e.Endungen[size_t(i)]));
}

void frmEndungen::Command1_Click() {
  std::array<std::string, 6> neu;
  for (int i = 0; i < 6; ++i) {
    neu[size_t(i)] = toAnsi(Text[i]->text());
    // A double quote could not be read back from the configuration file.
    if (auto fehler = pruefeKonfigurationsWert(neu[size_t(i)])) {
      // The entry takes the keys typed after the message, the first replacing it: it
      // has the focus before the message, as they may come while the message closes.
      auto eintragen = [this, i] {
        Text[i]->setFocus();
        Text[i]->setSelStart(0);
        Text[i]->setSelLength(int(Text[i]->text().size()));
      };
      auto* zeile = qobject_cast<QLineEdit*>(Text[i]->widget());
      eintragen();
      msgBoxAbout(zeile, fromAnsi(*fehler), MsgOkOnly | MsgExclamation);
      // An Escape typed as the message closed may have closed the dialog.
      if (isUnloaded()) return;
      // The dialog has the keyboard again; the entry is selected again unless a key
      // typed while the message closed has replaced it.
      setFocus();
      if (waitsForNextKey(zeile)) eintragen();
      else Text[i]->setFocus();
      return;
    }
  }
  einstellungen().Endungen = neu;
  unload();
}

void frmEndungen::Command2_Click() { unload(); }

void frmEndungen::Command3_Click() {
  for (int i = 0; i < 6; ++i) Text[i]->setText(QString::fromLatin1(StandardEndungen[size_t(i)]));
}

void frmEndungen::Command4_Click() { DisplayHelp(110); }

void DateiendungenZeigen() { instanceOf<frmEndungen>().showModal(); }

}  // namespace tavrin::shell

// The file compare window.
#include "disassembler/gui/dateivergleich.h"

#include <QFile>
#include <QFileInfo>

#include "disassembler/compare.h"
#include "disassembler/gui/dateilesen.h"
#include "disassembler/gui/guitexte.h"
#include "disassembler/texts.h"
#include "disassembler/gui/shellschnittstelle.h"
#include "disassembler/image.h"
#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "runtime/error.h"
#include "runtime/numtext.h"
#include "runtime/vbstring.h"
#include "runtime/tasten.h"

namespace tavrin::disasm::gui {

using namespace platform;

namespace {

QString dateiDatum(const QFileInfo& info) {
  std::time_t t = info.lastModified().toSecsSinceEpoch();
  return fromAnsi(runtime::generalDateText(runtime::localDateTime(t)));
}

}  // namespace

frmDateivergleich::frmDateivergleich()
    : Window("frmDateivergleich", WindowKind::MdiChild, BorderFixedSingle) {
  setCaption(QString::fromUtf8(texte::VergleichTitel));
  setMaxButton(false);
  resize(8820, 6780);

  // One file's button and its path, length and date fields.
  auto dateiSpalte = [this](int spalte, int x, const char* knopf, const QString& knopfName,
                            const QString& feldName, ControlArray<TextBox>& felder) {
    auto* b = new CommandButton(this, knopfName, -1, QString::fromUtf8(knopf));
    b->setBounds(x, 120, 2000, 375);
    felder.add(new TextBox(this, feldName, 0));
    felder(0).setBounds(x, 600, 3960, 285);
    auto* l1 = new Label(this, "Label3", spalte, QString::fromUtf8(texte::Bytes));
    l1->setBounds(x, 990, 700, 255);
    felder.add(new TextBox(this, feldName, 1));
    felder(1).setBounds(x + 720, 960, 1500, 285);
    auto* l2 = new Label(this, "Label4", spalte, QString::fromUtf8(texte::Datum));
    l2->setBounds(x, 1350, 700, 255);
    felder.add(new TextBox(this, feldName, 2));
    felder(2).setBounds(x + 720, 1320, 2200, 285);
    return b;
  };
  Command1 = dateiSpalte(0, 240, texte::ErsteDatei, "Command1", "Text1", Text1);
  Command2 = dateiSpalte(1, 4500, texte::ZweiteDatei, "Command2", "Text2", Text2);

  Frame1 = new Frame(this, "Frame1", -1, QString::fromUtf8(texte::HexBehandlung));
  Frame1->setBounds(240, 1800, 8220, 780);
  ChkHexumwandlung = new CheckBox(Frame1, "ChkHexumwandlung", -1, QString::fromUtf8(texte::HexUmwandlung));
  ChkHexumwandlung->setBounds(120, 330, 4000, 255);
  ChkHexumwandlung->setToolTipText(QString::fromUtf8(texte::HexUmwandlungTipp));
  ChkHexumwandlung->setValue(1);
  auto* fuellen = new Label(Frame1, "Label5", 1, QString::fromUtf8(texte::FuellenMit));
  fuellen->setBounds(4300, 345, 3000, 255);
  TxtDefault = new TextBox(Frame1, "TxtDefault");
  TxtDefault->setBounds(7400, 315, 500, 285);
  TxtDefault->setText("FF");
  TxtDefault->setToolTipText(QString::fromUtf8(texte::FuellTipp));

  Vergleich = new CommandButton(this, "Vergleich", -1, QString::fromUtf8(texte::Vergleiche));
  Vergleich->setBounds(240, 2950, 2000, 375);
  auto* differenzen = new Label(this, "Label5", 0, QString::fromUtf8(texte::Differenzen));
  differenzen->setBounds(2500, 2700, 2000, 255);
  Text3 = new TextBox(this, "Text3", -1, true);
  Text3->setBounds(2500, 2950, 5960, 3240);
  Text3->setScrollBars(2);
  Text3->setFontName("Courier New");
  auto* abbruch = new Label(this, "Label6", 0, QString::fromUtf8(texte::AbbruchNach));
  abbruch->setBounds(240, 3650, 2000, 255);
  Text4 = new TextBox(this, "Text4");
  Text4->setBounds(240, 3930, 1000, 285);
  Text4->setText("100");
  auto* abbruch2 = new Label(this, "Label6", 1, QString::fromUtf8(texte::DifferenzenPunkt));
  abbruch2->setBounds(240, 4290, 2000, 255);
  Command4 = new CommandButton(this, "Command4", -1, QString::fromUtf8(texte::Schliessen));
  Command4->setBounds(240, 5820, 2000, 375);

  Command1->onClick = [this] { dateiWaehlen(Text1); };
  Command2->onClick = [this] { dateiWaehlen(Text2); };
  TxtDefault->onKeyPress = [this](int& k) {
    runtime::HexTaste(toAnsi(TxtDefault->text()), TxtDefault->selLength(), k);
  };
  TxtDefault->onLostFocus = [this] {
    if (TxtDefault->text().isEmpty()) TxtDefault->setText("00");
  };
  Text4->onKeyPress = [](int& k) { runtime::DezTaste(k); };
  Text4->onLostFocus = [this] {
    if (runtime::Val(toAnsi(Text4->text())) == 0) Text4->setText("1");
  };
  Vergleich->onClick = [this] { Vergleich_Click(); };
  Command4->onClick = [this] { unload(); };
  onActivate = [this] {
    setBackColor(shell().Farbe(9));
    shell().werkzeugfensterAktiviert();
  };
}

void frmDateivergleich::dateiWaehlen(ControlArray<TextBox>& felder) {
  CommonDialog& d = shell().CMDialog1();
  d.fileName.clear();
  d.dialogTitle = QString::fromUtf8(texte::DateiOeffnen);
  d.initDir = currentDirectory();
  d.flags = FileFileMustExist | FilePathMustExist;
  d.filter = QString::fromUtf8(texte::AlleDateienFilter);
  d.showOpen();
  const QString path = d.fileName;
  if (path.isEmpty()) return;
  shell().VerzeichnisMerken(path);
  felder(0).setText(path);
  felder(0).setSelStart(int(path.size()));
  const QFileInfo info(path);
  felder(1).setText(QString::number(info.size()));
  felder(2).setText(dateiDatum(info));
  Text3->setText(QString());
}

bool frmDateivergleich::DatenarrayErstellen(const QString& path, std::string& image) {
  std::string bytes;
  // Regular files only, and no larger than any file the program reads whole.
  switch (dateiLesen(path, bytes, runtime::kMaxReadBytes)) {
    case runtime::ReadStatus::Ok: break;
    case runtime::ReadStatus::NotRegular:
      msgBox(path + fromAnsi(texts::kKeineDatei));
      return false;
    case runtime::ReadStatus::TooLarge:
      msgBox(path + fromAnsi(texts::kDateiZuGross));
      return false;
    default:
      // The file went away or became unreadable since it was chosen.
      shell().DateiPruefen(path);
      return false;
  }
  const uint32_t fuell = hexValue(toAnsi(TxtDefault->text()));
  // A pasted fill text of more than two digits does not fit the image's bytes.
  if (fuell > 255) runtime::raise(runtime::ErrOverflow);
  image = disasm::DatenarrayErstellen(bytes, ChkHexumwandlung->value() == 1, uint8_t(fuell));
  return true;
}

void frmDateivergleich::Vergleich_Click() {
  // An empty file is compared too: the list then says which is empty, where silence
  // would pass it as equal. The files are read again, so their length then counts.
  if (Text1(0).text().isEmpty() || Text2(0).text().isEmpty()) return;
  Text3->setText(QString());
  Text3->widget()->repaint();

  std::string bild1, bild2;
  for (auto [feld, bild] : {std::pair{&Text1(0), &bild1}, std::pair{&Text2(0), &bild2}}) {
    if (!DatenarrayErstellen(feld->text(), *bild)) return;
  }

  Text3->setVisible(false);
  {
    WaitCursor wait;
    const double grenze = runtime::Val(toAnsi(Text4->text()));
    const long limit = grenze >= 2147483647.0 ? 2147483647L : long(grenze);
    Text3->setText(fromAnsi(differenceList(bild1, bild2, limit, toAnsi(Text4->text()))));
  }
  Text3->setVisible(true);
}

void DateivergleichZeigen() { instanceOf<frmDateivergleich>().show(); }

}  // namespace tavrin::disasm::gui

// The settings dialog: toolbar, colours and text-window options.
#include "shell/einstellungsdialog.h"

#include <QPainter>
#include <QMdiArea>
#include <QPixmap>
#include <utility>

#include "platform/commondialog.h"
#include "platform/grid.h"
#include "platform/richtext.h"
#include "runtime/error.h"
#include "shell/config/konfiguration.h"
#include "shell/dialogtexte.h"
#include "shell/dialogumgebung.h"
#include "shell/hilfe.h"

namespace tavrin::shell {

using namespace platform;
namespace t = dialogtexte;

namespace {

constexpr OleColor Markiert = 0xFFFFC0;
constexpr OleColor Unmarkiert = ButtonFace;  // 8000000Fh
constexpr int SeiteBreite = 7080;
constexpr int SeiteHoehe = 3840;

QString u(const char* s) { return QString::fromUtf8(s); }

ToolBar* toolbar() {
  MdiFrame* f = MdiFrame::instance();
  return f ? f->find<ToolBar>(QStringLiteral("Toolbar1")) : nullptr;
}

// The preview pictures of the editor page: 0/1 one or two windows, 2/3 a wrapped
// paragraph without or with indent, 4/5 a line with or without bookmark marks.
QPixmap vorschau(int i) {
  QPixmap p(80, 48);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setPen(Qt::darkGray);
  g.drawRect(0, 0, 79, 47);
  auto zeilen = [&](int x, int y, int breite, int n, int einzug) {
    for (int k = 0; k < n; ++k) g.drawLine(x + (k ? einzug : 0), y + 7 * k, x + breite, y + 7 * k);
  };
  switch (i) {
    case 0:
      g.drawRect(6, 5, 67, 37);
      zeilen(12, 12, 66, 4, 0);
      break;
    case 1:
      g.drawRect(4, 5, 35, 37);
      g.drawRect(42, 5, 35, 37);
      zeilen(8, 12, 34, 4, 0);
      zeilen(46, 12, 72, 4, 0);
      break;
    case 2:
    case 3:
      zeilen(8, 9, 72, 5, i == 3 ? 14 : 0);
      break;
    default:
      zeilen(18, 10, 72, 5, 0);
      if (i == 4) {
        g.setBrush(QColor(0, 0, 160));
        g.drawRect(4, 7, 8, 5);
        g.drawRect(4, 28, 8, 5);
      }
      break;
  }
  return p;
}

// A paint brush for the colour page.
QPixmap pinsel() {
  QPixmap p(48, 48);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(120, 72, 24), 6, Qt::SolidLine, Qt::RoundCap));
  g.drawLine(40, 6, 22, 26);
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(200, 0, 0));
  g.drawEllipse(QPointF(16, 32), 9, 7);
  g.setBrush(QColor(0, 0, 200));
  g.drawEllipse(QPointF(10, 40), 5, 4);
  return p;
}

}  // namespace

FrmSetup::FrmSetup() : Window(QStringLiteral("FrmSetup"), WindowKind::TopLevel, BorderFixedDialog) {
  setCaption(u(t::EinstellungenTitel));
  setMinButton(false);
  setMaxButton(false);
  anlegen();
  Form_Load();
}

void FrmSetup::anlegen() {
  setBounds(0, 0, 7500, 5400);
  setStartUpPosition(StartUpCenterOwner);

  SetupTabStrip1 = new TabStrip(this, QStringLiteral("SetupTabStrip1"));
  SetupTabStrip1->setBounds(120, 120, SeiteBreite + 120, SeiteHoehe + 480);
  SetupTabStrip1->addTab(u(t::TabToolbar));
  SetupTabStrip1->addTab(u(t::TabFarben));
  SetupTabStrip1->addTab(u(t::TabEditor));
  Setupframe0 = new PictureBox(this, QStringLiteral("Setupframe0"));
  Setupframe0->setBorderStyle(0);
  Setupframe0->setBounds(180, 540, SeiteBreite, SeiteHoehe);
  for (int i = 0; i < 3; ++i) {
    auto* f = &SetupFrame.add(new Frame(Setupframe0, QStringLiteral("SetupFrame"), i));
    f->setBorderStyle(0);
    f->setBounds(i == 0 ? 0 : -SeiteBreite, 0, SeiteBreite, SeiteHoehe);
    SetupHelpCmd.add(new CommandButton(f, QStringLiteral("SetupHelpCmd"), i, u(t::Hilfe)));
    SetupHelpCmd(i).setBounds(SeiteBreite - 1320, SeiteHoehe - 480, 1200, 375);
  }

  // Toolbar page
  Frame& tb = SetupFrame(0);
  SetupLabel1.add(new Label(&tb, QStringLiteral("SetupLabel1"), 4, u(t::Position)));
  SetupLabel1(4).setBounds(240, 120, 2400, 255);
  SetupLabel1(4).setFontBold(true);
  SetupLabel1.add(new Label(&tb, QStringLiteral("SetupLabel1"), 5, u(t::Aussehen)));
  SetupLabel1(5).setBounds(3360, 120, 2400, 255);
  SetupLabel1(5).setFontBold(true);
  for (int i = 0; i < 4; ++i) {
    SetupLine.add(new Line(&tb, QStringLiteral("SetupLine"), i));
    SetupLine(i).setBorderColor(i % 2 ? White : ButtonShadow);
  }
  SetupLine(0).setPoints(240, 420, 2880, 420);
  SetupLine(1).setPoints(240, 435, 2880, 435);
  SetupLine(2).setPoints(3360, 420, 6600, 420);
  SetupLine(3).setPoints(3360, 435, 6600, 435);
  SetupSlider1 = new Slider(&tb, QStringLiteral("SetupSlider1"), -1, Vertical);
  SetupSlider1->setRange(0, 3);
  SetupSlider1->setLargeChange(1);
  SetupSlider1->setBounds(360, 600, 450, 1800);
  for (int i = 0; i < 4; ++i) {
    SetupLabel1.add(new Label(&tb, QStringLiteral("SetupLabel1"), i, u(t::Positionen[i])));
    SetupLabel1(i).setBounds(960, 600 + 520 * i, 1200, 255);
    SetupLabel1(i).setBackColor(Unmarkiert);
  }
  SetupOption1.add(new OptionButton(&tb, QStringLiteral("SetupOption1"), 0, u(t::Stil3D)));
  SetupOption1(0).setBounds(3480, 600, 2400, 255);
  SetupOption1.add(new OptionButton(&tb, QStringLiteral("SetupOption1"), 1, u(t::StilFlach)));
  SetupOption1(1).setBounds(3480, 960, 2400, 255);
  SetupCheck1 = new CheckBox(&tb, QStringLiteral("SetupCheck1"), -1, u(t::Sichtbar));
  SetupCheck1->setBounds(3480, 1440, 2400, 255);

  // Colour page
  Frame& fb = SetupFrame(1);
  SetupShape = new Shape(&fb, QStringLiteral("SetupShape"));
  SetupShape->setBorderWidth(2);
  SetupShape->setBorderColor(Red);
  SetupShape->setBounds(120, 0, 4680, 315);
  SetupShape->setVisible(false);
  for (int i = 0; i < 11; ++i) {
    const int top = 120 + 320 * i;
    SetupLabel2.add(new Label(&fb, QStringLiteral("SetupLabel2"), i, u(t::Farbzeilen[i])));
    SetupLabel2(i).setBounds(240, top, 3480, 255);
    SetupFarbe.add(new Label(&fb, QStringLiteral("SetupFarbe"), i));
    SetupFarbe(i).setBorderStyle(1);
    SetupFarbe(i).setBounds(3780, top, 900, 255);
  }
  SetupCommand3 = new CommandButton(&fb, QStringLiteral("SetupCommand3"), -1, u(t::Standardfarben));
  SetupCommand3->setBounds(4860, 2880, 2100, 375);
  Image1 = new ImageBox(&fb, QStringLiteral("Image1"));
  Image1->setBounds(5580, 360, 720, 720);
  Image1->setPicture(pinsel());

  // Editor page
  Frame& ed = SetupFrame(2);
  const int unterTop[3] = {0, 960, 2280};
  const int unterHoehe[3] = {900, 1260, 900};
  const char* unterTitel[3] = {t::TextfensterBeimStart, t::Absatzformat, t::Lesezeichen};
  for (int i = 0; i < 3; ++i) {
    SetupSubFrame.add(new Frame(&ed, QStringLiteral("SetupSubFrame"), i, u(unterTitel[i])));
    SetupSubFrame(i).setBounds(60, unterTop[i], 5520, unterHoehe[i]);
  }
  SetupOption2.add(new OptionButton(&SetupSubFrame(0), QStringLiteral("SetupOption2"), 0, u(t::EinFenster)));
  SetupOption2(0).setBounds(180, 280, 5220, 255);
  SetupOption2.add(new OptionButton(&SetupSubFrame(0), QStringLiteral("SetupOption2"), 1, u(t::ZweiFenster)));
  SetupOption2(1).setBounds(180, 580, 5220, 255);
  SetupOption3.add(new OptionButton(&SetupSubFrame(1), QStringLiteral("SetupOption3"), 0, u(t::NichtEinruecken)));
  SetupOption3(0).setBounds(180, 280, 5220, 255);
  SetupOption3.add(new OptionButton(&SetupSubFrame(1), QStringLiteral("SetupOption3"), 1, u(t::Einruecken)));
  SetupOption3(1).setBounds(180, 580, 5220, 255);
  SetupChkRightMrgin = new CheckBox(&SetupSubFrame(1), QStringLiteral("SetupChkRightMrgin"), -1, u(t::KeinUmbruch));
  SetupChkRightMrgin->setBounds(180, 900, 5220, 255);
  SetupOption4.add(new OptionButton(&SetupSubFrame(2), QStringLiteral("SetupOption4"), 0, u(t::Verwenden)));
  SetupOption4(0).setBounds(180, 280, 5220, 255);
  SetupOption4.add(new OptionButton(&SetupSubFrame(2), QStringLiteral("SetupOption4"), 1, u(t::NichtVerwenden)));
  SetupOption4(1).setBounds(180, 580, 5220, 255);
  for (int i = 0; i < 6; ++i) {
    SetupImage.add(new ImageBox(&ed, QStringLiteral("SetupImage"), i));
    SetupImage(i).setPicture(vorschau(i));
    SetupImage(i).move(5760, unterTop[i / 2] + 150);
  }

  SetupCommand1 = new CommandButton(this, QStringLiteral("SetupCommand1"), -1, u(t::Uebernehmen));
  SetupCommand1->setBounds(4440, 4560, 1320, 375);
  SetupCommand2 = new CommandButton(this, QStringLiteral("SetupCommand2"), -1, u(t::Abbrechen));
  SetupCommand2->setBounds(5940, 4560, 1320, 375);
  // Enter and Esc both accept.
  setDefaultButton(SetupCommand1);
  setCancelButton(SetupCommand1);

  SetupTabStrip1->onClick = [this] { SetupTabStrip1_Click(); };
  SetupOption1.on(&Control::onClick, [this](int i) { SetupOption1_Click(i); });
  SetupCheck1->onClick = [this] { SetupCheck1_Click(); };
  SetupSlider1->onChange = [this] { SetupLabel1_Click(SetupSlider1->value()); };
  SetupLabel1.on(&Control::onClick, [this](int i) { SetupLabel1_Click(i); });
  SetupFarbe.on(&Control::onClick, [this](int i) { SetupFarbe_Click(i); });
  SetupLabel2.on(&Control::onClick, [this](int i) { SetupFarbe_Click(i); });
  SetupCommand3->onClick = [this] { SetupCommand3_Click(); };
  SetupOption2.on(&Control::onClick, [this](int) { vorschauZeigen(); });
  SetupOption3.on(&Control::onClick, [this](int) { vorschauZeigen(); });
  SetupOption4.on(&Control::onClick, [this](int) { vorschauZeigen(); });
  SetupHelpCmd.on(&Control::onClick, [this](int i) { SetupHelpCmd_Click(i); });
  SetupCommand1->onClick = [this] { SetupCommand1_Click(); };
  SetupCommand2->onClick = [this] { SetupCommand2_Click(); };
  onUnload = [this](int&) { Form_Unload(); };
}

void FrmSetup::Form_Load() {
  uebernommen_ = false;
  Einstellungen& e = einstellungen();

  if (ToolBar* tb = toolbar()) {
    SetupSlider1->setValue(tb->align() - 1);
    SetupOption1(e.Toolbar.Stil == 1 ? 1 : 0).setValue(true);
    SetupCheck1->setValue(tb->visible() ? 1 : 0);
    positionMarkieren(SetupSlider1->value());
    altePosition_ = tb->align();
    alteSichtbarkeit_ = tb->visible();
  } else {
    SetupOption1(e.Toolbar.Stil == 1 ? 1 : 0).setValue(true);
    SetupCheck1->setValue(e.Toolbar.Sichtbar ? 1 : 0);
  }
  alterStil_ = e.Toolbar.Stil;

  for (int i = 0; i < 11; ++i) SetupFarbe(i).setBackColor(static_cast<OleColor>(e.Farben[i]));

  SetupOption2(e.OptZweiFenster == 0 ? 0 : 1).setValue(true);
  SetupOption3(e.OptHaengenderEinzug ? 1 : 0).setValue(true);
  SetupOption4(e.OptLesezeichen ? 0 : 1).setValue(true);
  SetupChkRightMrgin->setValue(e.OptKeinUmbruch ? 1 : 0);
  vorschauZeigen();

  SetupTabStrip1->setSelectedIndex(1);
}

void FrmSetup::SetupTabStrip1_Click() {
  const int gewaehlt = SetupTabStrip1->selectedIndex() - 1;
  for (int i = 0; i < 3; ++i) SetupFrame(i).setLeft(i == gewaehlt ? 0 : -SetupFrame(i).width());
}

void FrmSetup::SetupOption1_Click(int index) {
  einstellungen().Toolbar.Stil = static_cast<int16_t>(index);
  if (ToolBar* tb = toolbar()) tb->setStyle(index);
}

void FrmSetup::SetupCheck1_Click() {
  if (ToolBar* tb = toolbar()) tb->setVisible(SetupCheck1->value() != 0);
}

void FrmSetup::positionMarkieren(int index) {
  for (int i = 0; i < 4; ++i) SetupLabel1(i).setBackColor(i == index ? Markiert : Unmarkiert);
}

void FrmSetup::SetupLabel1_Click(int index) {
  if (index < 0 || index > 3) return;  // the headings
  SetupSlider1->setValue(index);
  positionMarkieren(index);
  if (ToolBar* tb = toolbar()) tb->setAlign(index + 1);
}

void FrmSetup::SetupFarbe_Click(int index) {
  Label& feld = SetupFarbe(index);
  CommonDialog& dialog = dialogUmgebung().CMDialog1();
  try {
    SetupShape->setTop(feld.top() - 30);
    SetupShape->setVisible(true);
    dialog.color = feld.backColor();
    dialog.flags = 3;
    const bool gewaehlt = dialog.showColor();
    SetupShape->setVisible(false);
    if (!gewaehlt) return;
    const OleColor farbe = dialog.color;
    feld.setBackColor(farbe);
    AendereFarbe(static_cast<int16_t>(index), static_cast<int32_t>(farbe));
  } catch (const runtime::Error&) {
    SetupShape->setVisible(false);
  }
}

void FrmSetup::SetupCommand3_Click() {
  for (int i = 0; i < 11; ++i) {
    SetupFarbe(i).setBackColor(static_cast<OleColor>(StandardFarben[i]));
    AendereFarbe(static_cast<int16_t>(i), StandardFarben[i]);
  }
}

void FrmSetup::vorschauZeigen() {
  SetupImage(0).setVisible(SetupOption2(0).value());
  SetupImage(1).setVisible(!SetupOption2(0).value());
  SetupImage(2).setVisible(SetupOption3(0).value());
  SetupImage(3).setVisible(!SetupOption3(0).value());
  SetupImage(4).setVisible(SetupOption4(0).value());
  SetupImage(5).setVisible(!SetupOption4(0).value());
}

void FrmSetup::SetupHelpCmd_Click(int index) { DisplayHelp(120 + index); }

void FrmSetup::SetupCommand1_Click() {
  Einstellungen& e = einstellungen();
  for (int i = 0; i < 11; ++i) e.Farben[i] = static_cast<int32_t>(SetupFarbe(i).backColor());
  uebernommen_ = true;
  e.OptZweiFenster = SetupOption2(1).value() ? 1 : 0;
  if (ToolBar* tb = toolbar()) {
    e.Toolbar.Position = static_cast<int16_t>(tb->align());
    e.Toolbar.Sichtbar = tb->visible();
  }

  const bool einruecken = SetupOption3(1).value();
  const bool keinUmbruch = SetupChkRightMrgin->value() != 0;
  if (einruecken != e.OptHaengenderEinzug || keinUmbruch != e.OptKeinUmbruch) {
    e.OptHaengenderEinzug = einruecken;
    e.OptKeinUmbruch = keinUmbruch;
    const auto dokumente = geladeneFenster(QStringLiteral("frmNotePad"));
    if (!dokumente.empty()) {
      StilleAenderung still;
      for (Window* w : dokumente) {
        if (istDisassembling(*w)) continue;
        RichTextBox* r = richTextVon(*w, QStringLiteral("RichTextBox1"));
        if (!r) continue;
        const int start = r->SelStart();
        r->beginUpdate();
        r->select(0, r->TextLength());
        r->setSelIndent(120);
        r->setSelHangingIndent(e.OptHaengenderEinzug ? 600 : 0);
        r->setRightMargin(e.OptKeinUmbruch ? 12000 : 0);
        r->setSelStart(start);
        r->endUpdate();
      }
    }
  }

  e.OptLesezeichen = SetupOption4(0).value();
  if (!e.OptLesezeichen) {
    const auto dokumente = geladeneFenster(QStringLiteral("frmNotePad"));
    if (!dokumente.empty()) {
      StilleAenderung still;
      for (Window* w : dokumente)
        if (RichTextBox* r = richTextVon(*w, QStringLiteral("RichTextBox1")))
          dialogUmgebung().LesezeichenEntfernen(*r);
    }
  }
  unload();
}

void FrmSetup::SetupCommand2_Click() {
  uebernommen_ = false;
  unload();
}

void FrmSetup::Form_Unload() {
  if (uebernommen_) return;
  einstellungen().Toolbar.Stil = static_cast<int16_t>(alterStil_);
  if (ToolBar* tb = toolbar()) {
    tb->setAlign(altePosition_);
    tb->setStyle(alterStil_);
    tb->setVisible(alteSichtbarkeit_);
  }
  for (int i = 0; i < 11; ++i) AendereFarbe(static_cast<int16_t>(i), einstellungen().Farben[i]);
}

void FrmSetup::AendereFarbe(int16_t index, int32_t farbe) {
  const auto c = static_cast<OleColor>(farbe);
  auto grids = [c](const char* klasse, const char* name, bool fest) {
    for (Window* w : geladeneFenster(QString::fromLatin1(klasse)))
      if (auto* g = w->surface()->findChild<FlexGrid*>(QString::fromLatin1(name))) {
        if (fest) g->setBackColorFixed(c);
        else g->setBackColor(c);
      }
  };
  switch (index) {
    case 0:
      if (MdiFrame* f = MdiFrame::instance()) {
        f->setBackColor(c);
        f->mdiArea()->setBackground(toQColor(c));
      }
      break;
    case 1:
    case 3:
      for (Window* w : geladeneFenster(QStringLiteral("frmNotePad")))
        if (istDisassembling(*w) == (index == 3))
          if (RichTextBox* r = richTextVon(*w, QStringLiteral("RichTextBox1"))) r->setBackColor(c);
      if (index == 3)
        for (Window* w : geladeneFenster(QStringLiteral("NotizFrm")))
          if (RichTextBox* r = richTextVon(*w, QStringLiteral("Nrtb"))) r->setBackColor(c);
      break;
    case 2:
      for (Window* w : geladeneFenster(QStringLiteral("frmCompile"))) {
        if (RichTextBox* r = richTextVon(*w, QStringLiteral("Text1"))) r->setBackColor(c);
        else if (Control* k = w->control(QStringLiteral("Text1"))) k->setBackColor(c);
      }
      break;
    case 4:
      for (Window* w : geladeneFenster(QStringLiteral("frmListing")))
        if (RichTextBox* r = richTextVon(*w, QStringLiteral("RichTextBox1"))) r->setBackColor(c);
      break;
    case 5: grids("frmHexDump", "MSFlexGrid1", true); break;
    case 6: grids("frmHexDump", "MSFlexGrid1", false); break;
    case 7: grids("frmBinDump", "MSBinGrid", true); break;
    case 8: grids("frmBinDump", "MSBinGrid", false); break;
    case 9:
      for (Window* w : geladeneFenster(QStringLiteral("frmDateivergleich"))) w->setBackColor(c);
      break;
    case 10: {
      // The colouring operations take the comment colour from Farben(10): lend them
      // the new one, and give the old one back on every exit.
      struct Leihe {
        int32_t& ziel;
        int32_t alt;
        ~Leihe() { ziel = alt; }
      } leihe{einstellungen().Farben[10], std::exchange(einstellungen().Farben[10], farbe)};
      DialogUmgebung& umgebung = dialogUmgebung();
      for (Window* w : Window::loaded()) {
        RichTextBox* r = richTextVon(*w, QStringLiteral("RichTextBox1"));
        if (!r) continue;
        if (w->className() == QLatin1String("frmNotePad")) {
          umgebung.setChangeAus(true);
          try {
            umgebung.MakiereKommentare(*r);
          } catch (...) {
            umgebung.setChangeAus(false);
            throw;
          }
          umgebung.setChangeAus(false);
        } else if (w->className() == QLatin1String("frmListing")) {
          umgebung.ListingEinfaerben(*r);
        }
      }
      break;
    }
    default:
      break;
  }
}

void EinstellungenZeigen() { instanceOf<FrmSetup>().showModal(); }

}  // namespace tavrin::shell

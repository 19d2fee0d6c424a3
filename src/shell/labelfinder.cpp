// The label finder.
#include "shell/labelfinder.h"

#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "platform/grid.h"
#include "platform/richtext.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "shell/config/konfiguration.h"
#include "shell/dialogtexte.h"
#include "shell/dialogumgebung.h"

namespace tavrin::shell {

using namespace platform;
namespace t = dialogtexte;

int32_t Labelfinder::FensterLinks = 0;
int32_t Labelfinder::FensterOben = 0;

namespace {

constexpr int NrBreite = 350;
constexpr int ScrollbarBreite = 240;

std::string_view zeileOhneUmbruch(std::string_view text, size_t start, size_t& naechste) {
  const size_t ende = text.find("\r\n", start);
  if (ende == std::string_view::npos) {
    naechste = text.size() + 1;
    return text.substr(start);
  }
  naechste = ende + 2;
  return text.substr(start, ende - start);
}

bool istLabelZeile(std::string_view zeile) {
  std::string code(zeile.substr(0, zeile.find(';')));
  std::erase(code, '\t');
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return !code.empty() && code.back() == ':';
}

// The label column's width: what the list shows inside its frame, less the number
// column and, when the rows need it, the vertical bar (at least 240 twips). Columns
// wider than that would bring up the horizontal bar with nothing more to show.
int labelSpalte(const FlexGrid& g, size_t eintraege) {
  const QTableView* v = g.view();
  const int rahmen = toTwips(2 * v->frameWidth());
  int hoehe = 0;
  for (int r = 0; r < g.Rows(); ++r) hoehe += g.RowHeight(r);
  const bool leiste = eintraege > 11 || hoehe > g.Height() - rahmen;
  const int leisteBreite = std::max(ScrollbarBreite, toTwips(v->verticalScrollBar()->sizeHint().width()));
  return g.Width() - rahmen - g.ColWidth(0) - (leiste ? leisteBreite : 0);
}

}  // namespace

std::vector<std::string> labelZeilen(std::string_view text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  for (size_t start = 0, naechste = 0; start <= text.size(); start = naechste) {
    const std::string_view zeile = zeileOhneUmbruch(text, start, naechste);
    if (istLabelZeile(zeile)) out.emplace_back(zeile);
  }
  return out;
}

int zeilenPosition(std::string_view text, std::string_view gesucht) {
  for (size_t start = 0, naechste = 0; start <= text.size(); start = naechste)
    if (zeileOhneUmbruch(text, start, naechste) == gesucht) return int(start);
  return -1;
}

void LabellisteErstellen() {
  std::vector<std::string>& liste = dialogUmgebung().LabelListe();
  liste.assign(1, t::KeineLabel);
  RichTextBox* dokument = dialogUmgebung().aktuellesDokument();
  if (!dokument) return;
  std::vector<std::string> zeilen = labelZeilen(dokument->Text());
  if (!zeilen.empty()) liste = std::move(zeilen);
}

Labelfinder::Labelfinder()
    : Window(QStringLiteral("Labelfinder"), WindowKind::ToolWindow, BorderFixedToolWindow) {
  setCaption(QString::fromUtf8(t::LabelfinderTitel));
  setBounds(0, 0, 4500, 4200);

  MnAnzeigen = menus().addItem(QStringLiteral("MnAnzeigen"), QString::fromUtf8(t::Anzeigen));
  MnSort = menus().addItem(QStringLiteral("MnSort"), QString::fromUtf8(t::Sortieren));
  MnClose = menus().addItem(QStringLiteral("MnClose"), QString::fromUtf8(t::Schliessen));

  // The two buttons lie behind the grid: they only give Enter and Esc their meaning.
  LFCmd1 = new CommandButton(this, QStringLiteral("LFCmd1"), -1, QString::fromUtf8(t::OkKurz));
  LFCmd1->setBounds(120, 120, 600, 300);
  LFCmd2 = new CommandButton(this, QStringLiteral("LFCmd2"), -1, QString::fromUtf8(t::Esc));
  LFCmd2->setBounds(840, 120, 600, 300);
  setDefaultButton(LFCmd1);
  setCancelButton(LFCmd2);
  LFLbl1 = new Label(this, QStringLiteral("LFLbl1"));
  LFLbl1->setAutoSize(true);
  LFLbl1->setVisible(false);

  LabelFinderFg = new FlexGrid(surface());
  LabelFinderFg->setObjectName(QStringLiteral("LabelFinderFg"));

  MnAnzeigen->onClick = [this] { MnAnzeigen_Click(); };
  MnSort->onClick = [this] { MnSort_Click(); };
  MnClose->onClick = [this] { MnClose_Click(); };
  LFCmd1->onClick = [this] { MnAnzeigen_Click(); };
  LFCmd2->onClick = [this] { MnClose_Click(); };
  connect(LabelFinderFg, &FlexGrid::DblClick, this, [this] { guarded([this] { MnAnzeigen_Click(); }); });
  connect(LabelFinderFg, &FlexGrid::MouseMove, this,
          [this](int, int, double, double) { guarded([this] { LabelFinderFg_MouseMove(); }); });
  Form_Load();
}

void Labelfinder::Form_Load() {
  if (FensterLinks + FensterOben != 0) {
    move(FensterLinks, FensterOben);
  } else if (MdiFrame* f = MdiFrame::instance()) {
    move(f->scaleWidth() / 2 - width() / 2, f->scaleHeight() / 2 - height() / 2);
  }

  LabellisteErstellen();
  const std::vector<std::string>& liste = dialogUmgebung().LabelListe();

  FlexGrid& g = *LabelFinderFg;
  g.setLeft(0);
  g.setTop(0);
  g.setWidth(scaleWidth());
  g.setHeight(scaleHeight());
  const Einstellungen& e = einstellungen();
  g.setBackColorFixed(uint32_t(e.Farben[5]));
  g.setBackColor(uint32_t(e.Farben[6]));
  g.setBackColorSel(uint32_t(e.Farben[6]));
  g.setCols(2);
  g.setFixedCols(1);
  g.setRows(1);
  g.setFixedRows(1);
  g.setFormatString(t::LabelFormat);
  g.setColWidth(0, NrBreite);
  g.setColWidth(1, labelSpalte(g, liste.size()));

  for (size_t i = 0; i < liste.size(); ++i) {
    std::string zeile;
    for (char c : liste[i]) {
      if (c == '\t') zeile += "   ";
      // A bookmark is pictures in the line, no part of the name.
      else if (c != RichTextBox::kPictureChar) zeile += c;
    }
    zeile.erase(0, zeile.find_first_not_of(' ') == std::string::npos ? zeile.size() : zeile.find_first_not_of(' '));
    g.AddItem(std::to_string(i + 1));
    g.setTextMatrixQ(g.Rows() - 1, 1, fromAnsi(zeile));
  }
  // From a thousand labels on, the numbers need more than the usual width.
  g.fitColWidth(0, NrBreite);
  g.setColWidth(1, labelSpalte(g, liste.size()));
  g.setRow(1);
  g.setCol(1);
  // The keyboard works in the list from the start.
  g.setFocus();

  int16_t& sortierung = dialogUmgebung().LabelSortierung();
  sortierung = int16_t(1 - sortierung);
  MnSort_Click();
}

void Labelfinder::MnSort_Click() {
  int16_t& sortierung = dialogUmgebung().LabelSortierung();
  sortierung = int16_t(1 - sortierung);
  FlexGrid& g = *LabelFinderFg;
  g.setRow(g.Row());
  g.setCol(sortierung);
  g.setSort(FlexGrid::flexSortGenericAscending);
  g.setCol(1);
  MnSort->setCaption(QString::fromUtf8(sortierung == 1 ? t::Resortieren : t::Sortieren));
}

void Labelfinder::MnAnzeigen_Click() {
  const std::vector<std::string>& liste = dialogUmgebung().LabelListe();
  const int i = LabelFinderFg->TextMatrixQ(LabelFinderFg->Row(), 0).toInt() - 1;
  if (i >= 0 && size_t(i) < liste.size() && liste[size_t(i)] != t::KeineLabel) {
    if (RichTextBox* dokument = dialogUmgebung().aktuellesDokument()) {
      // To the end first, so that the label line comes to the top of the window.
      dokument->setSelStart(dokument->TextLength());
      const int position = zeilenPosition(dokument->Text(), liste[size_t(i)]);
      if (position >= 0) dokument->setSelStart(position);
    }
  }
  MnClose_Click();
}

void Labelfinder::MnClose_Click() {
  FensterLinks = left();
  FensterOben = top();
  unload();
}

void Labelfinder::LabelFinderFg_MouseMove() {
  FlexGrid& g = *LabelFinderFg;
  QString tipp;
  if (g.MouseCol() == 1 && g.MouseRow() >= g.FixedRows() && g.MouseRow() < g.Rows()) {
    LFLbl1->setCaption(g.TextMatrixQ(g.MouseRow(), 1));
    if (LFLbl1->width() > g.ColWidth(1)) tipp = LFLbl1->caption();
  }
  g.setToolTipText(toAnsi(tipp));
}

void LabelfinderZeigen() { instanceOf<Labelfinder>().showModal(); }

}  // namespace tavrin::shell

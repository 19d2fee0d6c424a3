// The calendar window.
#include "tools/kalender.h"

#include <QDate>
#include <cmath>

#include "platform/bars.h"
#include "platform/menu.h"
#include "tools/werkzeuge.h"
#include "tools/werkzeugtexte.h"

namespace tavrin::tools {

using namespace platform;

namespace {
constexpr OleColor DunklerSchatten = 0x80000015u;
}

void werkzeugleisteVerbergen() {
  MdiFrame* f = MdiFrame::instance();
  if (!f) return;
  if (auto* leiste = f->find<ToolBar>(QStringLiteral("Toolbar1")))
    for (int i = 6; i <= leiste->buttonCount(); ++i) leiste->button(i).setVisible(false);
  if (MenuItem* m = f->menuItem(QStringLiteral("mnEdit"))) m->setVisible(false);
}

FrmKalender::FrmKalender()
    : Window(QStringLiteral("frmKalender"), kindDesHauptfensters()) {
  setCaption(QString::fromUtf8(texte::KalenderTitel));
  setBackColor(DunklerSchatten);
  MonthView1 = new MonthView(this, QStringLiteral("MonthView1"));
  MonthView1->move(0, 0);
  onActivate = [] { werkzeugleisteVerbergen(); };
  onResize = [this] {
    // The frame applies its own size after raising the event; fit once it is done.
    if (!Anpassung) QMetaObject::invokeMethod(this, [this] { Form_Resize(); }, Qt::QueuedConnection);
  };
  Form_Load();
}

void FrmKalender::Form_Load() {
  MonthView1->setValue(QDate::currentDate());
  innenAnpassen();
}

// The client area is exactly the months shown.
void FrmKalender::innenAnpassen() {
  if (windowState() != StateNormal) return;
  Anpassung = true;
  innengroesse(*this, MonthView1->width(), MonthView1->height());
  Anpassung = false;
}

void FrmKalender::Form_Resize() {
  if (Anpassung || isUnloaded()) return;
  const int zustand = windowState();
  if (zustand == StateMinimized) return;
  if (zustand == StateMaximized) {
    MonthView1->move((scaleWidth() - MonthView1->width()) / 2, (scaleHeight() - MonthView1->height()) / 2);
    return;
  }
  int spalten = scaleWidth() / MonthView::ColumnStep + 1;
  int zeilen = static_cast<int>(std::floor((scaleHeight() - 1) / double(MonthView::RowStep))) + 1;
  if (zeilen * spalten > 12) zeilen = 12 / spalten;
  if (zeilen * spalten >= 1 && zeilen * spalten <= 12) {
    // No more months than the work area holds: a window snapped past its edge would
    // make the area scroll, the other windows' buttons under its bars.
    auto passt = [this](int s, int z) {
      return passtInDenArbeitsbereich(*this, MonthView::MonthWidth + (s - 1) * MonthView::ColumnStep,
                                      MonthView::MonthHeight + (z - 1) * MonthView::RowStep);
    };
    while (spalten > 1 && !passt(spalten, 1)) --spalten;
    while (zeilen > 1 && !passt(spalten, zeilen)) --zeilen;
    MonthView1->setMonthRows(1);
    MonthView1->setMonthColumns(spalten);
    MonthView1->setMonthRows(zeilen);
  }
  MonthView1->move(0, 0);
  innenAnpassen();
}

}  // namespace tavrin::tools

// Every window of the program, opened through the menus as a user would, at the
// program's own UI font: no caption (label, check box, option, button, frame, tab,
// column heading) is wider than the room its control gives it.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTabBar>
#include <QDir>
#include <set>

#include "platform/application.h"
#include "platform/bars.h"
#include "platform/grid.h"
#include "platform/system.h"
#include "platform/twips.h"
#include "shell/compilerdialog.h"
#include "shell/suchdialog.h"
#include "fensterrundgang.h"
#include "shelltest.h"

using namespace tavrin::shell;
using namespace tavrin::shell::testing;
using namespace tavrin::platform;

namespace {

QString ohneZugriffstaste(QString t) {
  t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return t;
}

// Width a single-line text needs at the widget's font.
int textbreite(const QWidget* w, const QString& text) {
  int breite = 0;
  for (const QString& zeile : ohneZugriffstaste(text).split(QLatin1Char('\n')))
    breite = std::max(breite, w->fontMetrics().horizontalAdvance(zeile));
  return breite;
}

// Height the lines of a text need at the widget's font (descenders included).
int zeilenhoehe(const QWidget* w, const QString& text) {
  return static_cast<int>(text.count(QLatin1Char('\n')) + 1) * w->fontMetrics().height();
}

// The room a tab needs: its caption and the style's padding on both sides.
int tabbreite(const QWidget* w, const QString& caption) {
  return textbreite(w, caption) + std::max(20, w->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, w));
}

// One line per caption that does not fit: "window/control: caption needs n, has m".
void pruefen(Window& fenster, std::set<std::string>& fehler) {
  auto melden = [&](const QString& wo, const QString& text, int braucht, int hat) {
    if (braucht > hat)
      fehler.insert((fenster.className() + "/" + wo + ": \"" + ohneZugriffstaste(text) + "\" braucht " +
                     QString::number(braucht) + " px, hat " + QString::number(hat))
                        .toStdString());
  };
  for (Control* c : fenster.controls()) {
    QWidget* w = c->widget();
    if (!w) continue;
    const QString wo = c->path();
    // A text that was not converted from Windows-1252 shows the replacement character.
    QStringList texte{w->toolTip(), c->valueText(), w->property("text").toString(), w->property("title").toString()};
    if (auto* liste = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < liste->count(); ++i) texte << liste->itemText(i);
    for (const QString& text : texte)
      if (text.contains(QChar::ReplacementCharacter))
        fehler.insert((fenster.className() + "/" + wo + ": \"" + text + "\" falsch kodiert").toStdString());
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (b && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
      if (b->text().isEmpty()) continue;
      if (w->height() >= 2 * w->fontMetrics().height()) {
        // A tall check box or option wraps its caption beside its indicator.
        const int rest = w->width() - (b->sizeHint().width() - textbreite(w, b->text()));
        const QRect noetig = w->fontMetrics().boundingRect(QRect(0, 0, rest, 100000), Qt::TextWordWrap,
                                                           ohneZugriffstaste(b->text()));
        melden(wo, b->text(), noetig.height(), w->height());
        melden(wo, b->text(), noetig.width(), rest);
      } else {
        melden(wo, b->text(), b->sizeHint().width(), w->width());
        melden(wo + " (H\u00f6he)", b->text(), zeilenhoehe(w, b->text()), w->height());
      }
    } else if (auto* p = qobject_cast<QPushButton*>(w)) {
      if (!p->text().isEmpty()) melden(wo, p->text(), textbreite(w, p->text()) + 6, w->width());
      // A button cut off by the edge of what holds it (often the window's own bottom);
      // one wholly beyond it is put away on purpose (the find dialog's replace row).
      const QWidget* halter = w->parentWidget();
      if (const QRect g = w->geometry(); halter && !p->text().isEmpty() && halter->rect().intersects(g)) {
        melden(wo + " (unten)", p->text(), g.bottom(), halter->height() - 1);
        melden(wo + " (rechts)", p->text(), g.right(), halter->width() - 1);
      }
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (!g->title().isEmpty()) melden(wo, g->title(), textbreite(w, g->title()) + 12, w->width());
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      const QString text = l->text();
      if (text.isEmpty() || l->textFormat() == Qt::RichText) continue;
      const QRect raum = l->contentsRect();
      if (l->wordWrap()) {
        const QRect noetig = l->fontMetrics().boundingRect(QRect(0, 0, raum.width(), 100000),
                                                           Qt::TextWordWrap, ohneZugriffstaste(text));
        melden(wo, text, noetig.height(), raum.height() + 1);
        melden(wo, text, noetig.width(), raum.width());
      } else {
        melden(wo, text, textbreite(w, text), raum.width());
        melden(wo + " (H\u00f6he)", text, zeilenhoehe(w, text), raum.height() + 1);
      }
    } else if (auto* t = dynamic_cast<TabStrip*>(c)) {
      if (!t->multiRow()) {
        int summe = 0;
        for (int i = 1; i <= t->tabCount(); ++i) summe += tabbreite(w, t->tab(i).caption);
        melden(wo, "Reiter", summe, w->width());
      } else {
        // Several rows: every tab fits the strip's width, and all rows its height.
        int reihen = 1, x = 0;
        for (int i = 1; i <= t->tabCount(); ++i) {
          const int b = tabbreite(w, t->tab(i).caption);
          melden(wo, t->tab(i).caption, b, w->width());
          if (x > 0 && x + b > w->width()) {
            ++reihen;
            x = 0;
          }
          x += b;
        }
        melden(wo, "Reiter in " + QString::number(reihen) + " Reihen", reihen * (w->fontMetrics().height() + 10),
               w->height());
      }
    }
  }
  // A left-aligned caption runs into the text of the label beside it on its row.
  std::vector<QLabel*> zeilen;
  for (Control* c : fenster.controls())
    if (auto* l = qobject_cast<QLabel*>(c->widget()); l && l->isVisibleTo(fenster.surface()) && !l->text().isEmpty() &&
                                                     !l->wordWrap() && l->textFormat() != Qt::RichText)
      zeilen.push_back(l);
  for (QLabel* a : zeilen) {
    if (!(a->alignment() & Qt::AlignLeft) || a->text().contains(QLatin1Char('\n'))) continue;
    const int ende = a->x() + a->contentsRect().left() + textbreite(a, a->text());
    for (QLabel* b : zeilen) {
      if (b == a || b->parentWidget() != a->parentWidget() || b->x() <= a->x()) continue;
      const bool zeile = b->y() < a->y() + a->height() && a->y() < b->y() + b->height();
      if (zeile && b->x() < ende + 4)
        melden(a->objectName() + " / " + b->objectName() + " (Abstand)", a->text() + b->text(), ende + 4, b->x());
    }
  }
  // Column headings of the grids.
  for (FlexGrid* g : fenster.surface()->findChildren<FlexGrid*>()) {
    if (g->Rows() == 0 || g->FixedRows() == 0) continue;
    for (int col = 0; col < g->Cols(); ++col) {
      const QString text = g->TextMatrixQ(0, col);
      if (text.isEmpty() || g->ColWidth(col) <= 0) continue;
      melden(g->objectName() + "(" + QString::number(col) + ")", text, textbreite(g, text) + 6,
             toPixels(g->ColWidth(col)));
    }
  }
}

}  // namespace

using Beschriftungen = ShellTest;

TEST_F(Beschriftungen, EveryWindowShowsItsCaptionsWhole) {
  rundgangVorbereiten(pfad);
  starten();
  std::set<std::string> fehler;
  std::set<QString> gesehen;
  Fensterrundgang rundgang(mdi, pfad, [&](Window& w) {
    gesehen.insert(w.className());
    pruefen(w, fehler);
  });

  // Windows opened by code, not by a plain menu entry.
  frmCompile().show();
  SuchenDialog();
  if (FrmFind* d = frmFindGeladen()) d->FindCheckErsetzen->setValue(1);
  rundgang.allePruefen();
  rundgang.aufraeumen();

  ASSERT_NO_FATAL_FAILURE(rundgang.menues());

  for (const char* klasse : {"frmMDI", "frmNotePad", "frmFind", "frmCompile", "FrmSetup", "frmEndungen",
                             "frmControllerwahl", "frmCPUTreiber", "Labelfinder", "frmPins", "Assistent515",
                             "frmListing", "frmHexDump", "frmBinDump"})
    EXPECT_TRUE(gesehen.count(QString::fromLatin1(klasse))) << klasse << " was not opened";
  std::string alle;
  for (const std::string& f : fehler) alle += "\n  " + f;
  EXPECT_TRUE(fehler.empty()) << fehler.size() << " Beschriftungen abgeschnitten:" << alle;
}

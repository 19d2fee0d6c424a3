// Arranging the windows through the "Fenster" menu, with the calendar among documents
// and a wizard: the calendar snaps to whole months after it gets its place, wider or
// taller than that place; still no scroll bar comes, and every window lies whole in
// the work area, its close box and buttons in sight, also when the area was scrolled.
#include <QApplication>
#include <QDeadlineTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QRegion>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/controls.h"
#include "platform/twips.h"
#include "../warten.h"
#include "shelltest.h"
#include "tools/kalender.h"
#include "wizards/framework/assistent.h"

using namespace tavrin::shell;
using namespace tavrin::shell::testing;
using namespace tavrin::platform;

namespace {

// The rectangle of a widget in the work area's coordinates.
QRect imBereich(const frmMDI& mdi, const QWidget* w) {
  QWidget* view = mdi.mdiArea()->viewport();
  return QRect(w->mapTo(view, QPoint(0, 0)), w->size());
}

// The caption bar of a window as far as it shows: a frame lower than its title bar
// shows only that much of it.
QRect titelleiste(const QWidget* rahmen) {
  const QRect r = rahmen->geometry();
  return QRect(r.topLeft(), QSize(r.width(), std::clamp(r.height() - rahmen->contentsRect().height(), 0, r.height())));
}

// Lets an arrangement finish: windows that size themselves once placed do so in posted
// events, and the frame settles them after that. Done once three rounds of events in a
// row move and raise no window; false when the windows never came to rest (the bound
// only ends a test that would hang).
[[nodiscard]] bool bisRuhig(const frmMDI& mdi) {
  const auto lage = [&] {
    std::vector<QRect> v;
    for (QMdiSubWindow* s : mdi.mdiArea()->subWindowList(QMdiArea::StackingOrder)) v.push_back(s->geometry());
    return v;
  };
  QDeadlineTimer frist(std::chrono::minutes(5));
  std::vector<QRect> vorher = lage();
  for (int still = 0; still < 3;) {
    if (frist.hasExpired()) return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const std::vector<QRect> jetzt = lage();
    still = jetzt == vorher ? still + 1 : 0;
    vorher = jetzt;
  }
  return true;
}

// The largest rectangle of the area's top `hoch` pixels that no fixed window meets and
// that holds `mindest`; 0 where none does. Its sides lie on the area's or a window's.
long long groessteFreieFlaeche(int breite, int hoch, const std::vector<QRect>& feste, QSize mindest) {
  std::vector<int> xs{0, breite}, ys{0, hoch};
  for (const QRect& r : feste) {
    xs.insert(xs.end(), {std::clamp(r.left(), 0, breite), std::clamp(r.right() + 1, 0, breite)});
    ys.insert(ys.end(), {std::clamp(r.top(), 0, hoch), std::clamp(r.bottom() + 1, 0, hoch)});
  }
  long long groesste = 0;
  for (int x0 : xs)
    for (int x1 : xs)
      for (int y0 : ys)
        for (int y1 : ys) {
          const QRect r(x0, y0, x1 - x0, y1 - y0);
          if (r.width() < mindest.width() || r.height() < mindest.height()) continue;
          if (std::none_of(feste.begin(), feste.end(), [&](const QRect& f) { return f.intersects(r); }))
            groesste = std::max(groesste, static_cast<long long>(r.width()) * r.height());
        }
  return groesste;
}

// The room the documents get between the fixed windows stacked in a column at each side
// of the area (its top `hoch` pixels), the best way of sharing them out; 0 where no way
// leaves the documents `mindest`.
long long zwischenSpalten(int breite, int hoch, const std::vector<QSize>& feste, QSize mindest) {
  long long beste = 0;
  for (unsigned links = 0; links < (1u << feste.size()); ++links) {
    int breit[2] = {0, 0}, lang[2] = {0, 0};
    for (size_t i = 0; i < feste.size(); ++i) {
      const int s = links >> i & 1;
      breit[s] = std::max(breit[s], feste[i].width());
      lang[s] += feste[i].height();
    }
    const int rest = breite - breit[0] - breit[1];
    if (std::max(lang[0], lang[1]) <= hoch && rest >= mindest.width() && hoch >= mindest.height())
      beste = std::max(beste, static_cast<long long>(rest) * hoch);
  }
  return beste;
}

}  // namespace

class Anordnen : public ShellTest {
 protected:
  // The main window at that size in pixels with that many documents, then the fixed
  // windows opened from the menus in the order given (A wizard, K calendar, P puzzle).
  void aufstellen(int breite, int hoehe, int dokumente, const char* werkzeuge, std::map<char, Window*>& werkzeug) {
    starten();
    mdi->setBounds(0, 0, breite * 15, hoehe * 15);
    mdi->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi->frameWidget(), tavrin::testhilfe::kGeduldMs));
    for (int i = 1; i < dokumente; ++i) NeuesDokument();
    const std::map<char, const char*> eintraege = {{'A', "MnAssist51"}, {'K', "MnHelpKalender"}, {'P', "MnSpiel"}};
    for (const char* c = werkzeuge; *c; ++c) {
      Dokument(1)->menuItem(eintraege.at(*c))->click();
      werkzeug[*c] = mdi->activeChild();
    }
  }

  // 56 documents of which 52 lie as icons, then arranged from the menu bar in sight with
  // the last document or that fixed window active.
  void ueberDenSymbolen(int breite, int hoehe, const char* werkzeuge, char aktiv, const char* befehl,
                        std::map<char, Window*>& werkzeug) {
    ASSERT_NO_FATAL_FAILURE(aufstellen(breite, hoehe, 56, werkzeuge, werkzeug));
    for (int i = 1; i <= 52; ++i) Dokument(i)->setWindowState(StateMinimized);
    (aktiv == 'D' ? Dokument(56) : werkzeug.at(aktiv))->setFocus();
    QCoreApplication::processEvents();
    MenuItem* m = mdi->activeChild()->menuItem(befehl);
    (m ? m : mdi->menuItem(befehl))->click();
    ASSERT_TRUE(bisRuhig(*mdi)) << "the windows never came to rest";
  }
};

TEST_F(Anordnen, EveryWindowLiesWholeInTheAreaWithNoScrollBar) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  // Main windows of several sizes: the calendar's slot ends at another point of a month.
  const std::pair<int, int> groessen[] = {{15000, 11000}, {13500, 10050}, {18000, 12600}, {21000, 14500}, {21000, 22000}};
  int ohneUeberdeckung = 0;
  for (const auto& [breite, hoehe] : groessen) {
    SCOPED_TRACE(std::to_string(breite) + "x" + std::to_string(hoehe));
    starten();
    mdi->setBounds(0, 0, breite, hoehe);
    mdi->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi->frameWidget(), tavrin::testhilfe::kGeduldMs));
    NeuesDokument();
    NeuesDokument();
    Dokument(1)->menuItem("MnAssist51")->click();
    auto* assistent = dynamic_cast<tavrin::wizards::AssistentBasis*>(mdi->activeChild());
    ASSERT_NE(assistent, nullptr);
    Dokument(2)->menuItem("MnHelpKalender")->click();
    auto* kalender = dynamic_cast<tavrin::tools::FrmKalender*>(mdi->activeChild());
    ASSERT_NE(kalender, nullptr);
    for (int i : {1, 2, 3}) Dokument(i)->setFocus();  // over the calendar
    QCoreApplication::processEvents();

    // A document dragged half out of the area, which the user has scrolled to its end.
    QMdiArea* bereich = mdi->mdiArea();
    QWidget* hinaus = Dokument(1)->frameWidget();
    hinaus->move(bereich->viewport()->width() - 60, bereich->viewport()->height() - 60);
    QCoreApplication::processEvents();
    for (QScrollBar* leiste : {bereich->horizontalScrollBar(), bereich->verticalScrollBar()}) {
      ASSERT_TRUE(leiste->isVisible());
      leiste->setValue(leiste->maximum());
    }
    for (const char* eintrag : {"mnuWTile", "mnuWCascade", "mnuWTile"}) {
      SCOPED_TRACE(eintrag);
      // From the menu bar in sight: the calendar's own has none, the main window's shows.
      MenuItem* m = mdi->activeChild()->menuItem(eintrag);
      (m ? m : mdi->menuItem(eintrag))->click();
      ASSERT_TRUE(bisRuhig(*mdi)) << "the windows never came to rest";
      EXPECT_FALSE(bereich->horizontalScrollBar()->isVisible());
      EXPECT_FALSE(bereich->verticalScrollBar()->isVisible());
      const QRect raum = bereich->viewport()->rect();
      for (Window* w : mdi->children()) {
        if (!w->visible()) continue;
        EXPECT_TRUE(raum.contains(w->frameWidget()->geometry()))
            << w->caption().toStdString() << " " << w->frameWidget()->x() << "," << w->frameWidget()->y() << " "
            << w->frameWidget()->width() << "x" << w->frameWidget()->height() << " in " << raum.width() << "x"
            << raum.height();
      }
      // The tiles take the whole width, none of it left to scroll bars that went: a
      // document reaches the area's sides or a window lying beside it. The calendar,
      // reaching over documents' places, lies on top of them.
      if (QString(eintrag) == "mnuWTile") {
        const QList<QMdiSubWindow*> stapel = bereich->subWindowList(QMdiArea::StackingOrder);
        auto ebene = [&](Window* w) { return stapel.indexOf(qobject_cast<QMdiSubWindow*>(w->frameWidget())); };
        const auto kante = [&](int x) {
          for (Window* w : {static_cast<Window*>(assistent), static_cast<Window*>(kalender)}) {
            const QRect r = w->frameWidget()->geometry();
            if (x == r.left() || x == r.right() + 1) return true;
          }
          return x == 0 || x == raum.width();
        };
        for (int i : {1, 2, 3}) {
          const QRect d = Dokument(i)->frameWidget()->geometry();
          EXPECT_TRUE(kante(d.left()) && kante(d.right() + 1)) << i << ": " << d.x() << " " << d.width();
        }
        // Where the wizard and the calendar leave the documents room, the documents
        // share it and no window reaches over another.
        const int eigene = assistent->frameWidget()->height() + kalender->frameWidget()->height();
        if (raum.height() - eigene >= 3 * 80) {
          ++ohneUeberdeckung;
          const std::vector<Window*> kinder = mdi->children();
          for (Window* a : kinder) {
            for (Window* b : kinder) {
              if (a == b || !a->visible() || !b->visible()) continue;
              EXPECT_FALSE(a->frameWidget()->geometry().intersects(b->frameWidget()->geometry()))
                  << a->caption().toStdString() << " / " << b->caption().toStdString();
            }
          }
        }
        for (int i : {1, 2, 3}) {
          Window* w = Dokument(i);
          if (!w->frameWidget()->geometry().intersects(kalender->frameWidget()->geometry())) continue;
          EXPECT_GT(ebene(kalender), ebene(w)) << w->caption().toStdString();
        }
      }
      for (const CommandButton* knopf : {assistent->Command1, assistent->Command2})
        EXPECT_TRUE(raum.contains(imBereich(*mdi, knopf->widget()))) << knopf->caption().toStdString();
      // Still whole months, and the window fits them.
      EXPECT_GE(kalender->MonthView1->monthColumns() * kalender->MonthView1->monthRows(), 1);
      EXPECT_NEAR(kalender->scaleWidth(), kalender->MonthView1->width(), 15);
      EXPECT_NEAR(kalender->scaleHeight(), kalender->MonthView1->height(), 15);
    }
    beenden();
  }
  EXPECT_GT(ohneUeberdeckung, 0) << "no size left the documents room";
}

namespace {

// One arrangement to try: the main window's size in pixels and the windows open in it.
struct Fenstersatz {
  const char* name;
  int breite, hoehe;
  int dokumente;
  const char* werkzeuge;  // opened in this order: A the wizard, K the calendar, P the puzzle
  int minimiert;          // documents minimised, from the first
  const char* aktiv;      // "assistent", "kalender", "puzzle" or "dokument" (the last)
  bool dokumenteFrei;     // tiled, the documents find room beside the windows over them
};

bool behaeltSeineGroesse(Window* w) { return dynamic_cast<frmNotePad*>(w) == nullptr; }

}  // namespace

// After "Untereinander" and "Überlappend": every window that fits lies whole in the
// visible area, the active one lies under no other, minimised windows' icons stay
// uncovered; tiled, a window that overlaps is one that keeps its size, never a
// document, such windows lie apart where they fit one above the other, and the
// documents give way beside them where the area leaves room. The same windows opened
// in another order are tiled alike.
TEST_F(Anordnen, WindowsThatFitLieWholeAndTheActiveOneOnTop) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  const Fenstersatz saetze[] = {
      {"Assistent und Kalender", 1100, 750, 3, "AK", 0, "assistent", true},
      {"Kalender und Assistent", 1100, 750, 3, "KA", 0, "assistent", true},
      {"mehr Fenster", 1600, 980, 6, "AKP", 0, "assistent", true},
      {"mehr Fenster, Kalender zuerst", 1600, 980, 6, "KPA", 0, "assistent", true},
      {"Assistent zu hoch", 700, 500, 3, "A", 0, "assistent", false},
      {"Puzzle zu hoch", 760, 560, 3, "P", 0, "puzzle", true},
      {"Symbole", 1100, 750, 5, "AK", 2, "kalender", true},
      {"Symbole, Kalender zuerst", 1100, 750, 5, "KA", 2, "kalender", true},
      {"Symbole, Dokument aktiv", 1600, 980, 6, "AKP", 2, "dokument", true},
      {"Symbole, Dokument aktiv, Puzzle zuerst", 1600, 980, 6, "PKA", 2, "dokument", true},
  };
  // The same windows opened in another order are tiled alike.
  std::map<std::string, std::map<std::string, QRect>> gleicheFenster;
  for (const Fenstersatz& satz : saetze) {
    SCOPED_TRACE(satz.name);
    starten();
    mdi->setBounds(0, 0, satz.breite * 15, satz.hoehe * 15);
    mdi->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi->frameWidget(), tavrin::testhilfe::kGeduldMs));
    for (int i = 1; i < satz.dokumente; ++i) NeuesDokument();
    std::map<std::string, Window*> werkzeug;
    const std::map<char, std::pair<const char*, const char*>> eintraege = {
        {'A', {"assistent", "MnAssist51"}}, {'K', {"kalender", "MnHelpKalender"}}, {'P', {"puzzle", "MnSpiel"}}};
    for (const char* c = satz.werkzeuge; *c; ++c) {
      const auto& [name, eintrag] = eintraege.at(*c);
      Dokument(1)->menuItem(eintrag)->click();
      werkzeug[name] = mdi->activeChild();
    }
    for (int i = 1; i <= satz.minimiert; ++i) Dokument(i)->setWindowState(StateMinimized);
    for (int i = satz.minimiert + 1; i <= satz.dokumente; ++i) Dokument(i)->setFocus();
    Window* aktiv = satz.aktiv == std::string("dokument") ? Dokument(satz.dokumente) : werkzeug.at(satz.aktiv);
    aktiv->setFocus();
    QCoreApplication::processEvents();

    QMdiArea* bereich = mdi->mdiArea();
    for (const char* befehl : {"mnuWTile", "mnuWCascade", "mnuWTile"}) {
      SCOPED_TRACE(befehl);
      MenuItem* m = mdi->activeChild()->menuItem(befehl);
      (m ? m : mdi->menuItem(befehl))->click();
      ASSERT_TRUE(bisRuhig(*mdi)) << "the windows never came to rest";
      ASSERT_EQ(mdi->activeChild(), aktiv);
      const bool gekachelt = befehl == std::string("mnuWTile");
      const QRect raum = bereich->viewport()->rect();
      const QList<QMdiSubWindow*> stapel = bereich->subWindowList(QMdiArea::StackingOrder);
      auto rahmen = [](Window* w) { return w->frameWidget()->geometry(); };
      auto ebene = [&](Window* w) { return stapel.indexOf(qobject_cast<QMdiSubWindow*>(w->frameWidget())); };
      auto zeige = [&](Window* w) {
        const QRect r = rahmen(w);
        return w->caption().toStdString() + " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
               std::to_string(r.width()) + "x" + std::to_string(r.height()) + " in " + std::to_string(raum.width()) +
               "x" + std::to_string(raum.height());
      };
      std::vector<Window*> offen, symbole;
      for (Window* w : mdi->children())
        if (w->visible()) (w->windowState() == StateMinimized ? symbole : offen).push_back(w);
      // A document fits at any size; a window keeping its own fits where the visible
      // area holds it.
      const auto passt = [&](Window* w) {
        return !behaeltSeineGroesse(w) || (rahmen(w).width() <= raum.width() && rahmen(w).height() <= raum.height());
      };
      for (Window* w : offen) {
        if (passt(w)) {
          EXPECT_TRUE(raum.contains(rahmen(w))) << "not whole: " << zeige(w);
        }
      }
      for (Window* s : symbole) {
        EXPECT_TRUE(raum.contains(rahmen(s))) << "icon not whole: " << zeige(s);
        for (Window* w : offen) {
          if (passt(w)) {
            EXPECT_FALSE(rahmen(w).intersects(rahmen(s))) << zeige(w) << " covers the icon " << zeige(s);
          }
        }
      }
      for (Window* w : offen) {
        if (w != aktiv && ebene(w) > ebene(aktiv)) {
          EXPECT_FALSE(rahmen(w).intersects(rahmen(aktiv))) << zeige(w) << " over the active " << zeige(aktiv);
        }
      }
      if (!gekachelt) {
        // Cascaded, each window's caption stays in sight under those above it.
        for (Window* a : offen) {
          const QRect titel = titelleiste(a->frameWidget());
          for (Window* b : offen) {
            if (a != b && passt(a) && passt(b) && ebene(b) > ebene(a)) {
              EXPECT_FALSE(rahmen(b).intersects(titel)) << zeige(b) << " covers the caption of " << zeige(a);
            }
          }
        }
        continue;
      }
      int eigene = 0;
      for (Window* w : offen)
        if (behaeltSeineGroesse(w)) eigene += rahmen(w).height();
      for (Window* a : offen) {
        for (Window* b : offen) {
          if (a == b || ebene(a) > ebene(b) || !rahmen(a).intersects(rahmen(b))) continue;
          // b lies over a.
          EXPECT_TRUE(behaeltSeineGroesse(b)) << "a document over another window: " << zeige(b) << " / " << zeige(a);
          if (satz.dokumenteFrei) {
            EXPECT_TRUE(behaeltSeineGroesse(a)) << zeige(b) << " covers the document " << zeige(a);
          }
          if (behaeltSeineGroesse(a)) {
            EXPECT_GT(eigene, raum.height()) << "they fit one above the other: " << zeige(b) << " over " << zeige(a);
          }
        }
      }
    }
    // Tiled last: each window where it lies when the same ones were opened in another order.
    std::string fenster = satz.werkzeuge;
    std::sort(fenster.begin(), fenster.end());
    const std::string art = std::to_string(satz.breite) + "x" + std::to_string(satz.hoehe) + " " +
                            std::to_string(satz.dokumente) + fenster + std::to_string(satz.minimiert) + satz.aktiv;
    std::map<std::string, QRect> lage;
    for (const auto& [name, w] : werkzeug) lage[name] = w->frameWidget()->geometry();
    for (int i = 1; i <= satz.dokumente; ++i) lage["Dokument " + std::to_string(i)] = Dokument(i)->frameWidget()->geometry();
    const auto vorher = gleicheFenster.emplace(art, lage).first;
    for (const auto& [name, r] : lage) {
      const QRect v = vorher->second[name];
      EXPECT_TRUE(r == v) << name << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ", was "
                      << v.x() << "," << v.y() << " " << v.width() << "x" << v.height();
    }
    beenden();
  }
}

// Windows lie over no more captions than they must (each counted for every window
// over it). Tiled: twenty documents, the calendar and the puzzle: the documents keep
// their least height rather than stretch under the calendar, which lies over four or
// five captions, the puzzle over none unless it is the active one. Where the wizard,
// calendar and puzzle find room without covering a caption, none is covered, not even
// one of theirs.
// Cascaded: the calendar, grown to whole months past its step, and the active puzzle,
// too tall for the last step, lie over no caption where the room leaves a way, also
// where the others need more steps than the puzzle leaves beside it; an active wizard
// or calendar too large for the last step leaves the others a narrow room beside it,
// where their steps go less far across than down.
TEST_F(Anordnen, WindowsLieOverOnlyTheCaptionsTheyMust) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  struct Fall {
    const char* befehl;
    int breite, hoehe, dokumente;
    const char* werkzeuge;
    int minimiert;
    char aktiv;  // A, K, P, or D for the document after the minimised ones
    int hoechstens;
  };
  const Fall faelle[] = {
      {"mnuWTile", 1100, 750, 20, "KP", 0, 'D', 4},
      {"mnuWTile", 1100, 750, 20, "KP", 0, 'K', 4},
      {"mnuWTile", 1100, 750, 20, "KP", 0, 'P', 5},
      {"mnuWTile", 1640, 871, 13, "KAP", 8, 'D', 0},
      // Where the documents give way beside the windows lying over them, those find
      // places along them that hide no caption.
      {"mnuWTile", 1284, 818, 12, "KPA", 0, 'D', 0},
      {"mnuWTile", 1854, 943, 16, "PAK", 0, 'D', 0},
      {"mnuWTile", 1662, 1028, 20, "KAP", 0, 'D', 0},
      {"mnuWTile", 1100, 750, 10, "AKP", 0, 'P', 11},
      // The wizard hides fewer of the documents' captions over them at their least height
      // than stretched; the puzzle hides its caption, and the calendar below it keeps its own.
      {"mnuWTile", 714, 688, 16, "AKP", 0, 'P', 12},
      {"mnuWCascade", 1600, 980, 20, "AKP", 0, 'P', 0},
      {"mnuWCascade", 1920, 1150, 20, "AKP", 0, 'P', 0},
      {"mnuWCascade", 1100, 750, 10, "AKP", 0, 'P', 0},
      // The wizard is wider than what the puzzle leaves beside it, and the puzzle too
      // tall to leave it a step above or below: it takes the first step, the others
      // steps less far across, and no caption is hidden.
      {"mnuWCascade", 1100, 750, 20, "AKP", 0, 'P', 0},
      {"mnuWCascade", 1024, 768, 20, "AKP", 0, 'A', 0},
      {"mnuWCascade", 1100, 750, 10, "AKP", 0, 'K', 0},
      // More windows than steps: those sharing a step find places of their own beside
      // the steps where the room has them, at the documents' least size if need be.
      {"mnuWCascade", 1100, 750, 20, "AKP", 0, 'D', 0},
      {"mnuWCascade", 700, 500, 20, "P", 0, 'D', 0},
      {"mnuWCascade", 800, 600, 20, "AKP", 0, 'D', 4},
      // The wizard and the puzzle cover the room but for strips: the windows whose
      // captions they would hide lie over their bodies instead, off the captions.
      {"mnuWCascade", 700, 500, 20, "AKP", 0, 'D', 2},
      {"mnuWCascade", 700, 500, 20, "AKP", 0, 'K', 2},
      {"mnuWCascade", 800, 600, 20, "AKP", 0, 'P', 3},
      {"mnuWCascade", 800, 600, 20, "P", 0, 'D', 1},
      // The calendar given a document's size would snap to six months over all three
      // captions: it keeps the month it had.
      {"mnuWCascade", 640, 480, 3, "KP", 0, 'K', 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.befehl) + " " + std::to_string(f.breite) + "x" + std::to_string(f.hoehe) + " " +
                 std::to_string(f.dokumente) + " " + f.werkzeuge + " " + f.aktiv);
    std::map<char, Window*> werkzeug;
    ASSERT_NO_FATAL_FAILURE(aufstellen(f.breite, f.hoehe, f.dokumente, f.werkzeuge, werkzeug));
    std::vector<Window*> offen;
    for (const char* c = f.werkzeuge; *c; ++c) offen.push_back(werkzeug.at(*c));
    for (int i = 1; i <= f.minimiert; ++i) Dokument(i)->setWindowState(StateMinimized);
    for (int i = f.minimiert + 1; i <= f.dokumente; ++i) offen.push_back(Dokument(i));
    Window* aktiv = f.aktiv == 'D' ? Dokument(f.minimiert + 1) : werkzeug.at(f.aktiv);
    aktiv->setFocus();
    QCoreApplication::processEvents();
    MenuItem* m = mdi->activeChild()->menuItem(f.befehl);
    (m ? m : mdi->menuItem(f.befehl))->click();
    ASSERT_TRUE(bisRuhig(*mdi)) << "the windows never came to rest";
    ASSERT_EQ(mdi->activeChild(), aktiv);
    const QList<QMdiSubWindow*> stapel = mdi->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    const auto ebene = [&](Window* w) { return stapel.indexOf(qobject_cast<QMdiSubWindow*>(w->frameWidget())); };
    const auto verdeckt = [&](Window* oben) {
      int n = 0;
      for (Window* w : offen) {
        const QRect titel = titelleiste(w->frameWidget());
        n += ebene(oben) > ebene(w) && oben->frameWidget()->geometry().intersects(titel);
      }
      return n;
    };
    int alle = 0;
    for (Window* w : offen) alle += verdeckt(w);
    std::string liste;
    for (Window* w : offen)
      liste += "\n  " + w->caption().toStdString() + " " + std::to_string(w->frameWidget()->x()) + "," +
               std::to_string(w->frameWidget()->y()) + " " + std::to_string(w->frameWidget()->width()) + "x" +
               std::to_string(w->frameWidget()->height()) + ", verdeckt " + std::to_string(verdeckt(w));
    EXPECT_LE(alle, f.hoechstens) << liste;
    if (werkzeug.count('P') && f.aktiv != 'P' && f.befehl == std::string("mnuWTile")) {
      EXPECT_EQ(verdeckt(werkzeug.at('P')), 0);
    }
    beenden();
  }
}

// The calendar widened to three months leaves the documents a narrow column that the
// wizard lies over whatever its height: stretched down the whole room they would lie
// with 12 captions below it, at their least height from the top with 11.
TEST_F(Anordnen, ALongWindowOverTheDocumentsHidesNoMoreOfTheirCaptionsThanAtTheirLeastHeight) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  std::map<char, Window*> werkzeug;
  ASSERT_NO_FATAL_FAILURE(aufstellen(714, 688, 16, "AKP", werkzeug));
  werkzeug.at('K')->frameWidget()->resize(540, 182);
  ASSERT_TRUE(bisRuhig(*mdi));
  ASSERT_EQ(werkzeug.at('K')->frameWidget()->width(), 540) << "the calendar shows three months";
  werkzeug.at('P')->setFocus();
  QCoreApplication::processEvents();
  MenuItem* m = mdi->activeChild()->menuItem("mnuWTile");
  (m ? m : mdi->menuItem("mnuWTile"))->click();
  ASSERT_TRUE(bisRuhig(*mdi)) << "the windows never came to rest";
  ASSERT_EQ(werkzeug.at('K')->frameWidget()->width(), 540);
  const QRect assistent = werkzeug.at('A')->frameWidget()->geometry();
  int verdeckt = 0;
  std::string liste;
  for (int i = 1; i <= 16; ++i) {
    const QWidget* d = Dokument(i)->frameWidget();
    verdeckt += assistent.intersects(titelleiste(d));
    liste += "\n  " + std::to_string(d->x()) + "," + std::to_string(d->y()) + " " + std::to_string(d->width()) + "x" +
             std::to_string(d->height());
  }
  EXPECT_LE(verdeckt, 11) << "wizard at " << assistent.x() << "," << assistent.y() << ", documents:" << liste;
  beenden();
}

// Cascaded beside a fixed window too large for the last step, the documents' steps go
// less far across where that leaves them wide enough to show their whole titles
// ("Unbenannt 20", not cut short), and still no caption is hidden; so also with more
// windows than the steps hold.
TEST_F(Anordnen, CascadedDocumentsShowTheirWholeTitles) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  struct Fall {
    int breite, hoehe, dokumente;
    char aktiv;
  };
  for (const Fall& f : {Fall{1100, 750, 20, 'P'}, Fall{1100, 750, 20, 'A'}, Fall{1600, 980, 20, 'A'},
                        Fall{1920, 1150, 20, 'P'}, Fall{1100, 750, 10, 'P'}, Fall{1920, 1150, 70, 'P'}}) {
    SCOPED_TRACE(std::to_string(f.breite) + "x" + std::to_string(f.hoehe) + " " + std::to_string(f.dokumente) + " " +
                 f.aktiv);
    std::map<char, Window*> werkzeug;
    ASSERT_NO_FATAL_FAILURE(aufstellen(f.breite, f.hoehe, f.dokumente, "AKP", werkzeug));
    werkzeug.at(f.aktiv)->setFocus();
    QCoreApplication::processEvents();
    MenuItem* m = mdi->activeChild()->menuItem("mnuWCascade");
    (m ? m : mdi->menuItem("mnuWCascade"))->click();
    ASSERT_TRUE(bisRuhig(*mdi)) << "the windows never came to rest";
    std::vector<QMdiSubWindow*> offen;
    for (const auto& [c, w] : werkzeug) offen.push_back(qobject_cast<QMdiSubWindow*>(w->frameWidget()));
    for (int i = 1; i <= f.dokumente; ++i) offen.push_back(qobject_cast<QMdiSubWindow*>(Dokument(i)->frameWidget()));
    const QList<QMdiSubWindow*> stapel = mdi->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow* a : offen) {
      for (QMdiSubWindow* b : offen)
        EXPECT_FALSE(stapel.indexOf(b) > stapel.indexOf(a) && b->geometry().intersects(titelleiste(a)))
            << a->windowTitle().toStdString() << " under " << b->windowTitle().toStdString();
    }
    // The title as the style draws it: cut short with an ellipsis where it is wider than
    // its label's room less 14 px.
    for (int i = 1; i <= f.dokumente; ++i) {
      QMdiSubWindow* s = offen[size_t(2 + i)];
      QStyleOptionTitleBar o;
      o.initFrom(s);
      o.rect = QRect(0, 0, s->width(), titelleiste(s).height());
      o.titleBarFlags = s->windowFlags();
      o.subControls = QStyle::SC_All;
      o.text = s->windowTitle();
      const int raum = s->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, s).width() - 14;
      for (const QFont& schrift : {s->font(), QApplication::font("QMdiSubWindowTitleBar")}) {
        EXPECT_EQ(QFontMetrics(schrift).elidedText(o.text, Qt::ElideRight, raum), o.text)
            << s->width() << " px wide";
      }
    }
    beenden();
  }
}

// Tiled, the documents take the room the fixed windows leave them: beside the wizard
// and above the calendar, which takes the whole breadth below, they reach down to the
// calendar rather than keep their least height; where the wizard lies below them,
// they take the whole breadth. No caption is hidden. The calendar, given a whole row
// at first, keeps the months it had rather than widen to the row. No room the fixed
// windows leave free would hold the documents larger, nor would the room between them
// stacked at the area's sides.
TEST_F(Anordnen, TiledDocumentsTakeTheRoomLeftFree) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  struct Fall {
    int breite, hoehe, dokumente;
    const char* werkzeuge;
    char aktiv;  // D (the first document) or the fixed window's letter
  };
  const Fall faelle[] = {
      {1100, 750, 10, "AKP", 'D'},
      {1100, 750, 10, "AKP", 'K'},
      {994, 1030, 12, "KAP", 'K'},
      // Below twenty documents at their least height the wizard and the calendar would
      // leave the room between them empty: the documents reach down beside them.
      {1920, 1150, 20, "AKP", 'D'},
      {1920, 1150, 20, "AKP", 'A'},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.breite) + "x" + std::to_string(f.hoehe) + " " + f.werkzeuge + " " + f.aktiv);
    std::map<char, Window*> werkzeug;
    ASSERT_NO_FATAL_FAILURE(aufstellen(f.breite, f.hoehe, f.dokumente, f.werkzeuge, werkzeug));
    (f.aktiv == 'D' ? static_cast<Window*>(Dokument(1)) : werkzeug.at(f.aktiv))->setFocus();
    QCoreApplication::processEvents();
    const QSize kalender = werkzeug.at('K')->frameWidget()->size();
    MenuItem* m = mdi->activeChild()->menuItem("mnuWTile");
    (m ? m : mdi->menuItem("mnuWTile"))->click();
    ASSERT_TRUE(bisRuhig(*mdi)) << "the windows never came to rest";
    EXPECT_EQ(werkzeug.at('K')->frameWidget()->size(), kalender);
    const QRect raum = mdi->mdiArea()->viewport()->rect();
    std::vector<Window*> offen;
    for (int i = 1; i <= f.dokumente; ++i) offen.push_back(Dokument(i));
    for (const auto& [c, w] : werkzeug) offen.push_back(w);
    // Each side of the documents' room meets the area's edge or a fixed window, and no
    // room the fixed windows leave would hold them larger.
    QRect dokumente;
    long long flaeche = 0;
    QSize least;
    for (int i = 1; i <= f.dokumente; ++i) {
      const QRect r = Dokument(i)->frameWidget()->geometry();
      dokumente |= r;
      flaeche += static_cast<long long>(r.width()) * r.height();
      least = least.expandedTo(Dokument(i)->frameWidget()->minimumSizeHint());
    }
    std::vector<QRect> feste;
    std::vector<QSize> groessen;
    for (const auto& [c, w] : werkzeug) {
      feste.push_back(w->frameWidget()->geometry());
      groessen.push_back(feste.back().size());
    }
    const QSize mindest(least.width(), f.dokumente * least.height());
    const std::string lage = "documents in " + std::to_string(dokumente.x()) + "," + std::to_string(dokumente.y()) +
                             " " + std::to_string(dokumente.width()) + "x" + std::to_string(dokumente.height());
    EXPECT_GE(flaeche, groessteFreieFlaeche(raum.width(), raum.height(), feste, mindest)) << lage;
    EXPECT_GE(flaeche, zwischenSpalten(raum.width(), raum.height(), groessen, mindest)) << lage;
    const auto grenzt = [&](const QRect& kante) {
      if (!raum.contains(kante)) return true;
      for (const auto& [c, w] : werkzeug)
        if (w->frameWidget()->geometry().intersects(kante)) return true;
      return false;
    };
    EXPECT_TRUE(grenzt(QRect(dokumente.left() - 1, dokumente.top(), 1, dokumente.height()))) << "left";
    EXPECT_TRUE(grenzt(QRect(dokumente.right() + 1, dokumente.top(), 1, dokumente.height()))) << "right";
    EXPECT_TRUE(grenzt(QRect(dokumente.left(), dokumente.bottom() + 1, dokumente.width(), 1)))
        << "below, at " << dokumente.bottom() + 1 << " in " << raum.height();
    const QList<QMdiSubWindow*> stapel = mdi->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    const auto ebene = [&](Window* w) { return stapel.indexOf(qobject_cast<QMdiSubWindow*>(w->frameWidget())); };
    for (Window* a : offen) {
      for (Window* b : offen) {
        if (a != b && ebene(b) > ebene(a)) {
          EXPECT_FALSE(b->frameWidget()->geometry().intersects(titelleiste(a->frameWidget())))
              << b->caption().toStdString() << " covers the caption of " << a->caption().toStdString();
        }
      }
    }
    beenden();
  }
}

// Tiled, a window taller than the room above the icons reaches over them, but covers
// no more of them than it must: none more than at its best place across.
TEST_F(Anordnen, ATallWindowCoversNoMoreIconsThanItMust) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  for (int dokumente : {25, 30, 35}) {
    SCOPED_TRACE(std::to_string(dokumente) + " Dokumente");
    std::map<char, Window*> werkzeug;
    ASSERT_NO_FATAL_FAILURE(aufstellen(800, 600, dokumente, "AKP", werkzeug));
    for (int i = 1; i <= 5; ++i) Dokument(i)->setWindowState(StateMinimized);
    Dokument(dokumente)->setFocus();
    QCoreApplication::processEvents();
    mdi->menuItem("mnuWTile")->click();
    ASSERT_TRUE(bisRuhig(*mdi)) << "the windows never came to rest";
    std::vector<QRect> symbole, offen;
    for (int i = 1; i <= dokumente; ++i)
      (i <= 5 ? symbole : offen).push_back(Dokument(i)->frameWidget()->geometry());
    for (const auto& [c, w] : werkzeug) offen.push_back(w->frameWidget()->geometry());
    const auto bedeckt = [&](const std::vector<QRect>& fenster) {
      return std::count_if(symbole.begin(), symbole.end(), [&](const QRect& s) {
        return std::any_of(fenster.begin(), fenster.end(), [&](const QRect& r) { return r.intersects(s); });
      });
    };
    const QRect puzzle = werkzeug.at('P')->frameWidget()->geometry();
    const int breite = mdi->mdiArea()->viewport()->width();
    auto wenigste = symbole.size();
    for (int x = 0; x + puzzle.width() <= breite; ++x)
      wenigste = std::min(wenigste, static_cast<size_t>(bedeckt({puzzle.translated(x - puzzle.x(), 0)})));
    EXPECT_LE(static_cast<size_t>(bedeckt(offen)), wenigste) << "puzzle at " << puzzle.x() << "," << puzzle.y();
    beenden();
  }
}

// Tiled, where the icons' rows leave the documents no room, they still keep their least
// size in the area, and no document's caption lies wholly under the other documents.
TEST_F(Anordnen, DocumentsKeepTheirLeastSizeWhereTheIconsLeaveNoRoom) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  for (const char* befehl : {"mnuWTile", "mnuWCascade"})
  for (char aktiv : {'D', 'A'}) {
    SCOPED_TRACE(std::string(befehl) + " aktiv " + aktiv);
    std::map<char, Window*> werkzeug;
    ASSERT_NO_FATAL_FAILURE(ueberDenSymbolen(700, 500, "AKP", aktiv, befehl, werkzeug));
    const QRect raum = mdi->mdiArea()->viewport()->rect();
    const QList<QMdiSubWindow*> stapel = mdi->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    for (int i = 53; i <= 56; ++i) {
      QMdiSubWindow* d = qobject_cast<QMdiSubWindow*>(Dokument(i)->frameWidget());
      const QRect r = d->geometry();
      const std::string lage = std::to_string(i) + ": " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
                               std::to_string(r.width()) + "x" + std::to_string(r.height());
      EXPECT_GE(r.height(), d->minimumSizeHint().height()) << lage;
      EXPECT_GE(r.width(), d->minimumSizeHint().width()) << lage;
      EXPECT_TRUE(raum.contains(r)) << lage;
      QRegion titel(titelleiste(d));
      for (int j = 53; j <= 56; ++j) {
        QMdiSubWindow* o = qobject_cast<QMdiSubWindow*>(Dokument(j)->frameWidget());
        if (stapel.indexOf(o) > stapel.indexOf(d)) titel -= o->geometry();
      }
      EXPECT_FALSE(titel.isEmpty()) << lage;
    }
    beenden();
  }
}

// Where the icons' rows leave no room, both arrangements reach over them as far as the
// documents need: at their least height, none lies over another's caption, nor does
// the calendar, which fits beside them, and each lies whole in the area.
TEST_F(Anordnen, DocumentsOverTheIconsHideNoCaption) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  for (const char* befehl : {"mnuWTile", "mnuWCascade"})
    for (const char* werkzeuge : {"", "K"})
      for (char aktiv : {'D', 'K'}) {
        if (aktiv == 'K' && !*werkzeuge) continue;
        SCOPED_TRACE(std::string(befehl) + " '" + werkzeuge + "' aktiv " + aktiv);
        std::map<char, Window*> werkzeug;
        ASSERT_NO_FATAL_FAILURE(ueberDenSymbolen(700, 500, werkzeuge, aktiv, befehl, werkzeug));
        const QList<QMdiSubWindow*> stapel = mdi->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        std::string alle;
        for (QMdiSubWindow* s : stapel) {
          const QRect r = s->geometry();
          alle += "\n  " + s->windowTitle().toStdString() + " " + std::to_string(r.x()) + "," + std::to_string(r.y()) +
                  " " + std::to_string(r.width()) + "x" + std::to_string(r.height());
        }
        for (int i = 53; i <= 56; ++i) {
          QMdiSubWindow* d = qobject_cast<QMdiSubWindow*>(Dokument(i)->frameWidget());
          EXPECT_GE(d->height(), d->minimumSizeHint().height()) << i << alle;
          // The icons' rows, higher than the area, bring a scroll bar: none lies under it.
          EXPECT_TRUE(mdi->mdiArea()->viewport()->rect().contains(d->geometry())) << i << alle;
          for (QMdiSubWindow* o : stapel)
            EXPECT_FALSE(stapel.indexOf(o) > stapel.indexOf(d) && o->geometry().intersects(titelleiste(d)))
                << o->windowTitle().toStdString() << " over the caption of " << i << alle;
        }
        beenden();
      }
}

// Tiled over the icons, the documents take one least height where their steps would
// cover more icons: side by side where they fit so, else overlapping, but in the area.
TEST_F(Anordnen, TiledDocumentsOverTheIconsTakeOneLeastHeight) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  struct Fall {
    int breite, hoehe;
    const char* werkzeuge;
  };
  for (const Fall& f : {Fall{640, 480, "K"}, Fall{700, 500, "K"}, Fall{700, 500, "P"}}) {
    SCOPED_TRACE(std::to_string(f.breite) + "x" + std::to_string(f.hoehe) + " " + f.werkzeuge);
    std::map<char, Window*> werkzeug;
    ASSERT_NO_FATAL_FAILURE(ueberDenSymbolen(f.breite, f.hoehe, f.werkzeuge, 'D', "mnuWTile", werkzeug));
    int least = 0;
    for (int i = 53; i <= 56; ++i) least = std::max(least, Dokument(i)->frameWidget()->minimumSizeHint().height());
    for (int i = 53; i <= 56; ++i) {
      const QRect r = Dokument(i)->frameWidget()->geometry();
      EXPECT_LE(r.bottom() + 1, least) << i << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
      EXPECT_TRUE(mdi->mdiArea()->viewport()->rect().contains(r)) << i;
    }
    beenden();
  }
}

// Tiled, one document more hides at most its own caption more: where the documents no
// longer all keep their least height beside the fixed windows, those that do still lie
// there, and only the others lie below the fixed windows.
TEST_F(Anordnen, EachDocumentMoreHidesAtMostOneCaptionMore) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  struct Fall {
    int breite, hoehe;
    const char* werkzeuge;
    int von, bis;  // documents
  };
  const Fall faelle[] = {{800, 600, "AKP", 15, 20}, {1100, 750, "AKP", 20, 24}};
  for (const Fall& f : faelle) {
    int vorher = -1;
    for (int dokumente = f.von; dokumente <= f.bis; ++dokumente) {
      SCOPED_TRACE(std::to_string(f.breite) + "x" + std::to_string(f.hoehe) + " " + f.werkzeuge + ", " +
                   std::to_string(dokumente) + " Dokumente");
      std::map<char, Window*> werkzeug;
      ASSERT_NO_FATAL_FAILURE(aufstellen(f.breite, f.hoehe, dokumente, f.werkzeuge, werkzeug));
      Dokument(dokumente)->setFocus();
      QCoreApplication::processEvents();
      mdi->menuItem("mnuWTile")->click();
      ASSERT_TRUE(bisRuhig(*mdi)) << "the windows never came to rest";
      const QList<QMdiSubWindow*> stapel = mdi->mdiArea()->subWindowList(QMdiArea::StackingOrder);
      int versteckt = 0;
      for (QMdiSubWindow* a : stapel) {
        bool verdeckt = false;
        for (QMdiSubWindow* b : stapel)
          verdeckt = verdeckt || (stapel.indexOf(b) > stapel.indexOf(a) && b->geometry().intersects(titelleiste(a)));
        versteckt += verdeckt;
      }
      if (vorher >= 0) {
        EXPECT_LE(versteckt, vorher + 1) << "captions hidden, " << vorher << " with one document less";
      }
      vorher = versteckt;
      beenden();
    }
  }
}

// Random sets of windows: areas from 600x400 to 1920x1200, up to 20 documents, any of
// the wizard, the calendar and the puzzle (every other set 10 to 20 documents and all
// three), some minimised, one maximised, any one active. After "Überlappend": the
// active window lies under no other; every caption is in sight as long as the area
// above the icons holds a step for each window (the documents at their least size,
// the others at theirs, each on a step it lies whole on), and as many as it holds
// otherwise, but no more than the steps the active window lies whole on; a window that
// keeps its size and fits lies whole. After "Untereinander": the active window lies
// under no other, no document lies over another window, the documents keep their
// least height wherever the area above the icons holds them so, a window lying over
// others hides no more captions (as far as they show) than it would anywhere else off
// the windows above it, and the one window lying over documents hides no more of their
// captions than where they kept their least height. TAVRIN_ANORDNEN_SAETZE sets how
// many sets (48 by default), TAVRIN_ANORDNEN_SAAT the seed; TAVRIN_ANORDNEN_NUR, a list
// of set numbers ("25,220"), builds only those, the others are only drawn.
TEST_F(Anordnen, RandomWindowSetsKeepTheRules) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  const int saetze = qEnvironmentVariableIsSet("TAVRIN_ANORDNEN_SAETZE") ? qEnvironmentVariableIntValue("TAVRIN_ANORDNEN_SAETZE") : 48;
  std::mt19937 zufall(qEnvironmentVariableIsSet("TAVRIN_ANORDNEN_SAAT") ? qEnvironmentVariableIntValue("TAVRIN_ANORDNEN_SAAT") : 4711);
  const auto wuerfel = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
  std::vector<int> nur;
  for (const QString& n : qEnvironmentVariable("TAVRIN_ANORDNEN_NUR").split(u',', Qt::SkipEmptyParts)) nur.push_back(n.toInt());
  const int bis = nur.empty() ? saetze : *std::max_element(nur.begin(), nur.end()) + 1;
  for (int satz = 0; satz < bis; ++satz) {
    // Every other set has 10 to 20 documents and all three fixed windows.
    const bool voll = satz % 2 == 1;
    const int breite = wuerfel(600, 1920), hoehe = wuerfel(400, 1200), dokumente = voll ? wuerfel(10, 20) : wuerfel(1, 20);
    std::string werkzeuge;
    for (char c : {'A', 'K', 'P'})
      if (voll || wuerfel(0, 2) == 0) werkzeuge += c;
    std::shuffle(werkzeuge.begin(), werkzeuge.end(), zufall);
    const int minimiert = wuerfel(0, 3) == 0 ? wuerfel(0, dokumente - 1) : 0;
    // The active window: a document (its number) or a fixed one (its letter). With every
    // fixed window open, each of them is active as often as a document; else any of the
    // open windows, the documents after the minimised ones first.
    int aktivDok = 0;
    char aktivFest = 0;
    if (voll) {
      const int wahl = wuerfel(0, 3);
      if (wahl < 3) aktivFest = "AKP"[wahl];
      else aktivDok = wuerfel(minimiert + 1, dokumente);
    } else {
      const int k = wuerfel(0, dokumente - minimiert + int(werkzeuge.size()) - 1);
      if (k < dokumente - minimiert) aktivDok = minimiert + 1 + k;
      else aktivFest = werkzeuge[size_t(k - (dokumente - minimiert))];
    }
    const int maximiert = wuerfel(0, 3) == 0 ? wuerfel(minimiert + 1, dokumente) : 0;
    if (!nur.empty() && std::find(nur.begin(), nur.end(), satz) == nur.end()) continue;
    const std::string fall = "Satz " + std::to_string(satz) + ": " + std::to_string(breite) + "x" + std::to_string(hoehe) +
                             ", " + std::to_string(dokumente) + " Dokumente, " + werkzeuge + ", " +
                             std::to_string(minimiert) + " minimiert";
    SCOPED_TRACE(fall);
    starten();
    mdi->setBounds(0, 0, breite * 15, hoehe * 15);
    mdi->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi->frameWidget(), tavrin::testhilfe::kGeduldMs));
    for (int i = 1; i < dokumente; ++i) NeuesDokument();
    std::vector<Window*> fest;
    std::map<char, Window*> werkzeug;
    const std::map<char, const char*> eintraege = {{'A', "MnAssist51"}, {'K', "MnHelpKalender"}, {'P', "MnSpiel"}};
    for (char c : werkzeuge) {
      Dokument(1)->menuItem(eintraege.at(c))->click();
      fest.push_back(werkzeug[c] = mdi->activeChild());
    }
    for (int i = 1; i <= minimiert; ++i) Dokument(i)->setWindowState(StateMinimized);
    std::vector<Window*> offen;
    for (int i = minimiert + 1; i <= dokumente; ++i) offen.push_back(Dokument(i));
    offen.insert(offen.end(), fest.begin(), fest.end());
    Window* aktiv = aktivFest ? werkzeug.at(aktivFest) : Dokument(aktivDok);
    if (maximiert) Dokument(maximiert)->setWindowState(StateMaximized);
    SCOPED_TRACE("aktiv " + aktiv->caption().toStdString() + ", maximiert " + std::to_string(maximiert));
    aktiv->setFocus();
    QCoreApplication::processEvents();
    QMdiArea* bereich = mdi->mdiArea();
    for (const char* befehl : {"mnuWCascade", "mnuWTile"}) {
      SCOPED_TRACE(befehl);
      MenuItem* m = mdi->activeChild()->menuItem(befehl);
      (m ? m : mdi->menuItem(befehl))->click();
      ASSERT_TRUE(bisRuhig(*mdi)) << "the windows never came to rest";
      ASSERT_EQ(mdi->activeChild(), aktiv) << mdi->activeChild()->caption().toStdString() << " statt " << aktiv->caption().toStdString() << " " << int(aktiv->windowState());
      const QRect raum = bereich->viewport()->rect();
      const QList<QMdiSubWindow*> stapel = bereich->subWindowList(QMdiArea::StackingOrder);
      auto rahmen = [](Window* w) { return w->frameWidget()->geometry(); };
      auto ebene = [&](Window* w) { return stapel.indexOf(qobject_cast<QMdiSubWindow*>(w->frameWidget())); };
      auto zeige = [&](Window* w) {
        const QRect r = rahmen(w);
        return w->caption().toStdString() + " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
               std::to_string(r.width()) + "x" + std::to_string(r.height());
      };
      for (Window* w : offen) {
        if (w != aktiv && ebene(w) > ebene(aktiv)) {
          EXPECT_FALSE(rahmen(w).intersects(rahmen(aktiv))) << zeige(w) << " over the active " << zeige(aktiv);
        }
        if (behaeltSeineGroesse(w) && rahmen(w).width() <= raum.width() && rahmen(w).height() <= raum.height()) {
          EXPECT_TRUE(raum.contains(rahmen(w))) << "not whole: " << zeige(w);
        }
      }
      QSize least(1, 1);
      for (Window* w : offen)
        if (!behaeltSeineGroesse(w)) least = least.expandedTo(w->frameWidget()->minimumSizeHint());
      const int n = int(offen.size());
      // What the icons' rows leave of the area's height.
      int hoch = raum.height();
      for (int i = 1; i <= minimiert; ++i) hoch = std::min(hoch, rahmen(Dokument(i)).top());
      if (befehl == std::string("mnuWCascade")) {
        // The steps each window lies whole on: the documents at their least size, the
        // others at theirs. As many captions are in sight as windows find steps of their
        // own, each on one it lies whole on; no more than the active window's steps, as
        // it lies on top.
        const int schritt = mdi->cascadeStep(offen.front()->frameWidget());
        const int stufen = std::max(1, std::min(raum.width() - least.width(), hoch - least.height()) / schritt + 1);
        const auto passt = [&](Window* w) {
          if (!behaeltSeineGroesse(w)) return stufen;
          const int frei = std::min(raum.width() - rahmen(w).width(), hoch - rahmen(w).height());
          return frei < 0 ? 0 : std::min(stufen, frei / schritt + 1);
        };
        std::vector<int> alle;
        for (Window* w : offen) alle.push_back(passt(w));
        std::sort(alle.begin(), alle.end());
        int eigene = 0;  // windows on steps of their own, the most fitting first
        for (int p : alle) eigene += eigene < p;
        int sichtbar = 0;
        for (Window* a : offen) {
          const QRect titel = titelleiste(a->frameWidget());
          bool frei = true;
          for (Window* b : offen) frei = frei && (a == b || ebene(b) < ebene(a) || !rahmen(b).intersects(titel));
          sichtbar += frei;
        }
        std::string liste;
        for (Window* w : offen) liste += "\n  " + zeige(w) + ", Ebene " + std::to_string(ebene(w));
        EXPECT_GE(sichtbar, std::min({n, eigene, std::max(1, passt(aktiv))})) << "captions in sight:" << liste;
        continue;
      }
      int dok = 0;
      for (Window* w : offen) dok += !behaeltSeineGroesse(w);
      // A window lying over others hides no more of their captions than it would
      // anywhere else in the area above the icons' rows, off the windows above it.
      const auto titel = [&](Window* w) {
        return titelleiste(w->frameWidget());
      };
      for (Window* w : offen) {
        if (!behaeltSeineGroesse(w)) continue;
        const QRect r = rahmen(w);
        const auto verdeckt = [&](const QRect& bei) {
          int n = 0;
          for (Window* b : offen) n += b != w && ebene(b) < ebene(w) && bei.intersects(titel(b));
          return n;
        };
        int wenigste = verdeckt(r);
        for (int y = 0; y + r.height() <= hoch; y += 2) {
          for (int x = 0; x + r.width() <= raum.width(); x += 2) {
            const QRect bei(QPoint(x, y), r.size());
            bool frei = true;
            for (Window* b : offen) frei = frei && (b == w || ebene(b) < ebene(w) || !bei.intersects(rahmen(b)));
            if (frei) wenigste = std::min(wenigste, verdeckt(bei));
          }
        }
        std::string alle;
        for (Window* b : offen) alle += "\n  " + zeige(b) + ", Ebene " + std::to_string(ebene(b));
        EXPECT_EQ(verdeckt(r), wenigste) << zeige(w) << " hides captions it could leave, in " << raum.width() << "x"
                                         << raum.height() << ":" << alle;
      }
      // The one window lying over documents hides no more of their captions than at its
      // best place were they at their least height one below the other from the top.
      // (Several over them may share that room, so each alone would claim too much.)
      int ueberDoks = 0;
      for (Window* w : offen) {
        bool ueber = false;
        for (Window* b : offen)
          ueber = ueber || (!behaeltSeineGroesse(b) && ebene(b) < ebene(w) && rahmen(w).intersects(rahmen(b)));
        ueberDoks += behaeltSeineGroesse(w) && ueber;
      }
      if (ueberDoks == 1 && dok * least.height() <= hoch) {
        int balken = 0;
        for (Window* b : offen)
          if (!behaeltSeineGroesse(b))
            balken = std::max(balken, b->frameWidget()->height() - b->frameWidget()->contentsRect().height());
        for (Window* w : offen) {
          if (!behaeltSeineGroesse(w)) continue;
          int dokTitel = 0;
          for (Window* b : offen)
            dokTitel += !behaeltSeineGroesse(b) && ebene(b) < ebene(w) && rahmen(w).intersects(titel(b));
          int knapp = dok;
          const int h = rahmen(w).height();
          for (int y = 0; y + h <= hoch; ++y) {
            int k = 0;
            for (int i = 0; i < dok; ++i) k += i * least.height() < y + h && i * least.height() + balken > y;
            knapp = std::min(knapp, k);
          }
          std::string alle;
          for (Window* b : offen) alle += "\n  " + zeige(b) + ", Ebene " + std::to_string(ebene(b));
          EXPECT_LE(dokTitel, knapp) << zeige(w) << " hides documents' captions, in " << raum.width() << "x" << hoch
                                     << ", least " << least.height() << ":" << alle;
        }
      }
      // Nor do all windows together hide more captions than a plain plan would: the
      // documents at their least height one below the other from the top, then each
      // window keeping its size, the active one last, at the side and height where it
      // hides the fewest captions of those laid before it (and lies off an active
      // document).
      if (dok * least.height() <= hoch) {
        int balken = 0;
        for (Window* w : offen)
          if (!behaeltSeineGroesse(w))
            balken = std::max(balken, w->frameWidget()->height() - w->frameWidget()->contentsRect().height());
        std::vector<Window*> reihe;
        for (Window* w : offen)
          if (!behaeltSeineGroesse(w) && w != aktiv) reihe.push_back(w);
        for (Window* w : offen)
          if (behaeltSeineGroesse(w) && w != aktiv) reihe.push_back(w);
        reihe.push_back(aktiv);
        std::vector<QRect> lage, leiste;
        int zeile = 0;
        for (Window* w : reihe) {
          const QRect r = rahmen(w);
          QRect bei;
          if (!behaeltSeineGroesse(w)) {
            bei = QRect(0, zeile++ * least.height(), raum.width(), least.height());
          } else {
            std::optional<std::tuple<bool, int>> bestes;
            for (int x : {0, std::max(0, raum.width() - r.width())}) {
              for (int y = 0; y == 0 || y + r.height() <= hoch; ++y) {
                const QRect hier(QPoint(x, y), r.size());
                int n = 0;
                for (const QRect& t : leiste) n += hier.intersects(t);
                const bool ueberAktiv = w != aktiv && !behaeltSeineGroesse(aktiv) &&
                                        hier.intersects(QRect(0, (dok - 1) * least.height(), raum.width(), least.height()));
                if (!bestes || std::tuple(ueberAktiv, n) < *bestes) {
                  bestes = std::tuple(ueberAktiv, n);
                  bei = hier;
                }
              }
            }
          }
          lage.push_back(bei);
          leiste.push_back(QRect(bei.topLeft(), QSize(bei.width(), std::min(balken, bei.height()))));
        }
        int geplant = 0;
        for (size_t i = 0; i < reihe.size(); ++i) {
          bool verdeckt = false;
          for (size_t j = i + 1; j < reihe.size(); ++j) verdeckt = verdeckt || lage[j].intersects(leiste[i]);
          geplant += verdeckt;
        }
        int versteckt = 0;
        std::string alle;
        for (Window* a : offen) {
          bool verdeckt = false;
          for (Window* b : offen) verdeckt = verdeckt || (ebene(b) > ebene(a) && rahmen(b).intersects(titel(a)));
          versteckt += verdeckt;
          alle += "\n  " + zeige(a) + ", Ebene " + std::to_string(ebene(a));
        }
        EXPECT_LE(versteckt, geplant) << "captions hidden, in " << raum.width() << "x" << hoch << ", least "
                                      << least.height() << ":" << alle;
      }
      // The documents use the room no fixed window takes: where all of them fit at their
      // least size in one rectangle that no fixed window meets, they take no less room
      // than it. Laid there they would hide no caption, and the fixed windows none more.
      // Nor less than between the fixed windows stacked at the area's sides, which
      // hides no caption either.
      if (dok > 0 && dok * least.height() <= hoch) {
        std::vector<QRect> feste;
        long long flaeche = 0;
        std::string alle;
        for (Window* w : offen) {
          if (behaeltSeineGroesse(w)) feste.push_back(rahmen(w));
          else flaeche += static_cast<long long>(rahmen(w).width()) * rahmen(w).height();
          alle += "\n  " + zeige(w);
        }
        const QSize mindest(least.width(), dok * least.height());
        EXPECT_GE(flaeche, groessteFreieFlaeche(raum.width(), hoch, feste, mindest))
            << "the documents leave free room, in " << raum.width() << "x" << hoch << ":" << alle;
        std::vector<QSize> groessen;
        for (const QRect& r : feste) groessen.push_back(r.size());
        EXPECT_GE(flaeche, zwischenSpalten(raum.width(), hoch, groessen, mindest))
            << "the documents get less room than between the fixed windows at the sides, in " << raum.width() << "x"
            << hoch << ":" << alle;
      }
      for (Window* a : offen) {
        for (Window* b : offen) {
          if (a == b || ebene(a) > ebene(b) || !rahmen(a).intersects(rahmen(b))) continue;
          // The active one lies on top whatever it is.
          EXPECT_TRUE(behaeltSeineGroesse(b) || b == aktiv) << "a document over another window: " << zeige(b) << " / "
                                                             << zeige(a);
        }
        if (!behaeltSeineGroesse(a) && dok * least.height() <= hoch) {
          EXPECT_GE(rahmen(a).height(), least.height()) << "a document below its least height: " << zeige(a);
        }
      }
    }
    beenden();
  }
}

// Icon rows higher than the area begin at its top and reach down past its end, where
// the scroll bar reaches them: none lies above the top, after either arrangement, after
// the area changed size (a scroll bar coming, the main window resized) and arranged
// again. Sets whose rows are higher than the area, from 600 to 900 pixels high.
TEST_F(Anordnen, NoIconLiesAboveTheAreasTop) {
  QFile::copy(QStringLiteral(TAVRIN_PROGRAM_DIR "8032.cpu"), datei("8032.cpu"));
  struct Satz {
    int breite, hoehe, dokumente, minimiert;
    const char* werkzeuge;
  };
  const Satz saetze[] = {
      {680, 600, 80, 76, ""}, {660, 600, 80, 76, "A"}, {820, 620, 120, 110, ""}, {692, 600, 80, 76, "K"},
      {560, 420, 90, 50, "AKP"}, {900, 650, 120, 119, "P"},
  };
  for (const Satz& f : saetze)
    for (const char* befehl : {"mnuWCascade", "mnuWTile"}) {
      SCOPED_TRACE(std::to_string(f.breite) + "x" + std::to_string(f.hoehe) + ", " + std::to_string(f.dokumente) +
                   " Dokumente, " + std::to_string(f.minimiert) + " minimiert, '" + f.werkzeuge + "', " + befehl);
      std::map<char, Window*> werkzeug;
      ASSERT_NO_FATAL_FAILURE(aufstellen(f.breite, f.hoehe, f.dokumente, f.werkzeuge, werkzeug));
      for (int i = 1; i <= f.minimiert; ++i) Dokument(i)->setWindowState(StateMinimized);
      Dokument(f.dokumente)->setFocus();
      QCoreApplication::processEvents();
      const auto anordnen = [&] {
        MenuItem* m = mdi->activeChild()->menuItem(befehl);
        (m ? m : mdi->menuItem(befehl))->click();
        return bisRuhig(*mdi);
      };
      const auto hoechstes = [&] {
        int oben = std::numeric_limits<int>::max();
        for (int i = 1; i <= f.minimiert; ++i) oben = std::min(oben, Dokument(i)->frameWidget()->geometry().top());
        return oben;
      };
      ASSERT_TRUE(anordnen()) << "the windows never came to rest";
      EXPECT_GE(hoechstes(), 0) << "arranged";
      ASSERT_TRUE(anordnen()) << "the windows never came to rest";
      EXPECT_GE(hoechstes(), 0) << "arranged again";
      mdi->setBounds(0, 0, (f.breite + 37) * 15, (f.hoehe - 23) * 15);
      ASSERT_TRUE(bisRuhig(*mdi)) << "the windows never came to rest";
      EXPECT_GE(hoechstes(), 0) << "resized";
      beenden();
    }
}

// The label finder: which lines are labels, the grid, sorting, the jump, the position.
#include <QAbstractButton>
#include <QBuffer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>
#include <functional>

#include "dialogtest.h"
#include "shell/labelfinder.h"
#include "../warten.h"

namespace tavrin::shell::test {
namespace {

using namespace platform;

TEST(LabelZeilen, ALineIsALabelWhenItsCodeEndsWithAColon) {
  struct Fall {
    std::string text;
    std::vector<std::string> labels;
  };
  const Fall faelle[] = {
      {"", {}},
      {"Start:", {"Start:"}},                                        // last line, no line end
      {"Start: MOV A,#1\r\n", {}},                                   // an instruction follows
      {"  Loop:   ; wieder\r\n", {"  Loop:   ; wieder"}},             // kept with its comment
      {"\tLab\t:\t \r\nx", {"\tLab\t:\t "}},                            // tabs removed, blanks cut
      {"; nur Kommentar:\r\nMOV A,#1 ; x:\r\n", {}},
      {"Eins:\r\nMOV A,#1\r\nZwei:\r\n", {"Eins:", "Zwei:"}},
      {"DB ':'\r\n", {}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(labelZeilen(f.text), f.labels) << f.text;
}

TEST(LabelZeilen, APositionIsThatOfAWholeLine) {
  const std::string text = "XStart:\r\nStart:\r\nEnde:";
  EXPECT_EQ(zeilenPosition(text, "Start:"), 9);
  EXPECT_EQ(zeilenPosition(text, "Ende:"), 17);
  EXPECT_EQ(zeilenPosition(text, "XStart:"), 0);
  EXPECT_EQ(zeilenPosition(text, "Start"), -1);
}

class LabelfinderTest : public ::testing::Test {
 protected:
  LabelfinderTest() {
    dok = new TextFenster("frmNotePad", "Unbenannt 1");
    u.aktuell = dok->box;
    Labelfinder::FensterLinks = 0;
    Labelfinder::FensterOben = 0;
  }
  void oeffnen(std::function<void(Labelfinder&)> aktion) {
    DialogScript::pushModalAction([aktion](Window& w) { aktion(dynamic_cast<Labelfinder&>(w)); });
    LabelfinderZeigen();
    flushDeletes();
  }
  static QString zeile(Labelfinder& f, int r) {
    return f.LabelFinderFg->TextMatrixQ(r, 0) + "|" + f.LabelFinderFg->TextMatrixQ(r, 1);
  }
  TestUmgebung u;
  TextFenster* dok;
};

TEST_F(LabelfinderTest, WithoutLabelsTheOneRowLeavesTheCaretAlone) {
  for (const char* text : {"", "MOV A,#1\r\n"}) {
    dok->box->setText(text);
    dok->box->setSelStart(dok->box->TextLength());
    const int caret = dok->box->SelStart();
    oeffnen([](Labelfinder& f) {
      ASSERT_EQ(f.LabelFinderFg->Rows(), 2);
      EXPECT_EQ(zeile(f, 1), "1|keine Label vorhanden");
      f.MnAnzeigen->click();
      EXPECT_TRUE(f.isUnloaded());
    });
    EXPECT_EQ(dok->box->SelStart(), caret);
  }
  // No current document at all.
  u.aktuell = nullptr;
  oeffnen([](Labelfinder& f) {
    EXPECT_EQ(zeile(f, 1), "1|keine Label vorhanden");
    klick(*f.LFCmd2);
  });
}

TEST_F(LabelfinderTest, SortsByLabelOrDocumentOrderAndKeepsTheOrderForTheNextOpening) {
  dok->box->setText("Zeta:\r\n\tMOV A,#1\r\n\tmitte:\t; Mitte\r\nAlpha:");
  ASSERT_EQ(u.labelSortierung, 1);  // as the main window starts
  oeffnen([](Labelfinder& f) {
    EXPECT_EQ(f.caption(), "Labelfinder");
    ASSERT_EQ(f.LabelFinderFg->Rows(), 4);
    EXPECT_EQ(zeile(f, 1), "3|Alpha:");
    EXPECT_EQ(zeile(f, 2), "2|mitte:   ; Mitte");  // tabs as three blanks, no leading blanks
    EXPECT_EQ(zeile(f, 3), "1|Zeta:");
    EXPECT_EQ(f.MnSort->caption(), "Res&ortieren");
    EXPECT_EQ(f.LabelFinderFg->Col(), 1);
    f.MnSort->click();
    EXPECT_EQ(zeile(f, 1), "1|Zeta:");
    EXPECT_EQ(zeile(f, 3), "3|Alpha:");
    EXPECT_EQ(f.MnSort->caption(), "S&ortieren");
    f.MnClose->click();
  });
  EXPECT_EQ(u.labelSortierung, 0);
  oeffnen([](Labelfinder& f) {
    EXPECT_EQ(zeile(f, 1), "1|Zeta:");
    EXPECT_EQ(f.MnSort->caption(), "S&ortieren");
    // The jump goes by number, whatever the order: the last line, without a line end.
    f.LabelFinderFg->setRow(3);
    klick(*f.LFCmd1);
  });
  EXPECT_EQ(dok->box->SelStart(), int(dok->box->Text().find("Alpha:")));
}

TEST_F(LabelfinderTest, JumpFindsTheWholeLineNotALongerLabelEndingTheSame) {
  dok->box->setText("XStart:\r\nNOP\r\nStart:\r\nNOP\r\n");
  u.labelSortierung = 0;  // opens in document order
  oeffnen([](Labelfinder& f) {
    EXPECT_EQ(zeile(f, 2), "2|Start:");
    f.LabelFinderFg->setRow(2);
    emit f.LabelFinderFg->DblClick();
  });
  EXPECT_EQ(dok->box->SelStart(), 14);
  EXPECT_EQ(dok->box->SelLength(), 0);
}

// As a user meets it: the arrow keys work at once and the "Nr." heading is drawn.
TEST_F(LabelfinderTest, OpensWithTheKeyboardOnTheListAndShowsTheHeading) {
  dok->box->setText("Eins:\r\nZwei:\r\nDrei:\r\n");
  u.labelSortierung = 0;
  oeffnen([](Labelfinder& f) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.frameWidget(), tavrin::testhilfe::kGeduldMs));
    QTableView* liste = f.LabelFinderFg->view();
    EXPECT_EQ(QApplication::focusWidget(), liste);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(f.LabelFinderFg->Row(), 2);
    EXPECT_EQ(zeile(f, 2), "2|Zwei:");

    auto* ecke = liste->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(ecke, nullptr);
    ASSERT_GT(ecke->width(), 10);
    const QImage bild = ecke->grab().toImage();
    int dunkel = 0;
    for (int y = 2; y < bild.height() - 2; ++y)
      for (int x = 2; x < bild.width() - 2; ++x) dunkel += qGray(bild.pixel(x, y)) < 100;
    EXPECT_GT(dunkel, 5) << "the heading \"Nr.\" is drawn";
    f.MnClose->click();
  });
}

// A bookmark is three small pictures at the start of its line: the list shows, sorts
// and finds the labels by their names alone.
TEST_F(LabelfinderTest, BookmarksAreNoPartOfTheNames) {
  dok->box->setText("Eins:\r\n\tZwei:\r\nDrei:\r\n");
  QImage punkt(8, 8, QImage::Format_RGB32);
  punkt.fill(Qt::red);
  QByteArray png;
  QBuffer puffer(&png);
  puffer.open(QIODevice::WriteOnly);
  punkt.save(&puffer, "PNG");
  const std::string bild = "{\\rtf1\\ansi{\\pict\\pngblip\\picw8\\pich8 " + png.toHex().toStdString() + "}}";
  for (int zeilenStart : {7, 0}) {  // the later line first, so that 7 still holds
    dok->box->setSelStart(zeilenStart);
    for (int i = 0; i < 3; ++i) dok->box->setSelRTF(bild);
  }
  const std::string bilder(3, RichTextBox::kPictureChar);
  ASSERT_EQ(dok->box->Text(), bilder + "Eins:\r\n" + bilder + "\tZwei:\r\nDrei:\r\n");
  u.labelSortierung = 0;
  oeffnen([](Labelfinder& f) {
    EXPECT_EQ(zeile(f, 1), "1|Eins:");
    EXPECT_EQ(zeile(f, 2), "2|Zwei:");
    f.MnSort->click();
    EXPECT_EQ(zeile(f, 1), "3|Drei:");
    EXPECT_EQ(zeile(f, 2), "1|Eins:");
    EXPECT_EQ(zeile(f, 3), "2|Zwei:");
    f.LabelFinderFg->setRow(3);
    klick(*f.LFCmd1);
  });
  EXPECT_EQ(dok->box->SelStart(), 10);  // the bookmarked line is still found
}

TEST_F(LabelfinderTest, TwelveLabelsLeaveRoomForTheScrollBar) {
  auto breite = [&](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "L" + std::to_string(i) + ":\r\n";
    dok->box->setText(text);
    int w = 0;
    oeffnen([&](Labelfinder& f) {
      EXPECT_GE(f.LabelFinderFg->ColWidth(0), 350);
      w = f.LabelFinderFg->ColWidth(1);
      f.MnClose->click();
    });
    return w;
  };
  const int elf = breite(11);
  EXPECT_EQ(breite(12), elf - 240);
}

// The horizontal bar only where the columns are wider than the list: never, since the
// label column fits the list and a long label is cut (its tooltip shows it whole).
TEST_F(LabelfinderTest, NoHorizontalScrollBarWhileTheColumnsFit) {
  for (int n : {1, 11, 12, 40, 1200}) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "L" + std::to_string(i) + ":\r\n";
    if (n == 1) text = std::string(120, 'L') + ":\r\n";
    dok->box->setText(text);
    oeffnen([n](Labelfinder& f) {
      f.show();
      QTableView* v = f.LabelFinderFg->view();
      QCoreApplication::processEvents();
      const int spalten = v->verticalHeader()->width() + v->horizontalHeader()->length();
      EXPECT_FALSE(v->horizontalScrollBar()->isVisible())
          << n << " rows: columns " << spalten << " px, list " << v->viewport()->width() << " px + header "
          << v->verticalHeader()->width() << ", vertical bar " << v->verticalScrollBar()->isVisible() << " "
          << v->verticalScrollBar()->width() << ", frame " << v->frameWidth() << ", grid " << f.LabelFinderFg->Width()
          << " tw";
      if (n > 12) {
        EXPECT_TRUE(v->verticalScrollBar()->isVisible()) << n;
      }
      f.MnClose->click();
    });
  }
}

// With a large font eleven rows no longer fit: the vertical bar comes, and the label
// column makes room for it as it does from twelve rows on.
TEST_F(LabelfinderTest, ElevenRowsInALargeFontLeaveRoomForTheVerticalBar) {
  const QFont vorher = QApplication::font();
  QFont gross = vorher;
  gross.setPixelSize(30);
  QApplication::setFont(gross);
  std::string text;
  for (int i = 0; i < 11; ++i) text += "L" + std::to_string(i) + ":\r\n";
  dok->box->setText(text);
  oeffnen([](Labelfinder& f) {
    f.show();
    QTableView* v = f.LabelFinderFg->view();
    QCoreApplication::processEvents();
    EXPECT_TRUE(v->verticalScrollBar()->isVisible());
    EXPECT_FALSE(v->horizontalScrollBar()->isVisible());
    f.MnClose->click();
  });
  QApplication::setFont(vorher);
}

// Numbers of four digits show whole ("1002", not "002"); the label column gives up
// what the number column takes.
TEST_F(LabelfinderTest, TheNumberColumnFitsNumbersOfAThousandAndMore) {
  std::string text;
  for (int i = 0; i < 1200; ++i) text += "L" + std::to_string(i) + ":\r\n";
  dok->box->setText(text);
  u.labelSortierung = 0;
  oeffnen([](Labelfinder& f) {
    f.show();
    FlexGrid& g = *f.LabelFinderFg;
    QTableView* v = g.view();
    ASSERT_EQ(g.TextMatrixQ(1200, 0), "1200");
    // The width the style gives a header cell holding "1200".
    QHeaderView* h = v->verticalHeader();
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.text = "1200";
    opt.fontMetrics = h->fontMetrics();
    EXPECT_GE(h->width(), h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width())
        << "the numbers are cut";
    // Inside the frame, less room for the vertical bar.
    EXPECT_EQ(g.ColWidth(0) + g.ColWidth(1), g.Width() - 2 * 15 * v->frameWidth() - 240);
    f.MnClose->click();
  });
}

TEST_F(LabelfinderTest, ToolTipShowsOnlyALabelTooWideForItsColumn) {
  dok->box->setText("K:\r\n" + std::string(120, 'L') + ":\r\n");
  u.labelSortierung = 0;
  oeffnen([](Labelfinder& f) {
    f.show();
    QTableView* v = f.LabelFinderFg->view();
    auto ueber = [&](int zeile, int spalte) {
      const QPointF p = v->visualRect(v->model()->index(zeile, spalte)).center();
      QMouseEvent e(QEvent::MouseMove, p, v->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(v->viewport(), &e);
      return QString::fromStdString(f.LabelFinderFg->ToolTipText());
    };
    EXPECT_EQ(ueber(1, 0), QString(120, 'L') + ":");  // the label column of row 2
    EXPECT_EQ(ueber(0, 0), "");
    f.MnClose->click();
  });
}

TEST_F(LabelfinderTest, RemembersWhereItWasClosed) {
  dok->box->setText("A:\r\n");
  oeffnen([](Labelfinder& f) {
    f.move(1500, 900);
    klick(*f.LFCmd2);
  });
  EXPECT_EQ(Labelfinder::FensterLinks + Labelfinder::FensterOben != 0, true);
  const int links = Labelfinder::FensterLinks, oben = Labelfinder::FensterOben;
  oeffnen([&](Labelfinder& f) {
    EXPECT_EQ(f.left(), links);
    EXPECT_EQ(f.top(), oben);
    f.unload(UnloadCloseBox);  // the close box does not remember
  });
  EXPECT_EQ(Labelfinder::FensterLinks, links);
}

}  // namespace
}  // namespace tavrin::shell::test

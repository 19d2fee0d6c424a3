// The help viewer: going back through the topics visited, the keyword search and the
// index, fixed-pitch tables, and where the window opens.
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "platform/help.h"
#include "platform/helpviewer.h"
#include "platform/window.h"
#include "testapp.h"
#include "../warten.h"

using namespace tavrin::platform;

namespace {

// Fixture for most of the tests below, which depend on its exact wording. "Timer" is both title
// and keyword of topic 110, "Bit" is a keyword of 110 and of 120, and topic 120 mixes plain lines,
// two lines with runs of spaces and one indented line. Changing a title, a keyword or a space
// changes the lists and the HTML expected further down.
const char* const kHelp =
    "@topic 100 Inhalt\n"
    "Siehe {110|Timer} und {120|Zeichen}.\n"
    "@topic 110 Timer\n"
    "@keywords Timer; Timer 0 Modus; Bit\n"
    "Zwei Timer.\n"
    "@topic 120 Zeichen\n"
    "@keywords Bit; ANSI\n"
    "Die Tabelle:\n"
    "41h  65  A    42h  66  B\n"
    "43h  67  C    44h  68  D\n"
    "\n"
    "Code:\n"
    " mov a, #1\n";

// Returns the full path. The QFile goes out of scope on return, which flushes and closes it, so
// the text is on disk before the viewer is given the path. The file lasts only as long as dir.
QString write(const QTemporaryDir& dir, const QString& name, const char* text) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  return path;
}

// Joins each entry's text and target topic, as in "Bit (Timer)=110", so that one list comparison
// checks wording, order, target and the absence of duplicates.
QStringList indexTexts(const HelpFile& h, const QString& filter) {
  QStringList out;
  for (const auto& e : h.index(filter)) out << e.text + "=" + QString::number(e.context);
  return out;
}

}  // namespace

TEST(HelpSearch, FindsAWordAnywhereInAKeywordAndListsEachEntryOnce) {
  HelpFile h;
  h.parse(kHelp);
  // Stops the test here when nothing is found, since front() on an empty result is undefined.
  ASSERT_FALSE(h.findKeyword("Modus").empty());
  EXPECT_EQ(h.findKeyword("Modus").front()->context, 110) << "inside a keyword, not at its start";
  // The match spans a space and ignores case: "0 mod" lies inside "Timer 0 Modus".
  EXPECT_EQ(h.findKeyword("0 mod").front()->context, 110);
  // Topic 120 has only the keywords "Bit" and "ANSI", so this hit comes from its title: titles are
  // searched as well as keywords.
  EXPECT_EQ(h.findKeyword("Zeich").front()->context, 120) << "a start still comes first";
  EXPECT_TRUE(h.findKeyword("XCH").empty());

  // The title "Timer" and the keyword "Timer" of the same topic are one entry; "Bit" of
  // two topics is told apart by their titles.
  EXPECT_EQ(indexTexts(h, ""), (QStringList{"ANSI=120", "Bit (Timer)=110", "Bit (Zeichen)=120", "Inhalt=100",
                                           "Timer=110", "Timer 0 Modus=110", "Zeichen=120"}));
  EXPECT_EQ(indexTexts(h, "modus"), QStringList{"Timer 0 Modus=110"});
  // "Bit (Timer)" contains "im" only in the title added to tell it apart, so it must not be
  // listed.
  EXPECT_EQ(indexTexts(h, "im"), (QStringList{"Timer=110", "Timer 0 Modus=110"}))
      << "the filter matches the entry's own text, not the added title";
}

TEST(HelpText, TablesAndCodeInAFixedPitchFont) {
  HelpFile h;
  h.parse(kHelp);
  const QString html = HelpFile::bodyHtml(*h.topic(120));
  EXPECT_TRUE(html.contains("<p>Die Tabelle:</p>")) << html.toStdString();
  // Both table rows belong in one block with their runs of spaces intact; the blank line after
  // them ends the block and adds nothing to it.
  EXPECT_TRUE(html.contains("<pre style=\"font-family: monospace\">41h  65  A    42h  66  B\n"
                            "43h  67  C    44h  68  D</pre>"))
      << html.toStdString();
  // The leading space stays inside the block, and the line before it, "Code:", is not drawn in.
  EXPECT_TRUE(html.contains("<pre style=\"font-family: monospace\"> mov a, #1</pre>")) << html.toStdString();
  EXPECT_TRUE(HelpFile::bodyHtml(*h.topic(100)).contains("<p>Siehe <a href=\"help:110\">Timer</a>"));
}

TEST(HelpText, ABraceOfAnExampleKeepsTheLinkAfterIt) {
  HelpFile h;
  // Only a number, a bar and a text in braces make a link. {10} has no bar, {x|y} has no number,
  // and the last brace is never closed, so all three stay as typed.
  h.parse("@topic 100 Makros\r\n"
          "Aus #DEF W {10} wird kein Wert: {130|#CONST} hilft, {x|y} und { bleiben Text.\r\n");
  EXPECT_EQ(HelpFile::bodyHtml(*h.topic(100)),
            "<h3>Makros</h3><p>Aus #DEF W {10} wird kein Wert: <a href=\"help:130\">#CONST</a> hilft, {x|y} und { "
            "bleiben Text.</p>");
}

TEST(HelpText, LinesStartingWithHashOrAtAreTextInsideATopic) {
  HelpFile h;
  // The same mark means different things by position. Before the first @topic a # line is dropped
  // and @title names the file; inside a topic both are body text, while @keywords and @contents
  // still act as directives.
  h.parse("# Kommentar vor dem ersten Thema\r\n"
          "@title Test\r\n"
          "@topic 100 Direktiven\r\n"
          "@keywords #DEF\r\n"
          "#DEF LED {P1.0}\r\n"
          "#data: Konstante\r\n"
          "@Ri: indirekt\r\n"
          "@title kein Titel\r\n"
          "@keywords Makro\r\n"
          "@contents 110\r\n"
          "@topic 110 Zweites\r\n"
          "# auch Text\r\n");
  EXPECT_EQ(h.title(), "Test");
  ASSERT_NE(h.topic(100), nullptr);
  // The lines are joined by a bare newline without the carriage returns of the input, and the
  // @keywords and @contents lines leave no gap.
  EXPECT_EQ(h.topic(100)->body, "#DEF LED {P1.0}\n#data: Konstante\n@Ri: indirekt\n@title kein Titel");
  // A second @keywords line adds to the first instead of replacing it.
  EXPECT_EQ(h.topic(100)->keywords, (QStringList{"#DEF", "Makro"}));
  EXPECT_EQ(h.contentsContext(), 110);
  ASSERT_NE(h.topic(110), nullptr);
  EXPECT_EQ(h.topic(110)->body, "# auch Text");
  const QString html = HelpFile::bodyHtml(*h.topic(100));
  EXPECT_TRUE(html.contains("<p>#DEF LED {P1.0}<br>#data: Konstante<br>@Ri: indirekt")) << html.toStdString();
}

TEST(HelpViewerWindow, GoesBackThroughTheTopicsVisited) {
  QTemporaryDir dir;
  const QString z51 = write(dir, "Z51.hlp", kHelp);
  // Reuses number 110 in a second file, so the history has to remember the file along with the
  // topic.
  const QString sfr = write(dir, "sfr.hlp", "@topic 110 Bits\nText.\n");
  HelpService::showContext(z51, 100);
  HelpViewer* v = HelpService::viewer();
  ASSERT_NE(v, nullptr);
  auto* back = v->findChild<QPushButton*>("back");
  auto* text = v->findChild<QTextBrowser*>("text");
  auto* search = v->findChild<QLineEdit*>("search");
  auto* index = v->findChild<QListWidget*>("index");
  ASSERT_TRUE(back && text && search && index);
  EXPECT_FALSE(back->isEnabled());
  HelpService::showContext(z51, 110);
  HelpService::showContext(z51, 120);
  HelpService::showContext(sfr, 110);  // another file, the same number
  EXPECT_TRUE(back->isEnabled());

  back->click();
  EXPECT_EQ(v->currentFile(), z51);
  EXPECT_EQ(v->currentContext(), 120);
  // The shortcut is sent to the index list, so going back must work while the list has the focus,
  // not just from the text.
  QTest::keyClick(index, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(v->currentContext(), 110);
  // Types a letter first so that Backspace has something to delete; the topic must stay at 110
  // through both keys.
  QTest::keyClick(search, Qt::Key_A);
  QTest::keyClick(search, Qt::Key_Backspace);
  EXPECT_EQ(v->currentContext(), 110) << "Backspace in the search field edits it";
  QTest::keyClick(text, Qt::Key_Backspace);
  EXPECT_EQ(v->currentContext(), 100);
  EXPECT_FALSE(back->isEnabled());
  // With no earlier topic left, back() returns false and leaves the topic shown as it is.
  EXPECT_FALSE(v->back());
  EXPECT_EQ(v->currentContext(), 100);
  v->close();
  // Deferred deletions wait for an event loop that the test body never returns to, so they are
  // delivered by hand; otherwise a viewer due for deletion could reach into the next test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HelpViewerWindow, IndexFollowsTheSearchAndTheWindowOpensOnTheScreen) {
  QTemporaryDir dir;
  const QString z51 = write(dir, "Z51.hlp", kHelp);
  QWidget owner;
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  // Leaves about 150 pixels to the right and 100 below the owner's corner, too little for a viewer
  // opened there to fit without being moved.
  owner.setGeometry(avail.right() - 150, avail.bottom() - 100, 140, 90);
  owner.show();
  owner.activateWindow();
  QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &owner, tavrin::testhilfe::kGeduldMs);
  HelpService::showFinder(z51);
  HelpViewer* v = HelpService::viewer();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(avail.contains(v->frameGeometry())) << "near a window at the screen's corner, still whole";
  auto* search = v->findChild<QLineEdit*>("search");
  auto* index = v->findChild<QListWidget*>("index");
  // The list is read straight afterwards without processing events, so the filter has to take
  // effect within setText.
  search->setText("modus");
  ASSERT_EQ(index->count(), 1);
  EXPECT_EQ(index->item(0)->text(), "Timer 0 Modus");
  v->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HelpViewerWindow, OpensWhereAWindowKeptOnTopDoesNotCoverIt) {
  QTemporaryDir dir;
  const QString z51 = write(dir, "Z51.hlp", kHelp);
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget referenz(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  referenz.setAttribute(Qt::WA_ShowWithoutActivating);
  referenz.setGeometry(avail.center().x() - 200, avail.center().y() - 130, 400, 260);
  referenz.show();
  QCoreApplication::processEvents();
  // The first pass opens a new viewer; the second meets one already open and moved under the
  // reference window.
  for (int kontext : {110, 120}) {
    HelpService::showContext(z51, kontext);
    HelpViewer* v = HelpService::viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->frameGeometry().intersects(referenz.frameGeometry())) << kontext;
    EXPECT_TRUE(avail.contains(v->frameGeometry())) << kontext;
    // Moved under the reference by the user, the next topic brings it out again.
    v->move(referenz.pos());
  }
  HelpService::viewer()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window kept on top covers every window that is not: help asked for from one is
// kept on top as well, so it opens above it, also when the viewer was open already;
// asked for from an ordinary window it is an ordinary window again.
TEST(HelpViewerWindow, IsKeptOnTopWhenAskedForFromAWindowKeptOnTop) {
  QTemporaryDir dir;
  const QString z51 = write(dir, "Z51.hlp", kHelp);
  QWidget haupt;
  haupt.setGeometry(10, 10, 300, 200);
  haupt.show();
  QWidget referenz(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  referenz.setAttribute(Qt::WA_ShowWithoutActivating);
  referenz.setGeometry(100, 100, 400, 260);
  Window include("IncludeFrm", WindowKind::TopLevel, BorderFixedDialog);
  include.showTopmostAt(2400, 2400, 6240, 2940);
  referenz.show();
  // Activation is up to the window system and arrives later, so this waits for it and returns
  // whether it came. Help takes its cue from the window active at the call.
  auto aktivieren = [](QWidget* w) {
    w->activateWindow();
    return tavrin::testhilfe::warteBis([w] { return QApplication::activeWindow() == w; });
  };
  ASSERT_TRUE(aktivieren(&haupt));
  HelpService::showContext(z51, 100);
  // Tries a plain Qt window and a platform Window shown topmost. Each pass goes from ordinary to
  // kept on top and back, always with the viewer already open.
  for (QWidget* oben : {&referenz, include.frameWidget()}) {
    ASSERT_TRUE(aktivieren(oben));
    HelpService::showContext(z51, 110);
    HelpViewer* v = HelpService::viewer();
    ASSERT_NE(v, nullptr);
    // Changing window flags hides a widget in Qt, so the viewer has to be shown again after the
    // switch.
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->windowFlags() & Qt::WindowStaysOnTopHint) << oben->windowTitle().toStdString();
    EXPECT_EQ(v->currentContext(), 110);
    ASSERT_TRUE(aktivieren(&haupt));
    HelpService::showContext(z51, 120);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->windowFlags() & Qt::WindowStaysOnTopHint);
  }
  HelpService::viewer()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Help asked for from a modal dialog is read while the dialog is up: the viewer takes
// clicks beside it, while the rest of the program stays blocked. After the dialog,
// the viewer stays open and still takes them.
TEST(HelpViewerWindow, TakesInputBesideTheModalDialogThatAskedForIt) {
  QTemporaryDir dir;
  const QString z51 = write(dir, "Z51.hlp", kHelp);
  QPushButton rest("Rest");
  rest.setGeometry(20, 20, 200, 80);
  rest.show();
  int restGedrueckt = 0;
  QObject::connect(&rest, &QPushButton::clicked, [&] { ++restGedrueckt; });
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&rest, tavrin::testhilfe::kGeduldMs));
  // The QPointer turns null by itself if the dialog is deleted.
  QPointer<Window> dialog = new Window("frmEndungen", WindowKind::TopLevel, BorderFixedDialog);
  dialog->resize(4000, 3000);

  // Clicks the index entry "Zeichen" and reports the topic then shown.
  auto klickeZeichen = [](HelpViewer* v) {
    auto* index = v->findChild<QListWidget*>("index");
    const auto treffer = index->findItems("Zeichen", Qt::MatchExactly);
    if (treffer.isEmpty()) return -1;
    // The item's rectangle is in viewport coordinates, while the click below is sent to the whole
    // window, so the point is mapped to the viewer.
    const QPoint p = index->viewport()->mapTo(v, index->visualItemRect(treffer[0]).center());
    // Sent to the window, not the widget, so that the click passes the stage where Qt holds back
    // input to windows blocked by a modal one.
    QTest::mouseClick(v->windowHandle(), Qt::LeftButton, {}, p);
    QCoreApplication::processEvents();
    return v->currentContext();
  };
  int imDialog = 0, danach = 0;
  // Queued beforehand because showModal() returns only once the dialog is gone; the steps run
  // inside its event loop.
  QTimer::singleShot(0, [&] {
    HelpService::showContext(z51, 110);
    HelpViewer* v = HelpService::viewer();
    if (!v || !QTest::qWaitForWindowExposed(v, tavrin::testhilfe::kGeduldMs)) {
      // Without this the dialog would stay up and showModal() would never return. imDialog stays
      // 0, so the check for 120 fails instead.
      dialog->unload();
      return;
    }
    imDialog = klickeZeichen(v);
    // The middle of the 200 by 80 button, so only the modal block can keep the count at 0.
    QTest::mouseClick(rest.windowHandle(), Qt::LeftButton, {}, QPoint(100, 40));
    QCoreApplication::processEvents();
    dialog->unload();
  });
  dialog->showModal();
  // Carries out pending deletions first, so that a viewer owned by the dialog would be gone before
  // it is looked up.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(imDialog, 120) << "the viewer took no click while the dialog was up";
  EXPECT_EQ(restGedrueckt, 0) << "the dialog no longer blocks the rest of the program";
  HelpViewer* v = HelpService::viewer();
  ASSERT_NE(v, nullptr) << "the viewer went with the dialog";
  // Goes back to 110, since the viewer still shows 120 and the second click would otherwise prove
  // nothing.
  v->showContext(z51, 110);
  danach = klickeZeichen(v);
  EXPECT_EQ(danach, 120) << "after the dialog";
  v->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Windows: a gallery of every control and window kind, the MDI frame and its menus,
// loaded windows, single instances, unload events, topmost placement, modal show,
// key preview and the hourglass.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <optional>

#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/monthview.h"
#include "platform/twips.h"
#include "platform/window.h"
#include "../fenstermenue.h"
#include "testapp.h"

using namespace tavrin::platform;

namespace {

using tavrin::testhilfe::flushDeletes;

// The frame the MDI tests share. It has two menus of its own, so a menu bar showing "&Fenster" in
// second place is the frame's, and one showing "&Bearbeiten" there is a Doc's. Toolbar buttons and
// status panels are counted from 1 and the separator counts too, which makes "TbrOpen" button 3.
struct Frame1 : MdiFrame {
  Frame1() : MdiFrame("frmMDI") {
    setBounds(0, 0, 12000, 9000);
    auto* file = menus().addMenu("mnuFile", "&Datei");
    file->addItem("mnuFOpen", "\xC3\x96" "&ffnen...", QKeySequence("Ctrl+O"));
    window = menus().addMenu("mnuWindow", "&Fenster");
    // The menu stays reachable through the member so a test can fire its aboutToShow signal and
    // read the window list without opening a popup.
    setWindowListMenu(window);
    toolbar = new ToolBar(this, "Toolbar1");
    toolbar->addButton("TbrNew", "Neu");
    toolbar->addSeparator();
    // The literal is split because a hex escape swallows each hex digit that follows: unsplit, the
    // two f's would join \x96 and give a value too large for a char.
    toolbar->addButton("TbrOpen", "\xC3\x96" "ffnen");
    status = new StatusBar(this, "StatusBar1");
    status->addPanel("Text", "Bereit", PanelText, 3000).setAutoSize(1);
    status->addPanel("Ins", "", PanelIns, 600).setToolTipText("Einf\xC3\xBC" "gen");
  }
  MenuItem* window;
  ToolBar* toolbar;
  StatusBar* status;
};

// A child with menus of its own. Like the frame it has exactly two, so the tests tell the two sets
// apart by the second title and not by the count.
struct Doc : Window {
  explicit Doc(const QString& caption) : Window("frmNotePad", WindowKind::MdiChild) {
    setCaption(caption);
    auto* file = menus().addMenu("mnuFile", "&Datei");
    compile = file->addItem("mnuCompile", "&Compilieren", QKeySequence(Qt::Key_F5));
    file->addSeparator("mnuSep1");
    // Both %1 markers take the same i, giving "&0 datei0.a51" and "&1 datei1.a51". The last
    // argument is the index in the menu array, so the two entries share one name.
    for (int i = 0; i < 2; ++i) file->addItem("mnuRecentFile", QString("&%1 datei%1.a51").arg(i), {}, i);
    menus().addMenu("mnEdit", "&Bearbeiten")->addItem("mnuECopy", "&Kopieren", QKeySequence("Ctrl+C"));
  }
  MenuItem* compile;
};

// A fixed-size child that counts its constructions. The counter is static and outlives each test,
// so a test that reads it has to reset it first.
struct Tool : Window {
  Tool() : Window("frmCalendar", WindowKind::MdiChild, BorderFixedSingle) { ++loads; }
  static inline int loads = 0;
};

}  // namespace

TEST(Gallery, EveryControlAndWindowKindBuildsAndPaints) {
  Frame1 frame;
  // The child is given no pointer to its frame. The frame is declared first, here and in the other
  // MDI tests, so that there is one to join.
  auto* child = new Window("frmGallery", WindowKind::MdiChild);
  child->setCaption("Galerie");
  child->setBounds(0, 0, 9000, 7000);
  auto* tabs = new TabStrip(child, "TabStrip1");
  tabs->setBounds(120, 120, 3000, 975);
  tabs->setMultiRow(true);
  // Fifteen tabs in 3000 twips (200 pixels) leave about 13 pixels each, too little for the
  // captions in one row, so the multi-row layout gets used. Tab 7 alone has a tooltip.
  for (int i = 1; i <= 15; ++i) tabs->addTab(QString("Seite %1").arg(i), QString(), i == 7 ? "Tipp" : QString());
  auto* page = new Frame(child, "Rahmen", 0, "System");
  page->setBounds(120, 1200, 4000, 3000);
  new CheckBox(page, "Check1", -1, "&Verwenden");
  // The two option buttons share a name and differ by their array index, 0 and 1. Controls outside
  // an array are given -1.
  new OptionButton(page, "Option1", 0, "Modus 0");
  new OptionButton(page, "Option1", 1, "Modus 1");
  new CommandButton(child, "Command1", 0, "&Abbrechen");
  new ComboBox(page, "Combo1");
  new ComboBox(page, "Combo2", -1, ComboDropDown);
  new ListBox(page, "List1");
  new ListBox(page, "List2", -1, MultiSelectSimple);
  new TextBox(page, "Text1");
  auto* report = new TextBox(page, "Text2", -1, true);
  report->setLocked(true);
  report->setText("Zeile 1\r\nZeile 2");
  auto* label = new Label(page, "Label1", -1, "78h");
  label->setBackColor(ButtonFace);
  label->setFontBold(true);
  label->setAutoSize(true);
  auto* pic = new PictureBox(child, "Picture1");
  QPixmap pix(40, 30);
  pix.fill(Qt::red);
  pic->setPicture(pix);
  auto* img = new ImageBox(child, "Image1");
  img->setPicture(pix);
  // The image box takes the size of its picture: 40 pixels become 600 twips.
  EXPECT_EQ(img->width(), toTwips(40));
  EXPECT_FALSE(img->loadPicture("/nonexistent.gif"));
  EXPECT_EQ(img->picture().width(), 40) << "a failed load keeps the picture";
  auto* slider = new Slider(child, "Slider1", -1, Vertical);
  slider->setRange(0, 12);
  slider->setSelectRange(true);
  slider->setSelLength(4);
  new UpDown(child, "UpDown1");
  auto* progress = new ProgressBar(child, "ProgressBar1");
  progress->setValue(50);
  auto* line = new Line(child, "Line1");
  line->setPoints(0, 0, 1500, 750);
  line->setBorderColor(rgb(0, 0, 192));
  line->setBorderWidth(2);
  line->setBorderStyle(LineDot);
  auto* shape = new Shape(child, "Shape1", -1, ShapeCircle);
  shape->setBounds(5000, 100, 600, 600);
  shape->setToolTipText(" Setzt das Bit REN ");
  auto* dialog = new Window("frmOptions", WindowKind::TopLevel, BorderFixedDialog);
  new Label(dialog, "Label1", -1, "Optionen");
  auto* tool = new Window("frmBefehle", WindowKind::ToolWindow);

  child->show();
  dialog->show();
  tool->show();
  // grab() renders the widget into a pixmap, so the paint code of each window and its controls
  // runs even where nothing reaches a real screen.
  for (Window* w : {static_cast<Window*>(&frame), child, dialog, tool}) EXPECT_FALSE(w->frameWidget()->grab().isNull());
  // The list includes nested controls: ten sit directly on the child and ten inside the "Rahmen"
  // frame. The dialog's label belongs to another window and is not counted.
  EXPECT_EQ(child->controls().size(), 20u);
  EXPECT_EQ(shape->toolTipText(), " Setzt das Bit REN ");
  // Qt::Tool is made of several bits and shares some with Qt::Dialog, so the masked value is
  // compared in full. A plain non-zero test would accept a dialog as well.
  EXPECT_EQ(tool->frameWidget()->windowFlags() & Qt::Tool, Qt::Tool);
  delete dialog;
  delete tool;
}

// Checks the conversion of 15 twips to a pixel and what the window border leaves inside: 8 pixels
// of width and 30 of height are lost, so 6000 by 4500 gives an inner area of 5880 by 4050.
TEST(Geometry, TwipsAtFifteenPerPixel) {
  Window w("frmTest", WindowKind::TopLevel, BorderSizable);
  w.setBounds(1500, 750, 6000, 4500);
  EXPECT_EQ(w.left(), 1500);
  EXPECT_EQ(w.width(), 6000);
  EXPECT_EQ(w.scaleWidth(), 6000 - 8 * 15);
  EXPECT_EQ(w.scaleHeight(), 4500 - 30 * 15);
  auto* c = new CheckBox(&w, "Check1");
  c->setBounds(150, 300, 1500, 255);
  // 150, 300, 1500 and 255 twips divided by 15 give 10, 20, 100 and 17 pixels.
  EXPECT_EQ(c->widget()->geometry(), QRect(10, 20, 100, 17));
  EXPECT_EQ(c->height(), 255) << "twips stay as set";
  auto* bar = new StatusBar(&w, "StatusBar1");
  w.show();
  // QRect::bottom() is top + height - 1, so a bar flush with the lower edge ends at height - 1 and
  // not at height.
  EXPECT_EQ(bar->widget()->geometry().bottom(), w.surface()->height() - 1) << "aligned to the bottom";
}

// Follows one menu bar while the active child changes. It is the same QMenuBar object throughout,
// and its actions are swapped when a child with or without menus becomes active.
TEST(Mdi, ActiveChildsMenusReplaceTheFramesAndTheWindowListFollows) {
  Frame1 frame;
  frame.show();
  auto* a = new Doc("Unbenannt 1");
  auto* b = new Window("frmHexDump", WindowKind::MdiChild);
  b->setCaption("HEX-Dump");
  a->show();
  ASSERT_EQ(frame.activeChild(), a);
  QMenuBar* bar = frame.frameWidget()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 2);
  // Both menu sets start with "&Datei" and have two titles, so the second title is what shows
  // whose menus are up.
  EXPECT_EQ(bar->actions()[1]->text(), "&Bearbeiten");
  b->show();
  EXPECT_EQ(frame.activeChild(), b);
  ASSERT_EQ(bar->actions().size(), 2);
  EXPECT_EQ(bar->actions()[1]->text(), "&Fenster") << "a child without menus shows the frame's";

  // The window list is filled when the menu is about to open. Emitting the signal by hand runs
  // that step without a popup that would grab the input.
  emit frame.window->menu()->aboutToShow();
  QStringList entries;
  for (QAction* act : frame.window->menu()->actions()) entries << act->text();
  EXPECT_TRUE(entries.contains("&1 Unbenannt 1"));
  EXPECT_TRUE(entries.contains("&2 HEX-Dump"));

  int compiled = 0;
  a->compile->onClick = [&] { ++compiled; };
  // The first call goes through the QAction, as a menu choice or shortcut would. The later click()
  // comes after the item is disabled and must do nothing, so the count stays at 1.
  a->compile->action()->trigger();
  a->compile->setEnabled(false);
  a->compile->click();
  EXPECT_EQ(compiled, 1);
  EXPECT_EQ(a->compile->shortcut(), QKeySequence(Qt::Key_F5));

  // Recent-file entries load after their array's last member.
  MenuItem* file = a->menuItem("mnuFile");
  // Index 2 continues the array that Doc filled with 0 and 1. The new entry has to come directly
  // after member 1 in the menu as well as in the array.
  file->addItem("mnuRecentFile", "&2 neu.a51", {}, 2);
  const auto recent = a->menus().array("mnuRecentFile");
  ASSERT_EQ(recent.size(), 3u);
  const auto acts = file->menu()->actions();
  EXPECT_EQ(acts.indexOf(recent[2]->action()), acts.indexOf(recent[1]->action()) + 1);
  EXPECT_TRUE(a->menuItem("mnuSep1")->isSeparator());
}

TEST(Mdi, ArrangeTilesOneBelowTheOther) {
  Frame1 frame;
  frame.show();
  auto* a = new Doc("A");
  auto* b = new Doc("B");
  a->show();
  b->show();
  // Mode 1 stacks the children, each as wide as the area. Tiles that touch have a top one greater
  // than the bottom above them, since QRect::bottom() is the last row inside; hence the
  // greater-or-equal test below.
  frame.arrange(1);
  const QRect ra = a->frameWidget()->geometry(), rb = b->frameWidget()->geometry();
  EXPECT_EQ(ra.width(), rb.width());
  EXPECT_EQ(ra.width(), frame.mdiArea()->viewport()->width());
  EXPECT_GE(rb.top(), ra.bottom());
  // Mode 0 cascades. Starting from the tiled layout, the two must end up at different positions.
  frame.arrange(0);
  EXPECT_NE(a->frameWidget()->pos(), b->frameWidget()->pos());
}

// Cascade keeps every window usable (not a bare title bar), from a fresh start, a
// tiled layout and a maximised child alike.
TEST(Mdi, CascadeKeepsAUsableSizeInsideTheArea) {
  Frame1 frame;
  frame.show();
  std::vector<Doc*> docs;
  for (const char* c : {"A", "B", "C"}) {
    docs.push_back(new Doc(c));
    docs.back()->show();
  }
  const QRect area = frame.mdiArea()->viewport()->rect();
  // The starting layouts, each a name for the failure trace and a step that sets it up. They run
  // in order on the same three windows, so the second and third begin from the cascade the round
  // before left behind.
  const std::pair<const char*, std::function<void()>> vorher[] = {
      {"frisch", [] {}},
      {"untereinander", [&] { frame.arrange(1); }},
      {"maximiert", [&] { docs[2]->setWindowState(StateMaximized); }},
  };
  for (const auto& [name, vorbereiten] : vorher) {
    SCOPED_TRACE(name);
    vorbereiten();
    frame.arrange(0);
    // Collects the top left corners. A set drops duplicates, so three entries at the end prove
    // that no window lies exactly on another.
    QSet<QPoint> orte;
    for (Doc* d : docs) {
      const QRect r = d->frameWidget()->geometry();
      // Whole-number arithmetic: an area 800 wide asks for at least 533.
      EXPECT_GE(r.width(), area.width() * 2 / 3);
      EXPECT_GE(r.height(), area.height() * 2 / 3);
      EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
      // A maximised child has to be restored first, or its position in the cascade would not show.
      EXPECT_EQ(d->windowState(), StateNormal);
      orte.insert(r.topLeft());
    }
    EXPECT_EQ(orte.size(), 3);
  }
}

// A child that closes or hides gives the activation back to the one used before it:
// its menus and keys work again without a click.
TEST(Mdi, ClosingAChildActivatesTheOneUsedBefore) {
  Frame1 frame;
  frame.show();
  auto* a = new Doc("Unbenannt 1");
  auto* b = new Doc("Unbenannt 2");
  a->show();
  b->show();
  // Showing a again makes it the one used last before the tool. The activation must therefore
  // return to a, although b was created later.
  a->show();
  QMenuBar* bar = frame.frameWidget()->findChild<QMenuBar*>();
  // Round 0 takes the tool away by unloading it, round 1 by hiding it. The result must be the
  // same, and the hidden tool is then unloaded as well.
  for (int weg = 0; weg < 2; ++weg) {
    auto* tool = new Tool();
    tool->show();
    ASSERT_EQ(frame.activeChild(), tool);
    if (weg == 0) tool->unload();
    else tool->hide();
    EXPECT_EQ(frame.activeChild(), a) << weg;
    EXPECT_EQ(bar->actions()[1]->text(), "&Bearbeiten") << "the document's menus";
    if (weg == 1) tool->unload();
  }
  // Unloading leaves the object to a deferred delete. Running those now destroys the two tools
  // while the frame still exists.
  flushDeletes();
}

// Every window menu that asks lists the open children, each once however often it opens.
TEST(Mdi, AChildsOwnWindowMenuListsTheChildrenToo) {
  Frame1 frame;
  frame.show();
  auto* a = new Doc("Unbenannt 1");
  MenuItem* eigenes = a->menus().addMenu("mnuWindow", "&Fenster");
  eigenes->addItem("mnuWTile", "&Untereinander");
  // This adds a second list menu and does not replace the one set in Frame1's constructor; the
  // loop below expects both to be filled.
  frame.setWindowListMenu(eigenes);
  auto* b = new Doc("Unbenannt 2");
  b->show();
  a->show();
  // The child's menu is opened twice with the frame's in between. Entries left over from the first
  // opening would show up as duplicates in the third round.
  for (MenuItem* m : {eigenes, frame.window, eigenes}) {
    emit m->menu()->aboutToShow();
    QStringList eintraege;
    // A tick becomes a "*" after the caption, so one string comparison covers order, number and
    // active child.
    for (QAction* act : m->menu()->actions())
      if (!act->isSeparator()) eintraege << act->text() + (act->isChecked() ? "*" : "");
    // The child's menu has this entry of its own beside the list. In the frame's menu there is
    // nothing to remove, and removeAll() does nothing.
    eintraege.removeAll("&Untereinander");
    // The numbers follow the order of creation, not of showing: b was shown first and is still
    // number 2. The tick is on a, which was shown last.
    EXPECT_EQ(eintraege, (QStringList{"&1 Unbenannt 1*", "&2 Unbenannt 2"}));
  }
}

// A stored position or size outside the screen or the frame's area is brought in when
// the window opens; a fixed window keeps its size.
TEST(Geometry, WindowsOpenInsideTheScreenAndTheFramesArea) {
  Frame1 frame;
  frame.show();
  const QRect area = frame.mdiArea()->viewport()->rect();
  auto* gross = new Doc("Compiler");
  // In pixels this is 1600 by 600 at 2000, 1333, while the whole frame is 800 by 600. The child
  // has to be moved and made narrower to fit.
  gross->setBounds(30000, 20000, 24000, 9000);
  gross->show();
  EXPECT_TRUE(area.contains(gross->frameWidget()->geometry()));
  auto* fest = new Tool();
  // 200 by 133 pixels fit into the area, so moving is enough and the width must come back
  // unchanged.
  fest->setBounds(30000, 20000, 3000, 2000);
  fest->show();
  EXPECT_TRUE(area.contains(fest->frameWidget()->geometry()));
  EXPECT_EQ(fest->width(), 3000);

  auto* oben = new Window("Labelfinder", WindowKind::ToolWindow, BorderFixedToolWindow);
  // A tool window is held to the screen and not to the frame's area. The position is about 13333
  // pixels to the right and 600 above the top, so both axes need correcting.
  oben->setBounds(200000, -9000, 4500, 4200);
  oben->show();
  const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(schirm.contains(oben->frameWidget()->pos())) << oben->left() << "," << oben->top();
  // QRect::right() is the last column inside the rectangle; adding 1 gives the edge itself before
  // it is turned into twips.
  EXPECT_LE(oben->left() + oben->width(), toTwips(schirm.right() + 1));
  delete oben;
}

// Shows how instanceOf and loadedInstanceOf differ: the first creates the window when there is
// none, the second just reports it and gives null. Hiding keeps the instance and its state, while
// the close box unloads it and the next instanceOf builds a new one.
TEST(Lifecycle, SingleInstanceIsRecreatedAfterTheCloseBoxButNotAfterHide) {
  Frame1 frame;
  frame.show();
  // The counter still holds the loads of earlier tests in this process.
  Tool::loads = 0;
  Tool& t = instanceOf<Tool>();
  t.setTag("7");
  t.show();
  EXPECT_EQ(&instanceOf<Tool>(), &t);
  t.hide();
  EXPECT_EQ(&instanceOf<Tool>(), &t);
  EXPECT_EQ(loadedInstanceOf<Tool>(), &t);
  bool found = false;
  // The hidden window must still be in the list of loaded windows, found by its class name
  // together with the tag set above.
  for (Window* w : Window::loaded())
    if (w->className() == "frmCalendar" && w->tag() == "7") found = true;
  EXPECT_TRUE(found);

  t.show();
  t.frameWidget()->close();  // the close box
  EXPECT_EQ(loadedInstanceOf<Tool>(), nullptr);
  // After this the reference t is dangling and must not be used.
  flushDeletes();
  Tool& again = instanceOf<Tool>();
  // The load count and the empty tag show that this is a new object. Comparing addresses would
  // prove nothing, as the memory may be used again.
  EXPECT_EQ(Tool::loads, 2);
  EXPECT_EQ(again.tag(), "");
}

// Traces who is asked before a window goes. Log entries are made of the event, the window and the
// mode: "qa0" is a's query for its own close box, "qb4" is b's query when the frame is closing,
// "ub" is b's unload.
TEST(Lifecycle, QueryUnloadCancelsTheCloseBoxAndTheFramesCascade) {
  auto& frame = *new Frame1;  // unloading deletes it
  frame.show();
  auto* a = new Doc("A");
  auto* b = new Doc("B");
  a->show();
  b->show();
  std::vector<QString> log;
  bool refuse = true;
  // Setting cancel to a non-zero value refuses. The flag is captured by reference, so the test can
  // change a's answer later without a new handler.
  a->onQueryUnload = [&](int& cancel, int mode) { log.push_back(QString("qa%1").arg(mode)); if (refuse) cancel = 1; };
  b->onQueryUnload = [&](int&, int mode) { log.push_back(QString("qb%1").arg(mode)); };
  b->onUnload = [&](int&) { log.push_back("ub"); };
  a->frameWidget()->close();
  EXPECT_FALSE(a->isUnloaded());
  frame.frameWidget()->close();
  EXPECT_FALSE(frame.isUnloaded());
  EXPECT_FALSE(b->isUnloaded());
  // a's refusal ends the frame's attempt at once: b is neither asked nor unloaded, and the frame
  // stays loaded.
  EXPECT_EQ(log, (std::vector<QString>{"qa0", "qa4"}));
  refuse = false;
  log.clear();
  // The frame is unloaded from code this time, yet the children still receive mode 4, because for
  // them it is the frame that closes.
  EXPECT_TRUE(frame.unload(UnloadCode));
  EXPECT_EQ(log, (std::vector<QString>{"qa4", "qb4", "ub"}));
  // Reading a here works because the objects are destroyed later, in flushDeletes(). After that
  // call neither a, b nor frame may be touched.
  EXPECT_TRUE(a->isUnloaded());
  flushDeletes();
}

TEST(Windows, TopmostWithoutActivationAtWholePixels) {
  Window find("frmSuchen", WindowKind::TopLevel, BorderFixedDialog);
  // 1507 twips are 100.47 pixels. The window has to land on whole pixel 100, the same as for 1500.
  find.showTopmostAt(1507, 1500, 4500, 3000);
  EXPECT_TRUE(find.isTopmost());
  EXPECT_TRUE(find.frameWidget()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(find.frameWidget()->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(find.frameWidget()->pos(), QPoint(100, 100));
  EXPECT_TRUE(find.visible());
}

// A child of fixed size greys "Size" in its window menu each time it opens (a sizable
// one keeps it). A fixed dialog frame is a dialog to the window manager; only a sizable
// frame offers to maximise, a tool window's only the close box. What the program's own
// windows really get is checked on them in the shell's tests.
TEST(Windows, FixedSizeOffersNoSizeAndADialogNoMinMax) {
  Frame1 frame;
  frame.show();
  // A border style and whether "Size" should be enabled in the child's window menu.
  struct Fall {
    BorderStyle border;
    bool sizable;
  };
  for (const Fall& f : {Fall{BorderFixedSingle, false}, Fall{BorderFixedDialog, false}, Fall{BorderSizable, true}}) {
    // The child lives on the stack, so it is gone before the next border style is tried and before
    // the frame is destroyed.
    Window child("frmKind", WindowKind::MdiChild, f.border);
    child.show();
    // Minimising and restoring between the two openings changes the window state, which must not
    // bring "Size" back for a fixed window.
    for (int mal = 0; mal < 2; ++mal) {
      // The helper returns an optional. Comparing it with a filled one makes an empty result fail
      // for either expected value.
      EXPECT_EQ(tavrin::testing::groesseImFenstermenue(child), std::optional<bool>(f.sizable)) << "border " << int(f.border) << ", opened " << mal;
      child.setWindowState(StateMinimized);
      child.setWindowState(StateNormal);
    }
  }
  // MinMax serves as the mask for both button bits, so a row expecting just Min also fails if the
  // maximise button is present.
  constexpr Qt::WindowFlags Min = Qt::WindowMinimizeButtonHint, MinMax = Min | Qt::WindowMaximizeButtonHint;
  // One combination of kind and border with the Qt window type and the title bar buttons it should
  // produce.
  struct Rahmen {
    WindowKind kind;
    BorderStyle border;
    Qt::WindowType type;
    Qt::WindowFlags buttons;
  };
  for (const Rahmen& r : {Rahmen{WindowKind::TopLevel, BorderFixedDialog, Qt::Dialog, Min},
                          Rahmen{WindowKind::TopLevel, BorderFixedSingle, Qt::Window, Min},
                          Rahmen{WindowKind::TopLevel, BorderSizable, Qt::Window, MinMax},
                          Rahmen{WindowKind::ToolWindow, BorderFixedToolWindow, Qt::Tool, {}},
                          Rahmen{WindowKind::ToolWindow, BorderSizableToolWindow, Qt::Tool, {}}}) {
    Window w("frmRahmen", r.kind, r.border);
    const Qt::WindowFlags flags = w.frameWidget()->windowFlags();
    // The mask cuts out the window type. Qt::Window, Qt::Dialog and Qt::Tool share bits, so the
    // values have to be compared whole.
    EXPECT_EQ(flags & Qt::WindowType_Mask, r.type) << "border " << int(r.border);
    EXPECT_EQ(flags & MinMax, r.buttons) << "border " << int(r.border);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << "border " << int(r.border);
  }
  // Switched off on a shown dialog, the button stays off.
  Window dlg("frmOptions", WindowKind::TopLevel, BorderFixedDialog);
  dlg.show();
  // Changing the window flags of a visible widget makes Qt hide it. The dialog must be shown again
  // afterwards, which the last check confirms.
  dlg.setMinButton(false);
  EXPECT_FALSE(dlg.frameWidget()->windowFlags() & MinMax);
  EXPECT_TRUE(dlg.frameWidget()->isVisible());
}

// With scripted dialogs, showModal() takes the next queued action in place of a user. It returns
// once that action has hidden the window, and throws if the window is still shown or the queue is
// empty, so a test cannot hang on an open dialog.
TEST(Windows, ModalShowTakesTheScriptedActionAndFailsLoudlyWhenStillShown) {
  Window dlg("frmOptions", WindowKind::TopLevel, BorderFixedDialog);
  auto* ok = new CommandButton(&dlg, "Command1", -1, "OK");
  ok->onClick = [&] { dlg.hide(); };
  ScriptedDialogs script;
  // The press runs the button's onClick, which hides the dialog and so ends the modal show.
  DialogScript::pushModalAction([](Window& w) { w.find<CommandButton>("Command1")->press(); });
  dlg.showModal();
  EXPECT_FALSE(dlg.visible());
  // This action does nothing, so the dialog stays up and the next showModal() must throw. The one
  // after it finds the queue empty.
  DialogScript::pushModalAction([](Window&) {});
  EXPECT_THROW(dlg.showModal(), TestScriptError);
  EXPECT_THROW(dlg.showModal(), TestScriptError) << "no answer left";
}

// Checks the path of a key: first the window's onKeyDown, because key preview is on, then the
// focused control's, and last the default button for Return or the cancel button for Escape.
TEST(Windows, KeyPreviewAndDefaultAndCancelButtons) {
  Window w("frmTest", WindowKind::TopLevel);
  auto* text = new TextBox(&w, "Text1");
  auto* ok = new CommandButton(&w, "Command1", -1, "OK");
  auto* cancel = new CommandButton(&w, "Command2", -1, "Abbrechen");
  w.setDefaultButton(ok);
  w.setCancelButton(cancel);
  std::vector<QString> log;
  ok->onClick = [&] { log.push_back("ok"); };
  cancel->onClick = [&] { log.push_back("cancel"); };
  w.setKeyPreview(true);
  // The code is passed by reference. Setting it to 0 uses the key up, so the text box never sees
  // F1, while the other keys pass on unchanged.
  w.onKeyDown = [&](int& code, int shift) {
    log.push_back(QString("form %1/%2").arg(code).arg(shift));
    if (code == 112) code = 0;  // F1 is the window's
  };
  text->onKeyDown = [&](int& code, int) { log.push_back(QString("text %1").arg(code)); };
  w.show();
  // The modifier makes QTest press Shift itself first. That is why the log starts with code 16
  // before 112, both with shift state 1.
  QTest::keyClick(text->widget(), Qt::Key_F1, Qt::ShiftModifier);
  QTest::keyClick(text->widget(), Qt::Key_Return);
  QTest::keyClick(text->widget(), Qt::Key_Escape);
  // F1 (112) has no "text" entry because the window swallowed it. Return (13) and Escape (27)
  // reach window and text box before their button is clicked.
  EXPECT_EQ(log, (std::vector<QString>{"form 16/1", "text 16", "form 112/1", "form 13/0", "text 13", "ok", "form 27/0", "text 27", "cancel"}));
}

// WaitCursor ties the hourglass to a scope. Two nested ones give depth 2; the exception unwinds
// both, and the count and Qt's override cursor must be back to nothing without any call by hand.
TEST(Windows, HourglassIsRestoredOnEveryExit) {
  try {
    WaitCursor outer;
    WaitCursor inner;
    EXPECT_EQ(WaitCursor::depth(), 2);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    throw std::runtime_error("fail");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(WaitCursor::depth(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Bars, ToolbarButtonsStatusPanelsAndFrameInnerArea) {
  // On the heap because the test ends by deleting the frame and then looks at what went with it.
  auto& frame = *new Frame1;
  frame.show();
  std::vector<QString> keys;
  frame.toolbar->onButtonClick = [&](ToolBarButton& b) { keys.push_back(b.key()); };
  // Triggering the QAction is the route of a real click and must arrive at onButtonClick with the
  // button's key.
  frame.toolbar->button("TbrOpen")->action()->trigger();
  frame.toolbar->button(3).setEnabled(false);
  // Button 3 is "TbrOpen" again, now disabled, so this click must add no second key to the list.
  frame.toolbar->click(frame.toolbar->button(3));
  frame.toolbar->button(1).setVisible(false);
  EXPECT_FALSE(frame.toolbar->button(1).action()->isVisible());
  EXPECT_EQ(keys, (std::vector<QString>{"TbrOpen"}));
  EXPECT_EQ(frame.toolbar->button(2).style(), ToolButtonSeparator);
  // The panel was created with an empty text; its kind, PanelIns, supplies the "INS".
  EXPECT_EQ(frame.status->panel("Ins")->label()->text(), "INS");
  EXPECT_EQ(frame.status->panel(1).text(), "Bereit");

  // The frame's inner area is what the toolbar and status bar leave.
  const int before = frame.scaleHeight();
  // Hiding the bar gives its height back to the inner area, so scaleHeight() must grow.
  frame.status->setVisible(false);
  EXPECT_GT(frame.scaleHeight(), before);
  // On the left side the toolbar turns vertical and takes width instead of height, so the inner
  // width falls below that of the surface.
  frame.toolbar->setAlign(AlignLeft);
  EXPECT_EQ(static_cast<QToolBar*>(frame.toolbar->widget())->orientation(), Qt::Vertical);
  EXPECT_LT(frame.scaleWidth(), toTwips(frame.surface()->width()));

  // A tool window of the frame goes with it.
  auto* tool = new Window("NotizFrm", WindowKind::ToolWindow);
  // A QPointer turns null when its object is destroyed, so the window can be checked without
  // touching freed memory.
  QPointer<Window> watch(tool);
  delete &frame;
  flushDeletes();
  EXPECT_TRUE(watch.isNull());
  // The destroyed window must also have left the list of loaded windows, or later walks over that
  // list would meet a dead pointer.
  for (Window* w : Window::loaded()) EXPECT_NE(w->className(), "NotizFrm");
}

TEST(Menus, F1OnAHighlightedEntryAsksForItsHelpContext) {
  auto* w = new Window("frmMDI", WindowKind::TopLevel);
  MenuItem* edit = w->menus().addMenu("mnuEdit", "&Bearbeiten");
  MenuItem* find = edit->addItem("mnuSFind", "&Suchen...", QKeySequence("Ctrl+F"));
  find->setHelpContextId(122);
  std::vector<int> asked;
  // The handler is shared by all menu items and captures a local by reference, so it has to be
  // taken off before the test ends.
  MenuItem::setHelpHandler([&](int ctx) { asked.push_back(ctx); });
  w->show();
  // popup() returns at once, where exec() would block until the menu closes. setActiveAction()
  // then highlights the entry without a mouse.
  edit->menu()->popup(QPoint(0, 0));
  edit->menu()->setActiveAction(find->action());
  QTest::keyClick(edit->menu(), Qt::Key_F1);
  MenuItem::setHelpHandler(nullptr);
  EXPECT_EQ(asked, std::vector<int>{122});
  // Asking for help closes the menu too.
  EXPECT_FALSE(edit->menu()->isVisible());
  delete w;
}

TEST(Menus, ShortcutsWorkWhileAFilteredFieldHasTheFocus) {
  auto* w = new Window("frmNotePad", WindowKind::TopLevel);
  MenuItem* open = w->menus().addMenu("mnuFile", "&Datei")->addItem("mnuFOpen", "\xC3\x96" "&ffnen", QKeySequence("Ctrl+O"));
  auto* hex = new TextBox(w, "Hexfeld");
  // The filter sets each character that is not a digit to 0, which drops it. Ctrl+O must still
  // reach the menu item, and neither of the two keys may leave text in the field.
  hex->onKeyPress = [](int& k) { if (k < '0' || k > '9') k = 0; };
  int opened = 0;
  open->onClick = [&] { ++opened; };
  w->show();
  // Qt matches shortcuts against the active window, so without the activation the test would say
  // nothing and is skipped.
  QApplication::setActiveWindow(w->frameWidget());
  QApplication::processEvents();
  if (!w->frameWidget()->isActiveWindow()) GTEST_SKIP() << "this platform gives no window the activation";
  hex->widget()->setFocus();
  QTest::keyClick(hex->widget(), Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(hex->widget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(hex->text(), "");
  delete w;
}

// The active frame with a "Compiler" menu, whose Alt+C competes with a child
// dialog's own keys.
class ChildKeys : public ::testing::Test {
 protected:
  // Prepares the active frame and then the dialog, which each test fills and shows itself. On a
  // skip here the test body does not run and dlg stays null.
  void SetUp() override {
    compiler = frame.menus().addMenu("MnCompile", "&Compiler");
    compiler->addItem("MnStart", "&Start");
    frame.show();
    QApplication::setActiveWindow(frame.frameWidget());
    QApplication::processEvents();
    if (!frame.frameWidget()->isActiveWindow()) GTEST_SKIP() << "this platform gives no window the activation";
    dlg = new Window("frmCompile", WindowKind::MdiChild, BorderFixedDialog);
    dlg->setBounds(0, 0, 5000, 4000);
  }
  // Runs after a skip as well, when dlg is still null and the delete does nothing. Otherwise the
  // dialog goes before the frame, which is destroyed with the fixture.
  void TearDown() override { delete dlg; }

  Frame1 frame;
  MenuItem* compiler = nullptr;
  Window* dlg = nullptr;
};

// A child window's own Alt+letter keys win over the frame's menu titles; keys it does
// not use, and buttons on a page moved out of sight, leave the menu its key.
TEST_F(ChildKeys, AChildsMnemonicWinsOverTheFramesMenu) {
  // The marked letter is c, the same as in the frame's "&Compiler".
  auto* close = new CommandButton(dlg, "Command3", -1, "S&chlie\xC3\x9F" "en");
  close->setBounds(120, 120, 1200, 375);
  auto* page = new Frame(dlg, "Rahmen");
  // -20000 twips put the page about 1333 pixels to the left, out of sight although it is not
  // hidden. Its "&Datei" button shares Alt+D with the frame's file menu.
  page->setBounds(-20000, 600, 3000, 1000);
  auto* hidden = new CommandButton(page, "Command4", -1, "&Datei");
  hidden->setBounds(120, 120, 1200, 375);
  auto* box = new TextBox(dlg, "Text1");
  box->setBounds(120, 1800, 1200, 300);
  int closed = 0, hiddenClicks = 0;
  close->onClick = [&] { ++closed; };
  hidden->onClick = [&] { ++hiddenClicks; };
  dlg->show();
  QApplication::processEvents();
  // The keys are sent to the text box, so the test also shows that Alt+C types no "c" into it.
  box->widget()->setFocus();
  QTest::keyClick(box->widget(), Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(compiler->menu()->isVisible());
  EXPECT_EQ(box->text(), "");
  QTest::keyClick(box->widget(), Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(hiddenClicks, 0) << "a button out of sight has no key";
  QMenu* file = frame.menuItem("mnuFile")->menu();
  // Alt+D may have opened the frame's menu. An open popup would catch the input of what follows,
  // so it is closed.
  if (file->isVisible()) file->hide();
}

// The active child keeps its keys while the focus is nowhere in it: its focused
// button was disabled with no other control to take the focus.
TEST_F(ChildKeys, TheActiveChildKeepsItsKeysWhileTheFocusIsNowhereInIt) {
  auto* start = new CommandButton(dlg, "Command1", -1, "&Start");
  start->setBounds(120, 120, 1200, 375);
  auto* close = new CommandButton(dlg, "Command2", -1, "S&chlie\xC3\x9F" "en");
  close->setBounds(120, 600, 1200, 375);
  int closed = 0;
  close->onClick = [&] { ++closed; };
  dlg->show();
  QApplication::processEvents();
  // The order matters. With the second button disabled, disabling the focused first one leaves the
  // focus no place in the dialog. Enabling the second again afterwards does not give it the focus.
  close->setEnabled(false);
  start->setFocus();
  start->setEnabled(false);
  close->setEnabled(true);
  // isAncestorOf() returns false for null, so this holds both when nothing has the focus and when
  // a widget outside the dialog has it.
  ASSERT_FALSE(dlg->surface()->isAncestorOf(QApplication::focusWidget()));
  // A key needs a widget to go to; with no focus at all it is sent to the frame.
  QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : frame.frameWidget();
  QTest::keyClick(fokus, Qt::Key_C, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(compiler->menu()->isVisible());
  if (compiler->menu()->isVisible()) compiler->menu()->hide();
}

// A tool window of the frame (the find dialog) is a window of its own, yet Qt keeps the
// frame's shortcuts alive while it is active: its buttons' keys win, and no Alt+letter
// opens a menu of the frame behind it.
TEST(Menus, AToolWindowsMnemonicsWinAndTheFramesMenusStayShut) {
  Frame1 frame;
  // Together with Frame1's "&Datei", the frame now has menus for Alt+C, Alt+A and Alt+D. The tool
  // window uses the first two for its buttons and not the third.
  MenuItem* compiler = frame.menus().addMenu("MnCompile", "&Compiler");
  compiler->addItem("MnStart", "&Start");
  MenuItem* assist = frame.menus().addMenu("MnAssitenten", "&Assistenten");
  assist->addItem("MnAssist51", "80C51");
  frame.show();
  auto* dlg = new Window("frmFind", WindowKind::ToolWindow, BorderFixedToolWindow);
  dlg->setBounds(0, 0, 5000, 3000);
  auto* alle = new CommandButton(dlg, "ReplaceAll", -1, "&Alle ersetzen");
  alle->setBounds(120, 120, 1400, 375);
  auto* abbrechen = new CommandButton(dlg, "Cancel", -1, "Abbre&chen");
  abbrechen->setBounds(120, 600, 1400, 375);
  auto* box = new TextBox(dlg, "FindText");
  box->setBounds(120, 1200, 1400, 300);
  int alleKlicks = 0, abbruchKlicks = 0;
  alle->onClick = [&] { ++alleKlicks; };
  abbrechen->onClick = [&] { ++abbruchKlicks; };
  dlg->show();
  QApplication::setActiveWindow(dlg->frameWidget());
  QApplication::processEvents();
  if (!dlg->frameWidget()->isActiveWindow()) GTEST_SKIP() << "this platform gives no window the activation";
  box->widget()->setFocus();
  QTest::keyClick(box->widget(), Qt::Key_A, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_EQ(alleKlicks, 1);
  EXPECT_FALSE(assist->menu()->isVisible());
  // This key starts from a button and not from the text box, so both kinds of focus are covered.
  QTest::keyClick(abbrechen->widget(), Qt::Key_C, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_EQ(abbruchKlicks, 1);
  EXPECT_FALSE(compiler->menu()->isVisible());
  box->widget()->setFocus();
  // D belongs to nothing in the tool window. The key must have no effect at all: no menu opens
  // behind it and no letter lands in the box.
  QTest::keyClick(box->widget(), Qt::Key_D, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_FALSE(frame.menuItem("mnuFile")->menu()->isVisible()) << "a key the window does not use";
  EXPECT_EQ(box->text(), "");
  for (MenuItem* m : {compiler, assist, frame.menuItem("mnuFile")})
    if (m->menu()->isVisible()) m->menu()->hide();
  delete dlg;
}

// A label's access key is underlined and moves the focus to the control that follows
// it in tab order (skipping what cannot take it), in a child of the frame (where the
// frame's "&Datei" shares the letter) and in a window of its own alike; "&&" is a
// plain ampersand, and no Alt+letter types into the box that has the focus.
TEST(Menus, ALabelsAccessKeyFocusesTheControlThatFollowsIt) {
  Frame1 frame;
  frame.show();
  QApplication::setActiveWindow(frame.frameWidget());
  QApplication::processEvents();
  if (!frame.frameWidget()->isActiveWindow()) GTEST_SKIP() << "this platform gives no window the activation";
  for (WindowKind kind : {WindowKind::MdiChild, WindowKind::TopLevel}) {
    SCOPED_TRACE(kind == WindowKind::MdiChild ? "child of the frame" : "window of its own");
    auto* w = new Window("frmEndungen", kind, BorderFixedDialog);
    w->setBounds(0, 0, 6000, 4000);
    int top = 120;
    // Places a control in the next row, 360 twips below the last, and returns it with its own
    // type. The ten rows start at 120, the last at 3360, and so fit into the window's 4000.
    auto zeile = [&](auto* c) {
      c->setBounds(120, top, 2400, 300);
      top += 360;
      return c;
    };
    auto* programm = zeile(new Label(w, "Label1", -1, "&Programmcode"));
    auto* text1 = zeile(new TextBox(w, "Text1"));
    zeile(new Label(w, "Label2", -1, "Sy&mboldatei"));
    auto* gesperrt = zeile(new TextBox(w, "Text2"));
    gesperrt->setEnabled(false);
    zeile(new Label(w, "Label3", -1, "Nur Text"));
    auto* text3 = zeile(new TextBox(w, "Text3"));
    zeile(new Label(w, "Label4", -1, "&Datei:"));
    auto* check = zeile(new CheckBox(w, "Check1", -1, "Sichern"));
    auto* und = zeile(new Label(w, "Label5", -1, "A&&B"));
    zeile(new Label(w, "Label6", -1, "&Zuletzt"));
    w->show();
    // A child lies in the frame, which is already active. A window of its own has to be activated
    // itself before its keys work.
    if (kind == WindowKind::TopLevel) {
      QApplication::setActiveWindow(w->frameWidget());
      QApplication::processEvents();
    }
    text1->setFocus();
    // The cases build on each other, each starting from the focus the last one left: Text1, then
    // Text3, then Check1, and back to Text1, where Z and B must leave it.
    const struct {
      Qt::Key key;
      QWidget* focus;
    } faelle[] = {
        {Qt::Key_M, text3->widget()},  // over the disabled box and the plain label
        {Qt::Key_D, check->widget()},
        {Qt::Key_P, text1->widget()},
        {Qt::Key_Z, text1->widget()},  // nothing follows: the focus stays
        {Qt::Key_B, text1->widget()},  // "&&" marks no key
    };
    for (const auto& f : faelle) {
      SCOPED_TRACE(QKeySequence(f.key).toString().toStdString());
      QTest::keyClick(QApplication::focusWidget(), f.key, Qt::AltModifier);
      QApplication::processEvents();
      EXPECT_EQ(QApplication::focusWidget(), f.focus);
      EXPECT_FALSE(frame.menuItem("mnuFile")->menu()->isVisible());
    }
    EXPECT_EQ(check->value(), 0) << "the label only moves the focus";
    EXPECT_EQ(text1->text() + text3->text(), "");

    // The marked letter is drawn underlined in the room of the plain caption; "&&"
    // draws one ampersand.
    auto bild = [](QLabel& l) { return l.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // A plain Qt label drawn like the control's, showing the text as it stands.
    auto wie = [](const Control* c, const QString& text) {
      auto* vorbild = static_cast<QLabel*>(c->widget());
      auto* l = new QLabel(text);
      l->setFont(vorbild->font());
      l->setPalette(vorbild->palette());
      l->setAutoFillBackground(vorbild->autoFillBackground());
      l->setAlignment(vorbild->alignment());
      l->resize(vorbild->size());
      return std::unique_ptr<QLabel>(l);
    };
    auto ohne = wie(programm, "Programmcode");
    // The marker takes no room: "&Programmcode" must ask for the same size as the caption without
    // it. The images must still differ, by the underline.
    EXPECT_EQ(programm->widget()->sizeHint(), ohne->sizeHint());
    EXPECT_NE(bild(*static_cast<QLabel*>(programm->widget())), bild(*ohne)) << "no letter underlined";
    // A QLabel without a buddy draws "&" as an ordinary character, so "A&B" there is the picture
    // that "A&&B" in the control must match.
    EXPECT_EQ(bild(*static_cast<QLabel*>(und->widget())), bild(*wie(und, "A&B")));
    delete w;
    flushDeletes();
  }
}

// Drags start from code with drag() and end with a mouse release or Escape. The source is held for
// all controls together in Control::dragSource() and must be null again after each end.
TEST(DragDrop, DroppedOnTheControlUnderTheMouseWithTwips) {
  auto* w = new Window("frmPuzzle", WindowKind::TopLevel);
  w->setBounds(0, 0, 6000, 6000);
  auto* board = new PictureBox(w, "Picture1");
  board->setBounds(150, 150, 4500, 4500);
  auto* tile = new ImageBox(board, "Image1", 0);
  tile->setBounds(0, 0, 900, 900);
  auto* other = new ImageBox(board, "Image1", 1);
  other->setBounds(1500, 0, 900, 900);
  std::vector<QString> drops;
  board->onDragDrop = [&](Control& src, int x, int y) { drops.push_back(QString("%1 %2,%3").arg(src.path()).arg(x).arg(y)); };
  w->show();
  tile->drag();
  EXPECT_EQ(Control::dragSource(), tile);
  QTest::mouseMove(board->widget(), QPoint(30, 40));
  // The drop reports the release point and not the last move: 30 and 45 pixels are 450 and 675
  // twips, where the move to 40 would have given 600.
  QTest::mouseRelease(board->widget(), Qt::LeftButton, {}, QPoint(30, 45));
  EXPECT_EQ(Control::dragSource(), nullptr);
  tile->drag();
  // The release lands on a tile that has no drop handler. The event must not climb to the board
  // behind it, so the list keeps its single entry.
  QTest::mouseRelease(other->widget(), Qt::LeftButton, {}, QPoint(5, 5));  // on another tile: not the board's
  tile->drag();
  // Escape ends the drag without a drop.
  QTest::keyClick(board->widget(), Qt::Key_Escape);
  EXPECT_EQ(Control::dragSource(), nullptr);
  EXPECT_EQ(drops, std::vector<QString>{"Image1(0) 450,675"});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  delete w;
}

TEST(Calendar, MonthGridSizesFollowTheMonthCountAndDaysAreClickable) {
  auto* w = new Window("frmKalender", WindowKind::TopLevel);
  auto* mv = new MonthView(w, "MonthView1");
  EXPECT_EQ(mv->width(), 2535);
  EXPECT_EQ(mv->height(), 2310);
  // The rows go down to 1 before the columns go up to 4, so the grid never passes through a larger
  // product than intended on its way to 4 by 3.
  mv->setMonthRows(1);
  mv->setMonthColumns(4);
  mv->setMonthRows(3);
  // One month is 2535 by 2310 twips. Each further column adds 2725 and each further row 2385, so 4
  // by 3 months measure 10710 by 7080.
  EXPECT_EQ(mv->width(), 2535 + 3 * 2725);
  EXPECT_EQ(mv->height(), 2310 + 2 * 2385);
  // Three rows of four months were accepted; a fourth row is refused with an error.
  EXPECT_THROW(mv->setMonthRows(4), tavrin::runtime::Error);
  mv->setValue(QDate(2024, 5, 5));
  EXPECT_EQ(mv->firstMonth(), QDate(2024, 5, 1));
  int clicks = 0;
  mv->onDateClick = [&] { ++clicks; };
  w->show();
  // Mai 2024 begins on a Wednesday: the 1st is the third cell of the first week.
  const int x = toPixels(2535) / 7 * 2 + 5;
  // The month is 154 pixels high: 20 for the title, 15 for the row of day names and 5 to get
  // inside the first week give y = 40.
  const int y = toPixels(2310) * 2 / 15 + toPixels(2310) / 10 + 5;
  QTest::mouseClick(mv->widget(), Qt::LeftButton, {}, QPoint(x, y));
  EXPECT_EQ(mv->value(), QDate(2024, 5, 1));
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(mv->widget(), Qt::LeftButton, {}, QPoint(5, 5));  // the left arrow
  // The arrow moves the view by one month, not by the twelve on display.
  EXPECT_EQ(mv->firstMonth(), QDate(2024, 4, 1));
  EXPECT_FALSE(mv->widget()->grab().isNull());
  delete w;
}

// Control semantics: events raised by code, own flags, option groups, lists, key
// filters, focus order and control arrays.
#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/driver.h"
#include "platform/errorboundary.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "testapp.h"
#include "../warten.h"

using namespace tavrin::platform;

namespace {

struct Form : Window {
  Form() : Window("frmTest", WindowKind::TopLevel) { setBounds(0, 0, 6000, 4500); }
};

void type(Control& c, const QString& text) {
  for (QChar ch : text) {
    int key = Qt::Key_unknown;
    if (ch.isLetter()) key = Qt::Key_A + (ch.toUpper().unicode() - 'A');
    else if (ch.isDigit()) key = Qt::Key_0 + (ch.unicode() - '0');
    else if (ch == u'.') key = Qt::Key_Period;
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    c.typeKey(e);
  }
}

void pressKey(Control& c, int key, Qt::KeyboardModifiers mods, const QString& text = QString()) {
  QKeyEvent e(QEvent::KeyPress, key, mods, text);
  c.typeKey(e);
}

// The hexadecimal byte filter of the wizards: two digits, a-f upper-cased.
void hexFilter(TextBox& t, int& k) {
  if (t.text().size() == 2 && k != 8 && t.selLength() == 0) { k = 0; return; }
  if (k == 8 || (k >= '0' && k <= '9') || (k >= 'A' && k <= 'F')) return;
  if (k >= 'a' && k <= 'f') { k -= 32; return; }
  k = 0;
}

}  // namespace

TEST(Events, CodeChangesRaiseNestedEventsOnlyWhenTheValueChanges) {
  Form f;
  auto* a = new CheckBox(&f, "Check1");
  auto* b = new CheckBox(&f, "Check2");
  auto* t = new TextBox(&f, "Text1");
  std::vector<QString> log;
  a->onClick = [&] {
    log.push_back("a" + QString::number(a->value()));
    b->setValue(a->value());  // nested: b's Click runs before this handler goes on
    log.push_back("a-end");
  };
  b->onClick = [&] { log.push_back("b" + QString::number(b->value())); t->setText("x"); };
  t->onChange = [&] { log.push_back("t:" + t->text()); };

  a->setValue(1);
  EXPECT_EQ(log, (std::vector<QString>{"a1", "b1", "t:x", "a-end"}));
  log.clear();
  a->setValue(1);  // unchanged: nothing
  t->setText("x");
  EXPECT_TRUE(log.empty());

  // Disabled and hidden controls still raise.
  a->setEnabled(false);
  a->setVisible(false);
  a->setValue(0);
  EXPECT_EQ(log, (std::vector<QString>{"a0", "b0", "a-end"})) << "t already holds x";
}

TEST(Events, CaptionColourFontAndFlagChangesRaiseNothing) {
  Form f;
  auto* c = new CheckBox(&f, "Check1");
  auto* t = new TextBox(&f, "Text1", -1, true);
  auto* cb = new ComboBox(&f, "Combo1");
  int events = 0;
  c->onClick = t->onChange = cb->onClick = cb->onChange = [&] { ++events; };
  cb->addItem("eins");
  cb->addItem("zwei");
  c->setCaption("neu");
  c->setBackColor(rgb(255, 0, 0));
  c->setFontBold(true);
  t->setForeColor(rgb(0, 0, 192));
  t->setFontName("Courier New");
  c->setEnabled(false);
  c->setVisible(false);
  c->move(100, 200);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(cb->listIndex(), -1) << "adding entries selects none";
}

TEST(Events, FailureInHandlerIsReportedAtTheBoundary) {
  Form f;
  auto* c = new CheckBox(&f, "Check1");
  auto* after = new CheckBox(&f, "Check2");
  std::vector<int> reported;
  setErrorReporter([&](const tavrin::runtime::Error& e) { reported.push_back(e.Number); });
  c->onClick = [&] { tavrin::runtime::raise(6); };
  after->onClick = [&] { c->setValue(1); reported.push_back(-1); };  // goes on after the nested failure
  after->setValue(1);
  setErrorReporter(nullptr);
  EXPECT_EQ(reported, (std::vector<int>{6, -1}));
  EXPECT_EQ(c->value(), 1);
}

TEST(Events, StandardErrorMessageThroughScriptedMessageBox) {
  Form f;
  auto* c = new CheckBox(&f, "Check1");
  c->onClick = [] { throw tavrin::runtime::Error(13, "Assistent", "Typen unvertr\344glich"); };
  ScriptedDialogs script;
  DialogScript::pushMessageBoxAnswer(MsgOk);
  c->setValue(1);
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].prompt,
            QString::fromUtf8("Fehler Nummer 13 wurde ausgel\xC3\xB6st von Assistent\r\nTypen unvertr\xC3\xA4glich"));
  EXPECT_EQ(DialogScript::log()[0].title, "Tavrin Assembler V4");
}

TEST(Flags, OwnEnabledAndVisibleOnAHiddenPageAndDisabledFrame) {
  Form f;
  auto* page = new PictureBox(&f, "Rahmen", 1);
  auto* frame = new Frame(page, "Frame1", -1, "Timer");
  auto* check = new CheckBox(frame, "UCheck4");
  auto* hidden = new CheckBox(frame, "UCheck5");
  hidden->setVisible(false);
  frame->setEnabled(false);
  page->setLeft(-20000);
  page->setVisible(false);
  // Never shown, page hidden and moved away, frame disabled: the own flags stand.
  EXPECT_TRUE(check->enabled());
  EXPECT_TRUE(check->visible());
  EXPECT_FALSE(hidden->visible());
  EXPECT_FALSE(check->widget()->isEnabled()) << "the disabled frame still blocks input";
  EXPECT_EQ(page->left(), -20000);
  f.show();
  f.hide();
  EXPECT_TRUE(check->visible());
  hidden->setValue(1);  // a hidden box keeps and takes values
  EXPECT_EQ(hidden->value(), 1);
}

TEST(Options, ExclusivePerContainerAndOnlyTheNewOneClicks) {
  Form f;
  auto* p1 = new PictureBox(&f, "IPicture1");
  auto* p2 = new PictureBox(&f, "IPicture2");
  ControlArray<OptionButton> opt;
  opt.add(new OptionButton(p1, "IOption1", 0));
  opt.add(new OptionButton(p1, "IOption1", 1));
  opt.add(new OptionButton(p2, "IOption1", 2));
  opt.add(new OptionButton(p2, "IOption1", 3));
  std::vector<int> clicks;
  opt.on(&Control::onClick, [&](int i) { clicks.push_back(i); });
  opt(0).setValue(true);
  opt(2).setValue(true);
  opt(1).setValue(true);
  EXPECT_FALSE(opt(0).value());
  EXPECT_TRUE(opt(1).value());
  EXPECT_TRUE(opt(2).value()) << "another container's group is untouched";
  opt(1).setValue(true);  // already selected
  EXPECT_EQ(clicks, (std::vector<int>{0, 2, 1}));

  // A user's click selects; clicking the selected one keeps it.
  static_cast<QAbstractButton*>(opt(3).widget())->click();
  static_cast<QAbstractButton*>(opt(3).widget())->click();
  EXPECT_TRUE(opt(3).value());
  EXPECT_FALSE(opt(2).value());
  EXPECT_EQ(clicks.back(), 3);
  EXPECT_EQ(clicks.size(), 4u);
}

TEST(Lists, ComboItemTextRewrittenKeepsSelectionAndItemData) {
  Form f;
  auto* c = new ComboBox(&f, "S2Combo1");
  for (QString s : {"1200", "2400", "4800"}) c->addItem(s);
  c->setItemData(2, 70000);
  int clicks = 0;
  c->onClick = [&] { ++clicks; };
  c->setListIndex(1);
  c->setList(1, "2403,846");
  EXPECT_EQ(c->listIndex(), 1);
  EXPECT_EQ(c->text(), "2403,846");
  EXPECT_EQ(static_cast<QComboBox*>(c->widget())->currentText(), "2403,846");
  EXPECT_EQ(c->itemData(2), 70000);
  EXPECT_EQ(clicks, 1);
  c->setListIndex(1);
  EXPECT_EQ(clicks, 1);
  c->setText("4800");  // a list box's text selects the entry
  EXPECT_EQ(c->listIndex(), 2);
  EXPECT_EQ(clicks, 2);
  EXPECT_THROW(c->setListIndex(3), tavrin::runtime::Error);
}

TEST(Lists, EditableComboTextAndListChoice) {
  Form f;
  auto* c = new ComboBox(&f, "Baudfeld", -1, ComboDropDown);
  c->addItem("9600");
  c->addItem("19200");
  std::vector<QString> log;
  c->onClick = [&] { log.push_back("click " + c->text()); };
  c->onChange = [&] { log.push_back("change " + c->text()); };
  c->setListIndex(0);
  c->setText("12345");
  EXPECT_EQ(c->listIndex(), -1) << "free text matches no entry";
  c->setText("12345");
  EXPECT_TRUE(c->userSet("1", nullptr));  // user picks entry 1
  EXPECT_TRUE(c->userSet("1", nullptr));  // and the same again: a user's choice always clicks
  EXPECT_EQ(log, (std::vector<QString>{"click 9600", "change 12345", "click 19200", "click 19200"}));
}

TEST(Lists, MultiSelectListTogglesAndRaisesClick) {
  Form f;
  auto* l = new ListBox(&f, "BList", -1, MultiSelectSimple);
  for (int i = 0; i < 4; ++i) l->addItem(QString("Bit %1").arg(i));
  int clicks = 0;
  l->onClick = [&] { ++clicks; };
  l->setSelected(1, true);
  l->setSelected(3, true);
  l->setSelected(3, true);
  EXPECT_EQ(l->selCount(), 2);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(l->userSet("1", nullptr));  // a user's click toggles entry 1 off
  EXPECT_FALSE(l->selected(1));
  EXPECT_EQ(clicks, 3);
  l->setEnabled(false);
  EXPECT_TRUE(l->selected(3)) << "a disabled list keeps its selection";

  auto* single = new ListBox(&f, "SPIList1");
  single->addItem("a");
  single->addItem("b");
  single->setListIndex(1);
  single->setList(1, "B");
  EXPECT_EQ(single->text(), "B");
  EXPECT_EQ(single->listIndex(), 1);
}

TEST(Keys, FilterSwallowsAndReplacesTypedKeys) {
  Form f;
  auto* t = new TextBox(&f, "Hexfeld");
  t->setMaxLength(2);
  int changes = 0;
  t->onChange = [&] { ++changes; };
  t->onKeyPress = [&](int& k) { hexFilter(*t, k); };
  type(*t, "g");
  type(*t, "a");
  type(*t, ".");
  type(*t, "1");
  type(*t, "2");  // the field is full
  EXPECT_EQ(t->text(), "A1");
  EXPECT_EQ(changes, 2);
  pressKey(*t, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
  EXPECT_EQ(t->text(), "A");
}

TEST(Keys, RealKeyEventsTakeTheSamePath) {
  Form f;
  auto* t = new TextBox(&f, "Hexfeld");
  t->onKeyPress = [&](int& k) { hexFilter(*t, k); };
  QTest::keyClicks(t->widget(), "x0f7");
  EXPECT_EQ(t->text(), "0F");
  QGuiApplication::clipboard()->setText("12");
  t->setText("");
  QTest::keyClick(t->widget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(t->text(), "") << "the filter swallows Ctrl+V";
}

TEST(Keys, PasteGoesThroughTheFilterOrIsSwallowedWithCtrlV) {
  Form f;
  auto* t = new TextBox(&f, "Text1");
  t->onKeyPress = [](int& k) {
    if (k == 22) return;  // let Ctrl+V through
    if (k >= 'a' && k <= 'z') k -= 32;
    else if (k < '0' || k > 'Z') k = 0;
  };
  QGuiApplication::clipboard()->setText("ab-c1");
  pressKey(*t, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(t->text(), "ABC1");

  auto* h = new TextBox(&f, "Hexfeld");
  h->onKeyPress = [&](int& k) { hexFilter(*h, k); };  // swallows every control key
  pressKey(*h, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(h->text(), "");
  // Shift+Ins has no character of its own: the paste itself runs through the filter.
  pressKey(*h, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(h->text(), "AB");

  auto* free = new TextBox(&f, "Text2");  // no filter: plain paste
  pressKey(*free, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(free->text(), "ab-c1");
}

// Ctrl+A is select-all in every text box, also where a key filter refuses its code 1;
// the next key then types over the whole text.
TEST(Keys, CtrlASelectsAllInEveryTextBox) {
  Form f;
  f.show();
  auto komma = [](int& k) {
    if (k == '.') k = ',';
    else if (k != 8 && (k < '0' || k > '9') && k != ',') k = 0;
  };
  struct Fall {
    const char* name;
    bool mehrzeilig;
    bool filter;
  } faelle[] = {{"SText1", false, true}, {"Text1", false, false}, {"Text2", true, true}, {"Text3", true, false}};
  for (const Fall& fall : faelle) {
    auto* t = new TextBox(&f, fall.name, -1, fall.mehrzeilig);
    if (fall.filter) t->onKeyPress = komma;
    int drucke = 0;
    t->onKeyDown = [&](int& code, int) { drucke += code == 'A'; };
    t->setText(fall.mehrzeilig ? "12\r\n34" : "1234");
    t->setFocus();
    t->setSelStart(1);
    QTest::keyClick(t->widget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(t->selStart(), 0) << fall.name;
    EXPECT_EQ(t->selLength(), fall.mehrzeilig ? 6 : 4) << fall.name;
    EXPECT_EQ(drucke, 1) << fall.name << ": KeyDown still sees the key";
    QTest::keyClicks(t->widget(), "7");
    EXPECT_EQ(t->text(), "7") << fall.name;
    // The scripted path of the test drivers too.
    pressKey(*t, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(t->selLength(), 1) << fall.name;
  }
  // The text field of a combo box with a filter.
  auto* c = new ComboBox(&f, "UCombo3", -1, ComboDropDown);
  c->onKeyPress = komma;
  c->setText("1234");
  QLineEdit* feld = c->widget()->findChild<QLineEdit*>();
  ASSERT_NE(feld, nullptr);
  QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(feld, "7");
  EXPECT_EQ(c->text(), "7");
}

// A message tells of a wrong entry, then the code selects the entry for the user to
// type anew: the next keys replace it, also where the window system answered an
// activation of the form while the message was up.
TEST(Focus, AnEntrySelectedAfterAMessageIsReplacedByTheNextKeys) {
  Form f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.frameWidget(), tavrin::testhilfe::kGeduldMs));
  auto* t = new TextBox(&f, "Text1");
  auto* c = new ComboBox(&f, "Combo1", -1, ComboDropDown);
  for (Control* feld : {static_cast<Control*>(t), static_cast<Control*>(c)}) {
    SCOPED_TRACE(feld->name().toStdString());
    auto& text = dynamic_cast<EditableText&>(*feld);
    text.setText("falsch");
    feld->setFocus();
    // Another window is active; the form's activation is asked for, and answered only
    // once events run, that is inside the message's loop.
    QWidget andere;
    andere.show();
    andere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&andere, tavrin::testhilfe::kGeduldMs));
    f.frameWidget()->window()->activateWindow();
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
    msgBox("Falscher Wert.", MsgOkOnly);
    feld->setFocus();
    text.setSelStart(0);
    text.setSelLength(int(text.text().size()));
    // The window manager gives the form the keyboard back.
    f.frameWidget()->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.frameWidget(), tavrin::testhilfe::kGeduldMs));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), "neu");
    EXPECT_EQ(text.text(), "neu");
  }
}

TEST(Keys, EditableComboEditPartIsFiltered) {
  Form f;
  auto* c = new ComboBox(&f, "UCombo3", -1, ComboDropDown);
  c->onKeyPress = [](int& k) {
    if (k == '.') k = ',';
    else if (k != 8 && (k < '0' || k > '9') && k != ',') k = 0;
  };
  EXPECT_TRUE(c->userSet("\"11.0592x\"", nullptr));
  EXPECT_EQ(c->text(), "11,0592");
}

TEST(Focus, LostFocusRunsBeforeTheNextControlsClick) {
  Form f;
  auto* clock = new TextBox(&f, "SText1");
  auto* button = new CommandButton(&f, "Command1", -1, "&OK");
  auto* other = new CheckBox(&f, "Check1");
  std::vector<QString> log;
  clock->onGotFocus = [&] { log.push_back("got"); };
  clock->onLostFocus = [&] { log.push_back("lost"); if (clock->text().isEmpty()) clock->setText("12"); };
  button->onClick = [&] { log.push_back("click " + clock->text()); };
  other->onClick = [&] { log.push_back("check"); };
  clock->setFocus();
  EXPECT_TRUE(applyAssignment(f, "Command1=1", nullptr));
  EXPECT_EQ(log, (std::vector<QString>{"got", "lost", "click 12"}));

  // The window losing the activation (a message box, another window) is no focus move.
  log.clear();
  clock->setFocus();
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(clock->widget(), &out);
  QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(other->widget(), &in);
  EXPECT_EQ(log, (std::vector<QString>{"got"}));
  EXPECT_EQ(f.activeControl(), clock);
  // A real focus move by the mouse is.
  QFocusEvent click(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(other->widget(), &click);
  EXPECT_EQ(log, (std::vector<QString>{"got", "lost"}));
  EXPECT_EQ(f.activeControl(), other);
}

TEST(Focus, RealMouseClickOrdersLostFocusBeforeClick) {
  Form f;
  auto* text = new TextBox(&f, "Text1");
  auto* button = new CommandButton(&f, "Command1", -1, "Start");
  text->move(100, 100);
  button->setBounds(100, 1000, 1200, 400);
  std::vector<QString> log;
  text->onLostFocus = [&] { log.push_back("lost"); };
  button->onClick = [&] { log.push_back("click"); };
  f.show();
  QApplication::setActiveWindow(f.frameWidget());
  QApplication::processEvents();
  if (!f.frameWidget()->isActiveWindow()) GTEST_SKIP() << "this platform gives no window the activation";
  text->setFocus();
  QTest::mouseClick(button->widget(), Qt::LeftButton);
  EXPECT_EQ(log, (std::vector<QString>{"lost", "click"}));
}

TEST(Arrays, ReachableByNameAndIndexAndSetLikeAUser) {
  Form f;
  ControlArray<CheckBox> checks;
  for (int i = 0; i < 4; ++i) checks.add(new CheckBox(&f, "ICheck1", i));
  auto* slider = new Slider(&f, "IPSlider", 0);
  slider->setRange(0, 3);
  auto* tab = new TabStrip(&f, "TabStrip1");
  for (QString s : {"System", "Timer", "Seriell"}) tab->addTab(s);
  std::vector<QString> log;
  checks.on(&Control::onClick, [&](int i) { log.push_back(QString("ICheck1(%1)").arg(i)); });
  slider->onScroll = [&] { log.push_back("scroll " + QString::number(slider->value())); };
  slider->onChange = [&] { log.push_back("change " + QString::number(slider->value())); };
  tab->onClick = [&] { log.push_back("tab " + QString::number(tab->selectedIndex())); };

  EXPECT_EQ(f.controlByPath("ICheck1(3)"), &checks(3));
  EXPECT_EQ(f.controlByPath("icheck1 (3)"), &checks(3)) << "names ignore case";
  EXPECT_EQ(f.controlByPath("ICheck1(x)"), nullptr);
  QString err;
  EXPECT_TRUE(applyAssignment(f, "ICheck1(3)=1", &err)) << err.toStdString();
  EXPECT_TRUE(applyAssignment(f, "IPSlider(0)=2", &err)) << err.toStdString();
  EXPECT_TRUE(applyAssignment(f, "TabStrip1=3", &err)) << err.toStdString();
  EXPECT_FALSE(applyAssignment(f, "ICheck1(7)=1", &err));
  EXPECT_FALSE(applyAssignment(f, "ICheck1(0)=5", &err));
  slider->setValue(1);  // from code: Change, never Scroll
  EXPECT_EQ(log, (std::vector<QString>{"ICheck1(3)", "scroll 2", "change 2", "tab 3", "change 1"}));
  EXPECT_TRUE(controlValues(f).contains("ICheck1(3)=1"));
  EXPECT_THROW(checks(9), tavrin::runtime::Error);
  EXPECT_THROW(new CheckBox(&f, "ICheck1", 2), std::logic_error);

  checks.remove(1);
  EXPECT_EQ(checks.count(), 3);
  EXPECT_EQ(f.control("ICheck1", 1), nullptr);
}

// Reads where the style draws a slider's thumb. The slider is no derived probe class:
// its protected initStyleOption is reached through a member pointer instead.
struct SliderZugang : QSlider {
  static constexpr auto initStyle = &SliderZugang::initStyleOption;
};
QRect thumb(const QSlider* s) {
  QStyleOptionSlider opt;
  (s->*SliderZugang::initStyle)(&opt);
  return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
}

TEST(Sliders, VerticalHasItsSmallestValueOnTop) {
  Form f;
  auto* slider = new Slider(&f, "ADSlider1", -1, Vertical);
  slider->setRange(0, 7);
  slider->setBounds(120, 120, 450, 2400);
  f.show();
  auto* w = static_cast<QSlider*>(slider->widget());
  slider->setValue(0);
  const int top = thumb(w).center().y();
  slider->setValue(7);
  EXPECT_LT(top, w->height() / 3);
  EXPECT_GT(thumb(w).center().y(), w->height() * 2 / 3);
  // Up moves the thumb up, towards the smaller values.
  QTest::keyClick(w, Qt::Key_Up);
  EXPECT_EQ(slider->value(), 6);
  QTest::keyClick(w, Qt::Key_Home);
  EXPECT_EQ(slider->value(), 0);
}

TEST(Tabs, PagesMoveInAndOutBeforeClick) {
  Form f;
  auto* tab = new TabStrip(&f, "TabStrip1");
  std::vector<Control*> pages;
  for (int i = 0; i < 3; ++i) {
    tab->addTab(QString("Seite %1").arg(i + 1));
    pages.push_back(new Frame(&f, "Rahmen", i));
  }
  tab->attachPages(pages, 225);
  int leftInClick = 0, clicks = 0;
  tab->onClick = [&] { leftInClick = pages[1]->left(); ++clicks; };
  EXPECT_EQ(tab->selectedIndex(), 1);
  EXPECT_EQ(pages[0]->left(), 225);
  EXPECT_EQ(pages[1]->left(), -20000);
  tab->setSelectedIndex(1);  // the first choice, as a window does when it loads
  tab->setSelectedIndex(1);
  EXPECT_EQ(clicks, 1);
  tab->setSelectedIndex(2);
  EXPECT_EQ(leftInClick, 225);
  EXPECT_EQ(pages[0]->left(), -20000);
  EXPECT_TRUE(pages[0]->visible());
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp step through the pages from any
// control on them, wrapping at the ends; the strip takes the focus and marks it.
TEST(Tabs, CtrlKeysStepThroughThePages) {
  Form f;
  auto* tab = new TabStrip(&f, "TabStrip1");
  tab->setBounds(60, 60, 5000, 3600);
  std::vector<Control*> pages;
  TextBox* box = nullptr;
  for (int i = 0; i < 3; ++i) {
    tab->addTab(QString("Seite %1").arg(i + 1));
    auto* page = new PictureBox(&f, "Rahmen", i);
    page->setBounds(120, 480, 4800, 3000);
    pages.push_back(page);
    if (i == 0) {
      box = new TextBox(page, "Text1");
      box->setBounds(120, 120, 1200, 315);
    }
  }
  tab->attachPages(pages, 120);
  std::vector<int> clicks;
  tab->onClick = [&] { clicks.push_back(tab->selectedIndex()); };
  f.show();
  QApplication::setActiveWindow(f.frameWidget());
  box->setFocus();
  QTest::keyClick(box->widget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(tab->selectedIndex(), 2);
  EXPECT_EQ(pages[1]->left(), 120);
  QTest::keyClick(tab->widget(), Qt::Key_PageDown, Qt::ControlModifier);
  QTest::keyClick(tab->widget(), Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(tab->selectedIndex(), 1);
  QTest::keyClick(tab->widget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(tab->widget(), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(clicks, (std::vector<int>{2, 3, 1, 3, 2}));
  // Without Ctrl the keys keep their own meaning.
  QTest::keyClick(tab->widget(), Qt::Key_PageDown);
  EXPECT_EQ(tab->selectedIndex(), 2);

  if (!tab->widget()->hasFocus()) GTEST_SKIP() << "this platform gives no window the focus";
  const QImage mitFokus = tab->widget()->grab().toImage();
  box->setFocus();
  tab->setSelectedIndex(2);
  EXPECT_NE(tab->widget()->grab().toImage(), mitFokus) << "no focus mark on the focused tab";
}

// A page laid over a tab strip hides it: nothing of the strip runs through the page.
TEST(Tabs, APageOverTheStripPaintsItsOwnBackground) {
  Window w("frmTest", WindowKind::TopLevel);
  w.setBounds(0, 0, 6000, 4000);
  auto* tabs = new TabStrip(&w, "TabStrip1");
  tabs->setBounds(120, 120, 5000, 3000);
  tabs->addTab("Timer 0");
  tabs->addTab("Timer 1");
  auto* seite = new PictureBox(&w, "Rahmen", 0);
  seite->setBounds(60, 60, 4000, 2000);
  w.show();
  const QImage bild = w.surface()->grab(seite->widget()->geometry()).toImage();
  QSet<QRgb> farben;
  for (int y = 3; y < bild.height() - 3; ++y)
    for (int x = 3; x < bild.width() - 3; ++x) farben.insert(bild.pixel(x, y));
  EXPECT_EQ(farben.size(), 1) << "the strip's tabs or border show through the page";
}

// Inside its border the strip's pane is the window's colour, as the pages over it are.
TEST(Tabs, ThePaneHasTheWindowColour) {
  Window w("frmTest", WindowKind::TopLevel);
  w.setBounds(0, 0, 6000, 4000);
  auto* tabs = new TabStrip(&w, "TabStrip1");
  tabs->setBounds(120, 120, 5000, 1500);
  tabs->addTab("System");
  w.show();
  const QImage bild = tabs->widget()->grab().toImage();
  const QRgb fenster = tabs->widget()->palette().color(QPalette::Window).rgb();
  // Below the tab row, away from the border lines.
  const int oben = tabs->widget()->fontMetrics().height() + 10 + 4;
  for (int y = oben; y < bild.height() - 4; ++y)
    for (int x = 4; x < bild.width() - 4; ++x)
      ASSERT_EQ(bild.pixel(x, y), fenster) << x << "," << y;
}

TEST(Text, MultiLinePositionsCountCrLfAndTheFocusedTextIsReachable) {
  Form f;
  auto* t = new TextBox(&f, "Text1", -1, true);
  auto* c = new ComboBox(&f, "Combo1", -1, ComboDropDown);
  t->setText("ab\ncd");
  EXPECT_EQ(t->text(), "ab\r\ncd");
  t->setSelStart(4);
  t->setSelLength(2);
  EXPECT_EQ(t->selText(), "cd");
  EXPECT_EQ(t->selStart(), 4);
  t->setSelStart(0);
  t->setSelLength(5);
  EXPECT_EQ(t->selText(), "ab\r\nc");
  EXPECT_EQ(t->selLength(), 5);

  int changes = 0;
  c->onChange = [&] { ++changes; };
  c->setFocus();
  auto* focused = dynamic_cast<EditableText*>(f.activeControl());
  ASSERT_NE(focused, nullptr);
  focused->setSelText("9600");
  EXPECT_EQ(c->text(), "9600");
  EXPECT_EQ(changes, 1);
}

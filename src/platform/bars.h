// Tab strips (with pages moved in and out of sight), toolbars with keyed buttons,
// status bars with keyed panels, and image lists. Tabs, buttons and panels count
// from 1.
#pragma once
#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/control.h"

class QToolBar;
class QAction;
class QLabel;

namespace tavrin::platform {

// Pictures by 1-based index or key, for toolbars and tab strips.
class ImageList {
 public:
  int add(const QIcon& icon, const QString& key = QString());
  int count() const { return static_cast<int>(icons_.size()); }
  QIcon icon(int index) const;
  QIcon icon(const QString& key) const;
  int indexOf(const QString& key) const;

 private:
  std::vector<std::pair<QString, QIcon>> icons_;
};

struct Tab {
  QString caption;
  QString key;
  QString toolTipText;
  QString tag;
  int image = 0;
};

// Click: the selected tab changed (the user's click, keys, or setSelectedIndex). Until
// a tab is first chosen, tab 1 shows as selected and choosing it (typically when the
// window loads) counts as a change, so it raises Click and brings its page forward.
class TabStrip : public Control {
  Q_OBJECT
 public:
  TabStrip(Container* parent, const QString& name, int index = -1);
  const char* typeName() const override { return "TabStrip"; }
  // Returns the new tab's 1-based index. The first tab added becomes the selected one
  // (without Click; select it from code to raise Click).
  int addTab(const QString& caption, const QString& key = QString(), const QString& toolTipText = QString());
  void removeTab(int i);
  int tabCount() const { return static_cast<int>(tabs_.size()); }
  const Tab& tab(int i) const;
  int indexOf(const QString& key) const;
  void setTabCaption(int i, const QString& caption);
  void setTabToolTipText(int i, const QString& text);
  void setTabImage(int i, int image);
  void setImageList(const ImageList* images);
  void setMultiRow(bool on);
  bool multiRow() const { return multiRow_; }
  // 1-based; 0 when there are no tabs.
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int i);
  // The area inside the strip's frame, below the tabs, in twips of its container:
  // where its pages belong.
  int clientLeft() const;
  int clientTop() const;
  int clientWidth() const;
  int clientHeight() const;
  // Alt with the letter a tab's caption marks: that tab is selected, as by a click,
  // and the strip takes the focus. False when no tab marks it.
  bool accessKey(const QKeySequence& key);

  // Optional page handling: page i (for tab i) sits at (left, its top) while its tab
  // is selected and at Left -20000 otherwise; moved before Click is raised.
  void attachPages(std::vector<Control*> pages, int left);

  QString valueText() const override { return QString::number(selected_); }
  bool userSet(const QString& value, QString* error) override;

  // Ctrl+Tab and Ctrl+PgDn select the next tab, Ctrl+Shift+Tab and Ctrl+PgUp the
  // previous one, wherever the focus stands in the window: the strip whose pages hold
  // the focused control, else the window's only strip. The strip takes the focus.
  // Keys typed by a script come here; a user's keys come as the window's shortcuts,
  // before a main frame takes Ctrl+Tab for its own windows.
  static bool pageKey(Control& focus, const QKeyEvent& e);

 private:
  friend class TabStripWidget;
  static bool stepPage(Window& window, Control* focus, int step);
  void select(int i);
  void movePages();
  QRect clientPixels() const;
  std::vector<Tab> tabs_;
  int selected_ = 0;
  bool chosen_ = false;
  bool multiRow_ = false;
  const ImageList* images_ = nullptr;
  std::vector<QPointer<Control>> pages_;
  int pageLeft_ = 0;
};

enum ToolButtonStyle : int {
  ToolButtonDefault = 0, ToolButtonCheck = 1, ToolButtonGroup = 2, ToolButtonSeparator = 3,
  ToolButtonPlaceholder = 4,
};

class ToolBar;

class ToolBarButton {
 public:
  QString key() const { return key_; }
  int index() const { return index_; }
  int style() const { return style_; }
  QString caption() const { return caption_; }
  void setCaption(const QString& c);
  QString toolTipText() const { return toolTip_; }
  void setToolTipText(const QString& t);
  QString description() const { return description_; }
  void setDescription(const QString& d) { description_ = d; }
  int image() const { return image_; }
  void setImage(int image);
  bool visible() const { return visible_; }
  void setVisible(bool on);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Pressed state of a check or group button.
  bool value() const { return value_; }
  void setValue(bool on);
  QString tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }
  QAction* action() const { return action_; }

 private:
  friend class ToolBar;
  ToolBar* owner_ = nullptr;
  QAction* action_ = nullptr;
  QString key_, caption_, toolTip_, description_, tag_;
  int index_ = 0, style_ = 0, image_ = 0;
  bool visible_ = true, enabled_ = true, value_ = false;
};

// Aligned to an edge of its container (top by default; left/right make it vertical).
// ButtonClick: a button was pressed (by the user or click()).
class ToolBar : public Control {
  Q_OBJECT
 public:
  ToolBar(Container* parent, const QString& name, int index = -1);
  const char* typeName() const override { return "Toolbar"; }
  ToolBarButton& addButton(const QString& key, const QString& toolTipText = QString(), int image = 0,
                           int style = ToolButtonDefault);
  ToolBarButton& addSeparator();
  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  ToolBarButton& button(int i);  // 1-based
  ToolBarButton* button(const QString& key);
  void setImageList(const ImageList* images);
  // 0 standard, 1 flat
  void setStyle(int style);
  void setAlign(int align) override;
  // As the user pressing it.
  void click(ToolBarButton& b);
  std::function<void(ToolBarButton&)> onButtonClick;

  bool userSet(const QString& value, QString* error) override;

 private:
  friend class ToolBarButton;
  QToolBar* bar_;
  std::vector<std::unique_ptr<ToolBarButton>> buttons_;
  const ImageList* images_ = nullptr;
};

enum PanelStyle : int {
  PanelText = 0, PanelCaps = 1, PanelNum = 2, PanelIns = 3, PanelScroll = 4, PanelTime = 5, PanelDate = 6,
};

class StatusBar;

class StatusPanel {
 public:
  QString key() const { return key_; }
  int index() const { return index_; }
  int style() const { return style_; }
  QString text() const { return text_; }
  void setText(const QString& t);
  QString toolTipText() const { return toolTip_; }
  void setToolTipText(const QString& t);
  // Twips.
  int width() const { return width_; }
  void setWidth(int twips);
  // 0 fixed width, 1 takes the free space, 2 fits its text
  void setAutoSize(int mode);
  // 0 left, 1 centre, 2 right
  void setAlignment(int a);
  bool visible() const { return visible_; }
  void setVisible(bool on);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  QLabel* label() const { return label_; }

 private:
  friend class StatusBar;
  StatusBar* owner_ = nullptr;
  QLabel* label_ = nullptr;
  QString key_, text_, toolTip_;
  int index_ = 0, style_ = 0, width_ = 1440, autoSize_ = 0;
  bool visible_ = true, enabled_ = true;
};

// Aligned to the bottom of its container. PanelClick / PanelDblClick pass the panel.
class StatusBar : public Control {
  Q_OBJECT
 public:
  StatusBar(Container* parent, const QString& name, int index = -1);
  const char* typeName() const override { return "StatusBar"; }
  StatusPanel& addPanel(const QString& key = QString(), const QString& text = QString(), int style = PanelText,
                        int widthTwips = 1440);
  int panelCount() const { return static_cast<int>(panels_.size()); }
  StatusPanel& panel(int i);  // 1-based
  StatusPanel* panel(const QString& key);
  // Shown by PanelIns panels: insert mode draws "INS", overwrite mode greys it.
  void setInsertMode(bool insert);
  bool insertMode() const { return insert_; }
  std::function<void(StatusPanel&)> onPanelClick, onPanelDblClick;

 private:
  friend class StatusPanel;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void refresh(StatusPanel& p);
  std::vector<std::unique_ptr<StatusPanel>> panels_;
  bool insert_ = true;
};

}  // namespace tavrin::platform

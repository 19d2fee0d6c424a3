// Menus: entries with "&" access keys, shortcuts, check marks, separators (caption
// "-"), control arrays of entries (a recent-file list), a help context per entry
// (F1 on a highlighted entry), and drop-downs whose Click runs before they open.
// Every window has an invisible root entry (Window::menus()); its children are the
// menus of the window's menu bar.
#pragma once
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace tavrin::platform {

class Window;

// A name as a menu shows it as written: every "&" doubled, so that none is taken as an
// access key.
QString menuTextAsWritten(const QString& name);

class MenuItem : public QObject {
  Q_OBJECT
 public:
  ~MenuItem() override;

  const QString& name() const { return name_; }
  int index() const { return index_; }
  QString path() const;
  Window* window() const { return window_; }
  MenuItem* parentItem() const { return parent_; }
  const std::vector<MenuItem*>& items() const { return items_; }

  QString caption() const { return caption_; }
  // "-" makes the entry a separator.
  void setCaption(const QString& caption);
  // A caption shown as written, such as a file's name: an "&" in it is a character,
  // never an access key. caption() gives it back as given.
  void setCaptionAsWritten(const QString& caption);
  bool isSeparator() const { return caption_ == "-"; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool visible() const { return visible_; }
  void setVisible(bool on);
  bool checked() const { return checked_; }
  void setChecked(bool on);
  QKeySequence shortcut() const { return shortcut_; }
  void setShortcut(const QKeySequence& k);
  int helpContextId() const { return helpContextId_; }
  void setHelpContextId(int id) { helpContextId_ = id; }
  QString tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }

  // An entry with a drop-down of its own.
  MenuItem* addMenu(const QString& name, const QString& caption, int index = -1);
  // A command entry. An array member (index >= 0) lands right after the members of its
  // array with lower indexes.
  MenuItem* addItem(const QString& name, const QString& caption, const QKeySequence& shortcut = {},
                    int index = -1);
  MenuItem* addSeparator(const QString& name = QString(), int index = -1);
  // Unloads an entry (an array member loaded at run time).
  void removeItem(MenuItem* item);
  // Searches this entry's subtree.
  MenuItem* find(const QString& name, int index = -1);
  // The members of a menu control array in this entry's subtree, by index.
  std::vector<MenuItem*> array(const QString& name);

  // As the user choosing it: raises Click (when enabled).
  void click();
  // Click: a command was chosen, or a drop-down is about to open.
  std::function<void()> onClick;

  QAction* action() const { return action_; }
  QMenu* menu() const { return menu_; }

  // What F1 on a highlighted entry does with its help context (the shell sets it).
  static void setHelpHandler(std::function<void(int helpContextId)> handler);

 private:
  friend class Window;
  MenuItem(Window* window);  // the root
  MenuItem(MenuItem* parent, const QString& name, const QString& caption, int index, bool dropDown);
  void insertIntoParent();
  void applyCaption();
  void watchMenu();
  bool eventFilter(QObject* watched, QEvent* event) override;

  Window* window_;
  MenuItem* parent_ = nullptr;
  QString name_;
  int index_ = -1;
  QString caption_;
  bool asWritten_ = false;
  bool enabled_ = true, visible_ = true, checked_ = false;
  QKeySequence shortcut_;
  int helpContextId_ = 0;
  QString tag_;
  std::vector<MenuItem*> items_;
  QAction* action_ = nullptr;
  QMenu* menu_ = nullptr;
  bool ownsMenu_ = false;
};

}  // namespace tavrin::platform

// The help viewer window: a topic index with a search field, and the topic text.
#pragma once
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/help.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace tavrin::platform {

class HelpViewer : public QWidget {
  Q_OBJECT
 public:
  HelpViewer();
  void showContext(const QString& file, int context);
  void showContents(const QString& file);
  void showKeyword(const QString& file, const QString& keyword);
  void showFinder(const QString& file);
  // What is shown: a topic's context number, or 0 with a message (missing file/topic).
  int currentContext() const { return context_; }
  QString currentMessage() const { return message_; }
  QString currentFile() const { return file_; }
  // Back to the topic shown before the current one (button, Alt+Left, Backspace);
  // false when there is none.
  bool back();
  // The viewer belongs to the window help is asked from when that window would block
  // or cover it: a modal dialog (it blocks every window but those that belong to it) or
  // a window kept on top (the viewer is kept on top as well while it belongs to one).
  // When that window goes, the viewer goes over to the next modal dialog up, or to none.
  void followOwner();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Loads file unless it is loaded; note: remember the topic shown before.
  bool open(const QString& file, bool note = true);
  void showTopic(int context);
  // Notes the topic shown now before another one replaces it.
  void remember();
  void showMessage(const QString& text);
  void fillIndex();

  HelpFile help_;
  QString file_;
  QDateTime stamp_;
  bool loaded_ = false;
  int context_ = 0;
  QString message_;
  std::vector<std::pair<QString, int>> history_;  // file and topic, oldest first
  QPushButton* back_;
  QLineEdit* search_;
  QListWidget* index_;
  QTextBrowser* browser_;
  QPointer<QWidget> owner_;  // the window the viewer belongs to
};

}  // namespace tavrin::platform

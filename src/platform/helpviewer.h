// The help viewer window: a topic index with a search field, and the topic text.
#pragma once
#include <QDateTime>
#include <QWidget>

#include "platform/help.h"

class QLineEdit;
class QListWidget;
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

 private:
  bool open(const QString& file);
  void showTopic(int context);
  void showMessage(const QString& text);
  void fillIndex();

  HelpFile help_;
  QString file_;
  QDateTime stamp_;
  bool loaded_ = false;
  int context_ = 0;
  QString message_;
  QLineEdit* search_;
  QListWidget* index_;
  QTextBrowser* browser_;
};

}  // namespace tavrin::platform

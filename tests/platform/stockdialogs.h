// Answers what a stock file dialog brings up while a test waits in it: message boxes
// are accepted (their texts kept), file dialogs cancelled (counted).
#pragma once
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace tavrin::testsupport {

class StockDialogAnswers {
 public:
  StockDialogAnswers() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        messages << box->text();
        box->accept();
      } else if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
        ++fileDialogs;
        dlg->reject();
      }
    });
    poll_.start(20);
  }
  void stop() { poll_.stop(); }

  QStringList messages;
  int fileDialogs = 0;

 private:
  QTimer poll_;
};

}  // namespace tavrin::testsupport

// The real file dialog: where it starts and what Enter returns.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "testapp.h"

using namespace tavrin::platform;

TEST(RealFileDialog, StartsAtTheProposedFolderAndNameOverTheRememberedFolder) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir(root.path()).mkpath("bild"));
  ASSERT_TRUE(QDir(root.path()).mkpath("programm"));
  const QString bild = QDir(root.path()).filePath("bild");
  const QString programm = QDir(root.path()).filePath("programm");

  struct Case {
    const char* what;
    QString preset;
    QString expectDir;
    QString expectName;
  };
  const Case cases[] = {
      {"a proposal with a folder opens there", bild + "/a.d51", bild, "a.d51"},
      {"a bare name opens in the remembered folder", "a.d51", programm, "a.d51"},
      {"a proposal in a folder that is gone falls back", root.path() + "/weg/a.d51", programm, "a.d51"},
  };
  for (const Case& c : cases) {
    CommonDialog cd;
    cd.initDir = programm;
    cd.fileName = c.preset;
    cd.filter = "Disassembling (*.d51)|*.d51|Alle Dateien (*.*)|*.*";
    cd.flags = FileOverwritePrompt | FilePathMustExist;
    struct {
      QString dir, name;
    } seen;
    QTimer::singleShot(0, [&seen] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) return;
      seen.dir = dlg->directory().absolutePath();
      auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
      if (!edit) return dlg->reject();
      seen.name = edit->text();
      QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_TRUE(cd.showSave()) << c.what;
    EXPECT_EQ(seen.dir, c.expectDir) << c.what;
    EXPECT_EQ(seen.name, c.expectName) << c.what;
    EXPECT_EQ(cd.fileName, c.expectDir + "/" + c.expectName) << c.what;
    EXPECT_EQ(cd.fileTitle, c.expectName) << c.what;
  }
}

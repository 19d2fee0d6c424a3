// Qt's own settings file kept as a link in the user's dotfiles: Qt reads and writes
// it through the link, and the link stays. Its own program, so that Qt has read no
// settings before.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/commondialog.h"
#include "stockdialogs.h"
#include "testapp.h"

using namespace tavrin::platform;

TEST(QtSettings, ALinkToTheUsersOwnFileIsReadAndWrittenThroughAndStays) {
  // Qt reads its settings once a process: only the first run in one can show this.
  static int lauf = 0;
  if (lauf++ > 0) GTEST_SKIP() << "Qt has read its settings in an earlier round of this process";
  QTemporaryDir home;
  const QString config = home.filePath("config"), dotfiles = home.filePath("dotfiles");
  ASSERT_TRUE(QDir().mkpath(config) && QDir().mkpath(dotfiles));
  qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
  const QString link = config + "/QtProject.conf", ziel = dotfiles + "/qt.conf";
  {
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Eigenes]\nschluessel=wert\n");
  }
  ASSERT_TRUE(QFile::link("../dotfiles/qt.conf", link));

  tavrin::testsupport::StockDialogAnswers antworten;
  CommonDialog cd;
  cd.filter = "Alle Dateien (*.*)|*.*";
  EXPECT_FALSE(cd.showOpen());
  antworten.stop();
  EXPECT_EQ(antworten.fileDialogs, 1);
  EXPECT_TRUE(antworten.messages.isEmpty()) << antworten.messages.join('\n').toStdString();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  QFile f(ziel);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray inhalt = f.readAll();
  EXPECT_TRUE(inhalt.contains("[FileDialog]")) << inhalt.toStdString();
  EXPECT_TRUE(inhalt.contains("schluessel=wert")) << inhalt.toStdString();
}

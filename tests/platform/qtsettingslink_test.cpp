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
#include "testapp.h"

using namespace tavrin::platform;

TEST(QtSettings, ALinkToTheUsersOwnFileIsReadAndWrittenThroughAndStays) {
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

  QStringList meldungen;
  bool dialogSeen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      meldungen << box->text();
      box->accept();
    } else if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
      dialogSeen = true;
      dlg->reject();
    }
  });
  poll.start(20);
  CommonDialog cd;
  cd.filter = "Alle Dateien (*.*)|*.*";
  EXPECT_FALSE(cd.showOpen());
  poll.stop();
  EXPECT_TRUE(dialogSeen);
  EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  QFile f(ziel);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray inhalt = f.readAll();
  EXPECT_TRUE(inhalt.contains("[FileDialog]")) << inhalt.toStdString();
  EXPECT_TRUE(inhalt.contains("schluessel=wert")) << inhalt.toStdString();
}

// A lock file of another program (another host's, left by a crash) at Qt's own
// settings file: Qt would wait it out for half a minute after each file dialog.
// Its own program, so that Qt has read no settings before.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/commondialog.h"
#include "stockdialogs.h"
#include "testapp.h"

using namespace tavrin::platform;

TEST(QtSettings, AForeignLockIsLeftAloneSaidOnceAndNeverWaitedOn) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  const QString lock = config.path() + "/QtProject.conf.lock";
  const QByteArray fremd = "4711\nanderes-programm\nanderer-rechner\n";
  {
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fremd);
  }

  tavrin::testsupport::StockDialogAnswers antworten;
  QElapsedTimer uhr;
  uhr.start();
  for (int i = 0; i < 2; ++i) {
    CommonDialog cd;
    cd.filter = "Alle Dateien (*.*)|*.*";
    EXPECT_FALSE(cd.showOpen());
  }
  antworten.stop();
  const QStringList& meldungen = antworten.messages;
  EXPECT_LT(uhr.elapsed(), 10000);
  EXPECT_EQ(antworten.fileDialogs, 2);
  ASSERT_EQ(meldungen.size(), 1);
  EXPECT_TRUE(meldungen[0].startsWith("Fehler Nummer 75 wurde ausgelöst von Tavrin")) << meldungen[0].toStdString();
  EXPECT_TRUE(meldungen[0].endsWith(": " + lock)) << meldungen[0].toStdString();
  QFile f(lock);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), fremd);
  EXPECT_FALSE(QFile::exists(config.path() + "/QtProject.conf")) << "Qt's settings went elsewhere";
}

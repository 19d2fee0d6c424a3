// A lock file of another program (another host's, left by a crash) at Qt's own
// settings file: Qt would wait it out for half a minute after each file dialog.
// A lock of this host is left to Qt. Its own program, so that Qt has read no settings
// before.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QSysInfo>
#include <QTimer>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/commondialog.h"
#include "stockdialogs.h"
#include "testapp.h"

using namespace tavrin::platform;

TEST(QtSettings, AForeignLockIsLeftAloneSaidOnceAndNeverWaitedOn) {
  // Qt reads its settings once a process: only the first run in one can show this.
  static int lauf = 0;
  if (lauf++ > 0) GTEST_SKIP() << "Qt has read its settings in an earlier round of this process";
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  const QString lock = config.path() + "/QtProject.conf.lock";
  const QString eigene = config.path() + "/QtProject.conf";

  // A lock of this host is no other program's to keep: one left by a process that
  // has ended goes without a word (and one of a running program goes in moments).
  {
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    ASSERT_GT(kind, 0);
    ::waitpid(kind, nullptr, 0);
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(kind) + "\ntavrin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  }
  QByteArray vorher;
  {
    tavrin::testsupport::StockDialogAnswers antworten;
    QElapsedTimer uhr;
    uhr.start();
    CommonDialog cd;
    cd.filter = "Alle Dateien (*.*)|*.*";
    EXPECT_FALSE(cd.showOpen());
    antworten.stop();
    EXPECT_LT(uhr.elapsed(), 10000);
    EXPECT_EQ(antworten.fileDialogs, 1);
    EXPECT_TRUE(antworten.messages.isEmpty()) << antworten.messages.join('\n').toStdString();
    QFile::remove(lock);
    QFile f(eigene);
    if (f.open(QIODevice::ReadOnly)) vorher = f.readAll();
  }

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
  QFile eigen(eigene);
  const QByteArray nachher = eigen.open(QIODevice::ReadOnly) ? eigen.readAll() : QByteArray();
  EXPECT_EQ(nachher, vorher) << "Qt's settings went elsewhere";
}

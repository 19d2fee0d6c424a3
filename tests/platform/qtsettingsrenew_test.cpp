// Qt's settings in the private folder (a folder stands at its own file): the path Qt
// was given leads to the folder held, also after the folder was removed, while no new
// one could be made, and once a new one was. Another user's folder "qt" in the shared
// temporary folder never gets them. Its own program, so that Qt has read no settings
// before.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/commondialog.h"
#include "platform/privatefiles.h"
#include "stockdialogs.h"
#include "testapp.h"
#include "../zweiternutzer.h"

using namespace tavrin::platform;

namespace {

// A cancelled open dialog: Qt writes its history on closing it.
void dialog() {
  tavrin::testsupport::StockDialogAnswers antworten;
  CommonDialog cd;
  cd.filter = "Alle Dateien (*.*)|*.*";
  cd.showOpen();
  antworten.stop();
}

}  // namespace

TEST(QtSettings, APathGivenToQtLeadsOnlyToTheFolderHeld) {
  // The program's private folder lives in the TMPDIR of its first use, for every round
  // of a repeated run: so does the test's.
  static QTemporaryDir home;
  const QString config = home.filePath("config"), tmp = home.filePath("tmp"), fremd = tmp + "/qt";
  ASSERT_TRUE(QDir().mkpath(config + "/QtProject.conf") && QDir().mkpath(fremd));
  ASSERT_EQ(::chmod(tmp.toLocal8Bit().constData(), 01777), 0);
  ASSERT_EQ(::chmod(fremd.toLocal8Bit().constData(), 0777), 0);
  // As root the folder is a second user's, as it would be on a shared machine.
  uid_t zweiter = 0;
  gid_t gruppe = 0;
  if (tavrin::testsupport::zweiterNutzer(zweiter, gruppe)) {
    ASSERT_EQ(::chown(fremd.toLocal8Bit().constData(), zweiter, gruppe), 0);
  }
  qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
  qputenv("TMPDIR", tmp.toLocal8Bit());
  const auto gehalten = [] { return ownPrivateFolder(false)->path() + "/qt/QtProject.conf"; };

  dialog();
  ASSERT_NE(ownPrivateFolder(false), nullptr);
  EXPECT_TRUE(QFile::exists(gehalten()));
  const QString erster = ownPrivateFolder(false)->path();

  // Removed, and no new one can be made for a while, in which the program opens folders.
  ASSERT_TRUE(QDir(erster).removeRecursively());
  ASSERT_TRUE(QDir().rename(tmp, tmp + ".weg"));
  ASSERT_TRUE(QFile(tmp).open(QIODevice::WriteOnly));
  dialog();
  std::vector<int> offen;
  for (int i = 0; i < 4; ++i) offen.push_back(::open((tmp + ".weg/qt").toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY));
  dialog();
  for (const int fd : offen) ::close(fd);
  EXPECT_TRUE(QDir(tmp + ".weg/qt").isEmpty());
  ASSERT_TRUE(QFile::remove(tmp) && QDir().rename(tmp + ".weg", tmp));

  // A new one: Qt's settings go there again.
  dialog();
  ASSERT_NE(ownPrivateFolder(false), nullptr);
  EXPECT_NE(ownPrivateFolder(false)->path(), erster);
  EXPECT_TRUE(QFile::exists(gehalten()));
  EXPECT_TRUE(QDir(fremd).isEmpty());
}

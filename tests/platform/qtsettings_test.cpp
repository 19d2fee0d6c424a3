// Qt's own settings file, read by its stock dialogs: something other than a file there
// never holds a dialog up. Its own program, so that Qt has read no settings before.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "../fifo.h"
#include "platform/commondialog.h"
#include "stockdialogs.h"
#include "testapp.h"

using namespace tavrin::platform;

TEST(QtSettings, AFifoAtQtsOwnSettingsIsSaidAndTheFileDialogStillOpens) {
  // Qt reads its settings once a process: only the first run in one can show this.
  static int lauf = 0;
  if (lauf++ > 0) GTEST_SKIP() << "Qt has read its settings in an earlier round of this process";
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  const QString pipe = config.path() + "/QtProject.conf";
  tavrin::testsupport::FifoPartner fifo(pipe.toStdString());
  ASSERT_TRUE(fifo.ok());

  tavrin::testsupport::StockDialogAnswers antworten;
  CommonDialog cd;
  cd.filter = "Alle Dateien (*.*)|*.*";
  EXPECT_FALSE(cd.showOpen());
  antworten.stop();
  fifo.stop();
  EXPECT_EQ(antworten.fileDialogs, 1);
  ASSERT_EQ(antworten.messages.size(), 1);
  const QString& message = antworten.messages[0];
  EXPECT_TRUE(message.startsWith("Fehler Nummer 75 wurde ausgelöst von Tavrin")) << message.toStdString();
  EXPECT_TRUE(message.endsWith("Keine gewöhnliche Datei (Verzeichnis, Gerät oder Pipe): " + pipe)) << message.toStdString();
  EXPECT_EQ(fifo.received(), 0u);
}

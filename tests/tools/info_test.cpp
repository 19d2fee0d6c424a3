// The about box: title and version, and the lookup of the system information
// program in the settings store.
#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include "platform/system.h"
#include "tools/info.h"
#include "tools/werkzeuge.h"
#include "werkzeugtest.h"

using namespace tavrin;
using namespace tavrin::tools;
using test::flushDeletes;
using platform::DialogScript;
using platform::SettingsStore;

namespace {

// The tests open the about box through its menu handler, with the program starter replaced so that
// no real program runs. The replacement notes each start in gestartet and answers with
// startGelingt, which a test sets beforehand. The box looks up its program in the SettingsStore,
// which setze fills, and messages are read from the DialogScript log. Settings, log and gestartet
// carry over between cases of one test, so they are reset before each opening.
class Info : public test::WerkzeugTest {
 protected:
  void SetUp() override {
    test::WerkzeugTest::SetUp();
    // The arguments are joined to the program with bars, so a path wrongly split would show as
    // "/opt/sys|info". An entry without a bar is one whole path.
    platform::setProgramStarter([this](const QString& programm, const QStringList& args) {
      gestartet << programm + (args.isEmpty() ? "" : "|" + args.join('|'));
      return startGelingt;
    });
  }
  void TearDown() override {
    // The starter holds this, so it must be taken out before the fixture is destroyed.
    platform::setProgramStarter({});
    test::WerkzeugTest::TearDown();
  }
  // As the menu command opens it.
  FrmAbout& oeffnen() {
    MnHelpVersion_Click();
    return platform::instanceOf<FrmAbout>();
  }
  static void setze(const char* abschnitt, const char* schluessel, const QString& wert) {
    SettingsStore::saveSetting(platform::SettingsApplication, abschnitt, schluessel, wert);
  }
  QStringList meldungen() const {
    QStringList m;
    for (const auto& c : DialogScript::log()) m << c.prompt;
    return m;
  }
  QStringList gestartet;
  bool startGelingt = true;
};

TEST_F(Info, ShowsTitleAndVersionAndClosesWithEsc) {
  FrmAbout& f = oeffnen();
  EXPECT_EQ(f.caption(), "Info zu Tavrin Assembler V4");
  EXPECT_EQ(f.lblTitle->caption(), "Tavrin Assembler V4");
  EXPECT_EQ(f.lblVersion->caption(), "Version 4.1.44");
  EXPECT_EQ(f.lblDescription->caption(), "Tavrin Assembler, Compiler, Decompiler mit Betriebssystem-Assistenten");
  EXPECT_EQ(f.scaleWidth(), 5730);
  EXPECT_EQ(f.scaleHeight(), 3555);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(f.cmdOK->widget(), &esc);
  EXPECT_TRUE(f.isUnloaded());
}

TEST_F(Info, StartsTheProgramTheSettingsName) {
  const QString dir = pfad() + "info dir";
  QDir().mkpath(dir);
  // The unnamed QFile creates an empty file and closes it at the end of the statement. Its content
  // does not matter, since the start itself is replaced.
  QFile(dir + "/MSINFO32.EXE").open(QIODevice::WriteOnly);
  const QString kein = "Systeminformationen sind momentan nicht verfügbar";
  // The first two rows fill both settings and expect the named program, so the first setting goes
  // before the directory.
  const struct {
    const char* name;
    QString programm;  // the first setting
    QString ort;       // the second setting
    bool startGelingt;
    QString erwartet;  // the program started, or "" for the message
  } faelle[] = {
      {"program named", "/opt/sysinfo", dir, true, "/opt/sysinfo"},
      // One path, never split again nor handed to a shell.
      {"blanks and quotes", "/opt/sys info\" ; touch /tmp/x \"", dir, true, "/opt/sys info\" ; touch /tmp/x \""},
      {"directory with the program", "", dir, true, dir + "/MSINFO32.EXE"},
      {"directory without it", "", pfad(), true, ""},
      {"nothing set", "", "", true, ""},
      {"start fails", "/gibt/es/nicht", "", false, ""},
  };
  for (const auto& fall : faelle) {
    SettingsStore::deleteSetting(platform::SettingsApplication, "SOFTWARE");
    // An empty string in the table means the setting is absent, not stored as empty.
    if (!fall.programm.isEmpty()) setze(MsinfoPfadAbschnitt, MsinfoPfadSchluessel, fall.programm);
    if (!fall.ort.isEmpty()) setze(MsinfoOrtAbschnitt, MsinfoOrtSchluessel, fall.ort);
    gestartet.clear();
    DialogScript::clearLog();
    startGelingt = fall.startGelingt;
    // An answer is queued only where a message is due.
    if (fall.erwartet.isEmpty()) DialogScript::pushMessageBoxAnswer(platform::MsgOk);
    FrmAbout& f = oeffnen();
    f.cmdSysInfo->press();
    if (fall.erwartet.isEmpty()) {
      // gestartet is not compared here, because the starter notes an attempt before it reports
      // failure.
      EXPECT_EQ(meldungen(), QStringList{kein}) << fall.name;
      EXPECT_FALSE(f.isUnloaded()) << fall.name;
    } else {
      EXPECT_EQ(gestartet, QStringList{fall.erwartet}) << fall.name;
      EXPECT_TRUE(meldungen().isEmpty()) << fall.name;
    }
  }
}

TEST_F(Info, GetKeyValueGivesTheValueOrAnEmptyTarget) {
  setze("SOFTWARE/Test", "Zahl", "261");
  // The target is never empty before a call, so the empty string after the failed lookup must have
  // been written by GetKeyValue.
  QString ziel = "alt";
  EXPECT_TRUE(FrmAbout::GetKeyValue("SOFTWARE/Test", "Zahl", ziel));
  EXPECT_EQ(ziel, "261");
  EXPECT_FALSE(FrmAbout::GetKeyValue("SOFTWARE/Test", "Fehlt", ziel));
  EXPECT_EQ(ziel, "");
}

}  // namespace

// Services: settings store order, help calls and the viewer, colours, clipboard,
// the calculator and the text conversions.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>

#include "platform/colors.h"
#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/helpviewer.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/uitexts.h"
#include "../fifo.h"
#include "testapp.h"

using namespace tavrin::platform;

// These tests drive the platform services through process-wide state: the store location, the help
// call record and viewer, the program starter and the PATH variable. Each test that touches the
// store points it at its own temporary folder first and clears that location at the end. Messages
// are caught by a scripted dialog, which gets its answers before the call that needs them and logs
// each prompt for comparison. The colour and text checks are plain value conversions, apart from
// the palette and clipboard they read.
TEST(Settings, SectionListsInKeyOrderAndValuesRoundTrip) {
  QTemporaryDir dir;
  SettingsStore::setLocation(dir.path());
  // Saved out of order, with 10 among the single digits: a plain string sort would put
  // RecentFile10 before RecentFile2, so the list expected below shows that numbers in keys are
  // compared by value.
  for (int i : {3, 10, 1, 2})
    SettingsStore::saveSetting("Tavrin", "Recent Files", QString("RecentFile%1").arg(i), QString("/p/f%1.a51").arg(i));
  const auto all = SettingsStore::getAllSettings("Tavrin", "Recent Files");
  QStringList keys;
  for (auto& [k, v] : all) keys << k;
  EXPECT_EQ(keys, (QStringList{"RecentFile1", "RecentFile2", "RecentFile3", "RecentFile10"}));
  EXPECT_EQ(all[3].second, "/p/f10.a51");
  EXPECT_EQ(SettingsStore::getSetting("Tavrin", "Recent Files", "RecentFile2"), "/p/f2.a51");
  EXPECT_EQ(SettingsStore::getSetting("Tavrin", "Recent Files", "RecentFile9", "leer"), "leer");
  // With a key named, one entry goes and three of the four stay; without a key, the call below
  // removes the whole section.
  SettingsStore::deleteSetting("Tavrin", "Recent Files", "RecentFile3");
  EXPECT_EQ(SettingsStore::getAllSettings("Tavrin", "Recent Files").size(), 3u);
  SettingsStore::deleteSetting("Tavrin", "Recent Files");
  EXPECT_TRUE(SettingsStore::getAllSettings("Tavrin", "Recent Files").empty());
  // Emptying the store leaves its file in place.
  EXPECT_TRUE(QFile::exists(dir.filePath("Tavrin.conf")));
  // The location outlives this test, while the temporary folder is deleted with `dir`.
  SettingsStore::setLocation(QString());
}

// Nothing at the store file's name makes the program wait or writes into it: a FIFO,
// folder or device there is refused (said once, naming it) and the defaults hold.
TEST(Settings, AFifoOrFolderAtTheStoreIsRefusedOnce) {
  QTemporaryDir dir;
  SettingsStore::setLocation(dir.path());
  const QString refused = QString::fromUtf8("Fehler Nummer 75 wurde ausgel\xC3\xB6st von Tavrin\r\nKeine "
                                            "gew\xC3\xB6hnliche Datei (Verzeichnis, Ger\xC3\xA4t oder Pipe): ");
  ASSERT_TRUE(QDir(dir.path()).mkdir("Ordner.conf"));
  {
    ScriptedDialogs script;
    tavrin::testsupport::FifoPartner fifo(dir.filePath("Tavrin.conf").toStdString());
    ASSERT_TRUE(fifo.ok());
    for (const char* app : {"Tavrin", "Ordner"}) {
      // One answer serves the four store calls of this round: the first refused access shows the
      // message, and the later ones fall back or do nothing in silence.
      DialogScript::pushMessageBoxAnswer(MsgOk);
      EXPECT_EQ(SettingsStore::getSetting(app, "Recent Files", "RecentFile1", "leer"), "leer") << app;
      SettingsStore::saveSetting(app, "Recent Files", "RecentFile1", "/p/a.a51");
      SettingsStore::deleteSetting(app, "Recent Files");
      EXPECT_TRUE(SettingsStore::getAllSettings(app, "Recent Files").empty()) << app;
    }
    fifo.stop();
    EXPECT_EQ(fifo.received(), 0u);
    ASSERT_EQ(DialogScript::log().size(), 2u) << "once for each file";
    EXPECT_EQ(DialogScript::log()[0].prompt, refused + dir.filePath("Tavrin.conf"));
    EXPECT_EQ(DialogScript::log()[1].prompt, refused + dir.filePath("Ordner.conf"));
  }

  SettingsStore::setLocation(QString());
}

namespace {
// Topic 110 stands before 100, so a parser that ignored @contents and took the first topic would
// be noticed. The literal is split after \xBC because the following "c" would otherwise be read as
// another hex digit.
const char* kHelp =
    "# Testhilfe\n"
    "@title Tavrin-Hilfe\n"
    "@contents 100\n"
    "@topic 110 Befehle\n"
    "@keywords MOV; Befehle\n"
    "Der Befehl MOV kopiert ein Byte.\n"
    "\n"
    "Zur\xC3\xBC" "ck zum {100|Inhalt}.\n"
    "@topic 100 Inhalt\n"
    "Willkommen.\n";
}  // namespace

TEST(Help, FileFormatTopicsKeywordsAndLinks) {
  HelpFile h;
  ASSERT_TRUE(h.parse(kHelp));
  EXPECT_EQ(h.title(), "Tavrin-Hilfe");
  EXPECT_EQ(h.contentsContext(), 100);
  ASSERT_NE(h.topic(110), nullptr);
  // The stored body keeps its inner blank line and the raw {100|Inhalt} markup but loses the final
  // line break; the link becomes HTML only in bodyHtml.
  EXPECT_EQ(h.topic(110)->body, QString::fromUtf8("Der Befehl MOV kopiert ein Byte.\n\nZur\xC3\xBC" "ck zum {100|Inhalt}."));
  // Lower case finds the keyword MOV, so the search ignores case.
  EXPECT_EQ(h.findKeyword("mov").front()->context, 110);
  EXPECT_EQ(h.findKeyword("Bef").front()->context, 110) << "prefix match";
  EXPECT_TRUE(h.findKeyword("XCH").empty());
  EXPECT_TRUE(HelpFile::bodyHtml(*h.topic(110)).contains("<a href=\"help:100\">Inhalt</a>"));
  HelpFile first;
  // First means file order, not the lowest number: 7 wins over 3.
  first.parse("@topic 7 A\nx\n@topic 3 B\n");
  EXPECT_EQ(first.contentsContext(), 7) << "without @contents the first topic";
}

TEST(Help, EveryCallIsRecordedAndTheViewerShowsTopicsOrMessages) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Z51.hlp");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(kHelp);
  // Closing flushes the buffered text to disk before the viewer opens the file by name.
  f.close();
  HelpService::clearCalls();
  HelpService::showContext(file, 110);
  ASSERT_NE(HelpService::viewer(), nullptr);
  EXPECT_EQ(HelpService::viewer()->currentContext(), 110);
  // An unknown topic resets the current context to 0 and shows a message ending in the number
  // asked for.
  HelpService::showContext(file, 999);
  EXPECT_EQ(HelpService::viewer()->currentContext(), 0);
  EXPECT_TRUE(HelpService::viewer()->currentMessage().endsWith("999"));
  HelpService::showKeyword(file, "MOV");
  EXPECT_EQ(HelpService::viewer()->currentContext(), 110);
  HelpService::showContents(file);
  EXPECT_EQ(HelpService::viewer()->currentContext(), 100);
  HelpService::showContext(dir.filePath("fehlt.hlp"), 100);
  EXPECT_TRUE(HelpService::viewer()->currentMessage().startsWith(QString::fromUtf8(texts::HelpFileMissing)));
  CommonDialog cd;
  cd.helpFile = file;
  cd.helpCommand = HelpQuit;
  cd.showHelp();
  // Failed lookups are recorded like successful ones, in call order; a field the command doesn't
  // use holds 0 or an empty string.
  const std::vector<HelpCall> expected{
      {HelpContext, file, 110, {}}, {HelpContext, file, 999, {}}, {HelpKey, file, 0, "MOV"},
      {HelpContents, file, 0, {}}, {HelpContext, dir.filePath("fehlt.hlp"), 100, {}}, {HelpQuit, file, 0, {}}};
  EXPECT_EQ(HelpService::calls(), expected);
  // No event loop runs here, so the viewer's deferred deletion must be delivered by hand before
  // viewer() turns null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(HelpService::viewer(), nullptr) << "quit closes the viewer";

  // With the viewer off, a call is still recorded but opens no window.
  HelpService::setViewerEnabled(false);
  HelpService::showFinder(file);
  EXPECT_EQ(HelpService::viewer(), nullptr);
  EXPECT_EQ(HelpService::calls().back().command, HelpFinder);
  HelpService::setViewerEnabled(true);
}

TEST(Colors, BgrValuesAndSystemColours) {
  // Red sits in the lowest byte and blue in the third: E8, FA, E4 gives 0x00E4FAE8.
  EXPECT_EQ(rgb(0xE8, 0xFA, 0xE4), 0x00E4FAE8u);
  EXPECT_EQ(toQColor(0x00E4FAE8), QColor(0xE8, 0xFA, 0xE4));
  EXPECT_EQ(toQColor(0xFFFFC0), QColor(0xC0, 0xFF, 0xFF));
  EXPECT_EQ(fromQColor(QColor(1, 2, 3)), rgb(1, 2, 3));
  EXPECT_EQ(toQColor(ButtonFace), QGuiApplication::palette().color(QPalette::Button));
  EXPECT_EQ(toQColor(0x80000005), QGuiApplication::palette().color(QPalette::Base));
  EXPECT_TRUE(isSystemColor(0x8000000C));
  EXPECT_FALSE(isSystemColor(0xFFFFFF));
}

TEST(Programs, CalculatorFromTheSettingOrAClearMessage) {
  QTemporaryDir dir;
  SettingsStore::setLocation(dir.path());
  QString started;
  QStringList args;
  // The starter captures locals by reference, so it is reset before they go out of scope.
  setProgramStarter([&](const QString& p, const QStringList& a) { started = p; args = a; return true; });
  // Quotes keep the blank inside one argument and are then dropped, giving two arguments.
  SettingsStore::saveSetting("Tavrin", ProgramsSection, CalculatorKey, "mein-rechner --modus \"wissenschaftlich 2\"");
  EXPECT_TRUE(startCalculator());
  EXPECT_EQ(started, "mein-rechner");
  EXPECT_EQ(args, (QStringList{"--modus", "wissenschaftlich 2"}));

  SettingsStore::deleteSetting("Tavrin", ProgramsSection);
  const QByteArray path = qgetenv("PATH");
  // The search path now holds just the temporary folder, so a calculator installed on the machine
  // can't be found.
  qputenv("PATH", dir.path().toUtf8());
  ScriptedDialogs script;
  DialogScript::pushMessageBoxAnswer(MsgOk);
  EXPECT_EQ(calculatorCommand(), "");
  EXPECT_FALSE(startCalculator());
  // Put back before the assertion below, which could leave the test early.
  qputenv("PATH", path);
  ASSERT_EQ(DialogScript::log().size(), 1u);
  // The settings dialog has no field for it: the message names the file, the section
  // and the key where it is set.
  EXPECT_EQ(DialogScript::log()[0].prompt,
            "Es wurde kein Taschenrechner gefunden.\nInstallieren Sie einen Rechner (zum Beispiel "
            "gnome-calculator, kcalc oder galculator) oder tragen Sie das Programm in die "
            "Einstellungsdatei\n" + dir.path() + "/Tavrin.conf\nim Abschnitt [Programme] ein, "
            "zum Beispiel:\nRechner=gnome-calculator");
  // And what it tells the user to write there is what is read.
  QFile conf(dir.path() + "/Tavrin.conf");
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  // Written past the store's own functions, so the next lookup must take the value from disk.
  conf.write("[Programme]\r\nRechner=galculator\r\n");
  conf.close();
  EXPECT_EQ(calculatorCommand(), "galculator");
  setProgramStarter(nullptr);
  SettingsStore::setLocation(QString());
}

TEST(Text, ClipboardAndConversions) {
  setClipboardText("mov a, #12h");
  EXPECT_EQ(clipboardText(), "mov a, #12h");
  // A lone LF or CR becomes CR LF, while an existing pair isn't doubled.
  EXPECT_EQ(toCrLf("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(toLf("a\r\nb\rc"), "a\nb\nc");
  EXPECT_EQ(fromAnsi("\374\337"), QString::fromUtf8("\xC3\xBC\xC3\x9F"));
  // Ä becomes byte 0xC4 and the euro sign 0x80; the Chinese character has no place in the code
  // page and turns into "?".
  EXPECT_EQ(toAnsi(QString::fromUtf8("\xC3\x84 \xE2\x82\xAC \xE4\xB8\x80")), "\304 \200 ?");
  // A single & marks the access key and vanishes; a doubled one stands for a literal &.
  EXPECT_EQ(stripAccessKey("&Datei && mehr"), "Datei & mehr");
  EXPECT_EQ(ansiCode(QChar(0x20AC)), 0x80);
}

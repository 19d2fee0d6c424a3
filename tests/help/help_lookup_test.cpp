// Help lookup: every road into the help service records the call the viewer gets.
#include <gtest/gtest.h>

#include "../platform/testapp.h"
#include "platform/commondialog.h"
#include "platform/help.h"
#include "shell/hilfe.h"

using namespace tavrin;
using platform::HelpCall;
using platform::HelpService;

namespace {

class HelpLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    HelpService::setViewerEnabled(false);
    HelpService::clearCalls();
    shell::setHilfeDialog(nullptr);
    shell::setHilfePfad("/prog/");
  }
  void TearDown() override { shell::setHilfePfad(QString()); }

  static HelpCall last() {
    EXPECT_FALSE(HelpService::calls().empty());
    return HelpService::calls().empty() ? HelpCall{} : HelpService::calls().back();
  }
};

const QString Z51 = "/prog/Z51.hlp";

}  // namespace

TEST_F(HelpLookup, ContextNumberAndTopicsOpenZ51) {
  shell::DisplayHelp(100);
  EXPECT_EQ(last(), (HelpCall{platform::HelpContext, Z51, 100, last().keyword}));
  shell::ZeigeHilfe(1795);
  EXPECT_EQ(last(), (HelpCall{platform::HelpContext, Z51, 1795, last().keyword}));
  shell::HilfeThemen();
  EXPECT_EQ(last().command, platform::HelpFinder);
  EXPECT_EQ(last().file, Z51);
  EXPECT_EQ(HelpService::calls().size(), 3u);
}

TEST_F(HelpLookup, F1OnAWordOpensItsKeywordTopicOrTheFinder) {
  struct Case {
    const char* word;
    int command;
    int context;
    const char* key;
  };
  const Case cases[] = {
      {"movc", platform::HelpContext, 1360, ""},     // compared in upper case
      {"#if", platform::HelpContext, 1760, ""},      // a "#" word without a topic of its own
      {"#use", platform::HelpContext, 1840, ""},
      {"Reti", platform::HelpContext, 1500, ""},
      {"elseif", platform::HelpContext, 1680, ""},
      {"#byte", platform::HelpContext, 1770, ""},
      {";", platform::HelpContext, 1750, ""},
      {"Of", platform::HelpContext, 1795, ""},
      {"#high", platform::HelpContext, 1760, ""},
      {"exit", platform::HelpKey, 0, "Exit"},          // by keyword, written this way
      {"Schleife1", platform::HelpFinder, 0, ""},      // a label
      {"", platform::HelpFinder, 0, ""},
  };
  for (const Case& c : cases) {
    HelpService::clearCalls();
    shell::SchluesselwortHilfe(c.word);
    const HelpCall h = last();
    EXPECT_EQ(h.file, Z51) << c.word;
    EXPECT_EQ(h.command, c.command) << c.word;
    // The dialog keeps what earlier calls set; only the fields of this command count.
    if (c.command == platform::HelpContext) {
      EXPECT_EQ(h.context, c.context) << c.word;
    } else if (c.command == platform::HelpKey) {
      EXPECT_EQ(h.keyword, QString(c.key)) << c.word;
    }
  }
}

TEST_F(HelpLookup, RegisterHelpFileFollowsTheControllerType) {
  const std::pair<const char*, const char*> cases[] = {
      {"80C552", "552sfr.hlp"},    {"c515", "c515sfr.hlp"},       {"80535", "c515sfr.hlp"},
      {"C509", "c517sfr.hlp"},     {"80c537", "c517sfr.hlp"},     {"DS5001", "ds5000sfr.hlp"},
      {"80C320", "80c320sfr.hlp"}, {"89C420", "89c420sfr.hlp"},   {"89s8253", "89sxxsfr.hlp"},
      {"89LP51ED2", "89LP51sfr.hlp"}, {"89LP4052", "4052sfr.hlp"}, {"89LPC914", "lpc912.hlp"},
      {"8032", "8032sfr.hlp"},     {"8051", "8032sfr.hlp"},       {"", "8032sfr.hlp"},
  };
  for (auto [typ, datei] : cases) EXPECT_EQ(shell::sfrHilfedateiName(typ), QString(datei)) << typ;

  // SfrHilfedatei only sets the file: nothing is shown yet.
  shell::SfrHilfedatei("c517");
  EXPECT_EQ(shell::hilfeDialog().helpFile, "/prog/c517sfr.hlp");
  EXPECT_TRUE(HelpService::calls().empty());
}

TEST_F(HelpLookup, RegisterHelpEntriesShowContentsOrTheirTopic) {
  shell::SfrHilfe("C515", shell::SfrThema::Inhalt);
  EXPECT_EQ(last().command, platform::HelpContents);
  EXPECT_EQ(last().file, "/prog/c515sfr.hlp");
  const std::pair<shell::SfrThema, int> topics[] = {
      {shell::SfrThema::Bits, 110}, {shell::SfrThema::Interrupts, 120}, {shell::SfrThema::Reset, 140}};
  for (auto [thema, kontext] : topics) {
    shell::SfrHilfe("8032", thema);
    EXPECT_EQ(last().command, platform::HelpContext);
    EXPECT_EQ(last().file, "/prog/8032sfr.hlp");
    EXPECT_EQ(last().context, kontext);
  }
}

TEST_F(HelpLookup, CallsGoThroughTheDialogTheMainWindowRegisters) {
  platform::CommonDialog cmDialog1;
  shell::setHilfeDialog(&cmDialog1);
  shell::DisplayHelp(122);
  EXPECT_EQ(cmDialog1.helpFile, Z51);
  EXPECT_EQ(cmDialog1.helpContext, 122);
  // Closing the viewer at exit.
  shell::HilfeSchliessen();
  EXPECT_EQ(last().command, platform::HelpQuit);
  EXPECT_EQ(cmDialog1.helpCommand, platform::HelpQuit);
  shell::setHilfeDialog(nullptr);
}

TEST(HelpPath, DefaultsToTheExecutablesDirectory) {
  shell::setHilfePfad(QString());
  EXPECT_EQ(shell::hilfePfad(), QCoreApplication::applicationDirPath() + "/");
}

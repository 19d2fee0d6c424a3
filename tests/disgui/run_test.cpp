// The disassembler run into a document window, its options dialog, its failures, and
// the save proposal for a disassembly window.
#include <QFileInfo>

#include "disassembler/gui/disassKonfig.h"
#include "disassembler/gui/disassembliere.h"
#include "platform/text.h"
#include "testshell.h"

namespace tavrin::disasm::gui {
namespace {

using namespace platform;
using test::TestShell;

struct Run : ::testing::Test {
  TestShell s;
  ScriptedDialogs script;
  ~Run() override { disasmOptionen() = Options{}; }

  // Answers the open dialog with path, and each message box with OK.
  RunResult run(const QString& path, int messages = 0) {
    DialogScript::pushFileName(path);
    while (messages--) DialogScript::pushMessageBoxAnswer(MsgOk);
    return Disassembliere();
  }
  test::Dokument& doc() { return *s.dokumente.back(); }
  QString text() { return doc().box->TextQ(); }
};

TEST_F(Run, BinaryImageBecomesAColouredDisassemblyDocument) {
  const QString path = s.datei("prog.b51", "\x75\x81\x30\x80\xFE");
  ASSERT_EQ(run(path), RunResult::Loaded);
  ASSERT_EQ(s.dokumente.size(), 1u);
  test::Dokument& d = doc();
  EXPECT_EQ(d.caption(), "Disassembling prog.d51");
  EXPECT_EQ(text(), "; Tavrin Disassembler, Datei: " + path + "\r\n#cpu = 8032\r\n"
                    "0000\t75\t81\t30\t\tmov SP, #30h\t; 48d = '0'\r\n"
                    "0003\t80\tFE\t\tsjmp 0003h\t; End\r\n");
  EXPECT_FALSE(d.geaendert);
  EXPECT_FALSE(s.changeAus);
  EXPECT_EQ(d.bildVerzeichnis, QFileInfo(path).absolutePath() + "/");
  EXPECT_FALSE(d.bar->visible());
  EXPECT_EQ(s.gemerkt, std::vector<QString>{path});

  // The open dialog's title, filter and start directory.
  ASSERT_FALSE(DialogScript::log().empty());
  EXPECT_EQ(DialogScript::log()[0].title, QString::fromUtf8("Hex/Binärdatei öffnen"));
  EXPECT_EQ(s.dialog.filter, QString::fromUtf8("Hexdateien (*.z51)|*.z51|Hexdateien (*.hex)|*.hex|"
                                               "Binärdateien (*.b51)|*.b51|Alle Dateien (*.*)|*.*"));
  EXPECT_EQ(s.dialog.initDir, s.LetztesVerzeichnis(0));

  // Layout: background, six tab stops, indent and hanging indent; comments coloured.
  RichTextBox& box = *d.box;
  EXPECT_EQ(box.BackColor(), s.Farbe(3));
  box.select(0, box.TextLength());
  ASSERT_EQ(box.SelTabCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box.SelTabs(i), kTabStops[i]);
  EXPECT_EQ(box.SelIndent(), 100);
  EXPECT_EQ(box.SelHangingIndent(), 1945);
  box.select(int(text().indexOf("; 48d")), 5);
  EXPECT_EQ(box.SelColor(), s.Farbe(10));
  box.select(int(text().indexOf("mov")), 3);
  EXPECT_NE(box.SelColor(), s.Farbe(10));
  EXPECT_EQ(box.SelStart(), int(text().indexOf("mov")));
}

// A HEX file whose records run downwards: kept in file order with addresses, or sorted
// and with labels after the options dialog.
TEST_F(Run, OptionsDialogSwitchesToSortedLabels) {
  const QString path = s.datei("down.z51", ":0200100074FF7B\r\n:0200000080017D\r\n:00000001FF\r\n");
  ASSERT_EQ(run(path), RunResult::Loaded);
  EXPECT_TRUE(text().endsWith("0010\t74\tFF\t\t\tmov a, #FFh\t; 255d = '\u00FF'\r\n"
                              "0000\t80\t01\t\tsjmp 0003h\r\n"));

  DialogScript::pushModalAction([](Window& w) {
    auto& k = dynamic_cast<frmDisassKonfig&>(w);
    EXPECT_TRUE(k.OptOhneLabel(0).value());
    EXPECT_EQ(k.ChkAdresSort->value(), 0);
    k.OptOhneLabel(1).setValue(true);
    k.ChkAdresSort->setValue(1);
    k.Command1(1).press();
    w.unload(UnloadCloseBox);  // the close box keeps what was clicked
  });
  DisassKonfigZeigen();
  EXPECT_TRUE(disasmOptionen().OptMitLabels);
  EXPECT_TRUE(disasmOptionen().OptAdressenSortieren);
  EXPECT_EQ(s.hilfe, std::vector<int>{1830});

  ASSERT_EQ(run(path), RunResult::Loaded);
  EXPECT_EQ(s.dokumente.size(), 2u);
  EXPECT_TRUE(text().endsWith("#cpu = 8032\r\nsjmp 0003h\r\n\torg 0010h\r\n\tmov a, #FFh\t; 255d = '\u00FF'\r\n"));
  EXPECT_FALSE(doc().geaendert);

  // Opened again, the dialog shows the options as left; "&Schließen" unloads it.
  DialogScript::pushModalAction([](Window& w) {
    auto& k = dynamic_cast<frmDisassKonfig&>(w);
    EXPECT_TRUE(k.OptOhneLabel(1).value());
    EXPECT_FALSE(k.OptOhneLabel(0).value());
    EXPECT_EQ(k.ChkAdresSort->value(), 1);
    k.OptOhneLabel(0).setValue(true);
    k.Command1(0).press();
    EXPECT_TRUE(w.isUnloaded());
  });
  DisassKonfigZeigen();
  EXPECT_FALSE(disasmOptionen().OptMitLabels);
  EXPECT_TRUE(disasmOptionen().OptAdressenSortieren);
}

TEST_F(Run, FailuresShowTheirMessageAndLeaveNoDocument) {
  const QString app = QString::fromUtf8("Tavrin Assembler V4");
  struct Case {
    const char* name;
    std::string bytes;  // empty name: a directory is chosen
    RunResult result;
    QString message;    // "title|text" with <p> for the path
    bool documentMade;
  };
  const Case cases[] = {
      {"leer.b51", "", RunResult::Failed, app + "|<p> : Leere Datei", false},
      {"gross.b51", std::string(300001, '\0'), RunResult::Failed,
       QString::fromUtf8("Fehler|Datei ist 300001 groß. Kann maximal 300000 Byte verarbeiten."), true},
      {"", "", RunResult::Failed, app + QString::fromUtf8("|Datei kann nicht geöffnet werden: <p>  53"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogScript::clearLog();
    s.dokumente.clear();
    const QString path = *c.name ? s.datei(c.name, c.bytes) : s.dir.path();
    EXPECT_EQ(run(path, 1), c.result);
    const std::vector<QString> m = test::meldungen();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], QString(c.message).replace("<p>", path));
    EXPECT_EQ(s.dokumente.size(), c.documentMade ? 1u : 0u);
    test::flushDeletes();
    if (c.documentMade) {
      EXPECT_TRUE(s.dokumente[0].isNull()) << "the new document is closed again";
    }
    EXPECT_FALSE(s.changeAus);
  }

  // Cancelled: nothing at all.
  DialogScript::clearLog();
  DialogScript::pushFileCancel();
  EXPECT_EQ(Disassembliere(), RunResult::Cancelled);
  EXPECT_TRUE(test::meldungen().empty());

  // A missing CPU file: the reader's message, and no open dialog.
  DialogScript::clearLog();
  s.cpuTyp = "KEINE";
  DialogScript::pushMessageBoxAnswer(MsgOk);
  EXPECT_EQ(Disassembliere(), RunResult::Failed);
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].kind, DialogKind::MessageBox);
  EXPECT_TRUE(DialogScript::log()[0].prompt.contains("KEINE.cpu"));
}

TEST(SaveProposal, FirstSaveGoesToTheImageDirectory) {
  struct Case {
    const char* caption;
    const char* dir;
    const char* proposal;
  } const cases[] = {
      {"Disassembling prog.d51", "/home/u/images/", "/home/u/images/prog.d51"},
      {"Disassembling prog.d51", "/home/u/images", "/home/u/images/prog.d51"},
      {"Disassembling d51", "/x/", "/x/d51"},
      // Saved before: the caption names the file itself.
      {"Disassembling /home/u/out/prog.d51", "/home/u/images/", ""},
      {"Unbenannt 3", "/x/", ""},
      {"Disassembling prog.d51", "", "prog.d51"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(erstesSpeichernVorschlag(c.caption, c.dir), QString(c.proposal)) << c.caption;
}

}  // namespace
}  // namespace tavrin::disasm::gui

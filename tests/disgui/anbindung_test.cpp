// The disassembler's windows in the running shell: the menu and toolbar commands, the
// document they fill, and where a disassembly's first save goes.
#include <QDir>

#include "../shell/shelltest.h"
#include "disassembler/gui/disassKonfig.h"
#include "disassembler/gui/dumpfenster.h"
#include "platform/bars.h"
#include "shell/dateien.h"
#include "shell/faerben.h"

namespace tavrin::shell {
namespace {

using namespace platform;

class Disassembler : public testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    starten();
    // The controller's CPU file beside the program.
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(TAVRIN_PROGRAM_DIR) + "8032.cpu", datei("8032.cpu")));
    ASSERT_TRUE(QDir(pfad).mkpath("bilder"));
    bild = datei("bilder/prog.b51");
    testing::schreibe(bild, QByteArray("\x75\x81\x30\x80\xFE", 5));
  }
  void TearDown() override {
    disasm::gui::disasmOptionen() = {};
    ShellTest::TearDown();
  }
  // "&Disassembler..." of the main window, the file chosen in the open dialog.
  void disassemblieren(const QString& path) {
    DialogScript::pushFileName(path);
    mdi->menuItem("MnCompDisass")->click();
  }
  QString bild;
};

TEST_F(Disassembler, MenuCommandOpensAColouredUnmodifiedDocument) {
  disassemblieren(bild);
  frmNotePad* w = aktiv();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Disassembling prog.d51");
  EXPECT_TRUE(box().TextQ().startsWith("; Tavrin Disassembler, Datei: " + bild + "\r\n#cpu = 8032\r\n0000\t75\t81\t30"));
  QCoreApplication::processEvents();
  EXPECT_FALSE(DokStatus[size_t(w->index())].Geaendert);
  const int kommentar = int(box().TextQ().indexOf("; 48d"));
  box().select(kommentar, 3);
  EXPECT_EQ(box().SelColor(), Kommentarfarbe());
  EXPECT_EQ(box().BackColor(), uint32_t(Farben()[3]));
  EXPECT_EQ(w->BildVerzeichnis, datei("bilder/"));
  EXPECT_EQ(LetztesVerzeichnis(2), datei("bilder/"));

  // Closing it asks nothing.
  DialogScript::clearLog();
  w->unload(UnloadCloseBox);
  EXPECT_TRUE(DialogScript::log().empty());
}

// The caption names no directory: a save by it would land in the current directory
// (here the program directory) and replace a file of that name there.
TEST_F(Disassembler, FirstSaveAsksInTheImageDirectory) {
  testing::schreibe(datei("prog.d51"), "fremd");
  disassemblieren(bild);
  box().setSelStart(0);
  box().setSelTextQ("; geaendert\r\n");
  ASSERT_TRUE(DokStatus[size_t(aktiv()->index())].Geaendert);

  DialogScript::pushFileCancel();
  mnuFSave_Click();
  EXPECT_EQ(DialogScript::log().back().kind, DialogKind::SaveFile);
  EXPECT_EQ(DialogScript::log().back().prompt, datei("bilder/prog.d51"));
  EXPECT_EQ(aktiv()->caption(), "Disassembling prog.d51");

  DialogScript::pushFileName(datei("bilder/prog.d51"));
  mnuFSave_Click();
  EXPECT_TRUE(testing::lies(datei("bilder/prog.d51")).startsWith("; geaendert\r\n; Tavrin"));
  EXPECT_EQ(testing::lies(datei("prog.d51")), "fremd");
  EXPECT_EQ(aktiv()->caption(), "Disassembling " + datei("bilder/prog.d51"));

  // From then on the caption names the file: saves go there without asking.
  box().setSelTextQ("; zwei\r\n");
  const size_t dialoge = DialogScript::log().size();
  mnuFSave_Click();
  EXPECT_EQ(DialogScript::log().size(), dialoge);
  EXPECT_TRUE(testing::lies(datei("bilder/prog.d51")).contains("; zwei"));
}

TEST_F(Disassembler, CloseQuestionSavesThroughTheSaveAsDialog) {
  testing::schreibe(datei("prog.d51"), "fremd");
  disassemblieren(bild);
  box().setSelTextQ("; x\r\n");
  DialogScript::pushMessageBoxAnswer(MsgYes);
  DialogScript::pushFileName(datei("bilder/prog.d51"));
  aktiv()->unload(UnloadCloseBox);
  EXPECT_EQ(DialogScript::log().back().prompt, datei("bilder/prog.d51"));
  EXPECT_TRUE(testing::lies(datei("bilder/prog.d51")).startsWith("; x"));
  EXPECT_EQ(testing::lies(datei("prog.d51")), "fremd");
}

TEST_F(Disassembler, ViewersCompareAndOptionsFromMenusAndToolbar) {
  const QString hex = datei("bilder/prog.z51");
  testing::schreibe(hex, ":0400120001a2FF4168\r\n:00000001FF\r\n");
  DialogScript::pushFileName(hex);
  mdi->Toolbar1->click(*mdi->Toolbar1->button("TbrHexOpen"));
  auto* hexFenster = dynamic_cast<disasm::gui::frmHexDump*>(mdi->activeChild());
  ASSERT_NE(hexFenster, nullptr);
  EXPECT_EQ(hexFenster->MSFlexGrid1->BackColorFixed(), uint32_t(Farben()[5]));
  EXPECT_EQ(hexFenster->MSFlexGrid1->BackColor(), uint32_t(Farben()[6]));
  EXPECT_FALSE(mdi->Toolbar1->button(6).visible()) << "tool windows hide the document buttons";
  EXPECT_FALSE(mdi->mnEdit->visible());

  DialogScript::pushFileName(bild);
  mdi->menuItem("MnuBinDump")->click();
  auto* binFenster = dynamic_cast<disasm::gui::frmBinDump*>(mdi->activeChild());
  ASSERT_NE(binFenster, nullptr);
  EXPECT_EQ(binFenster->MSBinGrid->BackColor(), uint32_t(Farben()[8]));

  mdi->menuItem("MnDateivergleich")->click();
  ASSERT_NE(mdi->activeChild(), nullptr);
  EXPECT_EQ(mdi->activeChild()->className(), "frmDateivergleich");
  EXPECT_EQ(mdi->activeChild()->backColor(), OleColor(Farben()[9]));

  // The document window's options entry: labels for the next run.
  NeuesDokument();
  DialogScript::pushModalAction([](Window& w) {
    dynamic_cast<disasm::gui::frmDisassKonfig&>(w).OptOhneLabel(1).setValue(true);
    w.unload(UnloadCloseBox);
  });
  aktiv()->menuItem("mnuDisasKonfig")->click();
  DialogScript::pushFileName(bild);
  aktiv()->menuItem("MnCompDisass")->click();
  EXPECT_TRUE(box().TextQ().endsWith("\tmov SP, #30h\t; 48d = '0'\r\nL0003h:\r\nsjmp L0003h\t; End\r\n"));
  EXPECT_TRUE(mdi->Toolbar1->button(6).visible());
}

}  // namespace
}  // namespace tavrin::shell

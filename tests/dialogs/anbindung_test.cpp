// The dialogs inside the running program: opened from the menus of the main window
// and the document windows, working on the shell's own documents, settings and file.
#include "../shell/shelltest.h"
#include "platform/commondialog.h"
#include "platform/grid.h"
#include "shell/dialoge.h"

namespace tavrin::shell::testing {
namespace {

using namespace platform;

template <class T>
void modal(std::function<void(T&)> aktion) {
  DialogScript::pushModalAction([aktion](Window& w) { aktion(dynamic_cast<T&>(w)); });
}

void klick(Control& c) {
  QString fehler;
  ASSERT_TRUE(c.userSet("1", &fehler)) << fehler.toStdString();
}

class Anbindung : public ShellTest {};

TEST_F(Anbindung, SettingsApplyToTheOpenDocumentsAndComeBackAfterARestart) {
  starten();
  NeuesDokument();
  modal<FrmSetup>([](FrmSetup& d) {
    DialogScript::pushColor(0x203040);
    klick(d.SetupFarbe(1));
    klick(d.SetupLabel1(1));  // " unten "
    klick(d.SetupOption1(1));
    klick(d.SetupOption3(1));
    klick(*d.SetupCommand1);
  });
  aktiv()->menuItem("mnuOToolbar")->click();
  flushDeletes();
  for (int i : {1, 2}) EXPECT_EQ(box(i).BackColor(), 0x203040u) << i;
  EXPECT_EQ(mdi->Toolbar1->align(), AlignBottom);
  box(1).select(0, 0);
  EXPECT_EQ(box(1).SelHangingIndent(), 600);

  ASSERT_TRUE(mdi->unload());  // writes kolbex.cfg
  beenden();
  starten();
  EXPECT_EQ(einstellungen().Farben[1], 0x203040);
  EXPECT_EQ(einstellungen().Toolbar, (ToolbarZustand{2, 1, true}));
  EXPECT_TRUE(einstellungen().OptHaengenderEinzug);
  EXPECT_EQ(mdi->Toolbar1->align(), AlignBottom);
  EXPECT_EQ(box(1).BackColor(), 0x203040u);
}

TEST_F(Anbindung, NewExtensionsReachTheOpenDialogAndTheControllerReachesTheView) {
  schreibe(datei("8051.cpu"), "[SFR]\r\nP0 = 80H\r\n");
  starten();
  modal<frmEndungen>([](frmEndungen& d) {
    QString fehler;
    d.Text[0]->userSet("asm", &fehler);
    klick(*d.Command1);
  });
  mdi->menuItem("mnuOExtensions")->click();
  DialogScript::pushFileCancel();
  aktiv()->menuItem("mnuFOpen")->click();
  EXPECT_TRUE(CMDialog1().filter.startsWith("Quelldateien (*.asm)|*.asm|")) << CMDialog1().filter.toStdString();

  modal<frmControllerwahl>([](frmControllerwahl& d) {
    EXPECT_EQ(d.Combo1->listCount(), 1);
    QString fehler;
    d.Combo1->userSet("0", &fehler);
    klick(*d.Command1);
  });
  klick(*mdi->Label1);
  flushDeletes();
  EXPECT_EQ(einstellungen().CpuTyp, "8051");
  EXPECT_EQ(mdi->Label1->caption(), "8051");
  aktiv()->menuItem("MnCPUeinsehen")->click();
  auto* view = loadedInstanceOf<frmCPUTreiber>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->caption(), "CPU-Datei: 8051.cpu");
  EXPECT_EQ(mdi->activeChild(), view);
  EXPECT_FALSE(mdi->Toolbar1->button(6).visible());
  EXPECT_TRUE(mdi->Toolbar1->button(5).visible());
}

TEST_F(Anbindung, LabelFinderAndIncludeLineWorkOnTheActiveDocument) {
  starten();
  box().setText("Start:\r\n\tNOP\r\nWeiter:\r\n\tSJMP Start\r\n");
  modal<Labelfinder>([](Labelfinder& f) {
    EXPECT_EQ(f.LabelFinderFg->TextMatrixQ(2, 1), "Weiter:");  // sorted: the start value
    f.LabelFinderFg->setRow(2);
    f.MnAnzeigen->click();
  });
  aktiv()->menuItem("mnuELabelListe")->click();
  flushDeletes();
  EXPECT_EQ(box().SelStart(), 14);
  EXPECT_EQ(LabelListe.size(), 2u);

  aktiv()->menuItem("MnInclude")->click();
  auto* d = loadedInstanceOf<IncludeFrm>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Text1->text(), "#Include");
  DialogScript::pushFileName(datei("teil.a51"));
  klick(*d->Command1);
  klick(*d->Command3);
  EXPECT_TRUE(box().TextQ().startsWith("Start:\r\n\tNOP\r\n#Include '" + datei("teil.a51") + "'\r\nWeiter:"))
      << box().TextQ().toStdString();
}

}  // namespace
}  // namespace tavrin::shell::testing

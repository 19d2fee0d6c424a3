// The include and project-file insert dialogs.
#include <QDir>

#include "dialogtest.h"
#include "shell/einfuegedialog.h"

namespace tavrin::shell::test {
namespace {

using namespace platform;

class Einfuegen : public ::testing::Test {
 protected:
  Einfuegen() {
    dok = new TextFenster("frmNotePad", "Unbenannt 1");
    dok->box->setText("ORG 0\r\nEND\r\n");
    dok->box->setSelStart(7);
    u.aktuell = dok->box;
  }
  TestUmgebung u;
  TextFenster* dok;
};

TEST_F(Einfuegen, AChosenFileBecomesAnIncludeLineAtTheCaret) {
  QDir(u.appPfad).mkdir("mit Blank");
  const QString pfad = u.datei("mit Blank/ein teil.a51", "");
  einstellungen().LetzteVerzeichnisse[Quelltext] = QFile::encodeName(u.appPfad + "mit Blank/").toStdString();
  einstellungen().Endungen[Quelltext] = "asm";

  IncludeDialogZeigen();
  auto* d = loadedInstanceOf<IncludeFrm>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->caption(), "Include-Datei einf\u00FCgen");
  EXPECT_EQ(d->Text1->text(), "#Include");
  EXPECT_TRUE(d->isTopmost());
  EXPECT_TRUE(d->visible());

  DialogScript::pushFileName(pfad);
  klick(*d->Command1);
  EXPECT_TRUE(d->visible());
  EXPECT_EQ(d->Text1->text(), "#Include '" + pfad + "'");
  EXPECT_EQ(u.dialog.dialogTitle, "Include-Datei \u00F6ffnen");
  EXPECT_EQ(u.dialog.filter, "Programmdateien (*.asm)|*.asm|Alle Dateien (*.*)|*.*");
  EXPECT_EQ(u.dialog.flags, 6144);
  EXPECT_EQ(u.dialog.initDir, u.appPfad + "mit Blank/");
  EXPECT_EQ(u.dialog.filterIndex, 1);
  // The directory is not remembered.
  EXPECT_EQ(einstellungen().LetzteVerzeichnisse[Quelltext], QFile::encodeName(u.appPfad + "mit Blank/").toStdString());

  klick(*d->Command3);
  EXPECT_EQ(dok->box->TextQ(), "ORG 0\r\n#Include '" + pfad + "'\r\nEND\r\n");
  EXPECT_EQ(clipboardText(), "#Include '" + pfad + "'\r\n");
  EXPECT_TRUE(d->isUnloaded());
  flushDeletes();

  // Opened again, it starts afresh.
  IncludeDialogZeigen();
  EXPECT_EQ(loadedInstanceOf<IncludeFrm>()->Text1->text(), "#Include");
}

TEST_F(Einfuegen, CancelKeepsTheTextAndInsertingUnchosenOrEditedTextTakesItAsItStands) {
  PartOfDialogZeigen();
  auto* d = loadedInstanceOf<Partoffrm>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->caption(), "Projektdatei einf\u00FCgen");
  EXPECT_EQ(d->Label1->caption().contains("'Part of'-Datei"), true);
  DialogScript::pushFileCancel();
  klick(*d->Command1);
  EXPECT_TRUE(d->visible());
  EXPECT_EQ(d->Text1->text(), "#Part of ");
  EXPECT_EQ(u.dialog.dialogTitle, "Main-Datei \u00F6ffnen");
  klick(*d->Command4);
  ASSERT_EQ(HelpService::calls().size(), 1u);
  EXPECT_EQ(HelpService::calls()[0].context, 1795);
  klick(*d->Command3);
  EXPECT_EQ(dok->box->TextQ(), "ORG 0\r\n#Part of \r\nEND\r\n");
  flushDeletes();

  IncludeDialogZeigen();
  auto* i = loadedInstanceOf<IncludeFrm>();
  eingeben(*i->Text1, "\"#Include 'hand.inc'\"");
  klick(*i->Command3);
  EXPECT_TRUE(dok->box->TextQ().contains("#Part of \r\n#Include 'hand.inc'\r\nEND"));
  flushDeletes();

  // "&Schließen" inserts nothing.
  IncludeDialogZeigen();
  const QString vorher = dok->box->TextQ();
  klick(*loadedInstanceOf<IncludeFrm>()->Command2);
  EXPECT_EQ(dok->box->TextQ(), vorher);
}

}  // namespace
}  // namespace tavrin::shell::test

// The settings dialog: colour previews on every kind of window, accept and cancel,
// the toolbar page, the text-window options and their persistence.
#include <QMdiArea>
#include <QTest>
#include <functional>

#include "dialogtest.h"
#include "shell/einstellungsdialog.h"

namespace tavrin::shell::test {
namespace {

using namespace platform;

// Drives the settings dialog through scripted actions and compares what the windows show with what
// einstellungen() holds. The fixture opens one window for every background colour row, painted
// with the stored colours. oeffnen queues an action and then shows the dialog, which runs the
// action; the action ends by closing the dialog. Checks inside an action therefore see previews,
// and checks after oeffnen see what was kept or put back. Answers for the colour dialog come from
// a queue, so they have to be pushed before the click that asks for one.
class Einstellungsdialog : public ::testing::Test {
 protected:
  Einstellungsdialog() {
    auto& f = einstellungen().Farben;
    // dok and dis share the form name frmNotePad and differ only in their caption, yet they belong
    // to different colour rows (1 and 3).
    dok = new TextFenster("frmNotePad", "Unbenannt 1");
    dis = new TextFenster("frmNotePad", "Disassembling test.hex");
    listing = new TextFenster("frmListing", "Listing: test");
    notiz = new TextFenster("NotizFrm", "Notizen", "Nrtb");
    compile = new TextFenster("frmCompile", "Compiler", "Text1");
    hex = new GridFenster("frmHexDump", "MSFlexGrid1");
    bin = new GridFenster("frmBinDump", "MSBinGrid");
    vergleich = new Window("frmDateivergleich", WindowKind::MdiChild);
    // As the windows take their colours when they load.
    u.frame.setBackColor(OleColor(f[0]));
    dok->box->setBackColor(f[1]);
    compile->box->setBackColor(f[2]);
    dis->box->setBackColor(f[3]);
    // Row 3 covers two windows, the notes and the disassembly, so both start with the same colour.
    notiz->box->setBackColor(f[3]);
    listing->box->setBackColor(f[4]);
    hex->grid->setBackColorFixed(f[5]);
    hex->grid->setBackColor(f[6]);
    bin->grid->setBackColorFixed(f[7]);
    bin->grid->setBackColor(f[8]);
    vergleich->setBackColor(OleColor(f[9]));
  }

  // The colour that row i put on its windows (every window of the row must agree).
  uint32_t angezeigt(int i) const {
    // Valid for rows 0 to 9 only. Row 10, the comment colour, belongs to no background; passing it
    // would end in the default branch and return the colour of vergleich.
    switch (i) {
      case 0: return u.frame.backColor();
      case 1: return dok->box->BackColor();
      case 2: return compile->box->BackColor();
      case 3: EXPECT_EQ(notiz->box->BackColor(), dis->box->BackColor()); return dis->box->BackColor();
      case 4: return listing->box->BackColor();
      case 5: return hex->grid->BackColorFixed();
      case 6: return hex->grid->BackColor();
      case 7: return bin->grid->BackColorFixed();
      case 8: return bin->grid->BackColor();
      default: return vergleich->backColor();
    }
  }

  // Runs the dialog with one scripted action.
  void oeffnen(std::function<void(FrmSetup&)> aktion) {
    // The cast is to a reference, so a window of another type throws std::bad_cast instead of
    // letting the action run on the wrong dialog.
    DialogScript::pushModalAction([aktion](Window& w) { aktion(dynamic_cast<FrmSetup&>(w)); });
    EinstellungenZeigen();
    flushDeletes();
  }

  // As a member, u is complete before the constructor body runs, so the windows and their colours
  // are set up inside a finished environment.
  TestUmgebung u;
  TextFenster *dok, *dis, *listing, *notiz, *compile;
  GridFenster *hex, *bin;
  Window* vergleich;
};

TEST_F(Einstellungsdialog, EveryColourRowPreviewsOnItsWindowsAndCancelPutsThemBack) {
  // A copy, since auto drops the reference. With a reference the comparison after the dialog would
  // hold the array against itself and pass whatever happened.
  const auto vorher = einstellungen().Farben;
  oeffnen([&](FrmSetup& d) {
    EXPECT_EQ(d.SetupTabStrip1->selectedIndex(), 1);
    EXPECT_EQ(d.SetupFrame(0).left(), 0);
    // The page of the unselected tab is parked to the left of the dialog. klick reaches the
    // swatches there without selecting the colour tab first.
    EXPECT_LT(d.SetupFrame(1).left(), 0);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(d.SetupFarbe(i).backColor(), OleColor(vorher[i])) << i;
      // Each row gets its own value, row 3 for example 0x102033, so a colour that lands on another
      // row's window is noticed.
      DialogScript::pushColor(0x102030 + i);
      klick(i % 2 ? d.SetupLabel2(i) : d.SetupFarbe(i));  // the caption acts like the swatch
      EXPECT_EQ(angezeigt(i), 0x102030u + i) << i;
      EXPECT_EQ(d.SetupFarbe(i).backColor(), 0x102030u + i);
      EXPECT_FALSE(d.SetupShape->visible());
    }
    // Only its own kind of document: the editor row left the disassembly alone.
    EXPECT_EQ(dok->box->BackColor(), 0x102031u);
    EXPECT_EQ(dis->box->BackColor(), 0x102033u);
    EXPECT_EQ(d.SetupCommand2->caption(), "&Abbrechen");
    klick(*d.SetupCommand2);
  });
  EXPECT_EQ(einstellungen().Farben, vorher);
  // Row 10 is left out because angezeigt cannot read it.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(angezeigt(i), uint32_t(vorher[i])) << i;
  // Nothing left in the queue means that all ten clicks really asked for a colour.
  EXPECT_EQ(DialogScript::pending(), 0u);
}

TEST_F(Einstellungsdialog, AcceptKeepsTheColoursAndTheCloseBoxLaterRestoresOnlyThatOpening) {
  oeffnen([&](FrmSetup& d) {
    // The first opening stores a colour that is not the standard one. The second has to fall back
    // to this colour, which tells "as the dialog found it" from "as delivered".
    DialogScript::pushColor(0xABCDEF);
    klick(d.SetupFarbe(4));
    klick(*d.SetupCommand1);
  });
  EXPECT_EQ(einstellungen().Farben[4], 0xABCDEF);
  EXPECT_EQ(listing->box->BackColor(), 0xABCDEFu);

  // Moved, flat and hidden, then the close box: back as the dialog found it.
  oeffnen([&](FrmSetup& d) {
    EXPECT_EQ(d.SetupFarbe(4).backColor(), 0xABCDEFu);
    eingeben(*d.SetupSlider1, "3");
    klick(d.SetupOption1(1));
    eingeben(*d.SetupCheck1, "0");
    // Checked with the dialog still open: the toolbar page works on the real toolbar at once, so
    // closing without accepting has to undo it.
    EXPECT_EQ(u.Toolbar1->align(), AlignRight);
    EXPECT_FALSE(u.Toolbar1->visible());
    DialogScript::pushColor(0x111111);
    klick(d.SetupFarbe(4));
    d.unload(UnloadCloseBox);
  });
  EXPECT_EQ(u.Toolbar1->align(), AlignTop);
  EXPECT_TRUE(u.Toolbar1->visible());
  // The flat style chosen with SetupOption1(1) is dropped together with the position and the
  // visibility.
  EXPECT_EQ(einstellungen().Toolbar.Stil, 0);
  EXPECT_EQ(listing->box->BackColor(), 0xABCDEFu);
}

TEST_F(Einstellungsdialog, StandardColoursThenCancelChangeNothing) {
  // Setting and window are changed separately because writing the setting alone repaints nothing.
  // The value differs from the standard, so putting in the standard colours has a visible effect
  // to undo.
  einstellungen().Farben[2] = 0x445566;
  compile->box->setBackColor(0x445566);
  const auto vorher = einstellungen().Farben;
  oeffnen([&](FrmSetup& d) {
    klick(*d.SetupCommand3);
    EXPECT_EQ(d.SetupFarbe(2).backColor(), OleColor(StandardFarben[2]));
    EXPECT_EQ(compile->box->BackColor(), uint32_t(StandardFarben[2]));
    klick(*d.SetupCommand2);
  });
  EXPECT_EQ(einstellungen().Farben, vorher);
  EXPECT_EQ(compile->box->BackColor(), 0x445566u);
}

TEST_F(Einstellungsdialog, CancelledColourDialogChangesNothingAndHidesTheRowFrame) {
  oeffnen([&](FrmSetup& d) {
    DialogScript::pushColorCancel();
    klick(d.SetupFarbe(6));
    EXPECT_FALSE(d.SetupShape->visible());
    // The fixture starts with the standard colours, so they are the expected value for an
    // untouched row.
    EXPECT_EQ(d.SetupFarbe(6).backColor(), OleColor(StandardFarben[6]));
    EXPECT_EQ(hex->grid->BackColor(), uint32_t(StandardFarben[6]));
    EXPECT_EQ(u.dialog.flags, 3);
    klick(*d.SetupCommand1);
  });
  EXPECT_EQ(einstellungen().Farben, StandardFarben);
  EXPECT_TRUE(meldungen().empty());
}

TEST_F(Einstellungsdialog, CommentColourRecoloursDocumentsAndListingsWithTheNewColourLent) {
  oeffnen([&](FrmSetup& d) {
    DialogScript::pushColor(0x0000C0);
    klick(d.SetupFarbe(10));
    // Fatal, because the loop and the later index 3 rely on the entries. The compiler window and
    // the notes get no recolouring.
    ASSERT_EQ(u.kommentare.size(), 2u);  // the source and the disassembly
    for (const Faerbung& f : u.kommentare) {
      // farbe is the colour in force when the recolouring was called, which is how the lending
      // shows although the setting itself reads the old value again below.
      EXPECT_EQ(f.farbe, 0x0000C0);
      EXPECT_TRUE(f.changeAus);
    }
    ASSERT_EQ(u.listings.size(), 1u);
    EXPECT_EQ(u.listings[0].box, listing->box);
    EXPECT_EQ(u.listings[0].farbe, 0x0000C0);
    EXPECT_EQ(einstellungen().Farben[10], StandardFarben[10]);  // lent, not kept
    // The flag was up during the recolouring, as each entry recorded, and has to be down again
    // afterwards.
    EXPECT_FALSE(u.changeAus);
    klick(*d.SetupCommand2);
  });
  // Cancel recolours once more with the old colour.
  ASSERT_EQ(u.kommentare.size(), 4u);
  // Two documents per pass: entries 0 and 1 come from the preview, 2 and 3 from the cancel, so
  // index 3 is the last document recoloured with the old colour.
  EXPECT_EQ(u.kommentare[3].farbe, StandardFarben[10]);
  EXPECT_EQ(einstellungen().Farben[10], StandardFarben[10]);
}

// Works without the fixture, so that no source, disassembly or compiler window exists and each row
// has to cope with missing targets.
TEST(EinstellungenOhneDokument, OnlyTheNotesAndListingsAreReached) {
  TestUmgebung u;
  auto* notiz = new TextFenster("NotizFrm", "Notizen", "Nrtb");
  auto* listing = new TextFenster("frmListing", "Listing: a");
  DialogScript::pushModalAction([&](Window& w) {
    auto& d = dynamic_cast<FrmSetup&>(w);
    DialogScript::pushColor(0x010203);
    klick(d.SetupFarbe(1));
    DialogScript::pushColor(0x040506);
    klick(d.SetupFarbe(3));
    DialogScript::pushColor(0x070809);
    klick(d.SetupFarbe(10));
    klick(*d.SetupCommand1);
  });
  EinstellungenZeigen();
  // Row 3 reaches the notes even when there is no disassembly beside them.
  EXPECT_EQ(notiz->box->BackColor(), 0x040506u);
  EXPECT_TRUE(u.kommentare.empty());
  ASSERT_EQ(u.listings.size(), 1u);
  EXPECT_EQ(u.listings[0].box, listing->box);
  // Row 1 had no window to preview on, but its colour is stored on accept all the same.
  EXPECT_EQ(einstellungen().Farben[1], 0x010203);
}

TEST_F(Einstellungsdialog, ToolbarPageMovesTheToolbarAtOnceAndAcceptPersistsIt) {
  oeffnen([&](FrmSetup& d) {
    EXPECT_EQ(d.SetupLabel1(0).backColor(), 0xFFFFC0u);
    EXPECT_EQ(d.SetupCheck1->value(), 1);
    EXPECT_TRUE(d.SetupOption1(0).value());
    klick(d.SetupLabel1(2));  // " links "
    // Clicking a position label moves the slider to the label's index, and the toolbar follows.
    EXPECT_EQ(d.SetupSlider1->value(), 2);
    EXPECT_EQ(u.Toolbar1->align(), AlignLeft);
    EXPECT_EQ(d.SetupLabel1(2).backColor(), 0xFFFFC0u);
    EXPECT_EQ(d.SetupLabel1(0).backColor(), OleColor(ButtonFace));
    // The headings are no positions.
    klick(d.SetupLabel1(4));
    klick(d.SetupLabel1(5));
    EXPECT_EQ(u.Toolbar1->align(), AlignLeft);
    EXPECT_EQ(d.SetupSlider1->value(), 2);
    klick(d.SetupOption1(1));
    eingeben(*d.SetupCheck1, "0");
    EXPECT_FALSE(u.Toolbar1->visible());
    klick(d.SetupOption2(1));
    klick(*d.SetupCommand1);
  });
  EXPECT_EQ(u.Toolbar1->align(), AlignLeft);
  EXPECT_FALSE(u.Toolbar1->visible());

  // Through the configuration file into the next run.
  const std::string pfad = QFile::encodeName(u.appPfad).toStdString();
  ASSERT_TRUE(KonfigurationSchreiben(einstellungen(), pfad).ok());
  // Starts from the standard values, so the deviating toolbar and window options below can only
  // come from the file.
  Einstellungen gelesen = standardEinstellungen(pfad);
  ASSERT_EQ(KonfigurationLesen(gelesen, pfad).Status, LeseStatus::Gelesen);
  // The stored position is not the slider's number: slider 2, the left edge, is kept as 3. The
  // next opening has to map 3 back to 2.
  EXPECT_EQ(gelesen.Toolbar, (ToolbarZustand{3, 1, false}));
  EXPECT_EQ(gelesen.OptZweiFenster, 1);

  // The next opening starts from there.
  oeffnen([&](FrmSetup& d) {
    EXPECT_EQ(d.SetupSlider1->value(), 2);
    EXPECT_TRUE(d.SetupOption1(1).value());
    EXPECT_EQ(d.SetupCheck1->value(), 0);
    EXPECT_TRUE(d.SetupOption2(1).value());
    // The two pictures follow SetupOption2: with the second option chosen only the second picture
    // shows.
    EXPECT_FALSE(d.SetupImage(0).visible());
    EXPECT_TRUE(d.SetupImage(1).visible());
    klick(*d.SetupCommand2);
  });
}

TEST_F(Einstellungsdialog, WrapOptionsReformatSourceDocumentsOnlyAndKeepTheirCaret) {
  dok->box->setText("ORG 0\r\nStart:\tMOV A,#1 ; eins\r\n");
  // "ORG 0" and its line end take 7 characters, so the selection starts exactly at "Start:".
  dok->box->select(7, 4);
  dis->box->setText("0000\t74 01\tmov a,#1\r\n");
  dis->box->select(0, 0);
  // Indents unlike those the dialog sets (600 and 120), so reformatting the disassembly by mistake
  // would show.
  dis->box->setSelHangingIndent(1945);
  dis->box->setSelIndent(100);
  dis->box->select(3, 2);
  oeffnen([&](FrmSetup& d) {
    EXPECT_TRUE(d.SetupOption3(0).value());
    EXPECT_TRUE(d.SetupImage(2).visible());
    klick(d.SetupOption3(1));
    EXPECT_TRUE(d.SetupImage(3).visible());
    // Unlike colours and toolbar, the text options are not previewed; only the picture in the
    // dialog changes.
    EXPECT_FALSE(einstellungen().OptHaengenderEinzug);  // only on accept
    eingeben(*d.SetupChkRightMrgin, "1");
    klick(*d.SetupCommand1);
  });
  EXPECT_TRUE(einstellungen().OptHaengenderEinzug);
  EXPECT_TRUE(einstellungen().OptKeinUmbruch);
  EXPECT_EQ(dok->box->SelStart(), 7);
  // Reformatting keeps the start of the selection but not its length: 7,4 becomes a caret at 7.
  EXPECT_EQ(dok->box->SelLength(), 0);
  EXPECT_EQ(dok->box->RightMargin(), 12000);
  // Selects the whole text to read the indents over all its lines. This has to follow the caret
  // checks above, since it replaces the selection.
  dok->box->select(0, dok->box->TextLength());
  EXPECT_EQ(dok->box->SelHangingIndent(), 600);
  EXPECT_EQ(dok->box->SelIndent(), 120);
  // The disassembly keeps its layout and its selection.
  EXPECT_EQ(dis->box->SelStart(), 3);
  EXPECT_EQ(dis->box->SelLength(), 2);
  EXPECT_EQ(dis->box->RightMargin(), 0);
  dis->box->select(0, 0);
  EXPECT_EQ(dis->box->SelHangingIndent(), 1945);
  EXPECT_FALSE(u.changeAus);
  EXPECT_FALSE(u.selChangeAus);

  // Unchanged options touch no text, caret or selection.
  dok->box->select(2, 3);
  oeffnen([&](FrmSetup& d) {
    EXPECT_TRUE(d.SetupOption3(1).value());
    EXPECT_EQ(d.SetupChkRightMrgin->value(), 1);
    klick(*d.SetupCommand1);
  });
  EXPECT_EQ(dok->box->SelStart(), 2);
  EXPECT_EQ(dok->box->SelLength(), 3);
}

TEST_F(Einstellungsdialog, BookmarksSwitchedOffAreRemovedFromEveryDocument) {
  // Switched on by hand, so that choosing the second option is a real change from on to off.
  einstellungen().OptLesezeichen = true;
  oeffnen([&](FrmSetup& d) {
    EXPECT_TRUE(d.SetupOption4(0).value());
    klick(d.SetupOption4(1));
    // The removal waits for the accept; choosing the option alone touches no document.
    EXPECT_TRUE(u.lesezeichenWeg.empty());
    klick(*d.SetupCommand1);
  });
  EXPECT_FALSE(einstellungen().OptLesezeichen);
  ASSERT_EQ(u.lesezeichenWeg.size(), 2u);  // the disassembly too
  EXPECT_TRUE(u.lesezeichenWeg[0].changeAus);
  EXPECT_FALSE(u.changeAus);
  // Switched on, nothing is removed.
  oeffnen([&](FrmSetup& d) {
    klick(d.SetupOption4(0));
    klick(*d.SetupCommand1);
  });
  EXPECT_TRUE(einstellungen().OptLesezeichen);
  // The list grows over the whole test, so 2 means that this opening added nothing.
  EXPECT_EQ(u.lesezeichenWeg.size(), 2u);
}

TEST_F(Einstellungsdialog, EscAcceptsLikeEnter) {
  for (Qt::Key taste : {Qt::Key_Escape, Qt::Key_Return}) {
    oeffnen([&](FrmSetup& d) {
      // Escape ends in hex digit 0 and Return in 4, which gives 0x0F0F00 and 0x0F0F04. The second
      // pass thus cannot succeed on the colour stored by the first.
      DialogScript::pushColor(0x0F0F00 + taste % 16);
      klick(d.SetupFarbe(9));
      // The key goes to a check box, not to a button, so it has to work for the dialog as a whole.
      QTest::keyClick(d.SetupCheck1->widget(), taste);
      EXPECT_TRUE(d.isUnloaded());
    });
    EXPECT_EQ(einstellungen().Farben[9], 0x0F0F00 + taste % 16);
  }
}

TEST_F(Einstellungsdialog, OpensCentredOverTheMainWindow) {
  u.frame.setBounds(1500, 1500, 9000, 7000);
  u.frame.show();
  QPoint mitte, rahmenMitte;
  oeffnen([&](FrmSetup& d) {
    // Both centres are taken while the dialog is open, because its window cannot be asked after it
    // has closed.
    mitte = d.frameWidget()->frameGeometry().center();
    rahmenMitte = u.frame.frameWidget()->frameGeometry().center();
    klick(*d.SetupCommand2);
  });
  // The limit is for both directions together: 10 pixels across and 15 down make 25 and pass.
  EXPECT_LE((mitte - rahmenMitte).manhattanLength(), 30) << "up to a window frame the platform may not draw";
}

TEST_F(Einstellungsdialog, PagesAndHelp) {
  oeffnen([&](FrmSetup& d) {
    // Tabs count from 1 and frames from 0, so tab 3 shows SetupFrame(2).
    eingeben(*d.SetupTabStrip1, "3");
    EXPECT_EQ(d.SetupFrame(2).left(), 0);
    EXPECT_EQ(d.SetupFrame(0).left(), -d.SetupFrame(0).width());
    for (int i = 0; i < 3; ++i) klick(d.SetupHelpCmd(i));
    klick(*d.SetupCommand2);
  });
  const auto& calls = HelpService::calls();
  ASSERT_EQ(calls.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(calls[size_t(i)].context, 120 + i);
}

// "&Farben" and "Standard&farben wählen" share F. Where only the tab is in sight Alt+F
// selects it; on the colour page, where both are, each Alt+F moves the focus on to the
// other one and presses nothing: the user's colours stay.
TEST_F(Einstellungsdialog, AltFOnTwoControlsInSightMovesTheFocusAndPressesNothing) {
  oeffnen([&](FrmSetup& d) {
    QWidget* oben = d.frameWidget()->window();
    QApplication::setActiveWindow(oben);
    DialogScript::pushColor(0x123456);
    // A colour of its own in row 1 gives away an unwanted press of SetupCommand3, which would
    // replace it with the standard one.
    klick(d.SetupFarbe(1));
    d.SetupTabStrip1->setSelectedIndex(1);
    d.SetupCheck1->setFocus();
    auto altF = [&] {
      // Sends the key where a user's key press would arrive, or to the window itself when nothing
      // in it has the focus.
      QWidget* f = oben->focusWidget();
      QTest::keyClick(f ? f : oben, Qt::Key_F, Qt::AltModifier);
    };
    altF();
    EXPECT_EQ(d.SetupTabStrip1->selectedIndex(), 2);
    EXPECT_EQ(oben->focusWidget(), d.SetupTabStrip1->widget());
    // The focus starts on the tab strip, so the expected order is button, tab strip, button.
    for (QWidget* ziel : {d.SetupCommand3->widget(), d.SetupTabStrip1->widget(), d.SetupCommand3->widget()}) {
      altF();
      EXPECT_EQ(oben->focusWidget(), ziel);
      EXPECT_EQ(d.SetupFarbe(1).backColor(), OleColor(0x123456)) << "the standard colours were put in";
      EXPECT_EQ(d.SetupTabStrip1->selectedIndex(), 2);
    }
    klick(*d.SetupCommand2);
  });
}

}  // namespace
}  // namespace tavrin::shell::test

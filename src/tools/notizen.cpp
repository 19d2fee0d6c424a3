// The notes window.
#include "tools/notizen.h"

#include <algorithm>

#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/system.h"
#include "tools/bilder.h"
#include "tools/werkzeuge.h"
#include "tools/werkzeugtexte.h"
#include "tools/werkzeugumgebung.h"

namespace tavrin::tools {

using namespace platform;

namespace {

// Button indexes of the toolbar.
enum Knopf : int {
  // Indexes start at 1 and count the separators, which take 6 and 8. They must follow the order of
  // the table in the constructor; a button inserted there shifts all the later ones.
  KnopfAusschneiden = 1, KnopfLoeschen = 2, KnopfKopieren = 3, KnopfEinfuegen = 4, KnopfRueckgaengig = 5,
  KnopfDrucken = 7, KnopfAnheften = 9, KnopfVerbergen = 10,
};
// Pictures of the pin button.
constexpr int BildAngeheftet = 7, BildNichtAngeheftet = 9;

// Filled on first use and then shared by all notes windows. The toolbar is given its address, so
// the list has to be static. Pictures are added in the order 1 to 9, so that an image number in
// the toolbar is also the number given to notizBild.
const ImageList& bilder() {
  static ImageList liste;
  if (liste.count() == 0) {
    const char* keys[] = {"Cut", "Delete", "Copy", "Paste", "Undo", "Print", "", "", ""};
    for (int i = 1; i <= 9; ++i) liste.add(notizBild(i), QString::fromLatin1(keys[i - 1]));
  }
  return liste;
}

}  // namespace

// Builds the toolbar before the text box, since the handlers of the text box switch toolbar
// buttons. The handlers are connected before Form_Load, so changes made while loading can already
// reach them.
NotizFrm::NotizFrm() : Window(QStringLiteral("NotizFrm"), WindowKind::ToolWindow, BorderSizable) {
  setCaption(QString::fromUtf8(texte::NotizenTitel));
  setMaxButton(false);
  innengroesse(*this, 7005, 3195);

  Toolbar1 = new ToolBar(this, QStringLiteral("Toolbar1"));
  Toolbar1->setHeight(360);
  Toolbar1->setImageList(&bilder());
  struct Eintrag {
    const char* key;
    const char* tipp;
    const char* beschreibung;
    int bild;
    bool an;
  };
  // The last column is the state for an empty note: nothing is selected, there is nothing to print
  // and no state to go back to, so only paste, pin and hide start enabled. The first column is the
  // key by which Toolbar1_ButtonClick recognises a button; an entry without a key becomes a
  // separator.
  const Eintrag knoepfe[] = {
      {texte::Ausschneiden, texte::Ausschneiden, texte::Ausschneiden, 1, false},
      {texte::AllesLoeschen, texte::AuswahlLoeschen, texte::Loeschen, 2, false},
      {texte::Kopieren, texte::Kopieren, texte::Kopieren, 3, false},
      {texte::Einfuegen, texte::Einfuegen, texte::Einfuegen, 4, true},
      {texte::Rueckgaengig, texte::Rueckgaengig, texte::Rueckgaengig, 5, false},
      {nullptr, nullptr, nullptr, 0, true},
      {texte::Drucken, texte::Drucken, texte::Drucken, 6, false},
      {nullptr, nullptr, nullptr, 0, true},
      {texte::ImmerSichtbar, texte::ImVordergrund, texte::ImVordergrund, BildNichtAngeheftet, true},
      {texte::Verbergen, texte::Verbergen, texte::FensterSchliessen, 8, true},
  };
  for (const Eintrag& e : knoepfe) {
    if (!e.key) {
      Toolbar1->addSeparator();
      continue;
    }
    ToolBarButton& b = Toolbar1->addButton(QString::fromUtf8(e.key), QString::fromUtf8(e.tipp), e.bild);
    b.setDescription(QString::fromUtf8(e.beschreibung));
    b.setEnabled(e.an);
  }

  Nrtb = new RichTextBox(surface());
  Nrtb->setObjectName(QStringLiteral("Nrtb"));
  Nrtb->setTop(Toolbar1->height());

  Toolbar1->onButtonClick = [this](ToolBarButton& b) { Toolbar1_ButtonClick(b); };
  connect(Nrtb, &RichTextBox::Change, this, [this] { guarded([this] { Nrtb_Change(); }); });
  connect(Nrtb, &RichTextBox::SelChange, this, [this] { guarded([this] { Nrtb_SelChange(); }); });
  onResize = [this] { Form_Resize(); };
  Form_Load();
  Form_Resize();
}

// Starts without a saved state, unpinned, and with the font, colour and paragraph settings of the
// tool environment. The font is set both for the selection and for the box as a whole.
void NotizFrm::Form_Load() {
  rueckgaengig_ = Zustand{};
  immerSichtbar_ = 0;
  const Notizformat f = werkzeugumgebung().notizformat();
  Nrtb->setBackColor(static_cast<uint32_t>(f.hintergrund));
  Nrtb->setSelFontName(f.schriftName);
  Nrtb->setSelFontSize(f.schriftGroesse);
  Nrtb->setSelBold(f.fett);
  Nrtb->setSelItalic(f.kursiv);
  Nrtb->setFontName(f.schriftName);
  Nrtb->setFontSize(f.schriftGroesse);
  Nrtb->setFontBold(f.fett);
  Nrtb->setFontItalic(f.kursiv);
  Nrtb->setSelTabCount(5);
  // The five tab stops lie at 320, 520, 720, 920 and 1120; their number is set beforehand.
  for (int i = 0; i < 5; ++i) Nrtb->setSelTabs(i, 200 * i + 320);
  Nrtb->setSelIndent(120);
  if (f.haengenderEinzug) Nrtb->setSelHangingIndent(600);
  // The fixed margin of 8000 is wider than the 7005 the window opens with.
  if (f.keinUmbruch) Nrtb->setRightMargin(8000);
}

void NotizFrm::Form_Resize() {
  // A minimized window has no useful client area, so the text box keeps its last size.
  if (windowState() == StateMinimized) return;
  Nrtb->setTop(Toolbar1->height());
  Nrtb->setWidth(scaleWidth());
  // A window lower than its toolbar leaves no room for the text.
  Nrtb->setHeight(std::max(0, scaleHeight() - Toolbar1->height()));
}

// Called on every change of the text, so printing is offered exactly while there is some.
void NotizFrm::Nrtb_Change() { Toolbar1->button(KnopfDrucken).setEnabled(Nrtb->TextLength() != 0); }

void NotizFrm::Nrtb_SelChange() {
  const bool auswahl = Nrtb->SelLength() != 0;
  for (int i : {KnopfAusschneiden, KnopfLoeschen, KnopfKopieren}) Toolbar1->button(i).setEnabled(auswahl);
}

// Must run before the text is altered. There is only one saved state, so each call replaces the
// previous one; the RTF form keeps the formatting as well as the words.
void NotizFrm::zustandMerken() {
  rueckgaengig_.rtf = Nrtb->TextRTF();
  rueckgaengig_.selStart = Nrtb->SelStart();
  rueckgaengig_.selLength = Nrtb->SelLength();
}

// Swaps the current state with the saved one, so a second click redoes what the first undid. The
// whole text is exchanged: anything typed since the last cut, delete or paste also goes, and comes
// back with the second click.
void NotizFrm::rueckgaengig() {
  // Taken before the text is replaced, otherwise the state to return to would be lost.
  Zustand jetzt{Nrtb->TextRTF(), Nrtb->SelStart(), Nrtb->SelLength()};
  Nrtb->setTextRTF(rueckgaengig_.rtf);
  // The positions belong to the restored text, so they are set after it.
  Nrtb->select(rueckgaengig_.selStart, rueckgaengig_.selLength);
  rueckgaengig_ = std::move(jetzt);
}

void NotizFrm::drucken() {
  if (Nrtb->TextLength() == 0) return;
  // A cancelled dialog or a printer's failure ends the printing without a message; a
  // print file that cannot be written is said, naming it.
  QString fehler;
  try {
    CommonDialog& d = werkzeugumgebung().dialog();  // the main window's common dialog
    // The dialog is shared with the main window, so the flags are assigned anew instead of added
    // to whatever its last use left there.
    d.flags = PrintReturnDc;
    if (Nrtb->SelLength() != 0) d.flags += PrintSelection;
    if (!d.showPrinter() || !d.printer) return;
    fehler = Nrtb->SelPrint(*d.printer);
  } catch (const TestScriptError&) {
    throw;
  } catch (...) {
  }
  if (!fehler.isEmpty()) msgBox(fehler, MsgOkOnly | MsgCritical);
}

// The state alternates between 0 and 1. Pinning passes the present position and size, so the
// window stays where it is, and the button's picture follows the state.
void NotizFrm::anheften() {
  immerSichtbar_ = 1 - immerSichtbar_;
  ToolBarButton& b = Toolbar1->button(KnopfAnheften);
  if (immerSichtbar_ == 1) {
    showTopmostAt(left(), top(), width(), height());
    b.setImage(BildAngeheftet);
  } else {
    setTopmost(false);
    b.setImage(BildNichtAngeheftet);
  }
}

// Buttons are told apart by their key, the same text constants as in the constructor's table. Cut,
// delete and paste save the state first and then enable undo; copy leaves the text alone and
// therefore keeps the earlier undo state.
void NotizFrm::Toolbar1_ButtonClick(ToolBarButton& button) {
  const QString key = button.key();
  if (key == QString::fromUtf8(texte::Ausschneiden)) {
    zustandMerken();
    setClipboardText(Nrtb->SelTextQ());
    Nrtb->setSelTextQ(QString());
    Toolbar1->button(KnopfRueckgaengig).setEnabled(true);
  } else if (key == QString::fromUtf8(texte::AllesLoeschen)) {
    zustandMerken();
    Nrtb->setSelTextQ(QString());
    Toolbar1->button(KnopfRueckgaengig).setEnabled(true);
  } else if (key == QString::fromUtf8(texte::Kopieren)) {
    setClipboardText(Nrtb->SelTextQ());
  } else if (key == QString::fromUtf8(texte::Einfuegen)) {
    zustandMerken();
    // The clipboard's text takes the place of the selection, or is inserted at the cursor if
    // nothing is selected.
    Nrtb->setSelTextQ(clipboardText());
    Toolbar1->button(KnopfRueckgaengig).setEnabled(true);
  } else if (key == QString::fromUtf8(texte::Rueckgaengig)) {
    rueckgaengig();
  } else if (key == QString::fromUtf8(texte::Drucken)) {
    drucken();
  } else if (key == QString::fromUtf8(texte::ImmerSichtbar)) {
    anheften();
  } else if (key == QString::fromUtf8(texte::Verbergen)) {
    // The window is only hidden, so the undo state and the pin setting remain along with the text.
    hide();
  }
}

}  // namespace tavrin::tools

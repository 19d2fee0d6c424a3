// The document window: life cycle, key preview, status bar, editor behaviour,
// formatting and the menu bar.
#include "shell/notepad.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <cfenv>
#include <cmath>

#include "disassembler/gui/shellschnittstelle.h"
#include "platform/colors.h"
#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/errorboundary.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "platform/richtext.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/bearbeiten.h"
#include "shell/compiler.h"
#include "shell/compileranbindung.h"
#include "shell/dateien.h"
#include "shell/disasmanbindung.h"
#include "shell/dialoge.h"
#include "shell/dokumentdatei.h"
#include "shell/editor.h"
#include "shell/faerben.h"
#include "shell/fenster.h"
#include "shell/globals.h"
#include "shell/hilfe.h"
#include "shell/mdi.h"
#include "shell/suchdialog.h"
#include "shell/suche.h"
#include "shell/texte.h"
#include "shell/zuletzt.h"
#include "tools/werkzeuge.h"
#include "wizards/assistenten.h"
#include "wizards/framework/registry.h"
#include "wizards/framework/uebergabe.h"
#include "wizards/framework/vorschau.h"

namespace tavrin::shell {

using namespace platform;

namespace {

// The mouse pointer over the bookmark margin: a red disc with a yellow highlight.
const QCursor& lesezeichenZeiger() {
  // The static is filled on the first call, when the application already exists, as QPixmap
  // requires, and later calls share the one cursor. The disc spans 6 to 26 in both directions, so
  // the hot spot at 16, 16 is its centre.
  static const QCursor zeiger = [] {
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 0, 0), 1.5));
    p.setBrush(QColor(220, 20, 20));
    p.drawEllipse(QRectF(6, 6, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 80));
    p.drawEllipse(QRectF(11, 10, 6, 5));
    return QCursor(pix, 16, 16);
  }();
  return zeiger;
}

// Keeps F1 in the editor for the window's key preview (help for the word at the
// caret) instead of the menu shortcut of "Hilfethemen".
class F1Vorrang : public QObject {
 public:
  using QObject::QObject;
  // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes F1
  // arrive as an ordinary key press, which Form_KeyDown handles. The result stays false in either
  // case, so the editor still sees the event.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) e->accept();
    return false;
  }
};

// The insert mode is shown only where something can be typed.
class EinfuegemodusNurBeiEingabe : public QObject {
 public:
  // The filter is a child of the editor and is deleted with it. It keeps a plain reference to the
  // panel, so the panel must stay alive as long as the editor can send events.
  EinfuegemodusNurBeiEingabe(QTextEdit* editor, StatusPanel& panel) : QObject(editor), panel_(panel) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::ReadOnlyChange) panel_.setVisible(!static_cast<QTextEdit*>(o)->isReadOnly());
    return false;
  }

 private:
  StatusPanel& panel_;
};

// Takes the key's own bit out of the modifier mask, so that 0 means no other modifier is down.
// With KeyShift, a mask of ShiftKey gives 0, while ShiftKey and CtrlKey together leave CtrlKey.
int ohneEigeneTaste(int keyCode, int shift) {
  if (keyCode == KeyShift) shift &= ~ShiftKey;
  if (keyCode == KeyControl) shift &= ~CtrlKey;
  if (keyCode == KeyMenu) shift &= ~AltKey;
  return shift;
}

// Half to the even neighbour, as font sizes are rounded.
int16_t geradeRunden(double v) {
  // nearbyint follows the current rounding mode of the thread, so that mode is set to nearest-even
  // for the one call and then put back. 8.5 becomes 8 and 9.5 becomes 10.
  const int alt = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(v);
  std::fesetround(alt);
  return static_cast<int16_t>(r);
}

}  // namespace

// ---------------------------------------------------------------- document list

int16_t FreierDokumentIndex() {
  // Slot 0 is never handed out, so n is the highest index in use. The lowest slot marked Geloescht
  // is taken first; otherwise both lists grow by one. From empty lists n is 0, they get size 2 and
  // the result is 1; from size 3 n is 2, they get size 4 and the result is 3.
  const size_t n = Dokumente.empty() ? 0 : Dokumente.size() - 1;
  for (size_t i = 1; i <= n && i < DokStatus.size(); ++i) {
    if (DokStatus[i].Geloescht) {
      DokStatus[i].Geloescht = false;
      return static_cast<int16_t>(i);
    }
  }
  if (Dokumente.empty()) Dokumente.resize(1);
  Dokumente.resize(n + 2);
  DokStatus.resize(n + 2);
  DokStatus[n + 1] = DokStatusEintrag{};
  return static_cast<int16_t>(n + 1);
}

void NeuesDokument() {
  const int16_t i = FreierDokumentIndex();
  AktDokument = i;
  auto* w = new frmNotePad();
  Dokumente[size_t(i)] = w;
  // index() reads the slot number back from this tag. It has to be set before show(), because
  // activation copies index() into AktDokument and an empty tag would give 0.
  w->setTag(QString::number(i));
  w->setCaption(QString::fromUtf8(texte::UnbenanntNr) + QString::number(i));
  w->show();
  // A reused slot still carries the flag of its previous document: closing sets only Geloescht,
  // and a document closed with "No" keeps Geaendert set. Without this line the new window could
  // ask about saving at once.
  DokStatus[size_t(i)].Geaendert = false;
  if (frmMDI* mdi = MDI()) mdi->ToolbarKnoepfe(1, mdi->Toolbar1->buttonCount(), true);
  ZuletztMenueLaden();
}

bool DokumenteOffen() {
  // Counts by the slot marks and not by the window pointers, so a window that has just marked its
  // slot in Form_Unload no longer counts although it still exists.
  for (size_t i = 1; i < DokStatus.size(); ++i)
    if (!DokStatus[i].Geloescht) return true;
  return false;
}

bool FormularGeladen(const QString& klasse) {
  for (Window* w : Window::loaded())
    if (w->className() == klasse) return true;
  return false;
}

frmNotePad* Dokument(int i) {
  // Callers may pass any number, including the 0 that AktDokument holds when no document is open.
  // A window that has been unloaded but not yet destroyed is also reported as null.
  if (i < 1 || size_t(i) >= Dokumente.size()) return nullptr;
  frmNotePad* w = Dokumente[size_t(i)].data();
  return w && !w->isUnloaded() ? w : nullptr;
}

namespace {

// The active document as the code wizards hand their program over to it.
class AktivesDokumentZiel : public wizards::Dokumentziel {
 public:
  frmNotePad* dokument = nullptr;
  RichTextBox* box = nullptr;
  std::string text() const override { return box->Text(); }
  void setText(std::string_view text) override { box->setText(text); }
  void voranstellen(std::string_view text) override { dokument->textVoranstellen(text); }
  void setSelStart(int position) override { box->setSelStart(position); }
  void makiereKommentare() override { MakiereKommentare(*box); }
};

}  // namespace

void DokumenteFuerAssistenten() {
  wizards::setAktivesDokument([]() -> wizards::Dokumentziel* {
    // One object serves all requests and is filled anew each time from AktDokument. The pointer is
    // therefore meant for immediate use: a later request redirects the same object to whichever
    // document is current then.
    static AktivesDokumentZiel ziel;
    frmNotePad* d = Dokument(AktDokument);
    if (!d) return nullptr;
    ziel.dokument = d;
    ziel.box = &d->RichTextBox1();
    return &ziel;
  });
  // The wizards' previews colour comments in the configured comment colour.
  wizards::setKommentarfarbeQuelle([] { return static_cast<platform::OleColor>(Kommentarfarbe()); });
}

Textfenster* alsTextfenster(Window* w) { return dynamic_cast<Textfenster*>(w); }

Textfenster* AktivesTextfenster() {
  frmMDI* mdi = MDI();
  // Null in three cases: there is no frame, no child is active, or the active child is not a text
  // window. Callers have to handle null, and several here fall back to their own rtb_.
  return mdi ? alsTextfenster(mdi->activeChild()) : nullptr;
}

// ---------------------------------------------------------------- the window

frmNotePad::frmNotePad() : Window(QStringLiteral("frmNotePad"), WindowKind::MdiChild) {
  setCaption(QStringLiteral("Unbenannt 1"));
  resize(11000, 7200);

  StatusBar1 = new StatusBar(this, QStringLiteral("StatusBar1"));
  StatusBar1->addPanel(QStringLiteral("StbarZeile"), QStringLiteral("Zeile 1"), PanelText, 1800);
  StatusPanel& ins = StatusBar1->addPanel(QString(), QString::fromUtf8(texte::Einfuegemodus), PanelIns, 900);
  ins.setToolTipText(QString::fromUtf8(texte::EinfuegemodusTipp));
  StatusBar1->onPanelClick = [this](StatusPanel& p) { StatusBar1_PanelClick(p); };

  ProgressBar1 = new ProgressBar(this, QStringLiteral("ProgressBar1"));
  ProgressBar1->setVisible(false);

  rtb_ = new RichTextBox(surface());
  rtb_->setObjectName(QStringLiteral("RichTextBox1"));
  // Sources of tens of thousands of lines: a key costs the same wherever the caret is.
  rtb_->useParagraphLayout();
  // The second box stays hidden. Form_QueryUnload uses it to hold a copy of the text from which
  // the bookmarks are taken before writing.
  rtb2_ = new RichTextBox(surface());
  rtb2_->setObjectName(QStringLiteral("Rtb2"));
  rtb2_->useParagraphLayout();
  rtb2_->hide();
  rtb_->editor()->installEventFilter(new F1Vorrang(rtb_));
  rtb_->editor()->installEventFilter(new EinfuegemodusNurBeiEingabe(rtb_->editor(), ins));
  zeilen_ = new Zeilenzaehler(*rtb_);
  // zeileAnzeigen starts this timer while the line number is only an estimate, and the ticks go on
  // until zeileNachholen gets an exact one.
  zeileNachholen_ = new QTimer(rtb_);
  zeileNachholen_->setInterval(100);
  QObject::connect(zeileNachholen_, &QTimer::timeout, rtb_, [this] { zeileNachholen(); });
  // Scratch grid of the disassembler, never shown.
  MfgSort = new FlexGrid(surface());
  MfgSort->setObjectName(QStringLiteral("MfgSort"));
  MfgSort->hide();

  // The order matters from here on. The editor's handlers switch mnuECut, mnuECopy and mnuEDelete
  // and use the line counter and the timer without a null check, so all of these must exist before
  // the signals are connected and Form_Load formats the box.
  menuesAnlegen();
  verbindeEditor();

  onActivate = [this] { Form_Activate(); };
  onResize = [this] { Form_Resize(); };
  onQueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
  onUnload = [this](int& cancel) { Form_Unload(cancel); };
  Form_Load();
}

frmNotePad::~frmNotePad() = default;

// A tag that is no number gives 0, the slot that FreierDokumentIndex never hands out.
int16_t frmNotePad::index() const { return static_cast<int16_t>(tag().toInt()); }

void frmNotePad::verbindeEditor() {
  RichTextBox* r = rtb_;
  connect(r, &RichTextBox::Change, this, [this] { guarded([this] { RichTextBox1_Change(); }); });
  connect(r, &RichTextBox::SelChange, this, [this] {
    guarded([this] { RichTextBox1_SelChange(); });
    // Moves made while the handler is quiet (find, replace, the text commands) show
    // their line once they are done.
    if (SelChangeAus && !zeileAusstehend_) {
      // The flag lets one queued call stand for any number of moves. A replace that moves the
      // caret a thousand times before the event loop runs again updates the status bar once.
      zeileAusstehend_ = true;
      QTimer::singleShot(0, this, [this] {
        zeileAusstehend_ = false;
        guarded([this] { zeileAnzeigen(); });
      });
    }
  });
  connect(r, &RichTextBox::Click, this, [this] { guarded([this] { RichTextBox1_Click(); }); });
  connect(r, &RichTextBox::KeyDown, this, [this](int& keyCode, int shift) {
    guarded([&] {
      // The window sees the key before the editor's handler, and both share keyCode by reference.
      // Setting it to 0, as F1 does, keeps the key from RichTextBox1_KeyDown.
      Form_KeyDown(keyCode, shift);
      if (keyCode != 0) RichTextBox1_KeyDown(keyCode, shift);
    });
  });
  connect(r, &RichTextBox::KeyPress, this, [this](int& keyAscii) {
    guarded([&] { RichTextBox1_KeyPress(keyAscii); });
  });
  connect(r, &RichTextBox::KeyUp, this, [this](int& keyCode, int shift) {
    guarded([&] {
      Form_KeyUp(keyCode, shift);
      RichTextBox1_KeyUp(keyCode, shift);
    });
  });
  connect(r, &RichTextBox::MouseDown, this, [this](int b, int s, double x, double y) {
    guarded([&] { RichTextBox1_MouseDown(b, s, x, y); });
  });
  connect(r, &RichTextBox::MouseMove, this, [this](int b, int s, double x, double y) {
    guarded([&] { RichTextBox1_MouseMove(b, s, x, y); });
  });
  connect(r, &RichTextBox::MouseUp, this, [this](int b, int s, double x, double y) {
    guarded([&] { RichTextBox1_MouseUp(b, s, x, y); });
  });
  connect(r, &RichTextBox::UndoRedo, this, [this](int start, int removed, int added) {
    guarded([&] { RichTextBox1_UndoRedo(start, removed, added); });
  });
}

void frmNotePad::ladeStandard() {
  // Formatting can raise Change, which would mark an untouched document as edited. This runs at
  // load and again whenever a caret event finds the text empty, so that typing into an emptied
  // document starts in the configured font.
  ChangeAus = true;
  RichTextBox& r = *rtb_;
  r.setBackColor(static_cast<uint32_t>(Farben()[1]));
  const Schrift& s = EditorSchrift();
  r.setSelFontName(s.Name);
  r.setSelFontSize(s.Groesse);
  r.setSelBold(s.Fett);
  r.setSelItalic(s.Kursiv);
  r.setFontName(s.Name);
  r.setFontSize(s.Groesse);
  r.setFontBold(s.Fett);
  r.setFontItalic(s.Kursiv);
  r.setSelTabCount(5);
  // Fixed stops in steps of 200: 320, 520, 720, 920 and 1120. DokumentFormatieren and the paste
  // handling use Tabstopp instead, which takes the font size into account.
  for (int i = 0; i < 5; ++i) r.setSelTabs(i, 200 * i + 320);
  r.setSelIndent(120);
  if (OptHaengenderEinzug()) r.setSelHangingIndent(600);
  if (OptKeinUmbruch()) r.setRightMargin(12000);
  ChangeAus = false;
  if (zeilen_) zeilen_->zuruecksetzen();
}

void frmNotePad::Form_Load() {
  ladeStandard();
  setKeyPreview(true);
  LesezeichenRtfErstellen();
  // A window created later shows the recent files at once.
  ZuletztMenueLaden();
}

void frmNotePad::Form_Activate() {
  if (frmMDI* mdi = MDI()) mdi->ToolbarKnoepfe(1, mdi->Toolbar1->buttonCount(), true);
  // Has to come before SchaltflaechenAktualisieren, which looks up the document through
  // AktDokument and would otherwise read the selection of the window that was active before.
  AktDokument = index();
  SchaltflaechenAktualisieren();
  SuchDialogUndoVerbergen();
}

void frmNotePad::SchaltflaechenAktualisieren() {
  // The selection comes from the current document, which need not be this window. While no valid
  // document is registered, for instance during construction, the window's own box is used.
  frmNotePad* akt = Dokument(AktDokument);
  RichTextBox& r = akt ? akt->RichTextBox1() : *rtb_;
  const bool s = r.SelLength() >= 1;
  mnuECut->setEnabled(s);
  mnuECopy->setEnabled(s);
  mnuEDelete->setEnabled(s);
  if (frmMDI* mdi = MDI()) {
    if (ToolBarButton* b = mdi->Toolbar1->button(QStringLiteral("TbrCut"))) b->setEnabled(s);
    if (ToolBarButton* b = mdi->Toolbar1->button(QStringLiteral("TbrCopy"))) b->setEnabled(s);
  }
  SuchDialogAuswahl(s);
}

void frmNotePad::Form_Resize() {
  // A minimised window or one without height keeps its old layout, since a height computed from it
  // would be useless.
  if (windowState() == StateMinimized || scaleHeight() == 0) return;
  RichTextBox& r = *rtb_;
  r.setLeft(0);
  r.setTop(0);
  // At a height of 500 or less the editor keeps its previous height, so subtracting the status bar
  // cannot make it negative or tiny.
  if (scaleHeight() > 500) r.setHeight(scaleHeight() - StatusBar1->height());
  r.setWidth(scaleWidth());
  // Without the option the text wraps at the window's edge (the control's own edge).
  r.setRightMargin(OptKeinUmbruch() ? scaleWidth() + 8000 : 0);
  // A new width or margin can change the layout that the counter works from, so it starts afresh.
  // No null check is needed: onResize is assigned after the counter has been created.
  zeilen_->zuruecksetzen();
}

void frmNotePad::Form_QueryUnload(int& cancel, int) {
  // A run in progress reads the documents between its lines.
  if (!schliessenErlaubt()) {
    cancel = 1;
    return;
  }
  const int16_t i = index();
  // Returning with cancel untouched lets the window close. An unchanged document, or one whose
  // index has no status entry, closes without a question.
  if (size_t(i) >= DokStatus.size() || !DokStatus[size_t(i)].Geaendert) return;
  frmMDI* mdi = MDI();
  const QString frage = QString::fromUtf8(texte::TextGeaendert1) + QLatin1Char('"') + caption() + QLatin1Char('"') +
                        QString::fromUtf8(texte::TextGeaendert2) + QStringLiteral("\r\n\r\n") +
                        QString::fromUtf8(texte::AenderungenSpeichern);
  const int antwort = msgBox(frage, MsgYesNoCancel | MsgExclamation, mdi ? mdi->caption() : QString());
  if (antwort == MsgCancel) {
    cancel = 1;
    return;
  }
  // Only "Yes" goes on to saving. "No" leaves cancel at its old value, so the window closes and
  // the edits are dropped.
  if (antwort != MsgYes) return;
  const Dokumentname dok{caption()};
  // The target is chosen in this order: an unnamed document asks for a name, a caption for which
  // the disassembler offers a suggestion asks with that suggestion, and otherwise the file named
  // in the caption is overwritten without a dialog.
  const QString vorschlag = disasm::gui::erstesSpeichernVorschlag(caption(), BildVerzeichnis);
  const QString name = dok.unbenannt()         ? SpeichernUnterDialog(QString::fromUtf8(texte::Unbenannt))
                       : !vorschlag.isEmpty() ? SpeichernUnterDialog(vorschlag)
                                              : dok.datei();
  // Without a name, or when the file cannot be written, the edits stay open.
  if (name.isEmpty()) {
    cancel = 1;
    return;
  }
  try {
    // Bookmarks are pictures inside the text and must not reach the file. They are removed from a
    // copy in the hidden box, so the visible text keeps them if writing fails and the window stays
    // open.
    RichTextBox* quelle = rtb_;
    if (HatLesezeichen(*rtb_)) {
      rtb2_->setTextRTF(rtb_->TextRTF());
      LesezeichenEntfernen(*rtb2_);
      quelle = rtb2_;
    }
    TextDateiSchreiben(*quelle, name);
  } catch (const runtime::Error& e) {
    msgBox(SpeicherFehlerText(e, name));
    cancel = 1;
    return;
  }
  // Reached only after a successful write, so a failed or cancelled save does not enter the name
  // in the recent files.
  ZuletztAktualisieren(name);
}

void frmNotePad::Form_Unload(int&) {
  const int16_t i = index();
  // The slot is marked and not erased, because erasing it would shift the indexes that the other
  // windows carry in their tags. FreierDokumentIndex hands it out again later.
  if (size_t(i) < DokStatus.size()) DokStatus[size_t(i)].Geloescht = true;
  if (DokumenteOffen()) return;
  KeinDokument = true;
  AktDokument = 0;
  // From here on the last document has gone. The search dialog stays open if a listing window is
  // still loaded, since that can be searched too.
  if (!FormularGeladen(QStringLiteral("frmListing"))) SuchDialogSchliessen();
  // Buttons 1 to 5 stay visible without a document; those from 6 upwards come back with the next
  // Form_Activate or NeuesDokument.
  if (frmMDI* mdi = MDI()) mdi->ToolbarKnoepfe(6, mdi->Toolbar1->buttonCount(), false);
  ZuletztMenueLaden();
}

void frmNotePad::Form_KeyDown(int& keyCode, int shift) {
  if (keyCode == KeyF1) {
    // The word is looked up in the active text window, which can be of another kind than this one.
    // F1 is swallowed below even when there is no such window.
    if (Textfenster* w = AktivesTextfenster()) {
      QString wort = w->RichTextBox1().TextQ();
      int pos = w->RichTextBox1().SelStart();
      WortAnPosition(wort, pos);
      SchluesselwortHilfe(wort);
    }
    keyCode = 0;
  }
  // While a modifier is held, caret moves are not handled, so extending a selection with Shift and
  // the arrows is not disturbed by the colouring, which selects text itself. modifierAus_ records
  // that a key caused the silence, which lets a later key or click without modifiers end it.
  if (shift != 0) {
    SelChangeAus = true;
    modifierAus_ = true;
  } else if (modifierAus_) {
    // The modifier went up in another window (a dialog its shortcut opened).
    modifierLosgelassen();
  }
}

void frmNotePad::Form_KeyUp(int& keyCode, int shift) {
  // True once the last modifier is up. For Ctrl+End, releasing End still leaves CtrlKey and
  // nothing happens; releasing Ctrl then gives 0 and the caret handling is made up for. After a
  // plain key only the flag is cleared.
  if (ohneEigeneTaste(keyCode, shift) == 0) {
    SelChangeAus = false;
    // Ctrl+End and the like moved the caret while the modifier was held.
    if (modifierAus_) modifierLosgelassen();
  }
  // The caret handler was quiet while a modifier was down, so a selection made with Shift shows up
  // in the cut and copy buttons only through this call.
  SchaltflaechenAktualisieren();
}

int frmNotePad::zeileAnzeigen() {
  bool genau = true;
  const int L = rtb_->TextLength() == 0 ? 1 : zeilen_->zeile(rtb_->SelStart(), &genau) + 1;
  if (StatusPanel* p = StatusBar1->panel(QStringLiteral("StbarZeile")))
    p->setText(QString::fromUtf8(texte::Zeile) + QString::number(L));
  // The timer below is started only when it is not already running: start() on a running timer
  // begins the interval again, so steady caret moves would keep putting the correction off.
  zeileGezeigt_ = L;
  // Lines above that the layout has not reached are estimated: counting them now would
  // lay out the text up to the caret while the user waits.
  if (genau) zeileNachholen_->stop();
  else if (!zeileNachholen_->isActive()) zeileNachholen_->start();
  return L;
}

void frmNotePad::zeileNachholen() {
  // Runs on each tick until the number is exact. If 1200 was shown and the count now gives 1203,
  // both the display and LetzteZeile move to 1203. Otherwise the next caret event on the same line
  // would look like a change of line and start the recolouring.
  bool genau = true;
  const int L = rtb_->TextLength() == 0 ? 1 : zeilen_->zeile(rtb_->SelStart(), &genau) + 1;
  if (genau) zeileNachholen_->stop();
  if (L == zeileGezeigt_) return;
  if (StatusPanel* p = StatusBar1->panel(QStringLiteral("StbarZeile")))
    p->setText(QString::fromUtf8(texte::Zeile) + QString::number(L));
  // The caret has not changed its line: only its number was corrected.
  if (LetzteZeile == zeileGezeigt_) LetzteZeile = L;
  zeileGezeigt_ = L;
}

void frmNotePad::modifierLosgelassen() {
  modifierAus_ = false;
  // Both flags must be down before the call, since RichTextBox1_SelChange returns at once while
  // SelChangeAus is set.
  SelChangeAus = false;
  RichTextBox1_SelChange();
}

// ---------------------------------------------------------------- editor behaviour

void frmNotePad::RichTextBox1_Change() {
  // Set while the program itself colours or formats text. Such changes must neither mark the
  // document as edited nor start another recolouring.
  if (ChangeAus) return;
  const int16_t i = index();
  if (size_t(i) < DokStatus.size()) DokStatus[size_t(i)].Geaendert = true;
  // The range below ends two characters before the caret's line, in front of the CR LF, so the
  // line being typed in is left out. Pasting "nop" and a line break at position 0 puts the caret's
  // line at 5, and the range is 0 to 3.
  RichTextBox& r = *rtb_;
  // Lines put in above the caret's line (a paste, a drop) took the colour of the text
  // beside them: they get the colours typed lines end up with.
  if (const int von = r.ChangedSpan().first; von >= 0)
    if (const int zeile = ZeileUm(r, r.SelStart()).start; von < zeile) zeilenFaerben(von, zeile - 2);
  if (ZeileGefaerbt) return;
  // Set before painting: if the new colour raises Change again, that call stops at the check
  // above. It also means that a line is painted black at its first edit and not at every key.
  ZeileGefaerbt = true;
  // The control may report a pending change inside the caret-move handling: keep its
  // quiet flag as it was.
  const bool selAus = SelChangeAus;
  SelChangeAus = true;
  const int s = r.SelStart(), l = r.SelLength();
  // Painting needs a selection of its own, so the user's selection is stored along with the end at
  // which the caret stands. Without that, a selection extended to the left would go on growing
  // from the wrong end.
  const bool links = r.caretAtSelStart();
  const Zeile z = ZeileUm(r, s);
  r.select(z.start, z.ende - z.start);
  r.setSelColor(Black);
  r.select(s, l, links);
  SelChangeAus = selAus;
  // Tells RichTextBox1_SelChange that the comment of this line has lost its colour and needs it
  // back once the caret moves to another line.
  ZeileGeaendert = true;
}

// Completes the colouring cycle. The first edit paints a line black, leaving it colours its
// comment again, and entering a line checks whether its comment has the right colour. The method
// moves the selection for this, so SelChangeAus is set around those steps to keep it from calling
// itself.
void frmNotePad::RichTextBox1_SelChange() {
  if (SelChangeAus) return;
  RichTextBox& r = *rtb_;
  if (r.TextLength() == 0) {
    ladeStandard();
    return;
  }
  // A caret event also makes this document the current one, and it must do so before the buttons
  // are refreshed from AktDokument.
  AktDokument = index();
  SchaltflaechenAktualisieren();
  const int L = zeileAnzeigen();
  const int s = r.SelStart(), l = r.SelLength();
  // A selection the user grows leftwards keeps its caret at the start.
  const bool links = r.caretAtSelStart();
  const uint32_t kommentar = static_cast<uint32_t>(Farben()[10]);
  if (L != LetzteZeile) {
    LetzteZeile = L;
    ZeileGefaerbt = false;
    if (ZeileGeaendert) {
      ZeileGeaendert = false;
      SelChangeAus = true;
      // The line just left is found by a remembered position and not by its number, which may have
      // been an estimate. In "mov a,b ;x" the semicolon is at offset 8, so the colour goes from
      // there to the end of the line; a line without a comment stays black.
      const Zeile vorher = ZeileUm(r, LetztePosition);
      if (vorher.semikolon >= 0) {
        r.select(vorher.semikolon, vorher.ende - vorher.semikolon);
        ChangeAus = true;
        r.setSelColor(kommentar);
        ChangeAus = false;
        r.select(s, 0);
      }
      SelChangeAus = false;
    }
  }
  if (!ZeileGefaerbt) {
    SelChangeAus = true;
    const Zeile z = ZeileUm(r, s);
    if (z.semikolon >= 0) {
      // Testing the semicolon alone is enough to see whether the comment is coloured, and an
      // already coloured line is not painted again when the caret merely passes through.
      r.select(z.semikolon, 1);
      // A pending text change reported just now has painted the line black.
      if (!ZeileGefaerbt && r.SelColor() != Kommentarfarbe()) {
        r.select(z.semikolon, z.ende - z.semikolon);
        ChangeAus = true;
        r.setSelColor(kommentar);
        ChangeAus = false;
      }
      r.select(s, 0);
    }
    // Stored only while the line is not marked as edited. During typing it therefore keeps a
    // position from before the first edit, which is what the colouring on leaving the line starts
    // from.
    LetztePosition = s;
    r.select(s, l, links);
    SelChangeAus = false;
  }
  r.setHelpContextID(109);
}

void frmNotePad::RichTextBox1_KeyDown(int& keyCode, int shift) {
  // Keys with codes below F1, such as letters and arrows, reset this search state. Function keys
  // keep it, so F3 can continue a search.
  if (keyCode < KeyF1) suchzustand().SucheUmlauf = 0;
  // The caret position before the control acts on the key. After a paste, RichTextBox1_KeyUp takes
  // it as the start of the inserted text.
  PositionVorTaste = rtb_->SelStart();
  // Known when it goes down: Ctrl or Shift may be let go before the key itself.
  einfuegenTaste_ = (keyCode == KeyInsert && shift == ShiftKey) || (keyCode == 'V' && shift == CtrlKey);
}

void frmNotePad::RichTextBox1_KeyPress(int& keyAscii) {
  RichTextBox& r = *rtb_;
  // Only Enter without a selection in an unlocked text is handled here. At the very start of the
  // text, and for all other keys, the control does its own work.
  if (keyAscii != 13 || r.Locked() || r.SelLength() != 0 || r.SelStart() == 0) return;
  SelChangeAus = true;
  const int p = r.SelStart();
  const Zeile z = ZeileUm(r, p);
  const bool amAnfang = z.start == p;
  // The tabs at the line's start, up to the caret unless it stood at the line start.
  int n = 0;
  // The limit keeps tabs to the right of the caret from being counted, since they move down with
  // the text. With two tabs before "nop" and the caret after the first, n is 1, and the new line
  // gets one tab plus the one that moved: again two.
  const int grenze = amAnfang ? int(z.text.size()) : p - z.start;
  while (n < grenze && z.text[n] == QLatin1Char('\t')) ++n;
  const QString tabs(n, QLatin1Char('\t'));
  r.select(p, 0);
  // At the line start the new line goes in above, holding only the tabs, and the old line moves
  // down unchanged. Elsewhere the break comes first and the tabs indent the text that follows the
  // caret.
  r.setSelTextQ(amAnfang ? tabs + QStringLiteral("\r\n") : QStringLiteral("\r\n") + tabs);
  // Clearing the key stops the control from adding a line break of its own.
  keyAscii = 0;
  // The caret handler was kept quiet during the insertion and is called once by hand at the end.
  // With this flag set it colours the comment of the line that Enter has just left.
  ZeileGeaendert = true;
  SelChangeAus = false;
  RichTextBox1_SelChange();
}

void frmNotePad::RichTextBox1_KeyUp(int& keyCode, int shift) {
  RichTextBox& r = *rtb_;
  if ((keyCode == KeyInsert || keyCode == 'V') && einfuegenTaste_) {
    einfuegenTaste_ = false;
    // The pasted text in the editor's font, black, with the editor's tab stops.
    r.beginUpdate();
    // The pasted text lies between the caret position before the key and the present one. A paste
    // of 12 characters at 40 leaves the caret at 52, and 40 to 52 is formatted.
    const int q = r.SelStart();
    r.select(PositionVorTaste, q - PositionVorTaste);
    // The paste itself has already been reported as a change. Formatting it must not count as
    // another edit or turn the caret's line black again.
    ChangeAus = true;
    const Schrift& s = EditorSchrift();
    r.setSelTabCount(5);
    for (int i = 0; i < 5; ++i) r.setSelTabs(i, Tabstopp(i, s.Groesse));
    r.setSelIndent(120);
    r.setSelFontName(s.Name);
    r.setSelFontSize(s.Groesse);
    r.setSelBold(s.Fett);
    r.setSelItalic(s.Kursiv);
    r.setSelColor(Black);
    // Its lines above the caret's line as typed lines end up: their comments coloured.
    if (const int zeile = ZeileUm(r, q).start; PositionVorTaste < zeile) zeilenFaerben(PositionVorTaste, zeile - 2);
    r.select(q, 0);
    ChangeAus = false;
    PositionVorTaste = q;
    r.endUpdate();
  } else if (shift == AltKey && keyCode == 'S') {
    r.UpTo("\r\n", false);
    r.Span("\r\n", true, true);
    // Adds the CR LF, so that the line is selected together with its break.
    r.setSelLength(r.SelLength() + 2);
  } else if (shift == AltKey && keyCode == 'W') {
    r.Span(" .?!:", true);
  }
}

void frmNotePad::RichTextBox1_Click() {
  suchzustand().SucheUmlauf = 0;
  suchzustand().SucheUmlaufStufe = 0;
}

void frmNotePad::RichTextBox1_MouseDown(int button, int shift, double, double) {
  // The counterpart to the check in Form_KeyDown: if the modifier went up in another window, the
  // first click without one ends the quiet state.
  if (modifierAus_ && shift == 0) modifierLosgelassen();
  if (button == RightButton) popupMenu(*mnuEdit);
}

void frmNotePad::RichTextBox1_MouseMove(int, int, double x, double) {
  if (!OptLesezeichen()) return;
  const long xr = std::lround(x);
  // The strip from 0 to 100 at the left edge is the one in which RichTextBox1_MouseUp toggles a
  // bookmark. An empty text has no line to mark, so the pointer stays normal.
  if (rtb_->TextLength() > 0 && xr > 0 && xr < 100) rtb_->setMousePointer(lesezeichenZeiger());
  else rtb_->resetMousePointer();
}

void frmNotePad::RichTextBox1_MouseUp(int, int, double x, double) {
  if (!OptLesezeichen() || x == 0 || x >= 100 || rtb_->TextLength() == 0) return;
  lesezeichenUmschalten();
}

void frmNotePad::lesezeichenUmschalten() {
  RichTextBox& r = *rtb_;
  // Bookmarks are not part of the saved text, so setting or removing one must not mark the
  // document as edited.
  ChangeAus = true;
  bool entfernt = false;
  // A bookmark is three pictures in a row at the caret. Each deletion brings the next one to the
  // same position, so the caret need not advance. The loop stops at the first character that is no
  // picture, which leaves the line's own text alone.
  for (int k = 0; k < 3; ++k) {
    r.setSelLength(1);
    if (r.SelRTF().find("{\\pict") == std::string::npos) break;
    r.setSelText("");
    entfernt = true;
  }
  // A character that is no picture stays, unselected: the caret stays at the line's start.
  r.setSelLength(0);
  // On an unmarked line the loop ends in its first round with entfernt still false, and three
  // pictures go in. On a marked line they have just been removed and nothing is added.
  if (!entfernt)
    for (int k = 0; k < 3; ++k) r.setSelRTF(LesezeichenRtf);
  ChangeAus = false;
}

void frmNotePad::textVoranstellen(std::string_view text) {
  // The change handling colours its lines as it colours any text put in above the caret.
  rtb_->setSelStart(0);
  rtb_->setSelText(text);
}

// Undo and redo put text back as it was: its lines show their comments as loading
// shows them, and the line that was being edited gets its colour back too. No line
// counts as edited until the user types again.
void frmNotePad::RichTextBox1_UndoRedo(int start, int removed, int added) {
  // The old value is stored and put back at the end, since the flag may already be set when an
  // undo is reported.
  const bool changeAus = ChangeAus;
  ChangeAus = true;
  rtb_->beginUpdate();
  zeilenFaerben(start, start + added);
  if (ZeileGeaendert) {
    // Carries the position of the edited line over the replacement. With start 10, removed 4 and
    // added 1, position 20 becomes 17, position 12 falls back to 10, and position 8 stays.
    int p = LetztePosition;
    if (p >= start + removed) p += added - removed;
    else if (p > start) p = start;
    zeilenFaerben(p, p);
  }
  rtb_->endUpdate();
  ChangeAus = changeAus;
  ZeileGeaendert = false;
  // Lets the next edit paint its line black again and makes the next caret event check the colour
  // of the line it finds.
  ZeileGefaerbt = false;
  LetztePosition = rtb_->SelStart();
}

void frmNotePad::zeilenFaerben(int von, int bis) { ZeilenFaerben(*rtb_, von, bis); }

void frmNotePad::StatusBar1_PanelClick(StatusPanel& panel) {
  // The insert mode panel was added with an empty key, so a click on it does nothing here.
  if (panel.key() == QLatin1String("StbarZeile")) GeheZuZeile();
}

// ---------------------------------------------------------------- formatting

void frmNotePad::DokumentFormatieren() {
  // Works on the active text window, which may be a different one or of another kind; this
  // document's box is only the fallback.
  Textfenster* aktiv = AktivesTextfenster();
  RichTextBox& r = aktiv ? aktiv->RichTextBox1() : *rtb_;
  const QString titel = MDI() && MDI()->activeChild() ? MDI()->activeChild()->caption() : caption();
  // Only the start of the selection is kept. After formatting the caret stands there with nothing
  // selected.
  const int p = r.SelStart();
  r.beginUpdate();
  // Both quiet flags cover the whole run: selecting everything must not start the line colouring,
  // and new formatting must not mark the document as edited.
  SelChangeAus = true;
  r.select(0, r.TextLength());
  ChangeAus = true;
  const Schrift& s = EditorSchrift();
  // The first 14 characters of the caption decide the layout. Disassembly windows get six stops
  // from a fixed table and a wide hanging indent; other texts get five stops that depend on the
  // font size.
  if (titel.left(14) != QString::fromUtf8(texte::Disassembling)) {
    r.setSelTabCount(5);
    for (int i = 0; i < 5; ++i) r.setSelTabs(i, Tabstopp(i, s.Groesse));
    r.setSelIndent(120);
    r.setSelHangingIndent(OptHaengenderEinzug() ? 600 : 0);
  } else {
    r.setSelTabCount(6);
    for (int i = 0; i < 6; ++i) r.setSelTabs(i, DisassemblingTabs[i]);
    r.setSelIndent(100);
    r.setSelHangingIndent(1945);
  }
  r.setSelFontName(s.Name);
  r.setSelFontSize(s.Groesse);
  r.setSelBold(s.Fett);
  r.setSelItalic(s.Kursiv);
  // Wipes all comment colours as well, so the comments have to be marked after this step and not
  // before it.
  r.setSelColor(Black);
  if (frmNotePad* d = Dokument(AktDokument)) MakiereKommentare(d->RichTextBox1());
  // Set again so that putting the caret back is quiet, whatever state the comment colouring left
  // the flag in.
  SelChangeAus = true;
  r.select(p, 0);
  ChangeAus = false;
  r.endUpdate();
  SelChangeAus = false;
}

void frmNotePad::mnuFont_Click() {
  auto& d = CMDialog1();
  const Schrift& s = EditorSchrift();
  d.flags = 3;
  d.fontName = fromAnsi(s.Name);
  d.fontSize = s.Groesse;
  d.fontBold = s.Fett;
  d.fontItalic = s.Kursiv;
  // A cancelled dialog leaves the stored font as it was, but the text is formatted afresh either
  // way.
  if (d.showFont()) {
    Schrift& neu = EditorSchrift();
    neu.Name = toAnsi(d.fontName);
    // The size is stored as a whole number, so a fractional choice is rounded here, with halves
    // going to the even neighbour.
    neu.Groesse = geradeRunden(d.fontSize);
    neu.Fett = d.fontBold;
    neu.Kursiv = d.fontItalic;
  }
  DokumentFormatieren();
}

// ---------------------------------------------------------------- commands

void frmNotePad::mnuEDelete_Click() {
  Textfenster* aktiv = AktivesTextfenster();
  RichTextBox& r = aktiv ? aktiv->RichTextBox1() : *rtb_;
  const int s = r.SelStart();
  // With the caret at the end of the text there is nothing after it to delete.
  if (s == r.TextLength()) return;
  if (r.SelLength() == 0) {
    r.select(s, 1);
    // A CR alone cannot be selected: the line break goes as one.
    if (r.SelLength() == 0 || r.SelTextQ().startsWith(QLatin1Char('\r'))) r.select(s, 2);
  }
  r.setSelTextQ(QString());
  // An emptied text has no formatted characters left, so the format is applied again for whatever
  // is typed next.
  if (r.TextLength() == 0) DokumentFormatieren();
}

void frmNotePad::mnuWleft_Click() { FensterLinks(); }

void frmNotePad::mnuRecentFile_Click(int index) {
  MenuItem* m = menuItem(QStringLiteral("mnuRecentFile"), index);
  // The menu entry's caption is the file name itself. It is copied first, so loading and
  // reordering use the same text even if the menu is rewritten in between.
  if (!m) return;
  const QString name = m->caption();
  DateiLaden(name);
  ZuletztNachOben(name, index);
}

// ---------------------------------------------------------------- menu bar

void frmNotePad::menuesAnlegen() {
  // Entries passed through this start out greyed and get no handler in this method.
  auto fehlt = [](MenuItem* m) { m->setEnabled(false); };
  auto hilfe = [](MenuItem* m, int kontext) { m->setHelpContextId(kontext); };

  MenuItem* file = menus().addMenu(QStringLiteral("mnuFile"), QStringLiteral("&Datei"));
  file->addItem(QStringLiteral("mnuFNew"), QStringLiteral("&Neu"))->onClick = [] { NeuesDokument(); };
  file->addItem(QStringLiteral("mnuFOpen"), QStringLiteral("Programm ö&ffnen..."), QKeySequence("Ctrl+F"))->onClick =
      [] { QuelldateiOeffnen(); };
  fehlt(file->addItem(QStringLiteral("mnuLOpen"), QStringLiteral("&Listing öffnen..."), QKeySequence("Ctrl+L")));
  file->addItem(QStringLiteral("MnuHexDump"), QStringLiteral("&Hexdatei öffnen..."), QKeySequence("Ctrl+H"))
      ->onClick = [] { HexdateiOeffnen(); };
  file->addItem(QStringLiteral("MnBinDump"), QStringLiteral("Binärd&atei öffnen..."), QKeySequence("Ctrl+B"))
      ->onClick = [] { BinaerdateiOeffnen(); };
  file->addItem(QStringLiteral("MnInclude"), QStringLiteral("Include Datei einfügen..."))->onClick = [] { IncludeDialogZeigen(); };
  file->addItem(QStringLiteral("MnMain"), QStringLiteral("Projektdateinamen einfügen..."))->onClick = [] { PartOfDialogZeigen(); };
  file->addSeparator(QStringLiteral("mnuFSep0"));
  file->addItem(QStringLiteral("mnuFSave"), QStringLiteral("&Speichern"))->onClick = [] { mnuFSave_Click(); };
  file->addItem(QStringLiteral("mnuFSaveAs"), QStringLiteral("Speichern &unter..."), QKeySequence("Ctrl+U"))->onClick =
      [] { mnuFSaveAs_Click(); };
  file->addSeparator(QStringLiteral("mnuFSep1"));
  file->addItem(QStringLiteral("MnDateivergleich"), QStringLiteral("Dateien &vergleichen..."))->onClick = [] {
    DateivergleichZeigen();
  };
  file->addItem(QStringLiteral("MnCPUeinsehen"), QStringLiteral("&CPU-Datei einsehen"))->onClick = [] { CpuDateiZeigen(); };
  file->addItem(QStringLiteral("mnuFClose"), QStringLiteral("S&chließen"))->onClick = [this] { unload(); };
  file->addSeparator(QStringLiteral("mnuFSep2"));
  file->addItem(QStringLiteral("MnFDrucken"), QStringLiteral("&Drucken..."))->onClick = [] { Drucken(); };
  file->addSeparator(QStringLiteral("mnuFSep3"));
  file->addItem(QStringLiteral("mnuFExit"), QStringLiteral("&Beenden"))->onClick = [] { ProgrammBeenden(); };
  // Index 0 is the separator and 1 to 8 are places for file names. All are created hidden, under
  // one name, and mnuRecentFile_Click finds its entry by that name and index.
  for (int i = 0; i <= 8; ++i) {
    MenuItem* m = i == 0 ? file->addSeparator(QStringLiteral("mnuRecentFile"), 0)
                         : file->addItem(QStringLiteral("mnuRecentFile"), QStringLiteral("RecentFile%1").arg(i), {}, i);
    m->setVisible(false);
    if (i > 0) m->onClick = [this, i] { mnuRecentFile_Click(i); };
  }

  mnuEdit = menus().addMenu(QStringLiteral("mnuEdit"), QStringLiteral("&Bearbeiten"));
  // Cut, copy and delete are kept in members because SchaltflaechenAktualisieren switches them
  // with the selection. They start disabled, as a new window has nothing selected.
  mnuECut = mnuEdit->addItem(QStringLiteral("mnuECut"), QStringLiteral("&Ausschneiden"), QKeySequence("Ctrl+X"));
  mnuECut->onClick = [] { Ausschneiden(); };
  mnuECut->setEnabled(false);
  mnuECopy = mnuEdit->addItem(QStringLiteral("mnuECopy"), QStringLiteral("&Kopieren"), QKeySequence("Ctrl+C"));
  mnuECopy->onClick = [] { Kopieren(); };
  mnuECopy->setEnabled(false);
  // The entry has no shortcut, so this menu does not take Ctrl+V away from the editor, whose key
  // handlers format the pasted text.
  mnuEdit->addItem(QStringLiteral("mnuEPaste"), QStringLiteral("Ei&nfügen"))->onClick = [] { Einfuegen(); };
  mnuEDelete = mnuEdit->addItem(QStringLiteral("mnuEDelete"), QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete));
  mnuEDelete->onClick = [this] { mnuEDelete_Click(); };
  mnuEDelete->setEnabled(false);
  mnuEdit->addSeparator(QStringLiteral("mnuESep1"));
  fehlt(mnuEdit->addItem(QStringLiteral("mnuSFind"), QStringLiteral("&Suchen..."), QKeySequence("Ctrl+S")));
  fehlt(mnuEdit->addItem(QStringLiteral("mnuSFindNext"), QStringLiteral("&Weitersuchen"), QKeySequence(Qt::Key_F3)));
  fehlt(mnuEdit->addItem(QStringLiteral("mnuSReplace"), QStringLiteral("&Ersetzen..."), QKeySequence("Shift+F3")));
  mnuEdit->addItem(QStringLiteral("mnuEGoto"), QStringLiteral("Gehe zu &Zeile..."), QKeySequence(Qt::Key_F9))->onClick =
      [] { GeheZuZeile(); };
  mnuEdit->addItem(QStringLiteral("mnuELabelListe"), QStringLiteral("Gehe zu La&bel..."), QKeySequence("Shift+F9"))->onClick =
      [] { LabelfinderZeigen(); };
  mnuEdit->addSeparator(QStringLiteral("mnuESep2"));
  fehlt(mnuEdit->addItem(QStringLiteral("mnuEInsertTab"), QStringLiteral("Einzug ver&größern"), QKeySequence("Ctrl+G")));
  fehlt(mnuEdit->addItem(QStringLiteral("mnuEDelTab"), QStringLiteral("Einz&ug verkleinern"), QKeySequence("Ctrl+K")));
  fehlt(mnuEdit->addItem(QStringLiteral("mnuEKomment"), QStringLiteral("Ko&mmentieren"), QKeySequence("Ctrl+F3")));
  fehlt(mnuEdit->addItem(QStringLiteral("mnuEentKomment"), QStringLiteral("E&ntkommentieren"), QKeySequence("Ctrl+F4")));
  MenuItem* lz = mnuEdit->addItem(QStringLiteral("mnuELesezeichenEntfernen"), QStringLiteral("Alle Lesezeichen ent&fernen"));
  hilfe(lz, 122);
  // Acts on this window's own text, unlike "Alles auswählen" below, which goes to whichever text
  // window is active.
  lz->onClick = [this] { LesezeichenEntfernen(*rtb_); };
  mnuEdit->addItem(QStringLiteral("mnuESelectAll"), QStringLiteral("Alles auswä&hlen"), QKeySequence("Ctrl+A"))->onClick =
      [] {
        if (Textfenster* w = AktivesTextfenster()) w->RichTextBox1().select(0, w->RichTextBox1().TextLength());
      };

  MenuItem* opt = menus().addMenu(QStringLiteral("mnuOptions"), QStringLiteral("&Optionen"));
  MenuItem* ext = opt->addItem(QStringLiteral("mnuOExtensions"), QStringLiteral("&Dateiendungen..."));
  hilfe(ext, 110);
  ext->onClick = [] { DateiendungenZeigen(); };
  opt->addItem(QStringLiteral("mnuOToolbar"), QStringLiteral("&Einstellungen..."))->onClick = [] { EinstellungenZeigen(); };
  opt->addItem(QStringLiteral("mnuFont"), QStringLiteral("&Schriftart..."))->onClick = [this] { mnuFont_Click(); };
  opt->addItem(QStringLiteral("MnuController"), QStringLiteral("&Controller festlegen..."))->onClick = [] { ControllerwahlZeigen(); };
  opt->addItem(QStringLiteral("mnuDisasKonfig"), QStringLiteral("Dis&assembler konfigurieren..."))->onClick = [] {
    DisassKonfigZeigen();
  };

  MenuItem* win = menus().addMenu(QStringLiteral("mnuWindow"), QStringLiteral("&Fenster"));
  win->addItem(QStringLiteral("mnuWleft"), QStringLiteral("&Links"))->onClick = [this] { mnuWleft_Click(); };
  win->addItem(QStringLiteral("mnuWRight"), QStringLiteral("&Rechts"))->onClick = [] { FensterRechts(); };
  win->addItem(QStringLiteral("mnuWCascade"), QStringLiteral("Ü&berlappend"))->onClick = [] { mnuWCascade_Click(); };
  win->addItem(QStringLiteral("mnuWTile"), QStringLiteral("&Untereinander"))->onClick = [] { mnuWTile_Click(); };
  win->addItem(QStringLiteral("mnuWArrange"), QStringLiteral("&Symbole anordnen"))->onClick = [] { mnuWArrange_Click(); };
  win->addSeparator(QStringLiteral("mnuWSep"));
  fehlt(win->addItem(QStringLiteral("mnuWNotiz"), QStringLiteral("&Notizfenster")));
  if (frmMDI* mdi = MDI()) mdi->setWindowListMenu(win);

  MenuItem* comp = menus().addMenu(QStringLiteral("MnCompile"), QStringLiteral("&Compiler"));
  MenuItem* c = comp->addItem(QStringLiteral("MnCompComp"), QStringLiteral("Aktuelles Fenster &compilieren..."),
                              QKeySequence(Qt::Key_F5));
  hilfe(c, 100);
  fehlt(c);
  fehlt(comp->addItem(QStringLiteral("MnCompStatus"), QStringLiteral("Letzter &Statusbericht...")));
  MenuItem* dis = comp->addItem(QStringLiteral("MnCompDisass"), QStringLiteral("&Disassembler..."));
  hilfe(dis, 1830);
  dis->onClick = [] { Disassembliere(); };

  MenuItem* assist = menus().addMenu(QStringLiteral("MnAssitenten"), QStringLiteral("&Assistenten"));
  // Registration has to come before the loop, which builds one menu entry for each registered
  // wizard.
  wizards::registriereAlleAssistenten();
  for (const wizards::Assistenteintrag& a : wizards::assistenten()) {
    // The handler runs long after the loop, so it keeps its own copy of the class name and no
    // reference into the list.
    const QString k = a.klasse;
    assist->addItem(a.menuName, a.menuText)->onClick = [k] { wizards::oeffneAssistent(k); };
  }

  MenuItem* help = menus().addMenu(QStringLiteral("MnHelp"), QStringLiteral("&Hilfen"));
  help->addItem(QStringLiteral("MnHelpHilfe"), QStringLiteral("&Hilfethemen"), QKeySequence(Qt::Key_F1))->onClick = [] {
    auto& d = CMDialog1();
    d.helpFile = AppPfad + QStringLiteral("Z51.hlp");
    d.helpCommand = HelpFinder;
    d.showHelp();
  };
  fehlt(help->addItem(QStringLiteral("MnHelpBefehlssatz"), QStringLiteral("&Befehlssatz")));
  MenuItem* syntax = help->addMenu(QStringLiteral("MnHelpSyntax"), QStringLiteral("Asse&mblersyntax"));
  const std::pair<const char*, std::pair<const char*, int>> themen[] = {
      {"MnHelpAIFStrukturen", {"&IF-Strukturen", 1680}},
      {"MnHelpAForStrukturen", {"&For-Strukturen", 1700}},
      {"MnHelpALoopStrukturen", {"&Loop-Strukturen", 1690}},
      {"MnHelpABefehlssyntax", {"Befehls&syntax, Kommentare", 1750}},
      {"MnHelpAZahlen", {"&Zahlenarten", 1760}},
      {"MnHelpABerechnungen", {"&Berechnungen", 1810}},
      {"MnHelpAVariablen", {"&Variablen: #Byte, #Word, #Bit, #Const", 1770}},
      {"MnHelpAExclude", {"#E&xclude-Anweisung", 1774}},
      {"MnHelpALabel", {"Lab&els, Interruptvektoren, Subroutinen", 1780}},
      {"MnHelpATabellen", {"&Tabellen und Daten, Definition und Verwendung", 1740}},
      {"MnHelpCPUanweisung", {"#&Cpu-Anweisung", 1720}},
      {"MnHelpAUse", {"&#Use acall, #Use lcall", 1840}},
      {"MnHelpAAdresszuweisung", {"&Adresszuweisung, Org-Anweisung", 1730}},
      {"MnHelpAMakro", {"&Makros, #Def-Anweisung", 1710}},
      {"MnHelpAIncludedatei", {"#Incl&ude-Anweisung", 1790}},
      {"MnHelpAPartof", {"#&Part of-Anweisung", 1795}},
  };
  for (const auto& [name, eintrag] : themen) {
    // The table is local and is gone when the menu is used, so each handler captures its help
    // number by value.
    const int kontext = eintrag.second;
    syntax->addItem(QString::fromLatin1(name), QString::fromUtf8(eintrag.first))->onClick = [kontext] {
      DisplayHelp(kontext);
    };
  }
  // The controller type is passed as a function, so it can be read when it is needed and need not
  // be fixed at the moment the menu is built.
  HilfemenueErgaenzen(help, "80C51/52", [] { return fromAnsi(CpuTyp()); });
  // These calls receive the finished menu bar and come last, because the entries they connect must
  // already exist.
  compilerMenuesVerbinden(menus());
  tools::werkzeugMenuesVerbinden(menus());
}

}  // namespace tavrin::shell

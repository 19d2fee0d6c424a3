// The find dialog: prefilled from the selection, its histories, find and replace
// through the search engine, replace-all with one undo for the window it changed.
#include "shell/suchdialog.h"

#include "shell/faerben.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/errorboundary.h"
#include "platform/richtext.h"
#include "platform/text.h"
#include "runtime/error.h"
#include "shell/compilerumgebung.h"
#include "shell/kolbexfehler.h"
#include "shell/suche.h"

namespace tavrin::shell {

namespace {

// ---- the dialog's texts
constexpr const char* Titel = "Suchen";
constexpr const char* SuchenNach = "Suchen &nach:";
constexpr const char* Suchen = "&Suchen";
constexpr const char* Abbrechen = "Abbre&chen";
constexpr const char* Suchoptionen = "Suchoptionen";
constexpr const char* GrossKlein = "&Groß-/Kleinschreibung beachten";
constexpr const char* Wortweise = "&Wortweise suchen";
constexpr const char* NurBereich = "Nur im ausgewählten &Bereich";
constexpr const char* ErsetzenKasten = "Erset&zen...";
constexpr const char* ErsetzenDurch = "Ersetzen &durch";
constexpr const char* UndoAlle = "Undo alle ersetzen";
constexpr const char* AlleErsetzen = "&Alle ersetzen";
constexpr const char* Ersetzen = "&Ersetzen";
constexpr const char* Tabulator = "^t (Tabulator)";
constexpr const char* Absatzmarke = "^p (Absatzmarke)";
constexpr const char* Durchsucht = "Der angegebene Bereich wurde durchsucht. ";
constexpr const char* NichtGefunden = "Der Suchbegriff wurde nicht gefunden.";
constexpr const char* EineErsetzung = "Es wurde eine Ersetzung vorgenommen.";
constexpr const char* EsWurden = "Es wurden ";
constexpr const char* BegriffeErsetzt = " Begriffe ersetzt.";

constexpr int HoeheKurz = 2600;
constexpr int HoeheLang = 3735;
// Where the dialog opens, in twips of the screen.
constexpr int StartLinks = 6000;
constexpr int StartOben = 2400;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

void fehlerMelden() {
  const runtime::Error e = platform::errorFromCurrentException();
  kolbexFehlerZeigen(e);
}

// Runs f; failures give the dialog's error message (a test script's failure goes on).
template <class F>
void mitFehlermeldung(F&& f) {
  try {
    f();
  } catch (const platform::TestScriptError&) {
    throw;
  } catch (...) {
    fehlerMelden();
  }
}

// The selection as the find box shows it; sets `bereich` when it spans lines.
QString alsBoxtext(const QString& s, bool& bereich) {
  if (s == "\r\n") return q(Absatzmarke);
  if (s == "\t") return q(Tabulator);
  if (s == "\t\r\n") return "^t^p";
  if (s == "\r\n\t") return "^p^t";
  if (const int i = int(s.indexOf("\r\n")); i >= 0) {
    bereich = true;
    return s.left(i);
  }
  QString t = s;
  return t.replace('\t', "^t");
}

// The find box text for a stored term (escapes turned back).
QString begriffAlsBoxtext(const QString& begriff) {
  if (begriff == "\t") return q(Tabulator);
  if (begriff == "\r\n") return q(Absatzmarke);
  if (begriff == "\t\r\n") return "^t^p";
  if (begriff == "\r\n\t") return "^p^t";
  return begriff;
}

// The replace box's escapes: the fixed entries, else "^t" (and then no "^p"), else "^p".
QString ersetzEscapes(const QString& text) {
  const QString t = text.trimmed();
  if (t == q(Tabulator)) return "\t";
  if (t == q(Absatzmarke)) return "\r\n";
  QString r = text;
  if (r.contains("^t")) return r.replace("^t", "\t");
  return r.replace("^p", "\r\n");
}

void verlaufSpeichern(platform::ComboBox& box, QStringList& verlauf) {
  const QString t = box.text();
  for (int i = 0; i < box.listCount(); ++i)
    if (box.list(i) == t) return;
  box.addItem(t, 0);
  verlauf.clear();
  for (int i = 0; i < box.listCount(); ++i) verlauf << box.list(i);
}

void verlaufLaden(platform::ComboBox& box, const QStringList& verlauf) {
  for (int i = 0; i <= int(verlauf.size()) - 1 - 2; ++i)
    if (!verlauf[i].isEmpty()) box.addItem(verlauf[i], 0);
}

}  // namespace

FrmFind::FrmFind() : platform::Window("frmFind", platform::WindowKind::ToolWindow, platform::BorderFixedToolWindow) {
  setCaption(q(Titel));
  setMinButton(false);
  setMaxButton(false);
  FindLabel0 = new platform::Label(this, "FindLabel", 0, q(SuchenNach));
  FindLabel0->setBounds(120, 165, 1005, 195);
  FindCombo = new platform::ComboBox(this, "FindCombo", -1, platform::ComboDropDown);
  FindCombo->setBounds(1320, 120, 3495, 315);
  FindCombo->addItem(q(Tabulator));
  FindCombo->addItem(q(Absatzmarke));
  cmdFind = new platform::CommandButton(this, "cmdFind", -1, q(Suchen));
  cmdFind->setBounds(3600, 720, 1215, 372);
  cmdcancel = new platform::CommandButton(this, "cmdcancel", -1, q(Abbrechen));
  cmdcancel->setBounds(3600, 1200, 1215, 372);
  Frame1 = new platform::Frame(this, "Frame1", -1, q(Suchoptionen));
  Frame1->setBounds(240, 600, 3135, 1455);
  chkCase = new platform::CheckBox(Frame1, "chkCase", -1, q(GrossKlein));
  chkCase->setBounds(240, 300, 2775, 255);
  chkWord = new platform::CheckBox(Frame1, "chkWord", -1, q(Wortweise));
  chkWord->setBounds(240, 630, 1935, 255);
  chkSelect = new platform::CheckBox(Frame1, "chkSelect", -1, q(NurBereich));
  chkSelect->setBounds(240, 960, 2655, 255);
  FindCheckErsetzen = new platform::CheckBox(this, "FindCheckErsetzen", -1, q(ErsetzenKasten));
  FindCheckErsetzen->setBounds(3600, 1680, 1215, 375);
  FindLabel1 = new platform::Label(this, "FindLabel", 1, q(ErsetzenDurch));
  FindLabel1->setBounds(120, 2400, 1140, 195);
  ReplaceCombo = new platform::ComboBox(this, "ReplaceCombo", -1, platform::ComboDropDown);
  ReplaceCombo->setBounds(1320, 2340, 3495, 315);
  ReplaceCombo->addItem(q(Tabulator));
  ReplaceCombo->addItem(q(Absatzmarke));
  ReplaceCombo->setEnabled(false);
  cmdUndo = new platform::CommandButton(this, "cmdUndo", -1, q(UndoAlle));
  cmdUndo->setBounds(240, 2880, 1695, 375);
  cmdUndo->setVisible(false);
  cmdReplaceAll = new platform::CommandButton(this, "cmdReplaceAll", -1, q(AlleErsetzen));
  cmdReplaceAll->setBounds(2160, 2880, 1215, 375);
  cmdReplaceAll->setEnabled(false);
  cmdReplace = new platform::CommandButton(this, "cmdReplace", -1, q(Ersetzen));
  cmdReplace->setBounds(3600, 2880, 1215, 375);
  cmdReplace->setEnabled(false);
  resize(4950 + (width() - scaleWidth()), 3360 + (height() - scaleHeight()));
  setDefaultButton(cmdFind);
  setCancelButton(cmdcancel);

  cmdFind->onClick = [this] { cmdFind_Click(); };
  cmdReplace->onClick = [this] { cmdReplace_Click(); };
  cmdReplaceAll->onClick = [this] { cmdReplaceAll_Click(); };
  cmdUndo->onClick = [this] { cmdUndo_Click(); };
  cmdcancel->onClick = [this] { cmdcancel_Click(); };
  FindCheckErsetzen->onClick = [this] { FindCheckErsetzen_Click(); };
  FindCombo->onChange = [this] { FindCombo_Change(); };
  FindCombo->onClick = [this] { FindCombo_Change(); };
  onUnload = [this](int&) { Form_Unload(); };

  // The undo of a replace-all belongs to its window: once another child window is
  // active, it is gone.
  if (auto* f = platform::MdiFrame::instance()) {
    connect(f->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
      platform::Window* w = aktivesKind();
      if (w && w != undoFenster_) undoVergessen();
    });
  }
  mitFehlermeldung([this] { Form_Load(); });
}

FrmFind::~FrmFind() = default;

void FrmFind::Form_Load() {
  const Suchzustand& z = suchzustand();
  resize(width(), HoeheKurz);
  showTopmostAt(StartLinks, StartOben, width(), height());
  cmdFind->setEnabled(false);
  chkCase->setValue(z.OptGrossKlein ? 1 : 0);
  chkWord->setValue(z.OptWortweise ? 1 : 0);
  chkSelect->setValue(z.OptBereich ? 1 : 0);
  FindCombo->setText(begriffAlsBoxtext(z.Suchbegriff));
  verlaufLaden(*FindCombo, z.SuchVerlauf);
  verlaufLaden(*ReplaceCombo, z.ErsetzVerlauf);
  FindCombo->setSelStart(0);
  FindCombo->setSelLength(int(FindCombo->text().size()));
  suchzustand().SuchDialogOffen = true;
}

void FrmFind::Form_Unload() {
  Suchzustand& z = suchzustand();
  QString begriff = FindCombo->text();
  SteuerzeichenUmwandeln(begriff);
  z.Suchbegriff = begriff;
  z.Ersetzbegriff = ReplaceCombo->text();
  z.SucheUmlaufStufe = 0;
  z.SucheUmlauf = 0;
  z.OptGrossKlein = int16_t(chkCase->value());
  z.OptWortweise = int16_t(chkWord->value());
  z.OptBereich = int16_t(chkSelect->value());
  z.SuchDialogOffen = false;
}

void FrmFind::FindCombo_Change() { cmdFind->setEnabled(!FindCombo->text().isEmpty()); }

void FrmFind::FindCheckErsetzen_Click() {
  const bool an = FindCheckErsetzen->value() != 0;
  ReplaceCombo->setEnabled(an);
  cmdReplaceAll->setEnabled(an);
  cmdReplace->setEnabled(an);
  if (an) {
    ReplaceCombo->setText(suchzustand().Ersetzbegriff);
    resize(width(), HoeheLang);
    ReplaceCombo->setFocus();
  } else {
    suchzustand().Ersetzbegriff = ReplaceCombo->text();
    resize(width(), HoeheKurz);
  }
}

void FrmFind::SuchverlaufSpeichern() {
  Suchzustand& z = suchzustand();
  verlaufSpeichern(*FindCombo, z.SuchVerlauf);
  QString begriff = FindCombo->text();
  SteuerzeichenUmwandeln(begriff);
  z.Suchbegriff = begriff;
  z.SuchOptionen = int16_t(2 * chkWord->value() + 4 * chkCase->value());
}

void FrmFind::ErsetzverlaufSpeichern() {
  Suchzustand& z = suchzustand();
  verlaufSpeichern(*ReplaceCombo, z.ErsetzVerlauf);
  z.Ersetzbegriff = ersetzEscapes(ReplaceCombo->text());
}

void FrmFind::undoVergessen() {
  cmdUndo->setVisible(false);
  undoKopie_.clear();
  undoFenster_ = nullptr;
}

void FrmFind::cmdFind_Click() {
  platform::RichTextBox* box = aktivesTextfeld();
  if (!box) return;
  undoVergessen();
  SuchverlaufSpeichern();
  box->setHideSelection(false);
  SucheText(box->SelStart());
}

void FrmFind::cmdReplace_Click() {
  platform::RichTextBox* box = aktivesTextfeld();
  if (!box) return;
  undoVergessen();
  ErsetzverlaufSpeichern();
  if (box->SelLength() > 0 && box->SelTextQ() == FindCombo->text()) box->setSelTextQ(ReplaceCombo->text());
  cmdFind_Click();
}

void FrmFind::cmdReplaceAll_Click() {
  platform::Window* fenster = aktivesKind();
  platform::RichTextBox* box = aktivesTextfeld();
  if (!box || FindCombo->text().isEmpty()) return;
  SuchverlaufSpeichern();
  ErsetzverlaufSpeichern();
  Suchzustand& z = suchzustand();
  EditorRuhig ruhig;
  undoKopie_ = box->TextQ();
  undoFenster_ = fenster;
  z.BereichStart = box->SelStart();
  z.BereichLaenge = box->SelLength();
  int s0 = z.BereichStart;
  int e = s0 + z.BereichLaenge;
  const QString begriff = z.Suchbegriff;
  const QString ersatz = z.Ersetzbegriff;
  const int optionen = z.SuchOptionen;
  // The places are found on the plain text, then replaced one by one in the control,
  // so that the rest of the text keeps its colours.
  const std::vector<int> stellen =
      ersetzungsstellen(undoKopie_, begriff, ersatz, optionen, chkSelect->value() != 0, s0, e);
  const int n = int(stellen.size());
  box->hide();
  box->beginUpdate();
  for (int p : stellen) {
    box->select(p, int(begriff.size()));
    box->setSelTextQ(ersatz);
  }
  // A replacement took the colour of the text it replaced: its lines get the colours
  // typed lines end up with.
  if (n > 0 && fenster)
    if (auto& faerben = textumgebung().zeilenFaerben) faerben(*fenster, stellen.front(), stellen.back() + int(ersatz.size()));
  s0 = std::max(0, s0);
  box->select(s0, std::max(0, e - s0));
  box->endUpdate();
  box->show();

  if (n > 0) {
    cmdUndo->setVisible(true);
    if (istDokumentfenster(fenster)) {
      if (auto& markieren = textumgebung().alsGeaendertMarkieren) markieren(*fenster);
    }
  } else {
    undoVergessen();
  }
  QString text = q(Durchsucht);
  if (n == 0)
    text += q(NichtGefunden);
  else if (n == 1)
    text += q(EineErsetzung);
  else
    text += q(EsWurden) + QString::number(n) + q(BegriffeErsetzt);
  SuchMeldung(text, platform::MsgOkOnly);
}

void FrmFind::cmdUndo_Click() {
  platform::Window* fenster = aktivesKind();
  platform::RichTextBox* box = aktivesTextfeld();
  if (!box) return;
  // Only into the window the replace-all changed: another text stays as it is.
  if (!undoFenster_ || fenster != undoFenster_) {
    undoVergessen();
    return;
  }
  Suchzustand& z = suchzustand();
  z.OptBereich = int16_t(chkSelect->value());
  box->hide();
  box->setTextQ(undoKopie_);
  box->select(z.BereichStart, z.BereichLaenge);
  box->show();
  chkSelect->setValue(z.OptBereich ? 1 : 0);
  undoVergessen();
}

void FrmFind::cmdcancel_Click() { unload(); }

FrmFind* frmFindGeladen() { return platform::loadedInstanceOf<FrmFind>(); }

namespace {

// The box of the dialog that has the focus, if one has.
platform::ComboBox* fokusBox(FrmFind& d) {
  QWidget* fokus = d.frameWidget()->focusWidget();
  for (platform::ComboBox* box : {d.FindCombo, d.ReplaceCombo})
    if (fokus && (fokus == box->widget() || box->widget()->isAncestorOf(fokus))) return box;
  return nullptr;
}

QLineEdit* zeileVon(platform::ComboBox* box) {
  auto* combo = qobject_cast<QComboBox*>(box->widget());
  return combo ? combo->lineEdit() : nullptr;
}

}  // namespace

void SuchMeldung(const QString& text, int stil) {
  // The box of the dialog the keys were in takes the next ones after the message, the
  // first of them replacing its text: armed before the message, as keys typed while it
  // closes may reach the box before anything runs after it.
  FrmFind* d = frmFindGeladen();
  QPointer<QLineEdit> vorher = d && d->visible() && fokusBox(*d) ? zeileVon(fokusBox(*d)) : nullptr;
  platform::msgBoxAbout(vorher, text, stil);
  // The next keys are meant for the find box, not for the text behind it.
  d = frmFindGeladen();
  if (!d || !d->visible()) return;
  d->setFocus();
  // Back in a box of the dialog, its text is selected: a new word replaces it, unless a
  // key typed while the message closed has replaced it already.
  platform::ComboBox* box = fokusBox(*d);
  if (!box || (zeileVon(box) == vorher && !platform::waitsForNextKey(vorher))) return;
  box->setSelStart(0);
  box->setSelLength(int(box->text().size()));
  platform::nextKeyReplaces(zeileVon(box));
}

void SuchenDialog() {
  mitFehlermeldung([] {
    platform::RichTextBox* box = aktivesTextfeld();
    if (!box) return;
    Suchzustand& z = suchzustand();
    if (box->SelLength() > 0) {
      bool bereich = false;
      const QString text = alsBoxtext(box->SelTextQ(), bereich);
      if (bereich) z.OptBereich = 1;
      FrmFind& d = platform::instanceOf<FrmFind>();
      d.FindCombo->setText(text);
      d.chkSelect->setEnabled(true);
    } else {
      z.OptBereich = 0;
      platform::instanceOf<FrmFind>().chkSelect->setEnabled(false);
    }
    z.BereichStart = box->SelStart();
    z.BereichLaenge = box->SelLength();
    z.BereichEnde = z.BereichStart + z.BereichLaenge;
    platform::instanceOf<FrmFind>().setFocus();
  });
}

void mnuSReplace_Click() {
  SuchenDialog();
  FrmFind* d = frmFindGeladen();
  if (!d) return;
  d->FindCheckErsetzen->setValue(1);
  d->FindCombo->setFocus();
}

void SuchDialogSchliessen() {
  if (FrmFind* d = frmFindGeladen()) d->unload();
}

void SuchDialogAuswahl(bool textAusgewaehlt) {
  FrmFind* d = frmFindGeladen();
  if (!d) return;
  d->chkSelect->setEnabled(textAusgewaehlt);
  if (!textAusgewaehlt) d->chkSelect->setValue(0);
}

void SuchDialogUndoVerbergen() {
  if (FrmFind* d = frmFindGeladen()) d->cmdUndo->setVisible(false);
}

}  // namespace tavrin::shell

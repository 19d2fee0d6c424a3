// The listing window: a listing in a rich-text control with its own tab stops, the
// main window's edit menu while it is active, F1 help for the word at the caret.
#include "shell/listing.h"

#include <QFileInfo>
#include <algorithm>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTextEdit>

#include "platform/bars.h"
#include "platform/commondialog.h"
#include "platform/errorboundary.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "runtime/vbstring.h"
#include "shell/compiler.h"
#include "shell/compilerumgebung.h"
#include "shell/config/konfiguration.h"
#include "shell/hilfe.h"
#include "shell/suchdialog.h"

namespace tavrin::shell {

namespace {

constexpr const char* Titel = "Listing";
constexpr const char* TitelPraefix = "Listing: ";
constexpr const char* DialogTitel = "Listing öffnen";
constexpr const char* FilterText = "Listingdateien (*.%1)|*.%1|Alle Dateien (*.*)|*.*";

constexpr int Zeichenbreite = 120;  // twips per character across
constexpr int Tabstopps[] = {6, 9, 12, 15, 18, 22, 24, 26, 28, 30};
constexpr int Hilfekontext = 100;
// Toolbar buttons a listing has no use for: save, the line prefix commands, compile.
constexpr int VerborgeneKnoepfe[] = {6, 14, 15, 16, 17, 21};

void menueAktiv(const char* name, bool aktiv) {
  if (platform::MenuItem* m = hauptmenue(name)) m->setEnabled(aktiv);
}

void menueSichtbar(const char* name, bool sichtbar) {
  if (platform::MenuItem* m = hauptmenue(name)) m->setVisible(sichtbar);
}

// Keeps F1 in the listing (help for the word at the caret) instead of the main
// window's shortcut of "Hilfethemen".
class F1ImListing : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) e->accept();
    return false;
  }
};

}  // namespace

FrmListing::FrmListing()
    : platform::Window(KlasseListing, platform::MdiFrame::instance() ? platform::WindowKind::MdiChild
                                                                     : platform::WindowKind::TopLevel) {
  setCaption(Titel);
  rtb_ = new platform::RichTextBox(surface());
  rtb_->setObjectName("RichTextBox1");
  rtb_->setFontName("Courier New");
  rtb_->setFontSize(9.75);
  // The tab stops lie on a grid of whole characters; each character is made exactly
  // that wide, so a field that fills its columns reaches the next stop exactly and its
  // tab goes on to the one after: a blank always separates the fields.
  {
    QFont f = rtb_->editor()->font();
    const qreal breite = QFontMetricsF(f).horizontalAdvance(QLatin1Char('0'));
    f.setLetterSpacing(QFont::AbsoluteSpacing, Zeichenbreite / qreal(platform::TwipsPerPixel) - breite);
    rtb_->editor()->setFont(f);
  }
  rtb_->editor()->installEventFilter(new F1ImListing(rtb_));
  // In the frame it opens as large as a new child window there (three quarters of the
  // frame's area), never below its design size.
  int breite = 4680, hoehe = 3195;
  if (auto* rahmen = platform::MdiFrame::instance()) {
    breite = std::max(breite, rahmen->scaleWidth() * 3 / 4);
    hoehe = std::max(hoehe, rahmen->scaleHeight() * 3 / 4);
  }
  resize(breite + (width() - scaleWidth()), hoehe + (height() - scaleHeight()));
  setKeyPreview(true);

  connect(rtb_, &platform::RichTextBox::KeyDown, this, [this](int& keyCode, int) {
    if (keyCode != 112) return;
    hilfeZumWort();
    keyCode = 0;
  });
  connect(rtb_, &platform::RichTextBox::MouseDown, this, [](int button, int, double, double) {
    if (button != 2) return;
    auto* f = platform::MdiFrame::instance();
    platform::MenuItem* m = hauptmenue("mnEdit");
    if (f && m) f->popupMenu(*m);
  });
  connect(rtb_, &platform::RichTextBox::SelChange, this, [this] { RichTextBox1_SelChange(); });
  onActivate = [this] { Form_Activate(); };
  onResize = [this] { Form_Resize(); };
  onUnload = [this](int&) { Form_Unload(); };
  Form_Load();
}

FrmListing::~FrmListing() = default;

void FrmListing::Form_Load() {
  rtb_->select(0, 0);
  rtb_->setSelTabCount(int(std::size(Tabstopps)));
  for (int i = 0; i < int(std::size(Tabstopps)); ++i) rtb_->setSelTabs(i, Tabstopps[i] * Zeichenbreite);
  rtb_->setSelIndent(1 * Zeichenbreite);
  rtb_->setSelHangingIndent(22 * Zeichenbreite);
  rtb_->setBackColor(static_cast<uint32_t>(einstellungen().Farben[4]));
  menueSichtbar("mnEdit", true);
  menueAktiv("mnuECut", false);
  menueAktiv("mnuECopy", false);
  menueAktiv("mnuEPaste", true);
  menueAktiv("mnuEDelete", false);
  menueSichtbar("mnuWindow", true);
  Form_Resize();
}

void FrmListing::Form_Activate() {
  if (platform::ToolBar* t = hauptToolbar()) {
    for (int i = 1; i <= t->buttonCount(); ++i) t->button(i).setVisible(true);
    for (int i : VerborgeneKnoepfe)
      if (i <= t->buttonCount()) t->button(i).setVisible(false);
  }
  menueSichtbar("mnEdit", true);
}

void FrmListing::Form_Resize() {
  if (windowState() == platform::StateMinimized || scaleHeight() == 0) return;
  rtb_->hide();
  rtb_->setLeft(0);
  rtb_->setTop(0);
  rtb_->setHeight(scaleHeight());
  rtb_->setWidth(scaleWidth());
  rtb_->setRightMargin(scaleWidth() + 50 * Zeichenbreite);
  rtb_->show();
}

void FrmListing::Form_Unload() {
  menueSichtbar("mnEdit", false);
  menueSichtbar("mnuWindow", false);
  if (auto& offen = textumgebung().dokumentOffen; offen && offen()) return;
  for (platform::Window* w : platform::Window::loaded())
    if (w != this && istListingfenster(w)) return;
  SuchDialogSchliessen();
}

void FrmListing::RichTextBox1_SelChange() {
  const bool hat = rtb_->SelLength() >= 1;
  menueAktiv("mnuECut", hat);
  menueAktiv("mnuECopy", hat);
  menueAktiv("mnuEDelete", hat);
  if (platform::ToolBar* t = hauptToolbar()) {
    if (auto* b = t->button(QStringLiteral("TbrCut"))) b->setEnabled(hat);
    if (auto* b = t->button(QStringLiteral("TbrCopy"))) b->setEnabled(hat);
  }
  rtb_->setHelpContextID(Hilfekontext);
}

void FrmListing::hilfeZumWort() {
  static const std::string trenner = std::string(" .,;?!:=()") + "\r\n\t";
  platform::RichTextBox& r = *rtb_;
  r.UpTo(trenner, false);
  const int a = r.SelStart() + 1;
  r.UpTo(trenner, true);
  const int n = r.SelStart() - a + 1;
  const std::string wort = n > 0 ? runtime::Mid(r.Text(), size_t(a), size_t(n)) : std::string();
  SchluesselwortHilfe(platform::fromAnsi(wort));
}

FrmListing* ListingLaden(const QString& pfad, const QString& titel) {
  auto* w = new FrmListing();
  w->setCaption(QString::fromUtf8(TitelPraefix) + titel);
  w->show();
  platform::WaitCursor sanduhr;
  setzeChangeAus(true);
  w->RichTextBox1().hide();
  const bool ok = platform::guarded([&] {
    w->RichTextBox1().LoadFile(platform::toFileName(pfad), platform::RichTextBox::rtfText);
    ListingEinfaerben(w->RichTextBox1());
  });
  w->RichTextBox1().setSelStart(0);
  w->RichTextBox1().show();
  setzeChangeAus(false);
  (void)ok;
  return w;
}

void ListingOeffnen() {
  platform::CommonDialog& cd = hilfeDialog();
  cd.fileName.clear();
  cd.dialogTitle = QString::fromUtf8(DialogTitel);
  cd.initDir = platform::fromFileName(einstellungen().LetzteVerzeichnisse[Quelltext]);
  cd.flags = platform::FilePathMustExist | platform::FileFileMustExist;
  cd.filter = QString::fromUtf8(FilterText).arg(platform::fromAnsi(einstellungen().Endungen[Listing]));
  cd.filterIndex = 1;
  if (!cd.showOpen() || cd.fileName.isEmpty()) return;
  const QString titel = QFileInfo(cd.fileName).fileName();
  verzeichnisMerken(cd.fileName);
  ListingLaden(cd.fileName, titel);
}

}  // namespace tavrin::shell

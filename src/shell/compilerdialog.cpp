// The compile dialog and the engine's host: window events between the lines, message
// boxes, the report field, and the unsaved text of open document windows.
#include "shell/compilerdialog.h"

#include <QFile>
#include <QMetaObject>
#include <cerrno>
#include <cstdio>

#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "runtime/error.h"
#include "runtime/textfile.h"
#include "runtime/vbstring.h"
#include "shell/compiler.h"
#include "shell/compilerumgebung.h"
#include "shell/kolbexfehler.h"
#include "shell/config/konfiguration.h"
#include "shell/hilfe.h"

namespace tavrin::shell {

namespace {

// ---- the dialog's texts
constexpr const char* Titel = "Compiler";
constexpr const char* DateiText = "Datei:";
constexpr const char* Dateiarten = "Dateiarten";
constexpr const char* Binaerdatei = "&Binärdatei";
constexpr const char* Hexdatei = "&Hexdatei";
constexpr const char* Listingdatei = "&Listingdatei";
constexpr const char* Symboldatei = "Symboldatei";
constexpr const char* Start = "&Start";
constexpr const char* Abbrechen = "&Abbrechen";
constexpr const char* Schliessen = "S&chließen";
constexpr const char* Hilfe = "Hilf&e";
constexpr const char* Arbeite = " arbeite ...\r\n";
constexpr const char* Abgebrochen = "Compilierung abgebrochen";

constexpr int MinBreite = 5900;
constexpr int MinHoehe = 4890;
constexpr int Hilfekontext = 100;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

bool laeuft_ = false;

// A relative name (a document never saved is only "Unbenannt 2") lies in the current
// directory, the folder of the last file chosen, not in the program's folder.
std::string imAktuellenVerzeichnis(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  QString ordner = platform::currentDirectory();
  if (!ordner.endsWith(QLatin1Char('/'))) ordner += QLatin1Char('/');
  return platform::toFileName(ordner) + name;
}

// The engine's view of the program around it.
class KolbexHost : public asm51::Host {
 public:
  void doEvents() override { platform::doEvents(); }
  void messageBox(const std::string& text, const std::string& title) override {
    platform::msgBox(platform::fromAnsi(text), platform::MsgOkOnly, platform::fromAnsi(title));
  }
  std::string appPath() const override { return appPfad(); }
  std::string tempPath() const override { return tempPfad(); }
  bool writeTempFile(const std::string& name, std::string_view bytes) override {
    return tempDateiSchreiben(name, bytes) == 0;
  }
  std::string readTempFile(const std::string& name) override { return tempDateiLesen(name); }
  void removeTempFile(const std::string& name) override { tempDateiEntfernen(name); }
  // The slot holds the folder as the file system spells it; an empty one (a document
  // never saved) stands for the current directory, where its outputs go too.
  std::string sourceDirectory() const override {
    return imAktuellenVerzeichnis(einstellungen().LetzteVerzeichnisse[Listing]);
  }
  // The first loaded window whose caption equals the path (in any letter case) and
  // that holds a text: its text without bookmark pictures.
  bool documentText(const std::string& caption, std::string& text) const override {
    for (platform::Window* w : platform::Window::loaded()) {
      if (w->isUnloaded()) continue;
      if (!asm51::gleicherPfadAllerSchreibungen(platform::toFileName(w->caption()), caption)) continue;
      platform::RichTextBox* box = textfeld(*w);
      if (!box) continue;
      text = box->PlainText();
      return true;
    }
    return false;
  }
  void reportAppend(const std::string& text) override {
    if (FrmCompile* d = frmCompileGeladen()) d->berichtAnhaengen(text);
  }
  void reportSet(const std::string& text) override {
    if (FrmCompile* d = frmCompileGeladen()) d->berichtZeigen(text);
  }
};

KolbexHost& host() {
  static KolbexHost h;
  return h;
}

}  // namespace

asm51::Assembler& kolbexAssembler() {
  static asm51::Assembler a(host());
  return a;
}

bool compilierungLaeuft() { return laeuft_; }

FrmCompile& frmCompile() { return platform::instanceOf<FrmCompile>(); }

FrmCompile* frmCompileGeladen() { return platform::loadedInstanceOf<FrmCompile>(); }

FrmCompile::FrmCompile()
    : platform::Window("frmCompile", platform::MdiFrame::instance() ? platform::WindowKind::MdiChild
                                                                    : platform::WindowKind::TopLevel) {
  setCaption(q(Titel));
  Frame1 = new platform::Frame(this, "Frame1", -1, q(Dateiarten));
  Frame1->setBounds(240, 120, 3375, 975);
  Check2 = new platform::CheckBox(Frame1, "Check2", -1, q(Hexdatei));
  Check2->setBounds(360, 300, 1335, 255);
  Check3 = new platform::CheckBox(Frame1, "Check3", -1, q(Listingdatei));
  Check3->setBounds(360, 600, 1335, 255);
  Check1 = new platform::CheckBox(Frame1, "Check1", -1, q(Binaerdatei));
  Check1->setBounds(1800, 300, 1455, 255);
  Check4 = new platform::CheckBox(Frame1, "Check4", -1, q(Symboldatei));
  Check4->setBounds(1800, 600, 1455, 255);
  Check2->setValue(1);
  Check3->setValue(1);
  Command1 = new platform::CommandButton(this, "Command1", -1, q(Start));
  Command1->setBounds(3840, 120, 1815, 375);
  Command2 = new platform::CommandButton(this, "Command2", -1, q(Schliessen));
  Command2->setBounds(3840, 600, 1815, 375);
  Command3 = new platform::CommandButton(this, "Command3", -1, q(Hilfe));
  Command3->setBounds(3840, 1080, 1815, 375);
  Label1 = new platform::TextBox(this, "Label1");
  Label1->setBounds(120, 1200, 3615, 195 + 120);
  Label1->setText(q(DateiText));
  Text1 = new platform::RichTextBox(surface());
  Text1->setObjectName("Text1");
  Text1->setLeft(0);
  Text1->setTop(1560);
  Text1->setLocked(true);
  setDefaultButton(Command1);

  Command1->onClick = [this] { Command1_Click(); };
  Command2->onClick = [this] { Command2_Click(); };
  Command3->onClick = [this] { Command3_Click(); };
  onActivate = [this] { Form_Activate(); };
  onResize = [this] { Form_Resize(); };
  // Closing the dialog while its run is going on would leave the run without its
  // report field: refused until the run has ended.
  onQueryUnload = [](int& cancel, int) {
    if (laeuft_) cancel = 1;
  };
  onUnload = [this](int&) {
    if (windowState() == platform::StateNormal) geometrieMerken();
  };
  Form_Load();
}

FrmCompile::~FrmCompile() = default;

void FrmCompile::Form_Load() {
  laedt_ = true;
  const auto& pos = einstellungen().CompileFensterPos;
  setBounds(pos[0], pos[1], pos[2], pos[3]);
  Text1->select(0, 0);
  Text1->setSelIndent(60);
  Text1->setSelHangingIndent(300);
  Text1->setRightMargin(20000);
  // The report colour of the configuration, from the first showing on.
  Text1->setBackColor(static_cast<uint32_t>(einstellungen().Farben[2]));
  laedt_ = false;
  Form_Resize();
}

void FrmCompile::Form_Activate() {
  werkzeugfensterAktiviert();
  // Shown from the first F5 on, not only once a key has moved the focus.
  if (Command1->enabled()) Command1->setFocusShown();
}

void FrmCompile::Form_Resize() {
  if (laedt_ || windowState() == platform::StateMinimized || scaleHeight() == 0) return;
  if (width() < MinBreite || height() < MinHoehe) {
    // Snap back once the resize under way has finished, so the frame keeps it.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (windowState() != platform::StateNormal) return;
          if (width() < MinBreite || height() < MinHoehe)
            resize(std::max(width(), MinBreite), std::max(height(), MinHoehe));
        },
        Qt::QueuedConnection);
  }
  Text1->setWidth(scaleWidth());
  Text1->setHeight(std::max(0, scaleHeight() - Text1->Top()));
  for (platform::CommandButton* b : {Command1, Command2, Command3}) b->setLeft(scaleWidth() - 1940);
  if (windowState() == platform::StateNormal) geometrieMerken();
}

void FrmCompile::geometrieMerken() {
  auto& pos = einstellungen().CompileFensterPos;
  auto clamp16 = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
  pos = {clamp16(left()), clamp16(top()), clamp16(width()), clamp16(height())};
}

void FrmCompile::berichtAnhaengen(const std::string& text) {
  Text1->setSelStart(Text1->TextLength());
  Text1->setSelText(text);
}

void FrmCompile::berichtZeigen(const std::string& text) {
  Text1->hide();
  Text1->setText(text);
  ListingEinfaerben(*Text1);
}

void FrmCompile::Command1_Click() {
  try {
    if (Command1->caption() == q(Start)) {
      setMousePointer(platform::PointerHourglass);
      Command1->setCaption(q(Abbrechen));
      Command2->setEnabled(false);
      Command3->setEnabled(false);
      setDefaultButton(nullptr);
      setCancelButton(Command1);

      asm51::Assembler& a = kolbexAssembler();
      a.Abbruch = 0;
      Text1->setText(Arbeite);
      asm51::RunOptions o;
      o.binary = Check1->value() == 1;
      o.hex = Check2->value() == 1;
      o.listing = Check3->value() == 1;
      o.symbols = Check4->value() == 1;
      o.Endungen = einstellungen().Endungen;
      const QString feld = Label1->text();
      std::string name = imAktuellenVerzeichnis(platform::toFileName(feld == platform::shownName(datei_) ? datei_ : feld));
      laeuft_ = true;
      struct Ende {
        ~Ende() { laeuft_ = false; }
      } ende;
      a.Kolbex(name, o);
      laeuft_ = false;

      Command1->setCaption(q(Start));
      setCancelButton(nullptr);
      setDefaultButton(Command1);
      Command2->setEnabled(true);
      Command3->setEnabled(true);
      // The start button goes off below: the focus, shown, waits on "Schließen".
      if (platform::Window::active() == this) Command2->setFocusShown();
      if (const int e = tempDateiEntfernen("TmpFile.tmp"); e != 0 && e != ENOENT)
        throw runtime::Error(75, "Tavrin", "Fehler beim Zugriff auf Pfad/Datei");
    } else {
      kolbexAssembler().Abbruch = 1;
      berichtAnhaengen(Abgebrochen);
    }
    Command1->setEnabled(false);
    setMousePointer(platform::PointerDefault);
  } catch (const platform::TestScriptError&) {
    throw;
  } catch (...) {
    const runtime::Error e = platform::errorFromCurrentException();
    setMousePointer(platform::PointerDefault);
    kolbexFehlerZeigen(e);
  }
}

void FrmCompile::dateiSetzen(const QString& pfad) {
  datei_ = pfad;
  const QString gezeigt = platform::shownName(pfad);
  Label1->setText(gezeigt);
  Label1->setSelStart(std::max(0, int(gezeigt.size()) - 1));
}

void FrmCompile::Command2_Click() {
  hide();
  Command1->setEnabled(true);
}

void FrmCompile::Command3_Click() { DisplayHelp(Hilfekontext); }

}  // namespace tavrin::shell

// The default hooks of the text commands' environment.
#include "shell/compilerumgebung.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>

#include "platform/application.h"
#include "platform/bars.h"
#include "platform/menu.h"
#include "platform/privatefiles.h"
#include "platform/richtext.h"
#include "platform/window.h"
#include "platform/text.h"
#include "runtime/error.h"
#include "runtime/textfile.h"
#include "shell/config/konfiguration.h"
#include "shell/hilfe.h"

namespace tavrin::shell {

namespace {

bool changeAus_ = false;
bool selChangeAus_ = false;

std::string lokal(const QString& pfad) { return platform::toFileName(pfad); }

// The program's one private folder (nullptr when it cannot be made: a fixed name in
// the shared temporary folder is never used). Checked, one that someone took away is
// made anew; unchecked, the one held is kept.
platform::PrivateFolder* privaterOrdner(bool pruefen = true) { return platform::ownPrivateFolder(pruefen); }

// TmpFile.tmp's text from F5 until the run has read it: lost with its folder before,
// it is written again in a new one.
constexpr char Quelle[] = "TmpFile.tmp";
std::string quelleText_;
bool quelleDa_ = false;

void quelleVergessen() {
  std::string().swap(quelleText_);
  quelleDa_ = false;
}

Textumgebung standard() {
  Textumgebung u;
  u.aktivesKind = []() -> platform::Window* {
    if (auto* f = platform::MdiFrame::instance()) return f->activeChild();
    return platform::Window::active();
  };
  u.textfeld = [](platform::Window& w, const QString& name) -> platform::RichTextBox* {
    if (!w.surface()) return nullptr;
    return w.surface()->findChild<platform::RichTextBox*>(name);
  };
  u.alsGeaendertMarkieren = [](platform::Window&) {};
  u.zeilenFaerben = [](platform::Window&, int, int) {};
  u.dokumentOffen = [] {
    for (platform::Window* w : platform::Window::loaded())
      if (istDokumentfenster(w) && w->visible()) return true;
    return false;
  };
  u.setzeChangeAus = [](bool an) { changeAus_ = an; };
  u.setzeSelChangeAus = [](bool an) { selChangeAus_ = an; };
  u.appPfad = [] {
    QString p = hilfePfad();
    if (!p.endsWith('/')) p += '/';
    return lokal(p);
  };
  u.verzeichnisMerken = [](const QString& pfad) {
    const int punkt = int(pfad.lastIndexOf('.'));
    const QString endung = (punkt < 0 ? pfad : pfad.mid(punkt + 1)).toUpper();
    const int schnitt = int(pfad.lastIndexOf('/'));
    const std::string dir = schnitt < 0 ? std::string() : platform::toFileName(pfad.left(schnitt + 1));
    auto& e = einstellungen();
    for (size_t i = 0; i < e.Endungen.size(); ++i)
      if (platform::fromAnsi(e.Endungen[i]).toUpper() == endung) {
        e.LetzteVerzeichnisse[i] = dir;
        return;
      }
  };
  return u;
}

}  // namespace

Textumgebung& textumgebung() {
  static Textumgebung u = standard();
  return u;
}

void textumgebungZuruecksetzen() {
  textumgebung() = standard();
  changeAus_ = selChangeAus_ = false;
}

bool standardChangeAus() { return changeAus_; }
bool standardSelChangeAus() { return selChangeAus_; }

platform::Window* aktivesKind() {
  auto& u = textumgebung();
  return u.aktivesKind ? u.aktivesKind() : nullptr;
}

bool istDokumentfenster(const platform::Window* w) {
  return w && !w->isUnloaded() && w->className() == QLatin1String(KlasseDokument);
}

bool istListingfenster(const platform::Window* w) {
  return w && !w->isUnloaded() && w->className() == QLatin1String(KlasseListing);
}

bool istTextfenster(const platform::Window* w) { return istDokumentfenster(w) || istListingfenster(w); }

platform::RichTextBox* textfeld(platform::Window& w, const QString& name) {
  auto& u = textumgebung();
  return u.textfeld ? u.textfeld(w, name) : nullptr;
}

platform::RichTextBox* aktivesTextfeld() {
  platform::Window* w = aktivesKind();
  return istTextfenster(w) ? textfeld(*w) : nullptr;
}

void setzeChangeAus(bool an) {
  if (auto& f = textumgebung().setzeChangeAus) f(an);
}

void setzeSelChangeAus(bool an) {
  if (auto& f = textumgebung().setzeSelChangeAus) f(an);
}

std::string appPfad() {
  auto& f = textumgebung().appPfad;
  return f ? f() : std::string();
}

void verzeichnisMerken(const QString& pfad) {
  if (auto& f = textumgebung().verzeichnisMerken) f(pfad);
}

std::string tempPfad() {
  if (auto& f = textumgebung().tempPfad) return f();
  platform::PrivateFolder* o = privaterOrdner();
  return o ? lokal(o->path() + "/") : std::string();
}

int tempDateiSchreiben(const std::string& name, std::string_view bytes) {
  if (auto& f = textumgebung().tempPfad) {
    const std::string p = f();
    return p.empty() ? ENOENT : runtime::replaceFile(p + name, bytes);
  }
  platform::PrivateFolder* o = privaterOrdner();
  const int fehler = o ? o->folder().writeFileRenewing(name, bytes) : ENOENT;
  if (name == Quelle) {
    quelleVergessen();
    if (fehler == 0) quelleText_ = bytes;
    quelleDa_ = fehler == 0;
  }
  return fehler;
}

std::string tempDateiLesen(const std::string& name) {
  std::string text;
  if (auto& f = textumgebung().tempPfad) {
    const std::string pfad = f() + name;
    if (const auto status = runtime::readFileChecked(pfad, text); status != runtime::ReadStatus::Ok)
      throw runtime::readError(status, pfad);
    return text;
  }
  const bool quelle = name == Quelle && quelleDa_;
  platform::PrivateFolder* o = privaterOrdner(false);
  int fehler = ENOENT;
  runtime::ReadStatus status = o ? o->folder().readFile(name, text, &fehler) : runtime::ReadStatus::NotFound;
  if (status == runtime::ReadStatus::NotFound && quelle && (o = privaterOrdner())) {
    if (const int e = o->folder().writeFileRenewing(name, quelleText_); e != 0) throw runtime::fileError(e);
    status = o->folder().readFile(name, text, &fehler);
  }
  if (!o) throw runtime::fileError(ENOENT);
  if (status != runtime::ReadStatus::Ok) throw o->folder().readFileError(status, fehler, name);
  if (quelle) quelleVergessen();
  return text;
}

int tempDateiEntfernen(const std::string& name) {
  if (auto& f = textumgebung().tempPfad) {
    const std::string pfad = f() + name;
    return pfad == name || std::remove(pfad.c_str()) == 0 ? 0 : errno;
  }
  if (name == Quelle) quelleVergessen();
  platform::PrivateFolder* o = privaterOrdner(false);
  return o ? o->folder().removeFile(name) : ENOENT;
}

platform::MenuItem* hauptmenue(const QString& name) {
  auto* f = platform::MdiFrame::instance();
  return f ? f->menuItem(name) : nullptr;
}

platform::ToolBar* hauptToolbar() {
  auto* f = platform::MdiFrame::instance();
  return f ? f->find<platform::ToolBar>("Toolbar1") : nullptr;
}

void werkzeugfensterAktiviert() {
  if (auto* t = hauptToolbar())
    for (int i = 6; i <= t->buttonCount(); ++i) t->button(i).setVisible(false);
  if (auto* m = hauptmenue("mnEdit")) m->setVisible(false);
}

}  // namespace tavrin::shell

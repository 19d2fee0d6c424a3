// Reading and writing kolbex.cfg: comma-separated fields, quoted strings,
// plain decimal numbers, #TRUE#/#FALSE#, records ended by CR LF.
#include "shell/config/konfiguration.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

#include "runtime/checked.h"
#include "runtime/textfile.h"

namespace tavrin::shell {

namespace {

using runtime::raise;

// German texts of this file, kept together.
const char* const TextFrage = "M\366chten Sie versuchen das Programm trotzdem auszuf\374hren?";
const char* const TextAnfuehrung =
    "Anf\374hrungszeichen (\") k\366nnen in den Einstellungen nicht gespeichert werden.";
const char* const TextEntferntAus = "Die Anf\374hrungszeichen wurden entfernt aus: ";
const char* const TextNichtGeschrieben = "Die Einstellungen konnten nicht gespeichert werden:";
const std::array<const char*, 6> DateiArtNamen{"Programmcode", "Listing", "Bin\344rcode",
                                               "Hexcode", "Disassembling", "Symboldatei"};

// Far above any real file (a few kilobytes), far below what could hurt.
constexpr size_t MaxKonfigurationsGroesse = 1024 * 1024;

bool istLeer(char c) { return c == ' ' || c == '\t'; }

// Takes the fields of the file one after the other, across line ends.
class FeldLeser {
 public:
  explicit FeldLeser(std::string_view t) : t_(t) {}

  std::string text() { return feld(); }

  template <typename T>
  T zahl() {
    std::string s = feld();
    if (istWahrheitswert(s)) raise(runtime::ErrTypeMismatch);
    return zahlAus<T>(s);
  }

  bool wahrheitswert() {
    std::string s = feld();
    if (s.empty()) return false;
    std::string u;
    for (char c : s) u += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
    if (u == "#TRUE#") return true;
    if (u == "#FALSE#") return false;
    return zahlAus<int32_t>(s) != 0;
  }

 private:
  static bool istWahrheitswert(const std::string& s) { return !s.empty() && s.front() == '#'; }

  // Optional sign, digits, optional fraction; an empty field is 0.
  template <typename T>
  static T zahlAus(const std::string& s) {
    if (s.empty()) return 0;
    size_t i = 0;
    bool negativ = false;
    if (s[i] == '+' || s[i] == '-') negativ = s[i++] == '-';
    size_t ziffernAnfang = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    size_t ganzeZiffern = i - ziffernAnfang;
    bool bruch = i < s.size() && s[i] == '.';
    size_t bruchZiffern = 0;
    if (bruch) {
      size_t a = ++i;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
      bruchZiffern = i - a;
    }
    if (i != s.size() || ganzeZiffern + bruchZiffern == 0) raise(runtime::ErrTypeMismatch);
    if (bruch) return runtime::checkedCast<T>(std::strtod(s.c_str(), nullptr));
    // Leading zeros aside, more than 18 digits is far outside every field.
    size_t erste = ziffernAnfang;
    while (erste + 1 < i && s[erste] == '0') ++erste;
    if (i - erste > 18) raise(runtime::ErrOverflow);
    int64_t v = 0;
    for (size_t k = erste; k < i; ++k) v = v * 10 + (s[k] - '0');
    return runtime::checkedCast<T>(negativ ? -v : v);
  }

  bool amZeilenende() const { return p_ < t_.size() && (t_[p_] == '\r' || t_[p_] == '\n'); }

  void zeilenendeUeberspringen() {
    if (t_[p_] == '\r' && p_ + 1 < t_.size() && t_[p_ + 1] == '\n') ++p_;
    ++p_;
  }

  // Ends the field at the next comma or line end and steps over it.
  void trennerUeberspringen() {
    while (p_ < t_.size() && t_[p_] != ',' && !amZeilenende()) ++p_;
    if (p_ >= t_.size()) return;
    if (t_[p_] == ',') ++p_;
    else zeilenendeUeberspringen();
  }

  // A blank line is one empty field; past the last field is error 62.
  std::string feld() {
    while (p_ < t_.size() && istLeer(t_[p_])) ++p_;
    if (p_ >= t_.size()) raise(runtime::ErrInputPastEnd);
    if (amZeilenende()) {
      zeilenendeUeberspringen();
      return {};
    }
    if (t_[p_] == '"') {
      size_t a = ++p_;
      while (p_ < t_.size() && t_[p_] != '"') ++p_;
      std::string wert(t_.substr(a, p_ - a));
      if (p_ < t_.size()) ++p_;
      trennerUeberspringen();
      return wert;
    }
    size_t a = p_;
    while (p_ < t_.size() && t_[p_] != ',' && !amZeilenende()) ++p_;
    size_t e = p_;
    while (e > a && istLeer(t_[e - 1])) --e;
    std::string wert(t_.substr(a, e - a));
    if (p_ < t_.size()) trennerUeberspringen();
    return wert;
  }

  std::string_view t_;
  size_t p_ = 0;
};

// Fields in file order; a failure leaves the fields before it read.
void felderLesen(FeldLeser& f, Einstellungen& e) {
  for (auto& s : e.Endungen) s = f.text();
  for (auto& g : e.DumpFensterGroesse) g = f.zahl<int16_t>();
  e.CpuTyp = f.text();
  e.BefehleLinks = f.zahl<int32_t>();
  e.BefehleOben = f.zahl<int32_t>();
  e.BefehleTab = f.zahl<int16_t>();
  e.EditorSchrift.Name = f.text();
  e.EditorSchrift.Groesse = f.zahl<int16_t>();
  e.EditorSchrift.Fett = f.wahrheitswert();
  e.EditorSchrift.Kursiv = f.wahrheitswert();

  for (auto& s : e.LetzteVerzeichnisse) s = f.text();
  for (auto& p : e.CompileFensterPos) p = f.zahl<int16_t>();

  for (auto& c : e.Farben) c = f.zahl<int32_t>();

  e.Toolbar = toolbarAusFlags(f.zahl<int16_t>());
  e.OptZweiFenster = f.zahl<int16_t>();
  e.OptLesezeichen = f.wahrheitswert();
  e.OptHaengenderEinzug = f.wahrheitswert();
  e.OptKeinUmbruch = f.wahrheitswert();
}

LeseErgebnis fehlgeschlagen(const runtime::Error& err, Einstellungen& e,
                            const std::string& appPfad) {
  tabellenStandardSetzen(e, appPfad);
  LeseErgebnis r;
  bool still = err.Number == runtime::ErrFileNotFound || err.Number == runtime::ErrInputPastEnd;
  r.Status = still ? LeseStatus::Standardwerte : LeseStatus::Fehler;
  r.Fehler = err;
  return r;
}

// Writes one record: fields joined by commas, CR LF at the end.
class SatzSchreiber {
 public:
  SatzSchreiber(std::string& out, std::vector<std::string>* bereinigt)
      : out_(out), bereinigt_(bereinigt) {}

  SatzSchreiber& text(const std::string& wert, const std::string& bezeichnung) {
    trenner();
    out_ += '"';
    bool bereinigt = false;
    for (char c : wert) {
      if (c == '"') bereinigt = true;
      else out_ += c;
    }
    out_ += '"';
    if (bereinigt && bereinigt_) bereinigt_->push_back(bezeichnung);
    return *this;
  }
  SatzSchreiber& zahl(int64_t v) {
    trenner();
    out_ += std::to_string(v);
    return *this;
  }
  SatzSchreiber& wahrheitswert(bool v) {
    trenner();
    out_ += v ? "#TRUE#" : "#FALSE#";
    return *this;
  }
  void ende() {
    out_ += "\r\n";
    erstes_ = true;
  }

 private:
  void trenner() {
    if (!erstes_) out_ += ',';
    erstes_ = false;
  }
  std::string& out_;
  std::vector<std::string>* bereinigt_;
  bool erstes_ = true;
};

}  // namespace

int32_t toolbarFlags(const ToolbarZustand& t) {
  return 16 * (t.Sichtbar ? 1 : 0) + 8 * int32_t(t.Stil) + int32_t(t.Position);
}

ToolbarZustand toolbarAusFlags(int16_t flags) {
  ToolbarZustand t;
  // Only the four sides exist; anything else in the file is taken as the nearest.
  t.Position = int16_t(std::clamp(flags & 7, 1, 4));
  t.Stil = int16_t((flags / 8) & 1);
  t.Sichtbar = (flags & 16) != 0;
  return t;
}

Einstellungen standardEinstellungen(const std::string& appPfad) {
  Einstellungen e;
  tabellenStandardSetzen(e, appPfad);
  return e;
}

void tabellenStandardSetzen(Einstellungen& e, const std::string& appPfad) {
  for (size_t i = 0; i < e.Endungen.size(); ++i) e.Endungen[i] = StandardEndungen[i];
  e.CpuTyp = "8032";
  for (auto& v : e.LetzteVerzeichnisse) v = appPfad;
  e.DumpFensterGroesse = {9460, 4000, 9460, 4000};
  e.CompileFensterPos = {600, 600, 5910, 4890};
  e.EditorSchrift = Schrift{};
  e.Farben = StandardFarben;
}

Einstellungen& einstellungen() {
  static Einstellungen e;
  return e;
}

LeseErgebnis KonfigurationAusText(std::string_view bytes, Einstellungen& e,
                                  const std::string& appPfad) {
  FeldLeser f(bytes);
  try {
    felderLesen(f, e);
  } catch (const runtime::Error& err) {
    return fehlgeschlagen(err, e, appPfad);
  }
  return {};
}

LeseErgebnis KonfigurationLesen(Einstellungen& e, const std::string& appPfad) {
  std::string path = appPfad + Konfigurationsdatei;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    return fehlgeschlagen(runtime::Error(runtime::ErrFileNotFound, "Tavrin",
                                         runtime::errorDescription(runtime::ErrFileNotFound)),
                          e, appPfad);
  }
  // A special file or a huge one is refused at once, never waited on or read whole.
  std::string bytes;
  const runtime::ReadStatus status = runtime::readFileChecked(path, bytes, MaxKonfigurationsGroesse);
  if (status != runtime::ReadStatus::Ok) return fehlgeschlagen(runtime::readError(status, path), e, appPfad);
  return KonfigurationAusText(bytes, e, appPfad);
}

std::string fehlerFrage(const runtime::Error& err) {
  return "Fehler " + std::to_string(err.Number) + " wurde ausgel\366st von " + err.Source + ":" +
         "\r\n" + err.Description + "\r\n" + TextFrage;
}

std::optional<std::string> pruefeKonfigurationsWert(std::string_view wert) {
  if (wert.find('"') != std::string_view::npos) return std::string(TextAnfuehrung);
  return std::nullopt;
}

std::string SchreibErgebnis::meldung() const {
  std::string m;
  if (!Geschrieben) m = std::string(TextNichtGeschrieben) + "\r\n" + Fehlertext;
  if (!BereinigteFelder.empty()) {
    if (!m.empty()) m += "\r\n\r\n";
    m += std::string(TextAnfuehrung) + "\r\n" + TextEntferntAus;
    for (size_t i = 0; i < BereinigteFelder.size(); ++i)
      m += (i ? ", " : "") + BereinigteFelder[i];
  }
  return m;
}

std::string KonfigurationAlsText(const Einstellungen& e, std::vector<std::string>* bereinigt) {
  std::string out;
  SatzSchreiber s(out, bereinigt);

  for (size_t i = 0; i < 6; ++i)
    s.text(e.Endungen[i], std::string("Dateiendung ") + DateiArtNamen[i]);
  for (int16_t g : e.DumpFensterGroesse) s.zahl(g);
  s.text(e.CpuTyp, "Controllertyp");
  s.zahl(e.BefehleLinks).zahl(e.BefehleOben).zahl(e.BefehleTab);
  s.text(e.EditorSchrift.Name, "Editorschrift");
  s.zahl(e.EditorSchrift.Groesse);
  s.wahrheitswert(e.EditorSchrift.Fett).wahrheitswert(e.EditorSchrift.Kursiv);
  s.ende();

  for (size_t i = 0; i < 6; ++i)
    s.text(e.LetzteVerzeichnisse[i], std::string("Letztes Verzeichnis ") + DateiArtNamen[i]);
  for (int16_t p : e.CompileFensterPos) s.zahl(p);
  s.ende();

  for (int32_t c : e.Farben) {
    s.zahl(c);
    s.ende();
  }

  s.zahl(toolbarFlags(e.Toolbar)).zahl(e.OptZweiFenster);
  s.wahrheitswert(e.OptLesezeichen)
      .wahrheitswert(e.OptHaengenderEinzug)
      .wahrheitswert(e.OptKeinUmbruch);
  s.ende();
  return out;
}

SchreibErgebnis KonfigurationSchreiben(const Einstellungen& e, const std::string& appPfad) {
  SchreibErgebnis r;
  std::string path = appPfad + Konfigurationsdatei;
  std::string text = KonfigurationAlsText(e, &r.BereinigteFelder);
  if (const int fehler = runtime::replaceFile(path, text)) {
    r.Geschrieben = false;
    r.Fehlertext = path + ": " + runtime::fileError(fehler).Description;
  }
  return r;
}

}  // namespace tavrin::shell

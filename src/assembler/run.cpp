// The assembly run: reset, pass 1, pass 2, report and output files.
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "assembler/assembler.h"
#include "assembler/messages.h"
#include "runtime/checked.h"
#include "runtime/error.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

bool Host::writeTempFile(const std::string& name, std::string_view bytes) {
  return runtime::writeFileBytes(tempPath() + name, bytes);
}

std::string Host::readTempFile(const std::string& name) {
  std::string text;
  const std::string pfad = tempPath() + name;
  if (const auto status = runtime::readFileChecked(pfad, text); status != runtime::ReadStatus::Ok)
    throw runtime::readError(status, pfad);
  return text;
}

void Host::removeTempFile(const std::string& name) { std::remove((tempPath() + name).c_str()); }

std::tm Host::now() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

void Assembler::zeilenAnlegen(size_t n) {
  // Rows come one at a time: the plain append is the common case.
  if (Zeilentabelle.size() + 1 == n) Zeilentabelle.emplace_back();
  else if (Zeilentabelle.size() < n) Zeilentabelle.resize(n);
  if (Codezeile.size() + 1 == n) Codezeile.emplace_back();
  else if (Codezeile.size() < n) Codezeile.resize(n);
}

void Assembler::openInput(int16_t number, std::string text) {
  if (number < 0) return;
  if (dateien_.size() <= static_cast<size_t>(number)) dateien_.resize(static_cast<size_t>(number) + 1);
  dateien_[static_cast<size_t>(number)] = std::make_unique<runtime::LineReader>(std::move(text));
}

bool Assembler::inputAtEnd(int16_t number) const {
  if (number < 0 || static_cast<size_t>(number) >= dateien_.size()) return true;
  const auto& f = dateien_[static_cast<size_t>(number)];
  return !f || f->atEnd();
}

void Assembler::closeInput(int16_t number) {
  if (number >= 0 && static_cast<size_t>(number) < dateien_.size())
    dateien_[static_cast<size_t>(number)].reset();
}

void Assembler::closeAllInputs() { dateien_.clear(); }

void Assembler::reset() {
  closeAllInputs();
  DateiNr = 1;
  ZeilenIndex = 0;
  Programmzaehler = 0;
  BefehlsLaenge = 0;
  DefAnzahl = 0;
  IfTiefe = ForTiefe = LoopTiefe = 0;
  AufrufModus = 0;
  Zeilentabelle.assign(1, Zeile{});
  Codezeile.assign(1, std::string());
  ZeilenZaehler.assign(2, 0);
  BefehlsBytes = {0, 0, 0};
  Befehlsteile = {};
  Anweisungstext.clear();
  Zahlenwert = 0;
  LabelTabelle.reset();
  BitTabelle.reset();
  ByteTabelle.reset();
  WordTabelle.reset();
  SfrTabelle.reset();
  SymbolListe.reset();
  KonstantenTabelle.reset();
  DefNamen.assign(1, std::string());
  defKinder_.clear();
  defEnde_.clear();
  defIndexiert_ = 0;
  defMaxLaenge_ = 0;
  DefTexte.assign(1, std::string());
  DefParameter.assign(1, std::string());
  IncludeListe.assign(1, std::string());
  IncludeStapel.clear();
  IfStapel.assign(1, {0, 0, 0, 0});
  ForStapel.assign(1, {0, 0, 0});
  LoopStapel.assign(1, {0, 0, 0});
  IfExits.assign(1, std::string());
  ForExits.assign(1, std::string());
  LoopExits.assign(1, std::string());
  // Cleared here too, so one run's CPU file does not reach the next run's labels and bits.
  VektorAnzahl = 0;
  CpuBitEnde = 0;
  labelLaengen_.clear();
  Eingabedateien.clear();
  zaehlerGesetzt_.clear();
  aufrufFehlerBei_.clear();
  aufrufFehlerZeilen_.clear();
  beigefuegteMeldungen_.clear();
}

namespace {
bool istHexZiffer(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The address field at the head of a code string, or -1 when it has none.
int32_t adresseDerCodezeile(const std::string& code) {
  if (code.size() < 4) return -1;
  int32_t a = 0;
  for (size_t i = 0; i < 4; ++i) {
    char c = code[i];
    if (!istHexZiffer(c)) return -1;
    a = a * 16 + (c <= '9' ? c - '0' : (c & 0x5F) - 'A' + 10);
  }
  return a;
}

// Rows of one run, far beyond any real 8051 program (64 KiB of code): files that
// include each other many times over cannot take the run's time and memory.
constexpr int32_t kMaxZeilen = 1000000;

// "Datei: <path>, Zeile <n>, Quelltext: <line>" for a failure message; the line
// without its leading and trailing blanks and TABs.
std::string ortText(const std::string& datei, int32_t zeile, const std::string& quelltext) {
  return "Datei: " + pfadText(datei) + ", Zeile " + std::to_string(zeile) + ", Quelltext: " + runtime::TabTrimmed(quelltext);
}

}  // namespace

runtime::Error alsFehler(const std::exception& e) {
  if (auto* err = dynamic_cast<const runtime::Error*>(&e)) return *err;
  if (dynamic_cast<const std::bad_alloc*>(&e))
    return runtime::Error(7, "Tavrin", "Nicht gen\374gend Speicher");
  return runtime::Error(runtime::ErrInvalidCall, "Tavrin", runtime::errorDescription(runtime::ErrInvalidCall));
}

void Assembler::CodeUeberFFFFhPruefen() {
  // The address field keeps the low 16 bits only. Rows follow each other in address
  // order, so a row whose field continues the previous one's end lies where that
  // end is, which may be past FFFFh; any other field is an ORG's fresh start.
  int64_t weiter = 0;
  size_t gesetzt = 0;
  for (size_t i = 0; i < Codezeile.size() && i < Zeilentabelle.size(); ++i) {
    bool neuerStart = false;
    for (; gesetzt < zaehlerGesetzt_.size() && zaehlerGesetzt_[gesetzt].first <= i; ++gesetzt) {
      if (zaehlerGesetzt_[gesetzt].first < i) continue;
      weiter = zaehlerGesetzt_[gesetzt].second;
      neuerStart = true;
    }
    std::string& code = Codezeile[i];
    const int32_t a16 = adresseDerCodezeile(code);
    if (a16 < 0) continue;
    if (!neuerStart && a16 != (weiter & 0xFFFF)) weiter = a16;
    int64_t bytes = 0;
    for (size_t p = 4; p < code.size(); ++p) bytes += istHexZiffer(code[p]);
    bytes /= 2;
    if (bytes > 0 && (weiter < 0 || weiter + bytes > 0x10000)) {
      std::string& text = Zeilentabelle[i][1];
      text += (text.empty() ? "" : " ") + std::string(meldung::kErr74);
      code.resize(4);
      code += "\t\t\t\t";
    }
    weiter += bytes;
  }
}

std::string Assembler::dateiName(int16_t nr) const {
  const size_t i = static_cast<size_t>(nr);
  if (nr <= 1 || i > IncludeListe.size()) return Quelldatei;
  return IncludeListe[i - 1];
}

std::string Assembler::fehlerOrt(int16_t datei, int32_t zeile, const std::string& quelltext, size_t reihe) const {
  if (datei > 0) return ortText(dateiName(datei), zeile, quelltext);
  // Pass 2: the row being encoded again, at the position pass 1 gave it ("file:line");
  // a later statement of a line has the line's text on the line's first row.
  const size_t i = reihe;
  if (i >= Zeilentabelle.size()) return {};
  const std::string& position = std::as_const(Zeilentabelle[i])[2];
  const size_t doppelpunkt = position.find(':');
  if (doppelpunkt == std::string::npos) return {};
  size_t k = i;
  while (k > 0 && std::as_const(Zeilentabelle[k])[4].empty() && std::as_const(Zeilentabelle[k - 1])[2] == position) --k;
  const std::string& text = std::as_const(Zeilentabelle[k])[4].empty() ? std::as_const(Zeilentabelle[i])[3]
                                                                         : std::as_const(Zeilentabelle[k])[4];
  return ortText(dateiName(static_cast<int16_t>(std::atoi(position.c_str()))), std::atoi(position.c_str() + doppelpunkt + 1),
                 text);
}

RunResult Assembler::Kolbex(std::string& name, const RunOptions& options) {
  // The line being read when the run fails (file number 0: none), so that the message
  // can say where.
  int16_t ortDatei = 0;
  int32_t ortZeile = 0;
  size_t ortReihe = SIZE_MAX;  // the row pass 2 encodes again
  std::string line;
  try {
    reset();
    // The compiled file itself, so that no output can replace it.
    Quelldatei = name;
    std::string text = host_.readTempFile("TmpFile.tmp");
    // Rows grow with the lines, and a line gives one more for each colon that
    // separates statements: room for that many saves the copies. Counting the
    // colons not at a line's end (those of label lines separate nothing) errs a
    // little on the large side; a generous guess leaves gaps in the memory the run
    // touches after it.
    size_t zeilen = 16 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    auto danach = [&](size_t i) { return i + 1 < text.size() ? text[i + 1] : '\n'; };
    for (size_t i = text.find('\r'); i != std::string::npos; i = text.find('\r', i + 1)) zeilen += danach(i) != '\n';
    // A colon at a line's end makes a label line: labels and symbols are reserved
    // for each (and some more for the CPU file's vectors and the variables).
    size_t labels = 256;
    for (size_t i = text.find(':'); i != std::string::npos; i = text.find(':', i + 1)) {
      const bool amEnde = danach(i) == '\r' || danach(i) == '\n';
      zeilen += !amEnde;
      labels += amEnde;
    }
    Zeilentabelle.reserve(zeilen);
    Codezeile.reserve(zeilen);
    LabelTabelle.reserve(labels);
    SymbolListe.reserve(labels);
    openInput(1, std::move(text));
    DateiNr = 1;

    // Pass 1: every line of the text and of the files it includes. A finished
    // include file is closed, its temporary copy deleted, and reading goes on in
    // the file that included it.
    auto dateiendeBehandeln = [&] {
      while (inputAtEnd(DateiNr)) {
        closeInput(DateiNr);
        if (DateiNr == 1 || IncludeStapel.empty()) return true;
        host_.removeTempFile("TmpFile" + std::to_string(DateiNr) + ".tmp");
        DateiNr = IncludeStapel.back();
        IncludeStapel.pop_back();
      }
      return false;
    };
    bool ende = inputAtEnd(1);
    std::string kopie;
    while (!ende) {
      host_.doEvents();
      if (Abbruch == 1) {
        closeAllInputs();
        return RunResult::Aborted;
      }
      if (dateiendeBehandeln()) break;  // nothing is at its end here unless an event switched files
      dateien_[static_cast<size_t>(DateiNr)]->readLine(line);
      FehlerNr = 0;
      ensureRow(ZeilenIndex);
      Zeilentabelle[static_cast<size_t>(ZeilenIndex)][4] = line;
      kopie.assign(line);  // keeps its room from line to line
      ortDatei = DateiNr;
      ortZeile = (static_cast<size_t>(DateiNr) < ZeilenZaehler.size() ? ZeilenZaehler[static_cast<size_t>(DateiNr)] : 0) + 1;
      ZeileVerarbeiten(kopie);
      if (ZeilenIndex > kMaxZeilen)
        throw runtime::Error(runtime::ErrOverflow, "Tavrin",
                             "Mehr als " + std::to_string(kMaxZeilen) +
                                 " Zeilen aus Quelltext und Include-Dateien, Compilierung beendet");
      ende = dateiendeBehandeln();
    }
    closeAllInputs();
    ortDatei = 0;
    int32_t codeEnde = Programmzaehler;

    // Pass 2: the rows left open, each at the address it got in pass 1.
    Pass2 = 1;
    for (size_t i = 0; i < Zeilentabelle.size(); ++i) {
      if (std::as_const(Zeilentabelle[i])[0].empty()) continue;
      // A row that pass 1 refused before encoding has no address: it keeps its
      // message and gets no code (directive rows of four TABs included).
      int32_t adresse = adresseDerCodezeile(Codezeile[i]);
      if (adresse < 0) continue;
      ZeilenIndex = static_cast<int32_t>(i);
      ortReihe = i;
      Programmzaehler = adresse;
      FehlerNr = 0;
      std::string anweisung = Zeilentabelle[i][3];
      BefehlZerlegen(anweisung);
      if (FehlerNr != 0) {
        ZeilenIndex = static_cast<int32_t>(i);
        FehlerEintragen();
      }
    }
    Pass2 = 0;
    ortReihe = SIZE_MAX;
    // A call left unexpanded for want of arguments or for an apostrophe left open:
    // the encoder's message on its row only echoes that.
    for (const auto& [reihe, fehler] : aufrufFehlerZeilen_)
      Zeilentabelle[static_cast<size_t>(reihe)][1] = aufrufMeldung(fehler);
    for (const auto& [reihe, text] : beigefuegteMeldungen_) meldungAnfuegen(reihe, text);
    CodeUeberFFFFhPruefen();
    host_.doEvents();
    if (Abbruch == 1) return RunResult::Aborted;

    size_t start = name.size() > 3 ? name.size() - 3 : 1;
    size_t punkt = runtime::InStr(start, name, ".");
    if (punkt > 0) name = runtime::Left(name, punkt - 1);

    BerichtErstellen(codeEnde);
    host_.reportSet(Statusbericht);
    return AusgabenSchreiben(name, options) ? RunResult::Complete : RunResult::Failed;
  } catch (const std::exception& ex) {
    runtime::Error e = alsFehler(ex);
    const std::string ort = fehlerOrt(ortDatei, ortZeile, line, ortReihe);
    closeAllInputs();
    Pass2 = 0;
    host_.messageBox(runtime::standardErrorText(e) + "\r\nSub: Kolbex" + (ort.empty() ? "" : ", " + ort), "Fehler");
    return RunResult::Failed;
  }
}

}  // namespace tavrin::asm51

// The assembler engine: the state of one run and the operations that work on it.
// Plain C++ without any window code; the outside world comes in through Host.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <ctime>
#include <exception>
#include <string_view>
#include <memory>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "assembler/table.h"
#include "runtime/textfile.h"

namespace tavrin::asm51 {

// What the engine needs of the program around it.
class Host {
 public:
  virtual ~Host() = default;
  // Lets pending window events run (the compile dialog's abort button works through this).
  virtual void doEvents() {}
  // A message box with the single button OK.
  virtual void messageBox(const std::string& text, const std::string& title) = 0;
  // Paths here are as the file system spells them (UTF-8), not Windows-1252.
  // The program directory, with a trailing "/".
  virtual std::string appPath() const = 0;
  // The private directory of temporary files, with a trailing "/".
  virtual std::string tempPath() const = 0;
  // Its files by name (no folder in the name). The defaults go by tempPath(); a host
  // that holds its directory open goes through that instead. Write: true when the
  // file stands whole. Read: the whole file, or the read's runtime::Error thrown.
  virtual bool writeTempFile(const std::string& name, std::string_view bytes);
  virtual std::string readTempFile(const std::string& name);
  virtual void removeTempFile(const std::string& name);
  // The directory of the compiled file, against which include names are resolved.
  virtual std::string sourceDirectory() const { return {}; }
  // Local time for the listing's date line.
  virtual std::tm now() const;
  // The unsaved text of an open document window whose caption is `caption`
  // (Windows-1252, lines ended by CR LF or CR); false when there is none.
  virtual bool documentText(const std::string& caption, std::string& text) const {
    (void)caption;
    (void)text;
    return false;
  }
  // The compile dialog's report field: append a progress line, or replace the text.
  virtual void reportAppend(const std::string& text) { (void)text; }
  virtual void reportSet(const std::string& text) { (void)text; }
};

// The output check boxes of the compile dialog and the file extensions in use.
struct RunOptions {
  bool binary = false;    // Check1
  bool hex = true;        // Check2
  bool listing = true;    // Check3
  bool symbols = false;   // Check4
  // Source, listing, binary, HEX, disassembly, symbol.
  std::array<std::string, 6> Endungen{"a51", "l51", "b51", "z51", "d51", "s51"};
};

enum class RunResult { Complete, Aborted, Failed };

// The error a failure inside a run shows: a runtime::Error as it is, a lack of
// memory as error 7, anything else as error 5.
runtime::Error alsFehler(const std::exception& e);

// The file a source names (`name` as the source writes it, Windows-1252); `pfadVon`
// makes the path from the name as the file system spells it. Its folder is taken by
// the name in UTF-8, else by the name's own bytes (as an old archive unpacks it); in
// it the file likewise, else in another letter case (sources come from systems where
// case does not count), where a name in UTF-8 wins over one in the code page's bytes.
// Where no file has the name, a folder or device of it (to be refused as such); else
// the UTF-8 name in the first folder found (the UTF-8 path where none is).
std::string dateiZumNamen(const std::string& name, const std::function<std::string(const std::string&)>& pfadVon);

// A path of the file system as the run's texts show it (report, listing, messages,
// boxes): a control character or an undefined byte as "?".
std::string pfadText(const std::string& pfad);
// Two paths of the file system that name the same file in any letter case, as the
// sources' code page knows upper and lower case. A name it cannot spell matches only itself.
bool gleicherPfadAllerSchreibungen(const std::string& a, const std::string& b);

class Assembler {
 public:
  explicit Assembler(Host& host) : host_(host) {}

  // ---- The run --------------------------------------------------------------
  // Assembles the temporary source "TmpFile.tmp" of the host's private directory;
  // name is the compiled file's path, shortened to the base name of the output files.
  RunResult Kolbex(std::string& name, const RunOptions& options);
  void reset();
  // Input files by number (1 the compiled text, 2 and up include files); the
  // include handler opens its files through openInput.
  void openInput(int16_t number, std::string text);
  bool inputAtEnd(int16_t number) const;
  void closeInput(int16_t number);
  void closeAllInputs();

  // ---- Run counters and flags -----------------------------------------------
  int16_t DateiNr = 1;
  int32_t ZeilenIndex = 0;
  int16_t FehlerNr = 0;
  int16_t Pass2 = 0;
  int32_t Programmzaehler = 0;
  int16_t BefehlsLaenge = 0;
  std::array<uint8_t, 3> BefehlsBytes{};
  std::array<std::string, 4> Befehlsteile;
  std::string Anweisungstext;
  int32_t Zahlenwert = 0;
  int16_t AufrufModus = 0;  // 0 ACALL, -1 LCALL
  uint8_t Abbruch = 0;      // set by the compile dialog
  std::string Statusbericht;

  // ---- Statement rows ---------------------------------------------------------
  // Columns: 0 retry mark, 1 message, 2 position "file:line", 3 statement, 4 source line.
  // A long program has tens of thousands of rows and nearly all of them have neither
  // mark nor message: those two columns live apart and only once one is set, which
  // keeps the table (and the memory a run has to touch) a third smaller.
  class Zeile {
   public:
    Zeile() = default;
    Zeile(const Zeile& o) : spalten_(o.spalten_), selten_(o.selten_ ? std::make_unique<Selten>(*o.selten_) : nullptr) {}
    Zeile(Zeile&&) noexcept = default;
    Zeile& operator=(const Zeile& o) {
      if (this != &o) *this = Zeile(o);
      return *this;
    }
    Zeile& operator=(Zeile&&) noexcept = default;

    // Writing access: asking for column 0 or 1 makes room for both.
    std::string& operator[](size_t i) {
      if (i >= 2) return spalten_[i - 2];
      if (!selten_) selten_ = std::make_unique<Selten>();
      return (*selten_)[i];
    }
    const std::string& operator[](size_t i) const {
      if (i >= 2) return spalten_[i - 2];
      return selten_ ? (*selten_)[i] : leer();
    }
    // Empties mark and message without making room for them.
    void markeUndMeldungLeeren() {
      if (selten_) selten_.reset();
    }

   private:
    using Selten = std::array<std::string, 2>;
    static const std::string& leer() {
      static const std::string s;
      return s;
    }
    std::array<std::string, 3> spalten_;
    std::unique_ptr<Selten> selten_;
  };
  std::vector<Zeile> Zeilentabelle;
  std::vector<std::string> Codezeile;
  // Makes row `index` exist in Zeilentabelle and Codezeile.
  void ensureRow(int32_t index) {
    const size_t n = static_cast<size_t>(index);
    if (index < 0 || (n < Zeilentabelle.size() && n < Codezeile.size())) return;
    zeilenAnlegen(n + 1);
  }

  // ---- Include bookkeeping ----------------------------------------------------
  std::vector<std::string> IncludeListe;  // element 0 unused
  std::vector<int16_t> IncludeStapel;
  std::vector<int16_t> ZeilenZaehler;     // per file number; 16-bit, overflow is error 6

  // ---- Text macros --------------------------------------------------------------
  std::vector<std::string> DefNamen, DefTexte, DefParameter;
  int16_t DefAnzahl = 0;

  // ---- Structured-statement stacks ------------------------------------------------
  std::vector<std::array<int32_t, 4>> IfStapel;
  std::vector<std::string> IfExits;
  int16_t IfTiefe = 0;
  std::vector<std::array<int32_t, 3>> ForStapel;
  std::vector<std::string> ForExits;
  int16_t ForTiefe = 0;
  std::vector<std::array<int32_t, 3>> LoopStapel;
  std::vector<std::string> LoopExits;
  int16_t LoopTiefe = 0;

  // ---- Symbol tables ------------------------------------------------------------------
  NameTable<4> LabelTabelle;       // name, address (decimal), use mark, where defined
  NameTable<3> SfrTabelle;         // name, address (2 hex digits), "1"
  NameTable<4> BitTabelle;         // name, bit address (hex), use mark, where defined
  NameTable<4> ByteTabelle;        // name, address (decimal), use mark, where defined
  NameTable<4> WordTabelle;        // as ByteTabelle
  NameTable<2> KonstantenTabelle;  // name, value (decimal)
  NameTable<3> SymbolListe;        // name as written, kind, value
  int32_t VektorAnzahl = 0;
  int16_t CpuBitEnde = 0;

  // ---- Diagnostics ----------------------------------------------------------------------
  void FehlerEintragen();
  static const char* fehlerText(int number);  // "" outside 1..40
  static std::string fehlerMeldung(int number);  // ";>errN: text"
  static bool setztWiederholung(int number);  // does the number set the retry mark
  // Title of the program's own message boxes.
  static constexpr const char* kAnwendungstitel = "Tavrin Assembler V4";

  // ---- Source lines and labels --------------------------------------------------------------
  void ZeileVerarbeiten(std::string& line);
  // "file:line" of the line being read, as the rows keep it.
  const std::string& positionsText() const;
  void LabelDefinieren(std::string& name, std::string& position);

  // ---- CPU definition file ------------------------------------------------------------------
  void CpuDateiLesen(std::string& first, std::string& second);
  static constexpr int16_t kCpuFehler = 199;  // the CPU file could not be read: its box told, the rest of the line is refused

  // ---- Compile report and output files --------------------------------------------------------
  void BerichtErstellen(int32_t& codeEnde);
  void ListingSchreiben(const std::string& baseName, const RunOptions& options);
  void BinaerdateiSchreiben(const std::string& baseName, const RunOptions& options);
  void HexDateiSchreiben(const std::string& baseName, const RunOptions& options);
  void SymboldateiSchreiben(const std::string& baseName, const RunOptions& options);
  // Writes the ticked outputs in their order, each one whatever became of the others,
  // the listing with its code strings as they are, the rest after TabTrim. Every
  // output not written is named in the report and in one failure message; false then.
  bool AusgabenSchreiben(const std::string& baseName, const RunOptions& options);
  // One data record of the first `anzahl` bytes at `adresse` (low 16 bits), appended
  // to `ziel`; sets anzahl to 0.
  void HexZeileAusgeben(int16_t& anzahl, int32_t& adresse, std::array<int16_t, 32>& bytes,
                        std::string& ziel);
  // The compiled file's path as the run received it; no output file may replace it.
  // Empty: the base name with the source extension stands for it.
  std::string Quelldatei;
  // The other files the run reads (include, CPU and "#PART OF" files): no output replaces them.
  std::vector<std::string> Eingabedateien;
  // The output file's path for an extension index of Endungen, or "" when that path is
  // the compiled file itself (the report then says why nothing was written).
  std::string ausgabePfad(const std::string& baseName, const RunOptions& options, int endung);
  void schreiben(const std::string& pfad, const std::string& inhalt);
  std::vector<runtime::Rechte> ausgabeGrenzen() const;
  void altBleibtMelden(const std::string& pfad);
  void berichtAnfuegen(const std::string& zeilen);

  // ---- Statements and the encoder ---------------------------------------------------------------
  void BefehlZerlegen(std::string& statement);
  void BefehlUebersetzen();
  // Operand classes: 0 not recognised, 1 Rn, 2 A, 3 @Ri, 4 direct, 5 #data, 8 bit, 9 DPTR.
  void OperandTyp(std::string& operand, int16_t& klasse, int32_t& wert);
  void BitAdresse(std::string& operand, int16_t& klasse, int32_t& wert);
  int32_t RelativeAdresse(int32_t ziel, int32_t laenge);

 private:
  // Pieces of the encoder: the end step, checked byte writes, error notes.
  void endSchritt();
  void setByte(int index, int64_t value);
  void fehler(int16_t nummer) { FehlerNr = nummer; }
  void fehlerBehalten(int16_t nummer) {
    if (FehlerNr == 0) FehlerNr = nummer;
  }
  void begrenzen(int32_t& wert, int16_t nummer);
  bool sprungZiel(std::string& text, int32_t& ziel);
  // Encodes an instruction of the 8051 set; false when the mnemonic is none.
  bool befehlKodieren();
  void kodiereMov();
  void kodiereLogik();
  void kodiereSprung();
  // The statements that are no instruction of the set, and the bare-name call.
  void anweisung();
  void nameAlsAufruf();

 public:

  // ---- Expressions -----------------------------------------------------------------------------------
  // wert carries the mode in (7 jump target, 8 plain bit number, else ordinary) and the result out.
  void AusdruckBerechnen(std::string& text, int32_t& wert, int16_t& erfolg);

 private:
  bool ausdruck(std::string_view text, int32_t modus, int32_t& wert, std::string* innen);
  bool kette(std::string_view text, size_t ebene, int32_t modus, int32_t& wert);
  bool einzelwert(std::string_view text, int32_t modus, int32_t& wert, std::string* innen);
  bool labelGanz(std::string_view text, int32_t& wert);
  // Lengths of the names in LabelTabelle, so that the search for whole-text
  // labels in a long expression only looks up texts of a possible length.
  std::vector<bool> labelLaengen_;
  void labelLaengeMerken(size_t laenge);

 public:

  // ---- DB and DW -------------------------------------------------------------------------------------
  void TabelleAuswerten(std::string& text);
  void TabellenWert(std::string& item, int16_t& quote, int16_t& stringFlag);

  // ---- Declarations -------------------------------------------------------------------------------------
  void VariablenDeklarieren(std::string& liste, std::string& art);
  // art: 0 BYTE, 1 WORD, 2 BIT, 3 CONST.
  void VariableAnlegen(std::string& key, std::string& nameAsWritten, int16_t& art);
  // Writes a SymbolListe row (the last row while its name is empty, else a new one).
  void symbolEintragen(const std::string& name, const std::string& art, const std::string& wert);
  // RAM bytes 00h..7Fh held by byte and word variables and by reserved addresses.
  std::bitset<128> belegteBytes() const;

  // ---- Directives and include files ------------------------------------------------------------------------
  // True when the text is not a directive handled here and goes on to the statement path.
  bool DirektiveAuswerten(std::string& text);
  // A directive as it is read: tabs to blanks and a double blank to one (a single
  // pass), but not between apostrophes, and no blank after "#".
  static std::string direktivText(const std::string& text);
  // The resolved path of an include name spelt as the file system spells it
  // (relative to the compiled file's directory).
  std::string pfadNebenQuelle(std::string name);
  // The file an include or project name means (see dateiZumNamen).
  std::string quelldatei(const std::string& name);
  // "#INCLUDE name": switches reading to the file, or leaves a message on the row.
  void IncludeEinlesen(const std::string& text);
  // "#EXCLUDE BYTE a-b" / "#EXCLUDE BIT a-b"; true for another kind (text goes on).
  bool BereichReservieren(std::string& text);
  // Sets the message of the directive being handled (column 1 of its row).
  void direktivMeldung(const std::string& text);

  // ---- Text macros -----------------------------------------------------------------------------------
  virtual ~Assembler();
  // The line one pass of DefinitionenErsetzen works on.
  struct Makrozeile {
    std::string u;  // upper case
    // The same text with the case as written, edited in step with u: the arguments
    // of calls and text between apostrophes keep their case from here. Without
    // either (zwilling false) u serves.
    std::string l;
    bool zwilling = false;
    bool ersetzt = false;  // a macro's text was put in
    bool aufrufe = false;  // a macro with parameters may be called
  };
  void DefinitionenErsetzen(std::string& line);
  // The call of macro i whose name ends at index `nameEnde` of line, in a statement
  // that ends at `ende`: 0 with `zu` the index of the call's ")" and `text` the
  // expansion; else the error that leaves the call as written: 67 when the arguments
  // are missing, 17 when an apostrophe in them is left open.
  int16_t MakroMitArgumenten(const std::string& line, int i, size_t nameEnde, size_t ende, size_t& zu,
                             std::string& text);
  // Puts each argument in place of its parameter in a macro's text, in one pass.
  void WortErsetzen(std::string& text, const std::vector<std::string>& parameter,
                    const std::vector<std::string>& argumente);
  int IstGanzesWort(const std::string& text, const std::string& name);
  // The statement separators of a line (colons outside apostrophes and braces), and
  // the error of an apostrophe (17) or else a brace (32) left open, else 0.
  static int16_t anweisungsTrenner(const std::string& line, std::vector<size_t>& trenner);
  // Does a directive, read as direktivText reads it, define a macro?
  static bool istDefinition(const std::string& direktive);
  // The "#DEF" directive: defines a macro on the directive's row. Its text ends at
  // the first "}" outside apostrophes; an apostrophe left open is error 17, anything
  // behind the "}" error 32.
  void DefinitionAnlegen(std::string& text);
  // Lowest index of text in list (exact), or -1.
  static int16_t IndexSuchen(const std::string& text, const std::vector<std::string>& liste);

  // ---- Structured statements -----------------------------------------------------------------------------
  void BedingungSprung(std::string& bedingung);
  void BedingungSprungWahr(std::string& bedingung, uint8_t position);
  bool einfacheBedingung(const std::string& bedingung, bool sprungWennWahr);
  void SchleifeVerlassen(std::vector<std::string>& exits, int16_t tiefe, int16_t fehler, int16_t& laenge);
  void BedingtVerlassen(const char* suffix, const char* kurz);
  void IfBeginn();
  void ElseIfZweig();
  void ElseZweig();
  void EndIf();
  void ExitIf(int16_t& laenge);
  void IfThenExitIf();
  void IfThenRet();
  void ForBeginn();
  void NextSchritt();
  void LoopBeginn();
  void LoopEnde();
  void ExitFor(int16_t& laenge);
  void ExitLoop(int16_t& laenge);
  void IfThenExitFor();
  void IfThenExitLoop();
  void ForExitsAufloesen();
  void LoopExitsAufloesen();
  void Zuweisung(int16_t& erledigt);

  Host& host() { return host_; }
  // Cells the macro pass holds for its chain: no more than some lines' worth, however
  // the texts it put in grew and shrank.
  size_t makroZellen() const { return makroPuffer_.kette.size(); }
  // Word starts of macro texts the pass searched for names, and the names it noted
  // there, since the start.
  size_t makroTextSchritte() const { return makroPuffer_.textSchritte; }
  // The room the texts' cell heads and word starts hold together, and the heads the
  // pool takes before it is emptied (lowered by tests to see it emptied often).
  size_t makroTextPool() const { return makroPuffer_.zellKoepfe.capacity() + makroPuffer_.woerter.capacity(); }
  void makroTextPoolGrenze(size_t koepfe) { makroPuffer_.poolGrenze = koepfe; }

 protected:
  // The macros without parameters, in order of definition, each put in for every
  // whole word outside apostrophes that names it, but for the heads of the line's
  // definitions and their own parameters in their texts; a name a text put in
  // brings, or makes whole, is found for the macros defined after. False when the
  // line grows past its limit.
  virtual bool namenErsetzen(Makrozeile& z);
  // The line after the pass: u, with the texts between apostrophes as written.
  static std::string zeileZusammensetzen(Makrozeile& z);

 private:
  Host& host_;

  // ---- Structured statements: shared helpers (conditions.cpp, ifs.cpp, loops.cpp) ----
  // Aims the jump of length laenge in row zeile, starting at start, at ziel.
  void VorwaertsSprungSetzen(int32_t zeile, int32_t start, int32_t laenge, int32_t ziel);
  // Address at the head of a row's code string (unsigned hexadecimal).
  int32_t CodeAdresse(int32_t zeile) const;
  // The last byte of a jump of length laenge as the code string of row ZeilenIndex holds it.
  uint8_t GehaltenesByte(int32_t laenge) const;
  // Moves on to the second row of a statement that needs two (ELSEIF, THENRET, the
  // compare exits); it carries the statement's position so its diagnostic can be found.
  void folgeZeile();
  // Writes Codezeile(ZeilenIndex) from BefehlsBytes and BefehlsLaenge, as the end step does.
  void CodezeileSchreiben();
  // Pending-exit lists: "level,row,length"; "" is a free slot.
  static void ExitEintragen(std::vector<std::string>& liste, int32_t ebene, int32_t zeile,
                            int32_t laenge);
  void ExitsAufloesen(std::vector<std::string>& liste, int32_t ebene, int32_t ziel);
  // Exit mode in Befehlsteile(3) as a number.
  int16_t ExitModus() const;

  // The path of an input file by number (1 the compiled file).
  std::string dateiName(int16_t nr) const;
  // Where a failure of the run happened, for its message: the file, line and text of
  // the line pass 1 was reading (file number datei > 0), or of the row pass 2 encodes
  // again (reihe); "" outside both.
  std::string fehlerOrt(int16_t datei, int32_t zeile, const std::string& quelltext, size_t reihe) const;

  // A row whose code would pass FFFFh gets error 74 and no bytes, so that the
  // listing, HEX and binary files agree.
  void CodeUeberFFFFhPruefen();
  // Rows where pass 1 set the location counter (ORG, vector labels) with the full
  // address: the address field keeps 16 bits only, so an ORG past FFFFh would look
  // like a fresh start at its low bits.
  std::vector<std::pair<size_t, int32_t>> zaehlerGesetzt_;
  // Grows Zeilentabelle and Codezeile to n rows each (at least).
  void zeilenAnlegen(size_t n);
  // Open input files by number: 1 the compiled text, 2 and up the include files.
  std::vector<std::unique_ptr<runtime::LineReader>> dateien_;

  // The directive being handled: does it own a row, and its message when it does not.
  bool direktivHatZeile_ = true;
  std::string meldungOhneZeile_;
  // The macro names as a tree of characters: a line is searched from its word
  // starts only, so its cost follows the text, not the number of macros.
  // node << 8 | character -> node, open addressing: every character of a line's
  // words asks it once, so a look-up must cost a multiplication and a compare.
  class KnotenTabelle {
   public:
    void clear() {
      schluessel_.assign(64, kFrei);
      werte_.assign(64, -1);
      verschiebung_ = 64 - 6;
      wurzel_.fill(-1);
      anzahl_ = 0;
    }
    int32_t suchen(uint64_t k) const {
      // Most words of a line begin no name: their one look-up is an index.
      if (k < wurzel_.size()) return wurzel_[size_t(k)];
      if (schluessel_.empty()) return -1;
      const size_t maske = schluessel_.size() - 1;
      for (size_t p = streuen(k);; p = (p + 1) & maske) {
        if (schluessel_[p] == k) return werte_[p];
        if (schluessel_[p] == kFrei) return -1;
      }
    }
    // The node under k, entered as `neu` when there is none; true when entered.
    std::pair<int32_t, bool> eintragen(uint64_t k, int32_t neu) {
      if (schluessel_.empty()) clear();
      if (2 * (anzahl_ + 1) > schluessel_.size()) wachsen();
      const size_t maske = schluessel_.size() - 1;
      size_t p = streuen(k);
      for (; schluessel_[p] != kFrei; p = (p + 1) & maske)
        if (schluessel_[p] == k) return {werte_[p], false};
      schluessel_[p] = k;
      werte_[p] = neu;
      if (k < wurzel_.size()) wurzel_[size_t(k)] = neu;
      ++anzahl_;
      return {neu, true};
    }

   private:
    static constexpr uint64_t kFrei = ~uint64_t(0);
    // The product's top bits: its lower ones hardly tell a node's children apart.
    size_t streuen(uint64_t k) const { return size_t((k * 0x9E3779B97F4A7C15ull) >> verschiebung_); }
    void wachsen() {
      std::vector<uint64_t> alt = std::move(schluessel_);
      std::vector<int32_t> altWerte = std::move(werte_);
      schluessel_.assign(alt.size() * 2, kFrei);
      werte_.assign(alt.size() * 2, -1);
      --verschiebung_;
      anzahl_ = 0;
      for (size_t q = 0; q < alt.size(); ++q)
        if (alt[q] != kFrei) eintragen(alt[q], altWerte[q]);
    }
    std::vector<uint64_t> schluessel_;
    std::vector<int32_t> werte_;
    // The children of the root (node 0), by character.
    std::array<int32_t, 256> wurzel_ = [] {
      std::array<int32_t, 256> w{};
      w.fill(-1);
      return w;
    }();
    size_t anzahl_ = 0;
    int verschiebung_ = 64;  // 64 - log2 of the table's size
  } defKinder_;
  std::vector<int32_t> defEnde_;                       // per node: the macro named so, or -1
  // Per node its only child and that child's character: most nodes of a long name have
  // one, found without the table; -1 for none, -2 for more (those are in the table).
  std::vector<int32_t> defEinzigesKind_;
  std::vector<unsigned char> defEinzigesZeichen_;
  int32_t defKind(int32_t knoten, unsigned char c) const {
    const int32_t kind = defEinzigesKind_[size_t(knoten)];
    if (kind >= 0) return defEinzigesZeichen_[size_t(knoten)] == c ? kind : -1;
    return kind == -1 ? -1 : defKinder_.suchen(uint64_t(knoten) << 8 | c);
  }
  int32_t defIndexiert_ = 0;                           // macros 0 .. defIndexiert_ - 1 are in the tree
  size_t defMaxLaenge_ = 0;                            // the longest name in the tree
  // By its first character, the last macro in the tree whose name begins with it, or -1.
  std::array<int32_t, 256> defZuletztMit_ = [] {
    std::array<int32_t, 256> z{};
    z.fill(-1);
    return z;
  }();
  // Names' beginnings, so that a word no name begins as is seen so at its second or
  // third character without a walk through the tree: names of one and of two
  // characters by themselves, the first two characters of longer ones as they are,
  // their first three spread over 2^15 bits (a bit set may stand for others too).
  std::array<uint64_t, 4> defEinzeln_{};
  std::array<uint64_t, 1024> defPaare_{};
  std::array<uint64_t, 1024> defKurze_{};
  std::array<uint64_t, 512> defDreier_{};
  void defAnfangMerken(const std::string& name);
  // Whether a name in the tree may begin at z[s], where the word there has at least
  // three characters before z's end n; at fewer, always.
  bool defMoeglichAb(const char* z, size_t s, size_t n) const;
  // How far a name reaches back from a separator it holds: by the separator and the
  // character after it in the name (256 where the name ends there), 1 + the
  // separator's greatest index, or 0; 8 rows of 257, made once a name holds one.
  std::vector<uint32_t> defTrennerReichweite_;
  size_t defTrennerBis_ = 0;  // the greatest of them
  int32_t defMitParametern_ = 0;                       // macros in the tree that take arguments
  void defIndexAktualisieren();
  // The macro of that name, or -1.
  int32_t defSuchen(std::string_view name);
  // Hands `nehmen` the index above `nach` of each macro whose name stands as a whole
  // word in u from a position `von` to `bis` (inclusive) on, and where it begins.
  template <class Nehmen>
  void defKandidaten(const std::string& u, size_t von, size_t bis, int32_t nach, Nehmen nehmen) const;
  // Room the macro pass reuses from line to line, so a line costs no allocation of it.
  // A character of the line of a pass: upper case, as written, what the line's
  // structure makes of it, its neighbours (see Makrokette).
  struct MakroZelle {
    // Made room for without being written: each is written when it is linked in.
    MakroZelle() {}
    MakroZelle(char u_, char l_, uint8_t marken_, int32_t vor_, int32_t nach_, int32_t definition_,
               int32_t gesucht_ = 0)
        : u(u_), l(l_), marken(marken_), vor(vor_), nach(nach_), definition(definition_), gesehen(0),
          gesucht(gesucht_) {}
    char u, l;
    uint8_t marken;
    int32_t vor, nach, definition, gesehen, gesucht;
  };
  struct MakroPuffer {
    std::vector<MakroZelle> kette;
    std::vector<int32_t> stellen32;
    std::vector<std::string> parameter;                // of the line's definitions
    std::vector<int64_t> offen;                        // macro << 32 | character, the least macro first
    std::vector<std::pair<int32_t, int32_t>> treffer;  // a macro's uses: first and last character
    std::vector<std::pair<int32_t, int32_t>> fenster;  // each text put in: its first character, the one after it
    std::vector<size_t> stellen, trenner;
    std::string flach;
    // What a macro's text brings wherever it goes, found on its first use; the
    // names in it found again on a use once macros were defined after that.
    struct TextWissen {
      bool bekannt = false;
      int32_t namenBis = -1;  // the names in it are those of macros before this one
      int32_t knotenBis = 0;  // the tree's nodes then
      std::string wortAnfaenge;  // the characters its words begin with, each once
      // From here in `woerter`: where each group of its word starts ends, a group for
      // each character of wortAnfaenge, then the word starts grouped by them.
      size_t woerterAb = 0;
      uint32_t woerterRunde = 0;  // they stand in `woerter` while its round is this
      bool quoteOderKlammer = false;  // an apostrophe left open, or a brace outside apostrophes
      bool rauteNachDoppelpunkt = false;  // a colon whose next visible character is "#"
      bool doppelpunktOffen = false;  // a colon with only blanks after it
      int hochkommas = 0;
      char erstes = 0;  // the text's first character that is no blank, or 0
      // From here in `zellKoepfe`, each character's cell as far as the text alone
      // decides it, read from an open line: the character twice, then its marks.
      size_t zellKopfAb = 0;
      uint32_t koepfeRunde = 0;  // they stand in `zellKoepfe` while its round is this
      // The first apostrophe, brace or colon, or the text's size: with none of them
      // each cell head is its character twice, read from the text itself.
      size_t erstesBesonderes = 0;
      bool koepfeSchlicht = false;
      // The macro's name holds no separator, apostrophe, brace, colon or blank: no
      // other name begins inside it, and a directive's head takes all of it or none.
      bool nameSchlicht = false;
      bool nameBricht = false;  // the name holds an apostrophe, brace or colon
      int nameHochkommas = 0;
      char nameErstes = 0;  // the name's first character that is no blank
      // A plain name whose text begins with no "#" and holds no apostrophe left open,
      // brace or colon that may begin a statement with "#": a use changes the
      // structure only in a directive's head.
      bool nurKopf = false;
      // Names of later macros beginning at a word start of the text (offset 0 is one
      // behind a separator): macro and offset of those that end inside with their
      // follower, of those that end with the text; offset and node of the tree where
      // the text ends inside a name's beginning.
      std::vector<std::pair<int32_t, int32_t>> innen, amEnde, weiter;
    };
    std::vector<TextWissen> texte;
    // Held for all texts together, so that knowing a short text costs no allocation.
    // Each is emptied when full, a new round: a text's part is made again on its
    // next use, so long texts used once do not keep their room.
    struct Zellkopf {
      uint32_t wert;
    };
    // Room for the heads, made once as large as the pool's limit (or the longest
    // text) and not written then: the system gives its pages as heads are written
    // into them, and as the room never grows no head is ever copied. A text's heads
    // are written right after they are handed room.
    class Koepfe {
     public:
      size_t capacity() const { return raum_; }
      void clear() { belegt_ = 0; }
      const Zellkopf* data() const { return daten_.get(); }
      size_t size() const { return belegt_; }
      // Room for n more; emptied first, a new round, when they would pass the limit
      // or the room (the limit was raised), which is then made anew while empty.
      Zellkopf* anhaengen(size_t n, uint32_t& runde, size_t grenze) {
        if (belegt_ > 0 && (belegt_ + n > grenze || belegt_ + n > raum_)) {
          belegt_ = 0;
          ++runde;
        }
        if (belegt_ == 0 && raum_ < std::max(n, grenze)) {
          raum_ = std::max(n, grenze);
          daten_.reset(new Zellkopf[raum_]);
        }
        belegt_ += n;
        return daten_.get() + (belegt_ - n);
      }

     private:
      std::unique_ptr<Zellkopf[]> daten_;
      size_t belegt_ = 0, raum_ = 0;
    } zellKoepfe;
    std::vector<int32_t> woerter;
    uint32_t koepfeRunde = 1, woerterRunde = 1;
    size_t poolGrenze = size_t(4) << 20;
    size_t textSchritte = 0;  // word starts of texts searched for names and names noted, all lines together
  } makroPuffer_;
  // One pass's macros without parameters on that chain.
  class Makrokette;
  // A statement of a line refused as a whole: its row shows the error, has no code
  // and is not encoded again.
  void anweisungAbweisen(const std::string& anweisung, int16_t fehler);
  // Gives up a line whose passes never settle.
  void durchlaeufeZaehlen(std::string& line, bool geaendert);
  // Passes of DefinitionenErsetzen that changed the line of row makroZeile_.
  int makroDurchlaeufe_ = 0;
  // Gives up a line whose macros run away: the row gets error 70, the line is emptied.
  void zeileAufgeben(std::string& line);
  int32_t makroZeile_ = -1;
  // Expands, in u and its twin l (the same text, l with the case as written), every
  // call that stands as the instruction of a statement; true when one was expanded.
  bool aufrufeErsetzen(std::string& u, std::string& l);
  // A call of a macro with parameters that lacks its arguments, or whose arguments
  // leave an apostrophe open, stays in the line as it is: the positions of such calls
  // in the last pass over the line, and the rows whose statement holds such a call
  // (they show error 67 or 17 after pass 2, not the encoder's message), each with
  // its error.
  std::vector<std::pair<size_t, int16_t>> aufrufFehlerBei_;
  std::vector<std::pair<int32_t, int16_t>> aufrufFehlerZeilen_;
  // Messages of directives behind another statement of their line, each with the
  // row of that statement, which shows them after its own message.
  std::vector<std::pair<int32_t, std::string>> beigefuegteMeldungen_;
  void meldungAnfuegen(int32_t reihe, const std::string& text);
  // The row's message of a call left as written.
  static std::string aufrufMeldung(int16_t fehler);
  // The last position text made, and the file and line it stands for.
  mutable int16_t positionDatei_ = -1;
  mutable int16_t positionZeile_ = -1;
  mutable std::string positionText_;
};

}  // namespace tavrin::asm51

// Runs every tests/assembler/cases/*.a51 through a whole assembly run and checks
// the expectations written beside its lines.
//
// Case files are UTF-8; the runner converts them to Windows-1252. Expectations
// stand in comments, after ";>" (one line's rows) or on lines of ";!" (the run):
//   mov a,#1      ;> 74 01        the code bytes of the line's rows, in row order
//   ljmp weiter   ;> 02 00 10     a line whose rows carry no message
//   sjmp 300h     ;> 80 00 err21  error 21 on one of the line's rows
//   org 100h      ;>              no code bytes
//   x: nop        ;> @0100 00     the address of the line's first row with one
//   ljmp nirgends ;> 02 00 00 err6 ?   "?": the retry mark is still set after pass 2
//   db 300        ;> 2C msg ; Fehler: 300 > FFh   text contained in the message
//   ;! fails Überlauf    the run ends with a failure message containing the text
//   ;! box text          some message box contains the text
//   ;! report text       the compile report contains the text
//   ;! file name.a51     the following lines form the file name.a51 beside the
//                        source (for includes); its expectations count too
// Byte expectations are checked when the line has byte tokens or an empty ";>".
// Every message in the run's rows must be expected by its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "runtime/codec.h"
#include "test_host.h"

namespace tavrin::asm51::test {
namespace {

struct Erwartung {
  bool bytesPruefen = false;
  std::vector<int> bytes;
  int adresse = -1;
  std::set<int> fehler;
  std::vector<std::string> texte;
  bool marke = false;
};

struct Datei {
  std::string name;  // "" for the compiled text
  std::vector<std::string> zeilen;
  std::map<int, Erwartung> erwartungen;  // by line number from 1
};

struct Fall {
  std::vector<Datei> dateien;
  bool scheitert = false;
  std::vector<std::string> scheiterText, boxTexte, berichtTexte;
  std::vector<std::string> unverstanden;
};

bool istHexByte(const std::string& t) {
  return t.size() == 2 && std::isxdigit(static_cast<unsigned char>(t[0])) && std::isxdigit(static_cast<unsigned char>(t[1]));
}

std::string rest(const std::string& s, size_t von) {
  size_t b = s.find_first_not_of(" \t", von);
  return b == std::string::npos ? std::string() : s.substr(b);
}

void erwartungLesen(const std::string& zeile, int nr, Datei& d, Fall& f) {
  size_t p = zeile.find(";>");
  if (p == std::string::npos) return;
  Erwartung& e = d.erwartungen[nr];
  while (p != std::string::npos) {
    size_t naechste = zeile.find(";>", p + 2);
    std::string gruppe = zeile.substr(p + 2, naechste == std::string::npos ? std::string::npos : naechste - p - 2);
    std::istringstream in(gruppe);
    std::string t;
    bool leer = true;
    while (in >> t) {
      leer = false;
      if (t == "msg") {
        std::string text;
        std::getline(in, text);
        e.texte.push_back(rest(text, 0));
        break;
      }
      if (istHexByte(t)) {
        e.bytesPruefen = true;
        e.bytes.push_back(std::stoi(t, nullptr, 16));
      } else if (t.size() == 5 && t[0] == '@' && std::all_of(t.begin() + 1, t.end(), ::isxdigit)) {
        e.adresse = std::stoi(t.substr(1), nullptr, 16);
      } else if (t.size() > 3 && t.compare(0, 3, "err") == 0 && std::all_of(t.begin() + 3, t.end(), ::isdigit)) {
        e.fehler.insert(std::stoi(t.substr(3)));
      } else if (t == "?") {
        e.marke = true;
      } else {
        f.unverstanden.push_back("Zeile " + std::to_string(nr) + ": " + t);
      }
    }
    if (leer) e.bytesPruefen = true;
    p = naechste;
  }
}

Fall fallLesen(const std::filesystem::path& pfad) {
  Fall f;
  std::string roh;
  runtime::readFileBytes(pfad.string(), roh);
  runtime::LineReader leser(runtime::utf8ToCp1252(roh));
  f.dateien.push_back({});
  std::string zeile;
  while (leser.readLine(zeile)) {
    if (zeile.compare(0, 2, ";!") == 0) {
      std::istringstream in(zeile.substr(2));
      std::string wort;
      in >> wort;
      std::string text = rest(zeile, 2 + zeile.substr(2).find(wort) + wort.size());
      if (wort == "fails") {
        f.scheitert = true;
        if (!text.empty()) f.scheiterText.push_back(text);
      } else if (wort == "box") {
        f.boxTexte.push_back(text);
      } else if (wort == "report") {
        f.berichtTexte.push_back(text);
      } else if (wort == "file") {
        f.dateien.push_back({text, {}, {}});
        continue;
      } else {
        f.unverstanden.push_back(zeile);
      }
    }
    Datei& d = f.dateien.back();
    d.zeilen.push_back(zeile);
    erwartungLesen(zeile, static_cast<int>(d.zeilen.size()), d, f);
  }
  return f;
}

std::string mitCrLf(const std::vector<std::string>& zeilen) { return runtime::joinCrLf(zeilen.data(), zeilen.size()); }

std::vector<std::filesystem::path> faelle() {
  std::vector<std::filesystem::path> r;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(TAVRIN_SOURCE_DIR "/tests/assembler/cases", ec))
    if (e.path().extension() == ".a51") r.push_back(e.path());
  std::sort(r.begin(), r.end());
  return r;
}

// What the run left for one source line.
struct Ergebnis {
  std::vector<int> bytes;
  int adresse = -1;
  std::string meldungen;
  bool marke = false;
};

std::set<int> fehlerNummern(const std::string& m) {
  std::set<int> r;
  for (size_t p = m.find(";>err"); p != std::string::npos; p = m.find(";>err", p + 1)) {
    size_t q = p + 5, e = q;
    while (e < m.size() && std::isdigit(static_cast<unsigned char>(m[e]))) ++e;
    if (e > q) r.insert(std::stoi(m.substr(q, e - q)));
  }
  return r;
}

std::string hexListe(const std::vector<int>& b) {
  std::string s;
  char buf[8];
  for (int x : b) {
    std::snprintf(buf, sizeof buf, "%s%02X", s.empty() ? "" : " ", x & 0xFF);
    s += x < 0 ? std::string(s.empty() ? "" : " ") + "??" : std::string(buf);
  }
  return s;
}

class Cases : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(Cases, Run) {
  Fall f = fallLesen(GetParam());
  for (const auto& u : f.unverstanden) ADD_FAILURE() << "Erwartung nicht verstanden: " << u;

  TestHost host;
  for (size_t i = 1; i < f.dateien.size(); ++i) host.writeSourceFile(f.dateien[i].name, mitCrLf(f.dateien[i].zeilen));
  Assembler a(host);
  RunResult r = host.run(a, mitCrLf(f.dateien[0].zeilen));

  std::string boxen;
  for (const auto& [text, titel] : host.boxes) boxen += "[" + titel + "] " + runtime::cp1252ToUtf8(text) + "\n";
  if (f.scheitert) {
    EXPECT_EQ(r, RunResult::Failed) << boxen;
    for (const auto& t : f.scheiterText) EXPECT_NE(boxen.find(runtime::cp1252ToUtf8(t)), std::string::npos) << t << "\n" << boxen;
    if (r == RunResult::Failed) return;
  } else {
    ASSERT_EQ(r, RunResult::Complete) << boxen;
  }
  for (const auto& t : f.boxTexte) EXPECT_NE(boxen.find(runtime::cp1252ToUtf8(t)), std::string::npos) << t << "\n" << boxen;
  for (const auto& t : f.berichtTexte)
    EXPECT_NE(a.Statusbericht.find(t), std::string::npos) << runtime::cp1252ToUtf8(t) << "\n" << runtime::cp1252ToUtf8(a.Statusbericht);

  // File numbers: 1 the compiled text, i + 1 the include file IncludeListe(i).
  std::map<int, size_t> dateiVonNummer{{1, 0}};
  for (size_t i = 1; i < a.IncludeListe.size(); ++i) {
    std::string n = std::filesystem::path(a.IncludeListe[i]).filename().string();
    for (size_t k = 1; k < f.dateien.size(); ++k)
      if (f.dateien[k].name == n) dateiVonNummer[static_cast<int>(i) + 1] = k;
  }

  std::map<std::pair<size_t, int>, Ergebnis> ergebnisse;
  std::pair<size_t, int> schluessel{SIZE_MAX, 0};
  for (size_t i = 0; i < a.Zeilentabelle.size(); ++i) {
    const auto& row = a.Zeilentabelle[i];
    if (!row[2].empty()) {
      size_t dp = row[2].find(':');
      int nr = std::stoi(row[2].substr(0, dp));
      auto it = dateiVonNummer.find(nr);
      schluessel = {it == dateiVonNummer.end() ? SIZE_MAX : it->second, std::stoi(row[2].substr(dp + 1))};
    }
    Ergebnis& e = ergebnisse[schluessel];
    int adresse = -1;
    std::vector<int> b = codeBytes(i < a.Codezeile.size() ? a.Codezeile[i] : std::string(), &adresse);
    if (e.adresse < 0) e.adresse = adresse;
    e.bytes.insert(e.bytes.end(), b.begin(), b.end());
    e.meldungen += row[1];
    e.marke = e.marke || row[0] == "?";
  }

  for (const auto& [k, e] : ergebnisse) {
    std::string wo = (k.first == SIZE_MAX ? std::string("?") : f.dateien[k.first].name) + ":" + std::to_string(k.second);
    const Datei* d = k.first == SIZE_MAX ? nullptr : &f.dateien[k.first];
    std::string quelle = d && k.second >= 1 && static_cast<size_t>(k.second) <= d->zeilen.size()
                             ? runtime::cp1252ToUtf8(d->zeilen[static_cast<size_t>(k.second) - 1])
                             : std::string();
    auto it = d ? d->erwartungen.find(k.second) : decltype(d->erwartungen.end()){};
    if (!d || it == d->erwartungen.end()) {
      EXPECT_TRUE(e.meldungen.empty()) << "Zeile " << wo << " unerwartete Meldung " << runtime::cp1252ToUtf8(e.meldungen)
                                       << "\n  " << quelle;
      continue;
    }
    const Erwartung& x = it->second;
    if (x.bytesPruefen) {
      EXPECT_EQ(hexListe(e.bytes), hexListe(x.bytes)) << "Zeile " << wo << ": " << quelle;
    }
    if (x.adresse >= 0) {
      EXPECT_EQ(e.adresse, x.adresse) << "Zeile " << wo << ": " << quelle;
    }
    EXPECT_EQ(fehlerNummern(e.meldungen), x.fehler) << "Zeile " << wo << ": " << quelle << "\n  "
                                                     << runtime::cp1252ToUtf8(e.meldungen);
    for (const auto& t : x.texte)
      EXPECT_NE(e.meldungen.find(t), std::string::npos) << "Zeile " << wo << ": " << runtime::cp1252ToUtf8(t) << " fehlt in "
                                                         << runtime::cp1252ToUtf8(e.meldungen);
    if (x.fehler.empty() && x.texte.empty()) {
      EXPECT_TRUE(e.meldungen.empty()) << "Zeile " << wo << " unerwartete Meldung " << runtime::cp1252ToUtf8(e.meldungen);
    }
    if (x.marke) {
      EXPECT_TRUE(e.marke) << "Zeile " << wo << " ohne Wiederholungsmarke: " << quelle;
    }
  }
  // An expectation on a line that produced no row at all is not met either.
  for (size_t k = 0; k < f.dateien.size(); ++k)
    for (const auto& [nr, x] : f.dateien[k].erwartungen)
      if (!ergebnisse.count({k, nr}) && ((x.bytesPruefen && !x.bytes.empty()) || !x.fehler.empty() || !x.texte.empty()))
        ADD_FAILURE() << "Zeile " << f.dateien[k].name << ":" << nr << " hat keine Zeile erzeugt";
}

std::string fallName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
  std::string n = info.param.stem().string();
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Asm, Cases, ::testing::ValuesIn(faelle()), fallName);

}  // namespace
}  // namespace tavrin::asm51::test

// A table of string rows whose first column is indexed, so that a lookup by
// name finds the lowest matching row without scanning the table.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::asm51 {

template <size_t N>
class NameTable {
 public:
  using Row = std::array<std::string, N>;

  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const Row& operator[](size_t i) const { return rows_[i]; }
  const Row& back() const { return rows_.back(); }
  size_t lastIndex() const { return rows_.empty() ? 0 : rows_.size() - 1; }

  // Lowest row whose column 0 equals name exactly, or -1.
  int find(std::string_view name) const {
    const Platz* p = suchen(name);
    return p ? p->zeile : -1;
  }
  // How many rows have name in column 0.
  size_t count(std::string_view name) const {
    const Platz* p = suchen(name);
    size_t n = 0;
    for (int32_t r = p ? p->zeile : -1; r >= 0; r = naechste_[static_cast<size_t>(r)]) ++n;
    return n;
  }

  // Writes one cell; column 0 keeps the index up to date.
  void set(size_t row, size_t col, std::string value) {
    if (col == 0) {
      unindex(row);
      rows_[row][0] = std::move(value);
      indexRow(row);
    } else {
      rows_[row][col] = std::move(value);
    }
  }
  void setRow(size_t row, Row r) {
    unindex(row);
    rows_[row] = std::move(r);
    indexRow(row);
  }
  void append(Row r) {
    rows_.push_back(std::move(r));
    naechste_.push_back(-1);
    indexRow(rows_.size() - 1);
  }
  // Grows with empty rows or drops rows from the end.
  void resize(size_t n) {
    while (rows_.size() > n) {
      unindex(rows_.size() - 1);
      rows_.pop_back();
      naechste_.pop_back();
    }
    size_t old = rows_.size();
    if (n == old + 1) {  // the usual step, one row on: no general resize for it
      rows_.emplace_back();
      naechste_.push_back(-1);
      indexRow(old);
      return;
    }
    rows_.resize(n);
    naechste_.resize(n, -1);
    for (size_t i = old; i < n; ++i) indexRow(i);  // new rows are named ""
  }
  // Room for n rows in all, so that a table of known size grows without copies.
  void reserve(size_t n) {
    rows_.reserve(n);
    naechste_.reserve(n);
    if (plaetze_.size() >= 2 * n) return;
    size_t plaetze = plaetze_.empty() ? 16 : plaetze_.size() * 2;
    while (plaetze < 2 * n) plaetze *= 2;
    wachsen(plaetze);  // at once, not by doublings
  }
  // The start state of a run: one empty row.
  void reset() {
    rows_.assign(1, Row{});
    naechste_.assign(1, -1);
    plaetze_.assign(16, Platz{});
    belegt_ = 0;
    indexRow(0);
  }

 private:
  // The index: open addressing over a power-of-two number of places, each holding
  // a name's hash and its lowest row; the other rows of the name follow that one
  // in ascending order through naechste_ (rare, so they cost no place of their own).
  // The names themselves stay in the rows: the index holds no copy of them.
  struct Platz {
    uint32_t hash = 0;
    int32_t zeile = -1;  // -1: free
  };

  static uint32_t hashVon(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h ^ (h >> 15);
  }
  size_t maske() const { return plaetze_.size() - 1; }

  // The place of name: the one that holds it, or the free one where it belongs.
  size_t platzVon(std::string_view name, uint32_t h) const {
    size_t i = h & maske();
    while (plaetze_[i].zeile >= 0) {
      if (plaetze_[i].hash == h && rows_[static_cast<size_t>(plaetze_[i].zeile)][0] == name) return i;
      i = (i + 1) & maske();
    }
    return i;
  }
  const Platz* suchen(std::string_view name) const {
    if (plaetze_.empty()) return nullptr;
    const Platz& p = plaetze_[platzVon(name, hashVon(name))];
    return p.zeile >= 0 ? &p : nullptr;
  }
  void wachsen() { wachsen(plaetze_.empty() ? 16 : plaetze_.size() * 2); }
  void wachsen(size_t plaetze) {
    std::vector<Platz> alt(plaetze);
    alt.swap(plaetze_);
    for (const Platz& p : alt) {
      if (p.zeile < 0) continue;
      size_t i = p.hash & maske();
      while (plaetze_[i].zeile >= 0) i = (i + 1) & maske();
      plaetze_[i] = p;
    }
  }

  void indexRow(size_t row) {
    if ((belegt_ + 1) * 2 > plaetze_.size()) wachsen();
    const std::string& name = rows_[row][0];
    const uint32_t h = hashVon(name);
    Platz& p = plaetze_[platzVon(name, h)];
    int32_t r = static_cast<int32_t>(row);
    if (p.zeile < 0) {
      p = {h, r};
      naechste_[row] = -1;
      ++belegt_;
      return;
    }
    if (r == p.zeile) return;
    if (r < p.zeile) {
      naechste_[row] = p.zeile;
      p.zeile = r;
      return;
    }
    int32_t v = p.zeile;
    while (naechste_[static_cast<size_t>(v)] >= 0 && naechste_[static_cast<size_t>(v)] < r) v = naechste_[static_cast<size_t>(v)];
    if (naechste_[static_cast<size_t>(v)] == r) return;
    naechste_[row] = naechste_[static_cast<size_t>(v)];
    naechste_[static_cast<size_t>(v)] = r;
  }
  void unindex(size_t row) {
    if (plaetze_.empty()) return;
    const std::string& name = rows_[row][0];
    size_t i = platzVon(name, hashVon(name));
    if (plaetze_[i].zeile < 0) return;
    const int32_t r = static_cast<int32_t>(row);
    if (plaetze_[i].zeile == r) {
      if (naechste_[row] >= 0) {
        plaetze_[i].zeile = naechste_[row];
        naechste_[row] = -1;
        return;
      }
      // The place falls free: later places of the same run move up where they may.
      for (size_t j = i;;) {
        j = (j + 1) & maske();
        if (plaetze_[j].zeile < 0) break;
        const size_t k = plaetze_[j].hash & maske();
        const bool bleibt = i <= j ? (i < k && k <= j) : (i < k || k <= j);
        if (bleibt) continue;
        plaetze_[i] = plaetze_[j];
        i = j;
      }
      plaetze_[i] = Platz{};
      --belegt_;
      return;
    }
    for (int32_t v = plaetze_[i].zeile; v >= 0; v = naechste_[static_cast<size_t>(v)])
      if (naechste_[static_cast<size_t>(v)] == r) {
        naechste_[static_cast<size_t>(v)] = naechste_[row];
        break;
      }
    naechste_[row] = -1;
  }

  std::vector<Row> rows_;
  std::vector<int32_t> naechste_;
  std::vector<Platz> plaetze_;
  size_t belegt_ = 0;
};

}  // namespace tavrin::asm51

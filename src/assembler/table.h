// A table of string rows whose first column is indexed, so that a lookup by
// name finds the lowest matching row without scanning the table.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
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
    auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second.erste;
  }
  // How many rows have name in column 0.
  size_t count(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? 0 : 1 + it->second.weitere.size();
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
    indexRow(rows_.size() - 1);
  }
  // Grows with empty rows or drops rows from the end.
  void resize(size_t n) {
    while (rows_.size() > n) {
      unindex(rows_.size() - 1);
      rows_.pop_back();
    }
    size_t old = rows_.size();
    rows_.resize(n);
    for (size_t i = old; i < n; ++i) indexRow(i);  // new rows are named ""
  }
  // The start state of a run: one empty row.
  void reset() {
    rows_.assign(1, Row{});
    index_.clear();
    indexRow(0);
  }

 private:
  // The rows of one name: the lowest, and the others in ascending order (rare,
  // so an entry costs no allocation of its own).
  struct Treffer {
    int erste = -1;
    std::vector<int> weitere;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void indexRow(size_t row) {
    const std::string& name = rows_[row][0];
    auto it = index_.find(std::string_view(name));
    if (it == index_.end()) it = index_.emplace(name, Treffer{}).first;
    Treffer& t = it->second;
    int r = static_cast<int>(row);
    if (t.erste < 0) {
      t.erste = r;
      return;
    }
    if (r == t.erste) return;
    if (r < t.erste) std::swap(r, t.erste);
    auto pos = t.weitere.begin();
    while (pos != t.weitere.end() && *pos < r) ++pos;
    if (pos == t.weitere.end() || *pos != r) t.weitere.insert(pos, r);
  }
  void unindex(size_t row) {
    auto it = index_.find(std::string_view(rows_[row][0]));
    if (it == index_.end()) return;
    Treffer& t = it->second;
    int r = static_cast<int>(row);
    if (t.erste == r) {
      if (t.weitere.empty()) {
        index_.erase(it);
        return;
      }
      t.erste = t.weitere.front();
      t.weitere.erase(t.weitere.begin());
      return;
    }
    for (auto p = t.weitere.begin(); p != t.weitere.end(); ++p)
      if (*p == r) {
        t.weitere.erase(p);
        break;
      }
  }

  std::vector<Row> rows_;
  std::unordered_map<std::string, Treffer, Hash, std::equal_to<>> index_;
};

}  // namespace tavrin::asm51

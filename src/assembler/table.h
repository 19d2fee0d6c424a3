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
    auto it = index_.find(std::string(name));
    return it == index_.end() || it->second.empty() ? -1 : it->second.front();
  }
  // Every row whose column 0 equals name, lowest first.
  const std::vector<int>& findAll(std::string_view name) const {
    static const std::vector<int> none;
    auto it = index_.find(std::string(name));
    return it == index_.end() ? none : it->second;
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
  void indexRow(size_t row) {
    auto& v = index_[rows_[row][0]];
    int r = static_cast<int>(row);
    auto pos = v.begin();
    while (pos != v.end() && *pos < r) ++pos;
    if (pos == v.end() || *pos != r) v.insert(pos, r);
  }
  void unindex(size_t row) {
    auto it = index_.find(rows_[row][0]);
    if (it == index_.end()) return;
    auto& v = it->second;
    for (auto p = v.begin(); p != v.end(); ++p)
      if (*p == static_cast<int>(row)) {
        v.erase(p);
        break;
      }
    if (v.empty()) index_.erase(it);
  }

  std::vector<Row> rows_;
  std::unordered_map<std::string, std::vector<int>> index_;
};

}  // namespace tavrin::asm51

// A generated program's text under construction: lines ended by CR LF, Windows-1252.
#pragma once
#include <string>
#include <string_view>

namespace tavrin::wizards {

class Programmtext {
 public:
  // One line; the line end is added.
  Programmtext& zeile(std::string_view line) {
    text_.append(line);
    text_.append("\r\n");
    return *this;
  }
  // Pieces joined to one line.
  template <class... Parts>
  Programmtext& zeile(std::string_view first, const Parts&... rest) {
    text_.append(first);
    (text_.append(rest), ...);
    text_.append("\r\n");
    return *this;
  }
  Programmtext& leer() { return zeile(std::string_view()); }
  // Text that already carries its line ends.
  Programmtext& anhaengen(std::string_view text) {
    text_.append(text);
    return *this;
  }

  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }
  void clear() { text_.clear(); }
  bool contains(std::string_view s) const { return text_.find(s) != std::string::npos; }

 private:
  std::string text_;
};

}  // namespace tavrin::wizards

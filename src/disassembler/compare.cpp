// Memory images for the file compare and the list of their differences.
#include "disassembler/compare.h"

#include <algorithm>

#include "disassembler/image.h"
#include "disassembler/lines.h"
#include "disassembler/texts.h"

namespace tavrin::disasm {

bool HexCheck(std::string_view field) {
  if (field.size() < 2 || field[0] != ':') return false;
  return std::all_of(field.begin() + 1, field.end(), isHexDigit);
}

std::vector<std::string> textFields(std::string_view bytes) {
  std::vector<std::string> fields;
  LineSplitter lines(bytes);
  for (std::string_view line; lines.next(line);) {
    size_t i = 0;
    do {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      std::string field;
      if (i < line.size() && line[i] == '"') {
        size_t close = line.find('"', i + 1);
        field = line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
        i = close == std::string_view::npos ? line.size() : close + 1;
        i = std::min(line.find(',', i), line.size());
      } else {
        size_t comma = std::min(line.find(',', i), line.size());
        std::string_view f = line.substr(i, comma - i);
        while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
        field = f;
        i = comma;
      }
      fields.push_back(std::move(field));
      if (i < line.size()) ++i;  // past the comma
      else break;
    } while (true);
  }
  return fields;
}

namespace {
uint32_t fieldHex(std::string_view f, size_t pos, size_t len) {
  return pos < f.size() ? hexValue(f.substr(pos, len)) : 0;
}
}  // namespace

std::string DatenarrayErstellen(std::string_view bytes, bool hexConversion, uint8_t fillByte) {
  if (hexConversion) {
    std::vector<std::string> fields = textFields(bytes);
    if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return HexCheck(f); })) {
      uint32_t highest = 0;
      bool data = false;
      for (const std::string& f : fields) {
        uint32_t count = fieldHex(f, 1, 2);
        if (count) highest = std::max(highest, fieldHex(f, 3, 4) + count - 1);
        data = data || count;
      }
      // Only records of count 0 (an end record alone, or no line at all): no data, so
      // the image is empty rather than one fill byte that would compare as data.
      if (!data) return {};
      std::string image(size_t(highest) + 1, char(fillByte));
      for (const std::string& f : fields) {
        if (!fieldHex(f, 1, 2)) continue;
        size_t at = fieldHex(f, 3, 4);
        // Pairs from position 10 up to the one that starts three before the end.
        for (size_t p = 9; p + 4 <= f.size() && at < image.size(); p += 2, ++at)
          image[at] = char(hexValue(std::string_view(f).substr(p, 2)));
      }
      return image;
    }
  }
  return std::string(bytes);
}

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";

// "<offset>h": six upper-case hex digits at least.
std::string offsetText(size_t i) {
  std::string offset;
  for (size_t v = i; v; v >>= 4) offset.insert(offset.begin(), kDigits[v & 15]);
  if (offset.size() < 6) offset.insert(0, 6 - offset.size(), '0');
  return offset + 'h';
}
}  // namespace

std::string differenceList(std::string_view image1, std::string_view image2, long limit,
                           const std::string& limitText) {
  std::string out;
  long listed = 0;
  bool abgebrochen = false;
  const size_t n = std::min(image1.size(), image2.size());
  for (size_t i = 0; i < n; ++i) {
    const uint8_t a = uint8_t(image1[i]), b = uint8_t(image2[i]);
    if (a == b) continue;
    out += offsetText(i);
    out += ": ";
    out += kDigits[a >> 4];
    out += kDigits[a & 15];
    out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    out += "\r\n";
    if (++listed == limit) {
      out += limitText;
      out += texts::kVergleichAbgebrochen;
      abgebrochen = true;
      break;
    }
  }
  // The bytes past the common length are not compared, but an empty list must not
  // pass files of different lengths, or two empty ones, as equal.
  const bool laengenVerschieden = image1.size() != image2.size();
  if (laengenVerschieden || image1.empty()) {
    if (laengenVerschieden) {
      if (abgebrochen) out += "\r\n";
      out += texts::kLaengenVerschieden;
      out += "\r\n";
    }
    for (auto [nr, image] : {std::pair{'1', image1}, std::pair{'2', image2}}) {
      if (nr == '2') out += "\r\n";
      out += texts::kDatei;
      out += nr;
      out += image.empty() ? std::string(texts::kIstLeer) : texts::kEndetBei + offsetText(image.size() - 1);
      out += '.';
    }
  }
  return out;
}

}  // namespace tavrin::disasm

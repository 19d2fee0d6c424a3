// GIF writer: palette quantisation and LZW compression.
#include "gif.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace pingen {

namespace {

// Bits of variable width, packed LSB first into 255-byte sub-blocks.
class BitWriter {
 public:
  void put(unsigned code, int width) {
    acc_ |= static_cast<uint32_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      bytes_.push_back(static_cast<char>(acc_ & 0xFF));
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  QByteArray finish() {
    if (bits_ > 0) bytes_.push_back(static_cast<char>(acc_ & 0xFF));
    QByteArray out;
    for (qsizetype i = 0; i < bytes_.size(); i += 255) {
      const qsizetype n = std::min<qsizetype>(255, bytes_.size() - i);
      out.append(static_cast<char>(n));
      out.append(bytes_.mid(i, n));
    }
    out.append('\0');
    return out;
  }

 private:
  QByteArray bytes_;
  uint32_t acc_ = 0;
  int bits_ = 0;
};

QByteArray lzw(const std::vector<uint8_t>& pixels, int minCodeSize) {
  const unsigned clear = 1u << minCodeSize, eoi = clear + 1;
  BitWriter out;
  std::vector<uint16_t> next(4096 * 256, 0);  // (prefix, byte) -> code, 0 = none
  int codeSize = minCodeSize + 1;
  unsigned maxCode = eoi;
  out.put(clear, codeSize);
  unsigned cur = pixels.empty() ? 0 : pixels[0];
  for (size_t i = 1; i < pixels.size(); ++i) {
    const uint8_t b = pixels[i];
    if (uint16_t c = next[cur * 256 + b]) {
      cur = c;
      continue;
    }
    out.put(cur, codeSize);
    next[cur * 256 + b] = static_cast<uint16_t>(++maxCode);
    if (maxCode >= (1u << codeSize)) ++codeSize;
    if (maxCode == 4095) {
      out.put(clear, codeSize);
      std::fill(next.begin(), next.end(), 0);
      codeSize = minCodeSize + 1;
      maxCode = eoi;
    }
    cur = b;
  }
  out.put(cur, codeSize);
  out.put(eoi, codeSize);
  return out.finish();
}

void le16(QByteArray& a, int v) {
  a.append(static_cast<char>(v & 0xFF));
  a.append(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

bool writeGif(const QImage& source, const QString& path, QImage* quantized) {
  const QImage img = source.convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> counts;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) ++counts[line[x] | 0xFF000000u];
  }
  std::vector<std::pair<int, QRgb>> byCount;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) byCount.emplace_back(it.value(), it.key());
  std::sort(byCount.begin(), byCount.end(), [](auto& a, auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  if (byCount.size() > 256) byCount.resize(256);
  std::vector<QRgb> palette;
  for (auto& [n, c] : byCount) palette.push_back(c);
  int sizeBits = 1;
  while ((1u << sizeBits) < palette.size()) ++sizeBits;
  palette.resize(size_t{1} << sizeBits, qRgb(255, 255, 255));

  QHash<QRgb, uint8_t> index;
  auto nearest = [&](QRgb c) -> uint8_t {
    auto it = index.constFind(c);
    if (it != index.constEnd()) return it.value();
    int best = 0;
    long bestD = -1;
    for (size_t i = 0; i < byCount.size(); ++i) {
      const long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                 db = qBlue(c) - qBlue(palette[i]);
      const long d = dr * dr + dg * dg + db * db;
      if (bestD < 0 || d < bestD) bestD = d, best = static_cast<int>(i);
    }
    index.insert(c, static_cast<uint8_t>(best));
    return static_cast<uint8_t>(best);
  };
  std::vector<uint8_t> pixels;
  pixels.reserve(size_t(img.width()) * img.height());
  QImage q(img.size(), QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    QRgb* qline = reinterpret_cast<QRgb*>(q.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const uint8_t i = nearest(line[x] | 0xFF000000u);
      pixels.push_back(i);
      qline[x] = palette[i];
    }
  }
  if (quantized) *quantized = q;

  QByteArray gif("GIF89a");
  le16(gif, img.width());
  le16(gif, img.height());
  gif.append(static_cast<char>(0x80 | (7 << 4) | (sizeBits - 1)));
  gif.append('\0');  // background colour index
  gif.append('\0');  // no aspect ratio
  for (QRgb c : palette) {
    gif.append(static_cast<char>(qRed(c)));
    gif.append(static_cast<char>(qGreen(c)));
    gif.append(static_cast<char>(qBlue(c)));
  }
  gif.append(',');
  le16(gif, 0);
  le16(gif, 0);
  le16(gif, img.width());
  le16(gif, img.height());
  gif.append('\0');
  const int minCodeSize = std::max(2, sizeBits);
  gif.append(static_cast<char>(minCodeSize));
  gif.append(lzw(pixels, minCodeSize));
  gif.append(';');

  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(gif) == gif.size();
}

}  // namespace pingen

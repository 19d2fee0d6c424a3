// Draws the pin-assignment pictures (chip outline, pin numbers, pin names) and writes
// them as GIF files into the directory given on the command line.
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "chips.h"
#include "gif.h"

namespace pingen {
namespace {

const QColor Ink(0, 0, 0);
const QColor Body(236, 236, 236);
const QColor PinMetal(150, 150, 150);
const QColor NumberInk(0, 0, 160);
const QColor Power(170, 0, 0);

QFont labelFont() {
  QFont f("DejaVu Sans");
  f.setPixelSize(12);
  return f;
}

bool isPower(const QString& s) {
  return s == "VCC" || s == "VSS" || s == "VDD" || s == "GND" || s.startsWith("AV") || s == "VAGND" ||
         s == "VAREF";
}

// Width of a label without its "~" marks.
int labelWidth(const QFontMetrics& fm, const QString& s) {
  return fm.horizontalAdvance(QString(s).remove(u'~'));
}

// Draws a label with its baseline at (x, y); "~" puts a bar over the name after it.
void drawLabel(QPainter& p, int x, int y, const QString& s) {
  const QFontMetrics fm(p.font());
  p.setPen(isPower(s) ? Power : Ink);
  int cx = x;
  for (qsizetype i = 0; i < s.size();) {
    if (s[i] == u'~') {
      qsizetype j = i + 1;
      while (j < s.size() && (s[j].isLetterOrNumber())) ++j;
      const QString run = s.mid(i + 1, j - i - 1);
      p.drawText(cx, y, run);
      const int w = fm.horizontalAdvance(run);
      const int top = y - fm.capHeight() - 2;
      p.drawLine(cx, top, cx + w - 1, top);
      cx += w;
      i = j;
    } else {
      qsizetype j = s.indexOf(u'~', i);
      if (j < 0) j = s.size();
      const QString run = s.mid(i, j - i);
      p.drawText(cx, y, run);
      cx += fm.horizontalAdvance(run);
      i = j;
    }
  }
}

void drawTitle(QPainter& p, int width, const Chip& c) {
  QFont f = labelFont();
  f.setPixelSize(16);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Ink);
  p.drawText(QRect(0, 8, width, 22), Qt::AlignHCenter, c.title);
  f.setPixelSize(12);
  f.setBold(false);
  p.setFont(f);
  const QString sub = c.kind == Package::Logic
                          ? "Anschl\u00fcsse nach Funktion, Geh\u00e4use " + c.package
                          : "Anschlussbelegung, Geh\u00e4use " + c.package + ", Ansicht von oben";
  p.drawText(QRect(0, 30, width, 18), Qt::AlignHCenter, sub);
}

int notesHeight(const Chip& c) { return 10 + 16 * int(c.notes.size()); }

void drawNotes(QPainter& p, int top, const Chip& c) {
  p.setFont(labelFont());
  int y = top + 14;
  for (const QString& n : c.notes) {
    drawLabel(p, 16, y, n);
    y += 16;
  }
}

int widestLabel(const QStringList& labels) {
  const QFontMetrics fm(labelFont());
  int w = 0;
  for (const QString& s : labels) w = std::max(w, labelWidth(fm, s));
  return w;
}

int widestNote(const Chip& c) { return widestLabel(c.notes) + 32; }

QImage newImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// Dual in-line: pins 1..n/2 down the left side, the rest up the right side.
QImage drawDip(const Chip& c) {
  const int n = int(c.pins.size()), half = n / 2;
  const int pitch = 22, stub = 14, bodyW = 130, gap = 6;
  const int labelW = widestLabel(c.pins) + gap;
  const int top = 62, bodyH = half * pitch + 12;
  const int width = std::max(2 * (labelW + stub) + bodyW + 40, widestNote(c));
  const int height = top + bodyH + 20 + notesHeight(c);
  QImage img = newImage(width, height);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawTitle(p, width, c);
  const int bx = (width - bodyW) / 2;
  p.setPen(QPen(Ink, 2));
  p.setBrush(Body);
  p.drawRect(bx, top, bodyW, bodyH);
  p.setBrush(Qt::white);
  p.drawChord(QRect(bx + bodyW / 2 - 14, top - 14, 28, 28), 180 * 16, 180 * 16);  // notch
  QFont f = labelFont();
  const QFontMetrics fm(f);
  for (int i = 0; i < n; ++i) {
    const bool left = i < half;
    const int row = left ? i : n - 1 - i;
    const int cy = top + 6 + row * pitch + pitch / 2;
    const int sx = left ? bx - stub : bx + bodyW;
    p.setPen(Qt::NoPen);
    p.setBrush(PinMetal);
    p.drawRect(sx, cy - 4, stub, 8);
    p.setFont(f);
    p.setPen(NumberInk);
    const QString num = QString::number(i + 1);
    const int base = cy + fm.capHeight() / 2;
    if (left) p.drawText(bx + 6, base, num);
    else p.drawText(bx + bodyW - 6 - fm.horizontalAdvance(num), base, num);
    const QString& s = c.pins[i];
    if (left) drawLabel(p, sx - gap - labelWidth(fm, s), base, s);
    else drawLabel(p, sx + stub + gap, base, s);
  }
  // Chip name along the body.
  p.save();
  p.translate(bx + bodyW / 2, top + bodyH / 2);
  p.rotate(-90);
  QFont nf = labelFont();
  nf.setPixelSize(15);
  nf.setBold(true);
  p.setFont(nf);
  p.setPen(QColor(90, 90, 90));
  p.drawText(QRect(-bodyH / 2, -12, bodyH, 24), Qt::AlignCenter, c.title);
  p.restore();
  drawNotes(p, top + bodyH + 14, c);
  return img;
}

// Leaded chip carrier: pin 1 in the middle of the top side, counting anticlockwise.
QImage drawPlcc(const Chip& c) {
  const int n = int(c.pins.size()), k = n / 4, first = (k + 1) / 2;
  const int pitch = 22, stub = 10, gap = 5;
  const QFont f = labelFont();
  const QFontMetrics fm(f);
  const int labelW = widestLabel(c.pins) + gap;
  const int body = (k + 2) * pitch;
  const int top = 56 + labelW + stub;
  const int width = std::max(body + 2 * (labelW + stub) + 40, widestNote(c));
  const int left = (width - body) / 2;
  const int height = top + body + stub + labelW + 16 + notesHeight(c);
  QImage img = newImage(width, height);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawTitle(p, width, c);
  p.setPen(QPen(Ink, 2));
  p.setBrush(Body);
  const int ch = 14;  // bevelled corner at the top left
  const QPolygon outline({QPoint(left + ch, top), QPoint(left + body, top), QPoint(left + body, top + body),
                          QPoint(left, top + body), QPoint(left, top + ch)});
  p.drawPolygon(outline);
  auto pinNumber = [&](int i) { return ((first - 1 - i) % n + n) % n; };  // top side, index from the left
  for (int side = 0; side < 4; ++side) {
    for (int i = 0; i < k; ++i) {
      int idx = 0;  // 0-based pin index
      switch (side) {
        case 0: idx = pinNumber(i); break;                  // top, left to right
        case 1: idx = first + i; break;                     // left, top to bottom
        case 2: idx = first + k + i; break;                 // bottom, left to right
        case 3: idx = first + 2 * k + (k - 1 - i); break;   // right, top to bottom
      }
      const QString& s = c.pins[idx];
      const QString num = QString::number(idx + 1);
      const int along = (i + 1) * pitch + pitch / 2;
      p.setPen(Qt::NoPen);
      p.setBrush(PinMetal);
      p.setFont(f);
      if (side == 1 || side == 3) {
        const int cy = top + along;
        const int sx = side == 1 ? left - stub : left + body;
        p.setPen(Qt::NoPen);
        p.drawRect(sx, cy - 4, stub, 8);
        const int base = cy + fm.capHeight() / 2;
        p.setPen(NumberInk);
        if (side == 1) p.drawText(left + 5, base, num);
        else p.drawText(left + body - 5 - fm.horizontalAdvance(num), base, num);
        if (side == 1) drawLabel(p, sx - gap - labelWidth(fm, s), base, s);
        else drawLabel(p, sx + stub + gap, base, s);
      } else {
        const int cx = left + along;
        const int sy = side == 0 ? top - stub : top + body;
        p.drawRect(cx - 4, sy, 8, stub);
        p.save();
        p.translate(cx, side == 0 ? top : top + body);
        p.rotate(-90);
        // Rotated: x runs upwards, y to the right of the pin.
        const int base = fm.capHeight() / 2;
        p.setPen(NumberInk);
        if (side == 0) p.drawText(-5 - fm.horizontalAdvance(num), base, num);
        else p.drawText(5, base, num);
        if (side == 0) drawLabel(p, stub + gap, base, s);
        else drawLabel(p, -stub - gap - labelWidth(fm, s), base, s);
        p.restore();
      }
    }
  }
  // Pin 1 mark and the chip name.
  p.setPen(Qt::NoPen);
  p.setBrush(Ink);
  p.drawEllipse(QPoint(left + ((k + 1) / 2) * pitch + pitch / 2, top + 34), 4, 4);
  QFont nf = labelFont();
  nf.setPixelSize(16);
  nf.setBold(true);
  p.setFont(nf);
  p.setPen(QColor(90, 90, 90));
  p.drawText(QRect(left, top, body, body), Qt::AlignCenter, c.title + "\n" + c.package);
  drawNotes(p, top + body + stub + labelW + 8, c);
  return img;
}

// Logic symbol: the signals grouped by function, without pin numbers.
QImage drawLogic(const Chip& c) {
  const int pitch = 18, stub = 18, gap = 5, bodyW = 190;
  const QFont f = labelFont();
  const QFontMetrics fm(f);
  const int rows = int(std::max(c.left.size(), c.right.size()));
  const int lw = widestLabel(c.left) + gap, rw = widestLabel(c.right) + gap;
  const int top = 62, bodyH = rows * pitch + 16;
  const int width = std::max(lw + rw + 2 * stub + bodyW + 40, widestNote(c));
  const int bx = 20 + lw + stub + (width - (lw + rw + 2 * stub + bodyW + 40)) / 2;
  const int height = top + bodyH + 20 + notesHeight(c);
  QImage img = newImage(width, height);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawTitle(p, width, c);
  p.setPen(QPen(Ink, 2));
  p.setBrush(Body);
  p.drawRect(bx, top, bodyW, bodyH);
  p.setFont(f);
  auto column = [&](const QStringList& list, bool leftSide) {
    for (int i = 0; i < list.size(); ++i) {
      if (list[i].isEmpty()) continue;
      const int cy = top + 8 + i * pitch + pitch / 2;
      const int sx = leftSide ? bx - stub : bx + bodyW;
      p.setPen(QPen(Ink, 1.5));
      p.drawLine(sx, cy, sx + stub, cy);
      const int base = cy + fm.capHeight() / 2;
      if (leftSide) drawLabel(p, sx - gap - labelWidth(fm, list[i]), base, list[i]);
      else drawLabel(p, sx + stub + gap, base, list[i]);
    }
  };
  column(c.left, true);
  column(c.right, false);
  QFont nf = labelFont();
  nf.setPixelSize(16);
  nf.setBold(true);
  p.setFont(nf);
  p.setPen(QColor(90, 90, 90));
  p.drawText(QRect(bx, top, bodyW, bodyH), Qt::AlignCenter,
             QString(c.title).replace(" (", "\n(") + "\n" + c.package);
  drawNotes(p, top + bodyH + 14, c);
  return img;
}

}  // namespace
}  // namespace pingen

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: pingen <data directory> [preview directory for PNG copies]\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  int failures = 0;
  for (const pingen::Chip& c : pingen::chips()) {
    const int n = int(c.pins.size());
    if ((c.kind == pingen::Package::Dip && n % 2) || (c.kind == pingen::Package::Plcc && n % 4)) {
      std::fprintf(stderr, "%s: %d pins do not fit the package\n", qPrintable(c.file), n);
      ++failures;
      continue;
    }
    const QImage img = c.kind == pingen::Package::Dip    ? pingen::drawDip(c)
                       : c.kind == pingen::Package::Plcc ? pingen::drawPlcc(c)
                                                          : pingen::drawLogic(c);
    const QString path = dir.filePath(c.file);
    QImage written;
    if (!pingen::writeGif(img, path, &written)) {
      std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
      ++failures;
      continue;
    }
    // Read it back: the picture must come out exactly as quantised.
    const QImage back = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (back != written) {
      std::fprintf(stderr, "%s: reads back differently\n", qPrintable(path));
      ++failures;
      continue;
    }
    if (argc > 2) written.save(QDir(QString::fromLocal8Bit(argv[2])).filePath(QString(c.file).replace(".gif", ".png")));
    std::printf("%s %dx%d\n", qPrintable(c.file), img.width(), img.height());
  }
  return failures ? 1 : 0;
}

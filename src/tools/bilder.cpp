// Drawn pictures of the extra windows.
#include "tools/bilder.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace tavrin::tools {

namespace {

// A microcontroller seen from above: body, two rows of pins, notch and label.
void zeichneChip(QPainter& p, const QRectF& koerper, int pinsJeSeite, const QString& aufschrift, qreal schrift) {
  // Each pin gets one slot of the body's height. The puzzle's chip, 300 high with 10 pins a side,
  // has slots of 30; pinsJeSeite is a divisor here and must not be 0.
  const qreal teilung = koerper.height() / pinsJeSeite;
  const qreal pinLaenge = koerper.width() * 0.18;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(205, 205, 215));
  for (int i = 0; i < pinsJeSeite; ++i) {
    // A pin is half a slot high and starts a quarter slot down, so equal gaps remain above and
    // below: with a slot of 30 the first pin covers 7.5 to 22.5. The pins lie outside koerper, so
    // the caller has to leave 18 % of the body's width free on both sides.
    const qreal y = koerper.top() + teilung * (i + 0.25);
    p.drawRect(QRectF(koerper.left() - pinLaenge, y, pinLaenge, teilung * 0.5));
    p.drawRect(QRectF(koerper.right(), y, pinLaenge, teilung * 0.5));
  }
  QLinearGradient g(koerper.topLeft(), koerper.bottomRight());
  g.setColorAt(0, QColor(70, 70, 80));
  g.setColorAt(1, QColor(25, 25, 30));
  p.setBrush(g);
  p.drawRoundedRect(koerper, koerper.width() * 0.06, koerper.width() * 0.06);
  p.setBrush(QColor(15, 15, 20));
  const qreal kerbe = koerper.width() * 0.22;
  // The notch is centred on the top edge, so its upper half rises above the body and needs free
  // space there too.
  p.drawEllipse(QRectF(koerper.center().x() - kerbe / 2, koerper.top() - kerbe / 2, kerbe, kerbe));
  QFont f = QApplication::font();
  f.setBold(true);
  f.setPixelSize(static_cast<int>(schrift));
  p.setFont(f);
  p.setPen(QColor(235, 235, 240));
  // Only the coordinate system is put back by the restore below; the pen, brush and font set above
  // stay changed for the caller.
  p.save();
  p.translate(koerper.center());
  p.rotate(-90);
  // After the quarter turn the text runs from bottom to top. The rectangle therefore swaps the
  // body's height and width, which makes it cover the body again once turned.
  p.drawText(QRectF(-koerper.height() / 2, -koerper.width() / 2, koerper.height(), koerper.width()),
             Qt::AlignCenter, aufschrift);
  p.restore();
}

// Replaces the pen only. The brush of the previous shape stays in force, so closed shapes set
// their own brush before they are drawn.
void stift(QPainter& p, const QColor& c, qreal breite = 1.6) {
  p.setPen(QPen(c, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace

// Draws on a 32 x 32 transparent ground; within each picture later shapes cover earlier ones, so
// the order of the calls matters. A number outside 1 to 9 yields a fully transparent icon, not a
// null one.
QIcon notizBild(int nummer) {
  QPixmap pix(32, 32);
  // A new pixmap has undefined content, so it is cleared before anything is drawn.
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor blau(30, 60, 130), rot(180, 30, 30), grau(90, 90, 100);
  switch (nummer) {
    case 1:  // cut: a pair of scissors
      stift(p, blau, 2.4);
      p.drawLine(QPointF(9, 3), QPointF(20, 21));
      p.drawLine(QPointF(23, 3), QPointF(12, 21));
      p.setBrush(QColor(255, 220, 120));
      p.drawEllipse(QRectF(4, 20, 9, 9));
      p.drawEllipse(QRectF(19, 20, 9, 9));
      break;
    case 2:  // delete: a red cross over a line of text
      stift(p, grau, 2);
      for (int y : {8, 15, 22}) p.drawLine(QPointF(4, y), QPointF(28, y));
      stift(p, rot, 3.5);
      p.drawLine(QPointF(8, 6), QPointF(24, 26));
      p.drawLine(QPointF(24, 6), QPointF(8, 26));
      break;
    case 3:  // copy: two sheets
      stift(p, blau, 1.8);
      p.setBrush(QColor(235, 240, 255));
      p.drawRect(QRectF(4, 3, 15, 18));
      // The front sheet is filled, which hides the corner of the rear one where they overlap (x 12
      // to 19, y 10 to 21).
      p.setBrush(Qt::white);
      p.drawRect(QRectF(12, 10, 15, 19));
      break;
    case 4:  // paste: a clipboard with a sheet
      stift(p, QColor(110, 70, 20), 1.8);
      p.setBrush(QColor(215, 170, 100));
      p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
      stift(p, blau, 1.6);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(13, 12, 15, 17));
      p.setBrush(grau);
      p.drawRect(QRectF(9, 2, 10, 6));
      break;
    case 5: {  // undo: an arrow bending back
      stift(p, blau, 3);
      // Without a fill only the curve itself is drawn; a brush would also fill the area between
      // its ends.
      p.setBrush(Qt::NoBrush);
      QPainterPath bogen;
      bogen.moveTo(8, 13);
      bogen.cubicTo(14, 4, 30, 8, 26, 20);
      bogen.cubicTo(24, 26, 18, 27, 14, 26);
      p.drawPath(bogen);
      p.setPen(Qt::NoPen);
      p.setBrush(blau);
      p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(13, 8), QPointF(5, 17)}));
      break;
    }
    case 6:  // print: a printer with a sheet
      stift(p, grau, 1.6);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(9, 3, 14, 10));
      p.setBrush(QColor(160, 160, 170));
      p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
      // Drawn after the housing, so the lower sheet seems to come out of it, while the upper
      // sheet's end disappears behind it.
      p.setBrush(Qt::white);
      p.drawRect(QRectF(9, 19, 14, 10));
      break;
    case 7:  // pinned: a pin stuck in upright
    case 9: {  // not pinned: the pin lying on its side
      // The origin moves to the middle of the picture, so the pin is described around 0,0 and the
      // turn for picture 9 keeps it centred.
      p.translate(16, 16);
      if (nummer == 9) p.rotate(-60);
      stift(p, grau, 2);
      p.drawLine(QPointF(0, 2), QPointF(0, 14));
      p.setPen(Qt::NoPen);
      p.setBrush(nummer == 7 ? rot : QColor(120, 140, 180));
      p.drawRoundedRect(QRectF(-6, -13, 12, 8), 2, 2);
      p.drawRect(QRectF(-3, -6, 6, 6));
      p.drawRoundedRect(QRectF(-9, -1, 18, 4), 2, 2);
      break;
    }
    case 8:  // close: a cross in a box
      stift(p, grau, 1.6);
      p.setBrush(QColor(245, 245, 245));
      p.drawRoundedRect(QRectF(3, 3, 26, 26), 3, 3);
      stift(p, rot, 3);
      p.drawLine(QPointF(10, 10), QPointF(22, 22));
      p.drawLine(QPointF(22, 10), QPointF(10, 22));
      break;
    default:
      break;
  }
  return QIcon(pix);
}

// The picture is drawn on the first call and kept; later calls, such as those for the single
// tiles, return the finished pixmap.
QPixmap puzzleBild() {
  static QPixmap bild;
  if (!bild.isNull()) return bild;
  bild = QPixmap(450, 450);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient himmel(QPointF(150, 120), 420);
  himmel.setColorAt(0, QColor(255, 214, 120));
  himmel.setColorAt(0.45, QColor(235, 120, 70));
  himmel.setColorAt(1, QColor(60, 40, 110));
  p.fillRect(bild.rect(), himmel);
  // A circuit board: green ground with traces.
  QLinearGradient platine(0, 300, 0, 450);
  // The gradient's coordinates are those of the picture, not of the filled rectangle, so they run
  // from 300 to 450 like the strip itself.
  platine.setColorAt(0, QColor(30, 120, 70));
  platine.setColorAt(1, QColor(10, 70, 40));
  p.fillRect(QRectF(0, 300, 450, 150), platine);
  stift(p, QColor(210, 180, 90), 3);
  for (int i = 0; i < 6; ++i) {
    // Six traces, 75 apart, start at x = 30 to 405 and bend 30 to the right, so the last pad sits
    // at x = 435 with radius 6 and still fits into the 450 pixels.
    const qreal x = 30 + i * 75;
    p.drawLine(QPointF(x, 450), QPointF(x, 390));
    p.drawLine(QPointF(x, 390), QPointF(x + 30, 360));
    p.setBrush(QColor(230, 200, 110));
    p.drawEllipse(QPointF(x + 30, 360), 6, 6);
  }
  // The sun and the chip standing on the board.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 245, 200));
  p.drawEllipse(QPointF(360, 90), 45, 45);
  // Drawn after the board, the chip covers parts of the traces; its body ends at y = 360, 60
  // pixels below the board's upper edge.
  zeichneChip(p, QRectF(165, 60, 120, 300), 10, QStringLiteral("8051"), 44);
  QFont f = QApplication::font();
  f.setBold(true);
  f.setPixelSize(40);
  p.setFont(f);
  p.setPen(QColor(255, 255, 255, 220));
  p.drawText(QRectF(0, 380, 450, 60), Qt::AlignCenter, QStringLiteral("Tavrin"));
  return bild;
}

// Tiles count from 0 to 8, row by row: tile 5 has column 2 and row 1 and is cut out at x = 300, y
// = 150.
QPixmap puzzleTeil(int i) { return puzzleBild().copy((i % 3) * 150, (i / 3) * 150, 150, 150); }

QPixmap programmSymbol() {
  QPixmap pix(36, 36);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // The body is narrower than the picture to leave room for the pins: 16 wide gives pins of 2.88,
  // so the drawing reaches from 7.12 to 28.88 of the 36 pixels.
  zeichneChip(p, QRectF(10, 3, 16, 30), 5, QStringLiteral("51"), 9);
  return pix;
}

}  // namespace tavrin::tools

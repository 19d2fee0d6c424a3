// Layout of a text of flat paragraphs for long documents: each paragraph keeps
// its height, and a paragraph's place is the sum of the heights above it, so an
// edit lays out its own paragraphs and moves those below by arithmetic instead of
// one by one. Paragraphs keep their tab stops, indents, margins, alignment and
// pictures; tables, lists and frames are not laid out. A paragraph is laid out
// when it is shown or asked for, the rest in short steps while the program idles.
#pragma once
#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTimer>
#include <cstdint>
#include <utility>
#include <vector>

namespace tavrin::platform {

class ParagraphLayout : public QAbstractTextDocumentLayout {
 public:
  explicit ParagraphLayout(QTextDocument* doc);

  void draw(QPainter* painter, const PaintContext& context) override;
  int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
  int pageCount() const override { return 1; }
  QSizeF documentSize() const override;
  QRectF frameBoundingRect(QTextFrame* frame) const override;
  QRectF blockBoundingRect(const QTextBlock& block) const override;

  // Display lines of a paragraph, laid out first if it is not.
  int lineCount(const QTextBlock& block) const;
  // Display lines above a paragraph. Paragraphs not laid out yet count the lines of
  // their estimated height, unless exact: then they are laid out first, except those
  // that certainly fit on one line, which count one as they are.
  int linesAbove(int number, bool exact) const;
  // Whether the display lines above a paragraph are known without an estimate.
  bool knownAbove(int number) const;
  // Whether the tables follow the text: not while code changing it has not finished.
  bool current() const { return inStep(); }
  // Whether every paragraph is laid out.
  bool complete() const { return pending_ == 0; }
  // Complete, and the view told the size and the move that follow: nothing of the
  // layout is left for the event loop.
  bool settled() const { return pending_ == 0 && !sizeNoticePending_; }
  // The scroll bar of the view showing the text: when paragraphs above the view are
  // laid out and change their height, the view moves with its text.
  void followView(QScrollBar* bar) { bar_ = bar; }

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override;
  void resizeInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat& format) override;
  void positionInlineObject(QTextInlineObject, int, const QTextFormat&) override {}
  void drawInlineObject(QPainter* painter, const QRectF& rect, QTextInlineObject object, int posInDocument,
                        const QTextFormat& format) override;

 private:
  // All paragraphs unknown again; heights of a former layout stay as estimates
  // where the paragraph count has not changed.
  void resetAll() const;
  // Whether the tables hold the document's paragraphs: not while code is changing
  // the text and the change has not arrived yet.
  bool inStep() const;
  void layOut(const QTextBlock& block, int number) const;
  void ensure(const QTextBlock& block, int number) const;
  void setHeight(int number, double h) const;
  void setWidth(int number, double w) const;
  void setLines(int number, int lines) const;
  // Whether a paragraph fits on one line whatever its glyphs: widest character of
  // its fonts for each character, a whole tab stop for each tab.
  bool certainlyOneLine(const QTextBlock& block) const;
  // A paragraph format's room for its first line, and its tab stops.
  struct Room {
    bool known = false;
    QTextBlockFormat format;
    double width = 0, start = 0;
    std::vector<double> stops;
  };
  const Room& roomOf(const QTextBlock& block) const;
  double tabEnd(const Room& room, double x) const;
  // Whether text fits on the room's first line, each character at most advance wide.
  bool fitsOnOneLine(const Room& room, QStringView text, double advance) const;
  // The widest advance of every character format in use; -1 when one is not bounded.
  double widestAdvanceOfAll() const;
  // The document's text, kept while it does not change.
  const QString& rawText() const;
  // Widest advance of a character format's font over Latin-1; -1 for a format whose
  // width cannot be bounded so (pictures, spacing).
  double widestAdvance(const QTextCharFormat& format, int index) const;
  double estimatedHeight(const QTextBlock& block) const;
  int estimatedLines(const QTextBlock& block) const;
  double estimatedWidth(const QTextBlock& block) const;
  double pageWidth() const;
  // y of a paragraph's top (number == count: the text's bottom).
  double top(int number) const;
  // The paragraph at y (the last one below the text).
  int blockAt(double y) const;
  void tellSize();
  // Tells the size from the event loop: not inside a paint.
  void noteSizeChange() const;
  void idleStep();
  void scheduleIdle() const;
  // A paragraph laid out anew changed its height by delta: above the view, the view
  // is to move by as much.
  void noteShift(int number, double delta) const;
  // Moves the view by what has gathered, unless it was scrolled meanwhile.
  void applyShift();

  mutable std::vector<float> height_, width_;
  // Per paragraph: 0 not laid out, 1 laid out, 2 not laid out but known to take one line.
  mutable std::vector<uint8_t> laid_;
  mutable std::vector<int> lines_;  // display lines, estimated while not known
  mutable std::vector<int> lineTop_;  // display lines above paragraph i, valid for i <= lineValid_
  mutable int lineValid_ = 0;
  mutable int firstUnknown_ = 0;  // no paragraph above it has laid_ 0
  mutable std::vector<std::pair<QTextCharFormat, float>> advance_;  // by format index
  mutable QFont advanceFont_;
  mutable std::vector<Room> rooms_;  // by paragraph format index
  mutable qsizetype formatsSeen_ = -1;
  mutable double widestOfAll_ = -1;
  mutable QString rawText_;
  mutable int rawRevision_ = -1;
  int changes_ = 0;  // text changes seen
  mutable std::vector<double> tabScales_;  // how tab stops may be scaled to the device  // the default font the advances were measured with
  mutable std::vector<double> top_;  // top_[i] valid for i <= topValid_
  mutable int topValid_ = 0;
  mutable double total_ = 0;         // sum of height_
  mutable double maxWidth_ = 0;
  mutable bool maxWidthStale_ = false;
  mutable int pending_ = 0;          // paragraphs not laid out
  mutable int idleFrom_ = 0;         // where the idle pass goes on
  mutable QSizeF lastSize_;
  mutable bool sizeNoticePending_ = false;
  mutable QTimer idle_;
  QPointer<QScrollBar> bar_;
  mutable double shift_ = 0;      // how far the view is to move
  mutable int shiftBase_ = 0;     // the view's place the shift is measured from
  double shiftCarry_ = 0;         // the part of a pixel not moved yet
  double lineHeight_ = 0;
  double charWidth_ = 0;
};

}  // namespace tavrin::platform

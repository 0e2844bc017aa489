// The ticker's message on Linux, however long: cut into pieces whose shapes and
// advances do not depend on their neighbours, and measured and shaped one piece at a
// time, only as far as a frame or the ticker's end-of-pass question needs. A megabyte
// costs a pass over its characters when it is taken, and no more than a screen's width
// of shaping in any frame; the pixels are those QPainter::drawText gives the whole text.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/Surface.h"

namespace sq::qt {

class PreparedText {
 public:
  // Takes the text (without control characters) in the font: finds where it may be cut,
  // in one pass over its characters, and shapes nothing. Text with right-to-left
  // characters, which reorder their neighbours, stays one piece.
  void Reset(const QString& text, const QFont& font);

  // Whether the text's width, rounded as QFontMetrics::horizontalAdvance rounds it, is
  // less than `limit` pixels. Measures the pieces from the left until it can tell.
  bool NarrowerThan(std::int64_t limit);

  // Draws, with a painter whose font and pen are set, the pieces that can reach a
  // surface of `width` x `height` pixels, the text's cell at (x, y); returns the
  // rectangle of pixels it may have changed.
  PixelRect Draw(QPainter& painter, std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y);

 private:
  // One piece's glyphs, one run per font, where the piece's own layout puts them, cut
  // into blocks of consecutive glyphs with their horizontal span, so that a frame draws
  // only the blocks near the surface (through a run that points into the glyph arrays,
  // so drawing allocates nothing).
  struct Run {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    QGlyphRun piece;  // the run's font and flags; its glyphs are set per block
  };
  struct Block {
    std::size_t run = 0;
    qsizetype first = 0, count = 0;
    double left = 0, right = 0;
  };
  struct Shape {
    std::vector<Run> runs;
    std::vector<Block> blocks;
    double baseline = 0;  // from the layout's top to its baseline
  };

  std::size_t PieceCount() const { return pieceStart_.size() - 1; }
  std::size_t MeasuredCount() const { return edge_.size() - 1; }
  QString Piece(std::size_t piece) const;
  void MeasureNext();
  Shape& ShapeOf(std::size_t piece);
  void DrawShaped(QPainter& painter, std::size_t piece, QPointF origin, double left, double right);
  void ForgetShapesOutside(std::size_t first, std::size_t last);

  QString text_;
  QFont font_;
  QFontMetricsF metrics_{QFont()};
  bool decorated_ = false;  // underline or strike-out, which glyph runs do not draw
  double ascent_ = 0;       // of the font, whose cell Draw's (x, y) places
  double cellHeight_ = 0;
  double visibleMargin_ = 0;  // how far beyond the surface's edges a piece is drawn

  std::vector<qsizetype> pieceStart_;  // each piece's first character, then the text's size
  std::vector<double> edge_;           // each measured piece's left edge, then the last one's right
  // The pixels the measured pieces may change, around the cell of each: rows relative
  // to the cell's top, and how far beyond its piece's edges a glyph may reach.
  double reachTop_ = 0, reachBottom_ = 0, overhang_ = 0;
  double margin_ = 0;  // the cell's own margin (italic overhang, accents)

  std::vector<std::unique_ptr<Shape>> shapes_;  // by piece, made when it comes near the surface
  std::vector<std::size_t> shaped_;            // the pieces that have one
};

}  // namespace sq::qt

// The ticker's message measured and shaped piece by piece.
#include "platform/qtbase/PreparedText.h"

#include <QFontMetrics>
#include <QRectF>
#include <QStringView>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace sq::qt {

namespace {

// Characters between cut points: few enough that a piece stays short, many enough
// that a megabyte makes only thousands of pieces.
constexpr qsizetype kCutSpacing = 64;

// Glyphs per block of a shaped piece: a piece without cut points may be long.
constexpr qsizetype kBlockGlyphs = 64;

// Shapes kept for the pieces that have left the surface: enough for every piece of a
// message of thousands of characters, whose later passes then shape nothing again.
constexpr std::size_t kKeptShapes = 64;

// Beyond this distance above the buffer QPainter's fixed-point glyph positions would
// overflow.
constexpr std::int32_t kFarAway = 1 << 22;

// Right-to-left characters and explicit direction marks reorder their neighbours.
bool HasRightToLeft(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
      ++i;
    }
    switch (QChar::direction(c)) {
      case QChar::DirR: case QChar::DirAL: case QChar::DirAN: case QChar::DirRLE: case QChar::DirRLO:
      case QChar::DirLRE: case QChar::DirLRO: case QChar::DirPDF: case QChar::DirRLI: case QChar::DirLRI:
      case QChar::DirFSI: case QChar::DirPDI:
        return true;
      default:
        break;
    }
  }
  return false;
}

// A character that begins a glyph of its own and does not kern with what precedes it:
// after a space any printable ASCII; after a kana or ideograph another one.
bool StartsAfter(QChar before, QChar c) {
  const auto ascii = [](QChar q) { return q.unicode() > 0x20 && q.unicode() < 0x7F; };
  const auto ideographic = [](QChar q) {
    return (q.unicode() >= 0x3040 && q.unicode() <= 0x30FF) || (q.unicode() >= 0x4E00 && q.unicode() <= 0x9FFF);
  };
  return (before == u' ' && ascii(c)) || (ideographic(before) && ideographic(c));
}

// QFontMetrics' rounding of an advance (QFixed's: halves up).
std::int64_t RoundedWidth(double width) { return static_cast<std::int64_t>(std::floor(width + 0.5)); }

}  // namespace

void PreparedText::Reset(const QString& text, const QFont& font) {
  text_ = text;
  font_ = font;
  metrics_ = QFontMetricsF(font);
  const QFontMetrics whole(font);
  decorated_ = font.underline() || font.strikeOut();
  ascent_ = whole.ascent();
  cellHeight_ = whole.height();
  visibleMargin_ = 4.0 * whole.height() + whole.maxWidth();
  margin_ = 2 + (font.italic() ? whole.height() / 2 : 0);

  pieceStart_.assign(1, 0);
  if (!HasRightToLeft(text)) {
    for (qsizetype i = 1; i < text.size(); ++i)
      if (i - pieceStart_.back() >= kCutSpacing && StartsAfter(text[i - 1], text[i])) pieceStart_.push_back(i);
  }
  pieceStart_.push_back(text.size());
  if (text.isEmpty()) pieceStart_.assign(1, 0);  // no piece at all

  edge_.assign(1, 0.0);
  reachTop_ = -2;
  reachBottom_ = cellHeight_ + 2;
  overhang_ = margin_;
  shapes_.clear();
  shapes_.resize(PieceCount());
  shaped_.clear();
}

QString PreparedText::Piece(std::size_t piece) const {
  return text_.mid(pieceStart_[piece], pieceStart_[piece + 1] - pieceStart_[piece]);
}

void PreparedText::MeasureNext() {
  const QString piece = Piece(MeasuredCount());
  const double advance = metrics_.horizontalAdvance(piece);
  // The glyphs' bounds, from the piece's left edge on the baseline.
  const QRectF glyphs = metrics_.boundingRect(piece);
  reachTop_ = std::min(reachTop_, std::floor(ascent_ + glyphs.top()) - 2);
  reachBottom_ = std::max(reachBottom_, std::ceil(ascent_ + glyphs.bottom()) + 2);
  overhang_ = std::max(overhang_, std::ceil(std::max(-glyphs.left(), glyphs.right() - advance)) + margin_);
  edge_.push_back(edge_.back() + advance);
}

bool PreparedText::NarrowerThan(std::int64_t limit) {
  // Advances never run backwards, so a part as wide as the limit answers for the whole.
  while (MeasuredCount() < PieceCount() && RoundedWidth(edge_.back()) < limit) MeasureNext();
  return RoundedWidth(edge_.back()) < limit;
}

PreparedText::Shape& PreparedText::ShapeOf(std::size_t piece) {
  std::unique_ptr<Shape>& shape = shapes_[piece];
  if (shape) return *shape;
  shape = std::make_unique<Shape>();
  shaped_.push_back(piece);

  // One unwrapped line, shaped and ordered as drawText shapes and orders it.
  const QString text = Piece(piece);
  QTextLayout layout(text, font_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LayoutDirectionAuto);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setNumColumns(static_cast<int>(text.size()));
  layout.endLayout();
  if (!line.isValid()) return *shape;

  shape->baseline = line.ascent();
  const QList<QGlyphRun> runs = line.glyphRuns();
  shape->runs.reserve(static_cast<std::size_t>(runs.size()));
  for (const QGlyphRun& run : runs) {
    Run& kept = shape->runs.emplace_back();
    kept.glyphs = run.glyphIndexes();
    kept.positions = run.positions();
    kept.piece.setRawFont(run.rawFont());
    kept.piece.setFlags(run.flags());
    // Read through a const reference: the arrays stay shared, never copied.
    const QList<QPointF>& positions = kept.positions;
    for (qsizetype first = 0; first < positions.size(); first += kBlockGlyphs) {
      Block block{shape->runs.size() - 1, first, std::min(kBlockGlyphs, positions.size() - first),
                  positions[first].x(), positions[first].x()};
      for (qsizetype i = first; i < first + block.count; ++i) {
        block.left = std::min(block.left, positions[i].x());
        block.right = std::max(block.right, positions[i].x());
      }
      shape->blocks.push_back(block);
    }
  }
  return *shape;
}

void PreparedText::DrawShaped(QPainter& painter, std::size_t piece, QPointF origin, double left, double right) {
  Shape& shape = ShapeOf(piece);
  origin.ry() -= shape.baseline;
  for (const Block& block : shape.blocks) {
    if (block.right < left || block.left > right) continue;
    Run& run = shape.runs[block.run];
    run.piece.setRawData(run.glyphs.constData() + block.first, run.positions.constData() + block.first,
                         static_cast<int>(block.count));
    painter.drawGlyphRun(origin, run.piece);
  }
}

void PreparedText::ForgetShapesOutside(std::size_t first, std::size_t last) {
  if (shaped_.size() <= kKeptShapes) return;
  const auto gone = std::remove_if(shaped_.begin(), shaped_.end(), [&](std::size_t piece) {
    if (piece >= first && piece <= last) return false;
    shapes_[piece].reset();
    return true;
  });
  shaped_.erase(gone, shaped_.end());
}

PixelRect PreparedText::Draw(QPainter& painter, std::int32_t width, std::int32_t height, std::int32_t x,
                             std::int32_t y) {
  if (PieceCount() == 0 || y < -kFarAway) return {};
  const double top = y + reachTop_, bottom = y + reachBottom_;
  if (bottom <= 0 || top >= height) return {};

  // What can reach the surface, in the text's own coordinates; the pieces up to its
  // right edge measured first.
  const double left = -static_cast<double>(x) - visibleMargin_;
  const double right = static_cast<double>(width) - x + visibleMargin_;
  if (right < 0) return {};
  while (MeasuredCount() < PieceCount() && edge_.back() <= right) MeasureNext();
  const auto after = std::upper_bound(edge_.begin(), edge_.end(), left);
  std::size_t first = after == edge_.begin() ? 0 : static_cast<std::size_t>(after - edge_.begin() - 1);
  if (first >= MeasuredCount()) return {};  // all of it is left of the surface
  std::size_t last = first;
  while (last + 1 < MeasuredCount() && edge_[last + 1] <= right) ++last;

  if (decorated_) {
    // Underline and strike-out lines come out of drawText per script item, in metrics
    // that glyph runs do not reproduce: the visible pieces are drawn as one text.
    const qsizetype start = pieceStart_[first];
    painter.drawText(QPointF(x + edge_[first], y + ascent_),
                     QStringView(text_).sliced(start, pieceStart_[last + 1] - start).toString());
  } else {
    for (std::size_t piece = first; piece <= last; ++piece)
      DrawShaped(painter, piece, QPointF(x + edge_[piece], y + ascent_), left - edge_[piece], right - edge_[piece]);
    ForgetShapesOutside(first, last);
  }

  // The drawn pieces' reach, on the surface.
  const double reachLeft = std::floor(x + edge_[first] - overhang_);
  const double reachRight = std::ceil(x + edge_[last + 1] + overhang_);
  PixelRect reach{static_cast<std::int32_t>(std::clamp(reachLeft, 0.0, static_cast<double>(width))),
                  static_cast<std::int32_t>(std::clamp(top, 0.0, static_cast<double>(height))),
                  static_cast<std::int32_t>(std::clamp(reachRight, 0.0, static_cast<double>(width))),
                  static_cast<std::int32_t>(std::clamp(bottom, 0.0, static_cast<double>(height)))};
  return reach.Empty() ? PixelRect{} : reach;
}

}  // namespace sq::qt

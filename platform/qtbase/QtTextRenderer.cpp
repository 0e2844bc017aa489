// QPainter text for the ticker and the readout.
#include "platform/qtbase/QtTextRenderer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/qtbase/CharsetFace.h"
#include "platform/qtbase/FontStyle.h"
#include "platform/qtbase/Utf.h"
#include "scene/FontHeight.h"

namespace sq::qt {

namespace {

constexpr int kLargestPixelSize = 32767;

// The em height whose cell (ascent and descent) comes nearest to `cell` pixels without
// exceeding it, as GDI's font mapper sizes a font given a positive height.
int EmForCellHeight(QFont font, int cell) {
  auto cellAt = [&font](int em) {
    font.setPixelSize(em);
    return QFontMetrics(font).height();
  };
  const int first = std::max(1, cellAt(cell));
  int em = std::clamp(static_cast<int>(std::lround(static_cast<double>(cell) * cell / first)), 1, kLargestPixelSize);
  while (em > 1 && cellAt(em) > cell) --em;
  while (em < kLargestPixelSize && cellAt(em + 1) <= cell) ++em;
  return em;
}

// Beyond this distance left of or above the buffer QPainter's fixed-point glyph
// positions would overflow. Only a text of hundreds of thousands of characters could
// still reach the buffer from there; it is left out.
constexpr std::int32_t kFarAway = 1 << 22;

// Glyphs per block of a prepared text: few enough that a frame draws little more than
// what shows, many enough that a megabyte makes only thousands of blocks.
constexpr qsizetype kBlockGlyphs = 64;

// The pixels a text may change, relative to its cell's top-left corner: the cell, the
// glyphs' own bounds and a margin (italic overhang, accents), so the damage grid never
// misses a pixel.
QRect ReachOf(const QFontMetrics& metrics, const QFont& font, const QString& text) {
  const QRect cell(0, 0, metrics.horizontalAdvance(text), metrics.height());
  const QRect glyphs = metrics.boundingRect(text).translated(0, metrics.ascent());
  const int margin = 2 + (font.italic() ? metrics.height() / 2 : 0);
  return cell.united(glyphs).adjusted(-margin, -2, margin, 2);
}

// Control characters (tabs, line breaks) are where a layout and drawText part ways.
bool HasControlCharacters(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
  });
}

// Right-to-left characters and explicit direction marks reorder their neighbours.
bool HasRightToLeft(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    switch (c.direction()) {
      case QChar::DirR: case QChar::DirAL: case QChar::DirAN: case QChar::DirRLE: case QChar::DirRLO:
      case QChar::DirLRE: case QChar::DirLRO: case QChar::DirPDF: case QChar::DirRLI: case QChar::DirLRI:
      case QChar::DirFSI: case QChar::DirPDI:
        return true;
      default:
        return c.isSurrogate();  // characters beyond the basic plane are not looked into
    }
  });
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

// Characters between cut points: few enough that a piece stays short, many enough
// that a megabyte makes only thousands of cuts.
constexpr qsizetype kCutSpacing = 64;

PixelRect ClampedRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  auto clampToInt = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return PixelRect{clampToInt(left), clampToInt(top), clampToInt(right), clampToInt(bottom)};
}

}  // namespace

void InstallFontSubstitutes() {
  const QString gothic = QStringLiteral("IPAGothic");
  const QString proportional = QStringLiteral("IPAPGothic");
  QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), gothic);
  QFont::insertSubstitution(QStringLiteral("MS Gothic"), gothic);
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), proportional);
  QFont::insertSubstitution(QStringLiteral("MS PGothic"), proportional);
}

QtTextRenderer::QtTextRenderer(double dotsPerInch)
    : pixelsPerInch_(dotsPerInch > 0 ? static_cast<std::int32_t>(std::lround(dotsPerInch)) : 96), metrics_(font_) {}

std::int32_t QtTextRenderer::PixelSize(std::int32_t points) const {
  const std::int32_t height = FontHeightFor(points, pixelsPerInch_);
  if (height < 0) return std::min(-height, kLargestPixelSize);
  return EmForCellHeight(font_, std::min(height, kLargestPixelSize));
}

void QtTextRenderer::ApplySize(std::int32_t points) {
  font_.setPixelSize(PixelSize(points));
  metrics_ = QFontMetrics(font_);
  measuredValid_ = false;
  for (CachedText& c : cached_) c.valid = false;
  painterStyled_ = false;
}

void QtTextRenderer::SetFont(const TDFont& font, std::uint32_t color) {
  rgb_ = PixelFromColor(color);  // the low 24 bits
  font_ = QFont(FaceForCharset(FromUtf8(font.Name), font.Charset));
  ApplyFontStyle(font_, font.Style);
  ApplySize(font.Size);
}

void QtTextRenderer::SetFontSize(std::int32_t points) { ApplySize(points); }

TextExtent QtTextRenderer::Measure(std::string_view text) {
  if (measuredValid_ && text == measuredText_) return measured_;
  measured_ = {metrics_.horizontalAdvance(FromUtf8(text)), metrics_.height()};
  measuredText_.assign(text);
  measuredValid_ = true;
  return measured_;
}

const QtTextRenderer::CachedText& QtTextRenderer::Cached(std::string_view text) {
  for (const CachedText& c : cached_)
    if (c.valid && c.text == text) return c;
  CachedText& c = cached_[nextCached_];
  nextCached_ = (nextCached_ + 1) % std::size(cached_);
  c.text.assign(text);
  c.qtext = FromUtf8(text);
  c.reach = ReachOf(metrics_, font_, c.qtext);
  // Laid out once: drawing a laid-out text allocates nothing. It draws the pixels of
  // drawText for plain ASCII (the readout) without underline or strike-out; combining
  // marks, for one, come out otherwise, so any other text takes drawText, which lays it
  // out again each time.
  c.staticMatches = !font_.underline() && !font_.strikeOut() &&
                    std::all_of(c.qtext.begin(), c.qtext.end(), [](QChar q) { return q.unicode() >= 0x20 && q.unicode() < 0x7F; });
  c.laidOut.setTextFormat(Qt::PlainText);
  c.laidOut.setText(c.qtext);
  c.laidOut.prepare(QTransform(), font_);
  c.valid = true;
  return c;
}

QPainter& QtTextRenderer::PainterOn(const Surface& surface) {
  // One image and one painter over the back buffer for as long as it stays the same.
  const auto bits = reinterpret_cast<uchar*>(surface.pixels);
  if (!painter_.isActive() || canvas_.bits() != bits || canvas_.width() != surface.width ||
      canvas_.height() != surface.height || canvas_.bytesPerLine() != static_cast<qsizetype>(surface.stride) * 4) {
    if (painter_.isActive()) painter_.end();
    canvas_ = QImage(bits, surface.width, surface.height, static_cast<qsizetype>(surface.stride) * 4,
                     QImage::Format_RGB32);
    painter_.begin(&canvas_);
    painterStyled_ = false;
  }
  if (!painterStyled_) {
    painter_.setFont(font_);
    painter_.setPen(QColor::fromRgb(rgb_));
    painterStyled_ = true;
  }
  return painter_;
}

PixelRect QtTextRenderer::Draw(Surface& surface, std::int32_t x, std::int32_t y, std::string_view text) {
  if (text.empty() || surface.pixels == nullptr) return {};
  const CachedText& cached = Cached(text);
  const QRect& reach = cached.reach;

  const std::int64_t left = std::int64_t{x} + reach.left(), right = std::int64_t{x} + reach.right() + 1;
  const std::int64_t top = std::int64_t{y} + reach.top(), bottom = std::int64_t{y} + reach.bottom() + 1;
  if (right <= 0 || bottom <= 0 || left >= surface.width || top >= surface.height) return {};
  if (x < -kFarAway || y < -kFarAway) return {};

  QPainter& painter = PainterOn(surface);
  if (cached.staticMatches) {
    painter.drawStaticText(QPoint(x, y), cached.laidOut);
  } else {
    painter.drawText(QPoint(x, y + metrics_.ascent()), cached.qtext);
  }
  return ClampedRect(left, top, right, bottom);
}

TextExtent QtTextRenderer::Prepare(std::string_view text) {
  preparedRuns_.clear();
  preparedBlocks_.clear();
  preparedPlain_.clear();
  const QString qtext = FromUtf8(text);
  preparedExtent_ = {metrics_.horizontalAdvance(qtext), metrics_.height()};
  preparedReach_ = qtext.isEmpty() ? QRect() : ReachOf(metrics_, font_, qtext);
  preparedText_.clear();
  cutIndex_.clear();
  cutOffset_.clear();
  const bool decorated = font_.underline() || font_.strikeOut();
  preparedByGlyphs_ = !decorated && !HasControlCharacters(qtext);
  if (!preparedByGlyphs_) {
    preparedPlain_.assign(text);
    // Underline and strike-out lines come out of drawText per script item, in metrics
    // that glyph runs do not reproduce: such text is cut into pieces instead.
    if (decorated && !HasControlCharacters(qtext) && !HasRightToLeft(qtext)) {
      preparedText_ = qtext;
      const QFontMetricsF exact(font_);
      qsizetype last = 0;
      double offset = 0;
      for (qsizetype i = 1; i < qtext.size(); ++i) {
        if (i - last < kCutSpacing || !StartsAfter(qtext[i - 1], qtext[i])) continue;
        offset += exact.horizontalAdvance(qtext.mid(last, i - last));
        cutIndex_.push_back(i);
        cutOffset_.push_back(offset);
        last = i;
      }
    }
    return preparedExtent_;
  }

  // One unwrapped line, shaped and ordered as drawText shapes and orders it.
  QTextLayout layout(qtext, font_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LayoutDirectionAuto);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setNumColumns(static_cast<int>(qtext.size()));
  layout.endLayout();
  if (!line.isValid()) return preparedExtent_;

  preparedBaseline_ = line.ascent();
  const QList<QGlyphRun> runs = line.glyphRuns();
  preparedRuns_.reserve(static_cast<std::size_t>(runs.size()));
  for (const QGlyphRun& run : runs) {
    PreparedRun& prepared = preparedRuns_.emplace_back();
    prepared.glyphs = run.glyphIndexes();
    prepared.positions = run.positions();
    prepared.piece.setRawFont(run.rawFont());
    prepared.piece.setFlags(run.flags());
    // Read through a const reference: the arrays stay shared, never copied.
    const QList<QPointF>& positions = prepared.positions;
    for (qsizetype first = 0; first < positions.size(); first += kBlockGlyphs) {
      GlyphBlock block{preparedRuns_.size() - 1, first, std::min(kBlockGlyphs, positions.size() - first),
                       positions[first].x(), positions[first].x()};
      for (qsizetype i = first; i < first + block.count; ++i) {
        block.left = std::min(block.left, positions[i].x());
        block.right = std::max(block.right, positions[i].x());
      }
      preparedBlocks_.push_back(block);
    }
  }
  return preparedExtent_;
}

PixelRect QtTextRenderer::DrawPrepared(Surface& surface, std::int32_t x, std::int32_t y) {
  if (!preparedByGlyphs_ && cutIndex_.empty()) return Draw(surface, x, y, preparedPlain_);
  if (surface.pixels == nullptr || (preparedByGlyphs_ && preparedBlocks_.empty())) return {};
  const std::int64_t left = std::int64_t{x} + preparedReach_.left(), right = std::int64_t{x} + preparedReach_.right() + 1;
  const std::int64_t top = std::int64_t{y} + preparedReach_.top(), bottom = std::int64_t{y} + preparedReach_.bottom() + 1;
  if (right <= 0 || bottom <= 0 || left >= surface.width || top >= surface.height) return {};
  if (y < -kFarAway) return {};

  // What can reach the surface, in the text's own coordinates.
  const double margin = 4.0 * metrics_.height() + metrics_.maxWidth();
  const double visibleLeft = -static_cast<double>(x) - margin;
  const double visibleRight = static_cast<double>(surface.width) - x + margin;
  if (!preparedByGlyphs_) {
    // The piece from the last cut left of what shows to the first cut right of it.
    qsizetype first = 0, end = preparedText_.size();
    double firstOffset = 0;
    const auto afterLeft = std::upper_bound(cutOffset_.begin(), cutOffset_.end(), visibleLeft);
    if (afterLeft != cutOffset_.begin()) {
      const auto cut = static_cast<std::size_t>(afterLeft - cutOffset_.begin() - 1);
      first = cutIndex_[cut];
      firstOffset = cutOffset_[cut];
    }
    const auto pastRight = std::lower_bound(cutOffset_.begin(), cutOffset_.end(), visibleRight);
    if (pastRight != cutOffset_.end()) end = cutIndex_[static_cast<std::size_t>(pastRight - cutOffset_.begin())];
    PainterOn(surface).drawText(QPointF(x + firstOffset, y + metrics_.ascent()),
                                QStringView(preparedText_).sliced(first, end - first).toString());
    return ClampedRect(left, top, right, bottom);
  }
  const QPointF origin(x, y + metrics_.ascent() - preparedBaseline_);
  QPainter& painter = PainterOn(surface);
  for (const GlyphBlock& block : preparedBlocks_) {
    if (block.right < visibleLeft || block.left > visibleRight) continue;
    PreparedRun& run = preparedRuns_[block.run];
    run.piece.setRawData(run.glyphs.constData() + block.first, run.positions.constData() + block.first,
                         static_cast<int>(block.count));
    painter.drawGlyphRun(origin, run.piece);
  }
  return ClampedRect(left, top, right, bottom);
}

}  // namespace sq::qt

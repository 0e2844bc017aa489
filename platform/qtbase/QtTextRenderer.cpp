// QPainter text for the ticker and the readout.
#include "platform/qtbase/QtTextRenderer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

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

void QtTextRenderer::Prepare(std::string_view text) {
  const QString qtext = FromUtf8(text);
  preparedIsPlain_ = HasControlCharacters(qtext);
  plainWidth_.reset();
  if (preparedIsPlain_) {
    preparedPlain_.assign(text);
    prepared_.Reset(QString(), font_);
  } else {
    preparedPlain_.clear();
    prepared_.Reset(qtext, font_);
  }
}

PixelRect QtTextRenderer::DrawPrepared(Surface& surface, std::int32_t x, std::int32_t y) {
  if (preparedIsPlain_) return Draw(surface, x, y, preparedPlain_);
  if (surface.pixels == nullptr) return {};
  return prepared_.Draw(PainterOn(surface), surface.width, surface.height, x, y);
}

bool QtTextRenderer::PreparedNarrowerThan(std::int64_t limit) {
  if (!preparedIsPlain_) return prepared_.NarrowerThan(limit);
  if (!plainWidth_) plainWidth_ = metrics_.horizontalAdvance(FromUtf8(preparedPlain_));
  return *plainWidth_ < limit;
}

}  // namespace sq::qt

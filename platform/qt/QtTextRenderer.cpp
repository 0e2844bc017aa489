// QPainter text for the ticker and the readout.
#include "platform/qt/QtTextRenderer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/qt/CharsetFace.h"
#include "scene/FontHeight.h"

namespace sq {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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
  for (PreparedText& p : prepared_) p.valid = false;
  painterStyled_ = false;
}

void QtTextRenderer::SetFont(const TDFont& font, std::uint32_t color) {
  rgb_ = PixelFromColor(color);  // the low 24 bits
  font_ = QFont(FaceForCharset(FromUtf8(font.Name), font.Charset));
  font_.setBold((font.Style & fsBold) != 0);
  font_.setItalic((font.Style & fsItalic) != 0);
  font_.setUnderline((font.Style & fsUnderline) != 0);
  font_.setStrikeOut((font.Style & fsStrikeOut) != 0);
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

const QtTextRenderer::PreparedText& QtTextRenderer::Prepare(std::string_view text) {
  for (const PreparedText& p : prepared_)
    if (p.valid && p.text == text) return p;
  PreparedText& p = prepared_[nextPrepared_];
  nextPrepared_ = (nextPrepared_ + 1) % std::size(prepared_);
  p.text.assign(text);
  p.qtext = FromUtf8(text);
  // Glyphs may reach outside the text's cell (italic overhang, accents): take the cell,
  // the glyphs' own bounds and a margin, so the damage record never misses a pixel.
  const QRect cell(0, 0, metrics_.horizontalAdvance(p.qtext), metrics_.height());
  const QRect glyphs = metrics_.boundingRect(p.qtext).translated(0, metrics_.ascent());
  const int margin = 2 + (font_.italic() ? metrics_.height() / 2 : 0);
  p.reach = cell.united(glyphs).adjusted(-margin, -2, margin, 2);
  // Laid out once: drawing a laid-out text allocates nothing.
  p.laidOut.setTextFormat(Qt::PlainText);
  p.laidOut.setText(p.qtext);
  p.laidOut.prepare(QTransform(), font_);
  p.valid = true;
  return p;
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
  const PreparedText& prepared = Prepare(text);
  const QRect& reach = prepared.reach;

  const std::int64_t left = std::int64_t{x} + reach.left(), right = std::int64_t{x} + reach.right() + 1;
  const std::int64_t top = std::int64_t{y} + reach.top(), bottom = std::int64_t{y} + reach.bottom() + 1;
  if (right <= 0 || bottom <= 0 || left >= surface.width || top >= surface.height) return {};
  if (x < -kFarAway || y < -kFarAway) return {};

  // A laid-out text draws no underline or strike-out line the way drawText does: such
  // a font takes drawText, which lays the text out again each time.
  QPainter& painter = PainterOn(surface);
  if (font_.underline() || font_.strikeOut()) {
    painter.drawText(QPoint(x, y + metrics_.ascent()), prepared.qtext);
  } else {
    painter.drawStaticText(QPoint(x, y), prepared.laidOut);
  }

  auto clampToInt = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return PixelRect{clampToInt(left), clampToInt(top), clampToInt(right), clampToInt(bottom)};
}

}  // namespace sq

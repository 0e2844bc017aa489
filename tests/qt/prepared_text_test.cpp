// The text renderer lays each text out once and draws the laid-out text: the pixels
// must be those QPainter::drawText gives, in every style, size and script.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "platform/qtbase/QtTextRenderer.h"

namespace sq::qt {
namespace {

// Draws each case with QtTextRenderer and with a plain QPainter into two equal buffers and demands
// that every pixel match.
TEST(PreparedText, DrawsWhatDrawTextDraws) {
  struct Case {
    const char* face;
    std::int32_t points;
    std::uint8_t style;
    const char* text;
    std::uint32_t color;  // 0x00BBGGRR
  } cases[] = {
      {"DejaVu Sans", 24, 0, "Glimmerfall, 123 FPS", 0xFFFFFF},
      {"ＭＳ ゴシック", 18, 0, "日本語のメッセージ ¥\\ mixed", 0x00FFFF},
      {"DejaVu Serif", 30, FontStyle::kBold | FontStyle::kItalic, "Bold italic: fly, fly!", 0x80FF80},
      {"DejaVu Sans", 12, FontStyle::kUnderline | FontStyle::kStrikeOut, "under and struck", 0xFFFFFF},
      {"DejaVu Sans Mono", 6, 0, "tiny text at the edge", 0x0000FF},
  };
  // The second position starts left of the surface and the third above it, so clipped text is
  // compared too.
  const std::int32_t positions[][2] = {{5, 7}, {-13, 40}, {200, -9}};
  for (const Case& c : cases) {
    QtTextRenderer renderer(96);
    TDFont font;
    font.Name = c.face;
    font.Size = c.points;
    font.Style = c.style;
    renderer.SetFont(font, c.color);
    for (const auto& at : positions) {
      // The copy gives both buffers the same background, so any difference comes from the drawing.
      std::vector<std::uint32_t> ours(320 * 120, 0x000080), theirs(ours);
      Surface surface{ours.data(), 320, 120, 320};
      renderer.Draw(surface, at[0], at[1], c.text);
      renderer.Draw(surface, at[0], at[1] + 50, c.text);  // again, from the prepared layout

      // The image wraps the vector's memory without copying it, so the painter writes straight
      // into theirs.
      QImage image(reinterpret_cast<uchar*>(theirs.data()), 320, 120, 320 * 4, QImage::Format_RGB32);
      QPainter painter(&image);
      painter.setFont(renderer.Font());
      painter.setPen(QColor::fromRgb(PixelFromColor(c.color)));
      // drawText takes the baseline while Draw takes the top of the text, so the ascent is added
      // to y.
      const int ascent = QFontMetrics(renderer.Font()).ascent();
      const QString text = QString::fromUtf8(c.text);
      painter.drawText(QPoint(at[0], at[1] + ascent), text);
      painter.drawText(QPoint(at[0], at[1] + 50 + ascent), text);
      painter.end();
      ASSERT_EQ(ours, theirs) << c.text << " at " << at[0] << "," << at[1];
    }
  }
}

}  // namespace
}  // namespace sq::qt

// The QPainter text renderer: the face-name substitutes, the point-to-pixel rule, the
// face chosen by character set, the colour, the style bits, Japanese glyphs, and the rectangle Draw reports, which the damage grid
// trusts to hold every pixel the text changed.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QRawFont>

#include <climits>
#include <string>
#include <vector>

#include "platform/qtbase/QtTextRenderer.h"

namespace sq::qt {
namespace {

constexpr std::uint32_t kBack = 0x000080;  // dark blue, as a pixel
constexpr std::uint32_t kWhite = 0xFFFFFF;

class Canvas {
 public:
  Canvas(int width, int height) : pixels_(static_cast<std::size_t>(width) * height, kBack) {
    surface = Surface{pixels_.data(), width, height, width};
  }
  // The smallest rectangle holding every pixel that is no longer background.
  PixelRect Ink() const {
    PixelRect ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < surface.height; ++y)
      for (int x = 0; x < surface.width; ++x)
        if ((surface.Row(y)[x] & 0xFFFFFF) != kBack) {
          ink.left = std::min(ink.left, x);
          ink.top = std::min(ink.top, y);
          ink.right = std::max(ink.right, x + 1);
          ink.bottom = std::max(ink.bottom, y + 1);
        }
    return ink.Empty() ? PixelRect{} : ink;
  }
  long InkCount() const {
    long n = 0;
    for (auto p : pixels_) n += (p & 0xFFFFFF) != kBack;
    return n;
  }
  std::vector<std::uint32_t> Pixels() const { return pixels_; }

  Surface surface;

 private:
  std::vector<std::uint32_t> pixels_;
};

bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.Empty() || (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                           inner.bottom <= outer.bottom);
}

TDFont Gothic(std::int32_t size, std::uint8_t style = 0) { return TDFont{size, "ＭＳ ゴシック", style, 128}; }

class TextRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallFontSubstitutes(); }
  QtTextRenderer text{96.0};
};

TEST_F(TextRendererTest, WindowsGothicNamesBecomeTheIpaFaces) {
  const struct {
    const char* name;
    const char* family;
  } cases[] = {{"ＭＳ ゴシック", "IPAGothic"}, {"MS Gothic", "IPAGothic"},
               {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"}};
  for (const auto& c : cases) {
    text.SetFont(TDFont{24, c.name, 0, 128}, kWhite);
    EXPECT_EQ(QFontInfo(text.Font()).family().toStdString(), c.family) << c.name;
  }
}

TEST_F(TextRendererTest, PointsBecomePixelsAsGdiRoundsThem) {
  // 96 dpi: 24 pt is 32 px; the preview's 4 pt and 2 pt are 5.33 and 2.67 px; 0 pt is
  // drawn at the smallest size.
  EXPECT_EQ(text.PixelSize(24), 32);
  EXPECT_EQ(text.PixelSize(4), 5);
  EXPECT_EQ(text.PixelSize(2), 3);
  EXPECT_EQ(text.PixelSize(0), 1);
  // 108 dpi gives exact halves, which go away from zero: 1.5 -> 2, 4.5 -> 5, 7.5 -> 8.
  const QtTextRenderer dense(108.0);
  EXPECT_EQ(dense.PixelSize(1), 2);
  EXPECT_EQ(dense.PixelSize(3), 5);
  EXPECT_EQ(dense.PixelSize(5), 8);
}

// A negative size is the height of the whole cell, as GDI reads a positive height:
// -8 pt and -24 pt at 96 dpi are cells of 11 and 32 pixels.
TEST_F(TextRendererTest, NegativeSizeIsTheCellHeight) {
  for (const auto& [points, cell] : {std::pair{-8, 11}, std::pair{-24, 32}}) {
    text.SetFont(Gothic(points), kWhite);
    EXPECT_LE(text.Measure("A").height, cell) << points;
    QFont larger = text.Font();
    larger.setPixelSize(text.Font().pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).height(), cell) << points;
    EXPECT_LT(text.Font().pixelSize(), text.PixelSize(-points)) << "smaller than the em height of " << -points;
  }
}

// A face that is not installed falls back to one that covers the character set.
TEST_F(TextRendererTest, MissingFaceFallsBackByCharacterSet) {
  const struct {
    std::uint8_t charset;
    char32_t sample;
  } cases[] = {{128, U'あ'}, {128, U'漢'}, {204, U'Ж'}, {161, U'λ'}, {0, U'é'}};
  for (const auto& c : cases) {
    text.SetFont(TDFont{24, "Starquill No Such Face", 0, c.charset}, kWhite);
    const QRawFont raw = QRawFont::fromFont(text.Font());
    EXPECT_TRUE(raw.supportsCharacter(c.sample))
        << "set " << int{c.charset} << ": " << QFontInfo(text.Font()).family().toStdString();
  }
  // An installed face is kept whatever the set.
  text.SetFont(TDFont{24, "DejaVu Sans", 0, 128}, kWhite);
  EXPECT_EQ(QFontInfo(text.Font()).family(), "DejaVu Sans");
}

TEST_F(TextRendererTest, ColorIsTheLowTwentyFourBits) {
  text.SetFont(Gothic(24), 0x0100FFFFu);  // yellow, with a palette-index high byte
  Canvas canvas(40, 40);
  text.Draw(canvas.surface, 0, 0, "W");
  long yellow = 0;
  for (const std::uint32_t p : canvas.Pixels()) yellow += (p & 0xFFFFFF) == 0xFFFF00;
  EXPECT_GT(yellow, 20);
}

TEST_F(TextRendererTest, PreviewSizesShrinkTheTextAndSizeZeroStillDraws) {
  text.SetFont(Gothic(24), kWhite);
  const TextExtent full = text.Measure("Glimmerfall");
  for (const std::int32_t points : {4, 2, 0}) {
    text.SetFontSize(points);
    EXPECT_EQ(text.Font().pixelSize(), text.PixelSize(points));
    const TextExtent small = text.Measure("Glimmerfall");
    EXPECT_GT(small.height, 0) << points;
    EXPECT_LT(small.height, full.height / 4) << points;
    EXPECT_LT(small.width, full.width / 4) << points;
    Canvas canvas(64, 16);
    EXPECT_TRUE(Inside(canvas.Ink(), text.Draw(canvas.surface, 2, 2, "Glimmerfall"))) << points;
  }
}

TEST_F(TextRendererTest, StyleBitsFiveAndSixteen) {
  text.SetFont(Gothic(24, 5), kWhite);
  EXPECT_TRUE(text.Font().bold());
  EXPECT_TRUE(text.Font().underline());
  EXPECT_FALSE(text.Font().italic());
  EXPECT_FALSE(text.Font().strikeOut());
  Canvas boldUnderlined(400, 50);
  text.Draw(boldUnderlined.surface, 0, 0, "Glimmerfall");

  text.SetFont(Gothic(24, 16), kWhite);  // no bit of the four: plain
  EXPECT_FALSE(text.Font().bold() || text.Font().underline() || text.Font().italic() || text.Font().strikeOut());
  Canvas plain(400, 50);
  text.Draw(plain.surface, 0, 0, "Glimmerfall");

  EXPECT_GT(boldUnderlined.InkCount(), plain.InkCount() * 5 / 4);
  // The underline runs unbroken under the whole text, below the plain glyphs' lowest ink.
  const PixelRect ink = boldUnderlined.Ink();
  int longestRun = 0;
  for (int y = plain.Ink().bottom; y < ink.bottom; ++y) {
    int run = 0;
    for (int x = 0; x < 400; ++x) {
      run = (boldUnderlined.surface.Row(y)[x] & 0xFFFFFF) != kBack ? run + 1 : 0;
      longestRun = std::max(longestRun, run);
    }
  }
  EXPECT_GE(longestRun, text.Measure("Glimmerfall").width * 9 / 10);
}

TEST_F(TextRendererTest, JapaneseDrawsRealGlyphs) {
  text.SetFont(Gothic(24), kWhite);
  // Missing glyphs would all be the same box: three distinct kanji must differ.
  std::vector<std::vector<std::uint32_t>> glyphs;
  for (const char* kanji : {"日", "本", "語"}) {
    Canvas canvas(40, 40);
    text.Draw(canvas.surface, 0, 0, kanji);
    EXPECT_GT(canvas.InkCount(), 30) << kanji;
    glyphs.push_back(canvas.Pixels());
  }
  EXPECT_NE(glyphs[0], glyphs[1]);
  EXPECT_NE(glyphs[1], glyphs[2]);
  // Full-width: a kanji is about as wide as the font is high, twice a Latin letter.
  const TextExtent kanji = text.Measure("日"), latin = text.Measure("A");
  EXPECT_EQ(kanji.width, 2 * latin.width);
  EXPECT_EQ(kanji.height, latin.height);
}

TEST_F(TextRendererTest, DrawReportsEveryChangedPixel) {
  const char* texts[] = {"Glimmerfall", "日本語のメッセージ", "fjy_|W/"};
  for (const std::uint8_t style : {0, 1, 2, 3, 4, 8, 15}) {
    for (const char* s : texts) {
      text.SetFont(Gothic(24, style), kWhite);
      for (const int x : {-40, 0, 37}) {
        Canvas canvas(320, 60);
        const PixelRect reported = text.Draw(canvas.surface, x, 9, s);
        const PixelRect ink = canvas.Ink();
        EXPECT_FALSE(ink.Empty()) << s << " style " << int{style} << " x " << x;
        EXPECT_TRUE(Inside(ink, reported)) << s << " style " << int{style} << " x " << x;
      }
    }
  }
}

TEST_F(TextRendererTest, TextFarOutsideChangesNothing) {
  text.SetFont(Gothic(24, 2), kWhite);
  const struct {
    std::int32_t x, y;
  } places[] = {{INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MIN}, {0, INT_MAX}, {-2000, 0}, {320, 0}, {0, 60}, {0, -40}};
  for (const auto& p : places) {
    Canvas canvas(320, 60);
    text.Draw(canvas.surface, p.x, p.y, "Glimmerfall");
    EXPECT_EQ(canvas.InkCount(), 0) << p.x << "," << p.y;
  }
}

TEST_F(TextRendererTest, MeasureFollowsTheFont) {
  text.SetFont(Gothic(24), kWhite);
  const TextExtent a = text.Measure("Glimmerfall");
  EXPECT_EQ(a.width, 11 * text.Measure("A").width);  // a fixed-pitch face
  EXPECT_EQ(text.Measure("").width, 0);
  text.SetFontSize(12);
  EXPECT_LT(text.Measure("Glimmerfall").width, a.width);  // not the cached extent
}

// A prepared text draws only the glyphs near the surface; the pixels and the reported
// rectangle must be those of drawing the whole text, wherever the surface's edges cut
// it: between kerned pairs, inside surrogate pairs and combining sequences, in a
// right-to-left run, with slanted, underlined and struck-out glyphs.
TEST_F(TextRendererTest, PreparedTextDrawsTheSamePixelsAsTheWholeText) {
  const std::string pieces[] = {
      "AVAWAToWaYoLTP.V. ",                // kerning pairs
      "日本語のメッセージ、Starquill。",  // Japanese from the fallback face
      "e\u0301a\u0308o\u0302\u0323 ",       // combining marks
      "\U0001D49C\U0001D505\U0001F600 ",     // surrogate pairs
      "שלום עולם abc ",                    // a right-to-left run
  };
  const TDFont fonts[] = {Gothic(24), TDFont{20, "DejaVu Sans", 0, 0}};
  for (const TDFont& face : fonts) {
    for (const std::uint8_t style : {0, 2, 4, 8, 15}) {
      TDFont font = face;
      font.Style = style;
      text.SetFont(font, kWhite);
      for (const std::string& piece : pieces) {
        std::string message;
        while (text.Measure(message).width < 1000) message += piece;
        const std::int32_t width = text.Prepare(message).width;
        ASSERT_EQ(width, text.Measure(message).width);
        for (const std::int32_t x : {37, -width / 2, -width / 3 + 1, 150 - width, -width + 3, -width - 40}) {
          SCOPED_TRACE(font.Name + " style " + std::to_string(style) + " '" + piece + "' x " + std::to_string(x));
          Canvas whole(300, 50), part(300, 50);
          const PixelRect wholeRect = text.Draw(whole.surface, x, 7, message);
          const PixelRect partRect = text.DrawPrepared(part.surface, x, 7);
          ASSERT_EQ(part.Pixels(), whole.Pixels());
          EXPECT_TRUE(partRect.left == wholeRect.left && partRect.top == wholeRect.top &&
                      partRect.right == wholeRect.right && partRect.bottom == wholeRect.bottom);
        }
      }
    }
  }
}

TEST_F(TextRendererTest, PreparedLongTextMatchesAndControlCharactersTakeThePlainPath) {
  std::string longText;
  while (longText.size() < (256u << 10)) longText += "Glimmerfall, 星の海のメッセージ — AVATAR Wave. ";
  const std::string withTab = "Tab\there and a\nbreak, Tab\there and a\nbreak, Tab\there and a\nbreak";
  for (const std::uint8_t style : {1, 1 | 4 | 8}) {  // bold; bold, underlined and struck out
    text.SetFont(TDFont{18, "DejaVu Sans", style, 0}, kWhite);
    for (const std::string& message : {longText, withTab}) {
      const std::int32_t width = text.Prepare(message).width;
      for (const std::int32_t x : {-width / 2, -width / 3 - 7, 100 - width}) {
        Canvas whole(400, 40), part(400, 40);
        text.Draw(whole.surface, x, 5, message);
        text.DrawPrepared(part.surface, x, 5);
        EXPECT_GT(whole.InkCount(), 0) << x;
        EXPECT_EQ(part.Pixels(), whole.Pixels()) << "style " << int{style} << ", " << message.size() << " bytes at x " << x;
      }
    }
  }
}

}  // namespace
}  // namespace sq::qt

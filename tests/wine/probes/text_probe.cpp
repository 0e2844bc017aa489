// Checks the GDI text renderer of the Windows build on a DIB section, as the Qt
// renderer's tests check QPainter's: the font's pixel height for positive, negative
// and zero sizes, the style bits, the character set, the colour's low 24 bits, the
// transparent background, and that the rectangle Draw reports holds every pixel the
// text changed. Prints one line per failed check and ends with exit code 1 when any
// failed; prints "ok" otherwise.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/win32/DibSection.h"
#include "platform/win32/GdiTextRenderer.h"
#include "scene/FontHeight.h"
#include "tests/wine/probes/ProbeOutput.h"

namespace {

using sq::PixelRect;
using sq::TDFont;
using sq::probe::PrintLine;

constexpr std::uint32_t kBack = 0x000080;    // dark blue, as a pixel
constexpr std::uint32_t kWhite = 0xFFFFFF;

int failures = 0;

void Check(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  PrintLine("FAIL: " + what);
}

std::string Str(const PixelRect& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", r.left, r.top, r.right, r.bottom);
  return text;
}

TDFont Gothic(std::int32_t size, std::uint8_t style = 0) { return TDFont{size, "ＭＳ ゴシック", style, 128}; }

// A back buffer filled with the background, and the renderer drawing on it.
struct Canvas {
  Canvas(int width, int height) : text(dib) {
    dib.Resize(width, height);
    surface = dib.Pixels();
    Clear();
  }
  void Clear() {
    for (int y = 0; y < surface.height; ++y) std::fill_n(surface.Row(y), surface.width, kBack);
  }
  // The smallest rectangle holding every pixel that is no longer background.
  PixelRect Ink() {
    const sq::Surface pixels = dib.Pixels();
    PixelRect ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x)
        if ((pixels.Row(y)[x] & 0xFFFFFF) != kBack) {
          ink.left = std::min(ink.left, x);
          ink.top = std::min(ink.top, y);
          ink.right = std::max(ink.right, x + 1);
          ink.bottom = std::max(ink.bottom, y + 1);
        }
    return ink.Empty() ? PixelRect{} : ink;
  }
  long Count(std::uint32_t pixel) {
    const sq::Surface pixels = dib.Pixels();
    long n = 0;
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) n += (pixels.Row(y)[x] & 0xFFFFFF) == pixel;
    return n;
  }
  TEXTMETRICW Metrics() {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dib.Dc(), &metrics);
    return metrics;
  }

  sq::win32::DibSection dib;
  sq::win32::GdiTextRenderer text;
  sq::Surface surface;
};

int ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return ppi;
}

// GDI is asked for FontHeightFor's height; positive sizes then get that em height (the
// cell without its internal leading), negative ones that whole cell. Below a few
// pixels the mapper's own rounding of the cell takes over, so the metrics are checked
// from 12 points up.
void Sizes() {
  const int ppi = ScreenPixelsPerInch();
  Canvas canvas(8, 8);
  for (const std::int32_t points : {24, 12, 4, 2, 0, -8, -24}) {
    canvas.text.SetFont(Gothic(points), kWhite);
    const std::int32_t height = sq::FontHeightFor(points, ppi);
    LOGFONTW asked{};
    GetObjectW(GetCurrentObject(canvas.dib.Dc(), OBJ_FONT), sizeof asked, &asked);
    const std::string what = std::to_string(points) + " pt at " + std::to_string(ppi) + " dpi";
    Check(asked.lfHeight == height, what + ": asked for height " + std::to_string(asked.lfHeight) + ", not " +
                                        std::to_string(height));
    if (points > -8 && points < 12) continue;
    const TEXTMETRICW m = canvas.Metrics();
    const std::string metrics =
        what + ": tmHeight " + std::to_string(m.tmHeight) + ", internal leading " + std::to_string(m.tmInternalLeading);
    if (height < 0) {
      Check(m.tmHeight - m.tmInternalLeading == -height, metrics + ", em height wanted " + std::to_string(-height));
    } else {
      Check(m.tmHeight == height, metrics + ", cell height wanted " + std::to_string(height));
    }
  }
  canvas.text.SetFont(Gothic(24), kWhite);
  canvas.text.SetFontSize(12);
  Check(canvas.Metrics().tmHeight - canvas.Metrics().tmInternalLeading == -sq::FontHeightFor(12, ppi),
        "SetFontSize(12) keeps the rule");
}

void StyleBits() {
  Canvas canvas(8, 8);
  const struct {
    std::uint8_t style;
    bool bold, italic, underline, strikeOut;
  } cases[] = {{0, false, false, false, false}, {1, true, false, false, false}, {2, false, true, false, false},
               {4, false, false, true, false},  {8, false, false, false, true},  {5, true, false, true, false},
               {15, true, true, true, true},    {16, false, false, false, false}};
  for (const auto& c : cases) {
    canvas.text.SetFont(Gothic(24, c.style), kWhite);
    const TEXTMETRICW m = canvas.Metrics();
    const std::string what = "style " + std::to_string(c.style);
    Check((m.tmWeight >= FW_BOLD) == c.bold, what + ": weight " + std::to_string(m.tmWeight));
    Check((m.tmItalic != 0) == c.italic, what + ": italic");
    Check((m.tmUnderlined != 0) == c.underline, what + ": underline");
    Check((m.tmStruckOut != 0) == c.strikeOut, what + ": strike-out");
  }
}

// The font mapper honours the character set, also for a face that is missing.
void CharacterSets() {
  Canvas canvas(8, 8);
  const struct {
    const char* face;
    std::uint8_t charset;
  } cases[] = {{"ＭＳ ゴシック", 128}, {"Starquill No Such Face", 128}, {"Starquill No Such Face", 0},
               {"ＭＳ ゴシック", 0}};
  for (const auto& c : cases) {
    canvas.text.SetFont(TDFont{24, c.face, 0, c.charset}, kWhite);
    const int got = GetTextCharset(canvas.dib.Dc());
    Check(got == c.charset, std::string(c.face) + " in set " + std::to_string(c.charset) + ": got set " +
                                std::to_string(got));
  }
}

// Only the glyphs change pixels, in the low 24 bits of the colour.
void ColorAndBackground() {
  Canvas canvas(64, 48);
  canvas.text.SetFont(Gothic(24), 0x0100FFFFu);  // yellow, with a palette-index high byte
  SetBkColor(canvas.dib.Dc(), RGB(255, 0, 0));   // an opaque background would show red
  canvas.text.Draw(canvas.surface, 4, 4, "W");
  const sq::TextExtent cell = canvas.text.Measure("W");
  Check(canvas.Count(0xFFFF00) > 20, "yellow pixels: " + std::to_string(canvas.Count(0xFFFF00)));
  Check(canvas.Count(0xFF0000) == 0, "background pixels: " + std::to_string(canvas.Count(0xFF0000)));
  Check(canvas.Count(kBack) > 64 * 48 - cell.width * cell.height / 2 - 1,
        "the cell keeps most of the background: " + std::to_string(canvas.Count(kBack)));
}

void ReportedRectangle() {
  Canvas canvas(320, 60);
  const char* texts[] = {"Glimmerfall", "日本語のメッセージ", "fjy_|W/"};
  for (const std::uint8_t style : {0, 1, 2, 3, 4, 8, 15}) {
    for (const char* s : texts) {
      canvas.text.SetFont(Gothic(24, style), kWhite);
      for (const int x : {-40, 0, 37}) {
        canvas.Clear();
        const PixelRect reported = canvas.text.Draw(canvas.surface, x, 9, s);
        const PixelRect ink = canvas.Ink();
        const std::string what = std::string(s) + " style " + std::to_string(style) + " x " + std::to_string(x);
        Check(!ink.Empty(), what + ": nothing drawn");
        Check(ink.Empty() || (ink.left >= reported.left && ink.top >= reported.top && ink.right <= reported.right &&
                              ink.bottom <= reported.bottom),
              what + ": ink " + Str(ink) + " outside the reported " + Str(reported));
      }
    }
  }
  // Text wholly outside changes nothing.
  canvas.text.SetFont(Gothic(24, 2), kWhite);
  for (const auto& [x, y] : {std::pair{INT_MIN, 0}, std::pair{INT_MAX, 0}, std::pair{0, INT_MIN},
                             std::pair{0, INT_MAX}, std::pair{-2000, 0}, std::pair{320, 0}, std::pair{0, 60}}) {
    canvas.Clear();
    canvas.text.Draw(canvas.surface, x, y, "Glimmerfall");
    Check(canvas.Ink().Empty(), "text at " + std::to_string(x) + "," + std::to_string(y) + " changed pixels");
  }
}

}  // namespace

int wmain() {
  sq::probe::UseBinaryStdout();
  Sizes();
  StyleBits();
  CharacterSets();
  ColorAndBackground();
  ReportedRectangle();
  if (failures == 0) PrintLine("ok");
  return failures == 0 ? 0 : 1;
}

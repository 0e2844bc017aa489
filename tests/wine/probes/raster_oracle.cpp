// Draws the same lines and masked stretching copies through GDI and through the core
// raster, and compares the two pictures pixel for pixel. GDI draws on 32-bit top-down
// DIB sections; the sprite copies read a 1-bit DIB section mask and an 8-bit paletted
// DIB section sheet, in the DC's default stretch mode.
//
// Prints one line per group of cases with its count of differing cases, the first
// differences in detail, and ends with exit code 1 when any group that must agree
// differs. Two groups are reported but not judged, because GDI goes wrong there while
// the core keeps to its rules: lines with a coordinate of magnitude 2^28 or more
// (GDI's arithmetic wraps), and copies whose source reaches outside the bitmap on an
// axis with a negative extent (GDI shifts the picture).
#include <windows.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "scene/Raster.h"

namespace {

using sq::PixelRect;

// A 32-bit top-down DIB section selected into a memory DC, and a core surface of the
// same size beside it.
struct Target {
  Target(int w, int h) : width(w), height(h), core(static_cast<size_t>(w) * h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    gdi = static_cast<std::uint32_t*>(bits);
    old = SelectObject(dc, bitmap);
    surface = sq::Surface{core.data(), w, h, w};
  }
  ~Target() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  void Fill(std::uint32_t pixel) {
    std::fill(gdi, gdi + core.size(), pixel);
    std::fill(core.begin(), core.end(), pixel);
  }
  void Fill(std::mt19937& rng) {
    for (size_t i = 0; i < core.size(); ++i) gdi[i] = core[i] = rng() & 0x00FFFFFFu;
  }
  // The first differing pixel, or -1.
  long long FirstDifference() {
    GdiFlush();
    for (size_t i = 0; i < core.size(); ++i)
      if (gdi[i] != core[i]) return static_cast<long long>(i);
    return -1;
  }
  int Differences() {
    GdiFlush();
    int n = 0;
    for (size_t i = 0; i < core.size(); ++i) n += gdi[i] != core[i];
    return n;
  }

  int width, height;
  std::vector<std::uint32_t> core;
  sq::Surface surface;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  std::uint32_t* gdi = nullptr;
};

// A tally of one group of cases.
struct Group {
  const char* name;
  bool judged = true;
  long long cases = 0;
  long long differing = 0;
  int shown = 0;

  // Records one case; prints the first few differences.
  template <typename Describe>
  void Record(bool same, Describe describe) {
    ++cases;
    if (same) return;
    ++differing;
    if (judged && shown < 5) {
      ++shown;
      std::printf("  %s: ", name);
      describe();
      std::printf("\n");
    }
  }
  void Report() const {
    std::printf("%-34s %8lld cases, %6lld differ%s\n", name, cases, differing, judged ? "" : " (not judged)");
  }
};

// --- Lines ----------------------------------------------------------------------------

constexpr COLORREF kPenColor = RGB(0x12, 0x34, 0x56);

void GdiLine(Target& t, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  MoveToEx(t.dc, x0, y0, nullptr);
  LineTo(t.dc, x1, y1);
}

void CoreLine(Target& t, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  sq::DrawLine(t.surface, x0, y0, x1, y1, sq::PixelFromColor(kPenColor));
}

void CompareLine(Target& t, Group& g, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  t.Fill(0);
  GdiLine(t, x0, y0, x1, y1);
  CoreLine(t, x0, y0, x1, y1);
  const long long at = t.FirstDifference();
  g.Record(at < 0, [&] {
    std::printf("(%" PRId32 ",%" PRId32 ")->(%" PRId32 ",%" PRId32 ") on %dx%d: at (%lld,%lld) GDI %06x core %06x",
                x0, y0, x1, y1, t.width, t.height, at % t.width, at / t.width, t.gdi[at], t.core[at]);
  });
}

// GDI's line arithmetic wraps for coordinates of 2^28 and beyond.
bool WithinGdiRange(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  const std::int64_t limit = std::int64_t{1} << 28;
  return std::max({std::llabs(x0), std::llabs(y0), std::llabs(x1), std::llabs(y1)}) < limit;
}

void CompareLines(std::vector<Group>& report) {
  std::mt19937 rng(20240601);
  HPEN pen = CreatePen(PS_SOLID, 1, kPenColor);

  // Every line between points of a grid around a small surface.
  {
    Target t(10, 8);
    SelectObject(t.dc, pen);
    Group g{"lines: all of a 16x15 grid"};
    for (int x0 = -3; x0 <= 12; ++x0)
      for (int y0 = -3; y0 <= 11; ++y0)
        for (int x1 = -3; x1 <= 12; ++x1)
          for (int y1 = -3; y1 <= 11; ++y1) CompareLine(t, g, x0, y0, x1, y1);
    report.push_back(g);
  }

  // Random lines in every octant, near and across a surface.
  {
    Target t(64, 48);
    SelectObject(t.dc, pen);
    Group g{"lines: random, moderate"};
    std::uniform_int_distribution<int> c(-120, 180);
    for (int n = 0; n < 20000; ++n) CompareLine(t, g, c(rng), c(rng), c(rng), c(rng));
    report.push_back(g);
  }

  // Axis-parallel and diagonal lines, long and short, in both directions.
  {
    Target t(64, 48);
    SelectObject(t.dc, pen);
    Group g{"lines: axis-parallel and diagonal"};
    const int lengths[] = {1, 2, 5, 47, 48, 63, 64, 65, 1000, 1000000};
    std::uniform_int_distribution<int> c(-10, 70);
    for (int n = 0; n < 400; ++n) {
      const int x = c(rng), y = c(rng);
      for (int len : lengths)
        for (int sx = -1; sx <= 1; ++sx)
          for (int sy = -1; sy <= 1; ++sy) CompareLine(t, g, x, y, x + sx * len, y + sy * len);
    }
    report.push_back(g);
  }

  // Long lines with far-away ends that cross the surface.
  {
    Target t(64, 48);
    SelectObject(t.dc, pen);
    Group g{"lines: long, mostly off-surface"};
    std::uniform_int_distribution<int> on(-5, 70);
    const int scales[] = {100, 10000, 1000000, 100000000, 268435455};
    for (int scale : scales) {
      std::uniform_int_distribution<int> reach(-scale, scale);
      for (int n = 0; n < 2000; ++n) {
        // Through a point near the surface, out to distances of about scale.
        const int px = on(rng), py = on(rng), dx = reach(rng), dy = reach(rng);
        const std::int64_t x0 = std::int64_t{px} - dx, y0 = std::int64_t{py} - dy;
        const std::int64_t x1 = std::int64_t{px} + dx / 3, y1 = std::int64_t{py} + dy / 3;
        if (!WithinGdiRange(x0, y0, x1, y1)) continue;
        CompareLine(t, g, static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                    static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1));
      }
    }
    report.push_back(g);
  }

  // Streaks as the star pass draws them, on a full-size back buffer, many per picture.
  {
    Target t(1920, 1080);
    SelectObject(t.dc, pen);
    Group g{"lines: 1920x1080 streaks, 50 a case"};
    std::uniform_int_distribution<int> x(-200, 2120), y(-200, 1280), d(-300, 300);
    for (int n = 0; n < 60; ++n) {
      t.Fill(0);
      std::int32_t ends[50][4];
      for (auto& e : ends) {
        e[0] = x(rng);
        e[1] = y(rng);
        e[2] = e[0] + d(rng);
        e[3] = e[1] + d(rng);
        GdiLine(t, e[0], e[1], e[2], e[3]);
        CoreLine(t, e[0], e[1], e[2], e[3]);
      }
      const int differ = t.Differences();
      g.Record(differ == 0, [&] { std::printf("%d pixels differ in picture %d", differ, n); });
    }
    report.push_back(g);
  }

  // End points anywhere in 32 bits: exact while GDI's extents stay below 2^29.
  {
    Target t(64, 48);
    SelectObject(t.dc, pen);
    Group exact{"lines: huge coordinates, in range"};
    Group wide{"lines: coordinates of 2^28 and more"};
    wide.judged = false;
    const std::int32_t values[] = {INT32_MIN, -2000000000, -268435456, -268435455, -134217729, -1000000, -1, 0,
                                   1,         31,          63,         64,         1000000,    134217728,
                                   268435455, 268435456,   1073741824, 2000000000, INT32_MAX};
    for (std::int32_t x0 : values)
      for (std::int32_t y0 : values)
        for (std::int32_t x1 : values)
          for (std::int32_t y1 : values)
            CompareLine(t, WithinGdiRange(x0, y0, x1, y1) ? exact : wide, x0, y0, x1, y1);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int> on(0, 63);
    for (int n = 0; n < 20000; ++n) {
      const std::int32_t x0 = on(rng), y0 = on(rng) * 3 / 4, x1 = any(rng) >> (rng() % 32),
                         y1 = any(rng) >> (rng() % 32);
      CompareLine(t, WithinGdiRange(x0, y0, x1, y1) ? exact : wide, x0, y0, x1, y1);
    }
    report.push_back(exact);
    report.push_back(wide);
  }
  DeleteObject(pen);
}

// --- Masked stretching copies -----------------------------------------------------------

// A sheet and its mask as core bitmaps and as DIB sections in memory DCs.
struct SpriteDibs {
  SpriteDibs(int w, int h, std::mt19937& rng, bool blackUnderWhite) {
    sheet.width = mask.width = w;
    sheet.height = mask.height = h;
    sheet.index.resize(static_cast<size_t>(w) * h);
    mask.bits.resize(sheet.index.size());
    for (auto& p : sheet.palette) p = rng() & 0x00FFFFFFu;
    // Masks with blobs as well as noise, so whole groups are white or black.
    const int mode = static_cast<int>(rng() % 3);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        bool white;
        if (mode == 0) {
          white = rng() % 2;
        } else {
          const int cx = x - w / 2, cy = y - h / 2;
          white = cx * cx + cy * cy > (w * h) / (mode == 1 ? 5 : 12) || rng() % 16 == 0;
        }
        mask.bits[i] = white;
        sheet.index[i] = static_cast<std::uint8_t>(rng());
        if (blackUnderWhite && white) sheet.index[i] = 0;
      }
    if (blackUnderWhite) sheet.palette[0] = 0;

    // 8-bit sheet, rows padded to four bytes.
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colors[256];
    } info8{};
    info8.header.biSize = sizeof(BITMAPINFOHEADER);
    info8.header.biWidth = w;
    info8.header.biHeight = -h;
    info8.header.biPlanes = 1;
    info8.header.biBitCount = 8;
    info8.header.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) {
      const std::uint32_t p = sheet.palette[i];
      info8.colors[i] = RGBQUAD{static_cast<BYTE>(p), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p >> 16), 0};
    }
    void* bits = nullptr;
    sheetBitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info8), DIB_RGB_COLORS, &bits, nullptr, 0);
    const int stride8 = (w + 3) & ~3;
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<std::uint8_t*>(bits) + static_cast<size_t>(y) * stride8, &sheet.index[static_cast<size_t>(y) * w], w);

    // 1-bit mask: colour 0 black, colour 1 white, rows padded to four bytes.
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colors[2];
    } info1{};
    info1.header = info8.header;
    info1.header.biBitCount = 1;
    info1.header.biClrUsed = 2;
    info1.colors[0] = RGBQUAD{0, 0, 0, 0};
    info1.colors[1] = RGBQUAD{255, 255, 255, 0};
    maskBitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info1), DIB_RGB_COLORS, &bits, nullptr, 0);
    const int stride1 = ((w + 31) / 32) * 4;
    auto* rows = static_cast<std::uint8_t*>(bits);
    std::memset(rows, 0, static_cast<size_t>(stride1) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (mask.bits[static_cast<size_t>(y) * w + x]) rows[static_cast<size_t>(y) * stride1 + x / 8] |= 0x80 >> (x % 8);

    sheetDc = CreateCompatibleDC(nullptr);
    maskDc = CreateCompatibleDC(nullptr);
    oldSheet = SelectObject(sheetDc, sheetBitmap);
    oldMask = SelectObject(maskDc, maskBitmap);
  }
  ~SpriteDibs() {
    SelectObject(sheetDc, oldSheet);
    SelectObject(maskDc, oldMask);
    DeleteDC(sheetDc);
    DeleteDC(maskDc);
    DeleteObject(sheetBitmap);
    DeleteObject(maskBitmap);
  }

  sq::IndexedBitmap sheet;
  sq::MaskBitmap mask;
  HBITMAP sheetBitmap, maskBitmap;
  HDC sheetDc, maskDc;
  HGDIOBJ oldSheet, oldMask;
};

void CompareCopy(Target& t, SpriteDibs& s, Group& g, const PixelRect& d, const PixelRect& src, std::mt19937& rng) {
  t.Fill(rng);
  const int dw = d.right - d.left, dh = d.bottom - d.top;
  const int sw = src.right - src.left, sh = src.bottom - src.top;
  StretchBlt(t.dc, d.left, d.top, dw, dh, s.maskDc, src.left, src.top, sw, sh, SRCAND);
  StretchBlt(t.dc, d.left, d.top, dw, dh, s.sheetDc, src.left, src.top, sw, sh, SRCPAINT);
  sq::StretchMasked(t.surface, d, s.mask, s.sheet, src);
  const long long at = t.FirstDifference();
  g.Record(at < 0, [&] {
    std::printf("dest (%d,%d,%d,%d) src (%d,%d,%d,%d) of %dx%d on %dx%d: %d pixels, first (%lld,%lld) GDI %06x core %06x",
                d.left, d.top, d.right, d.bottom, src.left, src.top, src.right, src.bottom, s.sheet.width,
                s.sheet.height, t.width, t.height, t.Differences(), at % t.width, at / t.width, t.gdi[at], t.core[at]);
  });
}

void CompareCopies(std::vector<Group>& report) {
  std::mt19937 rng(7771);

  // Small random sprites and rectangles of every sign, inside the source.
  {
    Target t(40, 30);
    Group g{"copies: random, source inside"};
    for (int n = 0; n < 300; ++n) {
      std::uniform_int_distribution<int> size(1, 24);
      SpriteDibs s(size(rng), size(rng), rng, n % 2);
      for (int k = 0; k < 40; ++k) {
        std::uniform_int_distribution<int> sx(0, s.sheet.width), sy(0, s.sheet.height);
        PixelRect src{sx(rng), sy(rng), sx(rng), sy(rng)};
        std::uniform_int_distribution<int> pos(-20, 45), ext(-60, 60);
        const int l = pos(rng), top = pos(rng);
        const PixelRect d{l, top, l + ext(rng), top + ext(rng)};
        CompareCopy(t, s, g, d, src, rng);
      }
    }
    report.push_back(g);
  }

  // One-pixel destinations and one-pixel sources, every sign.
  {
    Target t(8, 8);
    Group g{"copies: single pixels"};
    for (int n = 0; n < 60; ++n) {
      std::uniform_int_distribution<int> size(1, 12);
      SpriteDibs s(size(rng), size(rng), rng, false);
      std::uniform_int_distribution<int> sx(0, s.sheet.width), sy(0, s.sheet.height), e(-3, 3);
      for (int k = 0; k < 40; ++k) {
        const int dl = 2 + e(rng), dt = 2 + e(rng);
        const int dw = rng() % 2 ? 1 : -1, dh = rng() % 3 == 0 ? 1 : (rng() % 2 ? -1 : e(rng) * 2);
        PixelRect src{sx(rng), sy(rng), sx(rng), sy(rng)};
        if (rng() % 2) src.right = src.left + (rng() % 2 ? 1 : -1);
        CompareCopy(t, s, g, PixelRect{dl, dt, dl + dw, dt + dh}, src, rng);
      }
    }
    report.push_back(g);
  }

  // Source rectangles that reach outside the bitmaps.
  {
    Target t(40, 30);
    Group forward{"copies: source partly outside"};
    Group mirrored{"copies: same, reversed or mirrored"};
    mirrored.judged = false;
    for (int n = 0; n < 100; ++n) {
      std::uniform_int_distribution<int> size(1, 16);
      SpriteDibs s(size(rng), size(rng), rng, false);
      std::uniform_int_distribution<int> sx(-4, s.sheet.width + 4), sy(-4, s.sheet.height + 4);
      for (int k = 0; k < 30; ++k) {
        std::uniform_int_distribution<int> pos(-10, 35), ext(-45, 45);
        const int l = pos(rng), top = pos(rng);
        const PixelRect src{sx(rng), sy(rng), sx(rng), sy(rng)};
        const PixelRect d{l, top, l + ext(rng), top + ext(rng)};
        // GDI keeps to the rules only where both extents of an axis that reads
        // outside the bitmap are positive.
        const bool xOut = std::min(src.left, src.right + 1) < 0 || std::max(src.left, src.right - 1) >= s.sheet.width;
        const bool yOut = std::min(src.top, src.bottom + 1) < 0 || std::max(src.top, src.bottom - 1) >= s.sheet.height;
        const bool xBack = src.right < src.left || d.right < d.left;
        const bool yBack = src.bottom < src.top || d.bottom < d.top;
        CompareCopy(t, s, (xOut && xBack) || (yOut && yBack) ? mirrored : forward, d, src, rng);
      }
    }
    report.push_back(forward);
    report.push_back(mirrored);
  }

  // The character pass's own copies: cells of 64 and 80 pixels in a 320-pixel strip,
  // mirrored cells, squares from tiny to many times the picture, centred anywhere.
  {
    Target t(320, 240);
    Group g{"copies: character squares"};
    for (int cell : {64, 80}) {
      SpriteDibs s(320, cell, rng, true);
      std::uniform_int_distribution<int> cx(-100, 420), cy(-100, 340), dir(0, 8);
      const int halves[] = {1, 2, 3, 10, 31, 32, 33, 40, 41, 64, 100, 159, 160, 161, 333, 1000, 4000, 50000, 1000000};
      for (int half : halves)
        for (int k = 0; k < 12; ++k) {
          const int d = dir(rng), x = cx(rng), y = cy(rng);
          const int c = cell == 64 ? d : d % 4;
          const PixelRect src = cell == 64 && d >= 5 ? PixelRect{(9 - d) * 64, 0, (8 - d) * 64, 64}
                                                     : PixelRect{c * cell, 0, c * cell + cell, cell};
          CompareCopy(t, s, g, PixelRect{x - half + 1, y - half + 1, x + half, y + half}, src, rng);
        }
    }
    report.push_back(g);
  }

  // Pictures wider than a batch of column runs, copied at about their own size.
  {
    Target t(640, 40);
    Group g{"copies: wide pictures"};
    for (int n = 0; n < 6; ++n) {
      SpriteDibs s(500 + 40 * n, 12, rng, n % 2);
      std::uniform_int_distribution<int> ext(200, 800), pos(-100, 100);
      for (int k = 0; k < 10; ++k) {
        const int w = ext(rng) * (k % 3 ? 1 : -1), l = w > 0 ? pos(rng) : 640 + pos(rng);
        const PixelRect src = k % 2 ? PixelRect{0, 0, s.sheet.width, 12} : PixelRect{s.sheet.width - 1, 11, -1, -1};
        CompareCopy(t, s, g, PixelRect{l, 5, l + w, 5 + 2 * (k % 4) + 5}, src, rng);
      }
    }
    report.push_back(g);
  }

  // Large destinations, partly on the surface, enlarging and shrinking each way.
  {
    Target t(200, 150);
    Group g{"copies: large destinations"};
    for (int n = 0; n < 40; ++n) {
      std::uniform_int_distribution<int> size(2, 70);
      SpriteDibs s(size(rng), size(rng), rng, false);
      for (int k = 0; k < 10; ++k) {
        std::uniform_int_distribution<int> ext(150, 3000000), pos(-3000000, 150);
        const int w = ext(rng) * (rng() % 4 ? 1 : -1), h = ext(rng) * (rng() % 4 ? 1 : -1);
        int l = pos(rng), top = pos(rng);
        // Keep the surface inside the rectangle's span on each axis.
        l = w > 0 ? std::clamp(l, 200 - w, 0) : std::clamp(l, 199, -w - 1);
        top = h > 0 ? std::clamp(top, 150 - h, 0) : std::clamp(top, 149, -h - 1);
        const PixelRect src = rng() % 2 ? PixelRect{0, 0, s.sheet.width, s.sheet.height}
                                        : PixelRect{s.sheet.width, 0, 0, s.sheet.height - 1};
        CompareCopy(t, s, g, PixelRect{l, top, l + w, top + h}, src, rng);
      }
    }
    report.push_back(g);
  }
}

}  // namespace

int main() {
  std::vector<Group> report;
  CompareLines(report);
  CompareCopies(report);
  bool ok = true;
  for (const Group& g : report) {
    g.Report();
    if (g.judged && g.differing) ok = false;
  }
  std::printf("%s\n", ok ? "raster oracle: core and GDI agree" : "raster oracle: core and GDI differ");
  return ok ? 0 : 1;
}

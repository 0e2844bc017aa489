// The back buffer's pixels: 32-bit 0x00RRGGBB words, rows top to bottom, the layout
// of a top-down Windows DIB section and of QImage::Format_RGB32 alike.
#pragma once

#include <cstdint>

namespace sq {

// A rectangle of pixels, right and bottom exclusive.
struct PixelRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const PixelRect&) const = default;
};

struct Surface {
  std::uint32_t* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;  // pixels from one row to the next

  std::uint32_t* Row(std::int32_t y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
  bool Contains(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < width && y < height;
  }
};

// A GDI colour 0x00BBGGRR as a pixel 0x00RRGGBB.
constexpr std::uint32_t PixelFromColor(std::uint32_t color) {
  return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

// A pixel 0x00RRGGBB as a GDI colour 0x00BBGGRR (the same swap).
constexpr std::uint32_t ColorFromPixel(std::uint32_t pixel) { return PixelFromColor(pixel); }

}  // namespace sq

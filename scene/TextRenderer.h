// Text is the one layer each platform draws itself (GDI on Windows, QPainter on Linux).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scene/Surface.h"
#include "settings/Options.h"

namespace sq {

struct TextExtent {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // The font of the back buffer: face, size in points, character set and style bits,
  // and the text colour (0x00BBGGRR).
  virtual void SetFont(const TDFont& font, std::uint32_t color) = 0;
  // Changes only the size, in points (0 is drawn at the smallest size available).
  virtual void SetFontSize(std::int32_t points) = 0;
  // Width and height of the text's cell in the current font, in pixels (UTF-8 text).
  virtual TextExtent Measure(std::string_view text) = 0;
  // Draws the text without background, its cell's top-left corner at (x, y); returns
  // the rectangle of pixels it may have changed, for damage tracking.
  virtual PixelRect Draw(Surface& surface, std::int32_t x, std::int32_t y, std::string_view text) = 0;

  // The ticker's message, however long: Prepare lays it out once in the current font
  // and returns its extent (as Measure would); DrawPrepared then draws it as Draw
  // would, every frame, touching only what can reach the surface. Prepare again after
  // a font change. This default suits short texts; the platforms' renderers keep the
  // layout and draw only the glyphs near the surface.
  virtual TextExtent Prepare(std::string_view text) {
    prepared_.assign(text);
    return Measure(prepared_);
  }
  virtual PixelRect DrawPrepared(Surface& surface, std::int32_t x, std::int32_t y) {
    return Draw(surface, x, y, prepared_);
  }

 private:
  std::string prepared_;
};

}  // namespace sq

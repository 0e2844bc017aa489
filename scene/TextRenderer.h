// Text is the one layer each platform draws itself (GDI on Windows, QPainter on Linux).
#pragma once

#include <cstdint>
#include <optional>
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

  // The ticker's message, however long. Prepare takes it in the current font without
  // measuring it; DrawPrepared then draws it as Draw would, every frame, touching only
  // what can reach the surface; PreparedNarrowerThan says whether its width (as Measure
  // gives it) is less than `limit` pixels, measuring no further than it must to tell.
  // Prepare again after a font change. These defaults suit short texts; the platforms'
  // renderers measure and lay out a long text piece by piece, as far as a frame needs.
  virtual void Prepare(std::string_view text) {
    prepared_.assign(text);
    preparedWidth_.reset();
  }
  virtual PixelRect DrawPrepared(Surface& surface, std::int32_t x, std::int32_t y) {
    return Draw(surface, x, y, prepared_);
  }
  virtual bool PreparedNarrowerThan(std::int64_t limit) {
    if (!preparedWidth_) preparedWidth_ = Measure(prepared_).width;
    return *preparedWidth_ < limit;
  }

 private:
  std::string prepared_;
  std::optional<std::int32_t> preparedWidth_;
};

}  // namespace sq

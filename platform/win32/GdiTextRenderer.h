// Text on Windows: GDI draws it straight into the back buffer's DIB section (the
// Surface given to Draw must be that section's), in the font made from the settings'
// TDFont, with a transparent background.
#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/DibSection.h"
#include "scene/TextRenderer.h"

namespace sq::win32 {

class GdiTextRenderer final : public TextRenderer {
 public:
  explicit GdiTextRenderer(const DibSection& target);
  ~GdiTextRenderer() override;
  GdiTextRenderer(const GdiTextRenderer&) = delete;
  GdiTextRenderer& operator=(const GdiTextRenderer&) = delete;

  void SetFont(const TDFont& font, std::uint32_t color) override;
  void SetFontSize(std::int32_t points) override;
  TextExtent Measure(std::string_view text) override;
  PixelRect Draw(Surface& surface, std::int32_t x, std::int32_t y, std::string_view text) override;

 private:
  void MakeFont();

  const DibSection& target_;
  TDFont font_;
  HFONT handle_ = nullptr;
  HGDIOBJ original_ = nullptr;
  int overhang_ = 0;  // how far a glyph may reach beyond its cell, in pixels
  std::wstring wide_;  // reused, so a frame's text allocates only when it grows
};

}  // namespace sq::win32

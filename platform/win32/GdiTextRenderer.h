// Text on Windows: GDI draws it straight into the back buffer's DIB section (the
// Surface given to Draw must be that section's), in the font made from the settings'
// TDFont, with a transparent background.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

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
  void Prepare(std::string_view text) override;
  PixelRect DrawPrepared(Surface& surface, std::int32_t x, std::int32_t y) override;
  bool PreparedNarrowerThan(std::int64_t limit) override;

 private:
  void MakeFont();

  const DibSection& target_;
  TDFont font_;
  HFONT handle_ = nullptr;
  HGDIOBJ original_ = nullptr;
  int overhang_ = 0;  // how far a glyph may reach beyond its cell, in pixels
  std::wstring wide_;  // reused, so a frame's text allocates only when it grows

  // The prepared text in UTF-16, its extent, and the characters where a draw may
  // start or end with where GDI puts them: TextOutW places each character after the
  // advances of those before it, so a piece that starts at a safe character and at
  // its offset gives the whole text's pixels.
  std::wstring prepared_;
  TextExtent preparedExtent_{};
  std::vector<int> cutIndex_;   // ascending character indexes
  std::vector<int> cutOffset_;  // their offsets from the text's left edge
};

}  // namespace sq::win32

// CreateFontIndirectW from a TDFont, TextOutW and GetTextExtentPoint32W on the DIB's DC.
#include "platform/win32/GdiTextRenderer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/win32/Dpi.h"
#include "platform/win32/LogFont.h"
#include "platform/win32/Utf.h"
#include "scene/FontHeight.h"

namespace sq::win32 {

namespace {

// Characters that begin a glyph of their own, with no kerning, joining, mark or
// direction change against their neighbours: a piece of text may start or end before
// one that follows another.
bool StandsAlone(wchar_t c) {
  return (c >= 0x20 && c < 0x7F) || (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF9F);
}

// Glyphs this many cut points beyond the visible edge keep their ink off the surface.
constexpr int kCutSpacing = 16;

std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

GdiTextRenderer::GdiTextRenderer(const DibSection& target) : target_(target) {}

GdiTextRenderer::~GdiTextRenderer() {
  if (handle_) {
    SelectObject(target_.Dc(), original_);
    DeleteObject(handle_);
  }
}

void GdiTextRenderer::SetFont(const TDFont& font, std::uint32_t color) {
  font_ = font;
  HDC dc = target_.Dc();
  // The low 24 bits: a high byte would make GDI read the colour as a palette entry.
  SetTextColor(dc, color & 0xFFFFFF);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  MakeFont();
}

void GdiTextRenderer::SetFontSize(std::int32_t points) {
  font_.Size = points;
  MakeFont();
}

void GdiTextRenderer::MakeFont() {
  const LOGFONTW logFont = LogFontOfHeight(font_, FontHeightFor(font_.Size, SystemDpi()));
  HFONT made = CreateFontIndirectW(&logFont);
  if (!made) return;  // keep the font there was
  HDC dc = target_.Dc();
  HGDIOBJ previous = SelectObject(dc, made);
  if (handle_) {
    DeleteObject(handle_);
  } else {
    original_ = previous;
  }
  handle_ = made;

  // Italic slants and overhanging glyphs reach past the cell that the extent measures;
  // half the height covers both with room to spare.
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  overhang_ = metrics.tmHeight / 2 + metrics.tmOverhang + 2;
}

TextExtent GdiTextRenderer::Measure(std::string_view text) {
  WidenInto(text, wide_);
  SIZE size{};
  GetTextExtentPoint32W(target_.Dc(), wide_.c_str(), static_cast<int>(wide_.size()), &size);
  return {size.cx, size.cy};
}

PixelRect GdiTextRenderer::Draw(Surface& surface, std::int32_t x, std::int32_t y, std::string_view text) {
  if (text.empty()) return {};
  const TextExtent extent = Measure(text);
  const PixelRect reach{Clamp32(std::int64_t{x} - overhang_), Clamp32(std::int64_t{y} - overhang_),
                        Clamp32(std::int64_t{x} + extent.width + overhang_),
                        Clamp32(std::int64_t{y} + extent.height + overhang_)};
  // Text wholly outside changes no pixel; GDI need not see coordinates that far out.
  if (reach.right <= 0 || reach.bottom <= 0 || reach.left >= surface.width || reach.top >= surface.height) return {};
  TextOutW(target_.Dc(), x, y, wide_.c_str(), static_cast<int>(wide_.size()));
  // The core touches these pixels next: GDI must be done with them.
  GdiFlush();
  return reach;
}

}  // namespace sq::win32

namespace sq::win32 {

void GdiTextRenderer::Prepare(std::string_view text) {
  WidenInto(text, prepared_);
  cutIndex_.clear();
  cutOffset_.clear();
  HDC dc = target_.Dc();
  const int length = static_cast<int>(prepared_.size());
  SIZE size{};
  GetTextExtentPoint32W(dc, prepared_.c_str(), length, &size);
  preparedExtent_ = {size.cx, size.cy};
  if (length < 2 * kCutSpacing) return;

  // The advance of each prefix, once per text and font.
  std::vector<int> prefix(static_cast<std::size_t>(length));
  SIZE whole{};
  if (!GetTextExtentExPointW(dc, prepared_.c_str(), length, 0, nullptr, prefix.data(), &whole)) return;
  for (int i = kCutSpacing; i < length; i += 1) {
    if (!StandsAlone(prepared_[i]) || !StandsAlone(prepared_[i - 1])) continue;
    if (!cutIndex_.empty() && i - cutIndex_.back() < kCutSpacing) continue;
    cutIndex_.push_back(i);
    cutOffset_.push_back(prefix[static_cast<std::size_t>(i - 1)]);
  }
}

bool GdiTextRenderer::PreparedNarrowerThan(std::int64_t limit) { return preparedExtent_.width < limit; }

PixelRect GdiTextRenderer::DrawPrepared(Surface& surface, std::int32_t x, std::int32_t y) {
  if (prepared_.empty()) return {};
  const PixelRect reach{Clamp32(std::int64_t{x} - overhang_), Clamp32(std::int64_t{y} - overhang_),
                        Clamp32(std::int64_t{x} + preparedExtent_.width + overhang_),
                        Clamp32(std::int64_t{y} + preparedExtent_.height + overhang_)};
  if (reach.right <= 0 || reach.bottom <= 0 || reach.left >= surface.width || reach.top >= surface.height) return {};

  // The piece from the last cut well left of the surface to the first well right of it.
  const std::int64_t margin = std::int64_t{overhang_} + 2 * preparedExtent_.height;
  const std::int64_t visibleLeft = -std::int64_t{x} - margin, visibleRight = surface.width - std::int64_t{x} + margin;
  std::size_t first = 0, last = prepared_.size();
  int firstOffset = 0;
  const auto afterLeft = std::upper_bound(cutOffset_.begin(), cutOffset_.end(), visibleLeft);
  if (afterLeft != cutOffset_.begin()) {
    const auto cut = static_cast<std::size_t>(afterLeft - cutOffset_.begin() - 1);
    first = static_cast<std::size_t>(cutIndex_[cut]);
    firstOffset = cutOffset_[cut];
  }
  const auto pastRight = std::lower_bound(cutOffset_.begin(), cutOffset_.end(), visibleRight);
  if (pastRight != cutOffset_.end()) last = static_cast<std::size_t>(cutIndex_[static_cast<std::size_t>(pastRight - cutOffset_.begin())]);
  if (last <= first) return reach;
  TextOutW(target_.Dc(), Clamp32(std::int64_t{x} + firstOffset), y, prepared_.c_str() + first, static_cast<int>(last - first));
  GdiFlush();
  return reach;
}

}  // namespace sq::win32

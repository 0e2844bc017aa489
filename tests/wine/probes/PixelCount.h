// Colour counts of 32-bit pixels, printed as "RRGGBB COUNT" lines, most common first,
// for the pixel checks of the Wine tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "tests/wine/probes/ProbeOutput.h"

namespace sq::probe {

// Prints "size=WxH", then up to `limit` colours with their counts.
inline void PrintColorCounts(const std::uint32_t* pixels, int width, int height, int limit = 4) {
  std::map<std::uint32_t, long> counts;
  for (long i = 0; i < static_cast<long>(width) * height; ++i) ++counts[pixels[i] & 0xFFFFFFu];
  std::vector<std::pair<long, std::uint32_t>> sorted;
  for (const auto& [color, count] : counts) sorted.emplace_back(-count, color);
  std::sort(sorted.begin(), sorted.end());
  char line[64];
  std::snprintf(line, sizeof line, "size=%dx%d", width, height);
  PrintLine(line);
  for (int i = 0; i < limit && i < static_cast<int>(sorted.size()); ++i) {
    std::snprintf(line, sizeof line, "%06X %ld", static_cast<unsigned>(sorted[i].second), -sorted[i].first);
    PrintLine(line);
  }
}

// Copies a DC's pixels into 32-bit memory, rows top to bottom.
inline std::vector<std::uint32_t> GrabPixels(HDC source, int width, int height) {
  std::vector<std::uint32_t> pixels;
  if (width <= 0 || height <= 0) return pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    pixels.assign(p, p + static_cast<long>(width) * height);
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
  return pixels;
}

}  // namespace sq::probe

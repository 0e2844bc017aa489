// Draws texts through the GDI text renderer twice, whole (Draw) and prepared
// (DrawPrepared, which draws only a piece near the bitmap), at places where the bitmap's
// edges cut them, and compares the pixels. Prints one line per mismatch and a summary
// "compared N mismatches M"; exits 1 when any differ.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/DibSection.h"
#include "platform/win32/GdiTextRenderer.h"

namespace {

std::vector<std::uint32_t> Snapshot(const sq::Surface& s) {
  std::vector<std::uint32_t> copy;
  for (int y = 0; y < s.height; ++y) copy.insert(copy.end(), s.Row(y), s.Row(y) + s.width);
  return copy;
}

void Clear(const sq::Surface& s) {
  for (int y = 0; y < s.height; ++y) std::fill(s.Row(y), s.Row(y) + s.width, 0x000080u);
}

}  // namespace

int wmain() {
  const std::string pieces[] = {
      "AVAWAToWaYoLTP.V. ",
      "日本語のメッセージ、Starquill。",
      "e\u0301a\u0308o\u0302\u0323 ",
      "\U0001D49C\U0001D505\U0001F600 ",
      "שלום עולם abc ",
  };
  const sq::TDFont faces[] = {{24, "ＭＳ ゴシック", 0, 128}, {20, "Arial", 0, 0}};
  sq::win32::DibSection dib;
  sq::win32::GdiTextRenderer text(dib);
  dib.Resize(300, 50);
  sq::Surface surface = dib.Pixels();
  int compared = 0, mismatches = 0;
  for (const sq::TDFont& face : faces) {
    for (const std::uint8_t style : {0, 2, 4, 15}) {
      sq::TDFont font = face;
      font.Style = style;
      text.SetFont(font, 0xFFFFFF);
      for (std::string message : pieces) {
        const std::string piece = message;
        while (text.Measure(message).width < 1500) message += piece;
        // Plain text gets a second round, with a long text (32 KB).
        for (int round = 0; round < (style == 0 ? 2 : 1); ++round) {
          text.Prepare(message);
          const std::int32_t width = text.Measure(message).width;
          for (const std::int32_t x : {37, -width / 2, -width / 3 + 1, 150 - width, -width + 3, -width - 40}) {
            Clear(surface);
            text.Draw(surface, x, 7, message);
            const auto whole = Snapshot(surface);
            Clear(surface);
            text.DrawPrepared(surface, x, 7);
            ++compared;
            if (Snapshot(surface) != whole) {
              ++mismatches;
              std::printf("mismatch: %s style %d, %zu bytes at x %d\n", font.Name.c_str(), style, message.size(), x);
            }
          }
          while (message.size() < (32u << 10)) message += message;
        }
      }
    }
  }
  std::printf("compared %d mismatches %d\n", compared, mismatches);
  return mismatches == 0 ? 0 : 1;
}

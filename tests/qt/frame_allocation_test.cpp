// The Qt shell's text drawing allocates nothing per frame once it runs (the present's
// share is checked on an X display, in window_present_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qtbase/QtTextRenderer.h"
#include "tests/qt/MallocCounter.h"

namespace sq::qt {
namespace {

constexpr std::uint32_t kBack = 0x000080;

TEST(FrameAllocation, TextDrawingAllocatesNothingOnceWarm) {
  if (!MallocCounter::Available()) GTEST_SKIP() << "needs the address sanitizer's malloc hooks";
  std::vector<std::uint32_t> pixels(640 * 480, kBack);
  Surface surface{pixels.data(), 640, 480, 640};
  QtTextRenderer text(96);
  TDFont font;
  font.Name = "DejaVu Sans";
  font.Size = 24;
  text.SetFont(font, 0xFFFFFF);
  // The ticker lays its message out once and scrolls it every frame; the readout's text
  // changes once a second.
  text.Prepare("Glimmerfall 日本語, a message long enough to cross the picture");
  for (const char* readout : {"97 FPS", "100 FPS", "98 FPS"}) {
    // Warm: every glyph that scrolls into view has been drawn once (the glyph cache).
    for (int i = 0; i < 100; ++i) {
      text.DrawPrepared(surface, 600 - 7 * i, 200);
      text.Draw(surface, 0, 0, readout);
    }
    MallocCounter::Start();
    for (int i = 0; i < 100; ++i) {
      text.DrawPrepared(surface, 600 - 7 * i, 200);
      text.Draw(surface, 0, 0, readout);
    }
    EXPECT_EQ(MallocCounter::Stop(), 0u) << readout;
  }
  EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p & 0xFFFFFF) != kBack; }), 100);
}

}  // namespace
}  // namespace sq::qt

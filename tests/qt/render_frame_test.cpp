// An offline frame with the ticker and the readout on, drawn with the Qt text renderer:
// its text pixels must lie where the scene put the text, and nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "launcher/RenderArguments.h"
#include "platform/qtbase/QtTextRenderer.h"
#include "saver/OffscreenHost.h"
#include "saver/OffscreenRender.h"
#include "saver/SaverWindow.h"
#include "settings/MemoryStore.h"
#include "settings/SettingsStore.h"

namespace sq::qt {
namespace {

constexpr std::uint32_t kBackground = PixelFromColor(0x800000);

// No stars and no characters: only the text differs from the background.
std::unique_ptr<ValueStore> TextOnlySettings(bool readout) {
  auto store = std::make_unique<MemoryStore>();
  store->Put(kConfigSection, "NumStars", "-1");
  store->Put(kConfigSection, "FlyingChars", "-1");
  store->Put(kConfigSection, "MessageShow", "1");
  store->Put(kConfigSection, "MessageText", "日本語 Glimmerfall");
  store->Put(kConfigSection, "ShowFPS", readout ? "1" : "0");
  return store;
}

// Pixels that are not background in a rectangle (clipped to the surface).
long InkIn(const Surface& s, PixelRect r) {
  long n = 0;
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, s.height); ++y)
    for (int x = std::max(r.left, 0); x < std::min(r.right, s.width); ++x) n += (s.Row(y)[x] & 0xFFFFFF) != kBackground;
  return n;
}

class RenderFrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallFontSubstitutes(); }
  QtTextRenderer text{96.0};
  MemoryImage image;
};

TEST_F(RenderFrameTest, TickerAndReadoutInkLiesWhereTheSceneDrewThem) {
  constexpr std::int32_t kWidth = 640, kHeight = 480;
  OffscreenHost host(kWidth, kHeight, [] { return TextOnlySettings(true); }, text, image);
  host.SetTick(100000);
  host.SetSeed(4242);
  SaverWindow window(host, false);
  window.Create();
  for (std::uint32_t t = 100000; t <= 102000; t += 1000) {  // three frames, a second apart
    host.SetTick(t);
    window.DrawFrame();
  }
  ASSERT_EQ(image.Shown(), 3);
  // Two seconds into the pass at speed 5 the ticker has come 500 px in from the right.
  const std::int32_t telopX = window.SceneState().messageX, telopY = window.SceneState().messageY;
  ASSERT_EQ(telopX, kWidth - 500);

  // Every frame saw a new second: the readout says "1 FPS".
  const TextExtent ticker = text.Measure("日本語 Glimmerfall"), readout = text.Measure("1 FPS");
  const PixelRect readoutCell{0, 0, readout.width + 4, readout.height + 2};
  const PixelRect tickerCell{telopX - 4, telopY - 2, telopX + ticker.width + 4, telopY + ticker.height + 2};
  const PixelRect both{std::max(readoutCell.left, tickerCell.left), std::max(readoutCell.top, tickerCell.top),
                       std::min(readoutCell.right, tickerCell.right), std::min(readoutCell.bottom, tickerCell.bottom)};
  const Surface frame = image.Pixels();
  const long atReadout = InkIn(frame, readoutCell), atTicker = InkIn(frame, tickerCell);
  const long atBoth = both.Empty() ? 0 : InkIn(frame, both);
  EXPECT_GT(atReadout, 50);
  EXPECT_GT(atTicker - atBoth, 300);
  EXPECT_EQ(InkIn(frame, {0, 0, kWidth, kHeight}), atReadout + atTicker - atBoth);
}

TEST_F(RenderFrameTest, TheFrameAskedForIsTheOneWritten) {
  OffscreenHost host(640, 200, [] { return TextOnlySettings(false); }, text, image);
  RenderCommand command;
  command.width = 640;
  command.height = 200;
  command.tick = 5000;
  command.frames = 3;
  command.step = 1000;  // the third frame is 2000 ms into the pass: its left edge at x 140
  const Surface frame = RenderFrames(host, command);
  int left = frame.width;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if ((frame.Row(y)[x] & 0xFFFFFF) != kBackground) left = std::min(left, x);
  EXPECT_GE(left, 140);
  EXPECT_LE(left, 146);
}

}  // namespace
}  // namespace sq::qt

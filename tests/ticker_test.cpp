// The ticker's pass arithmetic and line choice, the readout, and the preview font size.
#include <gtest/gtest.h>

#include <string>

#include "scene/Ticker.h"
#include "tests/FakeSaverHost.h"

namespace sq {
namespace {

struct TickerTest : ::testing::Test {
  Scene scene;
  TSQOption option;
  FixedClock clock{100000};
  testing::BlockText text;
  std::vector<std::uint32_t> pixels;
  Surface surface;
  DrawnShapes drawn;

  TickerTest() {
    option.MessageShow = true;
    option.MessageText = std::string(75, 'x');  // 300 pixels wide at 4 a character
    option.TextSpeed = 5;
    text.charWidth = 4;
    Resize(1024, 768);
  }
  void Resize(std::int32_t w, std::int32_t h) {
    pixels.assign(static_cast<std::size_t>(w) * h, 0);
    // Surface holds a bare pointer into pixels, so it is set again after assign, which may move
    // the storage.
    surface = Surface{pixels.data(), w, h, w};
    drawn.Resize(w, h);
  }
  // Time counts from scene.messageStart, which DrawTicker moves when a pass ends. A test that
  // checks for a new pass must save the old start first.
  void At(std::uint32_t msIntoPass) {
    clock.SetTick(scene.messageStart + msIntoPass);
    DrawTicker(scene, text, clock, surface, option.TextSpeed, drawn);
  }
};

TEST_F(TickerTest, APassRunsFromTheRightBorderUntilTheTextIsWhollyPastTheLeft) {
  StartTicker(scene, option, text, clock, surface.height);
  const std::uint32_t start = scene.messageStart;
  At(0);
  EXPECT_EQ(scene.messageX, 1024);
  At(3);
  EXPECT_EQ(scene.messageX, 1024);  // -15 div 20 is 0
  // 5299 * 5 / 20 is 1324 after truncation, and 1024 - 1324 = -300, the full text width. One
  // millisecond later the shift is 1325 and the pass ends.
  At(5299);
  EXPECT_EQ(scene.messageX, -300);  // just touching the left border: still in its pass
  EXPECT_EQ(scene.messageStart, start);
  At(5300);
  EXPECT_EQ(scene.messageX, -301);
  EXPECT_EQ(scene.messageStart, start + 5300);  // a new pass begins now
}

TEST_F(TickerTest, SpeedZeroKeepsTheTextJustOutsideAndTheCounterMayWrap) {
  option.TextSpeed = 0;
  StartTicker(scene, option, text, clock, surface.height);
  At(1000000);
  EXPECT_EQ(scene.messageX, 1024);
  option.TextSpeed = 40;
  scene.messageStart = 0xFFFFFFF0u;
  // Unsigned subtraction gives 0x10 - 0xFFFFFFF0 = 32, and 32 * 40 / 20 = 64 pixels.
  clock.SetTick(0x10);  // 32 ms later, across the wrap
  DrawTicker(scene, text, clock, surface, option.TextSpeed, drawn);
  EXPECT_EQ(scene.messageX, 1024 - 64);
}

TEST_F(TickerTest, EachPassTakesALineOnWhichTheWholeTextFits) {
  for (int pass = 0; pass < 200; ++pass) {
    PickMessageLine(scene, text, 100);
    ASSERT_GE(scene.messageY, 0);
    ASSERT_LT(scene.messageY, 100 - 16);
  }
  for (std::int32_t height : {16, 10, 0}) {
    const std::uint32_t state = scene.random.State();
    // A stale value, so that the 0 expected below must have been written by the call.
    scene.messageY = 55;
    PickMessageLine(scene, text, height);
    EXPECT_EQ(scene.messageY, 0);
    EXPECT_EQ(scene.random.State(), state);  // no draw when nothing fits
  }
}

TEST_F(TickerTest, AnEmptyMessageStillEndsItsPasses) {
  option.MessageText.clear();
  StartTicker(scene, option, text, clock, surface.height);
  const std::uint32_t start = scene.messageStart;
  // With width 0 the pass lasts until x falls below 0: 4099 * 5 / 20 = 1024 gives x = 0, and 4100
  // gives -1.
  At(4099);
  EXPECT_EQ(scene.messageX, 0);
  EXPECT_EQ(scene.messageStart, start);
  clock.SetTick(start + 4100);
  DrawTicker(scene, text, clock, surface, option.TextSpeed, drawn);
  EXPECT_EQ(scene.messageStart, start + 4100);
}

TEST_F(TickerTest, ReadoutShowsTheCountAtTheTopLeftCorner) {
  text.pixel = 0xFFFFFF;
  DrawReadout(123, text, surface, drawn);
  EXPECT_EQ(text.Measure("123 FPS").width, 28);
  // Seven characters of 4 pixels fill columns 0 to 27, so column 28 stays blank. Row 15 is the
  // last of the 16 text rows.
  EXPECT_NE(pixels[27], 0u);
  EXPECT_EQ(pixels[28], 0u);
  EXPECT_NE(pixels[15 * 1024], 0u);
}

TEST_F(TickerTest, PreviewFontSizeIsScaledByWidthWithTiesToEven) {
  // 24 * 152 / 1024 = 3.56 rounds to 4, while 20 * 128 / 1024 is exactly 2.5 and goes to the even
  // 2.
  EXPECT_EQ(PreviewFontSize(152, 24, 1024), 4);
  EXPECT_EQ(PreviewFontSize(128, 20, 1024), 2);  // 2.5
  EXPECT_EQ(PreviewFontSize(100, 1, 1024), 0);   // no lower bound
  EXPECT_EQ(PreviewFontSize(1024, 24, 0), 24);   // no screen width: unchanged
}

}  // namespace
}  // namespace sq

// The offline renderer: the saver's own creation step and frames on a stepped clock,
// the stored settings, and the same picture for the same command every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "launcher/RenderArguments.h"
#include "saver/OffscreenRender.h"
#include "settings/MemoryStore.h"
#include "settings/SettingsStore.h"
#include "tests/AllocationCounter.h"

namespace sq {
namespace {

// Text is not what these tests look at: a renderer that draws nothing.
class NoText final : public TextRenderer {
 public:
  void SetFont(const TDFont&, std::uint32_t) override {}
  void SetFontSize(std::int32_t) override {}
  TextExtent Measure(std::string_view) override { return {0, 10}; }
  // Leaves the surface untouched and returns an empty rectangle, so no pixel the tests compare
  // comes from text.
  PixelRect Draw(Surface&, std::int32_t, std::int32_t, std::string_view) override { return {}; }
};

struct OffscreenRenderTest : ::testing::Test {
  MemoryStore settings;
  NoText text;

  // Renders with a fresh host and image on each call, and the host's stores are copies of the
  // fixture's settings. Two calls therefore share no picture state and start from the same stored
  // values.
  std::vector<std::uint32_t> Render(const RenderCommand& command) {
    MemoryImage image;
    OffscreenHost host(
        command.width, command.height, [&] { return std::make_unique<MemoryStore>(settings); }, text, image);
    const Surface frame = RenderFrames(host, command);
    EXPECT_EQ(image.Shown(), command.frames);
    EXPECT_EQ(frame.width, command.width);
    EXPECT_EQ(frame.height, command.height);
    std::vector<std::uint32_t> copy;
    // Copies row by row through Row(y), so the result holds exactly width * height pixels whatever
    // the spacing of rows in memory, and stays valid after the host and image are gone.
    for (std::int32_t y = 0; y < frame.height; ++y) copy.insert(copy.end(), frame.Row(y), frame.Row(y) + frame.width);
    return copy;
  }
};

TEST_F(OffscreenRenderTest, StoredBackgroundFillsAFrameWithoutStarsOrCharacters) {
  settings.Put(kConfigSection, "BackColor", "255");  // red, as 0x00BBGGRR
  settings.Put(kConfigSection, "NumStars", "-1");
  settings.Put(kConfigSection, "FlyingChars", "3");
  const auto pixels = Render({"f", 33, 17, 1000, 1, 3, 10});
  // Must come before the loop, which would pass on an empty vector. 33 * 17 gives 561 pixels.
  ASSERT_EQ(pixels.size(), 33u * 17u);
  for (std::uint32_t p : pixels) ASSERT_EQ(p, 0xFF0000u);
}

TEST_F(OffscreenRenderTest, SameCommandSamePictureAndTheSeedMatters) {
  const RenderCommand command{"f", 160, 120, 123456, 42, 5, 10};
  const auto first = Render(command);
  EXPECT_EQ(Render(command), first);
  RenderCommand otherSeed = command;
  otherSeed.seed = 43;
  EXPECT_NE(Render(otherSeed), first);
  // Streaks over the default dark blue.
  const auto background = std::count(first.begin(), first.end(), 0x000080u);
  // Of 19200 pixels, more than 9600 must keep the background and at least one must not. The upper
  // bound rules out a blank picture, for which the equality above would prove little.
  EXPECT_GT(background, 160 * 120 / 2);
  EXPECT_LT(background, 160 * 120);
}

TEST_F(OffscreenRenderTest, StoreErrorsReachTheCaller) {
  // The explicit length 4 keeps the zero bytes; built from the literal alone, the string would end
  // after its first byte. The type Other is what makes reading NumStars fail.
  settings.Put(kConfigSection, "NumStars", ValueType::Other, std::string("\x01\0\0\0", 4));
  MemoryImage image;
  OffscreenHost host(8, 8, [&] { return std::make_unique<MemoryStore>(settings); }, text, image);
  // Only RenderFrames stands inside the expectation, so the error has to surface there and not
  // while the host is built. RenderToFile, tested below, turns the same failure into an outcome
  // instead.
  EXPECT_THROW(RenderFrames(host, {"f", 8, 8, 0, 0, 1, 10}), StoreError);
}

// The render mode's outcome for each way it can end: the exit code, the message and
// whether the writer saw a finished frame.
TEST_F(OffscreenRenderTest, EveryFailureEndsWithCodeTwoAndItsMessage) {
  enum class Writer { Stores, Fails, RunsOutOfMemory };
  struct Case {
    const char* name;
    std::int32_t side;
    bool brokenSettings;
    // Limit handed to AllocationCeiling. The back buffer case allows 64 MiB, while 16384 * 16384
    // pixels of 4 bytes need 1 GiB, so the allocation fails before the writer is reached.
    std::size_t ceiling;
    Writer writer;
    int exitCode;
    std::string message;
    bool writerCalled;
  };
  // Converting -1 gives the largest size_t, which no request can exceed.
  const std::size_t none = static_cast<std::size_t>(-1);
  const Case cases[] = {
      {"written", 64, false, none, Writer::Stores, 0, "", true},
      {"write fails", 64, false, none, Writer::Fails, kRenderFailed, "cannot write out/f.png", true},
      {"encoder out of memory", 64, false, none, Writer::RunsOutOfMemory, kRenderFailed,
       "no memory for a 64x64 picture", true},
      {"back buffer out of memory", kRenderMaxSide, false, 64u << 20, Writer::Stores, kRenderFailed,
       "no memory for a 16384x16384 picture", false},
      {"settings unreadable", 64, true, none, Writer::Stores, kRenderFailed, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    if (c.brokenSettings) store.Put(kConfigSection, "NumStars", ValueType::Other, std::string("\x01\0\0\0", 4));
    MemoryImage image;
    OffscreenHost host(c.side, c.side, [&] { return std::make_unique<MemoryStore>(store); }, text, image);
    bool writerCalled = false;
    auto write = [&](const Surface& frame, const std::string& file) {
      // Set before the writer can throw or return false, so a failing writer still counts as
      // called; false then means that rendering ended before a finished frame.
      writerCalled = true;
      EXPECT_EQ(file, "out/f.png");
      EXPECT_EQ(frame.width, c.side);
      if (c.writer == Writer::RunsOutOfMemory) throw std::bad_alloc();
      return c.writer == Writer::Stores;
    };
    RenderOutcome outcome;
    {
      // The inner scope confines the ceiling to RenderToFile: the host is built before it, and the
      // checks below may allocate freely. The outcome is declared outside so that it outlives the
      // scope.
      const testing::AllocationCeiling ceiling(c.ceiling);
      outcome = RenderToFile(host, {"out/f.png", c.side, c.side, 0, 0, 1, 10}, write);
    }
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(writerCalled, c.writerCalled);
    // The store supplies this message's wording, so only the name of the offending setting is
    // required and the row's empty message is not compared.
    if (c.brokenSettings) {
      EXPECT_NE(outcome.message.find("NumStars"), std::string::npos) << outcome.message;
    } else {
      EXPECT_EQ(outcome.message, c.message);
    }
  }
}

}  // namespace
}  // namespace sq

// The render mode's command line: what it accepts, its defaults, and its messages.
#include <gtest/gtest.h>

#include "launcher/RenderArguments.h"

namespace sq {
namespace {

// Cuts at single spaces only, so a tab, newline or escape character stays inside its word, which
// the control-character cases below rely on. Two spaces in a row would give an empty word, a
// trailing space adds none, and an empty line gives an empty list.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t end = line.find(' ', at);
    words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return words;
}

TEST(RenderCommandTest, ReadsEverySwitchAndDefaultsTheOptionalOnes) {
  RenderCommand c;
  std::string error;
  // The tick is the largest value 32 unsigned bits can hold; the rejection table below tries the
  // next one up, 4294967296.
  ASSERT_TRUE(ParseRenderCommand(Split("--render out.bmp --size 640x480 --tick 4294967295 --seed 7 --frames 30 "
                                       "--step 16"),
                                 c, error))
      << error;
  EXPECT_EQ(c.file, "out.bmp");
  EXPECT_EQ(c.width, 640);
  EXPECT_EQ(c.height, 480);
  EXPECT_EQ(c.tick, 4294967295u);
  EXPECT_EQ(c.seed, 7u);
  EXPECT_EQ(c.frames, 30);
  EXPECT_EQ(c.step, 16u);

  // Parses into the same c on purpose: it still holds tick 4294967295, seed 7, 30 frames and step
  // 16, so the defaults checked below also prove that a parse resets the switches it isn't given.
  // The capital X shows that either case separates the sides.
  ASSERT_TRUE(ParseRenderCommand(Split("--render a.png --size 1X1"), c, error)) << error;
  EXPECT_EQ(c.width, 1);
  EXPECT_EQ(c.tick, 0u);
  EXPECT_EQ(c.seed, 0u);
  EXPECT_EQ(c.frames, 1);
  EXPECT_EQ(c.step, 10u);
}

TEST(RenderCommandTest, RejectsBadArgumentsWithAMessage) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"--render out.bmp", "--size WxH is required"},
      {"--render out.bmp --size 0x10", "bad size '0x10': expected WxH, each side 1 to 16384"},
      {"--render out.bmp --size 16385x10", "bad size '16385x10': expected WxH, each side 1 to 16384"},
      {"--render out.bmp --size 10x", "bad size '10x': expected WxH, each side 1 to 16384"},
      {"--render out.bmp --size -5x5", "bad size '-5x5': expected WxH, each side 1 to 16384"},
      {"--render out.bmp --size 10x10x", "bad size '10x10x': expected WxH, each side 1 to 16384"},
      {"--render out.bmp --size 99999999999x1", "bad size '99999999999x1': expected WxH, each side 1 to 16384"},
      {"--render out.bmp --size 64x64 --frames 0", "bad value '0' for --frames"},
      {"--render out.bmp --size 64x64 --tick 4294967296", "bad value '4294967296' for --tick"},
      {"--render out.bmp --size 64x64 --seed +1", "bad value '+1' for --seed"},
      {"--render out.bmp --size 64x64 --step", "--step needs a value"},
      {"--render out.bmp --size 64x64 --fast 1", "unknown option --fast"},
      // Control characters in an argument keep the message on one line.
      {"--render out.bmp --size 6\n4x64", "bad size '6?4x64': expected WxH, each side 1 to 16384"},
      {"--render out.bmp --size 64x64 --tick 1\r\x1b[2J", "bad value '1??[2J' for --tick"},
      {"--render out.bmp --size 64x64 --x\ty 1", "unknown option --x?y"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message left by an earlier line can't satisfy a later one.
    RenderCommand command;
    std::string error;
    EXPECT_FALSE(ParseRenderCommand(Split(c.line), command, error)) << c.line;
    EXPECT_EQ(error, c.message) << c.line;
  }
}

TEST(RenderCommandTest, OnlyAFirstRenderSwitchSelectsTheMode) {
  EXPECT_TRUE(IsRenderCommand({"--render", "x"}));
  EXPECT_FALSE(IsRenderCommand({"/s", "--render"}));
  // With no arguments there is no first word to compare, and the answer must still be false.
  EXPECT_FALSE(IsRenderCommand({}));
}

}  // namespace
// The reason comes first, then the usage line; only a build that reads setting options
// names them.
TEST(RenderArgumentsMessage, ReasonThenUsageNamingSettingOptionsOnlyWhereRead) {
  const std::string usage =
      "usage: starquill --render FILE --size WxH [--tick T] [--seed S] [--frames N] [--step MS]";
  EXPECT_EQ(RenderArgumentsMessage("--size WxH is required", false), "--size WxH is required\n" + usage);
  // The flag only appends to the usage line; the reason and the line break stay the same.
  EXPECT_EQ(RenderArgumentsMessage("--size WxH is required", true),
            "--size WxH is required\n" + usage + " [setting options]");
}

}  // namespace sq

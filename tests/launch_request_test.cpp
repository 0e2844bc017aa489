// The Linux command line: the screen-saver switches and xscreensaver's options.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/LaunchRequest.h"

namespace sq {
namespace {

// Each row runs through the reader once, and all three result fields are compared, so a row also
// pins what must stay unset: window 0 and root false wherever no number was accepted.
TEST(ReadLaunchRequest, ReadsSwitchesAndXScreenSaverOptions) {
  const std::optional<std::string_view> unset;
  const struct {
    std::vector<std::string> arguments;
    // Counts only beside -root and only without --window-id: "0x20" loses to "0x10", and even to
    // an explicit "0". A text that is no number, or one past 32 bits such as "0x100000000", falls
    // back to the root window.
    std::optional<std::string_view> environment;
    RunMode mode;
    // Unsigned 32-bit, so "/p -5" wraps to 4294967296 - 5 = 0xFFFFFFFB. The two forms read
    // hexadecimal differently: /p takes "$2C0000B" but gives 0 for "0x10", which --window-id
    // accepts.
    std::uint32_t window;
    bool root;
  } cases[] = {
      {{}, unset, RunMode::Config, 0, false},
      {{"/c:1234"}, unset, RunMode::Config, 0, false},
      {{"/s", "--root"}, unset, RunMode::Saver, 0, false},
      {{"/p", "1234"}, unset, RunMode::Preview, 1234, false},
      {{"/p", "$2C0000B"}, unset, RunMode::Preview, 0x2C0000B, false},
      {{"/p", "-5"}, unset, RunMode::Preview, 0xFFFFFFFB, false},
      {{"/p"}, unset, RunMode::Preview, 0, false},
      {{"/p", "abc"}, unset, RunMode::Preview, 0, false},
      {{"/p", "0x10"}, unset, RunMode::Preview, 0, false},
      {{"/p:1234"}, unset, RunMode::None, 0, false},
      {{"/a", "5"}, unset, RunMode::ChangePassword, 0, false},
      {{"x"}, unset, RunMode::None, 0, false},
      {{"-Root"}, unset, RunMode::None, 0, false},
      {{"-root"}, unset, RunMode::Preview, 0, true},
      {{"--root"}, "0x1a00007", RunMode::Preview, 0x1A00007, false},
      {{"-root"}, "27262983", RunMode::Preview, 27262983, false},
      {{"-root"}, "junk", RunMode::Preview, 0, true},
      {{"-root"}, "0x100000000", RunMode::Preview, 0, true},
      {{"-root", "-fps"}, unset, RunMode::Preview, 0, true},
      {{"-window-id", "0x2C0000b"}, unset, RunMode::Preview, 0x2C0000B, false},
      {{"--window-id", "46137355"}, "0x20", RunMode::Preview, 46137355, false},
      {{"--root", "--window-id", "0x10"}, "0x20", RunMode::Preview, 0x10, false},
      {{"--window-id"}, unset, RunMode::Preview, 0, false},
      {{"--window-id", "0x"}, unset, RunMode::Preview, 0, false},
      {{"--window-id", "12 "}, unset, RunMode::Preview, 0, false},
      {{"--window-id", "0"}, "0x20", RunMode::Preview, 0, false},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const auto& a : c.arguments) trace += "[" + a + "] ";
    // The brackets keep a trailing space visible, as in [12 ], and an empty argument list still
    // leaves the environment part to identify the row.
    SCOPED_TRACE(trace + "env " + std::string(c.environment.value_or("unset")));
    const LaunchRequest r = ReadLaunchRequest(c.arguments, c.environment);
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.window, c.window);
    EXPECT_EQ(r.rootWindow, c.root);
  }
}

}  // namespace
}  // namespace sq

// Where the full-screen saver runs: X11 or Wayland, from the switches and WAYLAND_DISPLAY;
// and where the settings dialog opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/CommandOptions.h"
#include "launcher/LaunchRequest.h"
#include "launcher/WindowSystem.h"

namespace sq {
namespace {

TEST(TakeWindowSystem, SwitchesWinOverTheEnvironmentAndAreTakenOut) {
  const std::optional<std::string_view> unset;
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string_view> waylandDisplay;
    std::optional<std::string_view> xDisplay;
    WindowSystem chosen;
    bool x11IfNoCompositor;
    std::vector<std::string> left;
  } cases[] = {
      {{"/s"}, unset, unset, WindowSystem::X11, false, {"/s"}},
      {{"/s"}, "wayland-1", unset, WindowSystem::Wayland, false, {"/s"}},
      {{"/s"}, "", ":0", WindowSystem::X11, false, {"/s"}},
      // Both named: Wayland, and X11 if the compositor does not answer.
      {{"/s"}, "wayland-1", ":0", WindowSystem::Wayland, true, {"/s"}},
      {{"/s"}, "wayland-1", "", WindowSystem::Wayland, false, {"/s"}},
      // A switch is kept whatever the environment.
      {{"/s", "--wayland"}, unset, unset, WindowSystem::Wayland, false, {"/s"}},
      {{"--wayland", "/s"}, "wayland-1", ":0", WindowSystem::Wayland, false, {"/s"}},
      {{"/s", "--x11"}, "wayland-1", ":0", WindowSystem::X11, false, {"/s"}},
      // The last one given wins.
      {{"--x11", "/s", "--wayland"}, unset, ":0", WindowSystem::Wayland, false, {"/s"}},
      {{"--wayland", "/s", "--x11", "--x11"}, "wayland-1", unset, WindowSystem::X11, false, {"/s"}},
      {{"--root", "--wayland"}, unset, unset, WindowSystem::Wayland, false, {"--root"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    const WindowSystemChoice choice = TakeWindowSystem(arguments, c.waylandDisplay, c.xDisplay);
    EXPECT_EQ(choice.chosen, c.chosen) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(choice.x11IfNoCompositor, c.x11IfNoCompositor) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(arguments, c.left) << ::testing::PrintToString(c.arguments);
  }
}

TEST(SettleWindowSystem, OnlyAChoiceThatMayFallBackLeavesAnUnreachableCompositor) {
  const struct {
    WindowSystemChoice choice;
    bool reachable;
    WindowSystem settled;
  } cases[] = {
      {{WindowSystem::Wayland, true}, false, WindowSystem::X11},
      {{WindowSystem::Wayland, true}, true, WindowSystem::Wayland},
      // --wayland, or no X display to go to: the Wayland saver says what failed.
      {{WindowSystem::Wayland, false}, false, WindowSystem::Wayland},
      {{WindowSystem::X11, false}, false, WindowSystem::X11},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SettleWindowSystem(c.choice, c.reachable), c.settled)
        << static_cast<int>(c.choice.chosen) << c.choice.x11IfNoCompositor << c.reachable;
}

TEST(TakeWindowSystem, TheSwitchesPassTheOptionReaderAndLeaveTheModeAsItWas) {
  // Among setting options, in any place, as a mode switch without a value.
  CommandOptions options;
  const auto error = ReadCommandOptions({"--wayland", "/s", "--stars", "500", "--x11"}, kLaunchSwitches,
                                        [](std::string_view) { return std::optional<std::uint32_t>(); }, options);
  ASSERT_FALSE(error) << *error;
  EXPECT_EQ(TakeWindowSystem(options.modeArguments, std::nullopt, std::nullopt).chosen, WindowSystem::X11);
  EXPECT_EQ(ReadLaunchRequest(options.modeArguments, std::nullopt).mode, RunMode::Saver);
  ASSERT_EQ(options.changes.size(), 1u);
}

// An X display wins wherever there is one; a platform the user chose is left alone.
TEST(DialogOnWayland, OnlyWithoutAnXDisplayInAWaylandSession) {
  const std::optional<std::string_view> unset;
  const struct {
    std::string_view xDisplay;
    std::optional<std::string_view> wayland, qtPlatform;
    bool expected;
  } cases[] = {
      {"", "wayland-1", unset, true},
      {"", "wayland-0", "", true},
      {":0", "wayland-1", unset, false},
      {"", unset, unset, false},
      {"", "", unset, false},
      {"", "wayland-1", "xcb", false},
      {"", "wayland-1", "offscreen", false},
      {":1", unset, unset, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DialogOnWayland(c.xDisplay, c.wayland, c.qtPlatform), c.expected)
        << "'" << c.xDisplay << "' " << c.wayland.value_or("(unset)") << " " << c.qtPlatform.value_or("(unset)");
  }
}

}  // namespace
}  // namespace sq

// The desktops' inhibitor answers: logind's blocked operations and inhibitors, the
// session's lock and place in front, and which desktops serve the screen saver name.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/idle/DesktopScreenSaver.h"
#include "platform/idle/InhibitAnswers.h"

namespace sq::idle {
namespace {

// Puts hand-made values to four questions the watcher asks before showing the saver, so neither
// logind nor a desktop has to run. Logind's colon-separated lists are matched by whole words,
// first for the plain list and then for inhibitors that also carry a mode and a user. The session
// and desktop answers follow, the latter with the program lookup passed in as a function.
TEST(InhibitAnswersTest, LogindBlocksIdleOnlyForTheWholeWordIdle) {
  const struct {
    const char* list;
    bool blocks;
  } cases[] = {
      {"idle", true},
      {"shutdown:sleep:idle", true},
      {"idle:handle-lid-switch", true},
      {"sleep:idle:shutdown", true},
      {"", false},
      {"shutdown:sleep", false},
      {"idleness", false},
      {"handle-idle:sleep", false},
      {":", false},
      {"sleep::", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LogindBlocksIdle(c.list), c.blocks) << "'" << c.list << "'";
}

// An inhibitor counts only when three things agree: the word idle is in its list, its mode is
// block, and its user is the one asked about. Each refused row with an inhibitor breaks just one
// of them.
TEST(InhibitAnswersTest, OnlyThisUsersIdleBlocksHoldTheSaverOff) {
  constexpr std::uint32_t kUser = 1000;
  const struct {
    const char* name;
    std::vector<LogindInhibitor> inhibitors;
    bool holds;
  } cases[] = {
      {"none", {}, false},
      {"ours", {{"idle", "block", kUser}}, true},
      {"ours among others", {{"sleep", "delay", 0}, {"shutdown:idle", "block", kUser}}, true},
      {"another user's session", {{"idle", "block", kUser + 1}}, false},
      {"the system's", {{"idle", "block", 0}}, false},
      {"ours, delay mode", {{"idle", "delay", kUser}}, false},
      {"ours, not idle", {{"sleep:handle-lid-switch", "block", kUser}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(UserBlocksIdle(c.inhibitors, kUser), c.holds) << c.name;
}

TEST(InhibitAnswersTest, ALockedOrInactiveSessionHoldsTheSaverOff) {
  EXPECT_FALSE(SessionHoldsOff(false, true));
  EXPECT_TRUE(SessionHoldsOff(true, true));
  // The first argument is locked, the second active, so this unlocked session holds the saver off
  // purely by being in the background.
  EXPECT_TRUE(SessionHoldsOff(false, false));
  // What logind did not say holds nothing.
  EXPECT_FALSE(SessionHoldsOff(std::nullopt, std::nullopt));
  EXPECT_TRUE(SessionHoldsOff(std::nullopt, false));
}

TEST(InhibitAnswersTest, TheDesktopsThatServeTheScreenSaverName) {
  // Stands in for the lookup of an installed program. The string_view is needed because comparing
  // two const char pointers would compare addresses, not text.
  const auto withXfceSaver = [](const char* program) { return std::string_view(program) == "xfce4-screensaver"; };
  const auto withNothing = [](const char*) { return false; };
  const struct {
    const char* currentDesktop;
    bool served;
    // Differs from served in the XFCE row alone, where the name is served only if
    // xfce4-screensaver is found.
    bool servedWithoutXfceSaver;
  } cases[] = {
      {"GNOME", true, true},
      {"ubuntu:GNOME", true, true},
      {"KDE", true, true},
      {"X-Cinnamon", true, true},
      {"LXQt", true, true},
      {"MATE", false, false},
      {"XFCE", true, false},
      {"sway", false, false},
      {"i3", false, false},
      {"", false, false},
      {"Hyprland", false, false},
      {"NotGNOME", false, false},
      {":", false, false},
      {"sway::KDE", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopServesScreenSaver(c.currentDesktop, withXfceSaver), c.served) << c.currentDesktop;
    EXPECT_EQ(DesktopServesScreenSaver(c.currentDesktop, withNothing), c.servedWithoutXfceSaver) << c.currentDesktop;
  }
}

}  // namespace
}  // namespace sq::idle

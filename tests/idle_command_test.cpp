// The idle watcher's command line: the delay's range, the setting options it passes on
// to the saver, and what it refuses.
#include <gtest/gtest.h>

#include "launcher/IdleCommand.h"

namespace sq {
namespace {

// Feeds argument lists to ReadIdleCommand with a colour lookup that knows no names, so a colour in
// these tests has to be given as a number. A good list yields a request, a delay and the options
// for the saver. A bad one yields a single message, compared word for word, and must leave the
// delay already in the command untouched.
std::optional<std::uint32_t> NoColorNames(std::string_view) { return std::nullopt; }

TEST(IdleCommandTest, IsAskedForByTheFirstArgumentOnly) {
  EXPECT_TRUE(IsIdleCommand({"--idle", "60"}));
  EXPECT_FALSE(IsIdleCommand({"/s", "--idle", "60"}));
  EXPECT_FALSE(IsIdleCommand({}));
}

// The delays 1 and 86400 are the two ends of the range. In the last row the second --idle is the
// value of --message, so it is passed on as text and not read as another delay.
TEST(IdleCommandTest, ReadsTheDelayAndPassesTheSettingOptionsOnAsGiven) {
  const struct {
    std::vector<std::string> arguments;
    int seconds;
    std::vector<std::string> saverOptions;
  } cases[] = {
      {{"--idle", "1"}, 1, {}},
      {{"--idle", "86400"}, 86400, {}},
      {{"--idle", "300", "--stars", "500", "--no-fps"}, 300, {"--stars", "500", "--no-fps"}},
      {{"--idle", "5", "--background", "#000080", "--message", "--idle"}, 5,
       {"--background", "#000080", "--message", "--idle"}},
  };
  for (const auto& c : cases) {
    IdleCommand command;
    const auto error = ReadIdleCommand(c.arguments, NoColorNames, command);
    // Stops the test on an error, since the fields below mean something only after a successful
    // read.
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(command.request, CommandOptions::Request::Run);
    EXPECT_EQ(command.seconds, c.seconds);
    EXPECT_EQ(command.saverOptions, c.saverOptions);
  }
}

// Whatever follows --idle is taken as the delay, so '--stars' is refused as a number and not as a
// missing value. Setting options are checked here too, before any saver is started with them.
TEST(IdleCommandTest, RefusesWithOneLineAndLeavesTheCommandAlone) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--idle"}, "--idle needs a value: seconds, 1 to 86400"},
      {{"--idle", "0"}, "--idle: '0' is not seconds, 1 to 86400"},
      {{"--idle", "86401"}, "--idle: '86401' is not seconds, 1 to 86400"},
      {{"--idle", "-5"}, "--idle: '-5' is not seconds, 1 to 86400"},
      {{"--idle", "+5"}, "--idle: '+5' is not seconds, 1 to 86400"},
      {{"--idle", "5s"}, "--idle: '5s' is not seconds, 1 to 86400"},
      {{"--idle", "99999999999"}, "--idle: '99999999999' is not seconds, 1 to 86400"},
      {{"--idle", "--stars", "500"}, "--idle: '--stars' is not seconds, 1 to 86400"},
      {{"--idle", "60", "/s"}, "--idle takes only setting options after the delay, not '/s'"},
      {{"--idle", "60", "--wayland"}, "unknown option --wayland (starquill --help lists the options)"},
      {{"--idle", "60", "--stars"}, "--stars needs a value: a whole number from 100 to 2000"},
  };
  for (const auto& c : cases) {
    IdleCommand command;
    // A mark that no row asks for: if a refused line wrote its delay, such as the 60 before '/s',
    // the check below would show it.
    command.seconds = 7;
    const auto error = ReadIdleCommand(c.arguments, NoColorNames, command);
    ASSERT_TRUE(error) << c.message;
    EXPECT_EQ(*error, c.message);
    EXPECT_EQ(command.seconds, 7);
  }
}

// Help is honoured where the delay belongs, after other options, and before a '/s' that would be
// refused on its own.
TEST(IdleCommandTest, HelpAndVersionWinAfterTheDelayOrInItsPlace) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--idle", "--help"}, {"--idle", "60", "--stars", "500", "--help"}, {"--idle", "60", "--help", "/s"}}) {
    IdleCommand command;
    ASSERT_FALSE(ReadIdleCommand(arguments, NoColorNames, command));
    EXPECT_EQ(command.request, CommandOptions::Request::Help);
  }
  IdleCommand command;
  ASSERT_FALSE(ReadIdleCommand({"--idle", "--version"}, NoColorNames, command));
  EXPECT_EQ(command.request, CommandOptions::Request::Version);
}

}  // namespace
}  // namespace sq

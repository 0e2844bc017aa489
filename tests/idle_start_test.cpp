// The "start on idle" row's rules: the switch's status line, its arguments, when OK
// runs it, the row's note, and the desktops' own times as their tools and files give them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialog/IdleStart.h"

namespace sq {
namespace {

// Checks the plain functions behind the row, with text and values given directly and no tool run.
// A status line is turned into the switch's state in minutes, two states are compared to decide
// whether the switch runs, and a state is turned back into arguments in seconds. The other tests
// choose the note from the desktops' times and read those times from gsettings output and KDE's
// file. Unreadable text gives an empty result, never a guessed state or time.
TEST(IdleStart, StatusLinesAndWhatTheyShow) {
  const struct {
    std::string_view output;
    // Empty when the output is not exactly one well-formed status, so a second line, trailing
    // letters or a capital spoil it, while blanks around it do not. Zero is refused, but a number
    // above the top is cut to 1440 minutes as long as it can be read.
    std::optional<IdleStart> shown;
  } cases[] = {
      {"off\n", IdleStart{false, kIdleMinutesDefault}},
      {"on 300\n", IdleStart{true, 5}},
      {"on 60", IdleStart{true, 1}},
      {"on 61\n", IdleStart{true, 2}},          // a part of a minute rounds up
      {"on 1\n", IdleStart{true, 1}},
      {"on 86400\n", IdleStart{true, 1440}},
      {"on 999999999\n", IdleStart{true, 1440}},  // beyond the spin box: its top
      {"  on 120  \n", IdleStart{true, 2}},
      {"on 0\n", std::nullopt},
      {"on -5\n", std::nullopt},
      {"on +5\n", std::nullopt},
      {"on\n", std::nullopt},
      {"on 5x\n", std::nullopt},
      {"on 99999999999999999999999\n", std::nullopt},
      {"on 300\noff\n", std::nullopt},
      {"On 300\n", std::nullopt},
      {"usage: starquill-idle on [SECONDS] | off\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadIdleStatus(c.output), c.shown) << c.output;
}

TEST(IdleStart, OkRunsTheSwitchOnlyForAChangeAndInSeconds) {
  const IdleStart off{false, 5}, offOther{false, 30}, on5{true, 5}, on30{true, 30};
  EXPECT_FALSE(IdleStartChanged(off, off));
  // Minutes count only when the watcher is on in at least one of the two states.
  EXPECT_FALSE(IdleStartChanged(off, offOther)) << "the delay of a watcher that stays off changes nothing";
  EXPECT_FALSE(IdleStartChanged(on5, on5));
  EXPECT_TRUE(IdleStartChanged(off, on5));
  EXPECT_TRUE(IdleStartChanged(on5, off));
  EXPECT_TRUE(IdleStartChanged(on5, on30));

  // Minutes become seconds, 30 * 60 = 1800, and the argument for off carries no delay at all.
  EXPECT_EQ(IdleSwitchArguments(on30), (std::vector<std::string>{"on", "1800"}));
  EXPECT_EQ(IdleSwitchArguments(IdleStart{true, 1440}), (std::vector<std::string>{"on", "86400"}));
  // Zero minutes is raised to one, so the switch is never handed a delay of 0.
  EXPECT_EQ(IdleSwitchArguments(IdleStart{true, 0}), (std::vector<std::string>{"on", "60"}));
  EXPECT_EQ(IdleSwitchArguments(offOther), (std::vector<std::string>{"off"}));
}

// The X server's saver counts only while no watcher runs: a running one sets it to
// its own delay.
TEST(IdleStart, NoteNamesTheOtherSaverFirstElseTheSoonestDesktopTime) {
  const std::vector<DesktopTimeout> gnomeDefault{{300}};
  // Zero and negative times mean never and are passed over, so the soonest here is 90 s. A delay
  // of 2 minutes (120 s) gets the note, one of 1 minute does not.
  const std::vector<DesktopTimeout> mixed{{0}, {600}, {90}, {-1}};
  const std::vector<DesktopTimeout> never{{0}, {0}};
  // The flag marks the X server's own time. With a watcher running the 300 is left out and the
  // 1200 decides: no note at 10 minutes, but "20 min" at 30.
  const std::vector<DesktopTimeout> xServer{{300, true}, {1200}};
  // A desktop time equal to the delay also earns the note, as 300 s against 5 minutes shows.
  // Another saver takes precedence over any time, and then the subject is its program name.
  const struct {
    OtherSaver other;
    std::vector<DesktopTimeout> timeouts;
    int minutes;
    bool watcherRuns;
    Language language;
    // Empty means no note is expected, and the subject is then not compared.
    std::optional<TextId> text;
    std::string subject;
  } cases[] = {
      {OtherSaver::None, {}, 5, false, Language::English, std::nullopt, ""},
      {OtherSaver::None, never, 1, false, Language::English, std::nullopt, ""},
      {OtherSaver::None, gnomeDefault, 10, false, Language::English, TextId::IdleDesktopSoonerNote, "5 min"},
      {OtherSaver::None, gnomeDefault, 5, true, Language::Japanese, TextId::IdleDesktopSoonerNote, "5分"},
      {OtherSaver::None, gnomeDefault, 4, false, Language::English, std::nullopt, ""},
      {OtherSaver::None, mixed, 2, false, Language::English, TextId::IdleDesktopSoonerNote, "90 s"},
      {OtherSaver::None, mixed, 1, false, Language::English, std::nullopt, ""},
      {OtherSaver::None, xServer, 10, false, Language::English, TextId::IdleDesktopSoonerNote, "5 min"},
      {OtherSaver::None, xServer, 10, true, Language::English, std::nullopt, ""},
      {OtherSaver::None, xServer, 30, true, Language::English, TextId::IdleDesktopSoonerNote, "20 min"},
      {OtherSaver::Xscreensaver, gnomeDefault, 10, false, Language::English, TextId::IdleOtherSaverNote, "xscreensaver"},
      {OtherSaver::MateScreensaver, {}, 10, true, Language::Japanese, TextId::IdleOtherSaverNote, "mate-screensaver"},
  };
  for (const auto& c : cases) {
    const std::optional<IdleNote> note = IdleNoteFor(c.other, c.timeouts, c.minutes, c.watcherRuns, c.language);
    // Must stop on a mismatch, because the lines below read both optionals once a note exists.
    ASSERT_EQ(note.has_value(), c.text.has_value()) << c.minutes << " " << c.subject;
    if (!note) continue;
    EXPECT_EQ(note->text, *c.text);
    EXPECT_EQ(note->subject, c.subject);
  }
}

// The type word before the number is optional. Zero is kept as a value that was read, and leaving
// it out of the comparison is the note's task. A negative or too large number gives nothing.
TEST(IdleStart, DesktopTimesFromGsettingsAndKdesFile) {
  const struct {
    std::string_view output;
    std::optional<int> seconds;
  } gsettings[] = {
      {"uint32 300\n", 300}, {"uint32 0\n", 0}, {"900", 900}, {"uint32 -1\n", std::nullopt},
      {"No such schema “org.gnome.desktop.session”\n", std::nullopt}, {"", std::nullopt},
      {"uint32 99999999999\n", std::nullopt},
  };
  for (const auto& c : gsettings) {
    const std::optional<DesktopTimeout> read = ReadGsettingsDelay(c.output);
    ASSERT_EQ(read.has_value(), c.seconds.has_value()) << c.output;
    if (read) {
      EXPECT_EQ(read->seconds, *c.seconds);
    }
  }

  // Only idleTime inside [AC][DPMSControl] counts, wherever that group stands in the file. Blanks
  // around the equals sign and carriage returns are accepted, and the longer key idleTimeout must
  // not match by its beginning.
  const struct {
    std::string_view file;
    std::optional<int> seconds;
  } kde[] = {
      {"[AC][DPMSControl]\nidleTime=600\nlockBeforeTurnOff=0\n", 600},
      // The dimming time is in milliseconds and the battery's group is not the mains'.
      {"[AC][DimDisplay]\nidleTime=300000\n\n[Battery][DPMSControl]\nidleTime=120\n\n[AC][DPMSControl]\nidleTime = 900\n", 900},
      {"[AC][DimDisplay]\nidleTime=300000\n", std::nullopt},
      {"[AC][DPMSControl]\nidleTimeout=5\nidleTime=abc\n", std::nullopt},
      {"[AC][DPMSControl]\r\nidleTime=420\r\n", 420},
      {"", std::nullopt},
  };
  for (const auto& c : kde) {
    const std::optional<DesktopTimeout> read = ReadKdeScreenOffTime(c.file);
    ASSERT_EQ(read.has_value(), c.seconds.has_value()) << c.file;
    if (read) {
      EXPECT_EQ(read->seconds, *c.seconds);
    }
  }
}

}  // namespace
}  // namespace sq

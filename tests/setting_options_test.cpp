// The setting options of the Linux command line: the table covers every setting, the
// values each kind accepts and refuses with their messages, the Boolean forms, the
// mode's own arguments passing through, and the options laid over stored settings by
// the saver window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "launcher/CommandOptions.h"
#include "launcher/OptionUsage.h"
#include "launcher/RenderArguments.h"
#include "launcher/SettingOptions.h"
#include "saver/SaverWindow.h"
#include "settings/MemoryStore.h"
#include "settings/SettingTable.h"
#include "settings/SettingsStore.h"
#include "tests/FakeSaverHost.h"

namespace sq {
namespace {

// A few colour names, as a platform's lookup would give them (0x00RRGGBB).
std::optional<std::uint32_t> FakeColors(std::string_view name) {
  // The match is on the exact name, and a name outside this list gives no value, which is how
  // 'mauve-ish' comes to be refused below. Orange is 0xFFA500 here but 0x00A5FF in the setting,
  // since the reader swaps red and blue.
  if (name == "white") return 0xFFFFFFu;
  if (name == "orange") return 0xFFA500u;
  if (name == "seethrough") return 0xFF000000u;  // a lookup answer that is no colour
  return std::nullopt;
}

// The flag says whether the switch takes the next argument as its value. With true, `--window-id
// --fps` hands both words to the mode and sets nothing; with false, a word after `--root` is read
// on its own merits.
constexpr ModeSwitch kSwitches[] = {{"--root", false}, {"--window-id", true}};

// The brackets keep an empty argument or one with spaces visible in a failure: `--message` with an
// empty text prints as "[--message] [] ".
std::string Trace(const std::vector<std::string>& arguments) {
  std::string trace;
  for (const auto& a : arguments) trace += "[" + a + "] ";
  return trace;
}

// The settings the arguments make of the defaults; fails the test on an error.
TSQOption Applied(const std::vector<std::string>& arguments) {
  CommandOptions read;
  // The error is streamed, and so dereferenced, only when the check fails. It has to be EXPECT
  // rather than ASSERT, because ASSERT returns without a value and this function returns one.
  const auto error = ReadCommandOptions(arguments, kSwitches, FakeColors, read);
  EXPECT_FALSE(error) << *error;
  TSQOption options = DefaultOptions();
  // The changes are laid on in the order they were read, which is what lets the later of two
  // options for one setting win.
  ApplySettingChanges(read.changes, options);
  return options;
}

TEST(SettingOptionTable, HoldsEachRowsOptionsInHelpOrderAndAcceptsTheirDefaults) {
  // The expected list comes from the rows in help order, not from the option table, so the two are
  // derived separately. Comparing pointers rather than names makes a missing, repeated or
  // misplaced entry show up as a difference.
  std::vector<const SettingOption*> expected;
  for (const SettingRow* row : SettingsIn(SettingSequence::Help)) {
    for (const OptionSpec& optionSpec : row->options) {
      // A row has a fixed set of option slots, and an empty name marks a slot without an option. A
      // name the lookup doesn't know would put a null in the list, which no listed option can
      // equal.
      if (!optionSpec.name.empty()) expected.push_back(FindSettingOption(optionSpec.name));
    }
  }
  std::vector<const SettingOption*> listed;
  const TSQOption defaults = DefaultOptions();
  for (const SettingOption& option : SettingOptionTable()) {
    SCOPED_TRACE(option.name);
    listed.push_back(&option);
    EXPECT_EQ(option.name, option.optionSpec->name);
    // The stored default, written as the command line writes it, reads back the same.
    const OptionValue value = option.ValueIn(defaults);
    // The reader returns an optional, so a default that the command line would refuse compares
    // unequal here instead of passing unnoticed.
    EXPECT_EQ(ReadOptionValue(option, ValueText(option, value), FakeColors), value);
  }
  EXPECT_EQ(listed, expected);
  // The negative form has no entry of its own: `--no-fps` is worked out from the `fps` switch when
  // the arguments are read. Stored keys such as NumStars aren't option names either.
  EXPECT_EQ(FindSettingOption("no-fps"), nullptr);
  EXPECT_EQ(FindSettingOption("NumStars"), nullptr);
}

// An option's range is its row's, but for the switches of single bits.
TEST(SettingOptionTable, EveryNumberAcceptsItsRowsRangeAndNothingBeyond) {
  for (const SettingOption& option : SettingOptionTable()) {
    if (option.kind != OptionKind::Number) continue;
    SCOPED_TRACE(option.name);
    EXPECT_EQ(option.low, option.setting->range.low);
    EXPECT_EQ(option.high, option.setting->range.high);
    for (const std::int32_t n : {option.low, option.high}) {
      TSQOption options = DefaultOptions();
      // The result is dereferenced unchecked, so both ends of the range must be readable. The
      // value goes in through the option and comes out through the row in the next line, which
      // proves that both reach the same field.
      option.Apply(options, *ReadOptionValue(option, std::to_string(n), FakeColors));
      EXPECT_EQ(FieldValue(*option.setting, options).number, n);
    }
    // Widening to 64 bits first keeps the step past the end from overflowing when a range reaches
    // the limits of a 32-bit number.
    EXPECT_FALSE(ReadOptionValue(option, std::to_string(std::int64_t{option.low} - 1), FakeColors));
    EXPECT_FALSE(ReadOptionValue(option, std::to_string(std::int64_t{option.high} + 1), FakeColors));
  }
}

TEST(ReadCommandOptions, GoodValuesSetTheirSettingsOverTheDefaults) {
  using Edit = std::function<void(TSQOption&)>;
  // The expectation is an edit of the defaults, so a case lists just the fields it should change.
  // For `--background #102030` the red byte 0x10 ends up lowest, giving 0x302010. `--fps --no-fps`
  // has an empty edit, which holds because ShowFPS is off by default.
  const struct {
    std::vector<std::string> arguments;
    Edit expected;
  } cases[] = {
      {{"--warp-speed", "0"}, [](TSQOption& o) { o.WarpSpeed = 0; }},
      {{"--warp-speed", "10"}, [](TSQOption& o) { o.WarpSpeed = 10; }},
      {{"--camera-turn", "-20"}, [](TSQOption& o) { o.RotSpeed = -20; }},
      {{"--no-camera-spin"}, [](TSQOption& o) { o.IsRotSpeed = false; }},
      {{"--no-dissolve", "--no-camera-shake"}, [](TSQOption& o) { o.Dissolve = o.CameraShake = false; }},
      {{"--stars", "100"}, [](TSQOption& o) { o.NumStars = 100; }},
      {{"--stars", "2000"}, [](TSQOption& o) { o.NumStars = 2000; }},
      // Colours are stored as 0x00BBGGRR.
      {{"--background", "#102030"}, [](TSQOption& o) { o.BackColor = 0x302010; }},
      {{"--background", "#a0B0c0"}, [](TSQOption& o) { o.BackColor = 0xC0B0A0; }},
      {{"--star-color", "orange"}, [](TSQOption& o) { o.LineColor = 0x00A5FF; }},
      {{"--orbit-radius", "3000", "--orbit-turn", "20"},
       [](TSQOption& o) { o.MirelRadius = 3000, o.MirelRotSpd = 20; }},
      {{"--no-orbit-spin"}, [](TSQOption& o) { o.IsMirelRot = false; }},
      {{"--characters", "mirel"}, [](TSQOption& o) { o.FlyingChars = 0; }},
      {{"--characters", "tovi"}, [](TSQOption& o) { o.FlyingChars = 1; }},
      {{"--characters", "both"}, [](TSQOption& o) { o.FlyingChars = 2; }},
      {{"--characters", "none"}, [](TSQOption& o) { o.FlyingChars = -1; }},
      // The message option shows the message too; an empty message is a message.
      {{"--message", "流れ星 --fps"}, [](TSQOption& o) { o.MessageText = "流れ星 --fps", o.MessageShow = true; }},
      {{"--message", ""}, [](TSQOption& o) { o.MessageText = "", o.MessageShow = true; }},
      {{"--message", "x", "--no-show-message"}, [](TSQOption& o) { o.MessageText = "x", o.MessageShow = false; }},
      {{"--show-message"}, [](TSQOption& o) { o.MessageShow = true; }},
      {{"--font", "IPAGothic", "--font-size", "512", "--charset", "128"},
       [](TSQOption& o) { o.TextFont.Name = "IPAGothic", o.TextFont.Size = 512, o.TextFont.Charset = 128; }},
      {{"--bold", "--underline", "--strike-out", "--italic", "--no-underline"},
       [](TSQOption& o) { o.TextFont.Style = FontStyle::kBold | FontStyle::kItalic | FontStyle::kStrikeOut; }},
      {{"--message-speed", "1"}, [](TSQOption& o) { o.TextSpeed = 1; }},
      {{"--fps"}, [](TSQOption& o) { o.ShowFPS = true; }},
      {{"--fps", "--no-fps"}, [](TSQOption&) {}},
      // A later option for the same setting wins.
      {{"--stars", "200", "--stars", "300"}, [](TSQOption& o) { o.NumStars = 300; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Trace(c.arguments));
    TSQOption expected = DefaultOptions();
    c.expected(expected);
    // Whole option sets are compared, so an option that also disturbed a field outside its edit
    // would fail here.
    EXPECT_EQ(Applied(c.arguments), expected);
  }
}

TEST(ReadCommandOptions, StylesChangeOnlyTheirOwnBitOfAStoredStyle) {
  TSQOption stored = DefaultOptions();
  // The start has italic and underline. `--bold` adds its bit, `--no-underline` clears one, and
  // italic, which no option mentions, has to survive. Were a change stored as a complete style,
  // italic would be lost.
  stored.TextFont.Style = FontStyle::kItalic | FontStyle::kUnderline;
  CommandOptions read;
  ASSERT_FALSE(ReadCommandOptions({"--bold", "--no-underline"}, kSwitches, FakeColors, read));
  ApplySettingChanges(read.changes, stored);
  EXPECT_EQ(stored.TextFont.Style, FontStyle::kBold | FontStyle::kItalic);
}

TEST(ReadCommandOptions, BadValuesAndUnknownOptionsNameTheOptionAndWhatItAccepts) {
  // The same description ends both kinds of message, the one for a missing value and the one for a
  // refused value, so a change of wording is made here once.
  const std::string stars = "a whole number from 100 to 2000";
  const std::string color = "a colour, #RRGGBB or a colour name";
  // Numbers are read more strictly than in the store: '+500' and ' 500' are refused here, though
  // the store's reader takes a sign or leading spaces. The twenty-digit number exceeds 64 bits and
  // must be refused like any other value out of range. '\xff' and the cut-off '\xe6\xb5' are not
  // valid UTF-8. `--no-stars` fails because the negative form exists for switches alone.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--stars"}, "--stars needs a value: " + stars},
      {{"/s", "--fps", "--stars"}, "--stars needs a value: " + stars},
      {{"--stars", "99"}, "--stars: '99' is not " + stars},
      {{"--stars", "2001"}, "--stars: '2001' is not " + stars},
      {{"--stars", "1e3"}, "--stars: '1e3' is not " + stars},
      {{"--stars", "+500"}, "--stars: '+500' is not " + stars},
      {{"--stars", " 500"}, "--stars: ' 500' is not " + stars},
      {{"--stars", "99999999999999999999"}, "--stars: '99999999999999999999' is not " + stars},
      {{"--camera-turn", "-21"}, "--camera-turn: '-21' is not a whole number from -20 to 20"},
      {{"--charset", "256"}, "--charset: '256' is not a whole number from 0 to 255"},
      {{"--font-size", "0"}, "--font-size: '0' is not a whole number from 1 to 512"},
      {{"--background", "#12345"}, "--background: '#12345' is not " + color},
      {{"--background", "#1234567"}, "--background: '#1234567' is not " + color},
      {{"--background", "#GG0000"}, "--background: '#GG0000' is not " + color},
      {{"--background", "mauve-ish"}, "--background: 'mauve-ish' is not " + color},
      {{"--star-color", "seethrough"}, "--star-color: 'seethrough' is not " + color},
      {{"--star-color", ""}, "--star-color: '' is not " + color},
      {{"--characters", "Mirel"}, "--characters: 'Mirel' is not mirel, tovi, both or none"},
      {{"--characters", "2"}, "--characters: '2' is not mirel, tovi, both or none"},
      {{"--font", ""}, "--font: '' is not a text of 1 to 256 characters"},
      {{"--message", std::string(257, 'x')},
       "--message: '" + std::string(257, 'x') + "' is not a text of up to 256 characters"},
      {{"--message", "\xff"}, "--message: '\xff' is not a text of up to 256 characters"},
      {{"--message", "\xe6\xb5"}, "--message: '\xe6\xb5' is not a text of up to 256 characters"},
      {{"--bogus"}, "unknown option --bogus (starquill --help lists the options)"},
      {{"--no-stars"}, "unknown option --no-stars (starquill --help lists the options)"},
      {{"--no-message"}, "unknown option --no-message (starquill --help lists the options)"},
      {{"--fps=1"}, "unknown option --fps=1 (starquill --help lists the options)"},
      {{"--"}, "unknown option -- (starquill --help lists the options)"},
      // Render switches belong to the render mode alone.
      {{"--root", "--size", "8x8"}, "unknown option --size (starquill --help lists the options)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Trace(c.arguments));
    CommandOptions read;
    // This marker shows that a failed read leaves the caller's mode arguments as they were. In the
    // `--root --size` case one mode switch has already been accepted when the error comes, and it
    // still must not appear.
    read.modeArguments = {"untouched"};
    const auto error = ReadCommandOptions(c.arguments, kSwitches, FakeColors, read);
    // ASSERT is needed because the next line dereferences the error; a case that wrongly succeeds
    // ends the test here.
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, c.message);
    EXPECT_EQ(read.modeArguments, std::vector<std::string>{"untouched"});
  }
  // 256 characters of three bytes each are within the message's limit.
  std::string longest;
  // This makes 768 bytes, which a limit counted in bytes would refuse, while 257 plain letters are
  // refused in the table above.
  for (int i = 0; i < 256; ++i) longest += "星";
  EXPECT_EQ(Applied({"--message", longest}).MessageText, longest);
}

TEST(ReadCommandOptions, KeepsTheModeArgumentsInOrderAndStopsAtHelpOrVersion) {
  // Reading ends at the help or version request, so `--bogus` after `--help` raises no error and
  // `--stars 1` after `--version` is not checked against its range. What came before is kept:
  // `--fps --version` still counts one change. A `--window-id` at the very end, without its value,
  // is passed on and is no error at this stage.
  const struct {
    std::vector<std::string> arguments;
    std::span<const ModeSwitch> switches;
    CommandOptions::Request request;
    std::vector<std::string> mode;
    std::size_t changes;
  } cases[] = {
      {{}, kSwitches, CommandOptions::Request::Run, {}, 0},
      {{"/s", "--stars", "2000", "--fps"}, kSwitches, CommandOptions::Request::Run, {"/s"}, 2},
      {{"/p", "1234", "--fps"}, kSwitches, CommandOptions::Request::Run, {"/p", "1234"}, 1},
      {{"--fps", "/s", "extra"}, kSwitches, CommandOptions::Request::Run, {"/s", "extra"}, 1},
      {{"--root", "--stars", "2000", "--fps", "--window-id", "0x1a00007"},
       kSwitches, CommandOptions::Request::Run, {"--root", "--window-id", "0x1a00007"}, 2},
      // A mode switch's value and an option's value are never read as options.
      {{"--window-id", "--fps"}, kSwitches, CommandOptions::Request::Run, {"--window-id", "--fps"}, 0},
      {{"--message", "--root"}, kSwitches, CommandOptions::Request::Run, {}, 1},
      {{"--window-id"}, kSwitches, CommandOptions::Request::Run, {"--window-id"}, 0},
      {{"--render", "f.png", "--stars", "100", "--size", "8x8", "--frames", "2"},
       kRenderSwitches, CommandOptions::Request::Run, {"--render", "f.png", "--size", "8x8", "--frames", "2"}, 1},
      {{"/s", "--help", "--bogus"}, kSwitches, CommandOptions::Request::Help, {"/s"}, 0},
      {{"--fps", "--version", "--stars", "1"}, kSwitches, CommandOptions::Request::Version, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Trace(c.arguments));
    CommandOptions read;
    const auto error = ReadCommandOptions(c.arguments, c.switches, FakeColors, read);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(read.request, c.request);
    EXPECT_EQ(read.modeArguments, c.mode);
    // The count is of options read, not of the arguments they took: `--stars 2000 --fps` is three
    // words but two changes.
    EXPECT_EQ(read.changes.size(), c.changes);
  }
}

TEST(SettingOptionsUsage, ListsEveryOptionWithItsRangeAndDefaultWithinEightyColumns) {
  const std::string usage = SettingOptionsUsage();
  // The explanations wrap: compare them as one line.
  std::string flat;
  // A line break becomes a space and the indent after it is dropped, so "a", a break, four spaces
  // and "b" turn into "a b". Without this, an explanation broken across two lines would not be
  // found by a plain search.
  for (char c : usage)
    if (c != ' ' || flat.empty() || flat.back() != ' ') flat += c == '\n' ? ' ' : c;
  for (const SettingOption& option : SettingOptionTable()) {
    SCOPED_TRACE(option.name);
    // What follows the name is part of the search: the space after `--font` keeps it from matching
    // `--font-size`, and a switch must be followed by its negative form. The two leading spaces
    // are why this is looked up in the text as laid out, not in the flattened one.
    const std::string name = "  --" + std::string(option.name) + (option.kind == OptionKind::Switch ? ", --no-" : " ");
    EXPECT_NE(usage.find(name), std::string::npos);
    EXPECT_NE(flat.find(OptionExplanation(option)), std::string::npos);
    if (option.kind == OptionKind::Number) {
      EXPECT_NE(flat.find(std::to_string(option.low) + " to " + std::to_string(option.high) + "; default " +
                           ValueText(option, option.ValueIn(DefaultOptions()))),
                std::string::npos);
    }
  }
  std::size_t start = 0;
  // The split relies on the last line ending in a line break like the others, since the next start
  // is taken from the break just found.
  while (start < usage.size()) {
    const std::size_t end = usage.find('\n', start);
    const std::string_view line(usage.data() + start, end - start);
    // Characters, not bytes: the default face name is Japanese.
    EXPECT_LE(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }), 80) << line;
    start = end + 1;
  }
}

TEST(SaverWindowOverride, AnOptionBeatsTheStoredValueAndTheStoredValueCountsWithoutOne) {
  testing::FakeSaverHost host;
  // A call builds a new store with the same three values, so the two windows below start alike and
  // nothing written by one can reach the other.
  host.makeStore = [] {
    auto store = std::make_unique<MemoryStore>();
    store->Put(kConfigSection, "NumStars", "500");
    store->Put(kConfigSection, "BackColor", "255");
    store->Put(kConfigSection, "TextStyle", "2");
    return store;
  };
  CommandOptions read;
  ASSERT_FALSE(ReadCommandOptions({"--stars", "2000", "--bold"}, kSwitches, FakeColors, read));

  // Without a third argument the stored values stand as loaded, which gives the baseline: 500
  // stars and, from the stored "2", italic.
  SaverWindow plain(host, false);
  plain.Create();
  EXPECT_EQ(plain.Options().NumStars, 500);
  EXPECT_EQ(plain.Options().TextFont.Style, FontStyle::kItalic);

  // The change is applied to options that already hold the stored values. That is why bold joins
  // the stored italic, while the star count is replaced outright. The lambda refers to `read`,
  // which must therefore outlive the window's use of it.
  SaverWindow overridden(host, false, [&](TSQOption& o) { ApplySettingChanges(read.changes, o); });
  overridden.Create();
  EXPECT_EQ(overridden.Options().NumStars, 2000);
  EXPECT_EQ(overridden.Options().TextFont.Style, FontStyle::kBold | FontStyle::kItalic);
  EXPECT_EQ(overridden.Options().BackColor, 255u);  // stored, no option for it
}

}  // namespace
}  // namespace sq

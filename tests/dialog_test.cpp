// The settings dialog's model: loading with defaults and ranges, the store order and
// forms of OK, the spin edit's text rules, store failures, the layout's tab order and
// the radio groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialog/ControlRanges.h"
#include "dialog/ControlValues.h"
#include "dialog/FormLayout.h"
#include "dialog/FormStore.h"
#include "tests/StoreErrorOf.h"
#include "dialog/RadioGroups.h"
#include "settings/MemoryStore.h"
#include "settings/SettingTable.h"
#include "settings/SettingsStore.h"

namespace sq {
namespace {

// The values a store took, with their texts, in the order they were written.
std::vector<std::pair<std::string, std::string>> Writes(const MemoryStore& store) {
  // The names come from the log of writes but the texts from the store as it is now. A name
  // written twice is listed twice with its last text, and a write that failed on an empty store
  // shows as "(missing)".
  std::vector<std::pair<std::string, std::string>> writes;
  for (const std::string& name : store.written) {
    const StoredValue* value = store.Find(kConfigSection, name);
    writes.emplace_back(name, value ? value->data : "(missing)");
  }
  return writes;
}

std::string Text(const MemoryStore& store, std::string_view name) {
  const StoredValue* value = store.Find(kConfigSection, name);
  return value ? value->data : "(missing)";
}

// The length is given because the data holds zero bytes, at which a plain literal would be cut
// off. Loading such a value fails with the data type message.
void PutOther(MemoryStore& store, std::string_view name) {
  store.Put(kConfigSection, name, ValueType::Other, std::string_view("\x88\x13\0\0", 4));
}

// What the control of the setting stored under `key` shows.
SettingValue& Shown(FormState& form, std::string_view key) { return form.Shown(*FindSetting(key)); }

// The order in which OK writes the settings.
const std::vector<std::string> kStoreOrder = {
    "WarpSpeed", "RotSpeed",  "IsRotSpeed", "MirelRadius", "MirelRotSpd", "FlyingChars", "IsMirelRot",
    "BackColor", "LineColor", "Dissolve",   "NumStars",    "CameraShake", "MessageShow", "MessageText",
    "TextSpeed", "TextSize",  "TextName",   "TextSet",     "TextStyle",   "ShowFPS",
};

// The stored text of a setting's default, as the store rules write it.
std::string DefaultWrite(std::string_view name) {
  // The default goes through WriteSetting into a throwaway store, so the expected text follows the
  // same formatting rules as OK's and is not spelled out a second time.
  MemoryStore store;
  const SettingRow& row = *FindSetting(name);
  WriteSetting(store, row, DefaultValue(row));
  return Text(store, name);
}

// Every setting's default in OK's order.
std::vector<std::pair<std::string, std::string>> DefaultWrites() {
  std::vector<std::pair<std::string, std::string>> writes;
  for (const std::string& name : kStoreOrder) writes.emplace_back(name, DefaultWrite(name));
  return writes;
}

// An empty store stands for the first run. The test checks what the controls show, that loading
// wrote nothing, and then that OK on the untouched form writes each default in kStoreOrder.
TEST(DialogModel, FirstRunShowsDefaultsAndOkStoresAllTwentyInOrder) {
  MemoryStore store;
  FormState form;
  EXPECT_EQ(LoadForm(store, form), std::nullopt);

  // The track bars and the checks as stored; the speed buttons of both pairs, the spin
  // edit's text, and the font's labels.
  for (const char* key : {"WarpSpeed", "RotSpeed", "MirelRadius", "MirelRotSpd", "FlyingChars", "BackColor",
                          "LineColor", "Dissolve", "CameraShake", "MessageShow", "TextSpeed", "ShowFPS"}) {
    EXPECT_EQ(Shown(form, key).number, FindSetting(key)->defaultNumber) << key;
  }
  // For the two speed pairs the form holds the index of the checked button, not the stored flag.
  // Button 0, the speed button, stands for the stored 1, and button 1, the initial position, for
  // the stored 0.
  EXPECT_EQ(Shown(form, "IsRotSpeed").number, 0);
  EXPECT_EQ(Shown(form, "IsMirelRot").number, 0);
  // The spin edit is kept as text, since the user may leave something in it that is no number. It
  // becomes a number only when it is stored or stepped.
  EXPECT_EQ(Shown(form, "NumStars").text, "1000");
  EXPECT_EQ(Shown(form, "MessageText").text, "Glimmerfall");
  EXPECT_EQ(MessageFont(form), DefaultOptions().TextFont);
  EXPECT_EQ(form.fontNameLabel, "ＭＳ ゴシック");
  EXPECT_EQ(form.fontSizeLabel, "24");
  EXPECT_TRUE(store.written.empty()) << "loading must write nothing";

  EXPECT_EQ(StoreForm(store, form), std::nullopt);
  EXPECT_EQ(Writes(store), DefaultWrites());
}

// A stored text, what OK writes back after loading it untouched.
struct RewriteCase {
  const char* name;
  const char* stored;
  const char* rewritten;
};

class DialogRewrite : public ::testing::TestWithParam<RewriteCase> {};

// Each case goes through a load and a store with nothing edited between. Only the final text is
// compared, so the test does not fix which of the two steps corrects the value.
TEST_P(DialogRewrite, LoadedValueIsBroughtIntoRangeAndWrittenBack) {
  const RewriteCase& c = GetParam();
  MemoryStore store;
  store.Put(kConfigSection, c.name, c.stored);
  FormState form;
  ASSERT_EQ(LoadForm(store, form), std::nullopt);
  ASSERT_EQ(StoreForm(store, form), std::nullopt);
  EXPECT_EQ(Text(store, c.name), c.rewritten);
}

// Most numbers are clamped: "0x15" is 21 and becomes 20, the top of its range. The font's fields
// follow other rules: TextStyle keeps its four low bits, so 31 becomes 15, and TextSet keeps one
// byte, so 300 becomes 300 - 256 = 44. A negative TextSize and a BackColor of -1 are valid and
// stay, and "$FF" is read as hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, DialogRewrite,
    ::testing::Values(RewriteCase{"WarpSpeed", "50", "10"}, RewriteCase{"WarpSpeed", "-3", "0"},
                      RewriteCase{"RotSpeed", "-30", "-20"}, RewriteCase{"MirelRadius", "5000", "3000"},
                      RewriteCase{"MirelRotSpd", "0x15", "20"}, RewriteCase{"TextSpeed", "0", "1"},
                      RewriteCase{"TextSpeed", "41", "40"}, RewriteCase{"NumStars", "5000", "2000"},
                      RewriteCase{"NumStars", "50", "100"}, RewriteCase{"NumStars", "-1", "100"},
                      RewriteCase{"FlyingChars", "7", "2"}, RewriteCase{"FlyingChars", "-5", "-1"},
                      RewriteCase{"FlyingChars", "0", "0"}, RewriteCase{"IsRotSpeed", "0", "0"},
                      RewriteCase{"IsMirelRot", "-1", "1"}, RewriteCase{"BackColor", "-1", "-1"},
                      RewriteCase{"LineColor", "$FF", "255"}, RewriteCase{"Dissolve", "yes", "1"},
                      RewriteCase{"MessageText", "", ""}, RewriteCase{"TextStyle", "31", "15"},
                      RewriteCase{"TextSet", "300", "44"}, RewriteCase{"TextSize", "-8", "-8"}),
    [](const ::testing::TestParamInfo<RewriteCase>& info) {
      // Several cases share a setting name, and gtest needs distinct names within a suite, so the
      // index is added, as in "WarpSpeed_0" and "WarpSpeed_1".
      return std::string(info.param.name) + "_" + std::to_string(info.index);
    });

TEST(DialogModel, ChosenFontAndEditedControlsAreStored) {
  MemoryStore store;
  FormState form;
  ASSERT_EQ(LoadForm(store, form), std::nullopt);
  // SetMessageFont must change both the font that OK stores and the two labels. The fields are
  // size, name, style and character set.
  SetMessageFont(form, TDFont{9, "IPAGothic", FontStyle::kBold | FontStyle::kStrikeOut, 128});
  EXPECT_EQ(form.fontNameLabel, "IPAGothic");
  EXPECT_EQ(form.fontSizeLabel, "9");
  Shown(form, "IsRotSpeed").number = 1;  // the initial-position button
  // An emptied star count is stored as the lower bound, 100, and not as the default, 1000.
  Shown(form, "NumStars").text = "";
  Shown(form, "LineColor").number = 0x00FF00;
  ASSERT_EQ(StoreForm(store, form), std::nullopt);
  EXPECT_EQ(Text(store, "TextSize"), "9");
  EXPECT_EQ(Text(store, "TextName"), "IPAGothic");
  // The style is stored as the number its flags add up to, here 9 for bold with strike-out.
  EXPECT_EQ(Text(store, "TextStyle"), "9");
  EXPECT_EQ(Text(store, "TextSet"), "128");
  // Button 1 was chosen above, and the store takes the flag it stands for, which is 0.
  EXPECT_EQ(Text(store, "IsRotSpeed"), "0");
  EXPECT_EQ(Text(store, "NumStars"), "100");
  EXPECT_EQ(Text(store, "LineColor"), "65280");
}

// Twenty stored values, none of them a default, each written back unchanged by OK.
const std::vector<std::pair<std::string, std::string>> kOwnValues = {
    {"WarpSpeed", "7"},       {"RotSpeed", "-4"},      {"IsRotSpeed", "0"},
    {"MirelRadius", "1250"},  {"MirelRotSpd", "12"},   {"FlyingChars", "0"},
    {"IsMirelRot", "0"},      {"BackColor", "4660"},   {"LineColor", "65280"},
    {"Dissolve", "0"},        {"NumStars", "1500"},    {"CameraShake", "0"},
    {"MessageShow", "1"},     {"MessageText", "流れ星"},
    {"TextSpeed", "33"},      {"TextSize", "-16"},     {"TextName", "IPAGothic"},
    {"TextSet", "128"},       {"TextStyle", "5"},      {"ShowFPS", "1"},
};

// One value after another stored with a type the store cannot read: that value takes
// its default, every other one still loads, and OK writes them all back unchanged.
TEST(DialogModel, LoadErrorCostsOnlyTheFailingValue) {
  // Each setting takes its turn as the unreadable one, with a new store and form every time, so
  // that no failure carries over to the next turn.
  for (const auto& [failing, unused] : kOwnValues) {
    SCOPED_TRACE(failing);
    MemoryStore store;
    for (const auto& [name, text] : kOwnValues) store.Put(kConfigSection, name, text);
    PutOther(store, failing);
    FormState form;
    // The message names the setting that failed, which shows that the error belongs to this value
    // and not to one of its neighbours.
    EXPECT_EQ(MessageOf(LoadForm(store, form)), "'" + failing + "' のﾃﾞｰﾀ型が不正です");
    EXPECT_TRUE(store.written.empty()) << "loading must write nothing";

    // With the unreadable entry gone, a text found under that name afterwards is one that OK
    // wrote.
    store.sections.at(std::string(kConfigSection)).erase(failing);
    ASSERT_EQ(StoreForm(store, form), std::nullopt);
    for (const auto& [name, text] : kOwnValues) {
      // When NumStars fails, for example, "1000" is expected for it while WarpSpeed still has its
      // own "7". The values in kOwnValues differ from the defaults, so a setting that wrongly fell
      // back to its default would show up here.
      const std::string expected = name == failing ? DefaultWrite(name) : text;
      EXPECT_EQ(Text(store, name), expected) << name;
    }
  }
}

// Three values fail in two ways: IsRotSpeed cannot be read at all, while NumStars and TextStyle
// have the wrong type. Only the message of IsRotSpeed is returned; it stands before the other two
// in OK's order as well.
TEST(DialogModel, LoadErrorsShowTheFirstMessageAndTheLabelsTheLoadedFont) {
  MemoryStore store;
  store.Put(kConfigSection, "TextName", "IPAGothic");
  store.Put(kConfigSection, "TextSize", "9");
  store.Put(kConfigSection, "IsRotSpeed", "0");
  store.readFails.insert("IsRotSpeed");
  PutOther(store, "NumStars");
  PutOther(store, "TextStyle");
  FormState form;
  EXPECT_EQ(MessageOf(LoadForm(store, form)), "'IsRotSpeed' の取得に失敗しました");
  // The stored "0" would have checked button 1. As it could not be read, the default applies and
  // button 0 is checked.
  EXPECT_EQ(Shown(form, "IsRotSpeed").number, 0);
  EXPECT_EQ(Shown(form, "NumStars").text, "1000");
  // Size and name come from the store. The style 0 is the default because TextStyle failed, and
  // the character set 1 is the default because none was stored. One bad field does not discard the
  // rest of the font.
  EXPECT_EQ(MessageFont(form), (TDFont{9, "IPAGothic", 0, 1}));
  EXPECT_EQ(form.fontNameLabel, "IPAGothic");
  EXPECT_EQ(form.fontSizeLabel, "9");
}

TEST(DialogModel, FailedWriteStopsOkAndKeepsTheEarlierValues) {
  MemoryStore store;
  FormState form;
  ASSERT_EQ(LoadForm(store, form), std::nullopt);
  store.writeFails.insert("NumStars");
  EXPECT_EQ(MessageOf(StoreForm(store, form)), "'NumStars' の設定に失敗しました");
  // NumStars is the eleventh name in kStoreOrder, and the log includes the attempt that failed.
  // Nothing after it was tried.
  ASSERT_EQ(store.written.size(), 11u);
  EXPECT_EQ(store.written.back(), "NumStars");
  // Dissolve and CameraShake stand right before and right after NumStars. What was written before
  // the failure stays, with no rollback, and what follows was never written.
  EXPECT_EQ(Text(store, "Dissolve"), "1");
  EXPECT_EQ(store.Find(kConfigSection, "CameraShake"), nullptr);

  // The form stays open; OK again once the store works stores everything.
  store.writeFails.clear();
  // The log only grows, so without this the eleven names of the first attempt would precede the
  // twenty of the second.
  store.written.clear();
  EXPECT_EQ(StoreForm(store, form), std::nullopt);
  EXPECT_EQ(Writes(store), DefaultWrites());
}

TEST(DialogModel, SectionThatCannotBeCreatedStopsOkBeforeAnyWrite) {
  MemoryStore store;
  FormState form;
  ASSERT_EQ(LoadForm(store, form), std::nullopt);
  // Set only after the load, so that the failure belongs to OK alone.
  store.unreachable = true;
  EXPECT_EQ(MessageOf(StoreForm(store, form)), "ｷｰ Config の作成に失敗しました");
  EXPECT_TRUE(store.written.empty());
}

TEST(DialogModel, OkReportsWritesThatDoNotLast) {
  MemoryStore store;
  FormState form;
  ASSERT_EQ(LoadForm(store, form), std::nullopt);
  store.commitFails = true;
  // A failed commit is reported under WarpSpeed, the first setting in OK's order, and ShowFPS, the
  // last one, is not in the store afterwards.
  EXPECT_EQ(MessageOf(StoreForm(store, form)), "'WarpSpeed' の設定に失敗しました");
  EXPECT_EQ(store.Find(kConfigSection, "ShowFPS"), nullptr);
}

// The star count's spin edit, over 100..2000.
const SettingRange& StarRange() { return FindSetting("NumStars")->range; }

TEST(SpinEdit, ValueOfTheTypedText) {
  // Leading blanks and a plus sign are accepted, but anything after the digits, even a blank,
  // makes the text no number. Such text counts as the lower bound, 100. A number too long for an
  // integer ends at the bound on its own side: 2000 for the positive one, 100 for the negative
  // one.
  const std::pair<const char*, int> cases[] = {
      {"1500", 1500}, {"5000", 2000}, {"2000", 2000}, {"100", 100},   {"99", 100},
      {"50", 100},    {"-7", 100},    {"", 100},      {"abc", 100},   {"12a", 100},
      {"  1500", 1500}, {"+1500", 1500}, {"1500 ", 100}, {"-", 100},  {"99999999999999999999", 2000},
      {"-99999999999999999999", 100},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(SpinEditValue(StarRange(), text), value) << '"' << text << '"';
}

TEST(SpinEdit, LeavingTheFieldBringsANumberIntoRangeAndLeavesOtherText) {
  // A number is rewritten when it lies outside the range, but text that is no number stays as
  // typed, the empty text included. SpinEditValue still counts that text as 100, so the field may
  // show something other than what would be stored.
  const std::pair<const char*, const char*> cases[] = {
      {"5000", "2000"}, {"50", "100"}, {"-3", "100"}, {"1500", "1500"}, {"", ""}, {"abc", "abc"},
  };
  for (const auto& [text, after] : cases) EXPECT_EQ(SpinTextOnExit(StarRange(), text), after) << '"' << text << '"';
  EXPECT_EQ(SpinEditText(StarRange(), 5000), "2000");
  EXPECT_EQ(SpinEditText(StarRange(), -1), "100");
}

TEST(SpinEdit, ArrowsStepFromTheTypedNumberIntoRange) {
  // The step is added to the number as typed and only the result is clamped: 2001 - 1 gives 2000,
  // where clamping first would give 1999. In the same way 50 + 1 = 51 is raised to 100. Text that
  // is no number counts as 100 before the step, so one step up from the empty field gives 101, and
  // one step down from "abc" gives 99, which is raised to 100.
  const struct {
    const char* text;
    std::int32_t steps, value;
  } cases[] = {
      {"50", 1, 100},     {"5000", -1, 2000}, {"1500", 1, 1501},  {"1500", -1, 1499}, {"100", -1, 100},
      {"2000", 1, 2000},  {"99", 1, 100},     {"2001", -1, 2000}, {"", 1, 101},       {"abc", -1, 100},
      {"-7", 1, 100},     {"99999999999999999999", -1, 2000},     {"  150", -1, 149},
  };
  for (const auto& c : cases) EXPECT_EQ(SpinStepValue(StarRange(), c.text, c.steps), c.value) << '"' << c.text << "\" " << c.steps;
}

TEST(TrackBar, KeysMoveAsOnWindows) {
  using enum TrackBarKey;
  using enum ControlId;
  // Up and Left lower the position, Down and Right raise it, and Home and End go to the two ends.
  // The step depends on the bar: WarpSpeedBar moves by 1 for an arrow and by 2 for a page,
  // OrbitRadiusBar by 50 and 500. A move past an end stops there, as 2800 + 500 does at 3000.
  const struct {
    ControlId trackBar;
    std::int32_t position;
    TrackBarKey key;
    std::int32_t moved;
  } cases[] = {
      {WarpSpeedBar, 3, Up, 2},          {WarpSpeedBar, 3, Left, 2},
      {WarpSpeedBar, 3, Down, 4},        {WarpSpeedBar, 3, Right, 4},
      {WarpSpeedBar, 3, PageUp, 1},      {WarpSpeedBar, 3, PageDown, 5},
      {WarpSpeedBar, 1, PageUp, 0},      {WarpSpeedBar, 10, Down, 10},
      {WarpSpeedBar, 3, Home, 0},        {WarpSpeedBar, 3, End, 10},
      {OrbitRadiusBar, 500, Up, 450},    {OrbitRadiusBar, 500, PageDown, 1000},
      {OrbitRadiusBar, 2800, PageDown, 3000}, {CameraTurnBar, -18, PageUp, -20},
      {MessageSpeedBar, 1, Left, 1},        {MessageSpeedBar, 40, PageDown, 40},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrackBarKeyPosition(TrackBarRangeOf(c.trackBar), c.position, c.key), c.moved)
        << c.position << " key " << static_cast<int>(c.key);
  }
}

TEST(FormLayout, TabStopsFollowTheFormsTabOrderAndLabelsPrecedeTheirControls) {
  using enum ControlId;
  const std::vector<ControlId> expectedStops = {
      WarpSpeedBar, CameraTurnBar, CameraSpeedButton, CameraInitialButton, DissolveBox, ShakeBox, StarColorButton,
      BackColorButton, StarCountSpin, OrbitRadiusBar, OrbitTurnBar, OrbitSpeedButton, OrbitInitialButton,
      FlyingMirelButton, FlyingToviButton, FlyingBothButton, ShowMessageBox, FontButton, MessageEdit,
      MessageSpeedBar, ShowFpsBox, OkButton, CancelButton,
  };
  // The tab order is the order of creation, so the stops are collected by walking CreationOrder
  // and keeping the controls that IsTabStop accepts.
  const std::vector<ControlId> order = CreationOrder();
  ASSERT_EQ(order.size(), FormControls().size());
  std::vector<ControlId> stops;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const ControlSpec& c = ControlOf(order[i]);
    if (IsTabStop(c)) stops.push_back(c.id);
    if (c.focusControl != None) {
      // The check must stop the test: a label that came last would have no control after it, and
      // the next line would read past the end.
      ASSERT_LT(i + 1, order.size());
      EXPECT_EQ(order[i + 1], c.focusControl);
    }
    // A parent comes before its children.
    if (c.parent != None) {
      // If the parent were not in the order at all, find would return the end, whose distance is
      // the full size and never below i, so that case fails too.
      EXPECT_LT(std::find(order.begin(), order.end(), c.parent) - order.begin(), static_cast<long>(i));
    }
  }
  EXPECT_EQ(stops, expectedStops);
}

// A control lies inside its parent, and so, on the form, at its parent's place plus its own.
TEST(FormLayout, NestedControlsArePlacedWithinTheirParentsAndTheForm) {
  for (const ControlSpec& c : FormControls()) {
    SCOPED_TRACE(static_cast<int>(c.id));
    // c.rect is relative to the parent, while FormRect gives the place on the form. The limits of
    // the form are therefore checked on f and those of the parent on c.rect.
    const ControlRect f = FormRect(c.id);
    EXPECT_GE(c.rect.left, 0);
    EXPECT_GE(c.rect.top, 0);
    EXPECT_LE(f.left + f.width, kFormClientWidth);
    EXPECT_LE(f.top + f.height, kFormClientHeight);
    if (c.parent == ControlId::None) {
      EXPECT_EQ(f.left, c.rect.left);
      EXPECT_EQ(f.top, c.rect.top);
      // A control placed straight on the form has no parent to look up, so the checks below do not
      // apply to it.
      continue;
    }
    const ControlRect parent = ControlOf(c.parent).rect;
    EXPECT_LE(c.rect.left + c.rect.width, parent.width);
    EXPECT_LE(c.rect.top + c.rect.height, parent.height);
    // The parent's own place on the form is used rather than its rect, so the offsets add up
    // through any depth of nesting.
    const ControlRect onForm = FormRect(c.parent);
    EXPECT_EQ(f.left, onForm.left + c.rect.left);
    EXPECT_EQ(f.top, onForm.top + c.rect.top);
  }
}

TEST(RadioGroups, HoldEveryRadioButtonOfTheLayoutOnce) {
  using enum ControlId;
  const std::vector<std::vector<ControlId>> expected = {
      {CameraSpeedButton, CameraInitialButton}, {OrbitSpeedButton, OrbitInitialButton}, {FlyingMirelButton, FlyingToviButton, FlyingBothButton}};
  std::vector<std::vector<ControlId>> groups;
  // The buttons are compared in order because their position in the group is the number the form
  // holds: FlyingToviButton is at index 1, so it stands for the value 1.
  for (const RadioGroup& group : RadioGroups()) groups.emplace_back(group.buttons.begin(), group.buttons.end());
  EXPECT_EQ(groups, expected);
  // A button added to the layout but to no group would exclude nothing.
  for (const ControlSpec& c : FormControls()) {
    if (c.kind != ControlKind::RadioButton) continue;
    // Counted over all groups together, so a button in two groups fails just as one in none does.
    std::size_t found = 0;
    for (const RadioGroup& group : RadioGroups()) found += std::ranges::count(group.buttons, c.id);
    EXPECT_EQ(found, 1u) << static_cast<int>(c.id);
  }
}

TEST(RadioGroups, MapTheCheckedButtonToItsSetting) {
  // Each row selects one button index in one group of an untouched form; -1 selects
  // nothing (for a pair: neither the speed nor the initial-position button).
  const struct {
    std::size_t group;
    std::int32_t index;
    std::int32_t cameraTurn, charOrbit, flightChar;
  } cases[] = {
      {0, -1, -1, -1, -1}, {0, 0, 0, -1, -1},  {0, 1, 1, -1, -1}, {0, 2, -1, -1, -1},
      {1, 0, -1, 0, -1},   {1, 1, -1, 1, -1},  {2, -1, -1, -1, -1}, {2, 0, -1, -1, 0},
      {2, 1, -1, -1, 1},   {2, 2, -1, -1, 2},  {2, 3, -1, -1, -1}, {2, -5, -1, -1, -1},
  };
  const std::span<const RadioGroup> groups = RadioGroups();
  // The pointers themselves are compared: each group must refer to the very row of the setting
  // table and not to a copy of it.
  EXPECT_EQ(groups[0].setting, FindSetting("IsRotSpeed"));
  EXPECT_EQ(groups[1].setting, FindSetting("IsMirelRot"));
  EXPECT_EQ(groups[2].setting, FindSetting("FlyingChars"));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " index " << c.index);
    FormState state;
    // Only this group's number may change. The other two must still hold the -1 of an untouched
    // form, which the three checks below confirm.
    groups[c.group].Select(state, c.index);
    EXPECT_EQ(Shown(state, "IsRotSpeed").number, c.cameraTurn);
    EXPECT_EQ(Shown(state, "IsMirelRot").number, c.charOrbit);
    EXPECT_EQ(Shown(state, "FlyingChars").number, c.flightChar);
    // Reading the state back checks the same button, or none outside the group.
    const bool inGroup = c.index >= 0 && c.index < static_cast<std::int32_t>(groups[c.group].buttons.size());
    EXPECT_EQ(groups[c.group].Selected(state), inGroup ? c.index : -1);
  }
}

TEST(RadioGroups, ShowNoButtonForAnItemOutsideTheGroup) {
  const RadioGroup& flight = RadioGroups()[2];
  for (const std::int32_t item : {-7, -1, 3, 100}) {
    FormState state;
    // The number is set directly, since going through Select would not leave a value such as 100
    // in the form. With three buttons, 3 is the first index past the end. The value -1 can also
    // come from the store, where it is in range for FlyingChars.
    Shown(state, "FlyingChars").number = item;
    EXPECT_EQ(flight.Selected(state), -1) << item;
  }
}

TEST(RadioGroups, TabReachesTheCheckedButtonOrTheFirst) {
  using enum ControlId;
  const std::span<const RadioGroup> groups = RadioGroups();
  const struct {
    std::size_t group;
    std::int32_t checked;
    ControlId stop;
  } cases[] = {
      {0, -1, CameraSpeedButton},     {0, 0, CameraSpeedButton},      {0, 1, CameraInitialButton},    {1, 1, OrbitInitialButton},
      {2, -1, FlyingMirelButton}, {2, 1, FlyingToviButton},   {2, 2, FlyingBothButton},   {2, 3, FlyingMirelButton},
  };
  for (const auto& c : cases) {
    // With no button checked (-1), or an index past the group (3), the stop falls back to the
    // first button, so the group can still be reached with the keyboard.
    EXPECT_EQ(RadioTabStop(groups[c.group], c.checked), c.stop) << c.group << " " << c.checked;
  }
}

}  // namespace
}  // namespace sq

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
#include "dialog/FormLayout.h"
#include "dialog/FormStore.h"
#include "dialog/RadioGroups.h"
#include "settings/MemoryStore.h"
#include "settings/SettingsStore.h"

namespace sq {
namespace {

// The values a store took, with their texts, in the order they were written.
std::vector<std::pair<std::string, std::string>> Writes(const MemoryStore& store) {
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

void PutOther(MemoryStore& store, std::string_view name) {
  store.Put(kConfigSection, name, ValueType::Other, std::string_view("\x88\x13\0\0", 4));
}

const std::vector<std::pair<std::string, std::string>> kDefaultWrites = {
    {"WarpSpeed", "3"},       {"RotSpeed", "5"},        {"IsRotSpeed", "1"},
    {"MirelRadius", "500"},   {"MirelRotSpd", "5"},     {"FlyingChars", "2"},
    {"IsMirelRot", "1"},      {"BackColor", "8388608"}, {"LineColor", "16777215"},
    {"Dissolve", "1"},        {"NumStars", "1000"},     {"CameraShake", "1"},
    {"MessageShow", "0"},     {"MessageText", "Glimmerfall"},
    {"TextSpeed", "5"},       {"TextSize", "24"},       {"TextName", "ＭＳ ゴシック"},
    {"TextSet", "1"},         {"TextStyle", "0"},       {"ShowFPS", "0"},
};

std::string DefaultWrite(std::string_view name) {
  for (const auto& [n, text] : kDefaultWrites) {
    if (n == name) return text;
  }
  return "(no such setting)";
}

TEST(DialogModel, FirstRunShowsDefaultsAndOkStoresAllTwentyInOrder) {
  MemoryStore store;
  FormState form;
  EXPECT_EQ(LoadForm(store, form), std::nullopt);

  EXPECT_EQ(form.tbrWarpSpeed, 3);
  EXPECT_EQ(form.tbrRotSpeed, 5);
  EXPECT_EQ(form.CameraTurn, PairChoice::Speed);
  EXPECT_EQ(form.tbrMirelRadius, 500);
  EXPECT_EQ(form.tbrMirelRot, 5);
  EXPECT_EQ(form.CharOrbit, PairChoice::Speed);
  EXPECT_EQ(form.rgpFlightChar, 2);
  EXPECT_EQ(form.shpBackColor, 0x800000u);
  EXPECT_EQ(form.shpLineColor, 0xFFFFFFu);
  EXPECT_TRUE(form.chkDissolve);
  EXPECT_TRUE(form.cbxShake);
  EXPECT_EQ(form.speNumStars, "1000");
  EXPECT_FALSE(form.chkShowTelop);
  EXPECT_EQ(form.edtTelopString, "Glimmerfall");
  EXPECT_EQ(form.tbrTextSpeed, 5);
  EXPECT_EQ(form.lblFontName, "ＭＳ ゴシック");
  EXPECT_EQ(form.lblFontSize, "24");
  EXPECT_FALSE(form.chkShowFPS);
  EXPECT_TRUE(store.written.empty()) << "loading must write nothing";

  EXPECT_EQ(StoreForm(store, form), std::nullopt);
  EXPECT_EQ(Writes(store), kDefaultWrites);
}

// A stored text, what OK writes back after loading it untouched.
struct RewriteCase {
  const char* name;
  const char* stored;
  const char* rewritten;
};

class DialogRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(DialogRewrite, LoadedValueIsBroughtIntoRangeAndWrittenBack) {
  const RewriteCase& c = GetParam();
  MemoryStore store;
  store.Put(kConfigSection, c.name, c.stored);
  FormState form;
  ASSERT_EQ(LoadForm(store, form), std::nullopt);
  ASSERT_EQ(StoreForm(store, form), std::nullopt);
  EXPECT_EQ(Text(store, c.name), c.rewritten);
}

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
      return std::string(info.param.name) + "_" + std::to_string(info.index);
    });

TEST(DialogModel, ChosenFontAndEditedControlsAreStored) {
  MemoryStore store;
  FormState form;
  ASSERT_EQ(LoadForm(store, form), std::nullopt);
  SetDlgFont(form, TDFont{9, "IPAGothic", fsBold | fsStrikeOut, 128});
  EXPECT_EQ(form.lblFontName, "IPAGothic");
  EXPECT_EQ(form.lblFontSize, "9");
  form.CameraTurn = PairChoice::Initial;
  form.speNumStars = "";
  form.shpLineColor = 0x00FF00;
  ASSERT_EQ(StoreForm(store, form), std::nullopt);
  EXPECT_EQ(Text(store, "TextSize"), "9");
  EXPECT_EQ(Text(store, "TextName"), "IPAGothic");
  EXPECT_EQ(Text(store, "TextStyle"), "9");
  EXPECT_EQ(Text(store, "TextSet"), "128");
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
  for (const auto& [failing, unused] : kOwnValues) {
    SCOPED_TRACE(failing);
    MemoryStore store;
    for (const auto& [name, text] : kOwnValues) store.Put(kConfigSection, name, text);
    PutOther(store, failing);
    FormState form;
    EXPECT_EQ(LoadForm(store, form), "'" + failing + "' のﾃﾞｰﾀ型が不正です");
    EXPECT_TRUE(store.written.empty()) << "loading must write nothing";

    store.sections.at(std::string(kConfigSection)).erase(failing);
    ASSERT_EQ(StoreForm(store, form), std::nullopt);
    for (const auto& [name, text] : kOwnValues) {
      const std::string expected = name == failing ? DefaultWrite(name) : text;
      EXPECT_EQ(Text(store, name), expected) << name;
    }
  }
}

TEST(DialogModel, LoadErrorsShowTheFirstMessageAndTheLabelsTheLoadedFont) {
  MemoryStore store;
  store.Put(kConfigSection, "TextName", "IPAGothic");
  store.Put(kConfigSection, "TextSize", "9");
  store.Put(kConfigSection, "IsRotSpeed", "0");
  store.readFails.insert("IsRotSpeed");
  PutOther(store, "NumStars");
  PutOther(store, "TextStyle");
  FormState form;
  EXPECT_EQ(LoadForm(store, form), "'IsRotSpeed' の取得に失敗しました");
  EXPECT_EQ(form.CameraTurn, PairChoice::Speed);
  EXPECT_EQ(form.speNumStars, "1000");
  EXPECT_EQ(form.DlgFont, (TDFont{9, "IPAGothic", 0, 1}));
  EXPECT_EQ(form.lblFontName, "IPAGothic");
  EXPECT_EQ(form.lblFontSize, "9");
}

TEST(DialogModel, FailedWriteStopsOkAndKeepsTheEarlierValues) {
  MemoryStore store;
  FormState form;
  ASSERT_EQ(LoadForm(store, form), std::nullopt);
  store.writeFails.insert("NumStars");
  EXPECT_EQ(StoreForm(store, form), "'NumStars' の設定に失敗しました");
  ASSERT_EQ(store.written.size(), 11u);
  EXPECT_EQ(store.written.back(), "NumStars");
  EXPECT_EQ(Text(store, "Dissolve"), "1");
  EXPECT_EQ(store.Find(kConfigSection, "CameraShake"), nullptr);

  // The form stays open; OK again once the store works stores everything.
  store.writeFails.clear();
  store.written.clear();
  EXPECT_EQ(StoreForm(store, form), std::nullopt);
  EXPECT_EQ(Writes(store), kDefaultWrites);
}

TEST(DialogModel, SectionThatCannotBeCreatedStopsOkBeforeAnyWrite) {
  MemoryStore store;
  FormState form;
  ASSERT_EQ(LoadForm(store, form), std::nullopt);
  store.unreachable = true;
  EXPECT_EQ(StoreForm(store, form), "ｷｰ Config の作成に失敗しました");
  EXPECT_TRUE(store.written.empty());
}

TEST(DialogModel, OkReportsWritesThatDoNotLast) {
  MemoryStore store;
  FormState form;
  ASSERT_EQ(LoadForm(store, form), std::nullopt);
  store.commitFails = true;
  EXPECT_EQ(StoreForm(store, form), "'WarpSpeed' の設定に失敗しました");
  EXPECT_EQ(store.Find(kConfigSection, "ShowFPS"), nullptr);
}

TEST(SpinEdit, ValueOfTheTypedText) {
  const std::pair<const char*, int> cases[] = {
      {"1500", 1500}, {"5000", 2000}, {"2000", 2000}, {"100", 100},   {"99", 100},
      {"50", 100},    {"-7", 100},    {"", 100},      {"abc", 100},   {"12a", 100},
      {"  1500", 1500}, {"+1500", 1500}, {"1500 ", 100}, {"-", 100},  {"99999999999999999999", 2000},
      {"-99999999999999999999", 100},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(SpinEditValue(text), value) << '"' << text << '"';
}

TEST(SpinEdit, LeavingTheFieldBringsANumberIntoRangeAndLeavesOtherText) {
  const std::pair<const char*, const char*> cases[] = {
      {"5000", "2000"}, {"50", "100"}, {"-3", "100"}, {"1500", "1500"}, {"", ""}, {"abc", "abc"},
  };
  for (const auto& [text, after] : cases) EXPECT_EQ(SpinTextOnExit(text), after) << '"' << text << '"';
  EXPECT_EQ(SpinEditText(5000), "2000");
  EXPECT_EQ(SpinEditText(-1), "100");
}

TEST(SpinEdit, ArrowsStepFromTheTypedNumberIntoRange) {
  const struct {
    const char* text;
    std::int32_t steps, value;
  } cases[] = {
      {"50", 1, 100},     {"5000", -1, 2000}, {"1500", 1, 1501},  {"1500", -1, 1499}, {"100", -1, 100},
      {"2000", 1, 2000},  {"99", 1, 100},     {"2001", -1, 2000}, {"", 1, 101},       {"abc", -1, 100},
      {"-7", 1, 100},     {"99999999999999999999", -1, 2000},     {"  150", -1, 149},
  };
  for (const auto& c : cases) EXPECT_EQ(SpinStepValue(c.text, c.steps), c.value) << '"' << c.text << "\" " << c.steps;
}

TEST(TrackBar, KeysMoveAsOnWindows) {
  using enum TrackBarKey;
  const struct {
    const TrackBarRange* range;
    std::int32_t position;
    TrackBarKey key;
    std::int32_t moved;
  } cases[] = {
      {&kWarpSpeedRange, 3, Up, 2},          {&kWarpSpeedRange, 3, Left, 2},
      {&kWarpSpeedRange, 3, Down, 4},        {&kWarpSpeedRange, 3, Right, 4},
      {&kWarpSpeedRange, 3, PageUp, 1},      {&kWarpSpeedRange, 3, PageDown, 5},
      {&kWarpSpeedRange, 1, PageUp, 0},      {&kWarpSpeedRange, 10, Down, 10},
      {&kWarpSpeedRange, 3, Home, 0},        {&kWarpSpeedRange, 3, End, 10},
      {&kMirelRadiusRange, 500, Up, 450},    {&kMirelRadiusRange, 500, PageDown, 1000},
      {&kMirelRadiusRange, 2800, PageDown, 3000}, {&kRotSpeedRange, -18, PageUp, -20},
      {&kTextSpeedRange, 1, Left, 1},        {&kTextSpeedRange, 40, PageDown, 40},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrackBarKeyPosition(*c.range, c.position, c.key), c.moved)
        << c.position << " key " << static_cast<int>(c.key);
  }
}

TEST(FormLayout, TabStopsFollowTheFormsTabOrderAndLabelsPrecedeTheirControls) {
  using enum ControlId;
  const std::vector<ControlId> expectedStops = {
      tbrWarpSpeed, tbrRotSpeed, rdbIsSpeed, rdbIsInitial, chkDissolve, cbxShake, btnStarChange,
      btnBackChange, speNumStars, tbrMirelRadius, tbrMirelRot, rdbChrSpeed, rdbChrInitial,
      rgpFlightMirel, rgpFlightTovi, rgpFlightBoth, chkShowTelop, btnTelopFont, edtTelopString,
      tbrTextSpeed, chkShowFPS, btnOK, btnCancel,
  };
  const std::vector<ControlId> order = CreationOrder();
  ASSERT_EQ(order.size(), FormControls().size());
  std::vector<ControlId> stops;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const ControlSpec& c = ControlOf(order[i]);
    if (IsTabStop(c)) stops.push_back(c.id);
    if (c.focusControl != None) {
      ASSERT_LT(i + 1, order.size());
      EXPECT_EQ(order[i + 1], c.focusControl);
    }
    // A parent comes before its children.
    if (c.parent != None) {
      EXPECT_LT(std::find(order.begin(), order.end(), c.parent) - order.begin(), static_cast<long>(i));
    }
  }
  EXPECT_EQ(stops, expectedStops);
}

TEST(FormLayout, NestedControlsArePlacedWithinTheForm) {
  EXPECT_EQ(ControlOf(ControlId::tbrRotSpeed).parent, ControlId::gbxCamera);
  const ControlRect r = FormRect(ControlId::tbrRotSpeed);
  EXPECT_EQ(r.left, 8 + 8 + 88);
  EXPECT_EQ(r.top, 0 + 32 + 33);
  for (const ControlSpec& c : FormControls()) {
    const ControlRect f = FormRect(c.id);
    EXPECT_LE(f.left + f.width, kFormClientWidth) << static_cast<int>(c.id);
    EXPECT_LE(f.top + f.height, kFormClientHeight) << static_cast<int>(c.id);
  }
}

TEST(RadioGroups, HoldEveryRadioButtonOfTheLayoutOnce) {
  using enum ControlId;
  const std::vector<std::vector<ControlId>> expected = {
      {rdbIsSpeed, rdbIsInitial}, {rdbChrSpeed, rdbChrInitial}, {rgpFlightMirel, rgpFlightTovi, rgpFlightBoth}};
  std::vector<std::vector<ControlId>> groups;
  for (const RadioGroup& group : RadioGroups()) groups.emplace_back(group.buttons.begin(), group.buttons.end());
  EXPECT_EQ(groups, expected);
  // A button added to the layout but to no group would exclude nothing.
  for (const ControlSpec& c : FormControls()) {
    if (c.kind != ControlKind::RadioButton) continue;
    std::size_t found = 0;
    for (const RadioGroup& group : RadioGroups()) found += std::ranges::count(group.buttons, c.id);
    EXPECT_EQ(found, 1u) << static_cast<int>(c.id);
  }
}

TEST(RadioGroups, MapTheCheckedButtonToItsSetting) {
  using enum PairChoice;
  // Each row selects one button index in one group of an untouched form.
  const struct {
    std::size_t group;
    std::int32_t index;
    PairChoice cameraTurn;
    PairChoice charOrbit;
    std::int32_t flightChar;
  } cases[] = {
      {0, -1, Neither, Neither, -1}, {0, 0, Speed, Neither, -1},   {0, 1, Initial, Neither, -1},
      {0, 2, Neither, Neither, -1},  {1, 0, Neither, Speed, -1},   {1, 1, Neither, Initial, -1},
      {2, -1, Neither, Neither, -1}, {2, 0, Neither, Neither, 0},  {2, 1, Neither, Neither, 1},
      {2, 2, Neither, Neither, 2},   {2, 3, Neither, Neither, -1}, {2, -5, Neither, Neither, -1},
  };
  const std::span<const RadioGroup> groups = RadioGroups();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " index " << c.index);
    FormState state;
    groups[c.group].select(state, c.index);
    EXPECT_EQ(state.CameraTurn, c.cameraTurn);
    EXPECT_EQ(state.CharOrbit, c.charOrbit);
    EXPECT_EQ(state.rgpFlightChar, c.flightChar);
    // Reading the state back checks the same button, or none outside the group.
    const bool inGroup = c.index >= 0 && c.index < static_cast<std::int32_t>(groups[c.group].buttons.size());
    EXPECT_EQ(groups[c.group].selected(state), inGroup ? c.index : -1);
  }
}

TEST(RadioGroups, ShowNoButtonForAnItemOutsideTheGroup) {
  const RadioGroup& flight = RadioGroups()[2];
  for (const std::int32_t item : {-7, -1, 3, 100}) {
    FormState state;
    state.rgpFlightChar = item;
    EXPECT_EQ(flight.selected(state), -1) << item;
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
      {0, -1, rdbIsSpeed},     {0, 0, rdbIsSpeed},      {0, 1, rdbIsInitial},    {1, 1, rdbChrInitial},
      {2, -1, rgpFlightMirel}, {2, 1, rgpFlightTovi},   {2, 2, rgpFlightBoth},   {2, 3, rgpFlightMirel},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RadioTabStop(groups[c.group], c.checked), c.stop) << c.group << " " << c.checked;
  }
}

}  // namespace
}  // namespace sq

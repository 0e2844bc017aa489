// The settings table against itself and the store: each row names a setting of its own,
// its default lies in its range, its field is its own, and each value within the range
// goes through the store and back unchanged.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "settings/MemoryStore.h"
#include "settings/SettingTable.h"
#include "settings/SettingsStore.h"

namespace sq {
namespace {

// Characters of UTF-8 text.
std::int32_t Characters(std::string_view text) {
  std::int32_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// A value of the row at the given end of its range: a number, or a text of that many
// characters (two bytes each, to count characters rather than bytes).
SettingValue ValueAt(const SettingRow& row, std::int32_t end) {
  if (row.form != StoredForm::Text) return {end, {}};
  std::string text;
  for (std::int32_t i = 0; i < end; ++i) text += "é";
  return {0, text};
}

TEST(SettingTable, KeysFieldsAndOptionNamesAreEachUsedOnce) {
  std::set<std::string_view> keys, optionNames;
  for (const SettingRow& row : SettingTable()) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(keys.insert(row.key).second) << "two rows share the key";
    EXPECT_EQ(FindSetting(row.key), &row);
    EXPECT_EQ(&SettingTable()[SettingIndex(row)], &row);
    for (const OptionSpec& option : row.options) {
      if (!option.name.empty()) {
        EXPECT_TRUE(optionNames.insert(option.name).second) << option.name;
      }
    }
  }
  EXPECT_EQ(FindSetting("Config"), nullptr);
  EXPECT_EQ(FindSetting("numstars"), nullptr);
}

TEST(SettingTable, SettingAFieldLeavesEveryOtherRowsFieldAlone) {
  for (const SettingRow& row : SettingTable()) {
    SCOPED_TRACE(row.key);
    TSQOption options = DefaultOptions();
    const SettingValue changed = row.form == StoredForm::Text ? SettingValue{0, "changed"}
                                                             : SettingValue{DefaultValue(row).number ^ 1, {}};
    SetFieldValue(row, options, changed);
    EXPECT_EQ(FieldValue(row, options), changed);
    for (const SettingRow& other : SettingTable()) {
      if (&other != &row) {
        EXPECT_EQ(FieldValue(other, options), DefaultValue(other)) << other.key;
      }
    }
  }
}

TEST(SettingTable, EveryDefaultLiesInItsRange) {
  for (const SettingRow& row : SettingTable()) {
    SCOPED_TRACE(row.key);
    ASSERT_LE(row.range.low, row.range.high);
    const std::int32_t measure = row.form == StoredForm::Text ? Characters(row.defaultText) : row.defaultNumber;
    EXPECT_GE(measure, row.range.low);
    EXPECT_LE(measure, row.range.high);
  }
}

TEST(SettingTable, EachSequenceListsEveryRowOnce) {
  for (SettingSequence sequence : {SettingSequence::Load, SettingSequence::DialogLoad, SettingSequence::DialogStore,
                                   SettingSequence::Help}) {
    const std::span<const SettingRow* const> rows = SettingsIn(sequence);
    EXPECT_EQ(std::set<const SettingRow*>(rows.begin(), rows.end()).size(), SettingTable().size());
  }
  // The saver loads in the table's own order.
  const std::span<const SettingRow* const> load = SettingsIn(SettingSequence::Load);
  for (std::size_t i = 0; i < load.size(); ++i) EXPECT_EQ(load[i], &SettingTable()[i]);
}

// Each row's field at the low and at the high end of its range, stored and loaded again.
TEST(SettingTable, ValuesAtTheEndsOfEachRangeGoThroughTheStoreUnchanged) {
  for (const bool high : {false, true}) {
    TSQOption written = DefaultOptions();
    for (const SettingRow& row : SettingTable()) {
      // A colour takes any 32-bit pattern; the ends are its extremes.
      SetFieldValue(row, written, ValueAt(row, high ? row.range.high : row.range.low));
    }
    MemoryStore store;
    for (const SettingRow& row : SettingTable()) WriteSetting(store, row, FieldValue(row, written));
    const TSQOption read = LoadOptions(store);
    for (const SettingRow& row : SettingTable()) {
      EXPECT_EQ(FieldValue(row, read), FieldValue(row, written)) << row.key << (high ? " high" : " low");
    }
  }
}

TEST(SettingTable, OnlyTheStoredFormsBitsCount) {
  const struct {
    const char* key;
    const char* stored;
    std::int32_t read;
  } cases[] = {
      {"TextSet", "300", 44},    {"TextSet", "-1", 255},     {"TextStyle", "31", 15},
      {"TextStyle", "-16", 0},   {"NumStars", "-16", -16},   {"IsRotSpeed", "-16", 1},
      {"BackColor", "$FFFFFFFF", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    const SettingRow* row = FindSetting(c.key);
    ASSERT_NE(row, nullptr);
    MemoryStore store;
    store.Put(kConfigSection, c.key, c.stored);
    EXPECT_EQ(ReadSetting(store, *row).number, c.read);
    // Writing keeps only the bits that count, too.
    WriteSetting(store, *row, {INT_MIN | c.read, {}});
    EXPECT_EQ(ReadSetting(store, *row).number, row->form == StoredForm::Integer ? (INT_MIN | c.read) : c.read);
  }
}

}  // namespace
}  // namespace sq

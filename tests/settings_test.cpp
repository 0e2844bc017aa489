// The store's reading and writing rules, the defaults, and the errors it raises, over
// an in-memory store that can play every failure.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "settings/MemoryStore.h"
#include "settings/SettingTable.h"
#include "settings/SettingsStore.h"
#include "tests/StoreErrorOf.h"

namespace sq {
namespace {

using namespace std::string_literals;

constexpr std::string_view kSection = kConfigSection;

// Every setting of the table at its row's default.
void ExpectDefaults(const TSQOption& o) {
  // EXPECT lets the loop go on after a mismatch, so one run names all the keys that are off.
  for (const SettingRow& row : SettingTable()) EXPECT_EQ(FieldValue(row, o), DefaultValue(row)) << row.key;
}

TEST(LoadOptions, FirstRunGivesEveryDefaultAndWritesNothing) {
  MemoryStore store;
  ExpectDefaults(LoadOptions(store));
  // Loading must not even create the section; an empty list of written values alone would not show
  // that.
  EXPECT_TRUE(store.sections.empty());
  EXPECT_TRUE(store.written.empty());
}

TEST(LoadOptions, UnreachableStoreGivesEveryDefault) {
  MemoryStore store;
  // The 9 differs from the default of 3, so a load that still got through to the store would be
  // noticed. An unreachable store counts as a first run and raises no error.
  store.Put(kSection, "WarpSpeed", "9");
  store.unreachable = true;
  ExpectDefaults(LoadOptions(store));
}

// Loading doesn't apply the ranges of the command line: 50 stars and a FlyingChars of 7 come
// through as stored. The charset keeps its low eight bits, 300 - 256 = 44, and the style its low
// four, 31 & 15 = 15, which is all four styles at once.
TEST(LoadOptions, PassesValuesThroughExceptCharsetAndStyle) {
  MemoryStore store;
  store.Put(kSection, "NumStars", "50");
  store.Put(kSection, "MirelRadius", "-1");
  store.Put(kSection, "BackColor", "$FFFFFFFF");
  store.Put(kSection, "LineColor", "255");
  store.Put(kSection, "IsRotSpeed", "0");
  store.Put(kSection, "MessageShow", "-1");
  // An empty text that is present counts as a value, so it must not be replaced by the default
  // message.
  store.Put(kSection, "MessageText", "");
  store.Put(kSection, "TextName", "IPAGothic");
  store.Put(kSection, "TextSet", "300");
  store.Put(kSection, "TextStyle", "31");
  store.Put(kSection, "FlyingChars", "7");
  const TSQOption o = LoadOptions(store);
  EXPECT_EQ(o.NumStars, 50);
  EXPECT_EQ(o.MirelRadius, -1);
  EXPECT_EQ(o.BackColor, 0xFFFFFFFFu);
  EXPECT_EQ(o.LineColor, 255u);
  EXPECT_FALSE(o.IsRotSpeed);
  EXPECT_TRUE(o.MessageShow);
  EXPECT_EQ(o.MessageText, "");
  EXPECT_EQ(o.TextFont.Name, "IPAGothic");
  EXPECT_EQ(o.TextFont.Charset, 44);
  EXPECT_EQ(o.TextFont.Style, FontStyle::kBold | FontStyle::kItalic | FontStyle::kUnderline | FontStyle::kStrikeOut);
  EXPECT_EQ(o.FlyingChars, 7);
  EXPECT_EQ(o.WarpSpeed, 3);  // untouched values keep their defaults
}

TEST(LoadOptions, StopsAtTheFirstFailingValueInReadingOrder) {
  MemoryStore store;
  // "NumStars" is read before "TextName", so its error is the one raised.
  store.Put(kSection, "TextName", ValueType::Other, "\x01\x00\x00\x00"s);
  store.Put(kSection, "NumStars", ValueType::Other, "\x32\x00\x00\x00"s);
  // The message says that the data type of 'NumStars' is invalid. TextName was put into the store
  // first and is just as bad, so the order of storing plays no part in which error comes out.
  EXPECT_EQ(ErrorOf([&] { LoadOptions(store); }), "'NumStars' のﾃﾞｰﾀ型が不正です");
}

TEST(ReadIntValue, ConvertsTheStoredText) {
  // Leading spaces and a sign go with decimal numbers; "$" or "0x" must come first and takes
  // neither. Hexadecimal covers 32 bits and wraps to a signed number, so $FFFFFFFF is -1, while
  // $100000000 needs a 33rd bit and is refused. Leading zeros don't count towards that limit. The
  // text ends at a zero byte, so "12\0junk" is 12, but a trailing space spoils the number.
  const struct {
    std::string text;
    std::int32_t value;  // 77 is the default
  } cases[] = {
      {"0x1F", 31},         {"0X1f", 31},         {"$1F", 31},          {"0x0", 0},
      {"  12", 12},         {"+7", 7},            {"007", 7},           {"-0", 0},
      {"-2147483648", INT_MIN}, {"2147483647", INT_MAX}, {"$FFFFFFFF", -1}, {"$000000001F", 31},
      {"12\0junk"s, 12},    {"12 ", 77},          {"\t12", 77},         {"1 2", 77},
      {"0x", 77},           {" 0x1F", 77},        {"0x-5", 77},         {"-0x10", 77},
      {"-$10", 77},         {"+$10", 77},         {"$", 77},            {"$100000000", 77},
      {"1e3", 77},          {"2147483648", 77},   {"-2147483649", 77},  {"99999999999999999999", 77},
      {"+", 77},            {"-", 77},            {"", 77},             {" ", 77},
      {"\xEF\xBC\x91", 77},  // a full-width 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    MemoryStore store;
    store.Put(kSection, "NumStars", c.text);
    // No text in the table spells 77, so getting it back can only mean that the default was used.
    EXPECT_EQ(ReadIntValue(store, kSection, "NumStars", 77), c.value);
  }
}

TEST(ReadBoolValue, NonZeroIsTrueAndNoNumberGivesTheDefault) {
  // Both defaults are needed to tell the cases apart: a number gives the same answer twice, while
  // text such as "yes", or even "true", is no number and just follows the default.
  const struct {
    std::string text;
    bool whenDefaultTrue, whenDefaultFalse;
  } cases[] = {
      {"1", true, true},   {"2", true, true},     {"-1", true, true}, {"0", false, false},
      {"yes", true, false}, {"", true, false},    {"true", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    MemoryStore store;
    store.Put(kSection, "ShowFPS", c.text);
    EXPECT_EQ(ReadBoolValue(store, kSection, "ShowFPS", true), c.whenDefaultTrue);
    EXPECT_EQ(ReadBoolValue(store, kSection, "ShowFPS", false), c.whenDefaultFalse);
  }
}

TEST(ReadTextValue, TakesTheDataUpToTheFirstZeroByte) {
  // The `s` suffix makes a std::string that keeps the embedded zero byte; a plain literal would be
  // cut there before it reached the store. The %HOME% case shows that an expandable string is
  // returned as stored, without expansion.
  const struct {
    ValueType type;
    std::string data;
    std::string text;
  } cases[] = {
      {ValueType::String, "Hello", "Hello"},
      {ValueType::String, "Hello\0"s, "Hello"},
      {ValueType::String, "He\0llo"s, "He"},
      {ValueType::String, "", ""},
      {ValueType::ExpandString, "%HOME%\\x", "%HOME%\\x"},
      {ValueType::Other, "", ""},  // empty data of any type is the empty text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("data \"" + c.data + "\"");
    MemoryStore store;
    store.Put(kSection, "MessageText", c.type, c.data);
    EXPECT_EQ(ReadTextValue(store, kSection, "MessageText", "Glimmerfall"), c.text);
  }
}

TEST(ReadTextValue, MissingValueGivesTheDefaultAndUnknownSizeTheEmptyText) {
  MemoryStore store;
  EXPECT_EQ(ReadTextValue(store, kSection, "MessageText", "Glimmerfall"), "Glimmerfall");
  store.Put(kSection, "MessageText", "Hello");
  // The value exists but its size can't be found out. As text that gives the empty string, not the
  // default; the integer reader then finds no number in it and falls back to its own default.
  store.sizeFails.insert("MessageText");
  EXPECT_EQ(ReadTextValue(store, kSection, "MessageText", "Glimmerfall"), "");
  EXPECT_EQ(ReadIntValue(store, kSection, "MessageText", 77), 77);
}

TEST(ReadValue, RaisesTheStoreErrors) {
  MemoryStore store;
  store.Put(kSection, "NumStars", ValueType::Other, "\xD0\x07\x00\x00"s);
  // This has the same type as NumStars above but no data. Empty data passes as empty text whatever
  // its type, so reading it as a number gives the default 5 and not a type error.
  store.Put(kSection, "TextSpeed", ValueType::Other, "");
  store.Put(kSection, "MessageText", "Hello");
  // A failed read of the data raises an error, unlike a failed size query, which passes quietly.
  // The integer reader reports it in the same words as the text reader, before any conversion is
  // tried.
  store.readFails.insert("MessageText");
  EXPECT_EQ(ErrorOf([&] { ReadIntValue(store, kSection, "NumStars", 1); }), "'NumStars' のﾃﾞｰﾀ型が不正です");
  EXPECT_EQ(ErrorOf([&] { ReadTextValue(store, kSection, "NumStars", ""); }), "'NumStars' のﾃﾞｰﾀ型が不正です");
  EXPECT_EQ(ErrorOf([&] { ReadBoolValue(store, kSection, "NumStars", true); }), "'NumStars' のﾃﾞｰﾀ型が不正です");
  EXPECT_EQ(ReadIntValue(store, kSection, "TextSpeed", 5), 5);
  EXPECT_EQ(ErrorOf([&] { ReadTextValue(store, kSection, "MessageText", ""); }), "'MessageText' の取得に失敗しました");
  EXPECT_EQ(ErrorOf([&] { ReadIntValue(store, kSection, "MessageText", 0); }), "'MessageText' の取得に失敗しました");
}

TEST(WriteValue, StoresTheTextFormAsAStringValue) {
  MemoryStore store;
  WriteIntValue(store, kSection, "RotSpeed", -5);
  // Colours are written in decimal like other numbers, 0x800000 as "8388608", although the reader
  // would accept hexadecimal too.
  WriteIntValue(store, kSection, "BackColor", 0x800000);
  WriteIntValue(store, kSection, "WarpSpeed", INT_MIN);
  WriteIntValue(store, kSection, "TextStyle", 0);
  WriteBoolValue(store, kSection, "Dissolve", true);
  WriteBoolValue(store, kSection, "ShowFPS", false);
  WriteTextValue(store, kSection, "MessageText", "");
  WriteTextValue(store, kSection, "TextName", "ＭＳ ゴシック");
  const struct {
    const char* name;
    std::string data;
  } expected[] = {
      {"RotSpeed", "-5"},     {"BackColor", "8388608"}, {"WarpSpeed", "-2147483648"}, {"TextStyle", "0"},
      {"Dissolve", "1"},      {"ShowFPS", "0"},         {"MessageText", ""},          {"TextName", "ＭＳ ゴシック"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    const StoredValue* v = store.Find(kSection, e.name);
    // ASSERT ends the test when a value is missing, as the lines after it dereference the pointer.
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->type, ValueType::String);
    EXPECT_EQ(v->data, e.data);
  }
  // What was written reads back unchanged.
  EXPECT_EQ(ReadIntValue(store, kSection, "WarpSpeed", 0), INT_MIN);
  EXPECT_EQ(ReadTextValue(store, kSection, "MessageText", "x"), "");
}

TEST(WriteValue, FailuresRaiseOrPassSilentlyAsTheirStepSays) {
  MemoryStore unreachable;
  unreachable.unreachable = true;
  // Failing to create the section is the first step that can go wrong, and it raises an error
  // naming the section, not the value.
  EXPECT_EQ(ErrorOf([&] { WriteIntValue(unreachable, kSection, "NumStars", 5); }), "ｷｰ Config の作成に失敗しました");
  EXPECT_TRUE(unreachable.written.empty());

  MemoryStore unopenable;
  unopenable.openForWriteFails = true;
  // Failing to open the section for writing is silent: the value is dropped and the caller isn't
  // told. The section itself exists afterwards, because creating it comes before opening it.
  EXPECT_EQ(ErrorOf([&] { WriteBoolValue(unopenable, kSection, "ShowFPS", true); }), "no error");
  EXPECT_TRUE(unopenable.written.empty());
  EXPECT_TRUE(unopenable.sections.contains(kSection));

  MemoryStore refusing;
  refusing.writeFails.insert("TextName");
  // The last step, setting the value, raises an error that names the value, and nothing is left in
  // the store under that name.
  EXPECT_EQ(ErrorOf([&] { WriteTextValue(refusing, kSection, "TextName", "x"); }), "'TextName' の設定に失敗しました");
  EXPECT_EQ(refusing.Find(kSection, "TextName"), nullptr);
}

TEST(CommitWrites, NamesTheFirstValueThatDidNotReachTheStore) {
  MemoryStore store;
  store.Put(kSection, "WarpSpeed", "3");
  WriteIntValue(store, kSection, "NumStars", 10);
  // This commit succeeds and takes NumStars off the pending list, so the failure below can't name
  // it, though it was written first.
  CommitWrites(store);
  store.commitFails = true;
  WriteIntValue(store, kSection, "WarpSpeed", 9);
  WriteIntValue(store, kSection, "RotSpeed", 1);
  // WarpSpeed and RotSpeed are both pending, and the error names the one written first. Neither
  // write survives: WarpSpeed reads as its earlier 3, and RotSpeed, which had no stored value,
  // gives the default passed in.
  EXPECT_EQ(ErrorOf([&] { CommitWrites(store); }), "'WarpSpeed' の設定に失敗しました");
  EXPECT_EQ(ReadIntValue(store, kSection, "WarpSpeed", 0), 3);
  EXPECT_EQ(ReadIntValue(store, kSection, "RotSpeed", 0), 0);
  EXPECT_EQ(ReadIntValue(store, kSection, "NumStars", 0), 10);
  // The store would still fail a commit, yet no error comes, since the failed commit has already
  // cleared the pending writes. The same failure is thus reported once.
  EXPECT_EQ(ErrorOf([&] { CommitWrites(store); }), "no error");  // nothing pending
}

TEST(ErrorBoxText, AddsAFullStopAfterACharacterSortingAfterIt) {
  // The last character is compared with the full stop by character code: "/" comes right after "."
  // and gets one, while "-" and the space come before it and don't. The stop itself is not
  // doubled, and an empty message stays empty. The Japanese endings must count as sorting after
  // it, which their UTF-8 bytes do only when taken as unsigned.
  const struct {
    std::string message, shown;
  } cases[] = {
      {"'NumStars' のﾃﾞｰﾀ型が不正です", "'NumStars' のﾃﾞｰﾀ型が不正です."},
      {"ｷｰ Config の作成に失敗しました", "ｷｰ Config の作成に失敗しました."},
      {"done", "done."},
      {"a/", "a/."},
      {"done.", "done."},
      {"a-", "a-"},
      {"a ", "a "},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown);
}

}  // namespace
}  // namespace sq

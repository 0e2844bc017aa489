// The table of texts: both languages complete, the English dialog's access keys, the
// store's messages in English, and how each build picks its language.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "dialog/FormLayout.h"
#include "settings/MemoryStore.h"
#include "settings/SettingsStore.h"
#include "text/Language.h"
#include "text/UiText.h"

namespace sq {
namespace {

TEST(UiText, EveryTextHasBothFormsAndNoneIsEmpty) {
  for (int i = static_cast<int>(TextId::None) + 1; i < static_cast<int>(TextId::Count); ++i) {
    const auto id = static_cast<TextId>(i);
    EXPECT_FALSE(Text(id, Language::Japanese).empty()) << i;
    EXPECT_FALSE(Text(id, Language::English).empty()) << i;
  }
  EXPECT_EQ(Text(TextId::None, Language::English), "");
}

// Every Japanese text but the shared ones (names, numbers, placeholders) is Japanese,
// and its English form holds no Japanese character: a row mixed up shows here.
TEST(UiText, EnglishFormsHoldNoJapaneseAndDifferWhereTheJapaneseIsJapanese) {
  auto hasNonAscii = [](std::string_view text) {
    for (char c : text) {
      if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
  };
  for (int i = 1; i < static_cast<int>(TextId::Count); ++i) {
    const auto id = static_cast<TextId>(i);
    EXPECT_FALSE(hasNonAscii(Text(id, Language::English))) << Text(id, Language::English);
    if (hasNonAscii(Text(id, Language::Japanese))) {
      EXPECT_NE(Text(id, Language::English), Text(id, Language::Japanese));
    }
  }
}

TEST(UiText, EnglishAccessKeysAreUniqueWithinTheDialogAndKeepEveryJapaneseOne) {
  std::map<char, ControlId> owners;
  for (const ControlSpec& c : FormControls()) {
    const char english = AccessKey(Text(c.caption, Language::English));
    // A control reached by a key in Japanese is reached by one in English too.
    EXPECT_EQ(english != 0, AccessKey(Text(c.caption, Language::Japanese)) != 0) << static_cast<int>(c.id);
    if (english == 0) continue;
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(english))) << english;
    const auto [at, added] = owners.emplace(english, c.id);
    EXPECT_TRUE(added) << "&" << english << " on " << static_cast<int>(c.id) << " and " << static_cast<int>(at->second);
  }
}

TEST(UiText, AccessKeyIsTheLetterAfterTheAmpersand) {
  EXPECT_EQ(AccessKey("飛行速度(&W):"), 'W');
  EXPECT_EQ(AccessKey("Camera s&hake"), 'H');
  EXPECT_EQ(AccessKey("速度(P):"), 0);
  EXPECT_EQ(AccessKey("trailing &"), 0);
}

TEST(UiText, StoreErrorsSpeakBothLanguages) {
  MemoryStore store;
  store.Put(kConfigSection, "NumStars", ValueType::Other, std::string(4, '\0'));
  try {
    LoadOptions(store);
    FAIL() << "no error";
  } catch (const StoreError& error) {
    EXPECT_STREQ(error.what(), "'NumStars' のﾃﾞｰﾀ型が不正です");
    EXPECT_EQ(error.Message(Language::Japanese), "'NumStars' のﾃﾞｰﾀ型が不正です");
    EXPECT_EQ(error.Message(Language::English), "The stored value 'NumStars' has the wrong data type");
    EXPECT_EQ(ErrorBoxText(error.Message(Language::English)),
              "The stored value 'NumStars' has the wrong data type.");
  }
  EXPECT_EQ(StoreError(TextId::CreateFailedMessage, "Config").Message(Language::English),
            "The key Config could not be created");
}

struct LocaleCase {
  LocaleEnvironment environment;
  Language expected;
};

TEST(Language, LinuxTakesTheFirstSetLocaleVariable) {
  const LocaleCase cases[] = {
      {{"", "", "", ""}, Language::English},
      {{"", "", "", "C"}, Language::English},
      {{"", "", "", "POSIX"}, Language::English},
      {{"", "", "", "C.UTF-8"}, Language::English},
      {{"", "", "", "ja_JP.UTF-8"}, Language::Japanese},
      {{"", "", "", "ja"}, Language::Japanese},
      {{"", "", "", "ja_JP@cjknarrow"}, Language::Japanese},
      {{"", "", "", "jv_ID.UTF-8"}, Language::English},    // Javanese, not Japanese
      {{"", "", "", "jam"}, Language::English},
      {{"", "", "ja_JP.UTF-8", "en_US.UTF-8"}, Language::Japanese},  // LC_MESSAGES before LANG
      {{"", "en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"}, Language::English},  // LC_ALL before both
      {{"ja:en", "en_US.UTF-8", "", ""}, Language::Japanese},  // LANGUAGE first, its first entry
      {{"en_US:ja", "", "", "ja_JP.UTF-8"}, Language::English},
      {{":ja", "", "", "en_US.UTF-8"}, Language::English},  // an empty first entry passes on
  };
  for (const LocaleCase& c : cases) {
    EXPECT_EQ(LanguageOfLocale(c.environment), c.expected)
        << c.environment.language << "|" << c.environment.lcAll << "|" << c.environment.lcMessages << "|"
        << c.environment.lang;
  }
}

TEST(Language, WindowsTakesThePrimaryLanguageOfTheUiLanguage) {
  EXPECT_EQ(LanguageOfLangId(0x0411), Language::Japanese);  // ja-JP
  EXPECT_EQ(LanguageOfLangId(0x0011), Language::Japanese);  // Japanese, no territory
  EXPECT_EQ(LanguageOfLangId(0x0409), Language::English);   // en-US
  EXPECT_EQ(LanguageOfLangId(0x0412), Language::English);   // ko-KR
  EXPECT_EQ(LanguageOfLangId(0x0811), Language::Japanese);  // another sublanguage of Japanese
  EXPECT_EQ(LanguageOfLangId(0x0000), Language::English);
}

}  // namespace
}  // namespace sq

// The two languages Starquill speaks, and how each build picks one: the Linux build
// from the locale environment, the Windows build from the user's UI language.
#pragma once

#include <cstdint>
#include <string_view>

namespace sq {

enum class Language : std::uint8_t { Japanese, English };

// The locale variables as the environment holds them; an unset one is empty.
struct LocaleEnvironment {
  std::string_view language;    // LANGUAGE: a colon-separated list, the first entry counts
  std::string_view lcAll;       // LC_ALL
  std::string_view lcMessages;  // LC_MESSAGES
  std::string_view lang;        // LANG
};

// The first non-empty of LANGUAGE's first entry, LC_ALL, LC_MESSAGES and LANG: Japanese
// when its language part is "ja" ("ja", "ja_JP.UTF-8", "ja@..."), English otherwise,
// also for "C", "POSIX" and nothing at all.
Language LanguageOfLocale(const LocaleEnvironment& environment);

// The Windows build's rule, over a LANGID from GetUserDefaultUILanguage: Japanese when
// its primary language is LANG_JAPANESE (0x11), English otherwise.
Language LanguageOfLangId(std::uint16_t langId);

}  // namespace sq

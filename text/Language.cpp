// The language rules of both builds.
#include "text/Language.h"

namespace sq {
namespace {

constexpr std::uint16_t kPrimaryLanguageMask = 0x3FF;
constexpr std::uint16_t kLangJapanese = 0x11;

// A locale name's language is what comes before its territory, codeset or modifier.
bool IsJapanese(std::string_view locale) {
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  return language == "ja";
}

}  // namespace

Language LanguageOfLocale(const LocaleEnvironment& environment) {
  const std::string_view firstPreference = environment.language.substr(0, environment.language.find(':'));
  for (std::string_view locale : {firstPreference, environment.lcAll, environment.lcMessages, environment.lang}) {
    if (!locale.empty()) return IsJapanese(locale) ? Language::Japanese : Language::English;
  }
  return Language::English;
}

Language LanguageOfLangId(std::uint16_t langId) {
  return (langId & kPrimaryLanguageMask) == kLangJapanese ? Language::Japanese : Language::English;
}

}  // namespace sq

// The core's locale rule over this process's environment.
#include "platform/linux/UiLanguage.h"

#include <cstdlib>
#include <string_view>

namespace sq::linux {
namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

Language UiLanguage() {
  static const Language language = LanguageOfLocale(
      {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")});
  return language;
}

}  // namespace sq::linux

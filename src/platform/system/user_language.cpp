/*
 * Picks the message language from the first locale variable that is set and not empty.
 */
#include "platform/system/user_language.h"

#include <cstdlib>
#include <string_view>

namespace numtrn::platform {

Language languageFor(const char* lcAll, const char* lcMessages, const char* lang) {
  std::string_view locale;
  for (const char* setting : {lcAll, lcMessages, lang}) {
    if (setting != nullptr && *setting != '\0') {
      locale = setting;
      break;
    }
  }
  // language[_territory][.codeset][@modifier]
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  // The whole language part must match: "ru_RU.UTF-8" is cut to "ru", while "rus" stays whole and
  // gives English.
  return language == "ru" ? Language::Russian : Language::English;
}

Language userLanguage() {
  return languageFor(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace numtrn::platform

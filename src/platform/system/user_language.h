// The language the program's messages are written in: Russian for a user whose locale is
// Russian, English for everyone else. The drill's own screen is Russian whatever the locale.
#pragma once

#include <cstdint>

namespace numtrn::platform {

enum class Language : std::uint8_t { English, Russian };

// The language for the locale settings as the environment gives them (null for unset): that of
// LC_ALL, else LC_MESSAGES, else LANG, the first that is set and not empty, as setlocale()
// chooses the messages' locale. Russian for a locale of the language "ru" ("ru_RU.UTF-8",
// "ru_UA.KOI8-U", "ru"), English for any other and for none.
Language languageFor(const char* lcAll, const char* lcMessages, const char* lang);

// For this process's environment.
Language userLanguage();

}  // namespace numtrn::platform

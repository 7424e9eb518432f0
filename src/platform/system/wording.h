// The program's own words in both of its languages, as UTF-8, for a message that is shown in
// the user's language (platform/system/user_messages.h):
//
//   const Wording step{"the window cannot be made", "не удаётся создать окно"};
//   const Wording reason = untranslated(SDL_GetError());  // SDL's words, as they come
//   complain(step + untranslated(": ") + reason);
#pragma once

#include <string>
#include <utility>

#include "platform/system/user_language.h"

namespace numtrn::platform {

struct Wording {
  Wording() = default;
  Wording(std::string englishText, std::string russianText)
      : english(std::move(englishText)), russian(std::move(russianText)) {}

  const std::string& in(Language language) const {
    return language == Language::Russian ? russian : english;
  }

  std::string english;
  std::string russian;
  friend bool operator==(const Wording&, const Wording&) = default;
};

// Words that are not the program's own, the same in every language: SDL's or the system's
// reason, a name the user gave.
inline Wording untranslated(const std::string& words) {
  return {words, words};
}

// Each language's words followed by the other's in the same language.
inline Wording operator+(const Wording& first, const Wording& second) {
  return {first.english + second.english, first.russian + second.russian};
}

}  // namespace numtrn::platform

// The code set of the user's locale (UTF-8, KOI8-R, CP1251, ...): the terminal's screen, a
// redirected standard output and the messages on standard error are all written in it, the
// characters converted here alone.
//
// It is the code set of the character type the environment names (LC_ALL, LC_CTYPE, LANG); a
// locale without one of its own (unset, "C", "POSIX": ASCII only) gets C.UTF-8's, as a
// terminal that says nothing about itself is most likely UTF-8. The conversions run in that
// character type whatever the process's locale is: only the terminal sets the process's own,
// and the window leaves it "C", in which SDL writes the window's X properties.
//
// A character the code set lacks gets a fallback from ASCII: the lines of box drawing become
// "-", "|" and "+", the block and shade elements "#", "×" an "x", anything else "?". KOI8-R
// and CP1251 hold every Russian letter; KOI8-R also holds the box drawing, CP1251 does not.
#pragma once

#include <locale.h>

#include <array>
#include <string>
#include <string_view>

namespace numtrn::platform {

// Sets the process's character type to the user's, for the terminal library, which converts
// the screen's wide characters through it.
void useLocaleCharacterType();

class LocaleCodeSet {
 public:
  // The user's code set as the environment names it now.
  LocaleCodeSet();
  ~LocaleCodeSet();
  LocaleCodeSet(const LocaleCodeSet&) = delete;
  LocaleCodeSet& operator=(const LocaleCodeSet&) = delete;

  // What the code set can show of a character: itself, or its fallback.
  wchar_t drawable(wchar_t character) const;
  std::wstring drawable(std::wstring_view text) const;

  // The bytes of drawable(character).
  std::string bytesOf(wchar_t character) const;

  // UTF-8 text in the code set, every character as bytesOf() gives it. A byte that is no part
  // of a whole UTF-8 character is kept as it is: it came in some other code set.
  std::string fromUtf8(std::string_view utf8) const;

  // Text in the code set (such as a word of the command line) as UTF-8; a byte that is no
  // character of the code set is kept as it is.
  std::string toUtf8(std::string_view text) const;

 private:
  locale_t characterType_;
  // UTF-8 has bytes of its own for every character: they are made here, not by the locale.
  bool utf8_;
};

// Code page 866 text in the code set, for a stream that is not the screen: the control codes
// 0-31 keep their bytes (line ends, tabs and the bell keep working), the other codes become
// their glyphs.
class CodePageOutput {
 public:
  // In the user's code set as the environment names it now.
  CodePageOutput();

  std::string convert(std::string_view cp866) const;

 private:
  std::array<std::string, 256> bytes_{};
};

}  // namespace numtrn::platform

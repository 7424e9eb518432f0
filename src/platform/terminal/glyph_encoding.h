// The screen's glyphs in the code set of the locale the terminal is used in (UTF-8, KOI8-R,
// CP1251, ...): ncursesw converts wide characters through the locale, and the last screen is
// written in the same bytes.
//
// A glyph the code set lacks gets a fallback from ASCII: the lines of box drawing become
// "-", "|" and "+", the block and shade elements "#", "×" an "x", anything else "?". KOI8-R
// and CP1251 hold every Russian letter; KOI8-R also holds the box drawing, CP1251 does not.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace numtrn::platform {

// Sets the character type from the environment; a locale without one of its own (unset, "C",
// "POSIX": ASCII only) gets C.UTF-8, as a terminal that says nothing about itself is most
// likely UTF-8.
void useLocaleCharacterType();

// What the locale's code set can show of a character: itself, or its fallback.
wchar_t drawable(wchar_t character);
std::wstring drawable(std::wstring_view text);

class GlyphEncoding {
 public:
  // For the character type in effect now.
  GlyphEncoding();

  // The character drawn for a code page 866 code.
  wchar_t characterOf(std::uint8_t code) const { return characters_[code]; }
  // That character as bytes of the code set.
  const std::string& bytesOf(std::uint8_t code) const { return bytes_[code]; }

 private:
  std::array<wchar_t, 256> characters_{};
  std::array<std::string, 256> bytes_{};
};

}  // namespace numtrn::platform

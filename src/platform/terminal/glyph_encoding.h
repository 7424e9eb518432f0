// The screen's glyphs in the code set of the locale the terminal is used in (UTF-8, KOI8-R,
// CP1251, ...): ncursesw converts wide characters through the locale, and the last screen is
// written in the same bytes.
//
// A glyph the code set lacks gets a fallback from ASCII: the lines of box drawing become
// "-", "|" and "+", the block and shade elements "#", "×" an "x", anything else "?". KOI8-R
// and CP1251 hold every Russian letter; KOI8-R also holds the box drawing, CP1251 does not.
#pragma once

#include <array>
#include <bitset>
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

// The glyphs are converted as they are first asked for, so that a screen pays only for the
// few it shows; not to be used from two threads at once (the display holds the session lock).
class GlyphEncoding {
 public:
  // The character drawn for a code page 866 code, under the character type in effect when it
  // is first asked for.
  wchar_t characterOf(std::uint8_t code) const { return glyphOf(code).character; }
  // That character as bytes of the code set.
  std::string_view bytesOf(std::uint8_t code) const {
    const Glyph& glyph = glyphOf(code);
    return {glyph.bytes.data(), glyph.length};
  }

 private:
  struct Glyph {
    wchar_t character = L'\0';
    std::array<char, 4> bytes{};
    std::uint8_t length = 0;
  };

  const Glyph& glyphOf(std::uint8_t code) const {
    if (!known_[code]) convert(code);
    return glyphs_[code];
  }
  void convert(std::uint8_t code) const;

  mutable std::array<Glyph, 256> glyphs_{};
  mutable std::bitset<256> known_;
};

}  // namespace numtrn::platform

// The screen's glyphs in the code set of the locale the terminal is used in (UTF-8, KOI8-R,
// CP1251, ...): ncursesw converts wide characters through the locale, and the last screen is
// written in the same bytes. A glyph the code set lacks is drawn as its ASCII fallback; the
// code set and the fallbacks are platform/system/locale_code_set.h's.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "platform/system/locale_code_set.h"

namespace numtrn::platform {

// The glyphs are converted as they are first asked for, so that a screen pays only for the
// few it shows; not to be used from two threads at once (the display holds the session lock).
class GlyphEncoding {
 public:
  // The character drawn for a code page 866 code.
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

  // In the user's code set as the environment names it when the encoding is made.
  LocaleCodeSet codeSet_;
  mutable std::array<Glyph, 256> glyphs_{};
  mutable std::bitset<256> known_;
};

}  // namespace numtrn::platform

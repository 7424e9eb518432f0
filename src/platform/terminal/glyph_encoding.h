// The screen's glyphs in the code set of the locale the terminal is used in (UTF-8, KOI8-R,
// CP1251, ...): ncursesw converts wide characters through the locale, and the last screen is
// written in the same bytes. A glyph the code set lacks is drawn as its ASCII fallback; the
// code set and the fallbacks are platform/system/locale_code_set.h's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace numtrn::platform {

class GlyphEncoding {
 public:
  // In the user's code set as the environment names it now.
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

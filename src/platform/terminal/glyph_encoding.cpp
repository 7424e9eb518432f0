#include "platform/terminal/glyph_encoding.h"

#include "codepage/cp866.h"
#include "platform/system/locale_code_set.h"

namespace numtrn::platform {

GlyphEncoding::GlyphEncoding() {
  const LocaleCodeSet codeSet;
  for (std::size_t code = 0; code < characters_.size(); ++code) {
    const wchar_t character = codeSet.drawable(
        static_cast<wchar_t>(codepage::glyphForCode(static_cast<std::uint8_t>(code))));
    characters_[code] = character;
    bytes_[code] = codeSet.bytesOf(character);
  }
}

}  // namespace numtrn::platform

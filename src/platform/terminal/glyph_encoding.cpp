#include "platform/terminal/glyph_encoding.h"

#include <algorithm>
#include <string>

#include "codepage/cp866.h"

namespace numtrn::platform {

void GlyphEncoding::convert(std::uint8_t code) const {
  Glyph& glyph = glyphs_[code];
  glyph.character = codeSet_.drawable(static_cast<wchar_t>(codepage::glyphForCode(code)));
  std::string bytes = codeSet_.bytesOf(glyph.character);
  // No code set in use spends more than four bytes on a character of the glyph table; were one
  // to, the glyph is shown as the code set's question mark.
  if (bytes.size() > glyph.bytes.size()) {
    glyph.character = L'?';
    bytes = "?";
  }
  glyph.length = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), glyph.bytes.begin());
  known_.set(code);
}

}  // namespace numtrn::platform

#include "platform/terminal/glyph_encoding.h"

#include <langinfo.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>

#include "codepage/cp866.h"

namespace numtrn::platform {
namespace {

// The bytes of a character in the locale's code set; empty when it has none.
std::string encoded(wchar_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, character, &state);
  if (length == static_cast<std::size_t>(-1)) return {};
  return {bytes, length};
}

wchar_t fallbackFor(wchar_t character) {
  switch (character) {
    case L'─':
    case L'═':
      return L'-';
    case L'│':
    case L'║':
      return L'|';
    case L'×':
      return L'x';
    default:
      break;
  }
  if (character >= 0x2500 && character <= 0x257F) return L'+';
  if (character >= 0x2580 && character <= 0x259F) return L'#';
  return L'?';
}

}  // namespace

void useLocaleCharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

wchar_t drawable(wchar_t character) {
  return encoded(character).empty() ? fallbackFor(character) : character;
}

std::wstring drawable(std::wstring_view text) {
  std::wstring shown;
  shown.reserve(text.size());
  for (const wchar_t character : text) shown += drawable(character);
  return shown;
}

void GlyphEncoding::convert(std::uint8_t code) const {
  Glyph& glyph = glyphs_[code];
  glyph.character = drawable(static_cast<wchar_t>(codepage::glyphForCode(code)));
  std::string bytes = encoded(glyph.character);
  // A character that takes more bytes than any code set in use spends gets its fallback,
  // which is one byte.
  if (bytes.size() > glyph.bytes.size()) {
    glyph.character = fallbackFor(glyph.character);
    bytes = encoded(glyph.character);
  }
  glyph.length = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), glyph.bytes.begin());
  known_.set(code);
}

}  // namespace numtrn::platform

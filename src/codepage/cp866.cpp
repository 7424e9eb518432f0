/*
 * Translates between code page 866 bytes and Unicode through two constant glyph tables, with ASCII
 * passed straight through. Output goes from byte to glyph to UTF-8; input is split into
 * characters, and each is looked up in reverse. Both directions rest on the same high table, so
 * the codes from 127 up convert back to themselves. The low table serves only the glyph lookup.
 */
#include "codepage/cp866.h"

#include <array>

namespace numtrn::codepage {
namespace {

// Codes 0-31 and 127-255; 32-126 are ASCII.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// The entry for a code is at code - 127, so 129 entries reach from 127 to 255 and a shifted entry
// would misplace all that follow. The small Cyrillic letters are split: п is code 175, but р is
// 224, after the box drawing. The last entry is escaped because a no-break space looks like a
// blank.
constexpr std::array<char32_t, 129> kHighGlyphs = {
    U'⌂', U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З',      U'И', U'Й', U'К', U'Л', U'М', U'Н',
    U'О', U'П', U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц',      U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь',
    U'Э', U'Ю', U'Я', U'а', U'б', U'в', U'г', U'д', U'е',      U'ж', U'з', U'и', U'й', U'к', U'л',
    U'м', U'н', U'о', U'п', U'░', U'▒', U'▓', U'│', U'┤',      U'╡', U'╢', U'╖', U'╕', U'╣', U'║',
    U'╗', U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',      U'─', U'┼', U'╞', U'╟', U'╚', U'╔',
    U'╩', U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',      U'╙', U'╘', U'╒', U'╓', U'╫', U'╪',
    U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'р', U'с',      U'т', U'у', U'ф', U'х', U'ц', U'ч',
    U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я', U'Ё',      U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў',
    U'ў', U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};

}  // namespace

char32_t glyphForCode(std::uint8_t code) {
  if (code < 32) return kLowGlyphs[code];
  if (code < 127) return code;
  return kHighGlyphs[code - 127u];
}

std::optional<std::uint8_t> codeForCharacter(char32_t character) {
  if (character >= 32 && character < 127) return static_cast<std::uint8_t>(character);
  // The counter is wider than a byte because a std::uint8_t never exceeds 255 and the loop would
  // not end. For р the match is at index 97, giving code 224.
  for (unsigned code = 127; code <= 255; ++code) {
    if (kHighGlyphs[code - 127u] == character) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

std::string outputToUtf8(std::string_view bytes) {
  std::string out;
  // Two bytes per code is only an estimate: box drawing takes three, and the string grows if
  // needed.
  out.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    const auto code = static_cast<std::uint8_t>(byte);
    // Going through the glyph table would turn a line end, code 10, into ◙.
    if (code < 32) {
      out += byte;
    } else {
      appendUtf8(out, glyphForCode(code));
    }
  }
  return out;
}

std::string inputFromUtf8(std::string_view utf8) {
  std::string codes;
  while (!utf8.empty()) {
    const Utf8Character read = firstUtf8Character(utf8);
    // Removing the bytes before testing whole keeps the loop moving past malformed input, since
    // length is at least 1.
    utf8.remove_prefix(read.length);
    if (!read.whole) continue;
    if (const auto code = codeForCharacter(read.character)) codes += static_cast<char>(*code);
  }
  return codes;
}

// Reads utf8[0] unchecked, so the caller must rule out empty text, as the loop in inputFromUtf8
// does.
Utf8Character firstUtf8Character(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return {lead, 1, false};
  // The shift strips the length bits from the lead byte. For А, bytes D0 90, more is 1: D0 & 3F is
  // 10, and 10 shifted left by 6 with 10 added gives 410, all in hexadecimal.
  Utf8Character read{static_cast<char32_t>(lead & (0x7F >> more)), 1, true};
  for (int taken = 0; taken < more; ++taken) {
    // The length test must come first, or the index would run past the end. The byte that breaks
    // the sequence is not counted, so D0 41 yields one malformed byte and the next read still
    // finds the letter A.
    if (read.length == utf8.size() ||
        (static_cast<unsigned char>(utf8[read.length]) & 0xC0) != 0x80) {
      read.whole = false;
      break;
    }
    read.character = (read.character << 6) | (static_cast<unsigned char>(utf8[read.length]) & 0x3F);
    ++read.length;
  }
  return read;
}

void appendUtf8(std::string& out, char32_t character) {
  const auto c = static_cast<std::uint32_t>(character);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace numtrn::codepage

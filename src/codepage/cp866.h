// Code page 866: the glyph each character code shows, and the conversions between the codes
// and Unicode that the terminal and a redirected standard output need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numtrn::codepage {

// The glyph of a code on the screen: 32-126 ASCII, 128-255 the Cyrillic letters, box drawing
// and signs of the code page, 1-31 the PC's graphic symbols (☺ ☻ ♥ … ▲ ▼), 127 ⌂, 0 a blank.
char32_t glyphForCode(std::uint8_t code);

// The code of a typed character: a code 32 to 255 whose glyph it is; none for a character
// outside the code page (the graphic symbols of 1-31 included, so that no typed symbol turns
// into a control code).
std::optional<std::uint8_t> codeForCharacter(char32_t character);

// Code page 866 bytes as UTF-8 for a redirected standard output: the control bytes 0-31 stay
// those bytes (line ends, tabs and the bell keep working), 32-255 become their glyphs.
std::string outputToUtf8(std::string_view bytes);

// Typed UTF-8 text as the codes of its characters (codeForCharacter); a character outside the
// code page and a malformed byte are dropped.
std::string inputFromUtf8(std::string_view utf8);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t character);

// One character read from the start of UTF-8 text.
struct Utf8Character {
  char32_t character = 0;
  // The bytes it takes: those of a whole character, or of a malformed one (a stray
  // continuation byte alone, a lead byte with what it has of its continuation).
  std::size_t length = 0;
  bool whole = false;
};

// The character at the start of UTF-8 text that is not empty.
Utf8Character firstUtf8Character(std::string_view utf8);

}  // namespace numtrn::codepage

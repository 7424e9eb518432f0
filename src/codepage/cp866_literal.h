// Code page 866 texts written as readable UTF-8 literals in the source and converted while
// compiling, so the program carries the exact bytes the screen shows.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace numtrn::codepage {

// The code page 866 code of a character the drill's texts use: ASCII, the Cyrillic letters
// and the numero sign. Any other character stops the compilation.
consteval char cp866Code(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  if (c >= U'А' && c <= U'я') {
    if (c <= U'п') return static_cast<char>(0x80 + (c - U'А'));
    return static_cast<char>(0xE0 + (c - U'р'));
  }
  if (c == U'Ё') return static_cast<char>(0xF0);
  if (c == U'ё') return static_cast<char>(0xF1);
  if (c == U'№') return static_cast<char>(0xFC);
  throw "character without a code page 866 code";
}

template <std::size_t N>
struct Cp866Literal {
  std::array<char, N> bytes{};
  std::size_t length = 0;
  constexpr operator std::string_view() const { return {bytes.data(), length}; }
};

// The code page 866 bytes of a UTF-8 literal; never longer than the UTF-8 form.
template <std::size_t N>
consteval Cp866Literal<N> cp866(const char (&utf8)[N]) {
  Cp866Literal<N> text;
  std::size_t i = 0;
  while (i + 1 < N) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t size = 1;
    char32_t c = lead;
    if (lead >= 0xE0) {
      size = 3;
      c = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
      size = 2;
      c = lead & 0x1Fu;
    } else if (lead >= 0x80) {
      throw "malformed UTF-8";
    }
    for (std::size_t k = 1; k < size; ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    text.bytes[text.length++] = cp866Code(c);
    i += size;
  }
  return text;
}

}  // namespace numtrn::codepage

// UTF-8 read a character at a time, with any bytes: the steps cover the input exactly, each as
// long as its lead byte says or cut short where a continuation byte is missing, a whole
// character in its shortest form writes back as the same bytes, and the typed text keeps only
// codes of characters, never a control code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "codepage/cp866.h"

namespace {

namespace codepage = numtrn::codepage;

void require(bool condition) {
  if (!condition) std::abort();
}

// The length of a character's shortest UTF-8 form.
std::size_t shortestLength(char32_t character) {
  if (character < 0x80) return 1;
  if (character < 0x800) return 2;
  if (character < 0x10000) return 3;
  return 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t wholeCharacters = 0;
  std::string_view rest = input;
  while (!rest.empty()) {
    const codepage::Utf8Character read = codepage::firstUtf8Character(rest);
    require(read.length >= 1 && read.length <= 4 && read.length <= rest.size());
    if (read.whole) {
      ++wholeCharacters;
      if (read.length == shortestLength(read.character)) {
        std::string written;
        codepage::appendUtf8(written, read.character);
        require(written == rest.substr(0, read.length));
      }
    } else {
      // Cut short: the byte after it is no continuation byte, or there is none.
      require(read.length == rest.size() ||
              (static_cast<unsigned char>(rest[read.length]) & 0xC0) != 0x80 || read.length == 1);
    }
    rest.remove_prefix(read.length);
  }
  const std::string codes = codepage::inputFromUtf8(input);
  require(codes.size() <= wholeCharacters);
  for (const char code : codes) require(static_cast<unsigned char>(code) >= 32);
  return 0;
}

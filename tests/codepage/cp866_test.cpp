/*
 * Checks the code page 866 conversions in both directions: code to glyph, character to code,
 * output bytes to UTF-8 and typed UTF-8 to codes. It also covers the UTF-8 reader and encoder by
 * themselves, including broken sequences. Most tests run over a table whose first field names the
 * row that failed.
 */
#include "codepage/cp866.h"

#include <gtest/gtest.h>

#include <string>

namespace numtrn::codepage {
namespace {

std::string utf8(char32_t c) {
  std::string out;
  appendUtf8(out, c);
  return out;
}

TEST(Cp866, CodesShowTheirGlyphs) {
  struct Case {
    const char* what;
    std::uint8_t code;
    char32_t glyph;
  };
  // The rows sit at the edges of the runs. The small Cyrillic letters are split by the box
  // drawing: they stop at 175 and go on at 224.
  const Case cases[] = {
      {"code 0 is a blank", 0, U' '},
      {"first graphic symbol", 1, U'☺'},
      {"musical note where the carriage return is", 13, U'♪'},
      {"last graphic symbol", 31, U'▼'},
      {"ASCII space", 32, U' '},
      {"ASCII letter", 65, U'A'},
      {"ASCII tilde", 126, U'~'},
      {"house at 127", 127, U'⌂'},
      {"first capital", 128, U'А'},
      {"last capital", 159, U'Я'},
      {"first small letter", 160, U'а'},
      {"small pe before the box drawing", 175, U'п'},
      {"light shade", 176, U'░'},
      {"double box corner", 201, U'╔'},
      {"full block", 219, U'█'},
      {"upper half block", 223, U'▀'},
      {"small er after the box drawing", 224, U'р'},
      {"small ya", 239, U'я'},
      {"capital yo", 240, U'Ё'},
      {"small yo", 241, U'ё'},
      {"numero sign", 252, U'№'},
      {"black square", 254, U'■'},
      {"no-break space", 255, U'\u00A0'},
  };
  for (const Case& c : cases) EXPECT_EQ(glyphForCode(c.code), c.glyph) << c.what;
}

TEST(Cp866, EveryShownCodeFromSpaceOnIsTheCodeOfItsGlyph) {
  // The counter is an int because a std::uint8_t could never exceed 255 and the loop would not
  // end. It starts at 32 because the symbols shown for lower codes have no code of their own, and
  // code 0 shows the same blank as 32.
  for (int code = 32; code <= 255; ++code) {
    const auto back = codeForCharacter(glyphForCode(static_cast<std::uint8_t>(code)));
    // Reading an empty optional is undefined, so the test stops here if there is no code.
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
}

TEST(Cp866, CharactersOutsideTheCodePageHaveNoCode) {
  // The first three are glyphs of codes 1, 13 and 31: they can be shown, but not turned back into
  // a code.
  const char32_t outside[] = {U'☺', U'♪', U'▼', U'ä', U'€', U'ґ', U'\u2028', U'😀', U'\0', U'\x1b'};
  for (const char32_t c : outside) EXPECT_FALSE(codeForCharacter(c).has_value()) << utf8(c);
}

TEST(Cp866, RedirectedOutputKeepsControlBytesAndConvertsTheRest) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string utf8;
  };
  // The row with the zero byte gives its length, 3, since a plain literal would end at that byte.
  // In the Cyrillic row \x8f is 143, that is 128 + 15, the capital П.
  const Case cases[] = {
      {"line end, tab and bell stay bytes", "a\r\n\t\x07", "a\r\n\t\x07"},
      {"every control byte stays", std::string("\x00\x01\x1f", 3), std::string("\x00\x01\x1f", 3)},
      {"Cyrillic word", "\x8f\xe0\xa0\xa2\xa8\xab\xec\xad\xae", "Правильно"},
      {"box drawing, numero and no-break space", "\xc9\xcd\xbb\xfc\xff", "╔═╗№\u00A0"},
      {"127 is its glyph", "\x7f", "⌂"},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(outputToUtf8(c.bytes), c.utf8) << c.what;
}

TEST(Cp866, TypedUtf8BecomesTheCodesOfItsCharacters) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string codes;
  };
  // Bytes that form no whole character are dropped without taking the next one along: in the last
  // row both \xd0 bytes go and the x between them stays.
  const Case cases[] = {
      {"ASCII", "1A z", "1A z"},
      {"Cyrillic letters", "Жё", "\x86\xf1"},
      {"a sign of the code page", "№", "\xfc"},
      {"outside the code page, dropped", "a€ä😀b", "ab"},
      {"control characters are not typed text", "\x01\x1b", ""},
      {"a lone continuation byte", "\x96x", "x"},
      {"a sequence cut short", "\xd0x\xd0", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(inputFromUtf8(c.utf8), c.codes) << c.what;
}

TEST(Cp866, Utf8IsReadACharacterAtATime) {
  struct Case {
    const char* what;
    std::string utf8;
    char32_t character;
    std::size_t length;
    bool whole;
  };
  // For a broken sequence the length covers only the bytes that belonged to it. "\xe2\x95x" gives
  // 2, so the next read starts at the x.
  const Case cases[] = {
      {"ASCII", "Ab", U'A', 1, true},
      {"two bytes", "Жx", U'Ж', 2, true},
      {"three bytes", "═", U'═', 3, true},
      {"four bytes", "😀", U'😀', 4, true},
      {"a stray continuation byte", "\x96x", 0, 1, false},
      {"a lead byte before a character", "\xd0x", 0, 1, false},
      {"a sequence cut short by a character", "\xe2\x95x", 0, 2, false},
      {"a sequence cut short by the end", "\xf0\x9f\x98", 0, 3, false},
  };
  for (const Case& c : cases) {
    const Utf8Character read = firstUtf8Character(c.utf8);
    EXPECT_EQ(read.length, c.length) << c.what;
    EXPECT_EQ(read.whole, c.whole) << c.what;
    // The broken rows hold 0 only as a filler, so the character is compared for whole ones alone.
    if (c.whole) {
      EXPECT_EQ(read.character, c.character) << c.what;
    }
  }
}

TEST(Cp866, Utf8EncodesEveryLength) {
  EXPECT_EQ(utf8(U'A'), "A");
  // Ж is U+0416: its upper five bits give 0xD0 and its lower six give 0x96.
  EXPECT_EQ(utf8(U'Ж'), "\xd0\x96");
  EXPECT_EQ(utf8(U'═'), "\xe2\x95\x90");
  EXPECT_EQ(utf8(U'😀'), "\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace numtrn::codepage

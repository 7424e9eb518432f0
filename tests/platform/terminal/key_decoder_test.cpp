/*
 * Checks how KeyDecoder turns terminal input into PC keys, each either a character of the code
 * page or an extended key with a scan code. Characters go in through feedCharacter() and the
 * curses library's key codes through feedKeyCode(); finished keys queue up until takeKey() hands
 * them out. An Esc may be a key of its own or open a longer sequence, so the decoder holds it
 * until further input or timeoutPassed() settles the matter.
 */
#include "platform/terminal/key_decoder.h"
#include "ports/scan_codes.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numtrn::platform {
namespace {

using Kind = ports::Key::Kind;

ports::Key chr(std::uint8_t code) {
  return {Kind::Character, code};
}
ports::Key ext(std::uint8_t scanCode) {
  return {Kind::Extended, scanCode};
}
// What a key press without a PC counterpart gives: it still yields one key, so the tests can tell
// it from input that yields nothing.
const ports::Key kDropped = ext(ports::scan::kUnassigned);

// Empties the queue, so a surplus key shows up as a mismatch and none is left for the next check.
std::vector<ports::Key> takeAll(KeyDecoder& decoder) {
  std::vector<ports::Key> keys;
  while (const auto key = decoder.takeKey()) keys.push_back(*key);
  return keys;
}

// Runs one input through a fresh decoder. Without the timeout, the input has to be complete by
// itself: the check that nothing is awaited fails for an Esc or a sequence still open.
std::vector<ports::Key> decode(std::u32string_view input, bool timeoutAfter,
                               KeyDecoder::FunctionKeyNumbering numbering) {
  KeyDecoder decoder(numbering);
  for (const char32_t c : input) decoder.feedCharacter(c);
  if (timeoutAfter) decoder.timeoutPassed();
  EXPECT_FALSE(decoder.waitingForMore());
  return takeAll(decoder);
}

struct CharacterCase {
  const char* what;
  std::u32string input;
  std::vector<ports::Key> keys;
};

TEST(KeyDecoderTest, CharactersAndTheirControlCodes) {
  // The delete byte gives 8, while the house sign gives 127, the code of its glyph. The note's
  // glyph has code 13 in the code page, yet it must not come out as Enter. The NUL is built by
  // count, as a literal holding only U"\0" would make an empty string.
  const CharacterCase cases[] = {
      {"ASCII letter", U"a", {chr('a')}},
      {"Cyrillic capital", U"Ж", {chr(134)}},
      {"Cyrillic small yo", U"ё", {chr(241)}},
      {"box drawing typed", U"╬", {chr(206)}},
      {"no-break space", U"\u00A0", {chr(255)}},
      {"house sign is the character 127", U"⌂", {chr(127)}},
      {"outside the code page", U"€", {kDropped}},
      {"a graphic symbol is no control code", U"♪", {kDropped}},
      {"delete byte is Backspace", U"\x7f", {chr(8)}},
      {"Ctrl+H is Backspace", U"\b", {chr(8)}},
      {"Ctrl+C", U"\x03", {chr(3)}},
      {"Ctrl+Z", U"\x1a", {chr(26)}},
      {"Enter", U"\r", {chr(13)}},
      {"Ctrl+J", U"\n", {chr(10)}},
      {"Ctrl+2 gives NUL, the key with scan code 3", std::u32string(1, U'\0'), {ext(3)}},
      {"a burst keeps its order", U"1Жq", {chr('1'), chr(134), chr('q')}},
  };
  for (const CharacterCase& c : cases) {
    EXPECT_EQ(decode(c.input, false, KeyDecoder::FunctionKeyNumbering::Xterm), c.keys) << c.what;
  }
}

// Alt with a letter gives the scan code of the letter's place on the keyboard: Q to P are 16 to
// 25, A to L 30 to 38, Z to M 44 to 50, so X, next to Z, is 45. A Russian letter counts as the
// Latin one on the same key.
TEST(KeyDecoderTest, EscAloneAfterTheDelayAndAltWithAKeyWithinIt) {
  // Some literals are split after the escape because \x takes every hex digit that follows:
  // "\x1ba" would be one character, not Esc and a. Esc with O or [ also opens longer sequences, so
  // these two become Alt keys only when the timeout passes.
  const CharacterCase cases[] = {
      {"Esc alone", U"\x1b", {chr(27)}},
      {"Alt+X", U"\x1bx", {ext(45)}},
      {"Alt+Q with Shift", U"\x1bQ", {ext(16)}},
      {"Alt+P ends the top row", U"\x1bp", {ext(25)}},
      {"Alt+A",
       U"\x1b"
       U"a",
       {ext(30)}},
      {"Alt+L", U"\x1bl", {ext(38)}},
      {"Alt+Z", U"\x1bz", {ext(44)}},
      {"Alt+M", U"\x1bm", {ext(50)}},
      {"Alt+O alone is Alt+O, not an unfinished sequence", U"\x1bO", {ext(24)}},
      {"Alt on a Russian layout: the key of Ф is A", U"\x1bф", {ext(30)}},
      {"Alt on a Russian layout: Й is Q", U"\x1bЙ", {ext(16)}},
      {"Alt on a Russian layout: з is P", U"\x1bз", {ext(25)}},
      {"Alt on a Russian layout: Д is L", U"\x1bД", {ext(38)}},
      {"Alt on a Russian layout: я is Z", U"\x1bя", {ext(44)}},
      {"Alt on a Russian layout: Ь is M", U"\x1bЬ", {ext(50)}},
      {"Alt on a Russian layout: х sits on [", U"\x1bх", {kDropped}},
      {"Alt+1",
       U"\x1b"
       U"1",
       {ext(120)}},
      {"Alt+0",
       U"\x1b"
       U"0",
       {ext(129)}},
      {"Alt+-", U"\x1b-", {ext(130)}},
      {"Alt+=", U"\x1b=", {ext(131)}},
      {"Alt+Esc", U"\x1b\x1b", {kDropped}},
      {"Alt+Backspace", U"\x1b\x7f", {kDropped}},
      {"Alt+[ with nothing behind it", U"\x1b[", {kDropped}},
      {"Alt+comma", U"\x1b,", {kDropped}},
      {"Esc, then a letter after the delay", U"\x1b", {chr(27)}},
  };
  for (const CharacterCase& c : cases) {
    EXPECT_EQ(decode(c.input, true, KeyDecoder::FunctionKeyNumbering::Xterm), c.keys) << c.what;
  }

  // The same Esc and x as Alt+X, but with the timeout between them: two keys come out instead of
  // the one with scan code 45.
  KeyDecoder decoder;
  decoder.feedCharacter(U'\x1b');
  EXPECT_TRUE(decoder.waitingForMore());
  EXPECT_FALSE(decoder.hasKey());
  decoder.timeoutPassed();
  decoder.feedCharacter(U'x');
  EXPECT_EQ(takeAll(decoder), (std::vector<ports::Key>{chr(27), chr('x')}));
}

TEST(KeyDecoderTest, SequencesTheTerminalLibraryDidNotKnow) {
  // The number after the semicolon is 1 plus the modifiers, with Shift as 1, Alt as 2 and Ctrl as
  // 4. So 5 is Ctrl and turns Left from 75 into 115, while 6 is Ctrl with Shift, which has no key
  // here. Function keys count up from 59 plain, 84 with Shift, 94 with Ctrl and 104 with Alt, so
  // Ctrl+F10 is 94 + 9 = 103; F11 and F12 have codes of their own from 133 on.
  const CharacterCase cases[] = {
      {"Left", U"\x1b[D", {ext(75)}},
      {"Left in application mode", U"\x1bOD", {ext(75)}},
      {"Ctrl+Left", U"\x1b[1;5D", {ext(115)}},
      {"Ctrl+Right", U"\x1b[1;5C", {ext(116)}},
      {"Ctrl+Home", U"\x1b[1;5H", {ext(119)}},
      {"Ctrl+End", U"\x1b[1;5F", {ext(117)}},
      {"Ctrl+PgDn", U"\x1b[6;5~", {ext(118)}},
      {"Ctrl+PgUp", U"\x1b[5;5~", {ext(132)}},
      {"Shift+Left is Left, as on the PC", U"\x1b[1;2D", {ext(75)}},
      {"Alt+Left", U"\x1b[1;3D", {kDropped}},
      {"Ctrl+Up", U"\x1b[1;5A", {kDropped}},
      {"Home as CSI H", U"\x1b[H", {ext(71)}},
      {"Home as CSI 1 ~", U"\x1b[1~", {ext(71)}},
      {"End as CSI 4 ~", U"\x1b[4~", {ext(79)}},
      {"Ins", U"\x1b[2~", {ext(82)}},
      {"Del", U"\x1b[3~", {ext(83)}},
      {"PgUp", U"\x1b[5~", {ext(73)}},
      {"PgDn", U"\x1b[6~", {ext(81)}},
      {"F1", U"\x1bOP", {ext(59)}},
      {"F4", U"\x1bOS", {ext(62)}},
      {"F5", U"\x1b[15~", {ext(63)}},
      {"F10", U"\x1b[21~", {ext(68)}},
      {"F11", U"\x1b[23~", {ext(133)}},
      {"F12", U"\x1b[24~", {ext(134)}},
      {"Shift+F1", U"\x1b[1;2P", {ext(84)}},
      {"Shift+F5", U"\x1b[15;2~", {ext(88)}},
      {"Ctrl+F10", U"\x1b[21;5~", {ext(103)}},
      {"Alt+F1", U"\x1b[1;3P", {ext(104)}},
      {"Shift+F11", U"\x1b[23;2~", {ext(135)}},
      {"Shift+F12", U"\x1b[24;2~", {ext(136)}},
      {"Ctrl+F11", U"\x1b[23;5~", {ext(137)}},
      {"Ctrl+F12", U"\x1b[24;5~", {ext(138)}},
      {"Alt+F11", U"\x1b[23;3~", {ext(139)}},
      {"Alt+F12", U"\x1b[24;3~", {ext(140)}},
      {"Ctrl+Shift+F1", U"\x1b[1;6P", {kDropped}},
      {"Ctrl+Shift+Left: only one modifier is taken", U"\x1b[1;6D", {kDropped}},
      {"Meta+Left", U"\x1b[1;9D", {kDropped}},
      {"Ctrl+Left in application mode", U"\x1bO5D", {ext(115)}},
      {"Shift+F1 as SS3", U"\x1bO2P", {ext(84)}},
      {"Shift+Tab", U"\x1b[Z", {ext(15)}},
      {"back tab with a modifier is still Shift+Tab", U"\x1b[1;5Z", {ext(15)}},
      {"Linux console F1", U"\x1b[[A", {ext(59)}},
      {"Linux console F5", U"\x1b[[E", {ext(63)}},
      {"Linux console Shift+F3", U"\x1b[25~", {ext(86)}},
      {"Linux console Shift+F10", U"\x1b[34~", {ext(93)}},
      {"the Linux console's F1 takes no modifier", U"\x1b[[5A", {kDropped, chr('A')}},
      {"Linux console Shift+F3 with a modifier of its own", U"\x1b[25;2~", {kDropped}},
      {"rxvt Home", U"\x1b[7~", {ext(71)}},
      {"rxvt Ctrl+End", U"\x1b[8;5~", {ext(117)}},
      {"an unknown number", U"\x1b[16~", {kDropped}},
      {"keypad 5", U"\x1b[E", {kDropped}},
      {"Shift with keypad 5", U"\x1b[1;2E", {kDropped}},
      {"keypad Enter in application mode", U"\x1bOM", {chr(13)}},
      {"keypad 7 in application mode", U"\x1bOw", {chr('7')}},
      {"keypad 0 in application mode", U"\x1bOp", {chr('0')}},
      {"keypad point in application mode", U"\x1bOn", {chr('.')}},
      {"keypad = in application mode", U"\x1bOX", {chr('=')}},
      {"a modifier leaves the keypad's characters alone", U"\x1bO5w", {chr('7')}},
      {"keypad Enter with a modifier", U"\x1bO2M", {chr(13)}},
      {"focus report", U"\x1b[I", {kDropped}},
      {"private parameters", U"\x1b[?1;2c", {kDropped}},
      {"a sequence broken off by a character", U"\x1b[1;Ж", {kDropped, chr(134)}},
      {"two keys in one burst", U"\x1b[D\x1b[C", {ext(75), ext(77)}},
  };
  for (const CharacterCase& c : cases) {
    EXPECT_EQ(decode(c.input, false, KeyDecoder::FunctionKeyNumbering::Xterm), c.keys) << c.what;
  }
  // Input that stops inside a sequence ends as one dropped key; its characters do not come out as
  // if they had been typed.
  EXPECT_EQ(decode(U"\x1b[1;5", true, KeyDecoder::FunctionKeyNumbering::Xterm),
            std::vector<ports::Key>{kDropped})
      << "an unfinished sequence";
}

// Each key code is complete in itself, so no timeout is needed before the keys are taken.
TEST(KeyDecoderTest, KeyCodesOfTheTerminalLibrary) {
  struct Case {
    const char* what = "";
    KeyDecoder::FunctionKeyNumbering numbering = KeyDecoder::FunctionKeyNumbering::Xterm;
    int keyCode = 0;
    ports::Key key;
  };
  using enum KeyDecoder::FunctionKeyNumbering;
  // Xterm numbers function keys in groups of twelve: plain, Shift, Ctrl, Ctrl+Shift, Alt.
  // KEY_F(35) is 35 - 24 = 11 in the third group, thus Ctrl+F11, and 61 lies past the last group.
  // On the Linux console 13 to 20 are Shift+F3 to Shift+F10, so KEY_F(13) is 84 + 2 = 86 there but
  // 84 under Xterm.
  const Case cases[] = {
      {"Up", Xterm, KEY_UP, ext(72)},
      {"Down", Xterm, KEY_DOWN, ext(80)},
      {"Left", Xterm, KEY_LEFT, ext(75)},
      {"Right", Xterm, KEY_RIGHT, ext(77)},
      {"Home", Xterm, KEY_HOME, ext(71)},
      {"End", Xterm, KEY_END, ext(79)},
      {"PgUp", Xterm, KEY_PPAGE, ext(73)},
      {"PgDn", Xterm, KEY_NPAGE, ext(81)},
      {"Ins", Xterm, KEY_IC, ext(82)},
      {"Del", Xterm, KEY_DC, ext(83)},
      {"Shift+Left", Xterm, KEY_SLEFT, ext(75)},
      {"Shift+End", Xterm, KEY_SEND, ext(79)},
      {"Backspace key", Xterm, KEY_BACKSPACE, chr(8)},
      {"keypad Enter", Xterm, KEY_ENTER, chr(13)},
      {"Shift+Tab", Xterm, KEY_BTAB, ext(15)},
      {"keypad 5", Xterm, KEY_B2, kDropped},
      {"keypad 7 without NumLock", Xterm, KEY_A1, ext(71)},
      {"keypad 9 without NumLock", Xterm, KEY_A3, ext(73)},
      {"keypad 1 without NumLock", Xterm, KEY_C1, ext(79)},
      {"keypad 3 without NumLock", Xterm, KEY_C3, ext(81)},
      {"Shift+Up as scrolling back", Xterm, KEY_SR, ext(72)},
      {"Shift+Del", Xterm, KEY_SDC, ext(83)},
      {"F1", Xterm, KEY_F(1), ext(59)},
      {"F10", Xterm, KEY_F(10), ext(68)},
      {"F11", Xterm, KEY_F(11), ext(133)},
      {"F12", Xterm, KEY_F(12), ext(134)},
      {"xterm F13 is Shift+F1", Xterm, KEY_F(13), ext(84)},
      {"xterm F24 is Shift+F12", Xterm, KEY_F(24), ext(136)},
      {"xterm F25 is Ctrl+F1", Xterm, KEY_F(25), ext(94)},
      {"xterm F35 is Ctrl+F11", Xterm, KEY_F(35), ext(137)},
      {"xterm F37 is Ctrl+Shift+F1", Xterm, KEY_F(37), kDropped},
      {"xterm F49 is Alt+F1", Xterm, KEY_F(49), ext(104)},
      {"xterm F60 is Alt+F12", Xterm, KEY_F(60), ext(140)},
      {"xterm F61 is nothing", Xterm, KEY_F(61), kDropped},
      {"xterm F63 is nothing", Xterm, KEY_F(63), kDropped},
      {"Linux F12 is F12", LinuxConsole, KEY_F(12), ext(134)},
      {"Linux F13 is Shift+F3", LinuxConsole, KEY_F(13), ext(86)},
      {"Linux F20 is Shift+F10", LinuxConsole, KEY_F(20), ext(93)},
      {"Linux F21 is nothing", LinuxConsole, KEY_F(21), kDropped},
      {"Linux F11 is F11", LinuxConsole, KEY_F(11), ext(133)},
      {"a key the decoder was not told of", Xterm, KEY_MAX + 40, kDropped},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder(c.numbering);
    decoder.feedKeyCode(c.keyCode);
    EXPECT_EQ(takeAll(decoder), std::vector<ports::Key>{c.key}) << c.what;
  }
}

// The digit that ends a name is the modifier as in the sequences: 2 for Shift, 3 for Alt, 5 for
// Ctrl. Thus kLFT5 is Ctrl+Left, 115, and kLFT2 is plain Left, 75.
TEST(KeyDecoderTest, NamedModifiedKeys) {
  struct Case {
    const char* name = "";
    ports::Key key;
  };
  const Case cases[] = {
      {"kLFT5", ext(115)}, {"kRIT5", ext(116)}, {"kEND5", ext(117)}, {"kNXT5", ext(118)},
      {"kHOM5", ext(119)}, {"kPRV5", ext(132)}, {"kLFT2", ext(75)},  {"kLFT3", kDropped},
      {"kUP5", kDropped},  {"kDC5", kDropped},  {"kDN", kDropped},   {"kxIN", kDropped},
  };
  KeyDecoder decoder;
  // Curses gives such keys codes above KEY_MAX that are not fixed in advance, so the decoder has
  // to learn each one by its name. Both loops count from the same code in the same order, which
  // pairs each code with its case.
  int code = KEY_MAX + 1;
  for (const Case& c : cases) decoder.nameKeyCode(code++, c.name);
  code = KEY_MAX + 1;
  for (const Case& c : cases) {
    decoder.feedKeyCode(code++);
    EXPECT_EQ(takeAll(decoder), std::vector<ports::Key>{c.key}) << c.name;
  }
}

TEST(KeyDecoderTest, AltWithAKeyWithoutCharacterAndClearing) {
  KeyDecoder decoder;
  decoder.feedCharacter(U'\x1b');
  decoder.feedKeyCode(KEY_LEFT);
  // The held Esc joins the key code into one Alt key. Without that, Esc and Left would come out as
  // two keys, 27 and 75.
  EXPECT_EQ(takeAll(decoder), std::vector<ports::Key>{kDropped}) << "Alt+Left as Esc, Left";

  // Leaves one finished key in the queue and one sequence half read, so that clear() has both to
  // discard.
  decoder.feedCharacter(U'a');
  decoder.feedCharacter(U'\x1b');
  decoder.feedCharacter(U'[');
  decoder.clear();
  EXPECT_FALSE(decoder.hasKey());
  EXPECT_FALSE(decoder.waitingForMore());
  // Had the Esc and [ survived, this D would complete the sequence for Left and give 75 instead of
  // the letter.
  decoder.feedCharacter(U'D');
  EXPECT_EQ(takeAll(decoder), std::vector<ports::Key>{chr('D')});
}

}  // namespace
}  // namespace numtrn::platform

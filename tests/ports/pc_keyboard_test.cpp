/*
 * Pins the table that turns a PC key and its modifiers into a key code, with one group of keys to
 * a test. The rows go through expectCases, which compares pcKeyOf's answer with the expected one:
 * a character, an extended scan code, Break, nothing, or the mark that the layout supplies the
 * character. A sweep over the keys outside the keypad's digits and point then looks for scan codes
 * given to two presses, and the last test covers the presses that switch full screen.
 */
#include "ports/pc_keyboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <utility>

namespace numtrn::ports {
namespace {

// One modifier each; the cases spell out combinations in place.
constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kAlt{.alt = true};
constexpr Modifiers kNumLock{.numLock = true};

// A default result stands for a press that gives no key, which is not the same as a key with code
// 0.
constexpr PcKeyCode kNothing{};
// The character depends on the keyboard's layout, so the table gives no code of its own.
constexpr PcKeyCode kLayout{PcKeyCode::Kind::LayoutCharacter, {}};
// A press that gives a character, such as chr(13) for Enter.
constexpr PcKeyCode chr(std::uint8_t code) {
  return {PcKeyCode::Kind::Key, {Key::Kind::Character, code}};
}
// A press that gives an extended key, known by its scan code: ext(75) is Left.
constexpr PcKeyCode ext(std::uint8_t scanCode) {
  return {PcKeyCode::Kind::Key, {Key::Kind::Extended, scanCode}};
}
// Shared by the presses that count as a key but have no code of their own, so the sweep for
// duplicates leaves it out.
constexpr PcKeyCode kUnassigned = ext(255);
constexpr PcKeyCode kBreak{PcKeyCode::Kind::Key, {Key::Kind::Break, 0}};

// One press and what it must give.
struct Case {
  const char* meaning = "";
  PcKey key = PcKey::Other;
  Modifiers modifiers;
  PcKeyCode expected;
};

// A failing row does not stop the rows after it. They all fail on the same source line, so meaning
// is what tells them apart.
void expectCases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(pcKeyOf(c.key, c.modifiers), c.expected) << c.meaning;
}

// Ctrl gives the letter's place in the alphabet, M being the 13th, while Alt gives the key's place
// on the board, from 16 at Q to 25 at P. The board's rows do not join up: after P's 25 comes A's
// 30. With both held Alt decides, so Ctrl+Alt+F is extended 33 and not character 6.
TEST(PcKeyboard, LetterKeys) {
  expectCases({
      {"a letter types its layout's character", PcKey::A, kNone, kLayout},
      {"Shift with a letter too", PcKey::Z, kShift, kLayout},
      {"Ctrl+A is code 1", PcKey::A, kCtrl, chr(1)},
      {"Ctrl+M is Enter's code", PcKey::M, kCtrl, chr(13)},
      {"Ctrl+Z is code 26", PcKey::Z, kCtrl, chr(26)},
      {"Ctrl+Shift+C is Ctrl+C", PcKey::C, {.shift = true, .ctrl = true}, chr(3)},
      {"Alt+Q begins the top row", PcKey::Q, kAlt, ext(16)},
      {"Alt+P ends the top row", PcKey::P, kAlt, ext(25)},
      {"Alt+A begins the middle row", PcKey::A, kAlt, ext(30)},
      {"Alt+L ends the middle row", PcKey::L, kAlt, ext(38)},
      {"Alt+Z begins the bottom row", PcKey::Z, kAlt, ext(44)},
      {"Alt+X", PcKey::X, kAlt, ext(45)},
      {"Alt+M ends the bottom row", PcKey::M, kAlt, ext(50)},
      {"Alt wins over Ctrl", PcKey::F, {.ctrl = true, .alt = true}, ext(33)},
      {"Alt with Shift is Alt", PcKey::O, {.shift = true, .alt = true}, ext(24)},
  });
}

// Ctrl+2 and Ctrl+1 must stay apart: the first is a key whose character is 0, the second is no
// key. Alt's codes run along the row, from 120 at 1 through 128 at 9 and 129 at 0 to 131 at the
// equals key.
TEST(PcKeyboard, DigitRowAndTheKeysBesideIt) {
  expectCases({
      {"a digit types its layout's character", PcKey::Digit1, kNone, kLayout},
      {"Shift with a digit too", PcKey::Digit8, kShift, kLayout},
      {"Ctrl+1 gives nothing", PcKey::Digit1, kCtrl, kNothing},
      {"Ctrl+2 is the character 0", PcKey::Digit2, kCtrl, chr(0)},
      {"Ctrl+6 is code 30", PcKey::Digit6, kCtrl, chr(30)},
      {"Ctrl+- is code 31", PcKey::Minus, kCtrl, chr(31)},
      {"Ctrl+= gives nothing", PcKey::Equals, kCtrl, kNothing},
      {"Alt+1", PcKey::Digit1, kAlt, ext(120)},
      {"Alt+9", PcKey::Digit9, kAlt, ext(128)},
      {"Alt+0", PcKey::Digit0, kAlt, ext(129)},
      {"Alt+-", PcKey::Minus, kAlt, ext(130)},
      {"Alt+=", PcKey::Equals, kAlt, ext(131)},
      {"Ctrl+[ is Esc's code", PcKey::LeftBracket, kCtrl, chr(27)},
      {"Ctrl+\\ is code 28", PcKey::Backslash, kCtrl, chr(28)},
      {"Ctrl+] is code 29", PcKey::RightBracket, kCtrl, chr(29)},
      {"Alt+[ gives nothing", PcKey::LeftBracket, kAlt, kNothing},
      {"the space bar types its layout's character", PcKey::Space, kNone, kLayout},
      {"Ctrl+Space is a blank", PcKey::Space, kCtrl, chr(' ')},
      {"Alt+Space is a blank", PcKey::Space, kAlt, chr(' ')},
  });
}

// The kind matters as much as the number: Tab is character 9, Shift+Tab is extended 15. A press
// without a meaning can end in two ways, as Alt+Enter gives the shared code 255 and PrtSc alone
// gives no key.
TEST(PcKeyboard, ControlKeys) {
  expectCases({
      {"Enter", PcKey::Enter, kNone, chr(13)},
      {"Shift+Enter is Enter", PcKey::Enter, kShift, chr(13)},
      {"Ctrl+Enter is Ctrl+J", PcKey::Enter, kCtrl, chr(10)},
      {"Alt+Enter has no code of the drill's", PcKey::Enter, kAlt, kUnassigned},
      {"Tab", PcKey::Tab, kNone, chr(9)},
      {"Shift+Tab", PcKey::Tab, kShift, ext(15)},
      {"Ctrl+Tab", PcKey::Tab, kCtrl, kUnassigned},
      {"Backspace", PcKey::Backspace, kNone, chr(8)},
      {"Ctrl+Backspace is code 127", PcKey::Backspace, kCtrl, chr(127)},
      {"Alt+Backspace", PcKey::Backspace, kAlt, kUnassigned},
      {"Esc", PcKey::Escape, kNone, chr(27)},
      {"Ctrl+Esc is Esc", PcKey::Escape, kCtrl, chr(27)},
      {"Alt+Esc", PcKey::Escape, kAlt, kUnassigned},
      {"PrtSc alone gives nothing", PcKey::PrintScreen, kNone, kNothing},
      {"Ctrl+PrtSc", PcKey::PrintScreen, kCtrl, ext(114)},
      {"Pause alone gives nothing", PcKey::Pause, kNone, kNothing},
      {"Ctrl+Pause is Break", PcKey::Pause, kCtrl, kBreak},
      {"Ctrl+ScrollLock is Break", PcKey::ScrollLock, kCtrl, kBreak},
      {"ScrollLock alone gives nothing", PcKey::ScrollLock, kNone, kNothing},
      {"another key types its layout's character", PcKey::Other, kShift, kLayout},
      {"and gives nothing with Ctrl", PcKey::Other, kCtrl, kNothing},
      {"nor with Alt", PcKey::Other, kAlt, kNothing},
  });
}

// The plain codes run from 71 to 83 without 74, 76 and 78. Ctrl's codes follow no fixed step from
// them: Left goes from 75 to 115, but PgUp from 73 to 132.
TEST(PcKeyboard, CursorKeys) {
  expectCases({
      {"Home", PcKey::Home, kNone, ext(71)},
      {"Up", PcKey::Up, kNone, ext(72)},
      {"PgUp", PcKey::PageUp, kNone, ext(73)},
      {"Left", PcKey::Left, kNone, ext(75)},
      {"Right", PcKey::Right, kNone, ext(77)},
      {"End", PcKey::End, kNone, ext(79)},
      {"Down", PcKey::Down, kNone, ext(80)},
      {"PgDn", PcKey::PageDown, kNone, ext(81)},
      {"Ins", PcKey::Insert, kNone, ext(82)},
      {"Del", PcKey::Delete, kNone, ext(83)},
      {"Shift+Left is Left", PcKey::Left, kShift, ext(75)},
      {"Shift+End is End", PcKey::End, kShift, ext(79)},
      {"Ctrl+Left", PcKey::Left, kCtrl, ext(115)},
      {"Ctrl+Right", PcKey::Right, kCtrl, ext(116)},
      {"Ctrl+End", PcKey::End, kCtrl, ext(117)},
      {"Ctrl+PgDn", PcKey::PageDown, kCtrl, ext(118)},
      {"Ctrl+Home", PcKey::Home, kCtrl, ext(119)},
      {"Ctrl+PgUp", PcKey::PageUp, kCtrl, ext(132)},
      {"Ctrl+Shift+Left is Ctrl+Left", PcKey::Left, {.shift = true, .ctrl = true}, ext(115)},
      {"Ctrl+Up", PcKey::Up, kCtrl, kUnassigned},
      {"Ctrl+Down", PcKey::Down, kCtrl, kUnassigned},
      {"Ctrl+Ins", PcKey::Insert, kCtrl, kUnassigned},
      {"Ctrl+Del", PcKey::Delete, kCtrl, kUnassigned},
      {"Alt+Left", PcKey::Left, kAlt, kUnassigned},
      {"Alt+Ctrl+Home is Alt+Home", PcKey::Home, {.ctrl = true, .alt = true}, kUnassigned},
      {"NumLock leaves the cursor block alone", PcKey::Home, kNumLock, ext(71)},
  });
}

// F1 to F10 have a run of ten codes for each modifier, starting at 59 plain, 84 with Shift, 94
// with Ctrl and 104 with Alt, so Ctrl+F5 is 94 + 4 = 98. F11 and F12 lie outside these runs, in
// pairs from 133 on: F10's 68 is followed by 133.
TEST(PcKeyboard, FunctionKeys) {
  expectCases({
      {"F1", PcKey::F1, kNone, ext(59)},
      {"F2", PcKey::F2, kNone, ext(60)},
      {"F10", PcKey::F10, kNone, ext(68)},
      {"F11", PcKey::F11, kNone, ext(133)},
      {"F12", PcKey::F12, kNone, ext(134)},
      {"Shift+F1", PcKey::F1, kShift, ext(84)},
      {"Shift+F10", PcKey::F10, kShift, ext(93)},
      {"Shift+F11", PcKey::F11, kShift, ext(135)},
      {"Shift+F12", PcKey::F12, kShift, ext(136)},
      {"Ctrl+F1", PcKey::F1, kCtrl, ext(94)},
      {"Ctrl+F10", PcKey::F10, kCtrl, ext(103)},
      {"Ctrl+F11", PcKey::F11, kCtrl, ext(137)},
      {"Ctrl+F12", PcKey::F12, kCtrl, ext(138)},
      {"Alt+F1", PcKey::F1, kAlt, ext(104)},
      {"Alt+F10", PcKey::F10, kAlt, ext(113)},
      {"Alt+F11", PcKey::F11, kAlt, ext(139)},
      {"Alt+F12", PcKey::F12, kAlt, ext(140)},
      {"Ctrl+Shift+F5 is Ctrl+F5", PcKey::F5, {.shift = true, .ctrl = true}, ext(98)},
  });
}

// A digit comes when just one of NumLock and Shift is on; both together cancel out. Ctrl overrules
// them and takes the cursor key's code. Keypad 5 has no cursor key to stand for, so without
// NumLock it gives the shared code.
TEST(PcKeyboard, Keypad) {
  expectCases({
      {"keypad 7 without NumLock is Home", PcKey::Keypad7, kNone, ext(71)},
      {"keypad 7 with NumLock", PcKey::Keypad7, kNumLock, chr('7')},
      {"Shift turns NumLock round", PcKey::Keypad7, {.shift = true, .numLock = true}, ext(71)},
      {"Shift gives the digit without NumLock", PcKey::Keypad3, kShift, chr('3')},
      {"keypad 8 is Up", PcKey::Keypad8, kNone, ext(72)},
      {"keypad 9 is PgUp", PcKey::Keypad9, kNone, ext(73)},
      {"keypad 4 is Left", PcKey::Keypad4, kNone, ext(75)},
      {"keypad 6 is Right", PcKey::Keypad6, kNone, ext(77)},
      {"keypad 1 is End", PcKey::Keypad1, kNone, ext(79)},
      {"keypad 2 is Down", PcKey::Keypad2, kNone, ext(80)},
      {"keypad 3 is PgDn", PcKey::Keypad3, kNone, ext(81)},
      {"keypad 0 is Ins", PcKey::Keypad0, kNone, ext(82)},
      {"keypad point is Del", PcKey::KeypadPeriod, kNone, ext(83)},
      {"keypad point with NumLock", PcKey::KeypadPeriod, kNumLock, chr('.')},
      {"keypad 5 without NumLock", PcKey::Keypad5, kNone, kUnassigned},
      {"keypad 5 with NumLock", PcKey::Keypad5, kNumLock, chr('5')},
      {"Ctrl with keypad 4 is Ctrl+Left, NumLock or not",
       PcKey::Keypad4,
       {.ctrl = true, .numLock = true},
       ext(115)},
      {"Ctrl with keypad 3 is Ctrl+PgDn", PcKey::Keypad3, kCtrl, ext(118)},
      {"Ctrl with keypad 8 is Ctrl+Up", PcKey::Keypad8, kCtrl, kUnassigned},
      {"Alt with a keypad digit gives nothing",
       PcKey::Keypad1,
       {.alt = true, .numLock = true},
       kNothing},
      {"keypad minus", PcKey::KeypadMinus, kNone, chr('-')},
      {"keypad plus with NumLock", PcKey::KeypadPlus, kNumLock, chr('+')},
      {"keypad star", PcKey::KeypadMultiply, kShift, chr('*')},
      {"keypad slash", PcKey::KeypadDivide, kNone, chr('/')},
      {"Ctrl with keypad slash", PcKey::KeypadDivide, kCtrl, kUnassigned},
      {"keypad Enter is Enter", PcKey::KeypadEnter, kNone, chr(13)},
      {"Ctrl with keypad Enter is Ctrl+J", PcKey::KeypadEnter, kCtrl, chr(10)},
  });
}

// The scan codes of the table are those of distinct keys: no two presses share one, except a
// cursor key with its keypad twin and the keys that share the unassigned code.
TEST(PcKeyboard, NoTwoKeysShareAScanCode) {
  // Combinations are left out because they repeat codes by design, as Ctrl+Shift+F5 gives
  // Ctrl+F5's 98.
  constexpr Modifiers kLevels[] = {kNone, kShift, kCtrl, kAlt};
  std::set<std::uint8_t> codes;
  // Goes through the enumerators by number, so Other has to stay the last one: a key added after
  // it would go unchecked.
  for (int index = 0; index <= static_cast<int>(PcKey::Other); ++index) {
    const auto key = static_cast<PcKey>(index);
    // Skips the twins of the cursor keys, as keypad 7 and Home are both 71. The range also skips
    // whatever else is declared between its two ends.
    if (key >= PcKey::Keypad0 && key <= PcKey::KeypadPeriod) continue;
    for (const Modifiers modifiers : kLevels) {
      const PcKeyCode code = pcKeyOf(key, modifiers);
      // Characters may repeat, as Ctrl+M and Enter both give 13, so only extended codes are
      // compared.
      if (code.kind != PcKeyCode::Kind::Key || code.key.kind != Key::Kind::Extended) continue;
      if (code.key.code == 255) continue;
      // Shift+Left gives Left's own 75 again, which is one key and not two. Shift+F1 gives 84
      // against F1's 59, so it is still checked.
      const bool shiftedCursorKey = modifiers == kShift && pcKeyOf(key, kNone) == code;
      if (shiftedCursorKey) continue;
      // The second member is false when an earlier press already put the code in the set. As an
      // int the code prints as a number and not as a character.
      EXPECT_TRUE(codes.insert(code.key.code).second) << int{code.key.code};
    }
  }
}

// NumLock does not keep F11 from switching, and Ctrl may be held along with Alt+Enter. Shift, Ctrl
// or Alt with F11 does keep it from switching, so codes such as Shift+F11's 135 can still reach
// the drill.
TEST(PcKeyboard, FullScreenKeys) {
  const std::pair<PcKey, Modifiers> toggles[] = {
      {PcKey::F11, kNone},
      {PcKey::F11, kNumLock},
      {PcKey::Enter, kAlt},
      {PcKey::KeypadEnter, kAlt},
      {PcKey::Enter, {.ctrl = true, .alt = true}},
  };
  for (const auto& [key, modifiers] : toggles) EXPECT_TRUE(togglesFullScreen(key, modifiers));
  const std::pair<PcKey, Modifiers> keys[] = {
      {PcKey::F11, kShift},  {PcKey::F11, kCtrl},   {PcKey::F11, kAlt},
      {PcKey::Enter, kNone}, {PcKey::Enter, kCtrl}, {PcKey::F12, kNone},
  };
  for (const auto& [key, modifiers] : keys) EXPECT_FALSE(togglesFullScreen(key, modifiers));
}

}  // namespace
}  // namespace numtrn::ports

#include "ports/pc_keyboard.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "ports/scan_codes.h"

namespace numtrn::ports {

namespace {

namespace scan = ports::scan;

constexpr PcKeyCode kNothing{};
constexpr PcKeyCode kLayoutCharacter{PcKeyCode::Kind::LayoutCharacter, {}};
constexpr PcKeyCode character(std::uint8_t code) {
  return {PcKeyCode::Kind::Key, {Key::Kind::Character, code}};
}
constexpr PcKeyCode extended(std::uint8_t scanCode) {
  return {PcKeyCode::Kind::Key, {Key::Kind::Extended, scanCode}};
}
constexpr PcKeyCode kUnassigned = extended(scan::kUnassigned);
constexpr PcKeyCode kBreak{PcKeyCode::Kind::Key, {Key::Kind::Break, 0}};

constexpr std::size_t indexOf(PcKey key) {
  return static_cast<std::size_t>(key);
}
constexpr PcKey keyAt(PcKey first, std::size_t offset) {
  return static_cast<PcKey>(indexOf(first) + offset);
}

// What a key gives alone and with each modifier, by the PC's precedence.
struct Row {
  PcKey key = PcKey::Other;
  PcKeyCode plain, shift, ctrl, alt;
  // NumLock turns Shift round: the keypad's digit keys.
  bool numLockShifts = false;
};

// A key that types its layout's character, Shift or not, and nothing with Ctrl or Alt.
constexpr Row typingKey(PcKey key) {
  return {key, kLayoutCharacter, kLayoutCharacter, kNothing, kNothing};
}

// Ctrl with a letter key gives the control code of the letter the key has on the PC's layout,
// Alt the key's scan code.
constexpr Row letterKey(std::size_t letterIndex) {
  const char letter = static_cast<char>('a' + letterIndex);
  std::uint8_t altCode = scan::kUnassigned;
  for (const scan::AltRow& row : scan::kAltLetterRows) {
    const std::size_t at = row.letters.find(letter);
    if (at != std::string_view::npos) altCode = static_cast<std::uint8_t>(row.firstCode + at);
  }
  return {keyAt(PcKey::A, letterIndex), kLayoutCharacter, kLayoutCharacter,
          character(static_cast<std::uint8_t>(letterIndex + 1)), extended(altCode)};
}

// Alt with a key of the digit row: the run of codes from Alt+1 to Alt+=.
constexpr PcKeyCode altDigitRow(char unshifted) {
  return extended(
      static_cast<std::uint8_t>(scan::kAlt1 + scan::kAltDigitRow.letters.find(unshifted)));
}

// F1 to F10: a run of ten codes alone and with each modifier.
constexpr Row functionKey(std::size_t offset) {
  const auto codeFrom = [offset](std::uint8_t first) {
    return extended(static_cast<std::uint8_t>(first + offset));
  };
  return {keyAt(PcKey::F1, offset), codeFrom(scan::kF1), codeFrom(scan::kShiftF1),
          codeFrom(scan::kCtrlF1), codeFrom(scan::kAltF1)};
}

// The keypad's digit keys: the digit with NumLock (Shift turns it round), the cursor key
// without; Ctrl gives the Ctrl+cursor key either way. Alt with a digit composes a character
// code on the PC, which the drill has no use for. Keypad 5 has no cursor key.
constexpr Row keypadKey(PcKey key, char digit, PcKeyCode cursor, PcKeyCode ctrl) {
  return {key, cursor, character(static_cast<std::uint8_t>(digit)), ctrl, kNothing, true};
}

constexpr Row kRows[] = {
    // Ctrl+2 is the character 0, Ctrl+6 code 30 (^), Ctrl+- code 31 (_).
    {PcKey::Digit1, kLayoutCharacter, kLayoutCharacter, kNothing, altDigitRow('1')},
    {PcKey::Digit2, kLayoutCharacter, kLayoutCharacter, character(0), altDigitRow('2')},
    {PcKey::Digit3, kLayoutCharacter, kLayoutCharacter, kNothing, altDigitRow('3')},
    {PcKey::Digit4, kLayoutCharacter, kLayoutCharacter, kNothing, altDigitRow('4')},
    {PcKey::Digit5, kLayoutCharacter, kLayoutCharacter, kNothing, altDigitRow('5')},
    {PcKey::Digit6, kLayoutCharacter, kLayoutCharacter, character(30), altDigitRow('6')},
    {PcKey::Digit7, kLayoutCharacter, kLayoutCharacter, kNothing, altDigitRow('7')},
    {PcKey::Digit8, kLayoutCharacter, kLayoutCharacter, kNothing, altDigitRow('8')},
    {PcKey::Digit9, kLayoutCharacter, kLayoutCharacter, kNothing, altDigitRow('9')},
    {PcKey::Digit0, kLayoutCharacter, kLayoutCharacter, kNothing, altDigitRow('0')},
    {PcKey::Minus, kLayoutCharacter, kLayoutCharacter, character(31), altDigitRow('-')},
    {PcKey::Equals, kLayoutCharacter, kLayoutCharacter, kNothing, altDigitRow('=')},
    {PcKey::LeftBracket, kLayoutCharacter, kLayoutCharacter, character(27), kNothing},
    {PcKey::Backslash, kLayoutCharacter, kLayoutCharacter, character(28), kNothing},
    {PcKey::RightBracket, kLayoutCharacter, kLayoutCharacter, character(29), kNothing},
    {PcKey::Space, kLayoutCharacter, kLayoutCharacter, character(' '), character(' ')},

    {PcKey::Enter, character(13), character(13), character(10), kUnassigned},
    {PcKey::Tab, character(9), extended(scan::kShiftTab), kUnassigned, kUnassigned},
    {PcKey::Backspace, character(8), character(8), character(127), kUnassigned},
    {PcKey::Escape, character(27), character(27), character(27), kUnassigned},

    {PcKey::F11, extended(scan::kF11), extended(scan::kShiftF11), extended(scan::kCtrlF11),
     extended(scan::kAltF11)},
    {PcKey::F12, extended(scan::kF12), extended(scan::kShiftF12), extended(scan::kCtrlF12),
     extended(scan::kAltF12)},

    // Shift with a cursor key is the cursor key; Ctrl with Up, Down, Ins or Del, and Alt with
    // any of them, have codes the drill has no use for.
    {PcKey::Insert, extended(scan::kInsert), extended(scan::kInsert), kUnassigned, kUnassigned},
    {PcKey::Delete, extended(scan::kDelete), extended(scan::kDelete), kUnassigned, kUnassigned},
    {PcKey::Home, extended(scan::kHome), extended(scan::kHome), extended(scan::kCtrlHome),
     kUnassigned},
    {PcKey::End, extended(scan::kEnd), extended(scan::kEnd), extended(scan::kCtrlEnd), kUnassigned},
    {PcKey::PageUp, extended(scan::kPageUp), extended(scan::kPageUp), extended(scan::kCtrlPageUp),
     kUnassigned},
    {PcKey::PageDown, extended(scan::kPageDown), extended(scan::kPageDown),
     extended(scan::kCtrlPageDown), kUnassigned},
    {PcKey::Up, extended(scan::kUp), extended(scan::kUp), kUnassigned, kUnassigned},
    {PcKey::Down, extended(scan::kDown), extended(scan::kDown), kUnassigned, kUnassigned},
    {PcKey::Left, extended(scan::kLeft), extended(scan::kLeft), extended(scan::kCtrlLeft),
     kUnassigned},
    {PcKey::Right, extended(scan::kRight), extended(scan::kRight), extended(scan::kCtrlRight),
     kUnassigned},

    // PrtSc alone prints the screen and Pause alone halts the PC: neither is a key.
    // Ctrl+ScrollLock is Break as well, as on the keyboards without a Pause key.
    {PcKey::PrintScreen, kNothing, kNothing, extended(scan::kCtrlPrintScreen), kNothing},
    {PcKey::ScrollLock, kNothing, kNothing, kBreak, kNothing},
    {PcKey::Pause, kNothing, kNothing, kBreak, kNothing},

    keypadKey(PcKey::Keypad0, '0', extended(scan::kInsert), kUnassigned),
    keypadKey(PcKey::Keypad1, '1', extended(scan::kEnd), extended(scan::kCtrlEnd)),
    keypadKey(PcKey::Keypad2, '2', extended(scan::kDown), kUnassigned),
    keypadKey(PcKey::Keypad3, '3', extended(scan::kPageDown), extended(scan::kCtrlPageDown)),
    keypadKey(PcKey::Keypad4, '4', extended(scan::kLeft), extended(scan::kCtrlLeft)),
    keypadKey(PcKey::Keypad5, '5', kUnassigned, kUnassigned),
    keypadKey(PcKey::Keypad6, '6', extended(scan::kRight), extended(scan::kCtrlRight)),
    keypadKey(PcKey::Keypad7, '7', extended(scan::kHome), extended(scan::kCtrlHome)),
    keypadKey(PcKey::Keypad8, '8', extended(scan::kUp), kUnassigned),
    keypadKey(PcKey::Keypad9, '9', extended(scan::kPageUp), extended(scan::kCtrlPageUp)),
    keypadKey(PcKey::KeypadPeriod, '.', extended(scan::kDelete), kUnassigned),
    // The keypad's signs are characters whatever NumLock says.
    {PcKey::KeypadDivide, character('/'), character('/'), kUnassigned, kUnassigned},
    {PcKey::KeypadMultiply, character('*'), character('*'), kUnassigned, kUnassigned},
    {PcKey::KeypadMinus, character('-'), character('-'), kUnassigned, kUnassigned},
    {PcKey::KeypadPlus, character('+'), character('+'), kUnassigned, kUnassigned},
    {PcKey::KeypadEnter, character(13), character(13), character(10), kUnassigned},

    typingKey(PcKey::Other),
};

constexpr std::size_t kKeyCount = indexOf(PcKey::Other) + 1;
constexpr std::size_t kLetterCount = 26;
constexpr std::size_t kRunOfTen = 10;

// Every key at its own place, so a key's row is found by its number.
constexpr std::array<Row, kKeyCount> kTable = [] {
  std::array<Row, kKeyCount> table{};
  const auto put = [&table](const Row& row) { table[indexOf(row.key)] = row; };
  for (std::size_t letter = 0; letter < kLetterCount; ++letter) put(letterKey(letter));
  for (std::size_t offset = 0; offset < kRunOfTen; ++offset) put(functionKey(offset));
  for (const Row& row : kRows) put(row);
  return table;
}();

constexpr bool everyKeyHasItsRow() {
  for (std::size_t index = 0; index < kTable.size(); ++index) {
    if (indexOf(kTable[index].key) != index) return false;
  }
  return true;
}
static_assert(everyKeyHasItsRow());
static_assert(keyAt(PcKey::A, kLetterCount - 1) == PcKey::Z);
static_assert(keyAt(PcKey::F1, kRunOfTen) == PcKey::F11);

}  // namespace

PcKeyCode pcKeyOf(PcKey key, Modifiers modifiers) {
  const Row& row = kTable[indexOf(key)];
  if (modifiers.alt) return row.alt;
  if (modifiers.ctrl) return row.ctrl;
  const bool shifted = modifiers.shift != (row.numLockShifts && modifiers.numLock);
  return shifted ? row.shift : row.plain;
}

bool togglesFullScreen(PcKey key, Modifiers modifiers) {
  if (modifiers.alt) return key == PcKey::Enter || key == PcKey::KeypadEnter;
  return key == PcKey::F11 && !modifiers.ctrl && !modifiers.shift;
}

}  // namespace numtrn::ports

#include "platform/terminal/key_decoder.h"

#include <curses.h>

#include <array>
#include <charconv>
#include <vector>

#include "codepage/cp866.h"
#include "ports/scan_codes.h"

namespace numtrn::platform {
namespace {

using Kind = ports::Key::Kind;
namespace scan = ports::scan;

enum class CursorKey : std::uint8_t {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete
};
enum class Modifier : std::uint8_t { None, Shift, Alt, Ctrl, Other };

constexpr ports::Key character(std::uint8_t code) {
  return {Kind::Character, code};
}
constexpr ports::Key extended(std::uint8_t scanCode) {
  return {Kind::Extended, scanCode};
}
constexpr ports::Key kUnassigned = extended(scan::kUnassigned);
constexpr ports::Key kBackspace = character(8);
constexpr ports::Key kEnter = character(13);
constexpr ports::Key kShiftTab = extended(scan::kShiftTab);
constexpr ports::Key kCtrl2 = extended(scan::kCtrl2);
// The top letter row from Q: Q W E R T Y U I O.
constexpr std::uint8_t kAltO = scan::kAltQ + 8;

// xterm's modifier parameter: 1 + (1 for Shift, 2 for Alt, 4 for Ctrl).
Modifier xtermModifier(int parameter) {
  switch (parameter) {
    case 0:
    case 1:
      return Modifier::None;
    case 2:
      return Modifier::Shift;
    case 3:
      return Modifier::Alt;
    case 5:
      return Modifier::Ctrl;
    default:
      return Modifier::Other;
  }
}

// The PC keeps Shift with the cursor keys to itself: Shift+Left is Left.
ports::Key cursorKey(CursorKey key, Modifier modifier) {
  struct Codes {
    std::uint8_t plain;
    std::uint8_t ctrl;
  };
  constexpr std::array<Codes, 10> kCodes = {{
      {scan::kUp, scan::kUnassigned},
      {scan::kDown, scan::kUnassigned},
      {scan::kLeft, scan::kCtrlLeft},
      {scan::kRight, scan::kCtrlRight},
      {scan::kHome, scan::kCtrlHome},
      {scan::kEnd, scan::kCtrlEnd},
      {scan::kPageUp, scan::kCtrlPageUp},
      {scan::kPageDown, scan::kCtrlPageDown},
      {scan::kInsert, scan::kUnassigned},
      {scan::kDelete, scan::kUnassigned},
  }};
  const Codes codes = kCodes[static_cast<std::size_t>(key)];
  switch (modifier) {
    case Modifier::None:
    case Modifier::Shift:
      return extended(codes.plain);
    case Modifier::Ctrl:
      return extended(codes.ctrl);
    default:
      return kUnassigned;
  }
}

// F1 to F12 alone and with Shift, Ctrl or Alt: F1-F10 of each row are consecutive codes,
// F11 and F12 a pair of their own.
ports::Key functionKey(int number, Modifier modifier) {
  if (number < 1 || number > 12) return kUnassigned;
  struct Row {
    std::uint8_t first;
    std::uint8_t eleventh;
    std::uint8_t twelfth;
  };
  constexpr std::array<Row, 4> kRows = {{
      {scan::kF1, scan::kF11, scan::kF12},
      {scan::kShiftF1, scan::kShiftF11, scan::kShiftF12},
      {scan::kCtrlF1, scan::kCtrlF11, scan::kCtrlF12},
      {scan::kAltF1, scan::kAltF11, scan::kAltF12},
  }};
  std::size_t row = 0;
  switch (modifier) {
    case Modifier::None:
      row = 0;
      break;
    case Modifier::Shift:
      row = 1;
      break;
    case Modifier::Ctrl:
      row = 2;
      break;
    case Modifier::Alt:
      row = 3;
      break;
    case Modifier::Other:
      return kUnassigned;
  }
  const Row& codes = kRows[row];
  if (number == 11) return extended(codes.eleventh);
  if (number == 12) return extended(codes.twelfth);
  return extended(static_cast<std::uint8_t>(codes.first + number - 1));
}

// Alt with a key: the scan code of the key, whichever layout typed the letter.
ports::Key altKey(char32_t character) {
  struct Row {
    std::u32string_view latin;
    std::u32string_view cyrillic;
    std::uint8_t firstScanCode;
  };
  constexpr std::array<Row, 4> kRows = {{
      {U"qwertyuiop", U"йцукенгшщз", scan::kAltQ},
      {U"asdfghjkl", U"фывапролд", scan::kAltA},
      {U"zxcvbnm", U"ячсмить", scan::kAltZ},
      {U"1234567890-=", U"", scan::kAlt1},
  }};
  char32_t lower = character;
  if (lower >= U'A' && lower <= U'Z') lower += U'a' - U'A';
  if (lower >= U'А' && lower <= U'Я') lower += U'а' - U'А';
  for (const Row& row : kRows) {
    for (const std::u32string_view keys : {row.latin, row.cyrillic}) {
      const std::size_t index = keys.find(lower);
      if (index != std::u32string_view::npos) {
        return extended(static_cast<std::uint8_t>(row.firstScanCode + index));
      }
    }
  }
  return kUnassigned;
}

ports::Key typedCharacter(char32_t typed) {
  if (typed == 0) return kCtrl2;
  if (typed == 127) return kBackspace;
  if (typed < 32) return character(static_cast<std::uint8_t>(typed));
  const auto code = codepage::codeForCharacter(typed);
  return code ? character(*code) : kUnassigned;
}

// The numbers of a parameter string such as "1;5"; an empty field is 0.
std::vector<int> parameterNumbers(std::string_view parameters) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (start <= parameters.size()) {
    std::size_t end = parameters.find(';', start);
    if (end == std::string_view::npos) end = parameters.size();
    int value = 0;
    std::from_chars(parameters.data() + start, parameters.data() + end, value);
    numbers.push_back(value);
    start = end + 1;
  }
  return numbers;
}

std::optional<CursorKey> cursorKeyOfFinal(char32_t final) {
  switch (final) {
    case U'A':
      return CursorKey::Up;
    case U'B':
      return CursorKey::Down;
    case U'C':
      return CursorKey::Right;
    case U'D':
      return CursorKey::Left;
    case U'H':
      return CursorKey::Home;
    case U'F':
      return CursorKey::End;
    default:
      return std::nullopt;
  }
}

int functionNumberOfFinal(char32_t final) {
  return final >= U'P' && final <= U'S' ? static_cast<int>(final - U'P') + 1 : 0;
}

// CSI n ~ as the VT220, xterm and the Linux console send it.
ports::Key tildeKey(int number, Modifier modifier) {
  switch (number) {
    case 1:
    case 7:
      return cursorKey(CursorKey::Home, modifier);
    case 2:
      return cursorKey(CursorKey::Insert, modifier);
    case 3:
      return cursorKey(CursorKey::Delete, modifier);
    case 4:
    case 8:
      return cursorKey(CursorKey::End, modifier);
    case 5:
      return cursorKey(CursorKey::PageUp, modifier);
    case 6:
      return cursorKey(CursorKey::PageDown, modifier);
    default:
      break;
  }
  constexpr std::array<int, 10> kFunctionCodes = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
  for (std::size_t i = 0; i < kFunctionCodes.size(); ++i) {
    if (kFunctionCodes[i] == number) return functionKey(static_cast<int>(i) + 1, modifier);
  }
  if (number == 23) return functionKey(11, modifier);
  if (number == 24) return functionKey(12, modifier);
  // F13 to F20 of the Linux console and rxvt: Shift+F3 to Shift+F10.
  constexpr std::array<int, 8> kShiftedCodes = {25, 26, 28, 29, 31, 32, 33, 34};
  for (std::size_t i = 0; i < kShiftedCodes.size(); ++i) {
    if (kShiftedCodes[i] == number) {
      return modifier == Modifier::None ? functionKey(static_cast<int>(i) + 3, Modifier::Shift)
                                        : kUnassigned;
    }
  }
  return kUnassigned;
}

// SS3 with a key of the keypad in application mode.
std::optional<ports::Key> keypadCharacter(char32_t final) {
  constexpr std::u32string_view kFinals = U"pqrstuvwxyjkmnoX";
  constexpr std::string_view kCharacters = "0123456789*+-./=";
  const std::size_t index = kFinals.find(final);
  if (index == std::u32string_view::npos) return std::nullopt;
  return character(static_cast<std::uint8_t>(kCharacters[index]));
}

bool isParameterByte(char32_t c) {
  return c >= 0x20 && c <= 0x3F;
}
bool isFinalByte(char32_t c) {
  return c >= 0x40 && c <= 0x7E;
}

constexpr std::size_t kMaxParameterBytes = 16;

}  // namespace

KeyDecoder::KeyDecoder(FunctionKeyNumbering numbering) : numbering_(numbering) {}

void KeyDecoder::nameKeyCode(int keyCode, std::string_view name) {
  struct Prefix {
    std::string_view name;
    CursorKey key;
  };
  constexpr std::array<Prefix, 10> kPrefixes = {{
      {"kUP", CursorKey::Up},
      {"kDN", CursorKey::Down},
      {"kLFT", CursorKey::Left},
      {"kRIT", CursorKey::Right},
      {"kHOM", CursorKey::Home},
      {"kEND", CursorKey::End},
      {"kPRV", CursorKey::PageUp},
      {"kNXT", CursorKey::PageDown},
      {"kIC", CursorKey::Insert},
      {"kDC", CursorKey::Delete},
  }};
  for (const Prefix& prefix : kPrefixes) {
    if (name.size() == prefix.name.size() + 1 && name.starts_with(prefix.name)) {
      const char digit = name.back();
      if (digit < '2' || digit > '8') return;
      namedCodes_[keyCode] = cursorKey(prefix.key, xtermModifier(digit - '0'));
      return;
    }
  }
}

void KeyDecoder::feedCharacter(char32_t character) {
  switch (state_) {
    case State::Ground:
      feedGround(character);
      break;
    case State::Escape:
      feedEscaped(character);
      break;
    case State::Csi:
    case State::Ss3:
      feedSequence(character);
      break;
  }
}

void KeyDecoder::feedKeyCode(int keyCode) {
  if (state_ == State::Escape) {
    // Alt with a key that has no character.
    state_ = State::Ground;
    emitUnassigned();
    return;
  }
  if (state_ != State::Ground) {
    state_ = State::Ground;
    emitUnassigned();
  }
  if (keyCode > KEY_F0 && keyCode <= KEY_F(63)) {
    const int number = keyCode - KEY_F0;
    if (number <= 12) {
      emit(functionKey(number, Modifier::None));
    } else if (numbering_ == FunctionKeyNumbering::LinuxConsole) {
      emit(number <= 20 ? functionKey(number - 10, Modifier::Shift) : kUnassigned);
    } else if (number <= 24) {
      emit(functionKey(number - 12, Modifier::Shift));
    } else if (number <= 36) {
      emit(functionKey(number - 24, Modifier::Ctrl));
    } else if (number >= 49 && number <= 60) {
      emit(functionKey(number - 48, Modifier::Alt));
    } else {
      emitUnassigned();
    }
    return;
  }
  struct Plain {
    int keyCode;
    CursorKey key;
    Modifier modifier;
  };
  constexpr std::array<Plain, 24> kCursorCodes = {{
      {KEY_UP, CursorKey::Up, Modifier::None},
      {KEY_DOWN, CursorKey::Down, Modifier::None},
      {KEY_LEFT, CursorKey::Left, Modifier::None},
      {KEY_RIGHT, CursorKey::Right, Modifier::None},
      {KEY_HOME, CursorKey::Home, Modifier::None},
      {KEY_END, CursorKey::End, Modifier::None},
      {KEY_PPAGE, CursorKey::PageUp, Modifier::None},
      {KEY_NPAGE, CursorKey::PageDown, Modifier::None},
      {KEY_IC, CursorKey::Insert, Modifier::None},
      {KEY_DC, CursorKey::Delete, Modifier::None},
      {KEY_A1, CursorKey::Home, Modifier::None},
      {KEY_A3, CursorKey::PageUp, Modifier::None},
      {KEY_C1, CursorKey::End, Modifier::None},
      {KEY_C3, CursorKey::PageDown, Modifier::None},
      {KEY_SR, CursorKey::Up, Modifier::Shift},
      {KEY_SF, CursorKey::Down, Modifier::Shift},
      {KEY_SLEFT, CursorKey::Left, Modifier::Shift},
      {KEY_SRIGHT, CursorKey::Right, Modifier::Shift},
      {KEY_SHOME, CursorKey::Home, Modifier::Shift},
      {KEY_SEND, CursorKey::End, Modifier::Shift},
      {KEY_SPREVIOUS, CursorKey::PageUp, Modifier::Shift},
      {KEY_SNEXT, CursorKey::PageDown, Modifier::Shift},
      {KEY_SIC, CursorKey::Insert, Modifier::Shift},
      {KEY_SDC, CursorKey::Delete, Modifier::Shift},
  }};
  for (const Plain& plain : kCursorCodes) {
    if (plain.keyCode == keyCode) {
      emit(cursorKey(plain.key, plain.modifier));
      return;
    }
  }
  switch (keyCode) {
    case KEY_BACKSPACE:
      emit(kBackspace);
      return;
    case KEY_ENTER:
      emit(kEnter);
      return;
    case KEY_BTAB:
      emit(kShiftTab);
      return;
    default:
      break;
  }
  const auto named = namedCodes_.find(keyCode);
  emit(named != namedCodes_.end() ? named->second : kUnassigned);
}

void KeyDecoder::timeoutPassed() {
  switch (state_) {
    case State::Ground:
      return;
    case State::Escape:
      emit(character(27));
      break;
    case State::Ss3:
      // Esc O alone is Alt+Shift+O.
      emit(parameters_.empty() ? extended(kAltO) : kUnassigned);
      break;
    case State::Csi:
      emitUnassigned();
      break;
  }
  state_ = State::Ground;
  parameters_.clear();
}

std::optional<ports::Key> KeyDecoder::takeKey() {
  if (keys_.empty()) return std::nullopt;
  const ports::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::clear() {
  keys_.clear();
  state_ = State::Ground;
  parameters_.clear();
}

void KeyDecoder::feedGround(char32_t character) {
  if (character == 27) {
    state_ = State::Escape;
    return;
  }
  emit(typedCharacter(character));
}

void KeyDecoder::feedEscaped(char32_t character) {
  parameters_.clear();
  if (character == U'[') {
    state_ = State::Csi;
    return;
  }
  if (character == U'O') {
    state_ = State::Ss3;
    return;
  }
  state_ = State::Ground;
  emit(altKey(character));
}

void KeyDecoder::feedSequence(char32_t character) {
  // The Linux console's F1 to F5: Esc [ [ A to Esc [ [ E.
  if (state_ == State::Csi && parameters_ == "[") {
    state_ = State::Ground;
    parameters_.clear();
    const bool isFunction = character >= U'A' && character <= U'E';
    emit(isFunction ? functionKey(static_cast<int>(character - U'A') + 1, Modifier::None)
                    : kUnassigned);
    return;
  }
  if (state_ == State::Csi && parameters_.empty() && character == U'[') {
    parameters_.push_back('[');
    return;
  }
  if (isParameterByte(character)) {
    if (parameters_.size() < kMaxParameterBytes) parameters_ += static_cast<char>(character);
    return;
  }
  if (isFinalByte(character)) {
    finishSequence(character);
    return;
  }
  // Anything else breaks the sequence off and counts on its own.
  state_ = State::Ground;
  parameters_.clear();
  emitUnassigned();
  feedGround(character);
}

void KeyDecoder::finishSequence(char32_t finalCharacter) {
  const bool ss3 = state_ == State::Ss3;
  const std::string parameters = std::move(parameters_);
  state_ = State::Ground;
  parameters_.clear();
  const bool privateParameters = parameters.find_first_not_of("0123456789;") != std::string::npos;
  if (privateParameters) {
    emitUnassigned();
    return;
  }
  const std::vector<int> numbers = parameterNumbers(parameters);
  // SS3 puts a modifier directly before the final (Esc O 5 D); CSI after a 1 (Esc [ 1 ; 5 D).
  const Modifier modifier =
      xtermModifier(ss3 ? numbers.front() : (numbers.size() > 1 ? numbers[1] : 0));

  if (ss3) {
    if (finalCharacter == U'M') {
      emit(kEnter);
    } else if (const auto keypad = keypadCharacter(finalCharacter)) {
      emit(*keypad);
    } else if (const auto key = cursorKeyOfFinal(finalCharacter)) {
      emit(cursorKey(*key, modifier));
    } else if (const int number = functionNumberOfFinal(finalCharacter)) {
      emit(functionKey(number, modifier));
    } else {
      emitUnassigned();
    }
    return;
  }
  if (finalCharacter == U'~') {
    emit(tildeKey(numbers.front(), modifier));
  } else if (finalCharacter == U'Z') {
    emit(kShiftTab);
  } else if (const auto key = cursorKeyOfFinal(finalCharacter)) {
    emit(cursorKey(*key, modifier));
  } else if (const int number = functionNumberOfFinal(finalCharacter)) {
    emit(functionKey(number, modifier));
  } else {
    emitUnassigned();
  }
}

void KeyDecoder::emitUnassigned() {
  emit(kUnassigned);
}

}  // namespace numtrn::platform

#include "platform/window/sdl_key_mapping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "codepage/cp866.h"
#include "ports/scan_codes.h"

namespace numtrn::platform {

namespace {

using ports::Key;
namespace scan = ports::scan;

// What a key does at one level of the modifiers.
struct Action {
  enum class Kind : std::uint8_t {
    Nothing,     // the PC delivers no key
    Text,        // the character comes from the text event
    Character,   // the character code
    Extended,    // the scan code of a key without a character
    Break,       // Ctrl+Break
    FullScreen,  // the window's own key
  };
  Kind kind = Kind::Nothing;
  std::uint8_t code = 0;
};

constexpr Action kNothing{};
constexpr Action kText{Action::Kind::Text};
constexpr Action kBreak{Action::Kind::Break};
constexpr Action kFullScreen{Action::Kind::FullScreen};
constexpr Action character(std::uint8_t code) {
  return {Action::Kind::Character, code};
}
constexpr Action extended(std::uint8_t code) {
  return {Action::Kind::Extended, code};
}
constexpr Action kUnassigned = extended(scan::kUnassigned);

// The modifiers by the PC's precedence: Alt over Ctrl over Shift.
enum class Level : std::uint8_t { Plain, Shift, Ctrl, Alt };

Level levelOf(Uint16 modifiers) {
  if ((modifiers & KMOD_ALT) != 0) return Level::Alt;
  if ((modifiers & KMOD_CTRL) != 0) return Level::Ctrl;
  if ((modifiers & KMOD_SHIFT) != 0) return Level::Shift;
  return Level::Plain;
}

struct KeyRow {
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  Action plain, shift, ctrl, alt;

  Action at(Level level) const {
    switch (level) {
      case Level::Plain:
        return plain;
      case Level::Shift:
        return shift;
      case Level::Ctrl:
        return ctrl;
      case Level::Alt:
        return alt;
    }
    return plain;
  }
};

// A key that types its layout's character, Shift or not, and nothing with Ctrl or Alt.
constexpr KeyRow textKey(SDL_Scancode scancode) {
  return {scancode, kText, kText, kNothing, kNothing};
}

// The letter keys: Ctrl gives the control code of the letter the key has on the PC's layout,
// Alt the key's scan code.
constexpr std::array<std::string_view, 3> kLetterRows = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr std::array<std::uint8_t, 3> kLetterRowScans = {scan::kAltQ, scan::kAltA, scan::kAltZ};

constexpr KeyRow letterKey(char letter) {
  const auto scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (letter - 'A'));
  std::uint8_t altScan = 0;
  for (std::size_t row = 0; row < kLetterRows.size(); ++row) {
    const std::size_t at = kLetterRows[row].find(letter);
    if (at != std::string_view::npos)
      altScan = static_cast<std::uint8_t>(kLetterRowScans[row] + at);
  }
  return {scancode, kText, kText, character(static_cast<std::uint8_t>(letter - 'A' + 1)),
          extended(altScan)};
}

// The keys that do more than type their layout's character.
constexpr KeyRow kKeyRows[] = {
    // The digit row, 1 to 0, then - and =: Alt gives 120 to 131; Ctrl+2 the character 0,
    // Ctrl+6 code 30 (^), Ctrl+- code 31 (_).
    {SDL_SCANCODE_1, kText, kText, kNothing, extended(scan::kAlt1 + 0)},
    {SDL_SCANCODE_2, kText, kText, character(0), extended(scan::kAlt1 + 1)},
    {SDL_SCANCODE_3, kText, kText, kNothing, extended(scan::kAlt1 + 2)},
    {SDL_SCANCODE_4, kText, kText, kNothing, extended(scan::kAlt1 + 3)},
    {SDL_SCANCODE_5, kText, kText, kNothing, extended(scan::kAlt1 + 4)},
    {SDL_SCANCODE_6, kText, kText, character(30), extended(scan::kAlt1 + 5)},
    {SDL_SCANCODE_7, kText, kText, kNothing, extended(scan::kAlt1 + 6)},
    {SDL_SCANCODE_8, kText, kText, kNothing, extended(scan::kAlt1 + 7)},
    {SDL_SCANCODE_9, kText, kText, kNothing, extended(scan::kAlt1 + 8)},
    {SDL_SCANCODE_0, kText, kText, kNothing, extended(scan::kAlt1 + 9)},
    {SDL_SCANCODE_MINUS, kText, kText, character(31), extended(scan::kAlt1 + 10)},
    {SDL_SCANCODE_EQUALS, kText, kText, kNothing, extended(scan::kAltEquals)},
    {SDL_SCANCODE_LEFTBRACKET, kText, kText, character(27), kNothing},
    {SDL_SCANCODE_BACKSLASH, kText, kText, character(28), kNothing},
    {SDL_SCANCODE_RIGHTBRACKET, kText, kText, character(29), kNothing},
    {SDL_SCANCODE_SPACE, kText, kText, character(' '), character(' ')},

    {SDL_SCANCODE_RETURN, character(13), character(13), character(10), kFullScreen},
    {SDL_SCANCODE_KP_ENTER, character(13), character(13), character(10), kFullScreen},
    {SDL_SCANCODE_TAB, character(9), extended(scan::kShiftTab), kUnassigned, kUnassigned},
    {SDL_SCANCODE_BACKSPACE, character(8), character(8), character(127), kUnassigned},
    {SDL_SCANCODE_ESCAPE, character(27), character(27), character(27), kUnassigned},

    // Shift with a cursor key is the cursor key; Alt with one has no code of the table.
    {SDL_SCANCODE_HOME, extended(scan::kHome), extended(scan::kHome), extended(scan::kCtrlHome),
     kUnassigned},
    {SDL_SCANCODE_UP, extended(scan::kUp), extended(scan::kUp), kUnassigned, kUnassigned},
    {SDL_SCANCODE_PAGEUP, extended(scan::kPageUp), extended(scan::kPageUp),
     extended(scan::kCtrlPageUp), kUnassigned},
    {SDL_SCANCODE_LEFT, extended(scan::kLeft), extended(scan::kLeft), extended(scan::kCtrlLeft),
     kUnassigned},
    {SDL_SCANCODE_RIGHT, extended(scan::kRight), extended(scan::kRight), extended(scan::kCtrlRight),
     kUnassigned},
    {SDL_SCANCODE_END, extended(scan::kEnd), extended(scan::kEnd), extended(scan::kCtrlEnd),
     kUnassigned},
    {SDL_SCANCODE_DOWN, extended(scan::kDown), extended(scan::kDown), kUnassigned, kUnassigned},
    {SDL_SCANCODE_PAGEDOWN, extended(scan::kPageDown), extended(scan::kPageDown),
     extended(scan::kCtrlPageDown), kUnassigned},
    {SDL_SCANCODE_INSERT, extended(scan::kInsert), extended(scan::kInsert), kUnassigned,
     kUnassigned},
    {SDL_SCANCODE_DELETE, extended(scan::kDelete), extended(scan::kDelete), kUnassigned,
     kUnassigned},

    // The keypad's signs are characters whatever NumLock says.
    {SDL_SCANCODE_KP_DIVIDE, character('/'), character('/'), kUnassigned, kUnassigned},
    {SDL_SCANCODE_KP_MULTIPLY, character('*'), character('*'), kUnassigned, kUnassigned},
    {SDL_SCANCODE_KP_MINUS, character('-'), character('-'), kUnassigned, kUnassigned},
    {SDL_SCANCODE_KP_PLUS, character('+'), character('+'), kUnassigned, kUnassigned},

    // PrtSc alone prints the screen and Pause alone halts the PC: neither is a key.
    // Ctrl+ScrollLock is Break as well, as on the keyboards without a Pause key.
    {SDL_SCANCODE_PRINTSCREEN, kNothing, kNothing, extended(scan::kCtrlPrintScreen), kNothing},
    {SDL_SCANCODE_PAUSE, kNothing, kNothing, kBreak, kNothing},
    {SDL_SCANCODE_SCROLLLOCK, kNothing, kNothing, kBreak, kNothing},

    {SDL_SCANCODE_F11, kFullScreen, extended(scan::kShiftF11), extended(scan::kCtrlF11),
     extended(scan::kAltF11)},
    {SDL_SCANCODE_F12, extended(scan::kF12), extended(scan::kShiftF12), extended(scan::kCtrlF12),
     extended(scan::kAltF12)},
};

// F1 to F10, each modifier level a run of ten codes.
std::optional<KeyRow> functionKey(SDL_Scancode scancode) {
  if (scancode < SDL_SCANCODE_F1 || scancode > SDL_SCANCODE_F10) return std::nullopt;
  const auto n = static_cast<std::uint8_t>(scancode - SDL_SCANCODE_F1);
  constexpr std::uint8_t kTen = 10;
  return KeyRow{scancode, extended(scan::kF1 + n), extended(scan::kShiftF1 + n),
                extended(scan::kShiftF1 + kTen + n), extended(scan::kShiftF1 + 2 * kTen + n)};
}

// The keypad's digit keys: the digit with NumLock on (Shift turns it round), the cursor key
// otherwise; Ctrl gives the Ctrl+cursor key either way. Keypad 5 has no cursor key.
struct KeypadRow {
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  char digit = '0';
  Action cursor, ctrl;
};

constexpr KeypadRow kKeypadRows[] = {
    {SDL_SCANCODE_KP_7, '7', extended(scan::kHome), extended(scan::kCtrlHome)},
    {SDL_SCANCODE_KP_8, '8', extended(scan::kUp), kUnassigned},
    {SDL_SCANCODE_KP_9, '9', extended(scan::kPageUp), extended(scan::kCtrlPageUp)},
    {SDL_SCANCODE_KP_4, '4', extended(scan::kLeft), extended(scan::kCtrlLeft)},
    {SDL_SCANCODE_KP_5, '5', kUnassigned, kUnassigned},
    {SDL_SCANCODE_KP_6, '6', extended(scan::kRight), extended(scan::kCtrlRight)},
    {SDL_SCANCODE_KP_1, '1', extended(scan::kEnd), extended(scan::kCtrlEnd)},
    {SDL_SCANCODE_KP_2, '2', extended(scan::kDown), kUnassigned},
    {SDL_SCANCODE_KP_3, '3', extended(scan::kPageDown), extended(scan::kCtrlPageDown)},
    {SDL_SCANCODE_KP_0, '0', extended(scan::kInsert), kUnassigned},
    {SDL_SCANCODE_KP_PERIOD, '.', extended(scan::kDelete), kUnassigned},
};

// Alt with a keypad digit composes a character code on the PC; here it gives nothing.
std::optional<Action> keypadAction(SDL_Scancode scancode, Uint16 modifiers) {
  const auto* row = std::find_if(std::begin(kKeypadRows), std::end(kKeypadRows),
                                 [scancode](const KeypadRow& r) { return r.scancode == scancode; });
  if (row == std::end(kKeypadRows)) return std::nullopt;
  switch (levelOf(modifiers)) {
    case Level::Alt:
      return kNothing;
    case Level::Ctrl:
      return row->ctrl;
    case Level::Shift:
    case Level::Plain:
      break;
  }
  const bool numLock = (modifiers & KMOD_NUM) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  return numLock != shift ? character(static_cast<std::uint8_t>(row->digit)) : row->cursor;
}

Action actionOf(SDL_Scancode scancode, Uint16 modifiers) {
  if (const auto keypad = keypadAction(scancode, modifiers)) return *keypad;
  const Level level = levelOf(modifiers);
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return letterKey(static_cast<char>('A' + (scancode - SDL_SCANCODE_A))).at(level);
  }
  if (const auto function = functionKey(scancode)) return function->at(level);
  const auto* row = std::find_if(std::begin(kKeyRows), std::end(kKeyRows),
                                 [scancode](const KeyRow& r) { return r.scancode == scancode; });
  if (row != std::end(kKeyRows)) return row->at(level);
  // The modifier and lock keys themselves, and the keys the PC keyboard has not, give nothing
  // but whatever character the layout puts on them.
  return textKey(scancode).at(level);
}

}  // namespace

KeyPress SdlKeyMapping::keyDown(const SDL_Keysym& keysym, bool repeat) {
  const Action action = actionOf(keysym.scancode, keysym.mod);
  textGivenByKey_ = action.kind != Action::Kind::Text;
  switch (action.kind) {
    case Action::Kind::Nothing:
    case Action::Kind::Text:
      return {};
    case Action::Kind::Character:
      return {Key{Key::Kind::Character, action.code}};
    case Action::Kind::Extended:
      return {Key{Key::Kind::Extended, action.code}};
    case Action::Kind::Break:
      return {Key{Key::Kind::Break, 0}};
    case Action::Kind::FullScreen:
      return {std::nullopt, !repeat};
  }
  return {};
}

void SdlKeyMapping::keyUp() {
  textGivenByKey_ = false;
}

std::vector<Key> SdlKeyMapping::textInput(std::string_view utf8) {
  std::vector<Key> keys;
  if (textGivenByKey_) return keys;
  for (const char code : codepage::inputFromUtf8(utf8)) {
    keys.push_back({Key::Kind::Character, static_cast<std::uint8_t>(code)});
  }
  return keys;
}

}  // namespace numtrn::platform

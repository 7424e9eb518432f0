/*
 * Turns SDL's key and text events into PC keys. keyDown() finds the PC key by its scancode, adds
 * the modifiers, and then asks for a full screen switch, returns a key, or returns nothing and
 * leaves the character to textInput(). textGivenByKey_ links the two: each key down sets it anew,
 * and while it is true, text is dropped. The events must therefore be passed on in the order SDL
 * gives them.
 */
#include "platform/window/sdl_key_mapping.h"

#include <cstdint>

#include "codepage/cp866.h"
#include "ports/pc_keyboard.h"

namespace numtrn::platform {

namespace {

using ports::Key;
using ports::PcKey;
using ports::PcKeyCode;

// SDL's scancodes name the keys by their place, as the PC's US layout labels them.
struct ScancodeRow {
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  PcKey key = PcKey::Other;
};
// Shift, Ctrl and Alt have no rows: they count through the modifiers of other keys, and their own
// key downs come out as PcKey::Other, like any scancode not listed.
constexpr ScancodeRow kScancodes[] = {
    {SDL_SCANCODE_A, PcKey::A},
    {SDL_SCANCODE_B, PcKey::B},
    {SDL_SCANCODE_C, PcKey::C},
    {SDL_SCANCODE_D, PcKey::D},
    {SDL_SCANCODE_E, PcKey::E},
    {SDL_SCANCODE_F, PcKey::F},
    {SDL_SCANCODE_G, PcKey::G},
    {SDL_SCANCODE_H, PcKey::H},
    {SDL_SCANCODE_I, PcKey::I},
    {SDL_SCANCODE_J, PcKey::J},
    {SDL_SCANCODE_K, PcKey::K},
    {SDL_SCANCODE_L, PcKey::L},
    {SDL_SCANCODE_M, PcKey::M},
    {SDL_SCANCODE_N, PcKey::N},
    {SDL_SCANCODE_O, PcKey::O},
    {SDL_SCANCODE_P, PcKey::P},
    {SDL_SCANCODE_Q, PcKey::Q},
    {SDL_SCANCODE_R, PcKey::R},
    {SDL_SCANCODE_S, PcKey::S},
    {SDL_SCANCODE_T, PcKey::T},
    {SDL_SCANCODE_U, PcKey::U},
    {SDL_SCANCODE_V, PcKey::V},
    {SDL_SCANCODE_W, PcKey::W},
    {SDL_SCANCODE_X, PcKey::X},
    {SDL_SCANCODE_Y, PcKey::Y},
    {SDL_SCANCODE_Z, PcKey::Z},
    {SDL_SCANCODE_1, PcKey::Digit1},
    {SDL_SCANCODE_2, PcKey::Digit2},
    {SDL_SCANCODE_3, PcKey::Digit3},
    {SDL_SCANCODE_4, PcKey::Digit4},
    {SDL_SCANCODE_5, PcKey::Digit5},
    {SDL_SCANCODE_6, PcKey::Digit6},
    {SDL_SCANCODE_7, PcKey::Digit7},
    {SDL_SCANCODE_8, PcKey::Digit8},
    {SDL_SCANCODE_9, PcKey::Digit9},
    {SDL_SCANCODE_0, PcKey::Digit0},
    {SDL_SCANCODE_MINUS, PcKey::Minus},
    {SDL_SCANCODE_EQUALS, PcKey::Equals},
    {SDL_SCANCODE_LEFTBRACKET, PcKey::LeftBracket},
    {SDL_SCANCODE_BACKSLASH, PcKey::Backslash},
    {SDL_SCANCODE_RIGHTBRACKET, PcKey::RightBracket},
    {SDL_SCANCODE_SPACE, PcKey::Space},
    {SDL_SCANCODE_RETURN, PcKey::Enter},
    {SDL_SCANCODE_TAB, PcKey::Tab},
    {SDL_SCANCODE_BACKSPACE, PcKey::Backspace},
    {SDL_SCANCODE_ESCAPE, PcKey::Escape},
    {SDL_SCANCODE_F1, PcKey::F1},
    {SDL_SCANCODE_F2, PcKey::F2},
    {SDL_SCANCODE_F3, PcKey::F3},
    {SDL_SCANCODE_F4, PcKey::F4},
    {SDL_SCANCODE_F5, PcKey::F5},
    {SDL_SCANCODE_F6, PcKey::F6},
    {SDL_SCANCODE_F7, PcKey::F7},
    {SDL_SCANCODE_F8, PcKey::F8},
    {SDL_SCANCODE_F9, PcKey::F9},
    {SDL_SCANCODE_F10, PcKey::F10},
    {SDL_SCANCODE_F11, PcKey::F11},
    {SDL_SCANCODE_F12, PcKey::F12},
    {SDL_SCANCODE_INSERT, PcKey::Insert},
    {SDL_SCANCODE_DELETE, PcKey::Delete},
    {SDL_SCANCODE_HOME, PcKey::Home},
    {SDL_SCANCODE_END, PcKey::End},
    {SDL_SCANCODE_PAGEUP, PcKey::PageUp},
    {SDL_SCANCODE_PAGEDOWN, PcKey::PageDown},
    {SDL_SCANCODE_UP, PcKey::Up},
    {SDL_SCANCODE_DOWN, PcKey::Down},
    {SDL_SCANCODE_LEFT, PcKey::Left},
    {SDL_SCANCODE_RIGHT, PcKey::Right},
    {SDL_SCANCODE_PRINTSCREEN, PcKey::PrintScreen},
    {SDL_SCANCODE_SCROLLLOCK, PcKey::ScrollLock},
    {SDL_SCANCODE_PAUSE, PcKey::Pause},
    {SDL_SCANCODE_KP_0, PcKey::Keypad0},
    {SDL_SCANCODE_KP_1, PcKey::Keypad1},
    {SDL_SCANCODE_KP_2, PcKey::Keypad2},
    {SDL_SCANCODE_KP_3, PcKey::Keypad3},
    {SDL_SCANCODE_KP_4, PcKey::Keypad4},
    {SDL_SCANCODE_KP_5, PcKey::Keypad5},
    {SDL_SCANCODE_KP_6, PcKey::Keypad6},
    {SDL_SCANCODE_KP_7, PcKey::Keypad7},
    {SDL_SCANCODE_KP_8, PcKey::Keypad8},
    {SDL_SCANCODE_KP_9, PcKey::Keypad9},
    {SDL_SCANCODE_KP_PERIOD, PcKey::KeypadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, PcKey::KeypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, PcKey::KeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, PcKey::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, PcKey::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, PcKey::KeypadEnter},
};

PcKey pcKeyOfScancode(SDL_Scancode scancode) {
  for (const ScancodeRow& row : kScancodes) {
    if (row.scancode == scancode) return row.key;
  }
  return PcKey::Other;
}

// AltGr is not Alt: it types its layout's character.
ports::Modifiers modifiersOf(Uint16 modifiers) {
  // The masks for Shift, Ctrl and Alt each cover the left and the right key, so a nonzero result
  // means either is down.
  return {.shift = (modifiers & KMOD_SHIFT) != 0,
          .ctrl = (modifiers & KMOD_CTRL) != 0,
          .alt = (modifiers & KMOD_ALT) != 0,
          .numLock = (modifiers & KMOD_NUM) != 0};
}

}  // namespace

KeyPress SdlKeyMapping::keyDown(const SDL_Keysym& keysym, bool repeat) {
  const PcKey key = pcKeyOfScancode(keysym.scancode);
  const ports::Modifiers modifiers = modifiersOf(keysym.mod);
  if (ports::togglesFullScreen(key, modifiers)) {
    // Any text that follows a full screen key must not be typed into the drill.
    textGivenByKey_ = true;
    // A held key sends repeated key downs; only the first one switches, or the window would flip
    // back and forth. A repeat gives neither a switch nor a key.
    return {std::nullopt, !repeat};
  }
  const PcKeyCode code = ports::pcKeyOf(key, modifiers);
  // Only a layout character lets its text event through: the flag becomes false, no key is
  // returned here, and textInput() supplies the character. For Kind::Key the key is returned below
  // and its text is dropped, so it is not typed twice. A code of neither kind gives no key and
  // blocks its text as well.
  textGivenByKey_ = code.kind != PcKeyCode::Kind::LayoutCharacter;
  if (code.kind == PcKeyCode::Kind::Key) return {code.key};
  return {};
}

void SdlKeyMapping::keyUp() {
  // If the flag stayed true after a key such as Enter, text from an input method, which has no key
  // down to reset it, would be dropped.
  textGivenByKey_ = false;
}

std::vector<Key> SdlKeyMapping::textInput(std::string_view utf8) {
  std::vector<Key> keys;
  if (textGivenByKey_) return keys;
  // One text event may hold several characters, and each becomes a key of its own. Where char is
  // signed, code 0x80 would read as -128; the cast makes it 128.
  for (const char code : codepage::inputFromUtf8(utf8)) {
    keys.push_back({Key::Kind::Character, static_cast<std::uint8_t>(code)});
  }
  return keys;
}

}  // namespace numtrn::platform

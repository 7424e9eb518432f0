// The PC keyboard as every front end sees it: what a key, pressed with the modifiers held,
// puts in the PC's keyboard buffer. The terminal, the window and the page each decode their
// own input (escape sequences, SDL scancodes, KeyboardEvent.code) into a PcKey and Modifiers
// and take the key from here.
#pragma once

#include <cstdint>

#include "ports/key_source.h"

namespace numtrn::ports {

// The physical keys, named by what the PC's US layout prints on them: the key A is the key A
// whatever letter another layout types with it. Runs are in the keyboard's order (A to Z,
// Digit1 to Digit0 then Minus and Equals, F1 to F12, Keypad0 to Keypad9), so a decoder may
// count along them.
enum class PcKey : std::uint8_t {
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0, Minus, Equals,
  LeftBracket, Backslash, RightBracket,
  Space, Enter, Tab, Backspace, Escape,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Insert, Delete, Home, End, PageUp, PageDown, Up, Down, Left, Right,
  PrintScreen, ScrollLock, Pause,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
  // clang-format on
  // Every other key, the modifier and lock keys among them: it types the character its layout
  // puts on it, if any, and gives nothing with Ctrl or Alt.
  Other,
};

// The modifiers held with a key, and the NumLock state, which only the keypad reads. With
// several held the PC takes Alt over Ctrl over Shift.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool numLock = false;
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// What a key press puts in the keyboard buffer.
struct PcKeyCode {
  enum class Kind : std::uint8_t {
    Nothing,          // no key at all (PrtSc or Pause alone, Ctrl+1, Alt with a keypad digit)
    LayoutCharacter,  // the character the active layout types with the key
    Key,              // key: a character code, a scan code (scan::kUnassigned for a key
                      // the drill has no use for) or Ctrl+Break
  };
  Kind kind = Kind::Nothing;
  Key key;
  friend bool operator==(const PcKeyCode&, const PcKeyCode&) = default;
};

// For example pcKeyOf(PcKey::F1, {.ctrl = true}) is the scan code of Ctrl+F1.
PcKeyCode pcKeyOf(PcKey key, Modifiers modifiers);

// F11 alone and Alt+Enter switch a front end with a window of its own (the SDL window, the
// page) into full screen and back; they never reach the drill there.
bool togglesFullScreen(PcKey key, Modifiers modifiers);

}  // namespace numtrn::ports

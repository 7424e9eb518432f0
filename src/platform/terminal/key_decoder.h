// Turns what the terminal library delivers (wide characters and its key codes) into the keys
// of the PC keyboard: code page 866 character codes, or scan codes for keys without one.
//
// A plain object: it is fed characters and key codes, and told separately that the short
// delay after an Esc has passed, so Esc against Alt+key is decided without a clock.
//   - Esc followed by a letter, digit, "-" or "=" is Alt with that key; Esc alone, once the
//     delay has passed, is the character 27.
//   - Escape sequences the terminal library did not know (xterm's modified keys on a terminal
//     description without them, the Linux console's function keys) are decoded here.
//   - Backspace is 8 whether the terminal sends ^? or ^H; the character 0 (Ctrl+2) is the
//     key with scan code 3.
//   - A character outside the code page, and every key the PC keyboard has no code for that
//     matters here, is Extended with ports::scan::kUnassigned.
//
// Each sequence and key code is decoded into a PC key and its modifiers, whose code comes from
// the PC keyboard table (ports/pc_keyboard.h).
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ports/key_source.h"

namespace numtrn::platform {

class KeyDecoder {
 public:
  // How the terminal numbers the shifted function keys: xterm counts F13-F24 as Shift+F1-F12,
  // F25-F36 as Ctrl, F49-F60 as Alt; the Linux console sends Shift+F1, F2 as F11, F12 and
  // Shift+F3-F10 as F13-F20.
  enum class FunctionKeyNumbering : std::uint8_t { Xterm, LinuxConsole };

  explicit KeyDecoder(FunctionKeyNumbering numbering = FunctionKeyNumbering::Xterm);

  // The terminal library's code for a modified key it knows by its terminfo name, such as
  // kLFT5 (Ctrl+Left) or kNXT5 (Ctrl+PgDn). Names it cannot use are ignored.
  void nameKeyCode(int keyCode, std::string_view name);

  void feedCharacter(char32_t character);
  // A key code of the terminal library (KEY_LEFT, KEY_F(5), a named code, ...).
  void feedKeyCode(int keyCode);
  // The delay after an Esc (or an unfinished escape sequence) has passed with nothing more.
  void timeoutPassed();

  // Whether an Esc or an escape sequence waits for what follows it.
  bool waitingForMore() const { return state_ != State::Ground; }
  bool hasKey() const { return !keys_.empty(); }
  std::optional<ports::Key> takeKey();
  // Drops every decoded key and anything half-decoded.
  void clear();

 private:
  enum class State : std::uint8_t { Ground, Escape, Csi, Ss3 };

  void feedGround(char32_t character);
  void feedEscaped(char32_t character);
  void feedSequence(char32_t character);
  void finishSequence(char32_t finalCharacter);
  void emit(ports::Key key) { keys_.push_back(key); }
  void emitUnassigned();

  FunctionKeyNumbering numbering_ = FunctionKeyNumbering::Xterm;
  State state_ = State::Ground;
  std::string parameters_;
  std::unordered_map<int, ports::Key> namedCodes_;
  std::deque<ports::Key> keys_;
};

}  // namespace numtrn::platform

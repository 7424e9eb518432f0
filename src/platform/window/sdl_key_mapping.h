// SDL's keyboard events as the keys of the PC keyboard.
//
// A key event gives every key without a character (cursor and function keys, Alt with a
// letter or digit by the key's position on any layout, Ctrl+PrtSc, Ctrl+Break as Ctrl+Pause),
// the control characters (Enter, Tab, Backspace, Esc, Ctrl with a letter by position, Ctrl+2,
// Ctrl+Backspace) and the keypad by NumLock. The character of any other key comes from the
// text event that follows its key event, in whatever layout is active: so a character is
// taken once, and the text event that follows a key event that already gave a key is dropped.
// F11 and Alt+Enter are the window's own keys (full screen on and off), never the drill's.
//
// A key event is decoded into the PC key at its place and the modifiers; the PC's code comes
// from the PC keyboard table (ports/pc_keyboard.h).
#pragma once

#include <SDL_keyboard.h>

#include <optional>
#include <string_view>
#include <vector>

#include "ports/key_source.h"

namespace numtrn::platform {

struct KeyPress {
  std::optional<ports::Key> key;
  bool toggleFullScreen = false;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

class SdlKeyMapping {
 public:
  // A key went down; repeat when it is held down and the key repeats.
  KeyPress keyDown(const SDL_Keysym& keysym, bool repeat);
  // A key came up: text from now on is not the text of the key that went down last.
  void keyUp();
  // Typed UTF-8 text: the code page 866 characters of it. Text with no key event of its own
  // (an input method's) is typed too.
  std::vector<ports::Key> textInput(std::string_view utf8);

 private:
  bool textGivenByKey_ = false;
};

}  // namespace numtrn::platform

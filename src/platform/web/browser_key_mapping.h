// The browser's keyboard events as the keys of the PC keyboard.
//
// KeyboardEvent.code names the key by its position, whatever the layout: it goes through the
// PC keyboard table with the modifiers, so that Alt and Ctrl with a letter, the cursor and
// function keys and the keypad give what they give on the PC. A key that types its layout's
// character gives the character of KeyboardEvent.key, in code page 866, once. A key whose
// character an input method composes ("Dead", "Process") is left to the text input that
// follows it. Ctrl+Pause, which browsers name "Cancel", is Ctrl+Break. F11 and Alt+Enter are
// the page's own keys (full screen on and off).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ports/key_source.h"
#include "ports/pc_keyboard.h"

namespace numtrn::platform {

struct BrowserKeyPress {
  std::optional<ports::Key> key;
  bool toggleFullScreen = false;
  // The drill takes the key: the browser must not act on it too (copy, reload, move focus).
  bool taken = false;
  friend bool operator==(const BrowserKeyPress&, const BrowserKeyPress&) = default;
};

// The PC key at a KeyboardEvent.code; PcKey::Other for the codes the PC keyboard has not.
ports::PcKey pcKeyOfCode(std::string_view code);

// A key went down: its code, the modifiers held, and its key value (a character, or a name).
BrowserKeyPress browserKeyDown(std::string_view code, const ports::Modifiers& modifiers,
                               std::string_view key, bool repeat);

// Typed text that no key event gave (an input method's, an on-screen keyboard's): the code
// page 866 characters of it.
std::vector<ports::Key> browserTextInput(std::string_view utf8);

}  // namespace numtrn::platform

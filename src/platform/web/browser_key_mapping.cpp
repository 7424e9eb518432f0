/*
 * Turns a key press or typed text into the drill's keys, keeping nothing between calls. A press is
 * first placed on the PC keyboard by its code; the PC keyboard table then says whether it gives
 * nothing, a key of its own or the layout's character. Only in the last case is the key value
 * decoded and looked up in the code page. Typed text has no position and goes straight to
 * characters.
 */
#include "platform/web/browser_key_mapping.h"

#include <algorithm>
#include <array>
#include <string>

#include "codepage/cp866.h"

namespace numtrn::platform {

namespace {

using ports::Key;
using ports::PcKey;

struct CodeRow {
  std::string_view code;
  PcKey key;
};

// The codes of the keys outside the runs of letters, digits, function keys and keypad digits.
constexpr std::array kCodeRows = {
    CodeRow{"Minus", PcKey::Minus},
    CodeRow{"Equal", PcKey::Equals},
    CodeRow{"BracketLeft", PcKey::LeftBracket},
    CodeRow{"Backslash", PcKey::Backslash},
    CodeRow{"BracketRight", PcKey::RightBracket},
    CodeRow{"Space", PcKey::Space},
    CodeRow{"Enter", PcKey::Enter},
    CodeRow{"Tab", PcKey::Tab},
    CodeRow{"Backspace", PcKey::Backspace},
    CodeRow{"Escape", PcKey::Escape},
    CodeRow{"Insert", PcKey::Insert},
    CodeRow{"Delete", PcKey::Delete},
    CodeRow{"Home", PcKey::Home},
    CodeRow{"End", PcKey::End},
    CodeRow{"PageUp", PcKey::PageUp},
    CodeRow{"PageDown", PcKey::PageDown},
    CodeRow{"ArrowUp", PcKey::Up},
    CodeRow{"ArrowDown", PcKey::Down},
    CodeRow{"ArrowLeft", PcKey::Left},
    CodeRow{"ArrowRight", PcKey::Right},
    CodeRow{"PrintScreen", PcKey::PrintScreen},
    CodeRow{"ScrollLock", PcKey::ScrollLock},
    CodeRow{"Pause", PcKey::Pause},
    CodeRow{"NumpadDecimal", PcKey::KeypadPeriod},
    CodeRow{"NumpadDivide", PcKey::KeypadDivide},
    CodeRow{"NumpadMultiply", PcKey::KeypadMultiply},
    CodeRow{"NumpadSubtract", PcKey::KeypadMinus},
    CodeRow{"NumpadAdd", PcKey::KeypadPlus},
    CodeRow{"NumpadEnter", PcKey::KeypadEnter},
};

// A run of codes named by a prefix and one character: KeyA to KeyZ, Digit0 to Digit9, F1 to
// F12, Numpad0 to Numpad9.
std::optional<PcKey> runKey(std::string_view code) {
  // Gives what follows the prefix, and nothing for the bare prefix, so a result is never empty.
  const auto after = [&](std::string_view prefix) -> std::optional<std::string_view> {
    if (code.size() <= prefix.size() || code.substr(0, prefix.size()) != prefix)
      return std::nullopt;
    return code.substr(prefix.size());
  };
  // The sum relies on the letters standing in alphabetical order without gaps in PcKey: KeyC is A
  // + 2. The digits, keypad digits and function keys below need the same of their runs.
  if (const auto letter = after("Key");
      letter && letter->size() == 1 && (*letter)[0] >= 'A' && (*letter)[0] <= 'Z') {
    return static_cast<PcKey>(static_cast<int>(PcKey::A) + ((*letter)[0] - 'A'));
  }
  if (const auto digit = after("Digit");
      digit && digit->size() == 1 && (*digit)[0] >= '0' && (*digit)[0] <= '9') {
    // The PC's row runs 1 to 9, then 0.
    const int place = (*digit)[0] == '0' ? 9 : (*digit)[0] - '1';
    // Digit3 is place 2, while Digit0 is place 9, just after Digit9 at place 8.
    return static_cast<PcKey>(static_cast<int>(PcKey::Digit1) + place);
  }
  if (const auto digit = after("Numpad");
      digit && digit->size() == 1 && (*digit)[0] >= '0' && (*digit)[0] <= '9') {
    return static_cast<PcKey>(static_cast<int>(PcKey::Keypad0) + ((*digit)[0] - '0'));
  }
  // At most two characters pass, all of them digits, so stoi can neither throw nor overflow. F0
  // and F13 get this far, fail the range test and end as no key.
  if (const auto number = after("F");
      number && !number->empty() && number->size() <= 2 &&
      std::all_of(number->begin(), number->end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int n = std::stoi(std::string(*number));
    if (n >= 1 && n <= 12) return static_cast<PcKey>(static_cast<int>(PcKey::F1) + n - 1);
  }
  return std::nullopt;
}

// The one character a key value stands for, if it is one character (not a key name).
std::optional<char32_t> characterOf(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(key[0]);
  // The lead byte tells how many bytes its UTF-8 character has. "Enter" has five bytes while its E
  // asks for one, so a key name of this kind gives no character.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (key.size() != length) return std::nullopt;
  // Keeps the lead byte's payload bits; each later byte adds six. For D0 B6 the mask is 0xFF >> 3
  // = 0x1F, which leaves 0x10, and (0x10 << 6) | 0x36 gives U+0436.
  char32_t character = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    character = (character << 6) | (static_cast<unsigned char>(key[i]) & 0x3F);
  }
  return character;
}

}  // namespace

PcKey pcKeyOfCode(std::string_view code) {
  if (const std::optional<PcKey> key = runKey(code)) return *key;
  const auto* row = std::find_if(kCodeRows.begin(), kCodeRows.end(),
                                 [code](const CodeRow& r) { return r.code == code; });
  return row == kCodeRows.end() ? PcKey::Other : row->key;
}

BrowserKeyPress browserKeyDown(std::string_view code, const ports::Modifiers& modifiers,
                               std::string_view key, bool repeat) {
  // Tested before the code is looked at, so Break comes through whatever position and modifiers
  // the event reports.
  if (key == "Cancel") return {Key{Key::Kind::Break, 0}, false, true};
  const PcKey pcKey = pcKeyOfCode(code);
  // A held key repeats: the repeats are still taken from the browser but toggle nothing, or the
  // page would switch back and forth.
  if (ports::togglesFullScreen(pcKey, modifiers)) return {std::nullopt, !repeat, true};
  const ports::PcKeyCode pc = ports::pcKeyOf(pcKey, modifiers);
  switch (pc.kind) {
    case ports::PcKeyCode::Kind::Nothing:
      // Not taken, so the browser may still act on the key.
      return {};
    case ports::PcKeyCode::Kind::Key:
      return {pc.key, false, true};
    case ports::PcKeyCode::Kind::LayoutCharacter:
      break;
  }
  const std::optional<char32_t> character = characterOf(key);
  if (!character) return {};
  const std::optional<std::uint8_t> cp866 = codepage::codeForCharacter(*character);
  // A character outside the code page is taken all the same, so it types nothing at all.
  if (!cp866) return {std::nullopt, false, true};
  return {Key{Key::Kind::Character, *cp866}, false, true};
}

std::vector<Key> browserTextInput(std::string_view utf8) {
  std::vector<Key> keys;
  for (const char code : codepage::inputFromUtf8(utf8)) {
    // Where char is signed, codes from 128 up are negative; the cast brings them back to 128-255.
    keys.push_back({Key::Kind::Character, static_cast<std::uint8_t>(code)});
  }
  return keys;
}

}  // namespace numtrn::platform

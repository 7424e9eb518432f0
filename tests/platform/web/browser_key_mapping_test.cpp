/*
 * Checks how a browser's key event becomes a key of the PC. browserKeyDown gets the physical key's
 * code, the modifiers, the character of the layout and the repeat flag, and its answer tells both
 * which key to type and whether the page takes the event from the browser. The tests also cover
 * the lookup of physical codes and text that arrives without a key event.
 */
#include "platform/web/browser_key_mapping.h"

#include <gtest/gtest.h>

#include "ports/scan_codes.h"

namespace numtrn::platform {
namespace {

using ports::Key;
namespace scan = ports::scan;

constexpr ports::Modifiers kNone{};
constexpr ports::Modifiers kShift{.shift = true};
constexpr ports::Modifiers kCtrl{.ctrl = true};
constexpr ports::Modifiers kAlt{.alt = true};

// The two flags after the key are the full-screen toggle and whether the page takes the event. A
// typed key is taken but toggles nothing.
BrowserKeyPress typed(std::uint8_t code) {
  return {Key{Key::Kind::Character, code}, false, true};
}
BrowserKeyPress extended(std::uint8_t code) {
  return {Key{Key::Kind::Extended, code}, false, true};
}

TEST(BrowserKeyMapping, KeysByPositionAndCharactersByLayout) {
  struct Case {
    const char* meaning = "";
    const char* code = "";
    ports::Modifiers modifiers;
    const char* key = "";
    BrowserKeyPress press;
  };
  // Letters alone or with Shift follow the layout, so KeyQ with "й" gives 0xA9, its code in code
  // page 866. With Ctrl or Alt the position decides: KeyC gives 3, as the third letter, although
  // the layout reports a Cyrillic character.
  const Case cases[] = {
      {"a digit types itself", "Digit7", kNone, "7", typed('7')},
      {"a letter types its layout's character", "KeyQ", kNone, "й", typed(0xA9)},
      {"Shift with a letter as the layout gives it", "KeyA", kShift, "A", typed('A')},
      {"Ctrl with a letter by position, whatever the layout", "KeyC", kCtrl, "с", typed(3)},
      {"Alt with a letter gives its scan code", "KeyX", kAlt, "ч", extended(scan::kAltX)},
      {"Alt with a digit", "Digit1", kAlt, "1", extended(scan::kAlt1)},
      {"Enter", "Enter", kNone, "Enter", typed(13)},
      {"the keypad's Enter", "NumpadEnter", kNone, "Enter", typed(13)},
      {"Backspace", "Backspace", kNone, "Backspace", typed(8)},
      {"Left", "ArrowLeft", kNone, "ArrowLeft", extended(scan::kLeft)},
      {"Ctrl+Right", "ArrowRight", kCtrl, "ArrowRight", extended(scan::kCtrlRight)},
      {"F1", "F1", kNone, "F1", extended(scan::kF1)},
      {"Alt+F12", "F12", kAlt, "F12", extended(scan::kAltF12)},
      {"Ctrl+Pause is the break", "Pause", kCtrl, "Pause", {Key{Key::Kind::Break, 0}, false, true}},
      {"the browsers' name for Ctrl+Pause",
       "Pause",
       kCtrl,
       "Cancel",
       {Key{Key::Kind::Break, 0}, false, true}},
      {"F11 is the page's own", "F11", kNone, "F11", {std::nullopt, true, true}},
      {"Alt+Enter is the page's own", "Enter", kAlt, "Enter", {std::nullopt, true, true}},
      {"a key the PC keyboard has not types its character", "Comma", kNone, "б", typed(0xA1)},
      {"a character outside the code page is taken and types nothing",
       "KeyE",
       kNone,
       "€",
       {std::nullopt, false, true}},
      {"a modifier alone is the browser's", "ShiftLeft", kShift, "Shift", {}},
      {"Ctrl with a key that gives nothing on the PC is the browser's", "Digit1", kCtrl, "1", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(browserKeyDown(c.code, c.modifiers, c.key, false), c.press) << c.meaning;
  }
}

TEST(BrowserKeyMapping, AHeldFullScreenKeyTogglesOnce) {
  // The event is still taken while the key repeats, so that the browser does not act on F11
  // itself, but the toggle flag stays off.
  EXPECT_EQ(browserKeyDown("F11", kNone, "F11", true),
            (BrowserKeyPress{std::nullopt, false, true}));
}

TEST(BrowserKeyMapping, TheCodesOfEveryRun) {
  EXPECT_EQ(pcKeyOfCode("KeyZ"), ports::PcKey::Z);
  EXPECT_EQ(pcKeyOfCode("Digit0"), ports::PcKey::Digit0);
  EXPECT_EQ(pcKeyOfCode("Digit1"), ports::PcKey::Digit1);
  EXPECT_EQ(pcKeyOfCode("F10"), ports::PcKey::F10);
  EXPECT_EQ(pcKeyOfCode("Numpad9"), ports::PcKey::Keypad9);
  // A known prefix is not enough: F13 lies past the run of function keys, and "Keyboard" has more
  // than one letter after "Key".
  EXPECT_EQ(pcKeyOfCode("F13"), ports::PcKey::Other);
  EXPECT_EQ(pcKeyOfCode("Keyboard"), ports::PcKey::Other);
}

TEST(BrowserKeyMapping, TextInputTypesTheCodePageCharacters) {
  const std::vector<Key> keys = browserTextInput("я1€");
  // The euro sign has no code in the code page and is dropped, so three characters give two keys.
  // The assertion stops the test before the indexing below could go out of range.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], (Key{Key::Kind::Character, 0xEF}));
  EXPECT_EQ(keys[1], (Key{Key::Kind::Character, '1'}));
}

}  // namespace
}  // namespace numtrn::platform

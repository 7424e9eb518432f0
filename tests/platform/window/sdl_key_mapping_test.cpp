/*
 * Checks how SDL's key and text events together become keys of the PC. A key press either gives
 * its key at once, or gives nothing and leaves the character to the text event that follows. The
 * mapping therefore remembers between calls whether the coming text belongs to a press already
 * answered, and drops it then, so that one press does not type twice. The tests feed it key
 * events, releases and text in the order in which SDL would deliver them.
 */
#include "platform/window/sdl_key_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ports/scan_codes.h"

namespace numtrn::platform {
namespace {

using ports::Key;
namespace scan = ports::scan;

// Builds the key event's data without a window. SDL_SCANCODE_TO_KEYCODE only sets a marker bit on
// the scancode, so the sym of A is not the letter 'a' that a real layout gives, and the expected
// keys have to come from the scancode.
SDL_Keysym keysym(SDL_Scancode scancode, Uint16 modifiers) {
  SDL_Keysym k{};
  k.scancode = scancode;
  k.sym = SDL_SCANCODE_TO_KEYCODE(scancode);
  k.mod = modifiers;
  return k;
}

KeyPress typed(std::uint8_t code) {
  return {Key{Key::Kind::Character, code}};
}
KeyPress extended(std::uint8_t code) {
  return {Key{Key::Kind::Extended, code}};
}
// Stands for two cases that look alike here: a printable key whose character comes later as text,
// and a key that types nothing at all.
const KeyPress kNone{};
const KeyPress kBreak{Key{Key::Kind::Break, 0}};
const KeyPress kFullScreen{std::nullopt, true};
// Unlike kNone this is a real key that reaches the program, given for combinations such as
// Alt+Backspace or Ctrl+Up.
const KeyPress kUnassigned = extended(scan::kUnassigned);

// The shorthands use the left-hand keys; the cases for the right-hand Ctrl and Alt name their SDL
// masks themselves.
constexpr Uint16 kShift = KMOD_LSHIFT;
constexpr Uint16 kCtrl = KMOD_LCTRL;
constexpr Uint16 kAlt = KMOD_LALT;
constexpr Uint16 kNum = KMOD_NUM;

TEST(SdlKeyMappingTest, KeyEventsBecomeThePcKeys) {
  struct Case {
    const char* what = "";
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    Uint16 modifiers = 0;
    KeyPress expected;
  };
  // Ctrl with a letter gives its place in the alphabet, from 1 for A to 26 for Z. Alt with a
  // letter gives the scan code of its position, which counts along each row of the keyboard: the
  // rows begin at 16 for Q, 30 for A and 44 for Z, so F, the fourth key of the middle row, gives
  // 33. On the keypad a digit comes when exactly one of NumLock and Shift is on, while Ctrl
  // selects the navigation key even with NumLock.
  const Case cases[] = {
      {"a letter waits for its text", SDL_SCANCODE_A, 0, kNone},
      {"a shifted digit waits for its text", SDL_SCANCODE_8, kShift, kNone},
      {"the space bar waits for its text", SDL_SCANCODE_SPACE, 0, kNone},
      {"Enter", SDL_SCANCODE_RETURN, 0, typed(13)},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, 0, typed(13)},
      {"Ctrl+Enter is Ctrl+J", SDL_SCANCODE_RETURN, kCtrl, typed(10)},
      {"Tab", SDL_SCANCODE_TAB, 0, typed(9)},
      {"Shift+Tab", SDL_SCANCODE_TAB, kShift, extended(scan::kShiftTab)},
      {"Backspace", SDL_SCANCODE_BACKSPACE, 0, typed(8)},
      {"Ctrl+Backspace", SDL_SCANCODE_BACKSPACE, kCtrl, typed(127)},
      {"Alt+Backspace", SDL_SCANCODE_BACKSPACE, kAlt, kUnassigned},
      {"Esc", SDL_SCANCODE_ESCAPE, 0, typed(27)},
      {"Alt+Esc", SDL_SCANCODE_ESCAPE, kAlt, kUnassigned},
      {"Ctrl+A", SDL_SCANCODE_A, kCtrl, typed(1)},
      {"Ctrl+C, right Ctrl", SDL_SCANCODE_C, KMOD_RCTRL, typed(3)},
      {"Ctrl+Shift+Z", SDL_SCANCODE_Z, kCtrl | kShift, typed(26)},
      {"Ctrl+2 is the character 0", SDL_SCANCODE_2, kCtrl, typed(0)},
      {"Ctrl+6 is code 30", SDL_SCANCODE_6, kCtrl, typed(30)},
      {"Ctrl+- is code 31", SDL_SCANCODE_MINUS, kCtrl, typed(31)},
      {"Ctrl+[ is Esc", SDL_SCANCODE_LEFTBRACKET, kCtrl, typed(27)},
      {"Ctrl+\\ is code 28", SDL_SCANCODE_BACKSLASH, kCtrl, typed(28)},
      {"Ctrl+] is code 29", SDL_SCANCODE_RIGHTBRACKET, kCtrl, typed(29)},
      {"Ctrl+1 gives nothing", SDL_SCANCODE_1, kCtrl, kNone},
      {"Alt+Q, first of the top row", SDL_SCANCODE_Q, kAlt, extended(16)},
      {"Alt+P, last of the top row", SDL_SCANCODE_P, kAlt, extended(25)},
      {"Alt+A, first of the middle row", SDL_SCANCODE_A, kAlt, extended(30)},
      {"Alt+L, last of the middle row", SDL_SCANCODE_L, kAlt, extended(38)},
      {"Alt+Z, first of the bottom row", SDL_SCANCODE_Z, kAlt, extended(44)},
      {"Alt+X, right Alt", SDL_SCANCODE_X, KMOD_RALT, extended(scan::kAltX)},
      {"Alt+M, last of the bottom row", SDL_SCANCODE_M, kAlt, extended(50)},
      {"Alt wins over Ctrl", SDL_SCANCODE_F, kAlt | kCtrl, extended(33)},
      {"AltGr types its layout's character", SDL_SCANCODE_Q, KMOD_MODE, kNone},
      {"Alt+1", SDL_SCANCODE_1, kAlt, extended(scan::kAlt1)},
      {"Alt+0", SDL_SCANCODE_0, kAlt, extended(129)},
      {"Alt+-", SDL_SCANCODE_MINUS, kAlt, extended(130)},
      {"Alt+=", SDL_SCANCODE_EQUALS, kAlt, extended(scan::kAltEquals)},
      {"Home", SDL_SCANCODE_HOME, 0, extended(scan::kHome)},
      {"Shift+Left is Left", SDL_SCANCODE_LEFT, kShift, extended(scan::kLeft)},
      {"Shift+End is End", SDL_SCANCODE_END, kShift, extended(scan::kEnd)},
      {"Ctrl+Left", SDL_SCANCODE_LEFT, kCtrl, extended(scan::kCtrlLeft)},
      {"Ctrl+Right", SDL_SCANCODE_RIGHT, kCtrl, extended(scan::kCtrlRight)},
      {"Ctrl+Home", SDL_SCANCODE_HOME, kCtrl, extended(scan::kCtrlHome)},
      {"Ctrl+End", SDL_SCANCODE_END, kCtrl, extended(scan::kCtrlEnd)},
      {"Ctrl+PgUp", SDL_SCANCODE_PAGEUP, kCtrl, extended(scan::kCtrlPageUp)},
      {"Ctrl+PgDn", SDL_SCANCODE_PAGEDOWN, kCtrl, extended(scan::kCtrlPageDown)},
      {"Ctrl+Up has no code of the table", SDL_SCANCODE_UP, kCtrl, kUnassigned},
      {"Ins", SDL_SCANCODE_INSERT, 0, extended(scan::kInsert)},
      {"Del", SDL_SCANCODE_DELETE, 0, extended(scan::kDelete)},
      {"Ctrl+PrtSc", SDL_SCANCODE_PRINTSCREEN, kCtrl, extended(scan::kCtrlPrintScreen)},
      {"PrtSc alone", SDL_SCANCODE_PRINTSCREEN, 0, kNone},
      {"Ctrl+Pause is Break", SDL_SCANCODE_PAUSE, kCtrl, kBreak},
      {"Ctrl+ScrollLock is Break", SDL_SCANCODE_SCROLLLOCK, kCtrl, kBreak},
      {"Pause alone", SDL_SCANCODE_PAUSE, 0, kNone},
      {"F1", SDL_SCANCODE_F1, 0, extended(scan::kF1)},
      {"F10", SDL_SCANCODE_F10, 0, extended(scan::kF10)},
      {"Shift+F1", SDL_SCANCODE_F1, kShift, extended(scan::kShiftF1)},
      {"Ctrl+F1", SDL_SCANCODE_F1, kCtrl, extended(scan::kCtrlF1)},
      {"Alt+F1", SDL_SCANCODE_F1, kAlt, extended(scan::kAltF1)},
      {"Alt+F10", SDL_SCANCODE_F10, kAlt, extended(scan::kAltF10)},
      {"F11 is the window's full screen", SDL_SCANCODE_F11, 0, kFullScreen},
      {"Shift+F11", SDL_SCANCODE_F11, kShift, extended(scan::kShiftF11)},
      {"Ctrl+F11", SDL_SCANCODE_F11, kCtrl, extended(scan::kCtrlF11)},
      {"Alt+F11", SDL_SCANCODE_F11, kAlt, extended(scan::kAltF11)},
      {"F12", SDL_SCANCODE_F12, 0, extended(scan::kF12)},
      {"Shift+F12", SDL_SCANCODE_F12, kShift, extended(scan::kShiftF12)},
      {"Ctrl+F12", SDL_SCANCODE_F12, kCtrl, extended(scan::kCtrlF12)},
      {"Alt+F12", SDL_SCANCODE_F12, kAlt, extended(scan::kAltF12)},
      {"Alt+Enter is the window's full screen", SDL_SCANCODE_RETURN, kAlt, kFullScreen},
      {"keypad 7 without NumLock is Home", SDL_SCANCODE_KP_7, 0, extended(scan::kHome)},
      {"keypad 7 with NumLock", SDL_SCANCODE_KP_7, kNum, typed('7')},
      {"Shift turns NumLock round", SDL_SCANCODE_KP_7, kNum | kShift, extended(scan::kHome)},
      {"Shift gives the digit without NumLock", SDL_SCANCODE_KP_3, kShift, typed('3')},
      {"keypad 5 without NumLock", SDL_SCANCODE_KP_5, 0, kUnassigned},
      {"keypad 5 with NumLock", SDL_SCANCODE_KP_5, kNum, typed('5')},
      {"keypad 0 without NumLock is Ins", SDL_SCANCODE_KP_0, 0, extended(scan::kInsert)},
      {"keypad point without NumLock is Del", SDL_SCANCODE_KP_PERIOD, 0, extended(scan::kDelete)},
      {"keypad point with NumLock", SDL_SCANCODE_KP_PERIOD, kNum, typed('.')},
      {"Ctrl with keypad 4 is Ctrl+Left", SDL_SCANCODE_KP_4, kCtrl | kNum,
       extended(scan::kCtrlLeft)},
      {"keypad minus", SDL_SCANCODE_KP_MINUS, 0, typed('-')},
      {"Shift alone", SDL_SCANCODE_LSHIFT, kShift, kNone},
      {"Ctrl alone", SDL_SCANCODE_LCTRL, kCtrl, kNone},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh mapping, because a press leaves state behind that decides what
    // happens to later text.
    SdlKeyMapping mapping;
    EXPECT_EQ(mapping.keyDown(keysym(c.scancode, c.modifiers), false), c.expected) << c.what;
  }
}

// Takes bytes of code page 866, one key for each, so the expected strings spell Cyrillic as
// escapes and not as UTF-8 letters, which take two bytes.
std::vector<Key> characters(const std::string& codes) {
  std::vector<Key> keys;
  // The cast keeps codes from 0x80 up intact where char is signed: "\xa6" may be read as -90 and
  // becomes 166 again.
  for (const char c : codes) keys.push_back({Key::Kind::Character, static_cast<std::uint8_t>(c)});
  return keys;
}

TEST(SdlKeyMappingTest, APrintableKeyTypesItsTextOnce) {
  SdlKeyMapping mapping;
  // The press alone gives nothing, and the text then gives the letter, so the two events make one
  // key.
  EXPECT_EQ(mapping.keyDown(keysym(SDL_SCANCODE_A, 0), false), kNone);
  EXPECT_EQ(mapping.textInput("a"), characters("a"));
}

TEST(SdlKeyMappingTest, TheTextOfAKeyThatGaveItsKeyIsDropped) {
  struct Case {
    const char* what = "";
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    Uint16 modifiers = 0;
    const char* text = "";
  };
  // Ctrl+1 gives no key at all, yet its text must be dropped too. An empty answer from keyDown is
  // thus not enough to tell that text is still expected.
  const Case cases[] = {
      {"Alt+X", SDL_SCANCODE_X, kAlt, "x"},
      {"Ctrl+1", SDL_SCANCODE_1, kCtrl, "1"},
      {"keypad 7 with NumLock", SDL_SCANCODE_KP_7, kNum, "7"},
      {"Alt+Space", SDL_SCANCODE_SPACE, kAlt, " "},
  };
  for (const Case& c : cases) {
    SdlKeyMapping mapping;
    mapping.keyDown(keysym(c.scancode, c.modifiers), false);
    EXPECT_TRUE(mapping.textInput(c.text).empty()) << c.what;
    // The next printable press must end the dropping, or the letter typed after a shortcut would
    // be lost.
    mapping.keyDown(keysym(SDL_SCANCODE_B, 0), false);
    EXPECT_EQ(mapping.textInput("b"), characters("b")) << "the next key after " << c.what;
  }
}

TEST(SdlKeyMappingTest, TextAfterTheKeyCameUpIsTypedEvenWithoutAKeyEventOfItsOwn) {
  SdlKeyMapping mapping;
  mapping.keyDown(keysym(SDL_SCANCODE_RETURN, 0), false);
  // Enter has already given its key, so text arriving now would be dropped; the release ends that.
  // Text sent later without a press of its own, as from an input method, is then typed.
  mapping.keyUp();
  EXPECT_EQ(mapping.textInput("ж"), characters("\xa6"));
}

TEST(SdlKeyMappingTest, TextOfAnyLayoutBecomesCodePage866) {
  SdlKeyMapping mapping;
  // The key of F on a Russian layout.
  mapping.keyDown(keysym(SDL_SCANCODE_A, 0), false);
  // The UTF-8 text is turned into one byte of the code page: "ф" is 0xE4 and the capital below is
  // 0x94.
  EXPECT_EQ(mapping.textInput("ф"), characters("\xe4"));
  mapping.keyDown(keysym(SDL_SCANCODE_A, kShift), false);
  EXPECT_EQ(mapping.textInput("Ф"), characters("\x94"));
  // Text with no key event of its own, as an input method commits it.
  EXPECT_EQ(mapping.textInput("1€2"), characters("12"));
}

TEST(SdlKeyMappingTest, AltWithALetterGoesByTheKeysPositionOnAnyLayout) {
  SdlKeyMapping mapping;
  SDL_Keysym russianF = keysym(SDL_SCANCODE_A, kAlt);
  // A real event on a Russian layout carries the Cyrillic letter here. The scancode still names
  // the key of A, and that has to win, or the shortcuts would depend on the chosen layout.
  russianF.sym = 0x444;  // ф
  EXPECT_EQ(mapping.keyDown(russianF, false), extended(scan::kAltA));
}

TEST(SdlKeyMappingTest, HeldKeysRepeatButFullScreenTogglesOncePerPress) {
  SdlKeyMapping mapping;
  EXPECT_EQ(mapping.keyDown(keysym(SDL_SCANCODE_LEFT, 0), true), extended(scan::kLeft));
  // The second argument marks a repeat of a held key. Arrows go on giving their key, but a
  // repeated toggle would switch the window back and forth for as long as F11 is held.
  EXPECT_EQ(mapping.keyDown(keysym(SDL_SCANCODE_F11, 0), true), kNone);
}

}  // namespace
}  // namespace numtrn::platform

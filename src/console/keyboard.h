// Keyboard input: the answer-line editor and key polling.
//
// Both read keys from the key source and sort each into one of five classes. The echo and
// every change on screen go through the text screen's putCharacter and cursor.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/runtime_error.h"
#include "console/text.h"
#include "console/text_screen.h"
#include "ports/key_source.h"
#include "ports/streams.h"

namespace numtrn::console {

// The PC scan codes of the keys without a character that the editor and the pause know.
namespace scan {
inline constexpr std::uint8_t kCtrl2 = 3;
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kAltQ = 16;  // the top letter row, Q to P: 16 to 25
inline constexpr std::uint8_t kAltA = 30;  // the middle row, A to L: 30 to 38
inline constexpr std::uint8_t kAltZ = 44;  // the bottom row, Z to M: 44 to 50
inline constexpr std::uint8_t kAltX = 45;
inline constexpr std::uint8_t kF1 = 59;  // F1 to F10: 59 to 68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kShiftF1 = 84;  // Shift, Ctrl, Alt with F1 to F10: 84 to 113
inline constexpr std::uint8_t kAltF10 = 113;
inline constexpr std::uint8_t kCtrlPrintScreen = 114;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPageDown = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kAlt1 = 120;  // Alt with 1 to 9, 0, - and =: 120 to 131
inline constexpr std::uint8_t kAltEquals = 131;
inline constexpr std::uint8_t kCtrlPageUp = 132;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kShiftF11 = 135;  // Shift, Ctrl, Alt with F11 and F12: 135 to 140
inline constexpr std::uint8_t kAltF12 = 140;
}  // namespace scan

enum class KeyClass { Character, EditingCode, FunctionKey, RefusedKey, UnassignedKey };

// Every character code is a character except the control codes the editor acts on and the
// code 0 (Ctrl+2, refused); 253 is a character like any other.
KeyClass classifyKey(const ports::Key& key);

class Keyboard {
 public:
  Keyboard(TextScreen& screen, ports::KeySource& keys, ports::Streams& streams);

  // Prints the prompt, lets the user type and edit one line from the cursor, and stores it
  // in destination. Ctrl+C and Ctrl+Break end the program through stopOnBreak; the end of a
  // redirected standard input raises error 62, the end of the console input ends the
  // program.
  void readLine(std::string_view prompt, Text& destination, bool stayOnLine,
                CallSite site = CallSite::current());

  // The text of the waiting key: empty when none waits, one character, or the code 0 and a
  // scan code. Never waits, never echoes (a redirected input is read byte by byte instead,
  // and its end ends the program).
  Text pollKey();

  // Blocks until a key waits, without using the processor; lets a polling loop sleep.
  void waitForKey();

 private:
  // The next key of a line, with the cursor shown while it has to be waited for.
  std::optional<ports::Key> nextLineKey(bool insertShape);
  void endLine(const Text& line, bool stayOnLine);

  TextScreen& screen_;
  ports::KeySource& keys_;
  ports::Streams& streams_;
};

}  // namespace numtrn::console

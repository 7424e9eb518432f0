// Keyboard input: the answer-line editor and key polling.
//
// Both read keys from the key source and sort each into one of five classes (key_classes.h).
// The echo and every change on screen go through the text screen's putCharacter and cursor.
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

// Whether readLine leaves the cursor where the line ends instead of ending the line.
enum class StayOnLine : std::uint8_t { No, Yes };

class Keyboard {
 public:
  Keyboard(TextScreen& screen, ports::KeySource& keys, ports::Streams& streams);

  // Prints the prompt, lets the user type and edit one line from the cursor, and stores it
  // in destination. Ctrl+C and Ctrl+Break end the program through stopOnBreak; the end of a
  // redirected standard input raises error 62, the end of the console input ends the
  // program.
  void readLine(std::string_view prompt, Text& destination, StayOnLine stayOnLine,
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
  void endLine(const Text& line, StayOnLine stayOnLine);

  TextScreen& screen_;
  ports::KeySource& keys_;
  ports::Streams& streams_;
};

}  // namespace numtrn::console

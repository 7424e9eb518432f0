// A console of fakes around the real screen model and keyboard, and a key source that can
// leave gaps in the typing, for the keyboard tests.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "ports/scan_codes.h"
#include "support/fake_display.h"
#include "virtual/memory_streams.h"
#include "virtual/scripted_key_source.h"

namespace numtrn::testing {

// A gap is a moment at which no key is waiting, as between two bursts of typing.
struct Gap {};

// One step of typing: a key, every byte of a text as a character key, or a gap.
struct Press {
  Press(ports::Key key) : keys{key} {}
  Press(const char* text);
  Press(const std::string& text);
  Press(Gap) : keys{std::nullopt} {}
  std::vector<std::optional<ports::Key>> keys;
};

class TypingKeySource : public ports::KeySource {
 public:
  void type(std::initializer_list<Press> presses);
  void type(const std::vector<Press>& presses);

  bool keyWaiting() override;
  void waitForKey() override;
  std::optional<ports::Key> nextKey() override;
  void flush() override { keys_.clear(); }

  // Called each time the reader has to wait, to look at the screen at that moment.
  std::function<void()> onWait;

 private:
  void dropGaps();
  std::deque<std::optional<ports::Key>> keys_;
};

struct TestConsole {
  explicit TestConsole(bool inputIsConsole = true, bool outputIsConsole = true);

  // The codes of count cells read on from (row, column), across rows.
  std::string cellsFrom(int row, int column, int count) const;
  std::string rowText(int row) const { return cellsFrom(row, 1, ports::kScreenColumns); }

  FakeDisplay display;
  virtual_ports::MemoryStreams streams;
  console::TextScreen screen{display, streams};
  TypingKeySource keys;
  console::Keyboard keyboard{screen, keys, streams};
};

namespace keys {
inline const ports::Key kEnter = virtual_ports::characterKey(13);
inline const ports::Key kBackspace = virtual_ports::characterKey(8);
inline const ports::Key kTab = virtual_ports::characterKey(9);
inline const ports::Key kEscape = virtual_ports::characterKey(27);
inline const ports::Key kCtrlC = virtual_ports::characterKey(3);
inline const ports::Key kHome = virtual_ports::extendedKey(ports::scan::kHome);
inline const ports::Key kEnd = virtual_ports::extendedKey(ports::scan::kEnd);
inline const ports::Key kLeft = virtual_ports::extendedKey(ports::scan::kLeft);
inline const ports::Key kRight = virtual_ports::extendedKey(ports::scan::kRight);
inline const ports::Key kUp = virtual_ports::extendedKey(ports::scan::kUp);
inline const ports::Key kInsert = virtual_ports::extendedKey(ports::scan::kInsert);
inline const ports::Key kDelete = virtual_ports::extendedKey(ports::scan::kDelete);
inline const ports::Key kCtrlLeft = virtual_ports::extendedKey(ports::scan::kCtrlLeft);
inline const ports::Key kCtrlRight = virtual_ports::extendedKey(ports::scan::kCtrlRight);
inline const ports::Key kCtrlEnd = virtual_ports::extendedKey(ports::scan::kCtrlEnd);
inline const ports::Key kPageUp = virtual_ports::extendedKey(ports::scan::kPageUp);
inline const ports::Key kF1 = virtual_ports::extendedKey(ports::scan::kF1);
inline const ports::Key kF12 = virtual_ports::extendedKey(ports::scan::kF12);
inline const ports::Key kAltX = virtual_ports::extendedKey(ports::scan::kAltX);
}  // namespace keys

}  // namespace numtrn::testing

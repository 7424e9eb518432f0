// Keys played back from a fixed list; once they are used up the input has ended.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "ports/key_source.h"

namespace numtrn::virtual_ports {

class ScriptedKeySource : public ports::KeySource {
 public:
  ScriptedKeySource() = default;
  ScriptedKeySource(std::initializer_list<ports::Key> keys);

  void add(ports::Key key);
  // Each byte of text as a character key.
  void addText(std::string_view text);

  bool keyWaiting() override;
  // Returns at once: a key waits, or none ever will.
  void waitForKey() override;
  std::optional<ports::Key> nextKey() override;
  void flush() override;

  bool empty() const { return keys_.empty(); }
  int flushes = 0;
  // Called when a key is waited for or taken after the script is used up; it may throw to
  // end whatever runs on the keys.
  std::function<void()> whenUsedUp;

 private:
  std::deque<ports::Key> keys_;
};

// Shorthands for scripted keys.
ports::Key characterKey(std::uint8_t code);
ports::Key extendedKey(std::uint8_t scanCode);
ports::Key breakKey();

}  // namespace numtrn::virtual_ports

// Key source port: the keyboard buffer, as the PC keyboard delivers keys.
#pragma once

#include <cstdint>
#include <optional>

namespace numtrn::ports {

struct Key {
  enum class Kind : std::uint8_t {
    Character,  // code is a code page 866 character code (control keys give 1..31)
    Extended,   // a key without a character: code is its PC scan code
    Break,      // Ctrl+Break
  };
  Kind kind = Kind::Character;
  std::uint8_t code = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Whether a key (or, for a byte stream, its end) can be taken without waiting. Never blocks.
  virtual bool keyWaiting() = 0;
  // Blocks until keyWaiting() would answer true (or the input has ended).
  virtual void waitForKey() = 0;
  // Takes the next key, blocking until there is one; empty once the input has ended.
  virtual std::optional<Key> nextKey() = 0;
  // Drops every key typed ahead.
  virtual void flush() = 0;
};

}  // namespace numtrn::ports

// Fakes of the screen, keyboard, stream and clock ports for unit tests.
#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "ports/clock.h"
#include "ports/display.h"
#include "ports/key_source.h"
#include "ports/streams.h"

namespace numtrn::testing {

// Keeps the last frame presented and counts frames and bells.
class FakeDisplay : public ports::Display {
 public:
  void present(const ports::CellGrid& cells, const ports::CursorView& cursor) override;
  void ringBell() override;

  ports::CellGrid lastCells{};
  ports::CursorView lastCursor{};
  int frames = 0;
  int bells = 0;
};

// Plays back a fixed list of keys; once they are used up the input has ended.
class ScriptedKeySource : public ports::KeySource {
 public:
  ScriptedKeySource() = default;
  ScriptedKeySource(std::initializer_list<ports::Key> keys);

  void add(ports::Key key);
  // Each byte of text as a character key.
  void addText(std::string_view text);

  bool keyWaiting() override;
  void waitForKey() override;
  std::optional<ports::Key> nextKey() override;
  void flush() override;

  bool empty() const { return keys_.empty(); }
  int flushes = 0;

 private:
  std::deque<ports::Key> keys_;
};

// Shorthands for scripted keys.
ports::Key characterKey(std::uint8_t code);
ports::Key extendedKey(std::uint8_t scanCode);
ports::Key breakKey();

// Standard input and output as flags and an in-memory output buffer.
class FakeStreams : public ports::Streams {
 public:
  explicit FakeStreams(bool inputIsConsole = true, bool outputIsConsole = true);
  bool inputIsConsole() const override { return inputConsole_; }
  bool outputIsConsole() const override { return outputConsole_; }
  void writeOutput(std::string_view bytes) override { output += bytes; }

  std::string output;

 private:
  bool inputConsole_;
  bool outputConsole_;
};

class FixedClock : public ports::Clock {
 public:
  FixedClock() = default;
  explicit FixedClock(ports::TimeOfDay time) : now(time) {}
  ports::TimeOfDay timeOfDay() override { return now; }
  ports::TimeOfDay now{};
};

}  // namespace numtrn::testing

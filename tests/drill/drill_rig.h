// The drill against the screen model, a pupil's scripted keys, a fixed time of day and instant
// ticks: a whole series runs in milliseconds, and the end of the script ends the run.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string_view>
#include <variant>
#include <vector>

#include "console/keyboard.h"
#include "console/melody_player.h"
#include "console/runtime_error.h"
#include "console/text_screen.h"
#include "drill/drill.h"
#include "support/fake_display.h"
#include "support/fake_sound.h"
#include "virtual/fixed_time_of_day.h"
#include "virtual/memory_streams.h"
#include "virtual/scripted_key_source.h"
#include "virtual/virtual_tick_source.h"

namespace numtrn::testing {

// The pupil: keys in the order typed, with looks at the drill between them. A look runs when
// the drill first asks for the key after it, so it sees everything the keys before it did.
// Once the script is used up the input ends, which the rig takes as the end of the run.
class PupilKeys : public ports::KeySource {
 public:
  void type(std::string_view text) {
    for (const char c : text)
      script_.emplace_back(virtual_ports::characterKey(static_cast<std::uint8_t>(c)));
  }
  void answer(std::string_view text) {
    type(text);
    type("\r");
  }
  void press(ports::Key key) { script_.emplace_back(key); }
  void look(std::function<void()> look) { script_.emplace_back(std::move(look)); }

  bool keyWaiting() override {
    runLooks();
    if (!script_.empty()) {
      emptyPolls_ = 0;
      return true;
    }
    // A loop that asks again and again without waiting would spin the processor.
    if (++emptyPolls_ > kMostEmptyPolls) {
      ADD_FAILURE() << "the key source was polled again without waiting";
      throw console::OrderlyEnd{};
    }
    return false;
  }
  void waitForKey() override {
    emptyPolls_ = 0;
    runLooks();
    if (script_.empty()) throw console::OrderlyEnd{};
  }
  std::optional<ports::Key> nextKey() override {
    emptyPolls_ = 0;
    runLooks();
    if (script_.empty()) throw console::OrderlyEnd{};
    const ports::Key key = std::get<ports::Key>(script_.front());
    script_.pop_front();
    return key;
  }
  void flush() override {}

 private:
  void runLooks() {
    while (!script_.empty() && std::holds_alternative<std::function<void()>>(script_.front())) {
      const auto look = std::get<std::function<void()>>(script_.front());
      script_.pop_front();
      look();
    }
  }

  static constexpr int kMostEmptyPolls = 8;

  std::deque<std::variant<ports::Key, std::function<void()>>> script_;
  int emptyPolls_ = 0;
};

// Keeps, for one watched cell, each code it took and the virtual tick at which it took it.
class WatchingDisplay : public FakeDisplay {
 public:
  explicit WatchingDisplay(const virtual_ports::InstantTickSource& ticks) : ticks_(ticks) {}

  void watch(int row, int column) { index_ = ports::cellIndex(row, column); }
  void present(const ports::CellGrid& cells, const ports::CursorView& cursor) override {
    FakeDisplay::present(cells, cursor);
    const std::uint8_t code = cells[index_].code;
    if (changes.empty() || changes.back().code != code) changes.push_back({ticks_.now(), code});
  }

  struct Change {
    std::int64_t tick = 0;
    std::uint8_t code = 0;
  };
  std::vector<Change> changes;

 private:
  const virtual_ports::InstantTickSource& ticks_;
  std::size_t index_ = 0;
};

struct DrillRig {
  explicit DrillRig(ports::TimeOfDay time = {10, 0, 0, 0}) : timeOfDay(time) {
    screen.initTextScreen();
    player.initPlayer();
  }

  // The drill from its start until the pupil's script is used up.
  void runDrill() { EXPECT_THROW(drill.runDrill(), console::OrderlyEnd); }

  const ports::CellGrid& cells() const { return screen.cells(); }

  virtual_ports::InstantTickSource ticks;
  WatchingDisplay display{ticks};
  virtual_ports::MemoryStreams streams;
  console::TextScreen screen{display, streams};
  PupilKeys keys;
  console::Keyboard keyboard{screen, keys, streams};
  FakeToneGenerator tones{ticks};
  console::MelodyPlayer player{tones, ticks};
  virtual_ports::FixedTimeOfDay timeOfDay;
  drill::Drill drill{drill::DrillServices{screen, keyboard, player, timeOfDay}};
};

}  // namespace numtrn::testing

// The page's keyboard buffer: the page's key handlers put the keys in as they come; the drill
// takes them in the order they were typed, and while it waits for one the page goes on with
// everything else (the tick, the blink) and tells the pupil what changed on the screen.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "ports/key_source.h"

namespace numtrn::platform {

class WebKeySource final : public ports::KeySource {
 public:
  using Wait = std::function<void(const std::function<bool()>& done)>;
  // wait hands a wait to the page; turning is called as the drill begins to wait for a key.
  WebKeySource(Wait wait, std::function<void()> turning);

  void push(const ports::Key& key) { keys_.push_back(key); }

  bool keyWaiting() override { return !keys_.empty(); }
  void waitForKey() override;
  std::optional<ports::Key> nextKey() override;
  void flush() override { keys_.clear(); }

 private:
  Wait wait_;
  std::function<void()> turning_;
  std::deque<ports::Key> keys_;
};

}  // namespace numtrn::platform

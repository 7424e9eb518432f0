// The window's keyboard buffer: the window's event loop puts the keys in, on the main
// thread; the drill takes them, on its own thread, in the order they were typed.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "ports/key_source.h"

namespace numtrn::platform {

class WindowKeySource : public ports::KeySource {
 public:
  void push(const ports::Key& key);

  bool keyWaiting() override;
  void waitForKey() override;
  std::optional<ports::Key> nextKey() override;
  void flush() override;

 private:
  std::mutex mutex_;
  std::condition_variable typed_;
  std::deque<ports::Key> keys_;
};

}  // namespace numtrn::platform

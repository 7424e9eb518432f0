/*
 * One mutex guards the queue between the thread that pushes and the one that takes, and a
 * condition variable wakes the taker.
 */
#include "platform/window/window_key_source.h"

namespace numtrn::platform {

void WindowKeySource::push(const ports::Key& key) {
  {
    const std::lock_guard lock(mutex_);
    keys_.push_back(key);
  }
  typed_.notify_one();
}

bool WindowKeySource::keyWaiting() {
  const std::lock_guard lock(mutex_);
  return !keys_.empty();
}

void WindowKeySource::waitForKey() {
  std::unique_lock lock(mutex_);
  typed_.wait(lock, [this] { return !keys_.empty(); });
}

std::optional<ports::Key> WindowKeySource::nextKey() {
  std::unique_lock lock(mutex_);
  // Checked again after every wake-up, so a spurious one never reaches front() on an empty queue.
  typed_.wait(lock, [this] { return !keys_.empty(); });
  const ports::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void WindowKeySource::flush() {
  const std::lock_guard lock(mutex_);
  keys_.clear();
}

}  // namespace numtrn::platform

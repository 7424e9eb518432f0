/*
 * Hands queued keys to the drill in order, calling turning_ and then wait_ only when the queue is
 * empty.
 */
#include "platform/web/web_key_source.h"

#include <utility>

namespace numtrn::platform {

WebKeySource::WebKeySource(Wait wait, std::function<void()> turning)
    : wait_(std::move(wait)), turning_(std::move(turning)) {}

void WebKeySource::waitForKey() {
  if (!keys_.empty()) return;
  turning_();
  wait_([this] { return !keys_.empty(); });
}

std::optional<ports::Key> WebKeySource::nextKey() {
  waitForKey();
  // front() relies on wait_ returning only once a key is queued.
  const ports::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace numtrn::platform

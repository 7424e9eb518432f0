/*
 * Reads a descriptor one byte per key until the stream ends.
 */
#include "platform/system/stream_key_source.h"

#include <unistd.h>

#include <cerrno>

namespace numtrn::platform {

StreamKeySource::StreamKeySource(int fd) : fd_(fd) {}

std::optional<ports::Key> StreamKeySource::nextKey() {
  while (!ended_) {
    unsigned char byte = 0;
    const ssize_t got = ::read(fd_, &byte, 1);
    if (got == 1) return ports::Key{ports::Key::Kind::Character, byte};
    if (got < 0 && errno == EINTR) continue;
    // End of file and a read error both end the input; later calls no longer read.
    ended_ = true;
  }
  return std::nullopt;
}

}  // namespace numtrn::platform

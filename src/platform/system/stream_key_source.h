// The keys of a redirected standard input: every byte is a character key, read when asked
// for; the end of the stream is the end of the input.
#pragma once

#include <optional>

#include "ports/key_source.h"

namespace numtrn::platform {

class StreamKeySource : public ports::KeySource {
 public:
  explicit StreamKeySource(int fd);

  // A byte, or the end of the stream, is always there to be taken (reading may wait).
  bool keyWaiting() override { return true; }
  void waitForKey() override {}
  std::optional<ports::Key> nextKey() override;
  // Bytes of a stream are not typed ahead: nothing is dropped.
  void flush() override {}

 private:
  int fd_ = -1;
  bool ended_ = false;
};

}  // namespace numtrn::platform

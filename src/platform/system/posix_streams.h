// Standard input and output on the POSIX file descriptors 0 and 1.
#pragma once

#include <string_view>

#include "ports/streams.h"

namespace numtrn::platform {

class PosixStreams : public ports::Streams {
 public:
  // Whether each stream is a terminal is read once, here, after openStandardDescriptors().
  PosixStreams();

  bool inputIsConsole() const override { return inputIsConsole_; }
  bool outputIsConsole() const override { return outputIsConsole_; }
  // Writes all of the bytes, as UTF-8, to descriptor 1; a write error drops the rest.
  void writeOutput(std::string_view bytes) override;

 private:
  bool inputIsConsole_ = false;
  bool outputIsConsole_ = false;
};

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so that nothing
// opened later (the controlling terminal) takes the place of a standard stream.
void openStandardDescriptors();

// Writes all of the bytes to the descriptor, through interrupted and partial writes; false
// when the descriptor refuses them.
bool writeFully(int fd, std::string_view bytes);

}  // namespace numtrn::platform

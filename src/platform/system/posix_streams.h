// Standard input and output on the POSIX file descriptors 0 and 1.
#pragma once

#include <optional>
#include <string_view>

#include "platform/system/locale_code_set.h"
#include "ports/streams.h"

namespace numtrn::platform {

class PosixStreams : public ports::Streams {
 public:
  // Whether each stream is a terminal is read once, here, after openStandardDescriptors(); the
  // user's code set, which the output is written in, at the first output.
  PosixStreams();

  bool inputIsConsole() const override { return inputIsConsole_; }
  bool outputIsConsole() const override { return outputIsConsole_; }
  // Writes all of the code page 866 bytes, in the locale's code set (CodePageOutput), to
  // descriptor 1; a write error drops the rest.
  void writeOutput(std::string_view bytes) override;

 private:
  bool inputIsConsole_ = false;
  bool outputIsConsole_ = false;
  // Made at the first output, which a program on the terminal's screen may never write: its
  // conversions were on the way to the first frame.
  std::optional<CodePageOutput> output_;
};

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so that nothing
// opened later (the controlling terminal) takes the place of a standard stream.
void openStandardDescriptors();

// Writes all of the bytes to the descriptor, through interrupted and partial writes; false
// when the descriptor refuses them.
bool writeFully(int fd, std::string_view bytes);

}  // namespace numtrn::platform

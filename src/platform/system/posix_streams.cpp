/*
 * Fills closed standard descriptors before asking which streams are terminals, and converts output
 * before handing it to a general write loop.
 */
#include "platform/system/posix_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace numtrn::platform {

PosixStreams::PosixStreams() {
  openStandardDescriptors();
  inputIsConsole_ = isatty(STDIN_FILENO) == 1;
  outputIsConsole_ = isatty(STDOUT_FILENO) == 1;
}

void openStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // Only EBADF means closed. Going upwards, 0 is filled before 1 is tried, so open() gives back
    // fd itself.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: this one.
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened != fd && opened >= 0) ::close(opened);
  }
}

void PosixStreams::writeOutput(std::string_view bytes) {
  if (!output_) output_.emplace();
  writeFully(STDOUT_FILENO, output_->convert(bytes));
}

bool writeFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write that takes 3 of 10 bytes leaves the last 7 for the next round.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace numtrn::platform

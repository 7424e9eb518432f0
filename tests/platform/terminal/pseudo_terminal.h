// A pseudo-terminal for the platform tests: the test plays the terminal on the master side,
// the code under test uses the slave side as its terminal.
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <string_view>

namespace numtrn::testing {

class PseudoTerminal {
 public:
  PseudoTerminal(int rows = 25, int columns = 80) {
    winsize size{.ws_row = static_cast<unsigned short>(rows),
                 .ws_col = static_cast<unsigned short>(columns),
                 .ws_xpixel = 0,
                 .ws_ypixel = 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int slave() const { return slave_; }

  // Types bytes as the terminal's keyboard would; false if they did not all go through.
  bool type(std::string_view bytes) const {
    return write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  // Everything written to the terminal since the last call. Reading it also keeps the
  // terminal's buffer from filling up.
  std::string output() const {
    std::string all;
    char buffer[4096];
    for (ssize_t got; (got = read(master_, buffer, sizeof buffer)) > 0;) {
      all.append(buffer, static_cast<std::size_t>(got));
    }
    return all;
  }
  // Gives the terminal a new size and tells this process, as the kernel tells the terminal's
  // foreground process group.
  bool resize(int rows, int columns) const {
    winsize size{.ws_row = static_cast<unsigned short>(rows),
                 .ws_col = static_cast<unsigned short>(columns),
                 .ws_xpixel = 0,
                 .ws_ypixel = 0};
    return ioctl(slave_, TIOCSWINSZ, &size) == 0 && kill(getpid(), SIGWINCH) == 0;
  }
  void hangUp() {
    close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace numtrn::testing

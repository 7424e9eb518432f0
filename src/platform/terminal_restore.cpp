/*
 * Keeps in static storage what a signal handler needs to put the terminal back: arming fills the
 * state and sets a flag, and the restore writes the bytes, then sets the modes.
 */
#include "platform/terminal_restore.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>

namespace numtrn::platform {
namespace {

struct RestoreState {
  int fd = -1;
  termios modes{};
  std::array<char, 256> bytes{};
  std::size_t length = 0;
};

RestoreState gState;
volatile std::sig_atomic_t gArmed = 0;

}  // namespace

void emergencyRestoreTerminal() noexcept {
  if (gArmed == 0) return;
  // Cleared before writing, so a second call returns at once.
  gArmed = 0;
  std::size_t done = 0;
  while (done < gState.length) {
    const ssize_t written = ::write(gState.fd, gState.bytes.data() + done, gState.length - done);
    // A failed write ends the loop, but the modes are still put back.
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  tcsetattr(gState.fd, TCSANOW, &gState.modes);
}

void armEmergencyRestore(int fd, const termios& modes, std::string_view resetBytes) noexcept {
  gArmed = 0;
  gState.fd = fd;
  gState.modes = modes;
  gState.length = std::min(resetBytes.size(), gState.bytes.size());
  std::copy_n(resetBytes.data(), gState.length, gState.bytes.data());
  gArmed = 1;
}

void disarmEmergencyRestore() noexcept {
  gArmed = 0;
}

}  // namespace numtrn::platform

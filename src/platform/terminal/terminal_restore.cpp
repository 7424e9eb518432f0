#include "platform/terminal/terminal_restore.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>

namespace numtrn::platform {
namespace {

struct RestoreState {
  int fd = -1;
  termios modes{};
  std::array<char, 256> bytes{};
  std::size_t length = 0;
};

// Room for a whole frame with a colour change at every cell.
struct Farewell {
  std::array<char, 65536> bytes{};
  std::size_t length = 0;
};

RestoreState gState;
volatile std::sig_atomic_t gArmed = 0;
std::array<Farewell, 2> gFarewells;
// The farewell buffer a signal may write, or -1 for none. Set by the display (on the painter's
// thread, or another under the session lock) and read by a handler on any thread: a lock-free
// atomic is safe in the handler and makes the buffer's bytes visible with the index.
std::atomic<int> gFarewellIndex{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void writeAll(int fd, const char* bytes, std::size_t length) noexcept {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t written = ::write(fd, bytes + done, length - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace

void emergencyRestoreTerminal() noexcept {
  if (gArmed == 0) return;
  gArmed = 0;
  writeAll(gState.fd, gState.bytes.data(), gState.length);
  const int farewell = gFarewellIndex.load(std::memory_order_acquire);
  if (farewell >= 0) {
    const Farewell& text = gFarewells[static_cast<std::size_t>(farewell)];
    writeAll(gState.fd, text.bytes.data(), text.length);
    // No report follows, so the shell begins a line of its own below the program's output.
    constexpr char kLineEnd[] = "\r\n";
    writeAll(gState.fd, kLineEnd, sizeof kLineEnd - 1);
  }
  tcsetattr(gState.fd, TCSANOW, &gState.modes);
}

void setEmergencyFarewell(std::string_view bytes) noexcept {
  const int next = gFarewellIndex.load(std::memory_order_relaxed) == 0 ? 1 : 0;
  Farewell& text = gFarewells[static_cast<std::size_t>(next)];
  if (bytes.size() > text.bytes.size()) return;
  std::copy(bytes.begin(), bytes.end(), text.bytes.begin());
  text.length = bytes.size();
  // The buffer is whole before a signal handler may take it.
  gFarewellIndex.store(next, std::memory_order_release);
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
  gFarewellIndex.store(-1, std::memory_order_release);
}

}  // namespace numtrn::platform

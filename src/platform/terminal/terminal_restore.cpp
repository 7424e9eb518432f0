#include "platform/terminal/terminal_restore.h"

#include <pthread.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <ctime>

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

enum class Restore : int { Disarmed, Armed, Restoring, Restored };

// Every atomic here is lock-free, so that a signal handler may use it on any thread; the
// sequentially consistent order of the taken-back mark and the user is what keeps a frame from
// following the restore (platform/terminal/terminal_restore.h).
std::atomic<Restore> gRestore{Restore::Disarmed};
std::atomic<bool> gTakenBack{false};
// The thread that holds the terminal's use, or none.
constexpr pthread_t kNoUser{};
std::atomic<pthread_t> gUser{kNoUser};
static_assert(std::atomic<Restore>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<pthread_t>::is_always_lock_free);

RestoreState gState;
std::array<Farewell, 2> gFarewells;
// The farewell buffer a signal may write, or -1 for none. Set by the display (on the painter's
// thread, or another under the session lock) and read by a handler on any thread: the atomic
// makes the buffer's bytes visible with the index.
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

// A short sleep that a signal handler may take.
void waitAMoment() noexcept {
  constexpr long kPauseNs = 50'000;
  const timespec moment{.tv_sec = 0, .tv_nsec = kPauseNs};
  ::pselect(0, nullptr, nullptr, nullptr, &moment, nullptr);
}

void waitForOtherUsers() noexcept {
  const pthread_t self = pthread_self();
  for (pthread_t user = gUser.load(); user != kNoUser && pthread_equal(user, self) == 0;
       user = gUser.load()) {
    waitAMoment();
  }
}

void restoreArmed() noexcept {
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

}  // namespace

void emergencyRestoreTerminal() noexcept {
  gTakenBack.store(true);
  waitForOtherUsers();
  Restore armed = Restore::Armed;
  if (gRestore.compare_exchange_strong(armed, Restore::Restoring)) {
    restoreArmed();
    gRestore.store(Restore::Restored);
    return;
  }
  // A signal on another thread is restoring: the process ends once that is done, not before.
  while (gRestore.load() == Restore::Restoring) waitAMoment();
}

void beginTerminalUse() noexcept {
  gUser.store(pthread_self());
}

void endTerminalUse() noexcept {
  gUser.store(kNoUser);
}

bool terminalTakenBack() noexcept {
  return gTakenBack.load();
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
  gRestore.store(Restore::Disarmed);
  gState.fd = fd;
  gState.modes = modes;
  gState.length = std::min(resetBytes.size(), gState.bytes.size());
  std::copy_n(resetBytes.data(), gState.length, gState.bytes.data());
  gTakenBack.store(false);
  gRestore.store(Restore::Armed);
}

void disarmEmergencyRestore() noexcept {
  gRestore.store(Restore::Disarmed);
  gFarewellIndex.store(-1, std::memory_order_release);
}

}  // namespace numtrn::platform

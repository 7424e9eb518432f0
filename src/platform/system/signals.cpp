#include "platform/system/signals.h"

#include <signal.h>

#include <cstdlib>
#include <exception>

namespace numtrn::platform {

namespace {

constexpr int kGuardedSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE};

// Set once, before any handler is installed.
ExitRestore exitRestore = nullptr;

extern "C" void onExitSignal(int signalNumber) {
  exitRestore();
  // The signal is blocked while its handler runs: raised again with the default action, it
  // ends the process as soon as the handler returns.
  struct sigaction original {};
  original.sa_handler = SIG_DFL;
  sigemptyset(&original.sa_mask);
  sigaction(signalNumber, &original, nullptr);
  raise(signalNumber);
}

[[noreturn]] void onTerminate() noexcept {
  exitRestore();
  std::abort();
}

}  // namespace

void installExitGuards(ExitRestore restore) {
  exitRestore = restore;
  struct sigaction action {};
  action.sa_handler = onExitSignal;
  sigemptyset(&action.sa_mask);
  // One way out at a time: a second signal waits until the first has restored the terminal.
  for (const int signalNumber : kGuardedSignals) sigaddset(&action.sa_mask, signalNumber);
  for (const int signalNumber : kGuardedSignals) {
    // A signal ignored by whoever started us (nohup) stays ignored.
    struct sigaction inherited {};
    sigaction(signalNumber, nullptr, &inherited);
    if (inherited.sa_handler != SIG_IGN) sigaction(signalNumber, &action, nullptr);
  }
  std::set_terminate(onTerminate);
}

}  // namespace numtrn::platform

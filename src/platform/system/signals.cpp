#include "platform/system/signals.h"

#include <pthread.h>
#include <signal.h>

#include <array>
#include <cstdlib>
#include <exception>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define NUMTRN_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NUMTRN_SANITIZED 1
#endif
#ifdef NUMTRN_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace numtrn::platform {

namespace {

constexpr std::array kGuardedSignals = {
    SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT,
};
constexpr std::array kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Set once, before any handler is installed.
ExitRestore exitRestore = nullptr;
// The handler each fault signal had before ours, in the order of kFaultSignals.
std::array<struct sigaction, kFaultSignals.size()> inheritedFaultActions{};

// Room to run the handler in when the fault is a stack overflow.
std::array<char, 1 << 16> alternateStack{};

// Where a fault signal's inherited handler is kept; none for another signal.
struct sigaction* inheritedFaultAction(int signalNumber) {
  for (std::size_t fault = 0; fault < kFaultSignals.size(); ++fault) {
    if (kFaultSignals[fault] == signalNumber) return &inheritedFaultActions[fault];
  }
  return nullptr;
}

extern "C" void onExitSignal(int signalNumber, siginfo_t* info, void* /*context*/) {
  exitRestore();
  // A real fault (not one sent with kill) goes back to whoever handled it before us: a
  // sanitizer reports it, or the default ends the process when the instruction faults again.
  struct sigaction* inherited = inheritedFaultAction(signalNumber);
  const bool realFault = inherited != nullptr && info != nullptr && info->si_code > 0;
  if (realFault) {
    sigaction(signalNumber, inherited, nullptr);
    return;
  }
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

#ifdef NUMTRN_SANITIZED
extern "C" void onSanitizerDeath() {
  exitRestore();
}
#endif

}  // namespace

void installExitGuards(ExitRestore restore) {
  exitRestore = restore;
  stack_t stack{};
  stack.ss_sp = alternateStack.data();
  stack.ss_size = alternateStack.size();
  sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = onExitSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  // One way out at a time: a second signal waits until the first has restored the terminal.
  for (const int signalNumber : kGuardedSignals) sigaddset(&action.sa_mask, signalNumber);
  // Ours is put in place first and an inherited "ignore" put back after, with the signals
  // held off meanwhile, so that none comes to the wrong one.
  sigset_t unblocked;
  pthread_sigmask(SIG_BLOCK, &action.sa_mask, &unblocked);
  for (const int signalNumber : kGuardedSignals) {
    struct sigaction* faultAction = inheritedFaultAction(signalNumber);
    struct sigaction inherited {};
    sigaction(signalNumber, &action, faultAction != nullptr ? faultAction : &inherited);
    // A signal ignored by whoever started us (nohup) stays ignored.
    const struct sigaction& found = faultAction != nullptr ? *faultAction : inherited;
    if (found.sa_handler == SIG_IGN) sigaction(signalNumber, &found, nullptr);
  }
  pthread_sigmask(SIG_SETMASK, &unblocked, nullptr);
  std::set_terminate(onTerminate);
#ifdef NUMTRN_SANITIZED
  // A sanitizer's report ends the process without a signal.
  __sanitizer_set_death_callback(onSanitizerDeath);
#endif
}

}  // namespace numtrn::platform

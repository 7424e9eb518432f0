// The ways out that bypass the program frame: a signal sent from outside (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT, SIGPIPE from a closed output, and every other signal whose default ends
// the process: SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF), a fault
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL), an abort (SIGABRT: a failed assertion, a broken heap, a
// sanitizer's report) and an exception nobody caught. Each of them gives the terminal back
// before the process ends the way it would have ended anyway, so the shell sees the usual
// status of the signal (and a core dump where one is due); the sound ends with the process.
#pragma once

namespace numtrn::platform {

// What a way out calls before the process ends: it must be async-signal-safe.
using ExitRestore = void (*)() noexcept;

// Installs the signal handlers and the terminate handler, each calling restore first. Call it
// before the terminal is taken: ncurses then leaves these signals to us. A handler found in
// place for a fault (a sanitizer's) still gets the fault, after the restore.
void installExitGuards(ExitRestore restore);

}  // namespace numtrn::platform

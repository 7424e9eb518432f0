// The ways out that bypass the program frame: a signal sent from outside (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT, and SIGPIPE from a closed output) and an exception nobody caught. Each of
// them gives the terminal back before the process ends the way it would have ended anyway, so
// the shell sees the usual status of the signal or the abort; the sound ends with the process.
#pragma once

namespace numtrn::platform {

// What a way out calls before the process ends: it must be async-signal-safe.
using ExitRestore = void (*)() noexcept;

// Installs the signal handlers and the terminate handler, each calling restore first. Call it
// before the terminal is taken: ncurses then leaves these signals to us.
void installExitGuards(ExitRestore restore);

}  // namespace numtrn::platform

// The ways out that bypass the program frame: a signal sent from outside (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT, and SIGPIPE from a closed output) and an exception nobody caught. Each of
// them gives the terminal back before the process ends the way it would have ended anyway, so
// the shell sees the usual status of the signal or the abort; the sound ends with the process.
#pragma once

namespace numtrn::platform {

// Installs the signal handlers and the terminate handler. Call it before the terminal is
// taken: ncurses then leaves these signals to us.
void installExitGuards();

}  // namespace numtrn::platform

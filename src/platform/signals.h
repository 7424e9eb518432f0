// The ways out that bypass the program frame: a signal sent from outside (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT, and SIGPIPE from a closed output) and an exception nobody caught. Each of
// them silences the sound and gives the terminal back before the process ends the way it
// would have ended anyway, so the shell sees the usual status of the signal or the abort.
#pragma once

namespace numtrn::platform {

// Installs the signal handlers and the terminate handler. Call it before the terminal is
// taken: ncurses then leaves these signals to us.
void installExitGuards();

// Run first on such a way out; it must be async-signal-safe. Null for none.
void setEmergencySilence(void (*silence)() noexcept);

}  // namespace numtrn::platform

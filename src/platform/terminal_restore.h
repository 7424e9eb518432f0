// The terminal put back from a signal handler, where only async-signal-safe calls may be made.
#pragma once

#include <termios.h>

#include <string_view>

namespace numtrn::platform {

// Resets the colours, shows the cursor in the user's shape, leaves the alternate screen and
// puts back the terminal modes found before the screen was taken. Does nothing while no
// terminal is taken. Async-signal-safe: fixed bytes, write() and tcsetattr() only.
void emergencyRestoreTerminal() noexcept;

// The terminal session's side: what the restore writes, to which descriptor, and the modes it
// puts back (the bytes are cut to a fixed length); disarmed again when the session ends.
void armEmergencyRestore(int fd, const termios& modes, std::string_view resetBytes) noexcept;
void disarmEmergencyRestore() noexcept;

}  // namespace numtrn::platform

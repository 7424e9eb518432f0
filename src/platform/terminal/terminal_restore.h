// The terminal put back from a signal handler, where only async-signal-safe calls may be made.
#pragma once

#include <termios.h>

#include <string_view>

namespace numtrn::platform {

// Resets the colours, shows the cursor in the user's shape, leaves the alternate screen,
// writes the last frame there as the normal screen keeps it, and puts back the terminal modes
// found before the screen was taken. Does nothing while no terminal is taken.
// Async-signal-safe: prepared bytes, write() and tcsetattr() only.
void emergencyRestoreTerminal() noexcept;

// The display's side: the last frame as text for the normal screen
// (platform/terminal/last_screen.h), kept up to date after every frame drawn. Two buffers take
// turns, so a signal that comes while one is being filled finds the other whole.
void setEmergencyFarewell(std::string_view bytes) noexcept;

// The terminal session's side: what the restore writes, to which descriptor, and the modes it
// puts back (the bytes are cut to a fixed length); disarmed again when the session ends.
void armEmergencyRestore(int fd, const termios& modes, std::string_view resetBytes) noexcept;
void disarmEmergencyRestore() noexcept;

}  // namespace numtrn::platform

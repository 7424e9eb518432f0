// The terminal put back from a signal handler, where only async-signal-safe calls may be made,
// as the last thing the process writes to it.
//
// Every write to the terminal is made by a thread that holds the terminal's use, between
// beginTerminalUse() and endTerminalUse() (the session lock takes and gives it up,
// platform/terminal/terminal_session.h), and that has asked terminalTakenBack() since it began.
// The restore first marks the terminal taken back, then waits until no other thread holds the
// use, and only then writes. A use that began before the mark is let end; its writes come
// first. A use that begins after it sees the mark and writes nothing. A use held by the thread
// the restore runs on never goes on: the process ends before the handler returns to it. So
// nothing drawn follows the restore.
//
// The wait is as long as the use in flight, which waits only for the terminal itself (a write
// or a drain of its output, or the Esc delay of a key read): no longer than the restore's own
// write would wait behind it anyway.
#pragma once

#include <termios.h>

#include <string_view>

namespace numtrn::platform {

// Resets the colours, shows the cursor in the user's shape, leaves the alternate screen,
// writes the last frame there as the normal screen keeps it, and puts back the terminal modes
// found before the screen was taken. From then on the terminal counts as taken back. Writes
// nothing while no terminal is armed, or once it has been put back.
// Async-signal-safe: atomics, prepared bytes, write(), pselect() and tcsetattr() only.
void emergencyRestoreTerminal() noexcept;

// The calling thread holds the terminal's use from begin to end; one thread at a time.
void beginTerminalUse() noexcept;
void endTerminalUse() noexcept;
// Whether the emergency restore has taken the terminal back, after which nothing may be
// written to it. Asked while holding the terminal's use.
bool terminalTakenBack() noexcept;

// The display's side: the last frame as text for the normal screen
// (platform/terminal/last_screen.h), kept up to date after the frames drawn. Two buffers take
// turns, so a signal that comes while one is being filled finds the other whole.
void setEmergencyFarewell(std::string_view bytes) noexcept;

// The terminal session's side: what the restore writes, to which descriptor, and the modes it
// puts back (the bytes are cut to a fixed length); disarmed again when the session ends.
// Arming gives the terminal to a new session, no longer taken back.
void armEmergencyRestore(int fd, const termios& modes, std::string_view resetBytes) noexcept;
void disarmEmergencyRestore() noexcept;

}  // namespace numtrn::platform

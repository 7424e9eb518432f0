// Helpers for tests of how a program ends: it runs inside a shell that then shows the exit
// status and the terminal modes and stays, so the pane with its cursor can still be read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tmux_pane.h"

namespace numtrn::e2e {

// command; then a row "exit=<status>" and below it a row "modes:<isig icanon echo as stty
// shows them>", then the shell waits for a line.
std::string thenShowExitAndModes(std::string_view command);

// A pane taller than the program's screen: when a program ends with its cursor near the
// screen's last row, the shell's lines below it then never scroll the pane while it is read.
PaneOptions tallerThanTheScreen();

// Back in cooked mode with echo and signals, the cursor shown, the keypad in its normal
// mode: the terminal was given back.
void expectTerminalRestored(TmuxPane& pane, int modesRow);

// Keys typed during the short pause after "Hit any key to return to system" are dropped, so
// the key is pressed again until the program has taken one and the shell shows the status.
::testing::AssertionResult pressKeyUntilExit(TmuxPane& pane, std::string_view key);

// The first row (0-based) that starts with text, or -1.
int rowStartingWith(const PaneGrid& grid, std::string_view text);

std::string trimmed(std::string text);

}  // namespace numtrn::e2e

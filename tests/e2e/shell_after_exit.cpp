#include "shell_after_exit.h"

namespace numtrn::e2e {

std::string thenShowExitAndModes(std::string_view command) {
  return "ulimit -c 0; " + std::string(command) +
         "; echo \"exit=$?\"; printf 'modes:'; stty -a | tr ' ;' '\\n\\n' | "
         "grep -x -e '-\\?icanon' -e '-\\?echo' -e '-\\?isig' | tr '\\n' ' '; echo; read x";
}

PaneOptions tallerThanTheScreen() {
  PaneOptions options;
  options.rows = 32;
  return options;
}

void expectTerminalRestored(TmuxPane& pane, int modesRow) {
  // The shell may still be writing the row when the status above it shows.
  EXPECT_TRUE(pane.waitUntil([modesRow](const PaneGrid& grid) {
    return trimmed(grid.rowText(modesRow)) == "modes:isig icanon echo";
  }));
  EXPECT_TRUE(pane.cursor().visible);
  // The cursor keys send their normal sequences again (ESC [ A, not ESC O A).
  EXPECT_EQ(pane.tmux({"display-message", "-p", "-t", "e2e", "#{keypad_cursor_flag}"}), "0\n");
}

::testing::AssertionResult pressKeyUntilExit(TmuxPane& pane, std::string_view key) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    pane.sendKeys({key});
    if (pane.waitForText("exit=", std::chrono::milliseconds(1000))) {
      return ::testing::AssertionSuccess();
    }
  }
  return pane.waitForText("exit=");
}

int rowStartingWith(const PaneGrid& grid, std::string_view text) {
  for (int row = 0; row < grid.rows(); ++row) {
    if (grid.rowText(row).starts_with(text)) return row;
  }
  return -1;
}

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace numtrn::e2e

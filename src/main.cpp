// The entry point: answers the command line, prepares the console, keyboard and sound services
// in their fixed order, hands over to the drill, and ends through the program frame with exit
// code 0.
#include <iostream>
#include <memory>
#include <span>

#include "cli/command_line.h"
#include "cli/help_text.h"

#include "console/keyboard.h"
#include "console/melody_player.h"
#include "console/program_frame.h"
#include "console/text_screen.h"
#include "drill/numtrn.h"
#include "platform/sound/sound_system.h"
#include "platform/system/system.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_restore.h"

int main(int argc, char** argv) {
  using namespace numtrn;

  // Answered before the terminal is touched; only the drill's own ends exit with 0 always.
  const cli::CommandLine command =
      cli::parseCommandLine(std::span<const char* const>(argv + 1, argv + argc));
  switch (command.action) {
    case cli::Action::Help:
      std::cout << cli::helpText() << std::flush;
      return std::cout ? 0 : 1;
    case cli::Action::Version:
      std::cout << cli::versionText() << std::flush;
      return std::cout ? 0 : 1;
    case cli::Action::UsageError:
      std::cerr << "numtrn: " << command.message << " (numtrn --help)\n";
      return 2;
    case cli::Action::Run:
      break;
  }
  if (command.frontEnd == cli::FrontEnd::Window) {
    std::cerr << "numtrn: this build has no window; run it in a terminal\n";
    return 1;
  }

  // Before the terminal is taken, so that every way out gives it back.
  platform::installExitGuards(platform::emergencyRestoreTerminal);

  platform::PosixStreams streams;
  platform::Terminal terminal(streams);
  // The display, and raw keys without echo or signals: Ctrl+C and Ctrl+Break arrive as keys.
  if (const auto problem = terminal.open()) {
    std::cerr << "numtrn: " << *problem << '\n';
    return 1;
  }
  console::TextScreen screen(terminal.display(), streams);
  screen.initTextScreen();

  // The device opens on a thread of its own while the title is drawn.
  const std::unique_ptr<platform::SoundSystem> sound = platform::startSoundSystem();
  console::MelodyPlayer player(sound->tones(), sound->ticks());
  screen.setBellWait([&player] { player.waitUntilSilent(); });
  console::Keyboard keyboard(screen, terminal.keys(), streams);
  platform::LocalTimeOfDay timeOfDay;

  console::ProgramFrame frame(screen, terminal.keys(), streams,
                              [&player] { player.shutdownPlayer(); });
  const int exitCode = frame.run([&] {
    // Inside the frame: a queue that cannot be reserved is reported as error 7.
    player.initPlayer();
    drill::runDrill({screen, keyboard, player, timeOfDay});
  });
  // The drill's last screen, with the report below it, stays on the terminal's normal screen.
  terminal.close();
  return exitCode;
}

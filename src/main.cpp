// The entry point: answers the command line, prepares the console, keyboard and sound services
// in their fixed order, hands over to the drill, and ends through the program frame with exit
// code 0.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/help_text.h"

#include "console/melody_player.h"
#include "console/program_frame.h"
#include "console/text_console.h"
#include "drill/numtrn.h"
#include "platform/sdl_module/sdl_module_loader.h"
#include "platform/sound/sound_system.h"
#include "platform/system/system.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/window/window_streams.h"

namespace {

using namespace numtrn;

// The drill on a display and a keyboard, inside the program frame; returns the exit code.
int runProgram(ports::Display& display, ports::KeySource& keys, ports::Streams& streams) {
  console::TextConsole textConsole(display, keys, streams);
  console::TextScreen& screen = textConsole.screen;
  screen.initTextScreen();

  // The device opens on a thread of its own once the title is out.
  const std::unique_ptr<platform::SoundSystem> sound =
      platform::startSoundSystem(&platform::makeModuleAudioOutput);
  console::MelodyPlayer player(sound->tones(), sound->ticks());
  screen.setBellWait([&player] { player.waitUntilSilent(); });
  platform::LocalTimeOfDay timeOfDay;

  console::ProgramFrame frame(screen, keys, streams, [&player] { player.shutdownPlayer(); });
  return frame.run([&] {
    // Inside the frame: a queue that cannot be reserved is reported as error 7.
    player.initPlayer();
    drill::runDrill({screen, textConsole.keyboard, player, timeOfDay});
  });
}

// Through stdio: the standard streams of <iostream> would build their locale before main().
bool writeOut(const platform::Wording& text) {
  return std::fputs(platform::userText(text).c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

// The words behind the program's name, from the user's code set into the UTF-8 of the messages
// that quote them. The code set is loaded only when there are words to convert: loading it
// takes a tenth of a millisecond, which a start without arguments need not pay.
std::vector<std::string> argumentsInUtf8(int argc, char** argv) {
  std::vector<std::string> words;
  if (argc <= 1) return words;
  const platform::LocaleCodeSet codeSet;
  words.reserve(argc - 1);
  for (int i = 1; i < argc; ++i) words.push_back(codeSet.toUtf8(argv[i]));
  return words;
}

bool hasControllingTerminal() {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The window when asked for, and by default when no terminal is at hand (a desktop launcher);
// the terminal otherwise, with its rules for redirected streams.
bool wantsWindow(cli::FrontEnd choice) {
  switch (choice) {
    case cli::FrontEnd::Window:
      return true;
    case cli::FrontEnd::Terminal:
      return false;
    case cli::FrontEnd::Automatic:
      return !hasControllingTerminal();
  }
  return false;
}

// The drill in a window, which ends the process; returns only when no window can be opened,
// with the step that failed.
platform::StartupFailure runInWindow(ports::Streams& streams) {
  const platform::StartupResult<const platform::SdlModule*>& sdl = platform::loadSdlModule();
  // The module holds the sound too, which goes silent without it: its failure is the window's.
  if (!sdl) {
    return {{"the window cannot be shown", "не удаётся показать окно"},
            platform::describe(sdl.failure())};
  }
  const platform::StartupResult<std::unique_ptr<platform::Window>> opened = (*sdl)->openWindow();
  if (opened) {
    platform::Window& window = **opened;
    platform::WindowStreams windowStreams(streams);
    window.run([&] { return runProgram(window.display(), window.keys(), windowStreams); });
  }
  return opened.failure();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace numtrn;
  // One heap for every thread: they allocate little and seldom, and an arena for each (64 MB
  // reserved, its first pages faulted in) held up the first frame.
  mallopt(M_ARENA_MAX, 1);

  // Answered before the terminal is touched; only the drill's own ends exit with 0 always.
  const std::vector<std::string> words = argumentsInUtf8(argc, argv);
  std::vector<const char*> arguments;
  arguments.reserve(words.size());
  for (const std::string& word : words) arguments.push_back(word.c_str());
  const cli::CommandLine command = cli::parseCommandLine(arguments);
  switch (command.action) {
    case cli::Action::Help:
      return writeOut(cli::helpText()) ? 0 : 1;
    case cli::Action::Version:
      return writeOut(cli::versionText()) ? 0 : 1;
    case cli::Action::UsageError:
      platform::complain(command.message + platform::untranslated(" (numtrn --help)"));
      return 2;
    case cli::Action::Run:
      break;
  }
  // Before the terminal is taken, so that every way out gives it back.
  platform::installExitGuards(platform::emergencyRestoreTerminal);

  platform::PosixStreams streams;
  if (wantsWindow(command.frontEnd)) {
    const platform::StartupFailure failure = runInWindow(streams);
    if (command.frontEnd == cli::FrontEnd::Window) {
      platform::complain(platform::describe(failure));
      return 1;
    }
  }

  platform::Terminal terminal(streams);
  // The display, and raw keys without echo or signals: Ctrl+C and Ctrl+Break arrive as keys.
  if (const platform::StartupResult<void> opened = terminal.open(); !opened) {
    // A terminal that cannot show the screen, left untouched: the window where one opens.
    if (command.frontEnd == cli::FrontEnd::Automatic) runInWindow(streams);
    platform::complain(platform::describe(opened.failure()));
    return 1;
  }
  const int exitCode = runProgram(terminal.display(), terminal.keys(), streams);
  // The drill's last screen, with the report below it, stays on the terminal's normal screen.
  terminal.close();
  return exitCode;
}

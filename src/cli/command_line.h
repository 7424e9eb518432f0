// What the command line asks for: run the drill (on which front end), print the help or the
// version, or refuse the arguments with a one-line reason.
#pragma once

#include <span>
#include <string>

namespace numtrn::cli {

enum class Action { Run, Help, Version, UsageError };

enum class FrontEnd {
  // The terminal where there is one, else the window (as from a desktop launcher); the window
  // too when the terminal cannot show the screen.
  Automatic,
  Terminal,
  Window,
};

struct CommandLine {
  Action action = Action::Run;
  FrontEnd frontEnd = FrontEnd::Automatic;
  // For a usage error: why, without the program's name or a line end.
  std::string message;
};

// The arguments behind the program's name. Help or version, once seen, wins over the rest.
CommandLine parseCommandLine(std::span<const char* const> arguments);

}  // namespace numtrn::cli

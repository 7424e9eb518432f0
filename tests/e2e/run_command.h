// Runs a helper program of the tests (tmux, xdotool, xwd) to its end and collects what it
// printed.
#pragma once

#include <string>
#include <vector>

namespace numtrn::e2e {

struct CommandResult {
  // The exit status, -1 when a signal ended it.
  int status = -1;
  std::string output;
};

// arguments[0] is looked up on PATH; standard input is /dev/null. Throws when it cannot start.
CommandResult runCommand(const std::vector<std::string>& arguments);

// The strings as the null-terminated list that exec and posix_spawn take; it points into
// strings, which must outlive it.
std::vector<char*> nullTerminated(const std::vector<std::string>& strings);

}  // namespace numtrn::e2e

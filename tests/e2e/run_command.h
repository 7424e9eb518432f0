// Starts the programs of the end-to-end tests: the helper programs (tmux, xdotool, xwd, Xvfb)
// and the program under test. runCommand runs a helper to its end and collects what it
// printed.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <cstdint>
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

// This process's environment, one "NAME=value" a string.
std::vector<std::string> currentEnvironment();

// Starts arguments[0], looked up on PATH, in environment, with its descriptors set up by
// actions and the posix_spawn flags given. Throws when it cannot start.
pid_t spawnProgram(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment,
                   const posix_spawn_file_actions_t& actions, short flags = 0);

// A program started with one of its descriptors writing into a pipe.
struct PipedProgram {
  pid_t pid = -1;
  // The pipe's reading end, the caller's to read and close.
  int readFd = -1;
};

// What becomes of the program's standard output and error where they are not the pipe.
enum class OtherOutput : std::uint8_t { Shown, Discarded };

// Starts arguments[0], looked up on PATH, in environment, with standard input from /dev/null
// and its descriptor pipedFd writing into a new pipe. Throws when it cannot start.
PipedProgram spawnWithPipe(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, int pipedFd,
                           OtherOutput otherOutput);

}  // namespace numtrn::e2e

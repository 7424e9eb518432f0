/*
 * Starts child processes with posix_spawnp and, where wanted, collects their output through a
 * pipe. Both public ways of starting a program go through startProgram and turn its error number
 * into an exception. runCommand builds on spawnWithPipe: it reads the pipe to its end, closes it
 * and only then waits for the child. The other callers get a bare pid and must wait for it
 * themselves.
 */
#include "run_command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace numtrn::e2e {
namespace {

// The strings as the null-terminated list that posix_spawn takes; it points into strings,
// which must outlive it.
std::vector<char*> nullTerminated(const std::vector<std::string>& strings) {
  std::vector<char*> list;
  list.reserve(strings.size() + 1);
  // posix_spawn's parameter type asks for char* without const, hence the cast.
  for (const std::string& text : strings) list.push_back(const_cast<char*>(text.c_str()));
  list.push_back(nullptr);
  return list;
}

// posix_spawnp's answer: 0 once the program has started as child.
int startProgram(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment,
                 const posix_spawn_file_actions_t& actions, short flags, pid_t& child) {
  std::vector<char*> argv = nullTerminated(arguments);
  std::vector<char*> envp = nullTerminated(environment);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, flags);
  // argv[0] is the name looked up, so arguments must hold at least one string.
  const int spawned =
      posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  return spawned;
}

std::runtime_error cannotStart(const std::vector<std::string>& arguments) {
  return std::runtime_error("cannot start " + arguments[0]);
}

}  // namespace

std::vector<std::string> currentEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  return environment;
}

pid_t spawnProgram(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment,
                   const posix_spawn_file_actions_t& actions, short flags) {
  pid_t child = -1;
  if (startProgram(arguments, environment, actions, flags, child) != 0) {
    throw cannotStart(arguments);
  }
  return child;
}

PipedProgram spawnWithPipe(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, int pipedFd,
                           OtherOutput otherOutput) {
  int pipeFds[2] = {-1, -1};
  // O_CLOEXEC closes both original ends in the child at exec; the copy that dup2 makes on pipedFd
  // lacks the flag and stays open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], pipedFd);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (otherOutput == OtherOutput::Discarded) {
    for (const int output : {STDOUT_FILENO, STDERR_FILENO}) {
      // With pipedFd 1 only standard error is discarded; with pipedFd 3 both outputs are.
      if (output != pipedFd) {
        posix_spawn_file_actions_addopen(&actions, output, "/dev/null", O_WRONLY, 0);
      }
    }
  }
  PipedProgram program;
  const int spawned = startProgram(arguments, environment, actions, 0, program.pid);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the writing end, a reader of the pipe would never see its end. It is
  // closed before the check, so the failure path needs to close only the reading end.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    throw cannotStart(arguments);
  }
  program.readFd = pipeFds[0];
  return program;
}

CommandResult runCommand(const std::vector<std::string>& arguments) {
  const PipedProgram program =
      spawnWithPipe(arguments, currentEnvironment(), STDOUT_FILENO, OtherOutput::Shown);
  CommandResult result;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(program.readFd, buffer, sizeof buffer);
    if (got > 0) {
      result.output.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(program.readFd);
  int status = 0;
  // Waiting before the pipe is drained could hang: a child that fills the pipe blocks in write and
  // does not exit.
  while (waitpid(program.pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace numtrn::e2e

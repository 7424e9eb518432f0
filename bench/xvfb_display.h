// An X server of the window benchmarks' own (Xvfb on a free display number, with a screen of
// the size given), the benchmark's connection to it, the programs started on it, and the
// processor time each of them and the server have used.
#pragma once

#include <X11/Xlib.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace numtrn::bench {

// The processor time a process has used so far, all its threads together, ended ones too, in
// nanoseconds as the scheduler counts it: finer than the clock ticks of getrusage or
// /proc/PID/stat. Zero when it cannot be read.
inline std::chrono::nanoseconds processorTimeOf(pid_t pid) {
  clockid_t clock{};
  timespec used{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) return {};
  return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

// How often each thread of a process has been switched to so far, by thread id: each wake-up
// is one.
using ThreadSwitches = std::map<std::string, long long>;

inline ThreadSwitches contextSwitchesOf(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  ThreadSwitches switches;
  DIR* folder = opendir(tasks.c_str());
  if (folder == nullptr) return switches;
  while (const dirent* task = readdir(folder)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream status(tasks + "/" + task->d_name + "/status");
    std::string line;
    while (std::getline(status, line)) {
      // voluntary_ctxt_switches and nonvoluntary_ctxt_switches
      if (line.find("ctxt_switches:") != std::string::npos) {
        switches[task->d_name] += std::stoll(line.substr(line.find(':') + 1));
      }
    }
  }
  closedir(folder);
  return switches;
}

// The wake-ups from one count to a later one, of the threads alive at the later.
inline long long wakeUpsBetween(const ThreadSwitches& before, const ThreadSwitches& after) {
  long long wakeUps = 0;
  for (const auto& [thread, count] : after) {
    const auto earlier = before.find(thread);
    wakeUps += count - (earlier == before.end() ? 0 : earlier->second);
  }
  return wakeUps;
}

// A program started on the display, with its output discarded; killed with the object.
class XProgram {
 public:
  // arguments[0] is looked up on PATH unless it has a slash. The clock starts just before
  // the program is spawned.
  XProgram(const std::vector<std::string>& arguments, const std::string& display,
           const std::vector<std::string>& environment = {}) {
    std::vector<std::string> entries = {"DISPLAY=" + display};
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string_view name(*entry);
      if (!name.starts_with("DISPLAY=") && !name.starts_with("WAYLAND_DISPLAY=")) {
        entries.emplace_back(*entry);
      }
    }
    entries.insert(entries.end(), environment.begin(), environment.end());
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(entries.size() + 1);
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    started_ = std::chrono::steady_clock::now();
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~XProgram() { end(); }
  XProgram(const XProgram&) = delete;
  XProgram& operator=(const XProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // Waits for the program to end by itself; its exit status, or -1.
  int waitForExit() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0) {
      if (errno != EINTR) return -1;
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid() const { return pid_; }
  std::chrono::steady_clock::time_point startedAt() const { return started_; }
  void end() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point started_;
};

class XvfbDisplay {
 public:
  XvfbDisplay(int widthPx, int heightPx) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    const std::string screen = std::to_string(widthPx) + "x" + std::to_string(heightPx) + "x24";
    const std::string numberFd = std::to_string(pipeFds[1]);
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", numberFd,    "-screen",
                                          "0",    screen,       "-nolisten", "tcp"};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) server_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string number;
    pollfd ready{pipeFds[0], POLLIN, 0};
    while (server_ > 0 && poll(&ready, 1, kStartMs) > 0) {
      char c = 0;
      if (read(pipeFds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    // A server that has named its display may still refuse connections on a loaded machine.
    for (int waitedMs = 0; waitedMs < kStartMs && connection_ == nullptr; waitedMs += 20) {
      connection_ = XOpenDisplay(name_.c_str());
      if (connection_ == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~XvfbDisplay() {
    if (connection_ != nullptr) XCloseDisplay(connection_);
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    while (waitpid(server_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool ready() const { return connection_ != nullptr; }
  const std::string& name() const { return name_; }
  pid_t serverPid() const { return server_; }
  Display* connection() const { return connection_; }

 private:
  static constexpr int kStartMs = 10000;

  pid_t server_ = -1;
  std::string name_;
  Display* connection_ = nullptr;
};

}  // namespace numtrn::bench

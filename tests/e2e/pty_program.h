// A program on a pseudo-terminal whose both sides the test holds, for checks of the raw bytes
// that a program writes to its terminal. The program leads a session of its own with the
// pseudo-terminal as its controlling terminal, as in a terminal window: a change of size
// reaches it as SIGWINCH. The test reads everything written, signals the program, and reads
// how it ended and the modes it left the terminal in.
//
//   PtyProgram program({kScreenFixture, "blink"}, environment);  // 80x25
//   ASSERT_TRUE(program.readUntil("Row 25", 5s));
//   program.resize(30, 100);
//   program.signal(SIGTERM);
//   const std::optional<int> status = program.waitForEnd(5s);  // a wait status
//   ... program.output() ... program.modes() ...
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numtrn::e2e {

class PtyProgram {
 public:
  // Starts arguments[0], looked up on PATH, with exactly the given environment. Throws when
  // it cannot start.
  PtyProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             int rows = 25, int columns = 80);
  // Kills the program if it still runs.
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Reads until text has come since the start (true), or the time is up.
  bool readUntil(std::string_view text, std::chrono::milliseconds limit);
  // Reads whatever comes for the given time.
  void readFor(std::chrono::microseconds span);
  void type(std::string_view bytes) const;
  void resize(int rows, int columns) const;
  void signal(int number) const;
  // Reads until the program has ended and everything it wrote is in: its wait status, or
  // none when it has not ended in time.
  std::optional<int> waitForEnd(std::chrono::milliseconds limit);

  // Everything the program has written so far.
  const std::string& output() const { return output_; }
  // The terminal's modes now.
  termios modes() const;

 private:
  // Takes what has come, waiting up to timeout for something when nothing has.
  void readSome(std::chrono::microseconds timeout);

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string output_;
};

}  // namespace numtrn::e2e

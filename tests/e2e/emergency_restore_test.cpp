// The terminal given back by a signal as the last thing the program writes to it: SIGTERM at
// random moments while frames are drawn all the time, while the terminal changes size, and
// during a wrong answer's blink in the drill, each time with the raw bytes that reached the
// terminal read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "programs.h"
#include "pty_program.h"
#include "run_command.h"

namespace numtrn::e2e {
namespace {

using namespace std::chrono_literals;

// What the restore writes first on xterm-256color: the attributes reset, the user's cursor
// shape, the cursor shown, the keypad in normal mode, the alternate screen left.
constexpr std::string_view kRestore =
    "\x1b(B\x1b[m\x1b[0 q\x1b[?12l\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l\x1b[23;0;0t";

std::vector<std::string> terminalEnvironment() {
  std::vector<std::string> environment;
  for (std::string& entry : currentEnvironment()) {
    for (const std::string_view name : {"TERM=", "LANG=", "LC_ALL=", "SDL_AUDIODRIVER="}) {
      if (entry.starts_with(name)) entry.clear();
    }
    if (!entry.empty()) environment.push_back(std::move(entry));
  }
  environment.insert(environment.end(),
                     {"TERM=xterm-256color", "LANG=C.UTF-8", "SDL_AUDIODRIVER=dummy"});
  return environment;
}

std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// Whether a mode that the two sequences set and reset was left reset: the last of them written
// is the reset.
bool leftReset(std::string_view output, std::string_view set, std::string_view reset) {
  const std::size_t lastSet = output.rfind(set);
  return lastSet == std::string_view::npos || output.rfind(reset) > lastSet;
}

// The last frame as the normal screen keeps it draws nothing: text, line ends, colours (SGR,
// and the character set of sgr0) and the moves of the cursor up and right back to where the
// frame had it. The sequence that does not belong there, if any.
std::optional<std::string> firstDrawing(std::string_view farewell) {
  for (std::size_t at = farewell.find('\x1b'); at != std::string_view::npos;
       at = farewell.find('\x1b', at + 1)) {
    const std::string_view rest = farewell.substr(at);
    if (rest.starts_with("\x1b(B")) continue;
    if (rest.starts_with("\x1b[")) {
      const std::size_t final = rest.find_first_not_of("0123456789;", 2);
      if (final != std::string_view::npos &&
          std::string_view("mAC").find(rest[final]) != std::string_view::npos) {
        continue;
      }
    }
    return std::string(rest.substr(0, 12));
  }
  return std::nullopt;
}

// What a program ended by SIGTERM left: the restore written once and last, followed only by
// the last frame kept for the normal screen and a line end, if a frame was kept; the cursor
// shown, the keypad in normal mode, the alternate screen left, the terminal back in its line
// modes.
::testing::AssertionResult restoredLast(std::optional<int> status, const std::string& output,
                                        const termios& modes) {
  if (!status) return ::testing::AssertionFailure() << "the program did not end";
  if (!WIFSIGNALED(*status) || WTERMSIG(*status) != SIGTERM) {
    return ::testing::AssertionFailure() << "the program ended with status " << *status;
  }
  if (occurrences(output, kRestore) != 1) {
    return ::testing::AssertionFailure()
           << "the restore was written " << occurrences(output, kRestore) << " times";
  }
  const std::string_view after =
      std::string_view(output).substr(output.find(kRestore) + kRestore.size());
  if (const auto drawing = firstDrawing(after)) {
    return ::testing::AssertionFailure()
           << "drawn after the restore: " << ::testing::PrintToString(*drawing);
  }
  // A signal that comes before the first frame has been kept finds none to leave.
  if (!after.empty() && !after.ends_with("\r\n")) {
    return ::testing::AssertionFailure() << "the last frame did not come out whole";
  }
  struct Mode {
    const char* name;
    std::string_view set;
    std::string_view reset;
  };
  for (const Mode& mode : {Mode{"the cursor hidden", "\x1b[?25l", "\x1b[?25h"},
                           Mode{"the keypad in application mode", "\x1b[?1h", "\x1b[?1l"},
                           Mode{"the alternate screen on", "\x1b[?1049h", "\x1b[?1049l"}}) {
    if (!leftReset(output, mode.set, mode.reset)) {
      return ::testing::AssertionFailure() << "left " << mode.name;
    }
  }
  constexpr tcflag_t kLineModes = ICANON | ECHO | ISIG;
  if ((modes.c_lflag & kLineModes) != kLineModes) {
    return ::testing::AssertionFailure() << "the terminal modes were not put back";
  }
  return ::testing::AssertionSuccess();
}

struct Size {
  int rows;
  int columns;
};

// Larger, too small for the screen, much larger, and back.
constexpr std::array<Size, 4> kSizes = {{{.rows = 30, .columns = 100},
                                         {.rows = 20, .columns = 60},
                                         {.rows = 43, .columns = 132},
                                         {.rows = 25, .columns = 80}}};

// Runs trials on lanes side by side, each lane with its own reproducible random numbers; the
// failures, each with its lane and trial.
std::vector<std::string> runTrials(
    int lanes, int trialsPerLane,
    const std::function<::testing::AssertionResult(std::mt19937&)>& trial) {
  std::mutex failuresMutex;
  std::vector<std::string> failures;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(lanes));
  for (int lane = 0; lane < lanes; ++lane) {
    threads.emplace_back([&, lane] {
      std::mt19937 random(static_cast<std::uint32_t>(lane + 1));
      for (int number = 0; number < trialsPerLane; ++number) {
        const ::testing::AssertionResult result = trial(random);
        if (result) continue;
        const std::lock_guard lock(failuresMutex);
        failures.push_back("lane " + std::to_string(lane) + " trial " + std::to_string(number) +
                           ": " + result.message());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return failures;
}

::testing::AssertionResult noneFailed(const std::vector<std::string>& failures) {
  if (failures.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << failures.size() << " failed, the first: " << failures.front();
}

std::chrono::microseconds randomSpan(std::mt19937& random, std::chrono::microseconds longest) {
  return std::chrono::microseconds(
      std::uniform_int_distribution<std::int64_t>(0, longest.count())(random));
}

// A screen whose mark blinks as fast as frames can be drawn, ended at a random moment,
// after a random number of changes of size at random moments when resizing.
::testing::AssertionResult signalWhileBlinking(std::mt19937& random, bool resizing) {
  PtyProgram program({kScreenFixture, "blink"}, terminalEnvironment());
  if (!program.readUntil("Row 25", 5000ms)) {
    return ::testing::AssertionFailure() << "the screen never came";
  }
  const int resizes = resizing ? std::uniform_int_distribution(1, 4)(random) : 0;
  for (int resize = 0; resize < resizes; ++resize) {
    program.readFor(randomSpan(random, 5ms));
    const Size& size =
        kSizes[std::uniform_int_distribution<std::size_t>(0, kSizes.size() - 1)(random)];
    program.resize(size.rows, size.columns);
  }
  program.readFor(randomSpan(random, 10ms));
  program.signal(SIGTERM);
  const std::optional<int> status = program.waitForEnd(5000ms);
  return restoredLast(status, program.output(), program.modes());
}

// The drill's title, a question, a wrong answer, and the end at a random moment of the mark's
// blink, while its melodies sound.
::testing::AssertionResult signalDuringTheBlink(std::mt19937& random) {
  // The three blinks last 808 ticks of the melody timer, 1.39 s.
  constexpr std::chrono::milliseconds kBlinks{1390};
  PtyProgram program({kNumtrnProgram}, terminalEnvironment());
  if (!program.readUntil("ПРОБЕЛ", 5000ms)) {
    return ::testing::AssertionFailure() << "the title never came";
  }
  program.type(" ");
  if (!program.readUntil("системы счисления", 5000ms)) {
    return ::testing::AssertionFailure() << "the question never came";
  }
  program.type("9\r");
  if (!program.readUntil("Ш", 5000ms)) {
    return ::testing::AssertionFailure() << "the mark never came";
  }
  program.readFor(randomSpan(random, kBlinks));
  program.signal(SIGTERM);
  const std::optional<int> status = program.waitForEnd(5000ms);
  return restoredLast(status, program.output(), program.modes());
}

TEST(EmergencyRestore, ComesLastWhenASignalEndsTheDrillDuringAWrongAnswersBlink) {
  EXPECT_TRUE(noneFailed(runTrials(12, 1, signalDuringTheBlink)));
}

TEST(EmergencyRestore, ComesLastWhenASignalEndsTheProgramWhileFramesAreDrawn) {
  EXPECT_TRUE(noneFailed(
      runTrials(4, 50, [](std::mt19937& random) { return signalWhileBlinking(random, false); })));
}

TEST(EmergencyRestore, ComesLastWhenASignalEndsTheProgramWhileTheTerminalChangesSize) {
  EXPECT_TRUE(noneFailed(
      runTrials(4, 50, [](std::mt19937& random) { return signalWhileBlinking(random, true); })));
}

}  // namespace
}  // namespace numtrn::e2e

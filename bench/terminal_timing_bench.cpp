// Real-time behaviour of the whole program on a pseudo-terminal, in each audio set-up: the
// time from exec to the title beside a bare ncurses program and nano, and the error mark's
// blink phases against the tick table. Counters are in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/timer_rates.h"
#include "pty_program.h"

namespace {

using numtrn::bench::Moment;
using numtrn::bench::PtyProgram;
using namespace std::chrono_literals;

const std::string kNumtrn = NUMTRN_BINARY_DIR "/src/numtrn";

constexpr std::string_view kTitleEnd = "Тральмская средняя школа";
constexpr std::string_view kPrompt = "ПРОБЕЛ";
constexpr std::string_view kQuestionEnd = "системы счисления";
constexpr std::string_view kMarkLetter = "Ш";
constexpr std::string_view kRightAnswer = "ответ";
constexpr std::string_view kClearedLine = "\x1b[K";
constexpr int kRuns = 20;

double milliseconds(Moment::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

double ticksInMs(std::int64_t ticks) {
  return milliseconds(
      std::chrono::duration_cast<Moment::duration>(numtrn::ports::TickPeriod(ticks)));
}

// The environments the program is measured in, by the name each benchmark carries.
struct AudioSetUp {
  std::string_view name;
  std::vector<std::string> environment;
};

const std::vector<AudioSetUp> kAudioSetUps = {
    {"no_device", {"SDL_AUDIODRIVER=no-such-driver"}},
    {"driver_unset", {"-SDL_AUDIODRIVER"}},
    {"dummy", {"SDL_AUDIODRIVER=dummy"}},
    {"disk", {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null"}},
    {"disk_500ms",
     {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null", "SDL_DISKAUDIODELAY=500"}},
    {"disk_stalled",
     {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null", "SDL_DISKAUDIODELAY=3600000"}},
};

// A program started on the terminal, and the text that shows it has drawn its first screen.
struct Contender {
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  std::string_view text;
};

const Contender kNano{{"nano", "--ignorercfiles"}, {}, "Exit"};
const Contender kBareCurses{{NUMTRN_BINARY_DIR "/bench/bare_curses"}, {}, "ready"};
const Contender kBareCursesCxx{{NUMTRN_BINARY_DIR "/bench/bare_curses_cxx"}, {}, "ready"};

struct StartTimes {
  double medianMs;
  double slowestMs;
};

// Time from exec to the text for each contender, over kRuns runs each. The contenders take
// turns, so that all of them meet the same moments of a busy machine.
std::optional<std::vector<StartTimes>> startTimes(const std::vector<Contender>& contenders) {
  std::vector<std::vector<double>> times(contenders.size());
  for (int run = 0; run < kRuns; ++run) {
    for (std::size_t which = 0; which < contenders.size(); ++which) {
      const Contender& contender = contenders[which];
      PtyProgram program(contender.arguments, contender.environment);
      const int piece = program.readUntil(contender.text, 5000ms);
      if (piece < 0) return std::nullopt;
      times[which].push_back(milliseconds(program.pieces()[static_cast<std::size_t>(piece)].moment -
                                          program.started()));
    }
  }
  std::vector<StartTimes> result;
  for (std::vector<double>& runs : times) {
    std::sort(runs.begin(), runs.end());
    result.push_back({(runs[kRuns / 2 - 1] + runs[kRuns / 2]) / 2, runs.back()});
  }
  return result;
}

// The program's start beside nano's and a bare ncurses program's, without and with the shared
// C++ runtime, and its median and slowest start as multiples of nano's median.
void BM_StartToTitle(benchmark::State& state, const std::vector<std::string>& environment) {
  for (auto _ : state) {
    const auto times =
        startTimes({{{kNumtrn}, environment, kTitleEnd}, kNano, kBareCurses, kBareCursesCxx});
    if (!times) {
      state.SkipWithError("the text never came");
      return;
    }
    const StartTimes& numtrn = (*times)[0];
    const StartTimes& nano = (*times)[1];
    state.counters["median_ms"] = numtrn.medianMs;
    state.counters["slowest_ms"] = numtrn.slowestMs;
    state.counters["nano_median_ms"] = nano.medianMs;
    state.counters["nano_slowest_ms"] = nano.slowestMs;
    state.counters["bare_curses_median_ms"] = (*times)[2].medianMs;
    state.counters["bare_curses_cxx_median_ms"] = (*times)[3].medianMs;
    state.counters["bare_curses_cxx_per_nano"] = (*times)[3].medianMs / nano.medianMs;
    state.counters["median_per_nano"] = numtrn.medianMs / nano.medianMs;
    state.counters["slowest_per_nano"] = numtrn.slowestMs / nano.medianMs;
  }
}

// The title melody's wait, then a wrong answer's three blinks: each moment the screen changed,
// against the tick table. The mark is shown one tick before the first buzz tone begins (the
// tick that begins it), so the table's tick t is t + 1 ticks after the mark. With a stop, the
// process is stopped for a second early in the second phase, which then lasts that much longer.
void blinkPhases(benchmark::State& state, const std::vector<std::string>& environment,
                 bool stopped) {
  for (auto _ : state) {
    PtyProgram program({kNumtrn}, environment);
    const int title = program.readUntil(kTitleEnd, 5000ms);
    const int prompt = program.readUntil(kPrompt, 5000ms);
    if (title < 0 || prompt < 0) {
      state.SkipWithError("no title prompt");
      return;
    }
    const auto at = [&](int piece) {
      return program.pieces()[static_cast<std::size_t>(piece)].moment;
    };
    // The title melody's call returns 479 ticks after its first tone began.
    state.counters["title_prompt_off_ms"] = milliseconds(at(prompt) - at(title)) - ticksInMs(480);
    program.type(" ");
    if (program.readUntil(kQuestionEnd, 5000ms, program.all().size()) < 0) {
      state.SkipWithError("no question");
      return;
    }
    // The question's own sound ends first, as it does before a pupil has typed an answer.
    program.readFor(1500ms);
    const std::size_t typed = program.all().size();
    program.type("9\r");
    Moment::duration stoppedFor{};
    if (stopped) {
      program.readUntil(kClearedLine, 2000ms, typed);
      program.readFor(60ms);
      const Moment stoppedAt = std::chrono::steady_clock::now();
      program.signal(SIGSTOP);
      program.readFor(1000ms);
      stoppedFor = std::chrono::steady_clock::now() - stoppedAt;
      program.signal(SIGCONT);
    }
    const int right = program.readUntil(kRightAnswer, 5000ms, typed);
    if (right < 0) {
      state.SkipWithError("no right answer shown");
      return;
    }
    // Shown, erased, shown, erased, shown, erased, the right answer: the mark's letters come,
    // then the line is cleared behind them.
    std::vector<int> changes;
    for (int piece = 0; piece < right; ++piece) {
      if (program.pieceStart(piece) < typed) continue;
      const std::string& bytes = program.pieces()[static_cast<std::size_t>(piece)].bytes;
      const bool shown = changes.size() % 2 == 0;
      if (bytes.find(shown ? kMarkLetter : kClearedLine) != std::string::npos) {
        changes.push_back(piece);
      }
    }
    changes.push_back(right);
    if (changes.size() != 7) {
      state.SkipWithError("the blinks did not come out as seven changes");
      return;
    }
    // Each phase's length against the table's: phase k runs from change k-1 to change k.
    constexpr std::array<std::int64_t, 7> kTableTicks = {-1, 68, 180, 382, 494, 696, 808};
    double worst = 0.0;
    for (std::size_t change = 1; change < changes.size(); ++change) {
      const double off = milliseconds(at(changes[change]) - at(changes[change - 1]) -
                                      (change == 2 ? stoppedFor : Moment::duration{})) -
                         ticksInMs(kTableTicks[change] - kTableTicks[change - 1]);
      state.counters["phase" + std::to_string(change) + "_off_ms"] = off;
      worst = std::max(worst, std::abs(off));
    }
    state.counters["worst_off_ms"] = worst;
  }
}
void BM_BlinkPhases(benchmark::State& state, const std::vector<std::string>& environment) {
  blinkPhases(state, environment, false);
}

void BM_BlinkPhasesAcrossAStop(benchmark::State& state,
                               const std::vector<std::string>& environment) {
  blinkPhases(state, environment, true);
}

using Measurement = void (*)(benchmark::State&, const std::vector<std::string>&);

// Registers measurement as name/set-up in every audio set-up, or only in those of onlyIn:
// one iteration each, as a run measures a whole series of its own, in milliseconds.
void registerInSetUps(std::string_view name, Measurement measurement,
                      std::initializer_list<std::string_view> onlyIn = {}) {
  for (const AudioSetUp& setUp : kAudioSetUps) {
    if (onlyIn.size() != 0 && std::find(onlyIn.begin(), onlyIn.end(), setUp.name) == onlyIn.end()) {
      continue;
    }
    const std::string fullName = std::string(name) + "/" + std::string(setUp.name);
    benchmark::RegisterBenchmark(fullName.c_str(), measurement, setUp.environment)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
}

// Registered before main, as the BENCHMARK macros do.
[[maybe_unused]] const bool kRegistered = [] {
  registerInSetUps("BM_StartToTitle", BM_StartToTitle);
  registerInSetUps("BM_BlinkPhases", BM_BlinkPhases);
  registerInSetUps("BM_BlinkPhasesAcrossAStop", BM_BlinkPhasesAcrossAStop, {"no_device", "disk"});
  return true;
}();

}  // namespace

// The sound path's processor cost: the tick and the renderer per second of sound, and the
// whole process while a melody sounds and while it waits between melodies, and beside a plain
// SDL program sounding a square wave.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/tone_queue.h"
#include "platform/sound/tone/tone_stream.h"
#include "platform/sound/tone/tone_timeline.h"
#include "ports/timer_rates.h"

namespace {

using numtrn::console::EntryKind;
using numtrn::console::ToneQueue;

const int kTicksPerSecond = static_cast<int>(std::lround(numtrn::ports::kTickHz));
constexpr int kRateHz = 48000;

class NoTones final : public numtrn::ports::ToneGenerator {
 public:
  void setDivisor(std::uint16_t) override {}
  void setSpeaker(bool) override {}
};

// Ticks only when the benchmark calls the handler.
class DirectTicks final : public numtrn::ports::TickSource {
 public:
  void start(numtrn::ports::TickHandler&) override {}
  void stop() override {}
  void release() override {}
  void waitUntil(const std::function<bool()>&) override {}
};

// The title melody's entries, queued again whenever the queue has room for them all.
void keepQueued(ToneQueue& queue) {
  struct Entry {
    EntryKind kind;
    std::uint16_t units;
    std::uint16_t frequencyHz;
  };
  static constexpr Entry kTitle[] = {
      {EntryKind::Note, 53, 1319}, {EntryKind::Gap, 7, 0},      {EntryKind::Note, 53, 1397},
      {EntryKind::Gap, 7, 0},      {EntryKind::Note, 53, 1568}, {EntryKind::Gap, 7, 0},
      {EntryKind::Note, 79, 1760}, {EntryKind::Gap, 11, 0},     {EntryKind::Note, 53, 1568},
      {EntryKind::Gap, 7, 0},      {EntryKind::Note, 79, 1760}, {EntryKind::Gap, 11, 0},
  };
  if (queue.entryCount() > numtrn::console::kMaxEntries - std::size(kTitle)) return;
  for (const Entry& entry : kTitle) queue.queueEntry(entry.kind, entry.units, entry.frequencyHz);
  queue.startOutput();
}

// One iteration is one second of sound, the ticks run as the tick thread runs them: only
// those at which something can change.
void BM_TickPerSecondOfSound(benchmark::State& state) {
  NoTones tones;
  DirectTicks ticks;
  ToneQueue queue(tones, ticks);
  queue.reserve();
  std::uint32_t periodsToNext = 1;
  std::int64_t ticksRun = 0;
  for (auto _ : state) {
    for (std::uint32_t tick = 0; tick < static_cast<std::uint32_t>(kTicksPerSecond);
         tick += periodsToNext) {
      keepQueued(queue);
      periodsToNext = queue.onTick(periodsToNext);
      ++ticksRun;
    }
    benchmark::DoNotOptimize(queue.ticksLeft());
  }
  state.counters["ticks_run_per_s"] =
      benchmark::Counter(static_cast<double>(ticksRun) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TickPerSecondOfSound)->Unit(benchmark::kMicrosecond);

// Starts each run on the timeline and marks its ticks, as the ticking thread does; the
// benchmark lets the time pass.
class TimelineRuns final : public numtrn::ports::TickSource {
 public:
  explicit TimelineRuns(numtrn::platform::ToneTimeline& timeline) : timeline_(timeline) {}
  void start(numtrn::ports::TickHandler& handler) override {
    handler_ = &handler;
    run_ = timeline_.beginRun(numtrn::platform::SteadyClock::now());
    tick_ = 0;
    periodsSinceTick_ = 0;
    periodsToNext_ = 1;
  }
  void stop() override { timeline_.endRun(); }
  void release() override {}
  void waitUntil(const std::function<bool()>&) override {}

  // Lets the given tick periods pass, running the ticks at which something can change.
  void pass(int periods) {
    for (int period = 0; period < periods; ++period) {
      if (++periodsSinceTick_ < periodsToNext_) continue;
      tick_ += periodsSinceTick_;
      timeline_.tickBegins(run_, tick_);
      periodsToNext_ = handler_->onTick(periodsSinceTick_);
      periodsSinceTick_ = 0;
      timeline_.quietUntil(run_, tick_ + periodsToNext_);
    }
  }

 private:
  numtrn::platform::ToneTimeline& timeline_;
  numtrn::ports::TickHandler* handler_ = nullptr;
  std::uint32_t run_ = 0;
  std::int64_t tick_ = 0;
  std::uint32_t periodsSinceTick_ = 0;
  std::uint32_t periodsToNext_ = 1;
};

// One iteration is one second of the stream at 48 kHz in device buffers, with the ticks that
// stamp its tones.
void BM_RenderPerSecondOfSound(benchmark::State& state) {
  numtrn::platform::ToneTimeline timeline;
  TimelineRuns runs(timeline);
  ToneQueue queue(timeline, runs);
  queue.reserve();
  numtrn::platform::ToneStream stream(timeline, kRateHz, 1024);
  std::vector<float> buffer(512);
  for (auto _ : state) {
    for (int rendered = 0; rendered < kRateHz; rendered += 512) {
      keepQueued(queue);
      runs.pass(6);
      stream.render(buffer.data(), buffer.size(), numtrn::platform::SteadyClock::now());
    }
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_RenderPerSecondOfSound)->Unit(benchmark::kMicrosecond);

double reported(const std::string& output, const std::string& key) {
  const auto at = output.find(key + " ");
  return at == std::string::npos ? -1.0 : std::stod(output.substr(at + key.size() + 1));
}

// A fixture run as a child process: what it printed, or nothing when it failed.
std::optional<std::string> runFixture(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) output += line;
  if (pclose(pipe) != 0) return std::nullopt;
  return output;
}

const std::string kMelodyFixture = NUMTRN_BINARY_DIR "/tests/fixtures/melody_fixture";

// The melody fixture as a child process: it plays the drill's four melodies, waits half a
// second (an audio stream closes in it), then stays idle for two seconds, and reports its own
// processor time over each stretch. Counters are in percent of one core.
void processUse(benchmark::State& state, const char* environment) {
  const std::string command = std::string(environment) + " " + kMelodyFixture + " series 2000";
  for (auto _ : state) {
    const std::optional<std::string> output = runFixture(command);
    if (!output) {
      state.SkipWithError("the fixture failed");
      return;
    }
    state.counters["sounding_cpu_%"] =
        100.0 * reported(*output, "sounding_cpu_us") / reported(*output, "sounding_wall_us");
    state.counters["sounding_wakeups_per_s"] =
        1e6 * reported(*output, "sounding_wakeups") / reported(*output, "sounding_wall_us");
    state.counters["lingering_cpu_%"] =
        100.0 * reported(*output, "lingering_cpu_us") / reported(*output, "lingering_wall_us");
    state.counters["idle_cpu_%"] =
        100.0 * reported(*output, "idle_cpu_us") / reported(*output, "idle_wall_us");
    state.counters["idle_wakeups"] = reported(*output, "idle_wakeups");
    state.counters["audible"] = reported(*output, "audible");
  }
}

// Processor time, wall time and wake-ups, added up over the runs of one program.
struct SoundingUse {
  double processorUs = 0.0;
  double wallUs = 0.0;
  double wakeUps = 0.0;

  void add(const std::string& output) {
    processorUs += reported(output, "sounding_cpu_us");
    wallUs += reported(output, "sounding_wall_us");
    wakeUps += reported(output, "sounding_wakeups");
  }
  double processorMsPerSecond() const { return 1e3 * processorUs / wallUs; }
  double wakeUpsPerSecond() const { return 1e6 * wakeUps / wallUs; }
};

// The four melodies on SDL's dummy driver beside the yardstick, a plain SDL program that
// sounds a square wave on the same driver for as long; the two take turns, five times. The
// ratios are the melodies' wake-ups and processor time per second over the yardstick's.
void BM_ProcessBesideASquareWave(benchmark::State& state) {
  constexpr int kRounds = 5;
  const std::string driver = "SDL_AUDIODRIVER=dummy ";
  for (auto _ : state) {
    SoundingUse melodies;
    SoundingUse squareWave;
    for (int round = 0; round < kRounds; ++round) {
      const std::optional<std::string> played = runFixture(driver + kMelodyFixture + " series");
      if (!played || reported(*played, "audible") != 1.0) {
        state.SkipWithError("the melody fixture failed or had no device");
        return;
      }
      melodies.add(*played);
      const auto milliseconds = static_cast<long>(reported(*played, "sounding_wall_us") / 1000.0);
      const std::optional<std::string> sounded = runFixture(
          driver + NUMTRN_BINARY_DIR "/bench/square_wave " + std::to_string(milliseconds));
      if (!sounded) {
        state.SkipWithError("the square wave fixture failed");
        return;
      }
      squareWave.add(*sounded);
    }
    state.counters["wakeups_per_s"] = melodies.wakeUpsPerSecond();
    state.counters["yardstick_wakeups_per_s"] = squareWave.wakeUpsPerSecond();
    state.counters["wakeups_ratio"] = melodies.wakeUpsPerSecond() / squareWave.wakeUpsPerSecond();
    state.counters["cpu_ms_per_s"] = melodies.processorMsPerSecond();
    state.counters["yardstick_cpu_ms_per_s"] = squareWave.processorMsPerSecond();
    state.counters["cpu_ratio"] =
        melodies.processorMsPerSecond() / squareWave.processorMsPerSecond();
  }
}
BENCHMARK(BM_ProcessBesideASquareWave)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProcessOnAudioStream(benchmark::State& state) {
  // SDL's disk driver, paced in real time like a device.
  processUse(state, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null");
}
BENCHMARK(BM_ProcessOnAudioStream)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProcessOnDummyDriver(benchmark::State& state) {
  processUse(state, "SDL_AUDIODRIVER=dummy");
}
BENCHMARK(BM_ProcessOnDummyDriver)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProcessWithDriverUnset(benchmark::State& state) {
  processUse(state, "env -u SDL_AUDIODRIVER");
}
BENCHMARK(BM_ProcessWithDriverUnset)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProcessOnTimerWithoutDevice(benchmark::State& state) {
  processUse(state, "SDL_AUDIODRIVER=no-such-driver");
}
BENCHMARK(BM_ProcessOnTimerWithoutDevice)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The window's real-time cost beside its yardsticks, on an X server of the benchmark's own:
// the time from exec to the title complete in the window beside a plain SDL program that
// opens a window of the same size and fills it, and the processor time of the process and of
// the X server while the cursor blinks at the answer line, beside xterm's blinking cursor and
// a plain SDL program blinking as the window does. The programs compared take turns, so that
// they all meet the same moments of a busy machine.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <benchmark/benchmark.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/text_mode/screen_fit.h"
#include "platform/text_mode/text_mode_renderer.h"
#include "xvfb_display.h"

namespace {

using numtrn::bench::XProgram;
using numtrn::bench::XvfbDisplay;
using Moment = std::chrono::steady_clock::time_point;
using Pixels = std::vector<std::uint32_t>;
using namespace std::chrono_literals;

const std::string kNumtrn = NUMTRN_BINARY_DIR "/src/numtrn";
const std::string kFilledWindow = NUMTRN_BINARY_DIR "/bench/filled_window";
const std::string kBlinkingWindow = NUMTRN_BINARY_DIR "/bench/blinking_window";
const std::vector<std::string> kNoSound = {"SDL_AUDIODRIVER=dummy"};
constexpr int kRuns = 20;
// The title's last line is row 18; the cursor waits below it, and the prompt comes with the
// end of the title melody.
constexpr int kTitleRows = 18;
// The title's background, and the blue of the question's screen.
constexpr std::uint32_t kCyan = 0x00AAAA;
constexpr std::uint32_t kBlue = 0x0000AA;

double milliseconds(std::chrono::nanoseconds span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The screen's pixels in the area, 0x00RRGGBB row by row; empty when they cannot be read.
Pixels pixelsOf(Display* display, const Area& area) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  Pixels pixels;
  if (image->bits_per_pixel == 32) {
    pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int y = 0; y < area.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
      for (int x = 0; x < area.width; ++x) pixels.push_back(row[x] & 0xFFFFFF);
    }
  }
  XDestroyImage(image);
  return pixels;
}

// Where a window of the given size stands on the screen: in the middle, as both programs
// place it, with no window manager to move it.
Area windowOn(Display* display, int widthPx, int heightPx) {
  const Screen* screen = DefaultScreenOfDisplay(display);
  return {(WidthOfScreen(screen) - widthPx) / 2, (HeightOfScreen(screen) - heightPx) / 2, widthPx,
          heightPx};
}

// The moments the screen's picture changes, as the X server's damage extension reports them
// for the root window and all that is drawn in it.
class ScreenChanges {
 public:
  explicit ScreenChanges(Display* display) : display_(display) {
    int errorBase = 0;
    if (XDamageQueryExtension(display_, &eventBase_, &errorBase) == 0) return;
    damage_ = XDamageCreate(display_, DefaultRootWindow(display_), XDamageReportNonEmpty);
    XSync(display_, False);
  }
  ~ScreenChanges() {
    if (damage_ != 0) XDamageDestroy(display_, damage_);
  }
  ScreenChanges(const ScreenChanges&) = delete;
  ScreenChanges& operator=(const ScreenChanges&) = delete;

  bool ready() const { return damage_ != 0; }

  // The moment the next change was reported, or none by giveUp. The report is re-armed before
  // this returns, so a change drawn while the caller reads the screen is reported again.
  std::optional<Moment> next(Moment giveUp) {
    for (;;) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == eventBase_ + XDamageNotify) {
          const Moment moment = std::chrono::steady_clock::now();
          XDamageSubtract(display_, damage_, None, None);
          return moment;
        }
      }
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    }
  }
  // Forgets the changes so far.
  void forget() {
    XDamageSubtract(display_, damage_, None, None);
    XSync(display_, True);
  }

 private:
  Display* display_;
  int eventBase_ = 0;
  Damage damage_ = 0;
};

// A program whose first picture is timed: its command, and where and what the picture is.
struct Contender {
  std::vector<std::string> command;
  Area area;
  std::function<bool(const Pixels&)> finished;
};

// From exec to the moment the X server reported the change after which the area showed the
// finished picture; none when it never did. Once the program is ended, waits for its window to
// leave the screen.
std::optional<std::chrono::nanoseconds> timeToPicture(const XvfbDisplay& x, ScreenChanges& changes,
                                                      const Contender& contender) {
  changes.forget();
  std::optional<std::chrono::nanoseconds> time;
  {
    XProgram program(contender.command, x.name(), kNoSound);
    while (const std::optional<Moment> moment = changes.next(program.startedAt() + 10s)) {
      if (contender.finished(pixelsOf(x.connection(), contender.area))) {
        time = *moment - program.startedAt();
        break;
      }
    }
  }
  const Moment giveUp = std::chrono::steady_clock::now() + 5s;
  while (contender.finished(pixelsOf(x.connection(), contender.area))) {
    if (std::chrono::steady_clock::now() > giveUp) return std::nullopt;
    std::this_thread::sleep_for(5ms);
  }
  return time;
}

// The title's rows as the window shows them once drawn: read from a first run, twice, a
// moment apart, before the title melody ends; none unless both readings agree and show the
// title's cyan for the most part.
std::optional<Pixels> titlePicture(const XvfbDisplay& x, const Area& area) {
  const XProgram program({kNumtrn, "--window"}, x.name(), kNoSound);
  std::this_thread::sleep_for(400ms);
  Pixels first = pixelsOf(x.connection(), area);
  std::this_thread::sleep_for(200ms);
  if (first.empty() || pixelsOf(x.connection(), area) != first) return std::nullopt;
  const auto cyan = std::count(first.begin(), first.end(), kCyan);
  if (2 * static_cast<std::size_t>(cyan) < first.size()) return std::nullopt;
  return first;
}

struct Times {
  double medianMs;
  double slowestMs;
};

Times timesOf(std::vector<double> runs) {
  std::sort(runs.begin(), runs.end());
  return {(runs[runs.size() / 2 - 1] + runs[runs.size() / 2]) / 2, runs.back()};
}

// The window's start on a screen of the given size (which decides the window's size), beside
// the yardstick filling a window of the same size; the ratios are to the yardstick's median.
void BM_FirstFrame(benchmark::State& state) {
  const XvfbDisplay x(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const int windowWidthPx = static_cast<int>(state.range(2));
  const int windowHeightPx = static_cast<int>(state.range(3));
  if (!x.ready()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  ScreenChanges changes(x.connection());
  if (!changes.ready()) {
    state.SkipWithError("the X server has no damage extension");
    return;
  }
  const Area window = windowOn(x.connection(), windowWidthPx, windowHeightPx);
  const numtrn::platform::ScreenFit fit = numtrn::platform::fitScreen(window.width, window.height);
  Area title = window;
  title.height = fit.y + kTitleRows * numtrn::platform::kCellHeight * fit.height /
                             numtrn::platform::kScreenHeightPx;
  const std::optional<Pixels> titleShown = titlePicture(x, title);
  if (!titleShown) {
    state.SkipWithError("the title did not settle");
    return;
  }
  const std::vector<Contender> contenders = {
      {{kNumtrn, "--window"}, title, [&](const Pixels& pixels) { return pixels == *titleShown; }},
      {{kFilledWindow, std::to_string(window.width), std::to_string(window.height)},
       window,
       [](const Pixels& pixels) {
         return !pixels.empty() && std::all_of(pixels.begin(), pixels.end(),
                                               [](auto pixel) { return pixel == kCyan; });
       }},
  };
  for (auto _ : state) {
    std::vector<std::vector<double>> runs(contenders.size());
    for (int run = 0; run < kRuns; ++run) {
      for (std::size_t which = 0; which < contenders.size(); ++which) {
        const auto time = timeToPicture(x, changes, contenders[which]);
        if (!time) {
          state.SkipWithError("a picture never came");
          return;
        }
        runs[which].push_back(milliseconds(*time));
      }
    }
    const Times numtrn = timesOf(runs[0]);
    const Times yardstick = timesOf(runs[1]);
    state.counters["median_ms"] = numtrn.medianMs;
    state.counters["slowest_ms"] = numtrn.slowestMs;
    state.counters["yardstick_median_ms"] = yardstick.medianMs;
    state.counters["yardstick_slowest_ms"] = yardstick.slowestMs;
    state.counters["median_per_yardstick"] = numtrn.medianMs / yardstick.medianMs;
  }
}
// Screens on which the window opens at 1066x800 and at 720x540.
BENCHMARK(BM_FirstFrame)
    ->Args({1280, 1024, 1066, 800})
    ->Args({1024, 768, 720, 540})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Runs xdotool on the display to its end; whether it succeeded.
bool xdotool(const XvfbDisplay& x, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "xdotool");
  XProgram program(arguments, x.name());
  return program.started() && program.waitForExit() == 0;
}

// Processor time and wake-ups over stretches of time, of a program and of the X server.
struct Use {
  double processorMs = 0.0;
  double serverMs = 0.0;
  double wakeUps = 0.0;
  double seconds = 0.0;

  void add(const XvfbDisplay& x, const XProgram& program, std::chrono::seconds span) {
    const auto processor = numtrn::bench::processorTimeOf(program.pid());
    const auto server = numtrn::bench::processorTimeOf(x.serverPid());
    const numtrn::bench::ThreadSwitches switches = numtrn::bench::contextSwitchesOf(program.pid());
    std::this_thread::sleep_for(span);
    processorMs += milliseconds(numtrn::bench::processorTimeOf(program.pid()) - processor);
    serverMs += milliseconds(numtrn::bench::processorTimeOf(x.serverPid()) - server);
    wakeUps += static_cast<double>(
        numtrn::bench::wakeUpsBetween(switches, numtrn::bench::contextSwitchesOf(program.pid())));
    seconds += static_cast<double>(span.count());
  }
  double processorMsPerSecond() const { return processorMs / seconds; }
  double serverMsPerSecond() const { return serverMs / seconds; }
  double togetherMsPerSecond() const { return (processorMs + serverMs) / seconds; }
  double wakeUpsPerSecond() const { return wakeUps / seconds; }
};

constexpr int kBlinkWindowWidthPx = 1066;
constexpr int kBlinkWindowHeightPx = 800;

// A program started on the display with its cursor blinking; or why it is not.
using Blinking = std::variant<std::unique_ptr<XProgram>, std::string>;

// The drill at the first question, its answer line waiting.
Blinking drillAtTheAnswerLine(const XvfbDisplay& x) {
  auto program =
      std::make_unique<XProgram>(std::vector<std::string>{kNumtrn, "--window"}, x.name(), kNoSound);
  std::this_thread::sleep_for(1500ms);
  if (!xdotool(x, {"search", "--name", "^NUMTRN$", "windowfocus", "--sync", "key", "space"})) {
    return "no window to press the space bar in";
  }
  // The question comes with a sound of its own; it ends first.
  std::this_thread::sleep_for(2000ms);
  const Area window = windowOn(x.connection(), kBlinkWindowWidthPx, kBlinkWindowHeightPx);
  const Area middle{window.x + window.width / 2, window.y + window.height / 2, 1, 1};
  if (pixelsOf(x.connection(), middle) != Pixels{kBlue}) return "the question did not come";
  return program;
}

// xterm with a shell waiting in it, focused, as its cursor blinks only then.
Blinking xtermWithAShell(const XvfbDisplay& x) {
  auto program = std::make_unique<XProgram>(std::vector<std::string>{"xterm", "-bc"}, x.name(),
                                            std::vector<std::string>{"SHELL=/bin/sh"});
  std::this_thread::sleep_for(1000ms);
  if (!xdotool(x, {"search", "--sync", "--class", "^xterm$", "windowfocus", "--sync"})) {
    return "no xterm window to focus";
  }
  std::this_thread::sleep_for(500ms);
  return program;
}

// The same blink drawn by a plain SDL program, as often and as small.
Blinking blinkingWindow(const XvfbDisplay& x) {
  auto program = std::make_unique<XProgram>(
      std::vector<std::string>{kBlinkingWindow, std::to_string(kBlinkWindowWidthPx),
                               std::to_string(kBlinkWindowHeightPx)},
      x.name());
  std::this_thread::sleep_for(1000ms);
  return program;
}

// The cursor blinking at the first question's answer line, beside xterm's blinking cursor and
// beside a plain SDL program drawing the same blink, ten seconds at a time, taking turns. The
// window's cursor changes every 8 frames of 70.086 Hz, xterm's after 600 ms shown and 300 ms
// hidden: the SDL program shows what the same changes cost through SDL alone.
void BM_CursorBlinkBesideXterm(benchmark::State& state) {
  constexpr int kRounds = 3;
  constexpr auto kSpan = 10s;
  const XvfbDisplay x(1280, 1024);
  if (!x.ready()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  const std::array<Blinking (*)(const XvfbDisplay&), 3> starts = {
      &drillAtTheAnswerLine, &xtermWithAShell, &blinkingWindow};
  for (auto _ : state) {
    std::array<Use, 3> uses;
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t which = 0; which < starts.size(); ++which) {
        const Blinking blinking = starts[which](x);
        if (const auto* failure = std::get_if<std::string>(&blinking)) {
          state.SkipWithError(failure->c_str());
          return;
        }
        uses[which].add(x, *std::get<std::unique_ptr<XProgram>>(blinking), kSpan);
      }
    }
    const auto& [drill, xterm, sdl] = uses;
    state.counters["cpu_ms_per_s"] = drill.processorMsPerSecond();
    state.counters["server_cpu_ms_per_s"] = drill.serverMsPerSecond();
    state.counters["wakeups_per_s"] = drill.wakeUpsPerSecond();
    state.counters["xterm_cpu_ms_per_s"] = xterm.processorMsPerSecond();
    state.counters["xterm_server_cpu_ms_per_s"] = xterm.serverMsPerSecond();
    state.counters["xterm_wakeups_per_s"] = xterm.wakeUpsPerSecond();
    state.counters["sdl_cpu_ms_per_s"] = sdl.processorMsPerSecond();
    state.counters["sdl_server_cpu_ms_per_s"] = sdl.serverMsPerSecond();
    state.counters["cpu_per_xterm"] = drill.processorMsPerSecond() / xterm.processorMsPerSecond();
    state.counters["server_per_xterm"] = drill.serverMsPerSecond() / xterm.serverMsPerSecond();
    state.counters["together_per_xterm"] =
        drill.togetherMsPerSecond() / xterm.togetherMsPerSecond();
    state.counters["together_per_sdl"] = drill.togetherMsPerSecond() / sdl.togetherMsPerSecond();
  }
}
BENCHMARK(BM_CursorBlinkBesideXterm)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Cost of printing on the screen model: a drill line stored in one pass, the same line with
// a control code in it, and a screenful that scrolls.
#include <benchmark/benchmark.h>

#include <string>

#include "console/number_text.h"
#include "console/text_screen.h"
#include "virtual/memory_streams.h"
#include "virtual/silent_display.h"

namespace {

using numtrn::console::LineEnd;

// Setup stays outside the timed loop, so one pass costs a cursor move and a print. The cursor goes
// back to the same place each time, otherwise the text would creep on and end up measuring
// scrolling too. The byte rate counts the string's bytes, not its characters: in UTF-8 each
// Cyrillic letter counts as two.
void printLine(benchmark::State& state, const std::string& line) {
  numtrn::virtual_ports::SilentDisplay display;
  numtrn::virtual_ports::MemoryStreams streams;
  numtrn::console::TextScreen screen(display, streams);
  screen.initTextScreen();
  screen.setScreenMode(0);
  for (auto _ : state) {
    screen.setCursor(8, 11);
    screen.printText(line, LineEnd::No);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

void BM_PrintPlainLine(benchmark::State& state) {
  printLine(state, "Двоичная система счисления: 11111101");
}
BENCHMARK(BM_PrintPlainLine);

// The tab takes the place of the plain line's space, so both texts have the same length and their
// times compare directly.
void BM_PrintLineWithControlCode(benchmark::State& state) {
  printLine(state, "Двоичная система счисления:\t11111101");
}
BENCHMARK(BM_PrintLineWithControlCode);

// Doesn't go through printLine, which would put the cursor back on each pass: here it must run on
// down the screen for the lines to scroll.
void BM_PrintScrollingLines(benchmark::State& state) {
  numtrn::virtual_ports::SilentDisplay display;
  numtrn::virtual_ports::MemoryStreams streams;
  numtrn::console::TextScreen screen(display, streams);
  screen.initTextScreen();
  screen.setScreenMode(0);
  const std::string line(60, 'x');
  for (auto _ : state) screen.printText(line, LineEnd::Yes);
}
BENCHMARK(BM_PrintScrollingLines);

// The value steps through 0, 1.25, 2.5, 3.75, 5, so whole numbers and fractions are both
// converted; DoNotOptimize keeps the unused result from being dropped.
void BM_NumberText(benchmark::State& state) {
  float value = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(numtrn::console::numberText(value));
    value += 1.25f;
  }
}
BENCHMARK(BM_NumberText);

}  // namespace

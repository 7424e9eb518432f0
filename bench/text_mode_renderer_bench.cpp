// Cost of drawing one frame of the colour text mode, the work the window does per picture
// change: a screen full of text, and one with every cell blinking in its blanked phase.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/text_mode/text_mode_renderer.h"

namespace {

using numtrn::platform::kScreenHeightPx;
using numtrn::platform::kScreenWidthPx;
using numtrn::platform::renderTextMode;
using numtrn::ports::CellGrid;
using numtrn::ports::CursorView;
using numtrn::ports::makeAttribute;

CellGrid textScreen(int foreground) {
  CellGrid cells{};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i] = {static_cast<std::uint8_t>(32 + i % 224), makeAttribute(foreground, 1)};
  }
  return cells;
}

void renderFrames(benchmark::State& state, const CellGrid& cells, std::uint64_t frame) {
  const CursorView cursor{12, 40, true, 7, 7};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
  for (auto _ : state) {
    renderTextMode(cells, cursor, frame, pixels);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}

void BM_RenderTextScreen(benchmark::State& state) {
  renderFrames(state, textScreen(15), 0);
}
BENCHMARK(BM_RenderTextScreen);

void BM_RenderBlankedBlinkingScreen(benchmark::State& state) {
  renderFrames(state, textScreen(16 + 15), 16);
}
BENCHMARK(BM_RenderBlankedBlinkingScreen);

}  // namespace

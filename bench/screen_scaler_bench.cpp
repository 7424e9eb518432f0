// Cost of bringing the picture to the window: the whole fitted rectangle, as after a new
// screen, and the pixels of one cell, as for the cursor's blink.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/text_mode/screen_fit.h"
#include "platform/text_mode/screen_scaler.h"
#include "platform/text_mode/text_mode_renderer.h"

namespace {

using numtrn::platform::fitScreen;
using numtrn::platform::kScreenHeightPx;
using numtrn::platform::kScreenWidthPx;
using numtrn::platform::ScreenScaler;

void scale(benchmark::State& state, bool wholeRectangle) {
  const ScreenScaler scaler(
      fitScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  const auto& fit = scaler.fit();
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = (i % 3 == 0) ? 0xFFFFFF : 0x0000AA;
  // A cell's pixels with the pixel of smoothing around them.
  const int width = wholeRectangle ? fit.width : fit.width / 80 + 3;
  const int height = wholeRectangle ? fit.height : fit.height / 25 + 3;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
  for (auto _ : state) {
    scaler.draw(picture, fit.x, fit.y, width, height, out, width);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

void BM_ScaleWholePicture(benchmark::State& state) {
  scale(state, true);
}
BENCHMARK(BM_ScaleWholePicture)->Args({1066, 800})->Args({1920, 1080})->Args({3840, 2160});

void BM_ScaleOneCell(benchmark::State& state) {
  scale(state, false);
}
BENCHMARK(BM_ScaleOneCell)->Args({1066, 800})->Args({1920, 1080})->Args({3840, 2160});

}  // namespace

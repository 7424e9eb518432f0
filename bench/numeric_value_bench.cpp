// How long judging one answer text takes: numericValue of the texts a pupil types.
#include <benchmark/benchmark.h>

#include <string>

#include "console/numeric_value.h"

namespace {

void numericValueOf(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(numtrn::console::numericValue(text));
  }
}

BENCHMARK_CAPTURE(numericValueOf, decimalAnswer, std::string("253"));
BENCHMARK_CAPTURE(numericValueOf, binaryAnswer, std::string("11111101"));
BENCHMARK_CAPTURE(numericValueOf, prefixedAnswer, std::string("&HFD"));
BENCHMARK_CAPTURE(numericValueOf, eighteenDigitsAndExponent,
                  std::string("1.23456789012345678901E-300"));
BENCHMARK_CAPTURE(numericValueOf, fullWindowOfBlanks, "1" + std::string(253, ' ') + "5");

}  // namespace

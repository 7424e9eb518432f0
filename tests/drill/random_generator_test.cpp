#include "drill/random_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace numtrn::drill {
namespace {

int questionNumberOf(float fraction) {
  return static_cast<int>(std::floor(static_cast<double>(fraction) * 244)) + 10;
}

struct SeedCase {
  const char* meaning;
  float seconds;
  std::uint32_t seeded;
  std::uint32_t drawn;
  int questionNumber;
};

TEST(RandomGenerator, FirstDrawFromTheStartStateFollowsTheClockReading) {
  const SeedCase cases[] = {
      {"midnight", 0.0f, 0x000000, 0xC39EC3, 196},
      {"ten o'clock", 36000.0f, 0xD4E100, 0x08FBC3, 18},
      {"noon and a half second", 43200.5f, 0x58F500, 0xCCBFC3, 205},
  };
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.meaning);
    RandomGenerator generator;
    EXPECT_EQ(generator.randomState, 0x50000u);
    generator.seedFromTimeOfDay(c.seconds);
    EXPECT_EQ(generator.randomState, c.seeded);
    const float fraction = generator.nextRandom();
    EXPECT_EQ(generator.randomState, c.drawn);
    EXPECT_EQ(fraction, static_cast<float>(c.drawn) / 16777216.0f);
    EXPECT_EQ(questionNumberOf(fraction), c.questionNumber);
  }
}

TEST(RandomGenerator, LowBitsOfEachDrawCarryIntoTheNextUnderTheSameClock) {
  struct Sequence {
    const char* meaning;
    float seconds;
    std::vector<std::uint32_t> states;
    std::vector<int> numbers;
  };
  const Sequence sequences[] = {
      {"ten o'clock",
       36000.0f,
       {0x08FBC3, 0xF3C57A, 0xBB6255, 0x208EC4, 0xF10977},
       {18, 242, 188, 41, 239}},
      {"12:34:56.78",
       secondsSinceMidnight({12, 34, 56, 78}),
       {0x62A1C3, 0x4D6B7A, 0x150855, 0x7A34C4, 0x4AAF77},
       {104, 83, 30, 126, 81}},
  };
  for (const Sequence& s : sequences) {
    SCOPED_TRACE(s.meaning);
    RandomGenerator generator;
    for (std::size_t i = 0; i < s.states.size(); ++i) {
      generator.seedFromTimeOfDay(s.seconds);
      const float fraction = generator.nextRandom();
      EXPECT_EQ(generator.randomState, s.states[i]) << "draw " << i;
      EXPECT_EQ(questionNumberOf(fraction), s.numbers[i]) << "draw " << i;
    }
  }
}

TEST(RandomGenerator, ClockReadingIsRoundedToSinglePrecision) {
  EXPECT_EQ(secondsSinceMidnight({0, 0, 0, 0}), 0.0f);
  EXPECT_EQ(secondsSinceMidnight({10, 0, 0, 0}), 36000.0f);
  EXPECT_EQ(secondsSinceMidnight({12, 0, 0, 50}), 43200.5f);
  // 45296.78 has no single-precision form; the nearest one is what seeds the generator.
  EXPECT_EQ(secondsSinceMidnight({12, 34, 56, 78}), 45296.78125f);
  EXPECT_EQ(secondsSinceMidnight({23, 59, 59, 99}), static_cast<float>(8639999.0 / 100.0));
}

}  // namespace
}  // namespace numtrn::drill

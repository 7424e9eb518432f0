// Putting a question: the random number, its octal and binary forms, the question line.
#include <cmath>
#include <cstdint>

#include "console/numeric_value.h"
#include "drill/drill.h"
#include "drill/private/drill_texts.h"

namespace numtrn::drill {

namespace {

constexpr int kQuestionRow = 4;
constexpr int kQuestionColumn = 10;
constexpr double kNumberRange = 244;
constexpr float kSmallestNumber = 10;

std::int32_t wholeNumber(float value) {
  return static_cast<std::int32_t>(value);
}

}  // namespace

// Leaves the number and its octal and binary forms in members, which printInSystem then reads, so
// the forms must be ready before the question line is printed.
void Drill::askQuestion() {
  screen_.clearScreen();
  // Reseeding keeps the state's low 8 bits, so two questions within one clock reading can still
  // differ.
  random.seedFromTimeOfDay(secondsSinceMidnight(time_.timeOfDay()));
  const double fraction = random.nextRandom();
  // A fraction below 1 gives a floor of 0 to 243, so the number is whole and lies between 10 and
  // 253.
  questionNumber = static_cast<float>(std::floor(fraction * kNumberRange)) + kSmallestNumber;

  octalForm = console::octalText(wholeNumber(questionNumber));
  binaryForm.clear();
  for (int position = 1; position <= console::textLength(octalForm); ++position) {
    const double digit = console::numericValue(console::middleText(octalForm, position, 1));
    // Works from the octal digits: with triads 001 and 010, the number 10 is octal 12, joins to
    // 001010 and ends as 1010 once the leading zeros go.
    binaryForm = console::joinText(binaryForm, triadTable[static_cast<std::size_t>(digit)]);
  }
  while (binaryForm.front() == '0') binaryForm.erase(0, 1);

  screen_.setCursor(kQuestionRow, kQuestionColumn);
  screen_.printText(texts::kQuestionStart, console::LineEnd::No);
  printInSystem();
  screen_.printText(
      console::joinText(console::joinText(texts::kQuestionFrom, sourceName), texts::kQuestionEnd),
      console::LineEnd::Yes);
}

void Drill::printInSystem() {
  switch (currentSystem) {
    case NumberSystem::Binary:
      screen_.printText(binaryForm, console::LineEnd::No);
      break;
    case NumberSystem::Octal:
      screen_.printText(octalForm, console::LineEnd::No);
      break;
    case NumberSystem::Hexadecimal:
      screen_.printText(console::hexText(wholeNumber(questionNumber)), console::LineEnd::No);
      break;
    case NumberSystem::Decimal:
      screen_.printNumber(questionNumber);
      break;
  }
}

}  // namespace numtrn::drill

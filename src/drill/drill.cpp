/*
 * Starts the drill and then repeats a fixed series of four questions with three answers each. The
 * kSeries table sets the order; runSeries copies each step into the shared members and calls the
 * parameterless routines, which read them from there. The members must therefore be set before
 * each call, and startUp must have filled the label tables before the first series.
 */
#include "drill/drill.h"

#include "drill/private/drill_texts.h"

namespace numtrn::drill {

namespace {

struct AnswerStep {
  NumberSystem target = NumberSystem::Binary;
  int row = 0;
};

struct QuestionStep {
  NumberSystem source = NumberSystem::Binary;
  std::array<AnswerStep, 3> answers{};
};

using enum NumberSystem;

// Each system is the source once, and the twelve answers cover every ordered pair of two
// different systems once.
constexpr std::array<QuestionStep, 4> kSeries = {{
    {Decimal, {{{Binary, 8}, {Octal, 10}, {Hexadecimal, 12}}}},
    {Binary, {{{Decimal, 8}, {Hexadecimal, 10}, {Octal, 12}}}},
    {Octal, {{{Hexadecimal, 8}, {Decimal, 10}, {Binary, 12}}}},
    {Hexadecimal, {{{Octal, 8}, {Decimal, 10}, {Binary, 12}}}},
}};

constexpr int kLabelColumn = 11;

// Relies on the enumerators running from 0 to 3, matching the four slots of the label and name
// arrays.
std::size_t indexOf(NumberSystem system) {
  return static_cast<std::size_t>(system);
}

}  // namespace

Drill::Drill(const DrillServices& services)
    : screen_(services.screen),
      keyboard_(services.keyboard),
      player_(services.player),
      time_(services.time) {}

void Drill::runDrill() {
  startUp();
  for (;;) runSeries();
}

void Drill::startUp() {
  screen_.setScreenMode(0);
  // Set before clearScreen, so that the cleared cells take background 3.
  screen_.setColor(15, 3);
  screen_.clearScreen();
  showTitle();
  screen_.setColor(6);
  waitForSpace();
  // The title stays on screen until the first question clears it to the new background.
  screen_.setColor(15, 1);
  errorCount = 0;
  labelColumn = kLabelColumn;
  fillTables();
}

void Drill::fillTables() {
  // The position is the octal digit: entry 5 is "101".
  triadTable = {"000", "001", "010", "011", "100", "101", "110", "111"};
  targetLabels[indexOf(Binary)] = texts::kBinaryLabel;
  targetLabels[indexOf(Octal)] = texts::kOctalLabel;
  targetLabels[indexOf(Hexadecimal)] = texts::kHexadecimalLabel;
  targetLabels[indexOf(Decimal)] = texts::kDecimalLabel;
  sourceNames[indexOf(Binary)] = texts::kBinaryName;
  sourceNames[indexOf(Octal)] = texts::kOctalName;
  sourceNames[indexOf(Hexadecimal)] = texts::kHexadecimalName;
  sourceNames[indexOf(Decimal)] = texts::kDecimalName;
}

void Drill::runSeries() {
  for (const QuestionStep& question : kSeries) {
    currentSystem = question.source;
    sourceName = sourceNames[indexOf(question.source)];
    askQuestion();
    for (const AnswerStep& answer : question.answers) {
      // Replaces the source system that askQuestion needed; questionNumber stays the same for all
      // three answers.
      currentSystem = answer.target;
      targetLabel = targetLabels[indexOf(answer.target)];
      answerRow = answer.row;
      askAnswer();
    }
    // Holds the finished question on screen, since the next askQuestion clears it.
    waitForSpace();
  }
  showSummary();
}

[[noreturn]] void runDrill(const DrillServices& services) {
  Drill drill(services);
  drill.runDrill();
}

}  // namespace numtrn::drill

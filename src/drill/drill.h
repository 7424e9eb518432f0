// The drill's shared state and its parameterless routines. The routines talk to each other
// only through the members below; one object holds them for the whole run.
#pragma once

#include <array>

#include "console/text.h"
#include "drill/numtrn.h"
#include "drill/random_generator.h"

namespace numtrn::drill {

enum class NumberSystem { Binary = 0, Octal = 1, Hexadecimal = 2, Decimal = 3 };

inline constexpr int kAnswersPerSeries = 12;

class Drill {
 public:
  explicit Drill(const DrillServices& services);

  // Start-up, the title and the endless series loop.
  [[noreturn]] void runDrill();
  // Clears the screen, draws questionNumber and prints the question line in currentSystem.
  void askQuestion();
  // questionNumber in currentSystem at the cursor, without line end.
  void printInSystem();
  // The label on answerRow, the answer line behind it, then the verdict.
  void askAnswer();
  // Trims answerText, judges it in currentSystem and shows the verdict from column 41.
  void judgeAnswer();
  // The percentage and the mark of the series, two pauses; errorCount back to 0.
  void showSummary();
  void showTitle();
  // The prompt on row 20, then keys are taken until the space bar.
  void waitForSpace();

  // The shared state; each member is written before it is first read.
  float errorCount = 0;
  int labelColumn = 0;
  NumberSystem currentSystem = NumberSystem::Binary;
  console::Text sourceName;
  console::Text targetLabel;
  int answerRow = 0;
  float questionNumber = 0;
  console::Text octalForm;
  console::Text binaryForm;
  console::Text answerText;
  console::Text keyText;
  console::Text gradeText;

  // Indexed by NumberSystem; filled once at start-up.
  std::array<console::Text, 4> targetLabels;
  std::array<console::Text, 4> sourceNames;
  // The three binary digits of each octal digit.
  std::array<console::Text, 8> triadTable;

  static constexpr std::array<int, 13> authorCodes = {135, 165, 171, 236, 226, 224, 160,
                                                      170, 32,  133, 46,  141, 46};

  RandomGenerator random;

 private:
  void startUp();
  void fillTables();
  void runSeries();

  console::TextScreen& screen_;
  console::Keyboard& keyboard_;
  console::MelodyPlayer& player_;
  ports::TimeOfDaySource& time_;
};

}  // namespace numtrn::drill

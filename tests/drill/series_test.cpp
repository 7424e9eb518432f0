// Whole series in virtual time: the pupil types, the test looks at the screen model.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "drill/drill.h"
#include "drill_rig.h"
#include "screen_cells.h"
#include "support/digits.h"

namespace numtrn::testing {
namespace {

using drill::NumberSystem;
using enum drill::NumberSystem;

constexpr std::uint8_t kTextOnBlue = 0x1F;
constexpr std::uint8_t kMarkOnBlue = 0x1C;
constexpr std::uint8_t kBrownOnBlue = 0x16;

struct QuestionPlan {
  NumberSystem source;
  std::array<NumberSystem, 3> targets;
};

constexpr std::array<QuestionPlan, 4> kSeries = {{
    {Decimal, {Binary, Octal, Hexadecimal}},
    {Binary, {Decimal, Hexadecimal, Octal}},
    {Octal, {Hexadecimal, Decimal, Binary}},
    {Hexadecimal, {Octal, Decimal, Binary}},
}};
constexpr std::array<int, 3> kAnswerRows = {8, 10, 12};

// What the generator draws at 10:00:00.00, question after question.
constexpr std::array<int, 5> kNumbersAtTen = {18, 242, 188, 41, 239};

std::string formIn(NumberSystem system, int n) {
  switch (system) {
    case Binary:
      return digitsOf(n, 2);
    case Octal:
      return digitsOf(n, 8);
    case Hexadecimal:
      return digitsOf(n, 16);
    case Decimal:
      return digitsOf(n, 10);
  }
  return {};
}

// As printInSystem shows it: a decimal number carries its blanks.
std::string printedIn(NumberSystem system, int n) {
  return system == Decimal ? " " + formIn(system, n) + " " : formIn(system, n);
}

std::string labelOf(NumberSystem system) {
  switch (system) {
    case Binary:
      return "в двоичную ";
    case Octal:
      return "в восьмеричную ";
    case Hexadecimal:
      return "в шестнадцатеричную ";
    case Decimal:
      return "в десятичную ";
  }
  return {};
}

std::string nameOf(NumberSystem system) {
  switch (system) {
    case Binary:
      return "двоичной";
    case Octal:
      return "восьмеричной";
    case Hexadecimal:
      return "шестнадцатеричной";
    case Decimal:
      return "десятичной";
  }
  return {};
}

const std::string kPrompt = "Для продолжения нажмите ПРОБЕЛ";

// One series as the pupil plays it: every answer right unless its number (0 to 11) is in
// wrong, where the pupil types 7 instead. Before each pause the question screen is checked.
void playSeries(DrillRig& rig, const std::array<int, 5>& numbers, const std::set<int>& wrong,
                int firstErrors = 0) {
  int answer = 0;
  int errors = firstErrors;
  for (std::size_t q = 0; q < kSeries.size(); ++q) {
    const QuestionPlan& plan = kSeries[q];
    const int n = numbers[q];
    std::array<bool, 3> right{};
    for (std::size_t a = 0; a < 3; ++a, ++answer) {
      right[a] = !wrong.contains(answer);
      errors += right[a] ? 0 : 1;
      rig.keys.answer(right[a] ? formIn(plan.targets[a], n) : "7");
    }
    rig.keys.look([&rig, plan, n, right, errors, q] {
      SCOPED_TRACE("question " + std::to_string(q + 1));
      const ports::CellGrid& cells = rig.cells();
      EXPECT_EQ(rig.drill.questionNumber, static_cast<float>(n));
      EXPECT_EQ(rowText(cells, 4), std::string(9, ' ') + "Переведите число  ( " +
                                       printedIn(plan.source, n) + " ) из " + nameOf(plan.source) +
                                       " системы счисления");
      for (std::size_t a = 0; a < 3; ++a) {
        const int row = kAnswerRows[a];
        const NumberSystem target = plan.targets[a];
        const std::string label = labelOf(target);
        const std::string typed = right[a] ? formIn(target, n) : "7";
        // The label from column 11, the echo behind it, the verdict from column 41.
        std::string expected(10, ' ');
        expected += label;
        expected += typed;
        expected += std::string(40 - cellCount(expected), ' ');
        expected += right[a] ? "Правильно" : "Правильный ответ -  ";
        if (!right[a]) expected += printedIn(target, n);
        expected.erase(expected.find_last_not_of(' ') + 1);
        EXPECT_EQ(rowText(cells, row), expected) << "row " << row;
        EXPECT_EQ(rowText(cells, row + 1), "") << "row " << row + 1;
      }
      EXPECT_EQ(rowText(cells, 20), std::string(19, ' ') + kPrompt);
      for (const int row : {1, 2, 3, 5, 6, 7, 14, 19, 21, 25}) {
        EXPECT_EQ(rowText(cells, row), "") << "row " << row;
      }
      for (int row = 1; row <= 25; ++row) {
        EXPECT_TRUE(allInAttribute(cells, row, 1, 80, kTextOnBlue)) << "row " << row;
      }
      EXPECT_EQ(rig.drill.errorCount, static_cast<float>(errors));
    });
    rig.keys.type(" ");
  }
}

// The two summary screens; the pupil leaves both with the space bar.
void checkSummary(DrillRig& rig, const std::string& percent, int percentColumn,
                  const std::string& mark) {
  rig.keys.look([&rig, percent, percentColumn, mark] {
    const ports::CellGrid& cells = rig.cells();
    EXPECT_EQ(textAt(cells, 10, 1, 15), std::string(15, ' '));
    EXPECT_EQ(rowText(cells, 10).substr(15), "Процент усвоенности материала =  " + percent + " %");
    EXPECT_EQ(cellAt(cells, 10, percentColumn).code, '%');
    EXPECT_EQ(textAt(cells, 12, 16, 25), "На зачёте Вы бы получили ");
    EXPECT_TRUE(allInAttribute(cells, 12, 1, 40, kTextOnBlue));
    EXPECT_EQ(textAt(cells, 12, 41, cellCount(mark)), mark);
    EXPECT_TRUE(allInAttribute(cells, 12, 41, cellCount(mark), kMarkOnBlue));
    EXPECT_EQ(rowText(cells, 12).size(),
              std::string("На зачёте Вы бы получили ").size() + 15 + mark.size());
    EXPECT_EQ(rowText(cells, 20), std::string(19, ' ') + kPrompt);
    EXPECT_TRUE(allInAttribute(cells, 20, 20, 30, kBrownOnBlue));
    for (const int row : {1, 4, 8, 9, 11, 13, 18, 19, 21, 25}) {
      EXPECT_EQ(rowText(cells, row), "") << "row " << row;
    }
    EXPECT_EQ(rig.drill.gradeText.size(), static_cast<std::size_t>(cellCount(mark)));
  });
  rig.keys.type(" ");
  rig.keys.look([&rig] {
    const ports::CellGrid& cells = rig.cells();
    EXPECT_EQ(rowText(cells, 18), std::string(23, ' ') + "Продолжим тренировку.");
    EXPECT_EQ(rowText(cells, 20), std::string(19, ' ') + kPrompt);
    for (int row = 1; row <= 25; ++row) {
      EXPECT_TRUE(allInAttribute(cells, row, 1, 80, kTextOnBlue)) << "row " << row;
      if (row != 18 && row != 20) {
        EXPECT_EQ(rowText(cells, row), "") << "row " << row;
      }
    }
  });
  rig.keys.type(" ");
}

struct SeriesCase {
  const char* meaning;
  std::set<int> wrong;
  std::string percent;
  int percentColumn;
  std::string mark;
};

TEST(Series, PercentAndMarkFollowTheWrongAnswersAndTheNextSeriesStartsAfresh) {
  const SeriesCase cases[] = {
      {"all right", {}, "100", 53, "\" П Я Т Ё Р К У \""},
      {"three wrong", {1, 6, 11}, "75", 52, "\" Ч Е Т В Ё Р К У \""},
      {"all wrong", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "0", 51, "звание \" Т У П И Ц А \""},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.meaning);
    DrillRig rig;
    rig.keys.type(" ");
    playSeries(rig, kNumbersAtTen, c.wrong);
    checkSummary(rig, c.percent, c.percentColumn, c.mark);
    // The next series: question 1 again, a fresh number, no errors carried over.
    rig.keys.look([&rig] {
      const ports::CellGrid& cells = rig.cells();
      EXPECT_EQ(rig.drill.errorCount, 0.0f);
      EXPECT_EQ(rig.drill.questionNumber, 239.0f);
      EXPECT_EQ(
          rowText(cells, 4),
          std::string(9, ' ') + "Переведите число  (  239  ) из десятичной системы счисления");
      EXPECT_EQ(rowText(cells, 8), std::string(10, ' ') + "в двоичную");
    });
    rig.runDrill();
  }
}

TEST(Series, ErrorsAccumulateOverTheWholeSeriesAndOnlyTheSummaryClearsThem) {
  DrillRig rig;
  rig.keys.type(" ");
  playSeries(rig, kNumbersAtTen, {0, 4, 8, 11});
  checkSummary(rig, "66", 52, "\" Т Р О Й К У \"");
  rig.keys.answer("7");
  rig.keys.look([&rig] { EXPECT_EQ(rig.drill.errorCount, 1.0f); });
  rig.runDrill();
}

}  // namespace
}  // namespace numtrn::testing

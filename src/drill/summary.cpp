// Closing a series: the percentage of right answers, the mark, the two pauses.
#include <cmath>

#include "drill/drill.h"
#include "drill/grade_table.h"
#include "drill/private/drill_texts.h"
#include "drill/private/quoted.h"

namespace numtrn::drill {

namespace {

constexpr int kPercentRow = 10;
constexpr int kMarkRow = 12;
constexpr int kSummaryColumn = 16;
constexpr int kGoingOnRow = 18;
constexpr int kGoingOnColumn = 24;

}  // namespace

void Drill::showSummary() {
  screen_.clearScreen();
  // The shared count of wrong answers becomes the series' percentage of right ones and holds
  // it until the count starts again below.
  float& percent = errorCount;
  percent = static_cast<float>(std::floor((kAnswersPerSeries - static_cast<double>(errorCount)) *
                                          100.0 / kAnswersPerSeries));

  const GradeRow& grade = gradeRowFor(percent);
  if (grade.title) {
    gradeText = console::joinText(texts::kRankOf, quoted(grade.word));
  } else {
    gradeText = quoted(console::joinText(console::joinText(" ", grade.word), " "));
  }

  screen_.setCursor(kPercentRow, kSummaryColumn);
  screen_.printText(texts::kPercentStart, console::LineEnd::No);
  screen_.printNumber(percent);
  screen_.printText(texts::kPercentSign, console::LineEnd::Yes);

  screen_.setCursor(kMarkRow, kSummaryColumn);
  screen_.printText(texts::kMarkStart, console::LineEnd::No);
  screen_.setColor(12);
  screen_.printText(gradeText, console::LineEnd::Yes);

  screen_.setColor(6);
  waitForSpace();

  screen_.setColor(15);
  screen_.clearScreen();
  screen_.setCursor(kGoingOnRow, kGoingOnColumn);
  screen_.printText(texts::kGoingOn, console::LineEnd::Yes);
  waitForSpace();

  errorCount = 0;
}

}  // namespace numtrn::drill

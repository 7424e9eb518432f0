/*
 * Scans a constant table, ordered from the best mark down, until a row's inclusive range holds the
 * percentage.
 */
#include "drill/grade_table.h"

#include <array>

#include "drill/private/drill_texts.h"

namespace numtrn::drill {

namespace {

const std::array<GradeRow, 6> kGradeRows = {{
    {86, 100, texts::kFive, false},
    {74, 86, texts::kFour, false},
    {49, 74, texts::kThree, false},
    {20, 49, texts::kTwo, false},
    {0.01f, 20, texts::kOne, false},
    {0, 0, texts::kDunce, true},
}};

}  // namespace

const GradeRow& gradeRowFor(float percent) {
  for (const GradeRow& row : kGradeRows) {
    if (percent >= row.from && percent <= row.to) return row;
  }
  // Reached by values between 0 and 0.01, below 0 or above 100; they get the title row.
  return kGradeRows.back();
}

}  // namespace numtrn::drill

// The school mark that a series' percentage of right answers earns.
#pragma once

#include <string_view>

namespace numtrn::drill {

struct GradeRow {
  float from = 0;
  float to = 0;
  // The mark's word, its letters separated by blanks; quoted on screen.
  std::string_view word;
  // The lowest row: the word is a title, shown as "звание " and the quoted word.
  bool title = false;
};

// The first row whose range, both bounds included, holds the percentage, so where two
// ranges meet the better mark wins.
const GradeRow& gradeRowFor(float percent);

}  // namespace numtrn::drill

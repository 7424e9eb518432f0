// The summary of a series: the percentage, the mark and its meeting points.
#include <gtest/gtest.h>

#include <string>

#include "drill/drill.h"
#include "drill/grade_table.h"
#include "drill_rig.h"
#include "screen_cells.h"

namespace numtrn::testing {
namespace {

// Scripts key presses and screen checks into a rig, puts a count of wrong answers in its drill,
// and then runs the summary, which plays the script back. errorCount goes in as the number of
// mistakes, holds the percentage while the summary is on the screen, and comes out as zero. A
// second test asks the grade table directly, with values on both sides of the limits between
// marks.
const std::string kFive = "\" П Я Т Ё Р К У \"";
const std::string kFour = "\" Ч Е Т В Ё Р К У \"";
const std::string kThree = "\" Т Р О Й К У \"";
const std::string kTwo = "\" Д В О Й К У \"";
const std::string kOne = "\" Е Д И Н И Ц У \"";
const std::string kDunce = "звание \" Т У П И Ц А \"";

struct SummaryCase {
  int wrong;
  std::string percent;
  const std::string& mark;
};

TEST(Summary, EveryCountOfWrongAnswersGivesItsPercentAndMark) {
  const SummaryCase cases[] = {
      {0, "100", kFive}, {1, "91", kFive},  {2, "83", kFour},  {3, "75", kFour}, {4, "66", kThree},
      {5, "58", kThree}, {6, "50", kThree}, {7, "41", kTwo},   {8, "33", kTwo},  {9, "25", kTwo},
      {10, "16", kOne},  {11, "8", kOne},   {12, "0", kDunce},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.wrong) + " wrong");
    DrillRig rig;
    // White on blue, 15 + 1 * 16 = 0x1F: the attribute expected of the plain text, and again once
    // the summary has returned.
    rig.screen.setColor(15, 1);
    rig.drill.errorCount = static_cast<float>(c.wrong);
    // The script must be complete before showSummary runs, because the summary screen exists only
    // during that call.
    rig.keys.look([&rig, &c] {
      const ports::CellGrid& cells = rig.cells();
      EXPECT_EQ(rig.drill.errorCount, std::stof(c.percent));
      EXPECT_EQ(rowText(cells, 10),
                std::string(15, ' ') + "Процент усвоенности материала =  " + c.percent + " %");
      // The "%" moves with the number of digits: column 51, 52 or 53.
      EXPECT_EQ(cellAt(cells, 10, 50 + static_cast<int>(c.percent.size())).code, '%');
      EXPECT_EQ(rowText(cells, 12), std::string(15, ' ') + "На зачёте Вы бы получили " + c.mark);
      // The mark starts in column 41: 15 blanks and the 25 cells of the words before it.
      EXPECT_TRUE(allInAttribute(cells, 12, 41, cellCount(c.mark), 0x1C));
      EXPECT_TRUE(allInAttribute(cells, 12, 1, 40, 0x1F));
      EXPECT_TRUE(allInAttribute(cells, 20, 20, 30, 0x16));
    });
    rig.keys.type(" ");
    // The first space has been taken by now, and the prompt's cells are back in the text colour.
    rig.keys.look([&rig] { EXPECT_TRUE(allInAttribute(rig.cells(), 20, 20, 30, 0x1F)); });
    rig.keys.type(" ");
    rig.drill.showSummary();
    EXPECT_EQ(rig.drill.errorCount, 0.0f);
    EXPECT_EQ(rig.screen.attribute(), 0x1F);
  }
}

TEST(GradeTable, WhereTwoRangesMeetTheBetterMarkWins) {
  struct GradeCase {
    float percent;
    const char* word;
  };
  const GradeCase cases[] = {
      {100, "П Я Т Ё Р К У"},   {86, "П Я Т Ё Р К У"},  {85.5f, "Ч Е Т В Ё Р К У"},
      {74, "Ч Е Т В Ё Р К У"},  {73.9f, "Т Р О Й К У"}, {49, "Т Р О Й К У"},
      {20, "Д В О Й К У"},      {19, "Е Д И Н И Ц У"},  {1, "Е Д И Н И Ц У"},
      {0.01f, "Е Д И Н И Ц У"}, {0, " Т У П И Ц А "},
  };
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(c.percent);
    const drill::GradeRow& row = drill::gradeRowFor(c.percent);
    std::string word;
    // The cast keeps codes above 127 from turning negative where char is signed.
    for (const char code : row.word) word += utf8Of(static_cast<std::uint8_t>(code));
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(row.title, c.percent == 0);
  }
}

}  // namespace
}  // namespace numtrn::testing

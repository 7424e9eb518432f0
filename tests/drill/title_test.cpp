// The title screen and the pause.
#include <gtest/gtest.h>

#include <string>

#include "drill/drill.h"
#include "drill_rig.h"
#include "ports/scan_codes.h"
#include "screen_cells.h"
#include "virtual/scripted_key_source.h"

namespace numtrn::testing {
namespace {

// Runs the whole drill against scripted keys and looks at it from inside the key waits. The first
// test compares the title cell by cell, text and attribute, with a table of lines whose rows and
// columns count from 1. The second sends the pause a run of keys other than the space bar, then
// the space bar and an answer, to show that nothing typed earlier reaches the answer.
struct TitleLine {
  int row;
  int column;
  std::string text;
  std::uint8_t attribute;
};

TEST(Title, EveryLineInItsPlaceAndColourOnCyan) {
  const TitleLine lines[] = {
      {9, 10, "Эта программа предназначена для тренировки учащихся по теме :", 0x3F},
      {11, 20, "\" С И С Т Е М Ы   С Ч И С Л Е Н И Й \"", 0x34},
      {17, 55, "автор", 0x3A},
      {17, 61, "Зельтрак Е.Н.", 0x3A},
      {18, 51, "Тральмская средняя школа № 1", 0x35},
      {20, 20, "Для продолжения нажмите ПРОБЕЛ", 0x36},
  };
  DrillRig rig;
  rig.keys.look([&rig, &lines] {
    const ports::CellGrid& cells = rig.cells();
    for (const TitleLine& line : lines) {
      SCOPED_TRACE(line.text);
      EXPECT_EQ(textAt(cells, line.row, line.column, cellCount(line.text)), line.text);
      EXPECT_TRUE(
          allInAttribute(cells, line.row, line.column, cellCount(line.text), line.attribute));
    }
    // The whole-row comparisons also show that nothing else stands on these rows, which the check
    // of each line's own cells would miss.
    EXPECT_EQ(rowText(cells, 9), std::string(9, ' ') + lines[0].text);
    EXPECT_EQ(rowText(cells, 11), std::string(19, ' ') + lines[1].text);
    // The closing quote: 37 cells from column 20 end in column 56.
    EXPECT_EQ(cellAt(cells, 11, 56).code, '"');
    // One empty column between "автор" and the name.
    EXPECT_EQ(rowText(cells, 17), std::string(54, ' ') + "автор Зельтрак Е.Н.");
    EXPECT_EQ(rowText(cells, 18), std::string(50, ' ') + lines[4].text);
    EXPECT_EQ(rowText(cells, 20), std::string(19, ' ') + lines[5].text);
    for (const int row : {1, 8, 10, 12, 16, 19, 21, 24, 25}) {
      EXPECT_EQ(rowText(cells, row), "") << "row " << row;
      EXPECT_TRUE(allInAttribute(cells, row, 1, 80, 0x3F)) << "row " << row;
    }
    // The last code of the author's name went through questionNumber.
    EXPECT_EQ(rig.drill.questionNumber, 46.0f);
    EXPECT_EQ(rig.screen.attribute(), 0x36);
  });
  rig.runDrill();
}

TEST(Pause, OnlyTheSpaceBarEndsItAndEveryOtherKeyIsConsumed) {
  DrillRig rig;
  rig.keys.type("\r");
  rig.keys.type("a7");
  rig.keys.press(virtual_ports::characterKey(3));
  rig.keys.press(virtual_ports::characterKey(27));
  rig.keys.press(virtual_ports::extendedKey(ports::scan::kLeft));
  rig.keys.press(virtual_ports::extendedKey(ports::scan::kF1));
  rig.keys.press(virtual_ports::breakKey());
  rig.keys.look([&rig] {
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once. The break key came after F1 and left no key text of its own.
    EXPECT_EQ(rig.drill.keyText, std::string("\0;", 2)) << "F1 was the last key text";
    EXPECT_EQ(rowText(rig.cells(), 4), "") << "still on the title";
  });
  rig.keys.type(" ");
  // Had any key been left over, it would stand in the first answer.
  rig.keys.answer("10010");
  rig.keys.look([&rig] {
    EXPECT_EQ(rig.drill.keyText, " ");
    EXPECT_EQ(rig.drill.answerText, "10010");
    EXPECT_EQ(rig.drill.errorCount, 0.0f);
  });
  rig.runDrill();
}

}  // namespace
}  // namespace numtrn::testing

#include "platform/web/screen_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace numtrn::platform {
namespace {

void write(ports::CellGrid& cells, int row, int column, std::string_view cp866) {
  for (const char code : cp866) {
    cells[ports::cellIndex(row, column++)].code = static_cast<std::uint8_t>(code);
  }
}

TEST(ScreenText, TwentyFiveRowsInUnicodeWithoutTrailingBlanks) {
  ports::CellGrid cells{};
  write(cells, 1, 3, "\x8F\xE0\xA8\xA2\xA5\xE2 ");  // "Привет" and a blank
  write(cells, 25, 80, "\x01");
  const std::string text = screenText(cells);
  EXPECT_EQ(text, "  Привет" + std::string(24, '\n') + std::string(79, ' ') + "☺");
}

TEST(Announcer, EachChangedRowOnceAndWhole) {
  Announcer announcer;
  ports::CellGrid cells{};
  write(cells, 4, 10, "QUESTION");
  write(cells, 8, 11, "label");
  const ports::CursorView typing{8, 16, true, 7, 7};
  EXPECT_EQ(announcer.changes(cells, typing), std::vector<std::string>{"QUESTION"});
  // The line under the cursor waits until the cursor has left it.
  write(cells, 8, 17, "1010");
  EXPECT_TRUE(announcer.changes(cells, typing).empty());
  write(cells, 8, 41, "RIGHT");
  write(cells, 10, 11, "next");
  const ports::CursorView next{10, 15, true, 7, 7};
  EXPECT_EQ(announcer.changes(cells, next),
            std::vector<std::string>{"label 1010" + std::string(20, ' ') + "RIGHT"});
  EXPECT_TRUE(announcer.changes(cells, next).empty());
  // A question that differs from the one before only behind their common beginning.
  write(cells, 4, 10, "QUESTS");
  EXPECT_EQ(announcer.changes(cells, next), std::vector<std::string>{"QUESTSON"});
}

}  // namespace
}  // namespace numtrn::platform

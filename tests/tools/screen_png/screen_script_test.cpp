#include "screen_script.h"

#include <gtest/gtest.h>

namespace numtrn::tools {
namespace {

TEST(ScreenScriptTest, CommandLineTimesAndKeysAreRead) {
  const std::optional<ports::TimeOfDay> time = timeOf("09:58:07.25");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->hours, 9);
  EXPECT_EQ(time->minutes, 58);
  EXPECT_EQ(time->seconds, 7);
  EXPECT_EQ(time->hundredths, 25);
  EXPECT_FALSE(timeOf("10:00"));
  EXPECT_FALSE(timeOf("10:00:00.00x"));
  EXPECT_EQ(keysOf(" 12\\r\\\\x"), " 12\r\\x");
}

TEST(ScreenScriptTest, TheScriptRunsUntilTheDrillWaitsForAKeyPastItsEnd) {
  const ScriptedScreen title = screenAfterScript({10, 0, 0, 0}, "");
  const ScriptedScreen question = screenAfterScript({10, 0, 0, 0}, " 10010\r");
  EXPECT_NE(title.cells, question.cells);
  // The answer typed is on the screen: the first answer row shows its digits.
  bool found = false;
  for (int row = 1; row <= ports::kScreenRows && !found; ++row) {
    std::string text;
    for (int column = 1; column <= ports::kScreenColumns; ++column) {
      text += static_cast<char>(question.cells[ports::cellIndex(row, column)].code);
    }
    found = text.find("10010") != std::string::npos;
  }
  EXPECT_TRUE(found);
  // Waiting in the next answer's line, the cursor shows.
  EXPECT_TRUE(question.cursor.visible);
}

}  // namespace
}  // namespace numtrn::tools

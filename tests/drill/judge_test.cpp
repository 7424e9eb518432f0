// Judging one answer: trimming, the four conditions, the verdict and the count.
#include <gtest/gtest.h>

#include <string>

#include "console/runtime_error.h"
#include "drill/drill.h"
#include "drill_rig.h"
#include "screen_cells.h"

namespace numtrn::testing {
namespace {

using drill::NumberSystem;
using enum drill::NumberSystem;

class JudgeAnswerTest : public ::testing::Test {
 protected:
  // The state a question of n leaves behind, with the answer row 8 of a target.
  void prepare(int n, NumberSystem target, std::string answer) {
    rig.screen.setColor(15, 1);
    rig.screen.clearScreen();
    drill.labelColumn = 11;
    drill.answerRow = 8;
    drill.questionNumber = static_cast<float>(n);
    drill.octalForm = n == 10 ? "12" : "375";
    drill.binaryForm = n == 10 ? "1010" : "11111101";
    drill.currentSystem = target;
    drill.answerText = std::move(answer);
  }

  DrillRig rig;
  drill::Drill& drill = rig.drill;
};

struct JudgeCase {
  const char* meaning;
  int number;
  NumberSystem target;
  const char* answer;
  bool right;
  const char* trimmed;
};

TEST_F(JudgeAnswerTest, RightAndWrongAnswers) {
  const JudgeCase cases[] = {
      {"binary with leading zeros", 10, Binary, "001010", true, "1010"},
      {"zeros and blanks mixed in front, blanks behind", 10, Binary, " 0 01010  ", true, "1010"},
      {"hexadecimal with a leading zero", 10, Hexadecimal, "0A", true, "A"},
      {"decimal", 10, Decimal, "10", true, "10"},
      {"octal between blanks", 10, Octal, "  12  ", true, "12"},
      {"blanks inside a binary number", 10, Binary, "1 0 1 0", true, "1 0 1 0"},
      {"blanks inside a decimal number", 253, Decimal, "2 5 3", true, "2 5 3"},
      {"lower-case hexadecimal", 253, Hexadecimal, "fd", false, "fd"},
      {"a blank inside a hexadecimal number", 253, Hexadecimal, "F D", false, "F D"},
      {"upper-case hexadecimal", 253, Hexadecimal, "FD", true, "FD"},
      {"empty, decimal", 10, Decimal, "", false, ""},
      {"empty, binary", 10, Binary, "", false, ""},
      {"empty, octal", 10, Octal, "", false, ""},
      {"empty, hexadecimal", 10, Hexadecimal, "", false, ""},
      {"only zeros and blanks", 10, Binary, "0 0 ", false, ""},
      {"prefixed hexadecimal as a decimal answer", 10, Decimal, "&HA", true, "&HA"},
      {"prefixed octal as an octal answer reads as ten, not twelve", 10, Octal, "&O12", false,
       "&O12"},
      {"prefixed hexadecimal as a hexadecimal answer", 10, Hexadecimal, "&HA", false, "&HA"},
      {"an exponent spelling the binary digits", 10, Binary, "1.01E3", true, "1.01E3"},
      {"an exponent spelling the octal digits", 253, Octal, "3.75D2", true, "3.75D2"},
      {"digits followed by letters", 10, Decimal, "10abc", true, "10abc"},
      {"the number's decimal digits as a binary answer", 10, Binary, "10", false, "10"},
      {"the binary digits as a decimal answer", 10, Decimal, "1010", false, "1010"},
  };
  for (const JudgeCase& c : cases) {
    SCOPED_TRACE(c.meaning);
    prepare(c.number, c.target, c.answer);
    drill.errorCount = 2;
    drill.judgeAnswer();
    EXPECT_EQ(drill.answerText, c.trimmed);
    EXPECT_EQ(drill.errorCount, c.right ? 2.0f : 3.0f);
    const ports::CellGrid& cells = rig.cells();
    if (c.right) {
      EXPECT_EQ(rowText(cells, 8), std::string(40, ' ') + "Правильно");
      EXPECT_EQ(rig.screen.cursorRow(), 9);
      EXPECT_EQ(rig.screen.cursorColumn(), 1);
    } else {
      EXPECT_EQ(textAt(cells, 8, 41, 20), "Правильный ответ -  ");
    }
  }
}

TEST_F(JudgeAnswerTest, RightAnswerShownInTheTargetSystemBehindTheText) {
  struct ShownCase {
    NumberSystem target;
    const char* row;
  };
  const ShownCase cases[] = {
      {Binary, "Правильный ответ -  11111101"},
      {Octal, "Правильный ответ -  375"},
      {Hexadecimal, "Правильный ответ -  FD"},
      {Decimal, "Правильный ответ -   253"},
  };
  for (const ShownCase& c : cases) {
    prepare(253, c.target, "1");
    drill.judgeAnswer();
    EXPECT_EQ(rowText(rig.cells(), 8), std::string(40, ' ') + c.row);
    EXPECT_EQ(rig.screen.cursorRow(), 8) << "nothing ends the line";
    // The mark has been erased each time; only the correction remains.
    EXPECT_TRUE(allInAttribute(rig.cells(), 8, 1, 80, 0x1F));
  }
}

TEST_F(JudgeAnswerTest, TextsThatNumericValueRefusesEndTheRunWhateverTheTarget) {
  struct ErrorCase {
    const char* answer;
    int code;
  };
  for (const NumberSystem target : {Binary, Octal, Hexadecimal, Decimal}) {
    for (const ErrorCase c :
         {ErrorCase{"1E400", console::kOverflow}, ErrorCase{"1.5%", console::kTypeMismatch},
          ErrorCase{" 00-1E400 ", console::kOverflow}}) {
      SCOPED_TRACE(std::string(c.answer) + " for target " +
                   std::to_string(static_cast<int>(target)));
      prepare(10, target, c.answer);
      drill.errorCount = 0;
      try {
        drill.judgeAnswer();
        ADD_FAILURE() << "no run-time error";
      } catch (const console::RuntimeError& error) {
        EXPECT_EQ(error.code, c.code);
      }
      EXPECT_EQ(drill.errorCount, 0.0f);
      EXPECT_EQ(rowText(rig.cells(), 8), "") << "no verdict is shown";
      // The verdict's place is taken before the answer is judged.
      EXPECT_EQ(rig.screen.cursorRow(), 8);
      EXPECT_EQ(rig.screen.cursorColumn(), 41);
    }
  }
}

}  // namespace
}  // namespace numtrn::testing

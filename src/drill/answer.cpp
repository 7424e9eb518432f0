// Reading one answer and judging it.
#include "console/numeric_value.h"
#include "drill/drill.h"
#include "drill/private/drill_texts.h"

namespace numtrn::drill {

namespace {

// Added to labelColumn: 11 + 30 puts the verdict at column 41.
constexpr int kVerdictOffset = 30;
constexpr int kBlinks = 3;

}  // namespace

void Drill::askAnswer() {
  screen_.setCursor(answerRow, labelColumn);
  screen_.printText(targetLabel, console::LineEnd::No);
  keyboard_.readLine("", answerText, console::StayOnLine::No);
  judgeAnswer();
}

// Works on the answerText left by askAnswer and changes it in place: " 0012 " becomes "12". The
// trimming matters most for hexadecimal, which is compared as text against digits without leading
// zeros.
void Drill::judgeAnswer() {
  while (!answerText.empty() && (answerText.front() == '0' || answerText.front() == ' ')) {
    answerText.erase(0, 1);
  }
  while (!answerText.empty() && answerText.back() == ' ') answerText.pop_back();

  const int verdictColumn = labelColumn + kVerdictOffset;
  screen_.setCursor(answerRow, verdictColumn);

  // Every condition is evaluated for every answer, so a text that numericValue refuses ends
  // the run whatever the target. Binary and octal digits are compared as decimal numerals.
  const double answerValue = console::numericValue(answerText);
  const bool decimalRight = answerValue == questionNumber;
  const bool binaryRight = answerValue == console::numericValue(binaryForm);
  const bool octalRight = answerValue == console::numericValue(octalForm);
  // A byte comparison against capital digits, so "FF" matches 255 but "ff" does not.
  const bool hexadecimalRight =
      console::compareText(answerText,
                           console::hexText(static_cast<std::int32_t>(questionNumber))) == 0;

  bool right = false;
  switch (currentSystem) {
    case NumberSystem::Decimal:
      right = decimalRight;
      break;
    case NumberSystem::Binary:
      right = binaryRight;
      break;
    case NumberSystem::Octal:
      right = octalRight;
      break;
    case NumberSystem::Hexadecimal:
      right = hexadecimalRight;
      break;
  }

  if (right) {
    screen_.printText(texts::kRightVerdict, console::LineEnd::Yes);
    player_.playMelody(texts::kRightMelody);
    return;
  }

  // Each pass writes the mark and then blanks it out, so the place is free for the right answer
  // afterwards. The cursor is set again each time because the line end has moved it to the next
  // row.
  for (int blink = 0; blink < kBlinks; ++blink) {
    screen_.setCursor(answerRow, verdictColumn);
    screen_.printText(texts::kErrorMark, console::LineEnd::Yes);
    player_.playMelody(texts::kBuzzMelody);
    screen_.setCursor(answerRow, verdictColumn);
    screen_.printSpaces(texts::kErrorMarkWidth);
    player_.playMelody(texts::kRestMelody);
  }
  // Counted once for a wrong answer, outside the blink loop; showSummary uses the total.
  errorCount += 1;
  screen_.setCursor(answerRow, verdictColumn);
  screen_.printText(texts::kRightAnswerIs, console::LineEnd::No);
  // currentSystem still holds the target, so the right answer appears in the system that was asked
  // for.
  printInSystem();
}

}  // namespace numtrn::drill

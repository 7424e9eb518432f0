// The title screen and the pause that follows every screen of the drill.
#include "drill/drill.h"
#include "drill/private/drill_texts.h"

namespace numtrn::drill {

namespace {

constexpr int kPromptRow = 20;
constexpr int kPromptColumn = 20;
constexpr int kAuthorRow = 17;
constexpr int kAuthorNameColumn = 60;

}  // namespace

void Drill::showTitle() {
  screen_.setCursor(9, 10);
  screen_.printText(texts::kPurpose, true);

  screen_.setColor(4);
  screen_.setCursor(11, 20);
  const console::Text quote = console::charText(texts::kQuoteCode);
  screen_.printText(console::joinText(console::joinText(quote, texts::kTopic), quote), true);

  screen_.setColor(10);
  screen_.setCursor(kAuthorRow, 55);
  screen_.printText(texts::kAuthor, true);
  // The name is kept as codes and set one character at a time, each code passing through
  // questionNumber.
  for (int k = 1; k <= static_cast<int>(authorCodes.size()); ++k) {
    questionNumber = static_cast<float>(authorCodes[static_cast<std::size_t>(k - 1)]);
    screen_.setCursor(kAuthorRow, k + kAuthorNameColumn);
    screen_.printText(console::charText(static_cast<int>(questionNumber)), false);
  }

  screen_.setColor(5);
  screen_.setCursor(18, 51);
  screen_.printText(texts::kSchool, true);

  player_.playMelody(texts::kTitleMelody);
}

void Drill::waitForSpace() {
  screen_.setCursor(kPromptRow, kPromptColumn);
  screen_.printText(texts::kPausePrompt, true);
  for (;;) {
    keyText = keyboard_.pollKey();
    if (keyText == " ") return;
    // Nothing waiting: sleep until a key comes instead of polling again at once.
    if (keyText.empty()) keyboard_.waitForKey();
  }
}

}  // namespace numtrn::drill

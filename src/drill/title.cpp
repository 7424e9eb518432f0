// The title screen and the pause that follows every screen of the drill.
#include "drill/drill.h"
#include "drill/private/drill_texts.h"
#include "drill/private/quoted.h"

namespace numtrn::drill {

namespace {

constexpr int kPurposeRow = 9;
constexpr int kPurposeColumn = 10;
constexpr int kTopicRow = 11;
constexpr int kTopicColumn = 20;
constexpr int kAuthorRow = 17;
constexpr int kAuthorColumn = 55;
// The name's k-th character stands in column kAuthorNameColumn + k.
constexpr int kAuthorNameColumn = 60;
constexpr int kSchoolRow = 18;
constexpr int kSchoolColumn = 51;
constexpr int kPromptRow = 20;
constexpr int kPromptColumn = 20;

}  // namespace

void Drill::showTitle() {
  screen_.setCursor(kPurposeRow, kPurposeColumn);
  screen_.printText(texts::kPurpose, console::LineEnd::Yes);

  screen_.setColor(4);
  screen_.setCursor(kTopicRow, kTopicColumn);
  screen_.printText(quoted(texts::kTopic), console::LineEnd::Yes);

  screen_.setColor(10);
  screen_.setCursor(kAuthorRow, kAuthorColumn);
  screen_.printText(texts::kAuthor, console::LineEnd::Yes);
  // The name is kept as codes and set one character at a time, each code passing through
  // questionNumber.
  for (int k = 1; k <= static_cast<int>(authorCodes.size()); ++k) {
    questionNumber = static_cast<float>(authorCodes[static_cast<std::size_t>(k - 1)]);
    screen_.setCursor(kAuthorRow, k + kAuthorNameColumn);
    screen_.printText(console::charText(static_cast<int>(questionNumber)), console::LineEnd::No);
  }

  screen_.setColor(5);
  screen_.setCursor(kSchoolRow, kSchoolColumn);
  screen_.printText(texts::kSchool, console::LineEnd::Yes);

  player_.playMelody(texts::kTitleMelody);
}

void Drill::waitForSpace() {
  screen_.setCursor(kPromptRow, kPromptColumn);
  screen_.printText(texts::kPausePrompt, console::LineEnd::Yes);
  for (;;) {
    keyText = keyboard_.pollKey();
    if (keyText == " ") return;
    // Nothing waiting: sleep until a key comes instead of polling again at once.
    if (keyText.empty()) keyboard_.waitForKey();
  }
}

}  // namespace numtrn::drill

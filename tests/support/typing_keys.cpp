/*
 * Queues typed keys and gaps for a reader, and sets up a text console whose cells can be read
 * back. Presses are flattened into one queue in which an empty optional is a gap. A gap at the
 * front makes keyWaiting() false until waitForKey(), nextKey() or flush() removes it.
 */
#include "support/typing_keys.h"
#include "virtual/scripted_key_source.h"

namespace numtrn::testing {

Press::Press(const char* text) : Press(std::string(text)) {}

Press::Press(const std::string& text) {
  // Each char goes through an unsigned byte, so that codes from 128 up do not turn negative where
  // char is signed.
  for (const char c : text)
    keys.emplace_back(virtual_ports::characterKey(static_cast<std::uint8_t>(c)));
}

void TypingKeySource::type(std::initializer_list<Press> presses) {
  for (const Press& press : presses)
    keys_.insert(keys_.end(), press.keys.begin(), press.keys.end());
}

void TypingKeySource::type(const std::vector<Press>& presses) {
  for (const Press& press : presses)
    keys_.insert(keys_.end(), press.keys.begin(), press.keys.end());
}

bool TypingKeySource::keyWaiting() {
  return !keys_.empty() && keys_.front().has_value();
}

void TypingKeySource::waitForKey() {
  // Runs before the gaps are dropped, so keys the callback types are already queued when the wait
  // ends.
  if (onWait) onWait();
  dropGaps();
}

std::optional<ports::Key> TypingKeySource::nextKey() {
  dropGaps();
  if (keys_.empty()) return std::nullopt;
  // After dropGaps() the front of a queue that is not empty holds a key, so it can be
  // dereferenced.
  const ports::Key key = *keys_.front();
  keys_.pop_front();
  return key;
}

void TypingKeySource::dropGaps() {
  while (!keys_.empty() && !keys_.front()) keys_.pop_front();
}

TestConsole::TestConsole(bool inputIsConsole, bool outputIsConsole)
    : streams(inputIsConsole, outputIsConsole) {
  screen.initTextScreen();
  screen.setScreenMode(0);
  screen.clearScreen();
}

std::string TestConsole::cellsFrom(int row, int column, int count) const {
  std::string codes;
  const std::size_t first = ports::cellIndex(row, column);
  for (std::size_t place = first; place < first + static_cast<std::size_t>(count); ++place) {
    codes.push_back(static_cast<char>(screen.cells()[place].code));
  }
  return codes;
}

}  // namespace numtrn::testing

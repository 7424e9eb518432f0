/*
 * Ports that work from memory: the display records what it is shown and the key source plays its
 * queue from the front, so tests need no console.
 */
#include "support/fake_ports.h"

namespace numtrn::testing {

void FakeDisplay::present(const ports::CellGrid& cells, const ports::CursorView& cursor) {
  lastCells = cells;
  lastCursor = cursor;
  ++frames;
}

void FakeDisplay::ringBell() {
  ++bells;
}

ScriptedKeySource::ScriptedKeySource(std::initializer_list<ports::Key> keys) : keys_(keys) {}

void ScriptedKeySource::add(ports::Key key) {
  keys_.push_back(key);
}

void ScriptedKeySource::addText(std::string_view text) {
  // The cast keeps bytes above 127 as codes 128 to 255 where char is signed.
  for (const char c : text) add(characterKey(static_cast<std::uint8_t>(c)));
}

bool ScriptedKeySource::keyWaiting() {
  return !keys_.empty();
}

// Returns at once even with no keys left, where nextKey gives nullopt, so a test cannot hang here.
void ScriptedKeySource::waitForKey() {}

std::optional<ports::Key> ScriptedKeySource::nextKey() {
  if (keys_.empty()) return std::nullopt;
  const ports::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

// Counts the call even when there was no key to drop.
void ScriptedKeySource::flush() {
  keys_.clear();
  ++flushes;
}

ports::Key characterKey(std::uint8_t code) {
  return {ports::Key::Kind::Character, code};
}
ports::Key extendedKey(std::uint8_t scanCode) {
  return {ports::Key::Kind::Extended, scanCode};
}
ports::Key breakKey() {
  return {ports::Key::Kind::Break, 0};
}

FakeStreams::FakeStreams(bool inputIsConsole, bool outputIsConsole)
    : inputConsole_(inputIsConsole), outputConsole_(outputIsConsole) {}

}  // namespace numtrn::testing

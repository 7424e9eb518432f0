/*
 * Plays keys back from a deque in the order they were added: add and addText append at the back,
 * nextKey takes from the front. An empty deque is the end of the input, which calls whenUsedUp
 * where it is set.
 */
#include "virtual/scripted_key_source.h"

namespace numtrn::virtual_ports {

ScriptedKeySource::ScriptedKeySource(std::initializer_list<ports::Key> keys) : keys_(keys) {}

void ScriptedKeySource::add(ports::Key key) {
  keys_.push_back(key);
}

void ScriptedKeySource::addText(std::string_view text) {
  for (const char c : text) add(characterKey(static_cast<std::uint8_t>(c)));
}

bool ScriptedKeySource::keyWaiting() {
  return !keys_.empty();
}

void ScriptedKeySource::waitForKey() {
  if (keys_.empty() && whenUsedUp) whenUsedUp();
}

std::optional<ports::Key> ScriptedKeySource::nextKey() {
  if (keys_.empty()) {
    // If whenUsedUp throws, the empty result is never returned.
    if (whenUsedUp) whenUsedUp();
    return std::nullopt;
  }
  const ports::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScriptedKeySource::flush() {
  // Keys not yet taken are lost, including any scripted for later.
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

}  // namespace numtrn::virtual_ports

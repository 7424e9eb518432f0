// Draws the drill's screen as an SVG picture: the drill runs against a fixed time of day and a
// script of keys, silently and in virtual time, and the screen it shows when the script is
// used up is written to the picture file. The icon is the title screen.
//
//   numtrn_screen_svg PICTURE.svg HH:MM:SS.CC [KEYS]
//   numtrn_screen_svg --icon ICON.svg
//   numtrn_screen_svg --icon ICON.pam SIZE
//
// In KEYS "\r" stands for Enter and "\\" for a backslash.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/melody_player.h"
#include "console/text_screen.h"
#include "drill/numtrn.h"
#include "icon_picture.h"
#include "ports/clock.h"
#include "ports/display.h"
#include "ports/key_source.h"
#include "ports/streams.h"
#include "ports/tick_source.h"
#include "ports/tone_generator.h"
#include "svg_picture.h"

namespace numtrn::tools {

namespace {

// Carries no data: it only unwinds the drill from inside a key request back to drawScreen.
struct ScriptEnd {};

// Shows nothing, because the picture is made from the TextScreen's own cells and not from what it
// presents.
class NoDisplay : public ports::Display {
 public:
  void present(const ports::CellGrid&, const ports::CursorView&) override {}
  void ringBell() override {}
};

// Claims that input and output are both a console, and drops whatever is written to the output.
class ConsoleStreams : public ports::Streams {
 public:
  bool inputIsConsole() const override { return true; }
  bool outputIsConsole() const override { return true; }
  void writeOutput(std::string_view) override {}
};

// Hands out the script one byte at a time as character keys. Asking whether a key waits only
// answers no once the script is empty; waiting for a key or taking one then throws ScriptEnd. So a
// drill that merely polls runs on, and stops where it really needs a key.
class ScriptKeys : public ports::KeySource {
 public:
  explicit ScriptKeys(std::string_view script) {
    for (const char c : script) keys_.push_back(static_cast<std::uint8_t>(c));
  }
  bool keyWaiting() override { return !keys_.empty(); }
  void waitForKey() override {
    if (keys_.empty()) throw ScriptEnd{};
  }
  std::optional<ports::Key> nextKey() override {
    if (keys_.empty()) throw ScriptEnd{};
    const ports::Key key{ports::Key::Kind::Character, keys_.front()};
    keys_.pop_front();
    return key;
  }
  void flush() override { keys_.clear(); }

 private:
  std::deque<std::uint8_t> keys_;
};

class SilentTones : public ports::ToneGenerator {
 public:
  void setDivisor(std::uint16_t) override {}
  void setSpeaker(bool) override {}
};

// Runs the ticks a waiter needs at once.
class InstantTicks : public ports::TickSource {
 public:
  void start(ports::TickHandler& handler) override { handler_ = &handler; }
  void stop() override { handler_ = nullptr; }
  void release() override { handler_ = nullptr; }
  // Calls the handler in a loop instead of letting time pass, until the condition holds. The
  // handler is looked at afresh before each tick, since a tick may itself stop the source; with no
  // handler the wait returns at once, whatever the condition says. The handler is borrowed, not
  // owned.
  void waitUntil(const std::function<bool()>& released) override {
    while (handler_ != nullptr && !released()) handler_->onTick();
  }

 private:
  ports::TickHandler* handler_ = nullptr;
};

// Gives the same time at each call, however long the drill runs.
class FixedTime : public ports::Clock {
 public:
  explicit FixedTime(ports::TimeOfDay time) : time_(time) {}
  ports::TimeOfDay timeOfDay() override { return time_; }

 private:
  ports::TimeOfDay time_;
};

std::optional<ports::TimeOfDay> timeOf(const std::string& text) {
  ports::TimeOfDay time;
  char end = 0;
  // Exactly four conversions means a complete time with nothing behind it; a fifth, into end,
  // shows trailing text, as in "10:20:30.40x".
  if (std::sscanf(text.c_str(), "%d:%d:%d.%d%c", &time.hours, &time.minutes, &time.seconds,
                  &time.hundredths, &end) != 4) {
    return std::nullopt;
  }
  return time;
}

std::string keysOf(std::string_view text) {
  std::string keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      // The shell passes "12\r" as four characters, which become 1, 2 and Enter. A backslash
      // before another character is dropped and the character kept, and a single one at the end
      // stays.
      keys += text[i + 1] == 'r' ? '\r' : text[i + 1];
      ++i;
    } else {
      keys += text[i];
    }
  }
  return keys;
}

using Picture = std::function<std::string(const ports::CellGrid&)>;

// Builds the drill's surroundings, runs it and passes the final cells to the given picture
// function. The screen and the player are set up before the drill gets them. The result serves as
// the program's exit code.
int drawScreen(ports::TimeOfDay time, std::string_view keys, const Picture& picture,
               const char* picturePath) {
  NoDisplay display;
  ConsoleStreams streams;
  console::TextScreen screen(display, streams);
  ScriptKeys script(keys);
  console::Keyboard keyboard(screen, script, streams);
  SilentTones tones;
  InstantTicks ticks;
  console::MelodyPlayer player(tones, ticks);
  FixedTime clock(time);
  screen.initTextScreen();
  player.initPlayer();
  try {
    drill::runDrill({screen, keyboard, player, clock});
  } catch (const ScriptEnd&) {
    // The file is opened only once the script has run out, while the screen is still alive outside
    // the try block. Binary mode matters for the PAM, whose pixel bytes may equal a newline and
    // must not be translated.
    std::ofstream file(picturePath, std::ios::binary);
    file << picture(screen.cells());
    return file.good() ? 0 : 1;
  }
}

}  // namespace

}  // namespace numtrn::tools

int main(int argc, char** argv) {
  using numtrn::tools::drawScreen;
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--icon" && (argc == 3 || argc == 4)) {
    // With no keys the drill stops at the first key it needs, so the icon shows the screen reached
    // by then.
    const numtrn::ports::TimeOfDay anyTime{10, 0, 0, 0};
    if (argc == 3) return drawScreen(anyTime, "", numtrn::tools::svgIcon, argv[2]);
    // atoi gives 0 for text that is no number; such a size falls through to the time check, where
    // a path like ICON.pam fails and the usage is printed.
    const int sizePx = std::atoi(argv[3]);
    if (sizePx > 0) {
      return drawScreen(
          anyTime, "",
          [sizePx](const numtrn::ports::CellGrid& cells) {
            // The size is captured here because a picture function receives nothing but the cells.
            return numtrn::tools::pamIcon(cells, sizePx);
          },
          argv[2]);
    }
  }
  const std::optional<numtrn::ports::TimeOfDay> time =
      argc == 3 || argc == 4 ? numtrn::tools::timeOf(argv[2]) : std::nullopt;
  if (!time) {
    std::cerr << "usage: numtrn_screen_svg PICTURE.svg HH:MM:SS.CC [KEYS]\n"
                 "       numtrn_screen_svg --icon ICON.svg\n"
                 "       numtrn_screen_svg --icon ICON.pam SIZE\n";
    return 2;
  }
  return drawScreen(*time, numtrn::tools::keysOf(argc == 4 ? argv[3] : ""),
                    numtrn::tools::svgPicture, argv[1]);
}

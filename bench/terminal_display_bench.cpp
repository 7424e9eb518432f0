// Cost of bringing a real terminal (a pseudo-terminal) up to date: a frame that did not
// change, one typed character, and a whole new screen; and of decoding a burst of keys.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_session.h"

namespace {

using numtrn::platform::KeyDecoder;
using numtrn::platform::TerminalDisplay;
using numtrn::platform::TerminalSession;
using numtrn::ports::CellGrid;
using numtrn::ports::cellIndex;
using numtrn::ports::CursorView;

// A terminal whose screen output is read away and dropped.
class DrainedTerminal {
 public:
  DrainedTerminal() {
    winsize size{.ws_row = 25, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
    openpty(&master_, &slave_, nullptr, nullptr, &size);
    // Only the master side is made non-blocking, since drain() reads until nothing is left: with
    // the buffer empty, read() returns -1 and ends the loop, where a blocking read would wait for
    // more output and hang the benchmark.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~DrainedTerminal() {
    close(slave_);
    close(master_);
  }
  int slave() const { return slave_; }
  void drain() const {
    char buffer[8192];
    while (read(master_, buffer, sizeof buffer) > 0) {
    }
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

CellGrid screenOf(std::uint8_t code, std::uint8_t attribute) {
  CellGrid cells{};
  for (auto& cell : cells) cell = {code, attribute};
  return cells;
}

void BM_PresentUnchangedFrame(benchmark::State& state) {
  // Declared first so that it is destroyed last: the display and the session go before the
  // descriptors they were built on are closed.
  DrainedTerminal terminal;
  TerminalSession session(terminal.slave(), terminal.slave(), "xterm-256color");
  TerminalDisplay display(session);
  const CellGrid cells = screenOf(' ', 0x3F);
  const CursorView cursor{.row = 8, .column = 11, .visible = true};
  // The first frame is presented and drained before the timing starts, so each timed call repeats
  // a frame the display has already been given.
  display.present(cells, cursor);
  terminal.drain();
  for (auto _ : state) display.present(cells, cursor);
}
BENCHMARK(BM_PresentUnchangedFrame);

void BM_PresentOneTypedCharacter(benchmark::State& state) {
  DrainedTerminal terminal;
  TerminalSession session(terminal.slave(), terminal.slave(), "xterm-256color");
  TerminalDisplay display(session);
  CellGrid cells = screenOf(' ', 0x3F);
  CursorView cursor{.row = 8, .column = 11, .visible = true};
  int column = 0;
  for (auto _ : state) {
    // With column at 59 the character goes to column 70, then column wraps to 0 and the cursor
    // returns to 11, so both stay inside the 80-column row.
    cells[cellIndex(8, 11 + column)] = {static_cast<std::uint8_t>('0' + column % 2), 0x3F};
    column = (column + 1) % 60;
    cursor.column = 11 + column;
    display.present(cells, cursor);
    terminal.drain();
  }
}
BENCHMARK(BM_PresentOneTypedCharacter);

void BM_PresentWholeNewScreen(benchmark::State& state) {
  DrainedTerminal terminal;
  TerminalSession session(terminal.slave(), terminal.slave(), "xterm-256color");
  TerminalDisplay display(session);
  // The two screens differ in code and attribute at every cell, so alternating them leaves no cell
  // equal to the frame before.
  const CellGrid screens[] = {screenOf(0xB0, 0x3F), screenOf(0xDB, 0x1E)};
  const CursorView cursor{};
  int which = 0;
  for (auto _ : state) {
    display.present(screens[which], cursor);
    which ^= 1;
    // Draining is part of the timed loop; without it the output would pile up in the
    // pseudo-terminal until writes to the slave blocked.
    terminal.drain();
  }
}
BENCHMARK(BM_PresentWholeNewScreen);

void BM_DecodeKeyBurst(benchmark::State& state) {
  // UTF-32 makes each Cyrillic letter one element, as feedCharacter() takes them.
  const std::u32string burst = U"Ответ 11111101\x1b[1;5D\x1b[D\x1bOP\x1bx\x7f\r";
  KeyDecoder decoder;
  for (auto _ : state) {
    for (const char32_t c : burst) decoder.feedCharacter(c);
    while (const auto key = decoder.takeKey()) benchmark::DoNotOptimize(*key);
  }
  // Items are characters fed, 30 per burst, not decoded keys: an escape sequence such as \x1b[1;5D
  // counts as six.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(burst.size()));
}
BENCHMARK(BM_DecodeKeyBurst);

}  // namespace

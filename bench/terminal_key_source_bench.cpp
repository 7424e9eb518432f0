// Start-up cost of the terminal's key source: finding which key codes the terminal library
// gave the modified keys of the terminal description.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <unistd.h>

#include "platform/terminal/terminal_key_source.h"
#include "platform/terminal/terminal_session.h"

namespace {

void BM_KeySourceStartUp(benchmark::State& state) {
  int master = -1;
  int slave = -1;
  winsize size{.ws_row = 25, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
  openpty(&master, &slave, nullptr, nullptr, &size);
  {
    numtrn::platform::TerminalSession session(slave, slave, "xterm-256color");
    for (auto _ : state) {
      // The key tables are learnt at the first read.
      numtrn::platform::TerminalKeySource keys(session, [] {});
      benchmark::DoNotOptimize(keys.keyWaiting());
    }
  }
  close(slave);
  close(master);
}
BENCHMARK(BM_KeySourceStartUp)->Unit(benchmark::kMicrosecond);

}  // namespace

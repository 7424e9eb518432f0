// The melody reader with any texts, up to three in a row sharing their settings, played in
// virtual time: it must end, raise no error but 5, keep the queue within its 38 entries and
// return from the foreground wait only when the wait rule holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "console/melody.h"
#include "console/tone_queue.h"
#include "virtual/silent_tone_generator.h"

namespace {

namespace console = numtrn::console;
namespace ports = numtrn::ports;

void require(bool condition) {
  if (!condition) std::abort();
}

// Runs the ticks itself while a caller waits and checks the queue after each of them.
class CheckingTicks final : public ports::TickSource {
 public:
  void start(ports::TickHandler& handler) override {
    handler_ = &handler;
    running_ = true;
  }
  void stop() override { running_ = false; }
  void release() override { running_ = false; }
  void waitUntil(const std::function<bool()>& released) override {
    while (!released()) {
      require(running_);
      tick();
    }
  }
  void tick() {
    handler_->onTick(1);
    require(queue->entryCount() <= console::kMaxEntries);
    require(queue->pendingNotes() <= static_cast<int>(queue->entryCount()));
  }
  bool running() const { return running_; }

  const console::ToneQueue* queue = nullptr;

 private:
  ports::TickHandler* handler_ = nullptr;
  bool running_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Longer texts only take longer: each command queues at most two entries.
  if (size > 512) return 0;
  numtrn::virtual_ports::SilentToneGenerator tones;
  CheckingTicks ticks;
  console::ToneQueue queue(tones, ticks);
  ticks.queue = &queue;
  require(queue.reserve());
  console::MelodyReader reader(queue, ticks);
  reader.reset();

  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (int text = 0; text < 3 && !rest.empty(); ++text) {
    const std::size_t end = rest.find('\n');
    const std::string_view melody = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    try {
      reader.play(melody, console::CallSite::current());
      require(reader.settings().playMode == console::PlayMode::Background || !queue.outputBusy());
    } catch (const console::RuntimeError& error) {
      require(error.code == console::kIllegalFunctionCall);
      queue.stopOutput();
    }
    require(queue.entryCount() <= console::kMaxEntries);
  }
  while (ticks.running()) ticks.tick();
  require(queue.entryCount() == 0);
  return 0;
}

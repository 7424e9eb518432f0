/*
 * Producers stamp each event with the current run and tick under one mutex and append it to the
 * ring; the reader takes events off the other end with front() and pop(), through atomics alone.
 * Progress travels apart from the events, in one word that publish() writes and ticksBegun()
 * reads. Events are pushed before progress moves past their tick, so a reader must load the
 * progress first and look at the ring after it.
 */
#include "platform/sound/tone/tone_timeline.h"

namespace numtrn::platform {

namespace {

// The low 40 bits hold the tick, the high 24 the run: run 3 at tick 5 is 3 << 40 | 5. A tick of
// all ones is reserved for a run that is over.
constexpr int kTickBits = 40;
constexpr std::uint64_t kTickMask = (std::uint64_t{1} << kTickBits) - 1;
constexpr std::uint64_t kRunMask = (std::uint64_t{1} << (64 - kTickBits)) - 1;

}  // namespace

std::uint32_t ToneTimeline::beginRun(SteadyClock::time_point origin) {
  const std::lock_guard lock(producerMutex_);
  ++run_;
  runActive_ = true;
  tick_ = 0;
  publish(run_, 0);
  push({TimelineEvent::What::RunBegins, 0, run_, 0, origin});
  return run_;
}

void ToneTimeline::endRun() {
  const std::lock_guard lock(producerMutex_);
  if (!runActive_) return;
  runActive_ = false;
  // The end goes into the ring before the run is marked over, so a reader told kRunOver finds it
  // there.
  push({TimelineEvent::What::RunEnds, 0, run_, tick_, {}});
  publish(run_, static_cast<std::int64_t>(kTickMask));
}

void ToneTimeline::tickBegins(std::uint32_t run, std::int64_t tick) {
  const std::lock_guard lock(producerMutex_);
  if (!runActive_ || run != run_) return;
  tick_ = tick;
  publish(run_, tick);
}

void ToneTimeline::quietUntil(std::uint32_t run, std::int64_t tick) {
  const std::lock_guard lock(producerMutex_);
  if (!runActive_ || run != run_) return;
  // tick_ stays behind on purpose: after quietUntil(run, 9) in tick 4 the progress says 9, while
  // setDivisor() still stamps 4.
  publish(run_, tick);
}

void ToneTimeline::setDivisor(std::uint16_t divisor) {
  const std::lock_guard lock(producerMutex_);
  push({TimelineEvent::What::Divisor, divisor, run_, tick_, {}});
}

void ToneTimeline::setSpeaker(bool on) {
  const std::lock_guard lock(producerMutex_);
  push({on ? TimelineEvent::What::SpeakerOn : TimelineEvent::What::SpeakerOff, 0, run_, tick_, {}});
}

const TimelineEvent* ToneTimeline::front() const {
  const std::size_t head = head_.load(std::memory_order_relaxed);
  if (head == tail_.load(std::memory_order_acquire)) return nullptr;
  return &ring_[head % kCapacity];
}

void ToneTimeline::pop() {
  // This gives the slot back to the producers, so a pointer from front() must not be used after
  // it.
  head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

std::int64_t ToneTimeline::ticksBegun(std::uint32_t run) const {
  const std::uint64_t progress = progress_.load(std::memory_order_acquire);
  const std::uint64_t tick = progress & kTickMask;
  if (static_cast<std::uint32_t>(progress >> kTickBits) != (run & kRunMask) || tick == kTickMask) {
    return kRunOver;
  }
  return static_cast<std::int64_t>(tick);
}

void ToneTimeline::push(const TimelineEvent& event) {
  const std::size_t tail = tail_.load(std::memory_order_relaxed);
  // The indexes count on and only the slot is taken modulo 1024. With head 6 and tail 1030 the
  // ring is full: the next slot would be 6, still unread.
  if (tail - head_.load(std::memory_order_acquire) == kCapacity) {
    // No callback drains the ring (no device, or one that stalls): the sound is lost, and
    // the callback starts afresh at the next run.
    overflowed_.store(true, std::memory_order_release);
    return;
  }
  ring_[tail % kCapacity] = event;
  // Released after the slot is written, so a reader that sees the new tail also sees the whole
  // event.
  tail_.store(tail + 1, std::memory_order_release);
}

void ToneTimeline::publish(std::uint32_t run, std::int64_t tick) {
  const std::uint64_t runBits = run & kRunMask;
  progress_.store(runBits << kTickBits | (static_cast<std::uint64_t>(tick) & kTickMask),
                  std::memory_order_release);
}

}  // namespace numtrn::platform

#include "console/tone_queue.h"

#include <algorithm>
#include <new>

namespace numtrn::console {

namespace {
// Not ports::kTimerInputHz: the player's divisor rule divides a rate rounded to 1193180.
constexpr std::uint32_t kDivisorDividend = 1193180;
}  // namespace

std::uint16_t ticksForUnits(std::uint16_t units) {
  const std::uint32_t ticks = std::uint32_t{units} + units / 2u;
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(ticks, 65535u));
}

std::uint16_t divisorForFrequency(std::uint16_t frequencyHz) {
  if (frequencyHz == 0) return kSilentDivisor;
  // Only tones below 19 Hz would not fit the channel's 16 bits; the reader makes none.
  return static_cast<std::uint16_t>(
      std::min<std::uint32_t>(kDivisorDividend / frequencyHz, 65535u));
}

ToneQueue::ToneQueue(ports::ToneGenerator& tones, ports::TickSource& ticks)
    : tones_(tones), ticks_(ticks) {}

ToneQueue::~ToneQueue() {
  release();
}

bool ToneQueue::reserve() {
  if (!storage_) {
    storage_.reset(new (std::nothrow) std::uint8_t[kStorageBytes]{});
    if (!storage_) return false;
  }
  stopOutput();
  return true;
}

void ToneQueue::release() {
  stopOutput();
  // Waits out a tick that may still be under way on another thread before the storage goes.
  ticks_.release();
  const std::lock_guard lock(mutex_);
  storage_.reset();
}

QueueResult ToneQueue::queueEntry(EntryKind kind, std::uint16_t units, std::uint16_t frequencyHz) {
  const ToneEntry entry{kind, ticksForUnits(units), divisorForFrequency(frequencyHz)};
  const std::lock_guard lock(mutex_);
  const std::size_t used = bytesInUse_.load(std::memory_order_relaxed);
  if (used > kAcceptLimitBytes) return QueueResult::Full;
  putEntry(entry);
  bytesInUse_.store(used + kEntryBytes, std::memory_order_release);
  if (kind == EntryKind::Note) pendingNotes_.fetch_add(1, std::memory_order_acq_rel);
  lastEntryTick_.store(ticksRun_, std::memory_order_release);
  return QueueResult::Accepted;
}

bool ToneQueue::outputBusy() const {
  return (pendingNotes() | ticksLeft()) >= 2;
}

bool ToneQueue::outputFreedSinceLastEntry() const {
  // The difference keeps the comparison right when the counts wrap around.
  const auto sinceEntry = static_cast<std::int32_t>(lastFreeTick_.load(std::memory_order_acquire) -
                                                    lastEntryTick_.load(std::memory_order_acquire));
  return sinceEntry > 0;
}

bool ToneQueue::hasRoom() const {
  return bytesInUse() <= kAcceptLimitBytes;
}

void ToneQueue::startOutput() {
  const std::lock_guard lock(mutex_);
  if (outputRunning_.exchange(true, std::memory_order_acq_rel)) return;
  ticks_.start(*this);
  tones_.setSpeaker(true);
}

void ToneQueue::stopOutput() {
  const std::lock_guard lock(mutex_);
  stopLocked();
}

std::uint32_t ToneQueue::onTick(std::uint32_t ticksPassed) {
  const std::lock_guard lock(mutex_);
  // A tick that was already on its way when the output stopped.
  if (!outputRunning_.load(std::memory_order_relaxed)) return 1;
  ticksRun_ += ticksPassed;
  countDown(ticksPassed);
  if (!outputBusy()) lastFreeTick_.store(ticksRun_, std::memory_order_release);
  return ticksToNextChangeLocked();
}

void ToneQueue::countDown(std::uint32_t ticksPassed) {
  int left = ticksLeft_.load(std::memory_order_relaxed);
  if (left > 0) {
    left -=
        static_cast<int>(std::min<std::uint32_t>(ticksPassed, static_cast<std::uint32_t>(left)));
    ticksLeft_.store(left, std::memory_order_release);
    if (left > 0) return;
  }
  const std::size_t used = bytesInUse_.load(std::memory_order_relaxed);
  if (used == 0) {
    stopLocked();
    return;
  }
  const ToneEntry entry = takeEntry();
  bytesInUse_.store(used - kEntryBytes, std::memory_order_release);
  if (entry.kind == EntryKind::Note) pendingNotes_.fetch_sub(1, std::memory_order_acq_rel);
  ticksLeft_.store(entry.ticks, std::memory_order_release);
  tones_.setDivisor(entry.divisor);
}

// The next entry begins when the sounding one has run out. The wait rule can first hold when
// one tick of it is left, while at most one note is waiting: an entry appended meanwhile only
// adds to pendingNotes, and pendingNotes falls only when an entry begins.
std::uint32_t ToneQueue::ticksToNextChangeLocked() const {
  const int left = ticksLeft_.load(std::memory_order_relaxed);
  if (!outputRunning_.load(std::memory_order_relaxed) || left <= 1) return 1;
  const bool oneNoteAtMost = pendingNotes_.load(std::memory_order_relaxed) <= 1;
  return static_cast<std::uint32_t>(oneNoteAtMost ? left - 1 : left);
}

void ToneQueue::stopLocked() {
  pendingNotes_.store(0, std::memory_order_release);
  ticksLeft_.store(0, std::memory_order_release);
  bytesInUse_.store(0, std::memory_order_release);
  readPosition_ = 0;
  writePosition_ = 0;
  tones_.setSpeaker(false);
  ticks_.stop();
  outputRunning_.store(false, std::memory_order_release);
}

// Kind, ticks and divisor, the words low byte first; positions wrap byte by byte.
void ToneQueue::putEntry(const ToneEntry& entry) {
  const std::uint8_t bytes[kEntryBytes] = {
      static_cast<std::uint8_t>(entry.kind),
      static_cast<std::uint8_t>(entry.ticks & 0xFFu),
      static_cast<std::uint8_t>(entry.ticks >> 8),
      static_cast<std::uint8_t>(entry.divisor & 0xFFu),
      static_cast<std::uint8_t>(entry.divisor >> 8),
  };
  for (const std::uint8_t byte : bytes) {
    storage_[writePosition_] = byte;
    writePosition_ = (writePosition_ + 1) % kRingBytes;
  }
}

ToneEntry ToneQueue::takeEntry() {
  std::uint8_t bytes[kEntryBytes];
  for (std::uint8_t& byte : bytes) {
    byte = storage_[readPosition_];
    readPosition_ = (readPosition_ + 1) % kRingBytes;
  }
  return {static_cast<EntryKind>(bytes[0]), static_cast<std::uint16_t>(bytes[1] | bytes[2] << 8),
          static_cast<std::uint16_t>(bytes[3] | bytes[4] << 8)};
}

}  // namespace numtrn::console

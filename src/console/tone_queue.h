// The timed half of the melody player: a bounded ring of tone entries filled by the melody
// reader and emptied by the tick, which sounds each entry on the tone generator for its
// number of ticks. The tick runs only while the output runs, and then only at the ticks at
// which something can change: an entry begins, or the wait rule can come to hold.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "ports/tick_source.h"
#include "ports/tone_generator.h"

namespace numtrn::console {

enum class EntryKind : std::uint8_t { Gap = 0, Note = 1 };

// One step of sound or silence; five bytes in the queue.
struct ToneEntry {
  EntryKind kind = EntryKind::Note;
  std::uint16_t ticks = 0;
  std::uint16_t divisor = 0;
};

// The divisor that sounds as silence: about 66 kHz, above hearing.
inline constexpr std::uint16_t kSilentDivisor = 18;
inline constexpr std::size_t kEntryBytes = 5;
inline constexpr std::size_t kRingBytes = 192;
inline constexpr std::size_t kStorageBytes = 256;
// An entry is taken only while at most this many bytes are in use: 38 entries at most.
inline constexpr std::size_t kAcceptLimitBytes = 187;
inline constexpr std::size_t kMaxEntries = kAcceptLimitBytes / kEntryBytes + 1;

// ticks = units + units / 2, at most 65535.
std::uint16_t ticksForUnits(std::uint16_t units);
// floor(1193180 / f), or the silent divisor for 0 Hz.
std::uint16_t divisorForFrequency(std::uint16_t frequencyHz);

enum class QueueResult { Accepted, Full };

class ToneQueue final : public ports::TickHandler {
 public:
  ToneQueue(ports::ToneGenerator& tones, ports::TickSource& ticks);
  ~ToneQueue();
  ToneQueue(const ToneQueue&) = delete;
  ToneQueue& operator=(const ToneQueue&) = delete;

  // Reserves the storage once; false when it cannot be had. Then stops the output.
  bool reserve();
  // Stops the output at once and gives the storage back.
  void release();

  // Appends one entry (the storage must be reserved), or refuses it while the queue is full.
  QueueResult queueEntry(EntryKind kind, std::uint16_t units, std::uint16_t frequencyHz);

  // The wait rule: pendingNotes | ticksLeft >= 2. Reads without holding off the tick. Over
  // the ticks that a source passes over, ticksLeft reads as at the last tick run; the rule
  // reads the same either way, since those ticks are the ones that cannot change it.
  bool outputBusy() const;
  // Whether the wait rule has held after some tick since the last entry was appended. The
  // tick records it, so a waiter that comes to look a moment late still sees a window that
  // lasted a single tick.
  bool outputFreedSinceLastEntry() const;
  // Whether another entry would be taken now.
  bool hasRoom() const;
  bool outputRunning() const { return outputRunning_.load(std::memory_order_acquire); }
  int pendingNotes() const { return pendingNotes_.load(std::memory_order_acquire); }
  int ticksLeft() const { return ticksLeft_.load(std::memory_order_acquire); }
  std::size_t bytesInUse() const { return bytesInUse_.load(std::memory_order_acquire); }
  std::size_t entryCount() const { return bytesInUse() / kEntryBytes; }

  // Starts the tick and switches the speaker on, unless the output already runs; the first
  // tick begins the first entry.
  void startOutput();
  // Empties the queue, switches the speaker off and stops the tick.
  void stopOutput();
  // One tick, after ticksPassed - 1 that were passed over: counts the sounding entry down,
  // begins the next one when it has run out, and stops the output when the queue has run
  // dry. Returns the ticks to the next one that begins an entry or at which the wait rule
  // can come to hold; an entry appended meanwhile makes neither come sooner.
  std::uint32_t onTick(std::uint32_t ticksPassed) override;

 private:
  void countDown(std::uint32_t ticksPassed);
  std::uint32_t ticksToNextChangeLocked() const;
  void stopLocked();
  void putEntry(const ToneEntry& entry);
  ToneEntry takeEntry();

  ports::ToneGenerator& tones_;
  ports::TickSource& ticks_;
  // Held by the appending side and by the tick: "the tick held off".
  mutable std::mutex mutex_;
  std::unique_ptr<std::uint8_t[]> storage_;
  std::size_t readPosition_ = 0;
  std::size_t writePosition_ = 0;
  std::atomic<std::size_t> bytesInUse_{0};
  std::atomic<int> pendingNotes_{0};
  std::atomic<int> ticksLeft_{0};
  std::atomic<bool> outputRunning_{false};
  // Ticks run so far, the tick after which the wait rule last held, and the tick count when
  // the last entry was appended; all written with the tick held off.
  std::uint32_t ticksRun_ = 0;
  std::atomic<std::uint32_t> lastFreeTick_{0};
  std::atomic<std::uint32_t> lastEntryTick_{0};
};

}  // namespace numtrn::console

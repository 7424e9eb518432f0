/*
 * Feeds bytes through a pipe to check that StreamKeySource gives each of them as a character key
 * until the end, and that writeFully() delivers a whole text or reports failure.
 */
#include "platform/system/stream_key_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/system/posix_streams.h"

namespace numtrn::platform {
namespace {

class Pipe {
 public:
  Pipe() { ok_ = pipe(fds_) == 0; }
  ~Pipe() {
    closeWriteEnd();
    if (ok_) close(fds_[0]);
  }
  bool ok() const { return ok_; }
  int readEnd() const { return fds_[0]; }
  int writeEnd() const { return fds_[1]; }
  // The -1 left behind makes a second call harmless, as when the destructor follows a test that
  // has closed the end itself.
  void closeWriteEnd() {
    if (ok_ && fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }
  // Returns only at the end of the stream, so the write end must be closed first or the last read
  // blocks.
  std::string readAll() const {
    std::string all;
    char buffer[256];
    for (ssize_t got; (got = read(fds_[0], buffer, sizeof buffer)) > 0;) {
      all.append(buffer, static_cast<std::size_t>(got));
    }
    return all;
  }

 private:
  bool ok_ = false;
  int fds_[2] = {-1, -1};
};

TEST(StreamKeySource, EveryByteIsACharacterKeyUntilTheStreamEnds) {
  Pipe pipe;
  ASSERT_TRUE(pipe.ok());
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  const std::string bytes("12\r\n\x03\x00\x1b\xfe\xff", 9);
  ASSERT_TRUE(writeFully(pipe.writeEnd(), bytes));
  pipe.closeWriteEnd();

  StreamKeySource source(pipe.readEnd());
  std::vector<std::uint8_t> codes;
  while (source.keyWaiting()) {
    source.waitForKey();
    const auto key = source.nextKey();
    if (!key) break;
    EXPECT_EQ(key->kind, ports::Key::Kind::Character);
    codes.push_back(key->code);
    source.flush();  // nothing typed ahead is dropped from a stream
  }
  EXPECT_EQ(codes, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_EQ(source.nextKey(), std::nullopt) << "the end stays the end";
}

TEST(PosixStreams, WriteFullyDeliversEveryByteAndReportsARefusal) {
  Pipe pipe;
  ASSERT_TRUE(pipe.ok());
  // Nothing reads while this is written, so it has to fit in the pipe's buffer.
  const std::string bytes(3000, 'x');
  ASSERT_TRUE(writeFully(pipe.writeEnd(), bytes));
  pipe.closeWriteEnd();
  EXPECT_EQ(pipe.readAll(), bytes);
  EXPECT_FALSE(writeFully(-1, "a"));
}

}  // namespace
}  // namespace numtrn::platform

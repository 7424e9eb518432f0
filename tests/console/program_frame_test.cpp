/*
 * Runs small program bodies inside a ProgramFrame and checks what the user sees when they end by
 * an error, a break or an orderly stop. Sound, pause and keyboard write into one shared log, so a
 * test can check the order of these steps as well as the final screen. The screen is a TextScreen
 * over a fake display and in-memory streams. A second fixture repeats the error report with input,
 * output or both redirected, where no key may be asked for.
 */
#include "console/program_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/fake_display.h"
#include "virtual/memory_streams.h"
#include "virtual/scripted_key_source.h"

namespace numtrn::console {
namespace {

// A keyboard buffer that writes every flush and key read into the shared event log.
class LoggingKeySource : public ports::KeySource {
 public:
  explicit LoggingKeySource(std::vector<std::string>& log) : log_(log) {}

  bool keyWaiting() override { return keys_.keyWaiting(); }
  // Returns at once, since nobody will press a key; a wait on an empty buffer would hang the test.
  void waitForKey() override {}
  std::optional<ports::Key> nextKey() override {
    const auto key = keys_.nextKey();
    // An empty buffer is logged as "end". That entry shows that the frame asked for a key and
    // found none left.
    log_.push_back(key ? "key " + std::string(1, static_cast<char>(key->code)) : "end");
    return key;
  }
  void flush() override {
    log_.emplace_back("flush");
    keys_.flush();
    // These keys go in only after the buffer has been emptied, otherwise the flush would remove
    // them too. They are then cleared, so a second flush does not bring them back.
    keys_.addText(pressedAfterFlush);
    pressedAfterFlush.clear();
  }

  virtual_ports::ScriptedKeySource keys_;
  // Keys that the user presses once the buffer has been emptied.
  std::string pressedAfterFlush;

 private:
  std::vector<std::string>& log_;
};

class ProgramFrameTest : public ::testing::Test {
 protected:
  // The streams can be passed in because whether they are a console has to be settled before the
  // screen is built on them.
  explicit ProgramFrameTest(virtual_ports::MemoryStreams streams = virtual_ports::MemoryStreams())
      : streams_(std::move(streams)) {}

  // The pause callback logs the text of the row the cursor is on at that moment. This shows that
  // the request is already on the screen, with the cursor still on its row, when the pause begins.
  int run(const std::function<void()>& body) {
    ProgramFrame frame(
        screen_, keys_, streams_, [this] { log_.emplace_back("sound off"); },
        [this] { log_.push_back("pause after: " + rowText(screen_.cursorView().row)); });
    return frame.run(body);
  }

  // The drill's answer screen: bright white on cyan, the answer typed at row 8.
  void drawAnswer(std::string_view typed, LineEnd lineEnd) {
    screen_.setScreenMode(0);
    screen_.setColor(15, 3);
    screen_.clearScreen();
    screen_.setCursor(8, 11);
    screen_.printText(typed, lineEnd);
  }

  std::string rowText(int row) const {
    std::string text;
    for (int column = 1; column <= ports::kScreenColumns; ++column) {
      text += static_cast<char>(screen_.cell(row, column).code);
    }
    // In a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row is
    // erased and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  // Has to be declared before keys_, which keeps a reference to it. In the same way display_ and
  // streams_ come before screen_.
  std::vector<std::string> log_;
  testing::FakeDisplay display_;
  virtual_ports::MemoryStreams streams_;
  LoggingKeySource keys_{log_};
  TextScreen screen_{display_, streams_};
};

TEST_F(ProgramFrameTest, ReportsAnErrorBelowTheAnswerAndWaitsForAFreshKey) {
  keys_.keys_.addText("ab");  // typed ahead: must not end the wait
  // Taken outside the body so that the error and the expected address text use the same site.
  const CallSite site = CallSite::current();
  const int code = run([&] {
    drawAnswer("1E400", LineEnd::Yes);
    keys_.keys_.addText("x");
    raiseRuntimeError(kOverflow, site);
  });

  EXPECT_EQ(code, 0);
  EXPECT_EQ(rowText(8), "          1E400");
  EXPECT_EQ(rowText(9), "");
  EXPECT_EQ(rowText(10), "Overflow in module NUMTRN   at address " + callSiteAddress(site));
  EXPECT_EQ(rowText(11), "");
  EXPECT_EQ(rowText(12), "Hit any key to return to system");
  EXPECT_EQ(rowText(13), "");
  // The report takes the colours the cells already have.
  EXPECT_EQ(screen_.cell(10, 1).attribute, 0x3F);
  // The flush comes after the request, so neither "ab" nor "x" can end the wait, and the key read
  // finds an empty buffer.
  EXPECT_EQ(log_,
            (std::vector<std::string>{"sound off", "pause after: Hit any key to return to system",
                                      "flush", "end"}));
  const ports::CursorView cursor = screen_.cursorView();
  EXPECT_EQ(cursor.row, 13);
  EXPECT_EQ(cursor.column, 1);
  EXPECT_TRUE(cursor.visible);
}

// The answer has no line end here, so the break message continues on its row and the request
// follows on the next one.
TEST_F(ProgramFrameTest, ShowsTheBreakBehindTheTypedText) {
  const int code = run([&] {
    drawAnswer("101", LineEnd::No);
    keys_.keys_.addText("q");
    stopOnBreak();
  });

  EXPECT_EQ(code, 0);
  EXPECT_EQ(rowText(8), "          101*Break*");
  EXPECT_EQ(rowText(9), "Hit any key to return to system");
  // The first flush comes from the break itself, before the sound is turned off, and already
  // discards the "q". The second belongs to the key request.
  EXPECT_EQ(log_, (std::vector<std::string>{"flush", "sound off",
                                            "pause after: Hit any key to return to system", "flush",
                                            "end"}));
  EXPECT_EQ(screen_.cursorRow(), 10);
  EXPECT_EQ(screen_.cursorColumn(), 1);
}

TEST_F(ProgramFrameTest, TheKeyPressedAfterTheRequestEndsTheWaitAndIsConsumed) {
  keys_.pressedAfterFlush = "yz";
  run([&] {
    drawAnswer("1.5%", LineEnd::Yes);
    raiseRuntimeError(kTypeMismatch);
  });
  EXPECT_EQ(log_.back(), "key y");
  // Only "y" was read to end the wait; "z" is still in the buffer.
  EXPECT_TRUE(keys_.keyWaiting());
}

TEST_F(ProgramFrameTest, NamesACodeWithoutMessageUnprintable) {
  run([&] {
    drawAnswer("", LineEnd::Yes);
    raiseRuntimeError(99);
  });
  // The 39 characters end just before the address, which is not compared because this error is
  // raised without a known site.
  EXPECT_EQ(rowText(10).substr(0, 39), "Unprintable error in module NUMTRN   at");
}

TEST_F(ProgramFrameTest, TheOrderlyEndReportsNothingAndAsksForNoKey) {
  const int code = run([&] {
    drawAnswer("7", LineEnd::No);
    keys_.keys_.addText("k");
    terminateProgram();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(rowText(8), "          7");
  EXPECT_EQ(rowText(9), "");
  // There is no flush and no key read in the log, so the waiting "k" has been left alone.
  EXPECT_EQ(log_, (std::vector<std::string>{"sound off"}));
  EXPECT_TRUE(screen_.cursorView().visible);
}

struct RedirectedCase {
  const char* meaning;
  bool inputIsConsole;
  bool outputIsConsole;
};

class RedirectedFrameTest : public ProgramFrameTest,
                            public ::testing::WithParamInterface<RedirectedCase> {
 protected:
  // GoogleTest sets the parameter before it creates the fixture, and GetParam() is static, so it
  // can be used here although the parameter base is not constructed yet.
  RedirectedFrameTest()
      : ProgramFrameTest(
            virtual_ports::MemoryStreams(GetParam().inputIsConsole, GetParam().outputIsConsole)) {}
};

TEST_P(RedirectedFrameTest, ReportsWithoutAKeyRequest) {
  const CallSite site = CallSite::current();
  const int code = run([&] {
    drawAnswer("1E400", LineEnd::Yes);
    keys_.keys_.addText("x");
    raiseRuntimeError(kInputPastEndOfFile, site);
  });
  const std::string report =
      "Input past end of file in module NUMTRN   at address " + callSiteAddress(site);

  EXPECT_EQ(code, 0);
  // One redirected stream is enough to drop the pause, the flush and the key read. The "x" typed
  // earlier must therefore still be waiting.
  EXPECT_EQ(log_, (std::vector<std::string>{"sound off"}));
  EXPECT_TRUE(keys_.keyWaiting());
  if (GetParam().outputIsConsole) {
    EXPECT_EQ(rowText(10), report);
    EXPECT_EQ(rowText(12), "");
    EXPECT_EQ(streams_.output, "");
  } else {
    // The first line end belongs to the typed answer, the second is the blank line before the
    // report. Nothing may follow the report, so a key request in the output would fail here.
    EXPECT_TRUE(streams_.output.ends_with("\r\n\r\n" + report + "\r\n")) << streams_.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, RedirectedFrameTest,
                         ::testing::Values(RedirectedCase{"InputRedirected", false, true},
                                           RedirectedCase{"OutputRedirected", true, false},
                                           RedirectedCase{"BothRedirected", false, false}),
                         [](const ::testing::TestParamInfo<RedirectedCase>& caseInfo) {
                           return std::string(caseInfo.param.meaning);
                         });

}  // namespace
}  // namespace numtrn::console

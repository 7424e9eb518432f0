/*
 * Runs the drill's body and brings a run-time error, the break, the orderly end and a plain return
 * together in one termination sequence. The first two write a report and set a flag on the way,
 * and that flag decides whether a key is asked for. Reports and the key request go out before the
 * text screen is restored, which is the last step.
 */
#include "console/program_frame.h"

#include <chrono>
#include <string>
#include <thread>
#include <utility>

namespace numtrn::console {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kIn = " in ";
constexpr std::string_view kModule = "module ";
constexpr std::string_view kModuleField = "NUMTRN  ";
constexpr std::string_view kAtAddress = " at address ";
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";
constexpr std::string_view kBreak = "*Break*";

}  // namespace

void shortPause() {
  std::this_thread::sleep_for(kPauseBeforeKey);
}

ProgramFrame::ProgramFrame(TextScreen& screen, ports::KeySource& keys, ports::Streams& streams,
                           std::function<void()> stopSound, std::function<void()> pause)
    : screen_(screen),
      keys_(keys),
      streams_(streams),
      stopSound_(std::move(stopSound)),
      pause_(std::move(pause)) {}

int ProgramFrame::run(const std::function<void()>& body) {
  bool reported = false;
  try {
    body();
  } catch (const RuntimeError& error) {
    reportError(error);
    reported = true;
  } catch (const BreakRequest&) {
    reportBreak();
    reported = true;
  } catch (const OrderlyEnd&) {
  }
  // A plain return of body gets here too, with reported still false, so no key is requested.
  terminate(reported);
  return 0;
}

void ProgramFrame::reportError(const RuntimeError& error) {
  // A line being typed had the cursor shown; the report is not input.
  screen_.hideCursor();
  std::string report(kLineEnd);
  // The padding of the module field and the blank that opens the next piece add up: "Overflow in
  // module NUMTRN", three blanks, then "at address" and the call site.
  report += errorMessage(error.code);
  report += kIn;
  report += kModule;
  report += kModuleField;
  report += kAtAddress;
  report += callSiteAddress(error.site);
  report += kLineEnd;
  screen_.writeConsole(report);
}

void ProgramFrame::reportBreak() {
  keys_.flush();
  screen_.hideCursor();
  screen_.writeConsole(kBreak);
}

void ProgramFrame::terminate(bool reported) {
  // The sound stops before the wait for a key, so a melody does not play on through it. An empty
  // function is skipped.
  if (stopSound_) stopSound_();
  // With input or output redirected the program ends without waiting for a key.
  if (reported && streams_.inputIsConsole() && streams_.outputIsConsole()) {
    lineEnd();
    screen_.writeConsole(kHitAnyKey);
    if (pause_) pause_();
    // Only a key pressed after the request counts.
    keys_.flush();
    keys_.nextKey();
    lineEnd();
  }
  screen_.restoreTextScreen();
}

void ProgramFrame::lineEnd() {
  screen_.writeConsole(kLineEnd);
}

}  // namespace numtrn::console

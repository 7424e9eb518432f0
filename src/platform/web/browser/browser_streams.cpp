/*
 * Prints the program's output bytes to the browser's console, converted first because UTF8ToString
 * expects UTF-8.
 */
#include "platform/web/browser/browser_streams.h"

#include <emscripten.h>

#include <string>

#include "codepage/cp866.h"

namespace numtrn::platform {

namespace {

EM_JS(void, numtrnLog, (const char* text), { console.log(UTF8ToString(text)); });

}  // namespace

void BrowserStreams::writeOutput(std::string_view bytes) {
  numtrnLog(codepage::outputToUtf8(bytes).c_str());
}

}  // namespace numtrn::platform

/*
 * Checks the message text behind each error number, the printed form of a call site, and that a
 * raised error carries both its code and the line that raised it.
 */
#include "console/runtime_error.h"

#include <gtest/gtest.h>

#include <regex>

namespace numtrn::console {
namespace {

TEST(ErrorMessage, NamesEveryErrorTheServicesRaise) {
  EXPECT_EQ(errorMessage(5), "Illegal function call");
  EXPECT_EQ(errorMessage(6), "Overflow");
  EXPECT_EQ(errorMessage(7), "Out of memory");
  EXPECT_EQ(errorMessage(11), "Division by zero");
  EXPECT_EQ(errorMessage(13), "Type mismatch");
  EXPECT_EQ(errorMessage(14), "Out of string space");
  EXPECT_EQ(errorMessage(62), "Input past end of file");
  EXPECT_EQ(errorMessage(200), "Unprintable error");
}

// Shares its body with secondSite() on purpose: each call to current() stands at its own place in
// the source, which is what the inequality check needs.
CallSite firstSite() {
  return CallSite::current();
}
CallSite secondSite() {
  return CallSite::current();
}

TEST(CallSiteAddress, IsFourHexDigitsColonFourAndDiffersPerSite) {
  const std::string first = callSiteAddress(firstSite());
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{4}:[0-9A-F]{4}"))) << first;
  EXPECT_EQ(first, callSiteAddress(firstSite()));
  EXPECT_NE(first, callSiteAddress(secondSite()));
}

TEST(RaiseRuntimeError, ThrowsTheCodeWithTheCallersSite) {
  // The raise must stay exactly two lines below this one, or the expected line no longer matches.
  const int line = __LINE__ + 2;
  try {
    raiseRuntimeError(kTypeMismatch);
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code, kTypeMismatch);
    EXPECT_EQ(error.site.line(), static_cast<unsigned>(line));
    return;
  }
  FAIL() << "no error was thrown";
}

}  // namespace
}  // namespace numtrn::console

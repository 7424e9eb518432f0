// The text operations with any texts and any int arguments, each checked against the plain
// meaning of its result: the bytes it must hold and the arguments it must refuse.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "console/text.h"

namespace {

namespace console = numtrn::console;

// Aborting ends the process, which libFuzzer records as a crash along with the input, and unlike
// assert it still works when NDEBUG is defined.
void require(bool condition) {
  if (!condition) std::abort();
}

// The text the call makes, or nothing when it raises error 5; any other error is a fault.
bool refused(const std::function<void()>& call) {
  // An exception of another type is not caught here and ends the run. When the call throws, the
  // assignment inside the caller's lambda never happens, so the result text stays empty and
  // callers compare it only where success is expected.
  try {
    call();
  } catch (const console::RuntimeError& error) {
    require(error.code == console::kIllegalFunctionCall);
    return true;
  }
  return false;
}

// Mostly counts around the text's length, sometimes any int at all.
int countFor(FuzzedDataProvider& input, std::size_t length) {
  if (input.ConsumeBool()) return input.ConsumeIntegral<int>();
  // For a text of 64 characters this gives -2 to 66: refused negatives, zero, the exact length and
  // a little past the end.
  return input.ConsumeIntegralInRange<int>(-2, static_cast<int>(length) + 2);
}

int signOf(int value) {
  return (value > 0) - (value < 0);
}

void checkCut(FuzzedDataProvider& input, const std::string& text) {
  const int count = countFor(input, text.size());
  const int start = countFor(input, text.size());
  // A negative count would wrap to a huge size_t, so it becomes 0; the comparisons below use kept
  // only when count is not negative.
  const std::size_t kept = count < 0 ? 0 : static_cast<std::size_t>(count);

  console::Text left;
  require(refused([&] { left = console::leftText(text, count); }) == (count < 0));
  if (count >= 0) require(left == text.substr(0, kept));

  console::Text right;
  require(refused([&] { right = console::rightText(text, count); }) == (count < 0));
  // Without the min the unsigned subtraction would wrap for a count past the length: 3 characters
  // and a count of 5 give offset 0, the whole text, while a count of 2 gives offset 1.
  if (count >= 0) require(right == text.substr(text.size() - std::min(kept, text.size())));

  console::Text middle;
  require(refused([&] { middle = console::middleText(text, start, count); }) ==
          (count < 0 || start < 1));
  if (count >= 0 && start >= 1) {
    // Positions count from 1, so start 1 is offset 0. The test above also keeps start - 1 from
    // overflowing at INT_MIN.
    const auto offset = static_cast<std::size_t>(start - 1);
    // std::string::substr throws when the offset lies beyond the end, so a start past the text is
    // expected to give an empty text.
    require(middle == (offset >= text.size() ? std::string() : text.substr(offset, kept)));
  }
}

void checkJoinAndCompare(const std::string& a, const std::string& b) {
  console::Text joined;
  const bool tooLong = a.size() + b.size() > static_cast<std::size_t>(console::kMaxTextLength);
  require(refused([&] { joined = console::joinText(a, b); }) == tooLong);
  if (!tooLong) {
    require(console::textLength(joined) == static_cast<int>(a.size() + b.size()));
    require(joined == a + b);
  }

  // Where char is signed, codes from 128 up are negative and would sort before ASCII; the expected
  // order is by unsigned byte.
  const auto asByte = [](char c) { return static_cast<unsigned char>(c); };
  const bool less =
      std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                   [&](char x, char y) { return asByte(x) < asByte(y); });
  const int order = signOf(console::compareText(a, b));
  // Swapping the operands must reverse the order, and equal texts must give 0 both ways. Only
  // signs are compared, so compareText may return any magnitude.
  require(order == signOf(-console::compareText(b, a)));
  require(order == (a == b ? 0 : less ? -1 : 1));
}

void checkDigits(std::int32_t value) {
  // Negative values are expected in two's complement: -1 becomes 4294967295, written FFFFFFFF or
  // 37777777777.
  const auto bits = static_cast<std::uint32_t>(value);
  for (const auto& [digits, base] :
       {std::pair{console::hexText(value), 16}, std::pair{console::octalText(value), 8}}) {
    require(!digits.empty() && (digits == "0" || digits.front() != '0'));
    // strtoull would also accept spaces, a sign, lower case and a 0x prefix, so these are ruled
    // out before the value is read back.
    require(digits.find_first_not_of("0123456789ABCDEF") == std::string::npos);
    require(std::strtoull(digits.c_str(), nullptr, base) == bits);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // The narrow range reaches one step beyond each end of the accepted codes 0 to 255.
  const int code = input.ConsumeBool() ? input.ConsumeIntegral<int>()
                                       : input.ConsumeIntegralInRange<int>(-1, 256);
  console::Text single;
  require(refused([&] { single = console::charText(code); }) == (code < 0 || code > 255));
  if (code >= 0 && code <= 255) require(single == std::string(1, static_cast<char>(code)));

  checkDigits(input.ConsumeIntegral<std::int32_t>());

  // A long text now and then, so that joining meets the length limit.
  const std::string a = input.ConsumeRandomLengthString(64);
  // With up to 64 characters in a, the joined length can fall on either side of the limit.
  const std::string b =
      input.ConsumeBool()
          ? std::string(
                input.ConsumeIntegralInRange<std::size_t>(32700, console::kMaxTextLength + 1), 'x')
          : input.ConsumeRandomLengthString(64);
  checkJoinAndCompare(a, b);
  checkCut(input, a);
  checkCut(input, input.ConsumeRemainingBytesAsString());
  return 0;
}

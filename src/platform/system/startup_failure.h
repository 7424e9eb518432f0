// Why a front end cannot start, in one form for all of them: the step that failed, its reason
// in SDL's or the system's own words where they give one, and what the user can do about it.
// main shows it as one line on standard error, "numtrn: " and describe()'s text, and ends
// with exit status 1.
//
//   StartupResult<std::unique_ptr<Window>> window = openWindow();
//   if (!window) return window.failure();  // {"SDL's video cannot start", "x11 not available"}
//   (*window)->run(...);
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace numtrn::platform {

struct StartupFailure {
  StartupFailure(std::string stepText, std::string reasonText = {}, std::string remedyText = {})
      : step(std::move(stepText)), reason(std::move(reasonText)), remedy(std::move(remedyText)) {}

  // What could not be done, as the user reads it: "the window cannot be made".
  std::string step;
  // Why: SDL's, the loader's or the system's own words; empty where there are none.
  std::string reason;
  // What the user can do about it; empty where there is nothing to suggest.
  std::string remedy;
  friend bool operator==(const StartupFailure&, const StartupFailure&) = default;
};

// "step: reason; remedy" without the parts that are empty, always one line: line breaks
// inside a part become blanks, and blanks at its ends are dropped.
std::string describe(const StartupFailure& failure);

// What a start-up step gives: its value, or why there is none.
template <typename T>
class [[nodiscard]] StartupResult {
 public:
  StartupResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  StartupResult(StartupFailure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  explicit operator bool() const { return state_.index() == 0; }
  T& operator*() { return std::get<0>(state_); }
  const T& operator*() const { return std::get<0>(state_); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }
  // Only of a result without a value.
  const StartupFailure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, StartupFailure> state_;
};

// A step that gives nothing but may fail.
template <>
class [[nodiscard]] StartupResult<void> {
 public:
  StartupResult() = default;
  StartupResult(StartupFailure failure) : failure_(std::move(failure)) {}

  explicit operator bool() const { return !failure_; }
  // Only of a result that failed.
  const StartupFailure& failure() const { return *failure_; }

 private:
  std::optional<StartupFailure> failure_;
};

}  // namespace numtrn::platform

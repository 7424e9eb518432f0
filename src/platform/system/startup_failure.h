// Why a front end cannot start, in one form for all of them: the step that failed, its reason
// in SDL's or the system's own words where they give one, and what the user can do about it.
// The step and the remedy are the program's own words, in both of its languages; so is a
// reason that the program gives itself. main shows describe()'s line on standard error in the
// user's language (platform/system/user_messages.h) and ends with exit status 1. A window that
// is lost from outside while the drill runs says why in the same form.
//
//   StartupResult<std::unique_ptr<Window>> window = openWindow();
//   if (!window) return window.failure();  // SDL's reason, untranslated()
//   (*window)->run(...);
#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "platform/system/wording.h"

namespace numtrn::platform {

struct StartupFailure {
  StartupFailure(Wording stepWords, Wording reasonWords = {}, Wording remedyWords = {})
      : step(std::move(stepWords)),
        reason(std::move(reasonWords)),
        remedy(std::move(remedyWords)) {}

  // What could not be done, as the user reads it: "the window cannot be made".
  Wording step;
  // Why: SDL's, the loader's or the system's own words (untranslated()); empty where there
  // are none.
  Wording reason;
  // What the user can do about it; empty where there is nothing to suggest.
  Wording remedy;
  friend bool operator==(const StartupFailure&, const StartupFailure&) = default;
};

// "step: reason; remedy" in each language, without the parts that are empty, always one line:
// line breaks inside a part become blanks, and blanks at its ends are dropped.
Wording describe(const StartupFailure& failure);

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

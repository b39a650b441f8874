// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace quellmark {

// The failed side of a Status or Result: why an operation failed. Returned as
// `return Failed{"Cannot open " + path};` from a function that returns either.
template <typename E>
struct Failed {
  E error;
};
template <typename E>
Failed(E) -> Failed<E>;

// Success, or the text that says why an operation failed.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  template <typename U>
  requires std::constructible_from<std::string, U> Status(Failed<U> failed)
      : error_(std::in_place, std::move(failed.error)) {}

  explicit operator bool() const noexcept { return !error_; }
  // Why it failed; only for a failed status (throws std::bad_optional_access otherwise).
  const std::string& error() const { return error_.value(); }

 private:
  Status() = default;

  std::optional<std::string> error_;
};

// A value, or why there is none (a text unless |E| says otherwise). A null pointer is never a
// value: `return nullptr;` does not compile, so a failure always says why.
template <typename T, typename E = std::string>
class [[nodiscard]] Result {
 public:
  // The requires-clause keeps Result itself out, which clang-tidy 14 does not read.
  // NOLINTBEGIN(bugprone-forwarding-reference-overload)
  template <typename U = T>
  requires std::constructible_from<T, U&&> &&(!std::same_as<std::remove_cvref_t<U>, Result>)&&(
      !std::same_as<std::remove_cvref_t<U>, std::nullptr_t>)Result(U&& value)
      : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  // NOLINTEND(bugprone-forwarding-reference-overload)
  template <typename U>
  requires std::constructible_from<E, U> Result(Failed<U> failed)
      : state_(std::in_place_index<1>, std::move(failed.error)) {}

  explicit operator bool() const noexcept { return state_.index() == 0; }

  // The value; only for a result that has one (throws std::bad_variant_access otherwise).
  T& operator*() & { return std::get<0>(state_); }
  const T& operator*() const& { return std::get<0>(state_); }
  T&& operator*() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }

  // Why there is no value; only for a failed result (throws std::bad_variant_access otherwise).
  const E& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, E> state_;
};

}  // namespace quellmark

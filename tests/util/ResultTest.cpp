// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

namespace quellmark::testing {
namespace {

// A text value and a text error must never be taken for each other.
TEST(Result, KeepsATextValueApartFromATextError) {
  const Result<std::string> value = std::string("abc");
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, "abc");
  // Both sides hold a std::string, so the type alone cannot tell them apart; asking for the side
  // not held throws instead of returning the other text.
  EXPECT_THROW((void)value.error(), std::bad_variant_access);

  const Result<std::string> failed = Failed{"why"};
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "why");
  EXPECT_THROW((void)*failed, std::bad_variant_access);
}

TEST(Result, HandsOverAMoveOnlyValueAndTakesAnyErrorType) {
  struct Refusal {
    int code;
  };
  Result<std::unique_ptr<int>, Refusal> owned = std::make_unique<int>(7);
  ASSERT_TRUE(owned);
  // A unique_ptr cannot be copied, so the value has to be moved out through the dereferenced
  // result.
  const std::unique_ptr<int> taken = std::move(*owned);
  EXPECT_EQ(*taken, 7);

  const Result<std::unique_ptr<int>, Refusal> refused = Failed{Refusal{3}};
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, 3);
}

TEST(Status, IsOkOrSaysWhy) {
  EXPECT_TRUE(Status::Ok());
  const Status failed = Failed{std::string("Cannot open x")};
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "Cannot open x");
  // Status has no value to hold, only an error that may be absent, hence the optional's exception
  // rather than the variant's.
  EXPECT_THROW((void)Status::Ok().error(), std::bad_optional_access);
}

}  // namespace
}  // namespace quellmark::testing

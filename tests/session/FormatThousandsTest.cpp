// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/FormatThousands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "gui/ClickLimit.h"

namespace quellmark {
namespace {

// Fixes how click counts are written with commas and which limit each slider position stands for.
// A table of values and their expected texts feeds one parameterised test, and two plain tests
// cover counts given as floats and the slider conversion.
struct Grouping {
  std::int64_t value;
  const char* text;
};

class FormatThousandsTest : public ::testing::TestWithParam<Grouping> {};

TEST_P(FormatThousandsTest, GroupsDigitsInThreesFromTheRight) {
  EXPECT_EQ(FormatThousands(GetParam().value).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatThousandsTest,
    ::testing::Values(Grouping{0, "0"}, Grouping{7, "7"}, Grouping{999, "999"},
                      Grouping{1000, "1,000"}, Grouping{12345, "12,345"},
                      Grouping{100000, "100,000"}, Grouping{999000, "999,000"},
                      Grouping{1000000, "1,000,000"}, Grouping{2147483647, "2,147,483,647"},
                      // A negative count keeps its sign in front of the first group.
                      Grouping{-1, "-1"}, Grouping{-123, "-123"}, Grouping{-1234, "-1,234"},
                      Grouping{-123456, "-123,456"}, Grouping{-2147483648LL, "-2,147,483,648"},
                      Grouping{std::numeric_limits<std::int64_t>::min(),
                               "-9,223,372,036,854,775,808"}));

TEST(FormatClickCountTest, TruncatesTowardsZeroAndSurvivesTheEndsOfTheCounter) {
  // The fraction is cut off and not rounded: 1234.9 gives 1,234, and its negative moves up towards
  // zero to -1,234.
  EXPECT_EQ(FormatClickCount(1234.9f).toStdString(), "1,234");
  EXPECT_EQ(FormatClickCount(-1234.9f).toStdString(), "-1,234");
  // The largest 32-bit count becomes 2^31 as a float, one past what 32 bits hold.
  EXPECT_EQ(
      FormatClickCount(static_cast<float>(std::numeric_limits<std::int32_t>::max())).toStdString(),
      "2,147,483,648");
  // NaN and infinity have no integer value, and converting them directly would be undefined
  // behaviour, so both are shown as zero.
  EXPECT_EQ(FormatClickCount(std::numeric_limits<float>::quiet_NaN()).toStdString(), "0");
  EXPECT_EQ(FormatClickCount(std::numeric_limits<float>::infinity()).toStdString(), "0");
}

TEST(ClickLimitTest, SliderPositionsGiveTheLimitInThousands) {
  // The scale runs downwards, from a million at the minimum through 999,000 at position 2 to 1,000
  // at the maximum. Exact comparison works because a float holds these whole numbers exactly.
  EXPECT_EQ(ClickLimitForPosition(kLimitSliderMinimum), 1'000'000.0f);
  EXPECT_EQ(ClickLimitForPosition(2), 999'000.0f);
  EXPECT_EQ(ClickLimitForPosition(kLimitSliderMaximum), 1'000.0f);
}

}  // namespace
}  // namespace quellmark

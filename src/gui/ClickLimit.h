// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quellmark {

// The limit slider runs from 1 (top) to 1000 (bottom).
inline constexpr int kLimitSliderMinimum = 1;
inline constexpr int kLimitSliderMaximum = 1000;

// Clicks allowed before the keyboard locks, for a slider position: 1,000,000 at the top, 1,000
// at the bottom, in steps of 1,000.
constexpr float ClickLimitForPosition(int position) {
  return static_cast<float>(1001 - position) * 1000.0f;
}

}  // namespace quellmark

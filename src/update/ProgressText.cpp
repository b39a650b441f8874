// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/ProgressText.h"

#include <cstdio>

namespace quellmark {

std::string ProgressText(std::uint64_t sent, std::uint64_t total) {
  // Zero is tested first because 0 / 0 in floating point would give NaN; 1 of 3 gives "33.33%".
  const float percent =
      total == 0 ? 100.0f : static_cast<float>(sent) / static_cast<float>(total) * 100.0f;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(percent));
  return text;
}

}  // namespace quellmark
